#pragma once
// The second check combo class, with the behaviour of the first in every
// point but its string-table entry (65521) for the room message.

#include "controls/SmartCheckComboBase.h"

namespace zelan::SmartSearchCheckComboBox_ZEL_UNT {

class TSmartSearchCheckComboBox_ZEL : public TSmartCheckComboBase {
    ZELAN_COMPONENT(TSmartSearchCheckComboBox_ZEL, TSmartCheckComboBase)

public:
    explicit TSmartSearchCheckComboBox_ZEL(TComponent* AOwner) : TSmartCheckComboBase(AOwner, 65521) {}
    static void DefineProperties(TPropertyDefiner<TSmartSearchCheckComboBox_ZEL>& p) { PublishCheckCombo(p); }
};

}  // namespace zelan::SmartSearchCheckComboBox_ZEL_UNT
