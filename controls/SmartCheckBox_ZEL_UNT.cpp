#include "controls/SmartCheckBox_ZEL_UNT.h"

#include "framework/classes/ClassRegistry.h"

namespace zelan::SmartCheckBox_ZEL_UNT {

ZELAN_IMPLEMENT_CLASS(TSmartCheckBox_ZEL)

void TSmartCheckBox_ZEL::DefineProperties(TPropertyDefiner<TSmartCheckBox_ZEL>& p) {
    PublishLinks(p);
}

// The label's click stands for a click on the box: the focus moves here too.
void TSmartCheckBox_ZEL::LabelControl_Click(TObject* Sender) {
    if (!GetEnabled()) return;
    TControlRef<TControl> self(this);
    if (CanFocus()) SetFocus();
    if (self) SetChecked(!GetChecked());
}

}  // namespace zelan::SmartCheckBox_ZEL_UNT
