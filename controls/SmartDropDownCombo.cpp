#include "controls/SmartDropDownCombo.h"

#include "controls/HouseFont.h"
#include "framework/classes/ClassRegistry.h"
#include "framework/ui/VirtualKeys.h"

namespace zelan {

ZELAN_IMPLEMENT_CLASS(TSmartDropDownCombo)

TSmartDropDownCombo::TSmartDropDownCombo(TComponent* AOwner, int narrowMargin)
    : inherited(AOwner), FDropDown(*this), FNarrowMargin(narrowMargin) {
    SetHeight(28);
    SetStyle(csDropDownList);
    SetUseListPopup(false);
    SetHouseFont(*this, u"ZelanNum", -14);
    FDropDown.SetOnCloseUp([this](TDropDownCloseReason) {
        DropDownClosed();
        CloseUp_CB(this);
    });

    FLabel = new TLabel(this);
    FLabel->SetParent(this);
    FLabel->SetAlignWithMargins(true);
    FLabel->SetAlign(alClient);
    FLabel->GetMargins()->SetTop(1);
    FLabel->GetMargins()->SetBottom(1);
    FLabel->SetParentColor(true);
    FLabel->SetParentFont(true);
    FLabel->SetLayout(tlCenter);
    FLabel->SetTransparent(true);
    FLabel->SetOnClick([this](TObject* sender) { DropDown_CB(sender); });
    // Two quick presses on the face open and close, as two slow ones do: the
    // second is a click of its own, not a double-click that toggles nothing.
    FLabel->SetControlStyle(FLabel->ControlStyle() - TControlStyle{csDoubleClicks});

    SetOnDropDown([this](TObject* sender) { DropDown_CB(sender); });
    SetOnCloseUp([this](TObject* sender) { CloseUp_CB(sender); });
    SetBiDiMode(bdRightToLeft);
}

void TSmartDropDownCombo::DropDown_CB(TObject* Sender) {
    if (FDropDown.IsOpen()) {
        FDropDown.Close(dcCancel);
        return;
    }
    // A press on the label is a press on the face: the keys follow it.
    if (!Focused() && CanFocus()) SetFocus();
    ShowDropDown();
}

void TSmartDropDownCombo::CloseUp_CB(TObject* Sender) { Invalidate(); }

void TSmartDropDownCombo::SetBiDiMode(TBiDiMode Value) {
    if (Value == FBiDiMode) return;
    inherited::SetBiDiMode(Value);
    FBiDiMode = Value;
    FLabel->SetBiDiMode(Value);
    FDropDown.Form()->SetBiDiMode(Value);
    BiDiModeApplied(Value);
    SetLabelMargins();
    Invalidate();
}

void TSmartDropDownCombo::SetLabelMargins() {
    const bool arrowLeft = FBiDiMode == bdRightToLeft || FBiDiMode == bdRightToLeftReadingOnly;
    FLabel->GetMargins()->SetLeft(arrowLeft ? WideMargin : FNarrowMargin);
    FLabel->GetMargins()->SetRight(arrowLeft ? FNarrowMargin : WideMargin);
}

void TSmartDropDownCombo::KeyDown(Word& Key, TShiftState Shift) {
    if (Key == VK_DELETE) Key = 0;
    if (Key == VK_F4 && Shift.Empty()) {  // F4 toggles, as a press on the face does
        Key = 0;
        DropDown_CB(this);
        return;
    }
    inherited::KeyDown(Key, Shift);
}

void TSmartDropDownCombo::KeyPress(Char& Key) {
    Key = 0;
    inherited::KeyPress(Key);
}

}  // namespace zelan
