/*
 * Turns a field value (null, integer, double or text) into text, an integer or a double.
 * TField::Value goes through the dataset's CurrentValue, so every read first checks that the
 * dataset is open and has a current record.
 */
#include "framework/data/Field.h"

#include <cmath>

#include "framework/data/DataSet.h"
#include "framework/rtl/SysUtils.h"

namespace zelan {

// A null, or any alternative not listed, gives an empty string.
String ValueToString(const TFieldValue& v) {
    if (const auto* i = std::get_if<std::int64_t>(&v)) return IntToStr(*i);
    if (const auto* d = std::get_if<double>(&v)) return FloatToStr(*d);
    if (const auto* s = std::get_if<String>(&v)) return *s;
    return String();
}

const TFieldValue& TField::Value() const { return FDataSet.CurrentValue(FIndex); }

std::int64_t TField::AsInteger() const {
    const TFieldValue& v = Value();
    if (const auto* i = std::get_if<std::int64_t>(&v)) return *i;
    if (const auto* d = std::get_if<double>(&v)) {
        // Only whole doubles within the magnitude bound convert: 3.0 gives 3, while 3.5 and values
        // past the bound fall through to the error.
        if (std::trunc(*d) == *d && std::abs(*d) < 9.2e18) return static_cast<std::int64_t>(*d);
    } else if (const auto* s = std::get_if<String>(&v)) {
        std::int64_t i = 0;
        // Surrounding blanks are trimmed, so " 42 " reads as 42 and "4.2" raises.
        if (TryStrToInt64(Trim(*s), i)) return i;
    } else {
        // Only null reaches here and reads as 0.
        return 0;
    }
    throw EDatabaseError(u"'" + AsString() + u"' is not a valid integer value for field '" + FFieldName + u"'");
}

double TField::AsFloat() const {
    const TFieldValue& v = Value();
    if (const auto* i = std::get_if<std::int64_t>(&v)) return static_cast<double>(*i);
    if (const auto* d = std::get_if<double>(&v)) return *d;
    if (const auto* s = std::get_if<String>(&v)) {
        Extended e = 0;
        // Text is parsed with '.' as the decimal separator whatever the locale, so "2.5" gives 2.5
        // and "2,5" raises.
        TFormatSettings invariant;
        invariant.DecimalSeparator = u'.';
        if (TryStrToFloat(Trim(*s), e, invariant)) return static_cast<double>(e);
        throw EDatabaseError(u"'" + *s + u"' is not a valid floating point value for field '" + FFieldName + u"'");
    }
    // Null reads as 0.
    return 0;
}

}  // namespace zelan
