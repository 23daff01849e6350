#pragma once
// Number <-> text conversions with the classic semantics the controls rely on,
// and the process-wide format settings.

#include <array>
#include <cstdint>

#include "framework/rtl/Exceptions.h"
#include "framework/rtl/UString.h"

namespace zelan {

using Word = std::uint16_t;
using Extended = long double;

// One settable value for the whole process, as a host's locale would be. The
// defaults are fixed (not read from the machine) so that behaviour is the same
// everywhere; a host sets what its users expect.
struct TFormatSettings {
    Char DecimalSeparator = u'.';
    Char ThousandSeparator = u',';
    Char DateSeparator = u'/';
    Char TimeSeparator = u':';
    String ShortDateFormat = u"yyyy/mm/dd";
    String LongTimeFormat = u"hh:nn:ss";
    // Index 0 is Sunday, as DayOfWeek() - 1.
    std::array<String, 7> ShortDayNames{u"Sun", u"Mon", u"Tue", u"Wed", u"Thu", u"Fri", u"Sat"};
    std::array<String, 7> LongDayNames{u"Sunday",   u"Monday", u"Tuesday", u"Wednesday",
                                       u"Thursday", u"Friday", u"Saturday"};
    std::array<String, 12> ShortMonthNames{u"Jan", u"Feb", u"Mar", u"Apr", u"May", u"Jun",
                                           u"Jul", u"Aug", u"Sep", u"Oct", u"Nov", u"Dec"};
    std::array<String, 12> LongMonthNames{u"January", u"February", u"March",     u"April",
                                          u"May",     u"June",     u"July",      u"August",
                                          u"September", u"October", u"November", u"December"};
};

// The current settings; writable, so a host or a test may change them.
TFormatSettings& FormatSettings();
// Puts the fixed defaults back.
void ResetFormatSettings();

String IntToStr(std::int64_t value);

// Decimal integers with optional leading spaces and a sign, or hexadecimal
// with "$" or "0x". Anything else, or a value out of range, raises EConvertError.
int StrToInt(StringView text);
std::int64_t StrToInt64(StringView text);
bool TryStrToInt(StringView text, int& value);
bool TryStrToInt64(StringView text, std::int64_t& value);
// A plain decimal integer only: an optional sign and ASCII digits, nothing
// else (no blanks, no "$" or "0x"), within the range of int. For what a user
// types, where " 5" or "0x10" is not a number.
bool TryDecimalStrToInt(StringView text, int& value);

// The general number format with 15 significant digits: fixed notation while
// the integer part has at most 15 digits and the value is not below 1E-4,
// otherwise "1.5E20" / "1E-6"; trailing zeros dropped; the decimal separator of
// FormatSettings() only when a fraction remains.
String FloatToStr(Extended value);
String FloatToStr(Extended value, const TFormatSettings& settings);
String FloatToStr(Extended value, Char decimalSeparator);

// Decimal text with FormatSettings().DecimalSeparator, an optional sign and
// exponent, surrounding blanks allowed. Raises EConvertError otherwise.
Extended StrToFloat(StringView text);
Extended StrToFloat(StringView text, const TFormatSettings& settings);
bool TryStrToFloat(StringView text, Extended& value);
bool TryStrToFloat(StringView text, Extended& value, const TFormatSettings& settings);

// The readers of text a user typed: as TryDecimalStrToInt and TryStrToFloat, but
// Persian and Arabic-Indic digits read as the digits they are (AsciiDigits),
// so an amount typed on a Persian keyboard is not taken for no number.
bool TryReadInt(StringView text, int& value);
// `decimalSeparator` is the decimal point the text uses.
bool TryReadFloat(StringView text, Extended& value, Char decimalSeparator);
// Raises EConvertError, naming the text as given, when it is no number.
Extended ReadFloat(StringView text, Char decimalSeparator);

}  // namespace zelan
