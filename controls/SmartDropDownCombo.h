#pragma once
// What the package's drop-down combos share (the check combos and the combo
// control): a drop-down-list combo whose own list never shows. A label laid
// over the face shows the combo's text; a press on the face, F4 or Alt+Down
// toggle a drop-down of the combo's own through the framework's drop-down
// host, so the keyboard focus stays on the face while it shows, and the
// press that closes it never reopens it. Each press of a double-click
// toggles. Delete and typed characters are
// swallowed: nothing is typed on the face.
//
// Reading direction. The label's wide margin (20 pixels) lies over the
// arrow: on the left when reading right to left (bdRightToLeft and
// bdRightToLeftReadingOnly), on the right otherwise; the narrow one is the
// class's own.

#include "framework/stdctrls/ComboBox.h"
#include "framework/stdctrls/Label.h"
#include "framework/ui/DropDown.h"

namespace zelan {

class TSmartDropDownCombo : public TCustomComboBox {
    ZELAN_COMPONENT(TSmartDropDownCombo, TCustomComboBox)

public:
    // The label margin over the arrow.
    static constexpr int WideMargin = 20;

    void SetBiDiMode(TBiDiMode Value) override;

    // Toggles the drop-down (the face's drop-down event and the label's click).
    void DropDown_CB(TObject* Sender);
    // The drop-down closed: the face is repainted.
    void CloseUp_CB(TObject* Sender);

    TDropDown& DropDownHost() { return FDropDown; }
    TLabel* FaceLabel() const { return FLabel; }

protected:
    // Height 28, ZelanNum 14 pixels bold, right to left; `narrowMargin` is
    // the label's margin away from the arrow.
    TSmartDropDownCombo(TComponent* AOwner, int narrowMargin);

    // Places and opens the drop-down.
    virtual void ShowDropDown() = 0;
    // Extra parts that follow the reading direction.
    virtual void BiDiModeApplied(TBiDiMode Value) {}
    // The drop-down closed (for any reason); the face is repainted after.
    virtual void DropDownClosed() {}

    void KeyDown(Word& Key, TShiftState Shift) override;
    void KeyPress(Char& Key) override;

private:
    void SetLabelMargins();

    TDropDown FDropDown;
    TLabel* FLabel = nullptr;
    TBiDiMode FBiDiMode = bdLeftToRight;
    int FNarrowMargin;
};

}  // namespace zelan
