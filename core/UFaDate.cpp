/*
 * Instantiates the strict TFaDate class here. Its text rule splits at strDateSplitChar and lets
 * ReadPersianDateParts raise on a part that is not an integer.
 */
#include "core/UFaDate.h"

namespace zelan {

template class TFaDateT<UFaDate::TStrictDateText>;

namespace UFaDate {

TPersianDateParts TStrictDateText::Read(const String& persianDate) {
    const TSplitedString parts = SplitPersianDate(persianDate, strDateSplitChar);
    if (parts.size() < 3) throw EArgumentException(u"Invalid persian date format!");
    return ReadPersianDateParts(parts);
}

}  // namespace UFaDate
}  // namespace zelan
