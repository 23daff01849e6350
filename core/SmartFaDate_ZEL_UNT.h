#pragma once
// The Persian date value the date edit uses. A date text it cannot read gives
// the date 0/0/0 without an error, as the edit treats unreadable text as empty.

#include "core/FaDate.h"

namespace zelan::SmartFaDate_ZEL_UNT {

using namespace zelan::FaDateTables;

struct TSilentDateText {
    // Year/month/day of "y/m/d"; 0/0/0 when the text has fewer than three
    // parts or one of the first three is not an integer. Never raises.
    static TPersianDateParts Read(const String& persianDate);
};

using TFaDate = TFaDateT<TSilentDateText>;

}  // namespace zelan::SmartFaDate_ZEL_UNT

namespace zelan {
extern template class TFaDateT<SmartFaDate_ZEL_UNT::TSilentDateText>;
}
