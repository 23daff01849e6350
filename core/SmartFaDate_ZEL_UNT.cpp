/*
 * Instantiates the silent TFaDate class here. Its text rule splits at "/" and turns both a short
 * text and an unreadable part into 0/0/0.
 */
#include "core/SmartFaDate_ZEL_UNT.h"

namespace zelan {

template class TFaDateT<SmartFaDate_ZEL_UNT::TSilentDateText>;

namespace SmartFaDate_ZEL_UNT {

TPersianDateParts TSilentDateText::Read(const String& persianDate) {
    const TSplitedString parts = SplitPersianDate(persianDate, u"/");
    if (parts.size() < 3) return {};
    try {
        return ReadPersianDateParts(parts);
    } catch (const EConvertError&) {
        return {};
    }
}

}  // namespace SmartFaDate_ZEL_UNT
}  // namespace zelan
