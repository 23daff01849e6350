#pragma once
// The Persian date value offered to host applications. Unlike the date edit's
// value it refuses a date text it cannot read.

#include "core/FaDate.h"

namespace zelan::UFaDate {

using namespace zelan::FaDateTables;

struct TStrictDateText {
    // Year/month/day of "y/m/d" split at strDateSplitChar. Raises
    // EArgumentException "Invalid persian date format!" when the text has fewer
    // than three parts, and EConvertError when one of the first three is not an
    // integer.
    static TPersianDateParts Read(const String& persianDate);
};

using TFaDate = TFaDateT<TStrictDateText>;

}  // namespace zelan::UFaDate

namespace zelan {
extern template class TFaDateT<UFaDate::TStrictDateText>;
}
