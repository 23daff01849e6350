#pragma once
// The styled check box: the house font, a setting manager it hands to its
// linked label, and a separate label (LabelControl) whose clicks toggle it.

#include "controls/SmartLabel_ZEL_UNT.h"
#include "framework/stdctrls/CheckBox.h"

namespace zelan::SmartCheckBox_ZEL_UNT {

using SmartLabel_ZEL_UNT::TSmartLabel_ZEL;

class TSmartCheckBox_ZEL : public SmartLabel_ZEL_UNT::TLabelledControl<TCheckBox> {
    ZELAN_COMPONENT(TSmartCheckBox_ZEL, SmartLabel_ZEL_UNT::TLabelledControl<TCheckBox>)

public:
    explicit TSmartCheckBox_ZEL(TComponent* AOwner) : inherited(AOwner) {}
    static void DefineProperties(TPropertyDefiner<TSmartCheckBox_ZEL>& p);

    // A click on the linked label inverts Checked, unless the check box is
    // disabled.
    void LabelControl_Click(TObject* Sender) override;
};

}  // namespace zelan::SmartCheckBox_ZEL_UNT
