#pragma once
// Check boxes. TCheckControl is what a check box and a radio button share: a
// mark beside a caption, the side each takes, and their painting;
// TCustomCheckBox adds the two- or three-state value.
//
// A check box toggles when it is clicked or Space is released on it (see
// TButtonControl), and raises OnClick on every change of its state, whether
// the user or the program made it (not while it is being loaded from form
// data).

#include "framework/stdctrls/Button.h"

namespace zelan {

class TCheckControl : public TButtonControl {
    ZELAN_COMPONENT(TCheckControl, TButtonControl)

public:
    static void DefineProperties(TPropertyDefiner<TCheckControl>& p);

    // The side of the mark the caption takes: taRightJustify (the default)
    // puts the mark first in reading order, at the left; taLeftJustify puts
    // it after the caption. Mirrored in right-to-left alignment; taCenter
    // counts as taRightJustify.
    TAlignment GetAlignment() const { return FAlignment; }
    void SetAlignment(TAlignment value);

    // The side length of the mark, in pixels.
    static constexpr int MarkSize = 13;
    // The gap between the mark and the caption.
    static constexpr int MarkSpacing = 4;

    // The mark's square and the caption's rectangle in client coordinates.
    struct TFaceLayout {
        TRect Mark;
        TRect Text;
    };
    TFaceLayout FaceLayout() const;

protected:
    explicit TCheckControl(TComponent* AOwner);

    // Draws the mark in `r` (MarkSize square) as the current state shows it.
    virtual void PaintMark(TCanvas& canvas, const TRect& r) = 0;
    // Sets the pen and brush for the mark's outline and face (pushed or
    // disabled as the button is) and returns the colour of its tick or dot.
    TColor PrepareMark(TCanvas& canvas) const;
    // True when a change of state may raise OnClick (not while loading).
    bool ClicksEnabled() const;

    void Paint() override;

private:
    TAlignment FAlignment = taRightJustify;
};

ZELAN_ENUM(TCheckBoxState, std::uint8_t, cbUnchecked, cbChecked, cbGrayed)

class TCustomCheckBox : public TCheckControl {
    ZELAN_COMPONENT(TCustomCheckBox, TCheckControl)

public:
    // 97 x 17, unchecked.
    explicit TCustomCheckBox(TComponent* AOwner);
    static void DefineProperties(TPropertyDefiner<TCustomCheckBox>& p);

    // Checked is State == cbChecked; writing it sets cbChecked or cbUnchecked.
    bool GetChecked() const { return FState == cbChecked; }
    void SetChecked(bool value) { SetState(value ? cbChecked : cbUnchecked); }
    // A new state repaints and raises OnClick.
    TCheckBoxState GetState() const { return FState; }
    void SetState(TCheckBoxState value);
    // Whether a toggle passes through cbGrayed: unchecked, grayed, checked.
    bool GetAllowGrayed() const { return FAllowGrayed; }
    void SetAllowGrayed(bool value) { FAllowGrayed = value; }

    // The next state a click gives: unchecked -> grayed (when allowed) or
    // checked; checked -> unchecked; grayed -> checked.
    virtual void Toggle();

protected:
    void ButtonClicked() override { Toggle(); }
    void PaintMark(TCanvas& canvas, const TRect& r) override;

private:
    TCheckBoxState FState = cbUnchecked;
    bool FAllowGrayed = false;
};

class TCheckBox : public TCustomCheckBox {
    ZELAN_COMPONENT(TCheckBox, TCustomCheckBox)

public:
    explicit TCheckBox(TComponent* AOwner) : TCustomCheckBox(AOwner) {}
};

}  // namespace zelan
