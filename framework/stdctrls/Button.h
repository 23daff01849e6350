#pragma once
// Push buttons: TButtonControl, the press-and-release behaviour the push
// button, the check box and the radio button share, and TButton, the plain
// push button.
//
// A button control is activated (ButtonClicked) as a native button is:
//   - the left mouse button is pressed on it and released over it (it is
//     drawn pushed while the pointer stays over it; a release elsewhere does
//     nothing), or
//   - Space is pressed while it has the focus and released again (a focus
//     loss in between cancels it).
// A press focuses the control even without TabStop, as a native button does.
// The host's events come first: OnKeyDown / OnKeyUp see the Space key before
// the button reacts, and may consume it; ButtonClicked runs before OnMouseUp.
// Each press is a press of its own: a quick second click is no double click.

#include "framework/stdctrls/ControlTypes.h"
#include "framework/ui/Controls.h"

namespace zelan {

class TButtonControl : public TCustomControl {
    ZELAN_COMPONENT(TButtonControl, TCustomControl)

public:
    // TabStop on.
    explicit TButtonControl(TComponent* AOwner);
    static void DefineProperties(TPropertyDefiner<TButtonControl>& p);

    const String& GetCaption() const { return GetText(); }
    void SetCaption(const String& value) { SetText(value); }

    // True while the button is drawn pushed.
    bool Pressed() const { return FPressed; }

protected:
    // The user activated the button (see above).
    virtual void ButtonClicked() = 0;

    void WMLButtonDown(TMessage& Message) override;
    void WMLButtonUp(TMessage& Message) override;
    void WMMouseMove(TMessage& Message) override;
    void WMCancelMode(TMessage& Message) override;
    void WMSetFocus(TMessage& Message) override;
    void WMKillFocus(TMessage& Message) override;
    void CMEnabledChanged(TMessage& Message) override;
    void KeyDown(Word& Key, TShiftState Shift) override;
    void KeyUp(Word& Key, TShiftState Shift) override;

    // The caption with the control's font in `r` by `flags` (bidi flags added),
    // greyed when disabled. Returns the rectangle the text took.
    TRect PaintCaption(TCanvas& canvas, const TRect& r, TTextFormat flags);

private:
    void SetPressed(bool value);
    void CancelPress();

    bool FPressed = false;
    bool FMouseTracking = false;
    bool FSpaceDown = false;
};

// A push button: its click (OnClick) comes from the mouse, from Space, from
// Enter while it has the focus, and from Enter or Esc anywhere on its form
// when it is the Default or the Cancel button.
class TButton : public TButtonControl {
    ZELAN_COMPONENT(TButton, TButtonControl)

public:
    // 75 x 25.
    explicit TButton(TComponent* AOwner);
    static void DefineProperties(TPropertyDefiner<TButton>& p);

    // Enter clicks the default button unless another button has the focus.
    bool GetDefault() const { return FDefault; }
    void SetDefault(bool value);
    // Esc clicks the cancel button.
    bool GetCancel() const { return FCancel; }
    void SetCancel(bool value) { FCancel = value; }

    // Raises OnClick, as a press of the button does.
    void Click() override;

protected:
    void ButtonClicked() override { Click(); }
    void CMDialogKey(TMessage& Message) override;
    void Paint() override;

private:
    // True when Enter belongs to this button: it has the focus, or it is the
    // default button and no other button has the focus.
    bool OwnsEnter() const;

    bool FDefault = false;
    bool FCancel = false;
};

}  // namespace zelan
