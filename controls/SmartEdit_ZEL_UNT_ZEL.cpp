/*
 * Expands the shared smart-edit unit for TSmartEdit_ZEL with the twin's own dialect.
 */
#include "controls/SmartEdit_ZEL_UNT_ZEL.h"

#include "framework/classes/ClassRegistry.h"

namespace zelan::SmartEdit_ZEL_UNT_ZEL {

ZELAN_IMPLEMENT_SMART_EDIT_UNIT(TSmartEdit_ZEL)

}  // namespace zelan::SmartEdit_ZEL_UNT_ZEL
