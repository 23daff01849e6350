#include "controls/SmartCheckBox_ZEL_UNT.h"

#include "framework/classes/ClassRegistry.h"

namespace zelan::SmartCheckBox_ZEL_UNT {

ZELAN_IMPLEMENT_CLASS(TSmartCheckBox_ZEL)

void TSmartCheckBox_ZEL::DefineProperties(TPropertyDefiner<TSmartCheckBox_ZEL>& p) {
    PublishLinks(p);
}

void TSmartCheckBox_ZEL::LabelControl_Click(TObject* Sender) {
    if (GetEnabled()) SetChecked(!GetChecked());
}

}  // namespace zelan::SmartCheckBox_ZEL_UNT
