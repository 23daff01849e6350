#pragma once
// The styled panel: a container in the house font that shows its parent's
// colour and paints its own background. Its setting manager is only stored.

#include "framework/stdctrls/Panel.h"
#include "style/StyledControl.h"

namespace zelan::SmartPanel_ZEL_UNT {

class TSmartPanel_ZEL : public TStyledControl<TPanel> {
    ZELAN_COMPONENT(TSmartPanel_ZEL, TStyledControl<TPanel>)

public:
    // Font "Rorura", 16 pixels, bold, Arabic character set, window text, not
    // the parent's; caption empty; ParentBackground off; ParentColor on.
    explicit TSmartPanel_ZEL(TComponent* AOwner);
    static void DefineProperties(TPropertyDefiner<TSmartPanel_ZEL>& p);
};

}  // namespace zelan::SmartPanel_ZEL_UNT
