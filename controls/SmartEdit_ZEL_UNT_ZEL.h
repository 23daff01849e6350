#pragma once
// TSmartEdit_ZEL, the twin of TSmartEdit with its own companion types. Insert
// opens (and closes) the calculator, with no Ctrl+F12; the zeros key appends
// "00" and Space is no shortcut; after Enter in the calculator the first
// digit typed replaces the result. Everything else is controls/SmartEditCore.h.

#include "controls/SmartEditCore.h"

namespace zelan::SmartEdit_ZEL_UNT_ZEL {

inline constexpr TSmartEditDialect TwinDialect{TwoZerosDialect, true};

ZELAN_SMART_EDIT_UNIT_TYPES(TSmartEdit_ZEL, TwinDialect)

// The form data of both edits differ only in the class name.
class TSmartEdit_ZEL : public TSmartEditT<TSmartEditUnit> {
    ZELAN_COMPONENT(TSmartEdit_ZEL, TSmartEditT<TSmartEditUnit>)
public:
    using TSmartEditT::TSmartEditT;
    static void DefineProperties(TPropertyDefiner<TSmartEdit_ZEL>& p) { PublishSmartEdit(p); }
};

}  // namespace zelan::SmartEdit_ZEL_UNT_ZEL
