/*
 * Expands the shared smart-edit unit for TSmartEdit; its behaviour comes from the common core.
 */
#include "controls/SmartEdit_ZEL_UNT.h"

#include "framework/classes/ClassRegistry.h"

namespace zelan::SmartEdit_ZEL_UNT {

ZELAN_IMPLEMENT_SMART_EDIT_UNIT(TSmartEdit)

}  // namespace zelan::SmartEdit_ZEL_UNT
