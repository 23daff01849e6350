#pragma once
// The radio button: one choice among the radio buttons of one parent.
// Checking one unchecks its siblings (radio buttons in other parents are
// other groups). A click or Space checks it and never unchecks it; so does
// moving the focus onto it with an arrow key, as a native radio group
// behaves. Only the checked button of a group is a tab stop, so Tab enters
// the group at its choice.

#include "framework/stdctrls/CheckBox.h"

namespace zelan {

class TRadioButton : public TCheckControl {
    ZELAN_COMPONENT(TRadioButton, TCheckControl)

public:
    // 113 x 17, unchecked, no tab stop.
    explicit TRadioButton(TComponent* AOwner);
    static void DefineProperties(TPropertyDefiner<TRadioButton>& p);

    bool GetChecked() const { return FChecked; }
    // Checking unchecks the sibling radio buttons and raises OnClick;
    // unchecking raises nothing. TabStop follows the value.
    void SetChecked(bool value);

protected:
    void ButtonClicked() override { SetChecked(true); }
    void DoEnter() override;
    void PaintMark(TCanvas& canvas, const TRect& r) override;

private:
    void TurnSiblingsOff();

    bool FChecked = false;
};

}  // namespace zelan
