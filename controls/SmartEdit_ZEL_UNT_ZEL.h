#pragma once
// TSmartEdit_ZEL, the twin of TSmartEdit with its own companion types (form
// data of the two differ only in the class name). Insert opens (and closes)
// the calculator, with no Ctrl+F12; the zeros key appends "00" and Space is
// no shortcut; after Enter in the calculator the first digit typed replaces
// the result. Everything else is controls/SmartEditCore.h.

#include "controls/SmartEditCore.h"

namespace zelan::SmartEdit_ZEL_UNT_ZEL {

ZELAN_SMART_EDIT_UNIT(TSmartEdit_ZEL, TwinEditDialect)

}  // namespace zelan::SmartEdit_ZEL_UNT_ZEL
