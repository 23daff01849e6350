#pragma once
// The multi-select check combo: the shared check combo, with the package's
// string-table entry 65520 for the room message.

#include "controls/SmartCheckComboBase.h"

namespace zelan::SmartCheckComboBox_ZEL_UNT {

class TSmartCheckComboBox_ZEL : public TSmartCheckComboBase {
    ZELAN_COMPONENT(TSmartCheckComboBox_ZEL, TSmartCheckComboBase)

public:
    explicit TSmartCheckComboBox_ZEL(TComponent* AOwner) : TSmartCheckComboBase(AOwner, 65520) {}
    static void DefineProperties(TPropertyDefiner<TSmartCheckComboBox_ZEL>& p) { PublishCheckCombo(p); }
};

}  // namespace zelan::SmartCheckComboBox_ZEL_UNT
