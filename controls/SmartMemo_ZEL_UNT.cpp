/*
 * Implements the styled memo. The constructor sets its house font, and the three style hooks each
 * copy one edit colour from the setting manager into the memo's Color. The hook that runs is
 * chosen by load, focus entry or focus exit.
 */
#include "controls/SmartMemo_ZEL_UNT.h"

#include "controls/HouseFont.h"
#include "framework/classes/ClassRegistry.h"

namespace zelan::SmartMemo_ZEL_UNT {

ZELAN_IMPLEMENT_CLASS(TSmartMemo_ZEL)

TSmartMemo_ZEL::TSmartMemo_ZEL(TComponent* AOwner) : inherited(AOwner) { SetHouseFont(*this, u"Zelan", -13); }

void TSmartMemo_ZEL::DefineProperties(TPropertyDefiner<TSmartMemo_ZEL>& p) { PublishSettingManager(p); }

void TSmartMemo_ZEL::ApplyLoadedStyle(TSmartSettingManager_ZEL& Manager) {
    SetColor(Manager.GetEditStyle()->GetColor());
}

void TSmartMemo_ZEL::ApplyFocusedStyle(TSmartSettingManager_ZEL& Manager) {
    SetColor(Manager.GetEditStyle()->GetFocusedColor());
}

void TSmartMemo_ZEL::ApplyUnfocusedStyle(TSmartSettingManager_ZEL& Manager) {
    SetColor(Manager.GetEditStyle()->GetColor());
}

}  // namespace zelan::SmartMemo_ZEL_UNT
