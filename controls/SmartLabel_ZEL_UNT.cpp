/*
 * Builds a transparent label in the house font and publishes its setting manager. When loaded, the
 * label takes that manager's label font in place of its own.
 */
#include "controls/SmartLabel_ZEL_UNT.h"

#include "controls/HouseFont.h"
#include "framework/classes/ClassRegistry.h"

namespace zelan::SmartLabel_ZEL_UNT {

ZELAN_IMPLEMENT_CLASS(TSmartLabel_ZEL)

TSmartLabel_ZEL::TSmartLabel_ZEL(TComponent* AOwner) : inherited(AOwner) {
    SetHouseFont(*this, u"Zelan", -13);
    SetTransparent(true);
}

void TSmartLabel_ZEL::DefineProperties(TPropertyDefiner<TSmartLabel_ZEL>& p) { PublishSettingManager(p); }

void TSmartLabel_ZEL::ApplyLoadedStyle(TSmartSettingManager_ZEL& Manager) {
    SetFont(Manager.GetLabelStyle()->GetFont());
}

}  // namespace zelan::SmartLabel_ZEL_UNT
