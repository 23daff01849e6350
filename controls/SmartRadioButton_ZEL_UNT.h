#pragma once
// The styled radio button: the house font, a setting manager it hands to its
// linked label, and a separate label (LabelControl) whose clicks check it.

#include "controls/SmartLabel_ZEL_UNT.h"
#include "framework/stdctrls/RadioButton.h"

namespace zelan::SmartRadioButton_ZEL_UNT {

using SmartLabel_ZEL_UNT::TSmartLabel_ZEL;

class TSmartRadioButton_ZEL : public SmartLabel_ZEL_UNT::TLabelledControl<TRadioButton> {
    ZELAN_COMPONENT(TSmartRadioButton_ZEL, SmartLabel_ZEL_UNT::TLabelledControl<TRadioButton>)

public:
    explicit TSmartRadioButton_ZEL(TComponent* AOwner) : inherited(AOwner) {}
    static void DefineProperties(TPropertyDefiner<TSmartRadioButton_ZEL>& p);

    // A click on the linked label checks an enabled radio button that is not
    // checked yet; it never unchecks one.
    void LabelControl_Click(TObject* Sender) override;
};

}  // namespace zelan::SmartRadioButton_ZEL_UNT
