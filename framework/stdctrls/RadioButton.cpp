/*
 * Implements the radio button's checked state and its group. SetChecked keeps TabStop equal to the
 * checked value. On checking it unchecks every other TRadioButton with the same parent and then
 * clicks, when clicks are enabled. A click and an arrow-key entry both check the button through
 * SetChecked.
 */
#include "framework/stdctrls/RadioButton.h"

#include "framework/classes/ClassRegistry.h"
#include "framework/ui/Input.h"

namespace zelan {

ZELAN_IMPLEMENT_CLASS(TRadioButton)

TRadioButton::TRadioButton(TComponent* AOwner) : TCheckControl(AOwner) {
    SetTabStop(false);
    SetBounds(0, 0, 113, 17);
}

void TRadioButton::DefineProperties(TPropertyDefiner<TRadioButton>& p) {
    p.Property(u"Checked", &TRadioButton::GetChecked, &TRadioButton::SetChecked).Default(false);
    p.Republish<bool>(u"TabStop").Default(false);
}

void TRadioButton::SetChecked(bool value) {
    // An unchanged value does nothing, so checking a checked button raises no click.
    if (!UpdateField(FChecked, value)) return;
    SetTabStop(value);
    Invalidate();
    if (!value) return;
    // Unchecking a sibling returns before reaching this line, so turning siblings off never starts
    // a loop.
    TurnSiblingsOff();
    if (ClicksEnabled()) Click();
}

void TRadioButton::TurnSiblingsOff() {
    TWinControl* parent = Parent();
    if (parent == nullptr) return;
    for (int i = 0; i < parent->ControlCount(); ++i)
        if (auto* sibling = dynamic_cast<TRadioButton*>(parent->Controls(i)); sibling != nullptr && sibling != this)
            sibling->SetChecked(false);
}

void TRadioButton::DoEnter() {
    // OnEnter can destroy the button, so it is checked for that before the keys are read.
    TControlRef<TControl> self(this);
    inherited::DoEnter();
    if (!self) return;
    // An arrow key moving through the group chooses as it goes.
    for (int key : {VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN})
        if (GetKeyState(key) < 0) return SetChecked(true);
}

void TRadioButton::PaintMark(TCanvas& canvas, const TRect& r) {
    const TColor ink = PrepareMark(canvas);
    canvas.Ellipse(r);
    if (!FChecked) return;
    canvas.Pen()->SetStyle(psClear);
    canvas.Brush()->SetColor(ink);
    // The dot is the mark's ellipse inset 4 pixels on each side, filled with the ink colour and
    // drawn with no outline.
    canvas.Ellipse(Inflated(r, -4, -4));
}

}  // namespace zelan
