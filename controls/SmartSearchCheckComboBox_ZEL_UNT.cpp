/*
 * Registers the second check combo class; nothing else is defined here.
 */
#include "controls/SmartSearchCheckComboBox_ZEL_UNT.h"

#include "framework/classes/ClassRegistry.h"

namespace zelan::SmartSearchCheckComboBox_ZEL_UNT {

ZELAN_IMPLEMENT_CLASS(TSmartSearchCheckComboBox_ZEL)

}  // namespace zelan::SmartSearchCheckComboBox_ZEL_UNT
