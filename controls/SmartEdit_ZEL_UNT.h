#pragma once
// TSmartEdit: the numeric and currency edit with its drop-down calculator
// (Ctrl+F12 or the drop button opens it; the zeros key appends "000" and
// Space types it; Enter in the calculator leaves the result open for more
// digits) and spin buttons. Its behaviour is controls/SmartEditCore.h.

#include "controls/SmartEditCore.h"

namespace zelan::SmartEdit_ZEL_UNT {

ZELAN_SMART_EDIT_UNIT(TSmartEdit, SmartEditDialect)

}  // namespace zelan::SmartEdit_ZEL_UNT
