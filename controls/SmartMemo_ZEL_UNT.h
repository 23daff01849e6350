#pragma once
// The styled memo: the house font, and the setting manager's edit colours:
// EditStyle.Color after loading (in the form designer too) and at focus
// exit, EditStyle.FocusedColor at focus entry, each after the host's
// OnEnter / OnExit.

#include "framework/stdctrls/Memo.h"
#include "style/StyledControl.h"

namespace zelan::SmartMemo_ZEL_UNT {

class TSmartMemo_ZEL : public TStyledControl<TMemo> {
    ZELAN_COMPONENT(TSmartMemo_ZEL, TStyledControl<TMemo>)

public:
    // Font "Zelan", 13 pixels, bold, Arabic character set, window text, not
    // the parent's.
    explicit TSmartMemo_ZEL(TComponent* AOwner);
    static void DefineProperties(TPropertyDefiner<TSmartMemo_ZEL>& p);

protected:
    bool StyleWhileDesigning() const override { return true; }
    void ApplyLoadedStyle(TSmartSettingManager_ZEL& Manager) override;
    void ApplyFocusedStyle(TSmartSettingManager_ZEL& Manager) override;
    void ApplyUnfocusedStyle(TSmartSettingManager_ZEL& Manager) override;
};

}  // namespace zelan::SmartMemo_ZEL_UNT
