/*
 * Registers the multi-select check combo with the class registry.
 */
#include "controls/SmartCheckComboBox_ZEL_UNT.h"

#include "framework/classes/ClassRegistry.h"

namespace zelan::SmartCheckComboBox_ZEL_UNT {

ZELAN_IMPLEMENT_CLASS(TSmartCheckComboBox_ZEL)

}  // namespace zelan::SmartCheckComboBox_ZEL_UNT
