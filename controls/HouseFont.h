#pragma once
// The font a styled control gives itself when it is made: one of the house
// families, bold, Arabic character set, window-text colour. The same
// attributes the setting manager's label fonts start with, so both come from
// one place (TStyleFont).

#include "framework/ui/Controls.h"
#include "style/SmartSettingManager_ZEL_UNT.h"

namespace zelan {

// Gives `control` a font of its own (ParentFont off): family `name`, `height`
// in pixels as TFont::SetHeight, bold, character set 178, clWindowText.
inline void SetHouseFont(TControl& control, const String& name, int height) {
    SmartSettingManager_ZEL_UNT::TStyleFont font(name, height);
    control.SetFont(&font);
    control.SetParentFont(false);
}

}  // namespace zelan
