/*
 * Implements the styled panel. The constructor sets the house font, clears the caption, and turns
 * ParentColor on and ParentBackground off; DefineProperties publishes only the setting manager.
 */
#include "controls/SmartPanel_ZEL_UNT.h"

#include "controls/HouseFont.h"
#include "framework/classes/ClassRegistry.h"

namespace zelan::SmartPanel_ZEL_UNT {

ZELAN_IMPLEMENT_CLASS(TSmartPanel_ZEL)

TSmartPanel_ZEL::TSmartPanel_ZEL(TComponent* AOwner) : inherited(AOwner) {
    SetHouseFont(*this, u"Rorura", -16);
    SetCaption(String());
    SetParentBackground(false);
    SetParentColor(true);
}

void TSmartPanel_ZEL::DefineProperties(TPropertyDefiner<TSmartPanel_ZEL>& p) { PublishSettingManager(p); }

}  // namespace zelan::SmartPanel_ZEL_UNT
