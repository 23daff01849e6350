#include "controls/SmartRadioButton_ZEL_UNT.h"

#include "framework/classes/ClassRegistry.h"

namespace zelan::SmartRadioButton_ZEL_UNT {

ZELAN_IMPLEMENT_CLASS(TSmartRadioButton_ZEL)

void TSmartRadioButton_ZEL::DefineProperties(TPropertyDefiner<TSmartRadioButton_ZEL>& p) {
    PublishLinks(p);
}

// The label's click stands for a click on the button: the focus moves here
// too, so the next Space or arrow acts on this button.
void TSmartRadioButton_ZEL::LabelControl_Click(TObject* Sender) {
    if (!GetEnabled()) return;
    TControlRef<TControl> self(this);
    if (CanFocus()) SetFocus();
    if (self && !GetChecked()) SetChecked(true);
}

}  // namespace zelan::SmartRadioButton_ZEL_UNT
