#include "controls/SmartRadioButton_ZEL_UNT.h"

#include "framework/classes/ClassRegistry.h"

namespace zelan::SmartRadioButton_ZEL_UNT {

ZELAN_IMPLEMENT_CLASS(TSmartRadioButton_ZEL)

void TSmartRadioButton_ZEL::DefineProperties(TPropertyDefiner<TSmartRadioButton_ZEL>& p) {
    PublishLinks(p);
}

void TSmartRadioButton_ZEL::LabelControl_Click(TObject* Sender) {
    if (GetEnabled() && !GetChecked()) SetChecked(true);
}

}  // namespace zelan::SmartRadioButton_ZEL_UNT
