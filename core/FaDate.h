#pragma once
// The Persian (Solar Hijri) date value shared by the two TFaDate units, its
// calendar tables and its leap rule. The units SmartFaDate_ZEL_UNT and UFaDate
// each name one TFaDate class built from TFaDateT below; they differ only in
// how they treat a date text they cannot read.
//
// Calendar. One calendar holds for the whole library (core/SolarCalendar.h):
// Borkowski's break table for the years -61..3177, which is the 33-year rule
// for 1178..1633 (1799..2254 CE), and the 33-year rule continued beyond it.
// Conversions count days exactly under it and the Gregorian rule, so every
// Gregorian day maps to one Solar day, consecutive days stay consecutive and a
// round trip returns the same day.
//
// Range. Parts are unsigned 16-bit and wrap:
// - Gregorian -> Solar works for every Gregorian year 0..65535. Gregorian
//   dates before Solar year 0 (before 21 March 621) give a negative Solar year,
//   which is stored modulo 65536 (1 January 600 becomes year 65514); such a
//   value is read back as the far-future year it now names, so it does not
//   convert back (ToGregorianDate raises EConvertError).
// - Solar -> Gregorian succeeds while the result lies in the Gregorian years
//   1..9999 that TDateTime covers: from 0/01/01 (21 March 621) to 9378/10/10
//   (31 December 9999).
// - A day past its month's end counts on into the next days (1402/12/30 is the
//   day after 1402/12/29, i.e. 20 March 2024, the same day as 1403/01/01), and
//   day 0 is the day before day 1; the same holds for Gregorian parts.
// - A month outside 1..12 names no day. Such a value keeps its parts, its
//   names are empty, GetDaysInMonth, GetDayOfYear and GetDayOfWeek give 0 and
//   ToGregorianDate raises EConvertError. A Gregorian month outside 1..12
//   (CreateByGregorianDate) gives the date 0/0/0.
// No operation reads outside a table for any value of the parts.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/rtl/DateUtils.h"
#include "framework/rtl/SysUtils.h"
#include "framework/rtl/UString.h"

namespace zelan {

// True when the Solar year is a leap year (Esfand has 30 days) in the
// library's calendar; for 1178..1633, when year mod 33 is one of 1, 5, 9, 13,
// 17, 22, 26, 30.
bool IsKabiseYear(Word year);
// True when the Solar year (any sign) has 366 days in the library's calendar.
bool IsSolarLeapYear(int year);

// ---- Calendar tables ----

// Both units export these under their own names through a using-directive, so
// SmartFaDate_ZEL_UNT::faMonthNames and UFaDate::faMonthNames are one object.
namespace FaDateTables {

// The separator of date texts.
extern const String strDateSplitChar;
// The Solar leap day follows month 12; the Gregorian leap day ends month 2.
inline constexpr Word faLeapMonth = 12;
inline constexpr Word enLeapMonth = 2;
// Month lengths, [0] the common-year row and [1] the leap-year row; entry
// [row][m - 1] is month m.
inline constexpr std::array<std::array<Word, 12>, 2> faMonthDays{{
    {31, 31, 31, 31, 31, 31, 30, 30, 30, 30, 30, 29},
    {31, 31, 31, 31, 31, 31, 30, 30, 30, 30, 30, 30},
}};
inline constexpr std::array<std::array<Word, 12>, 2> enMonthDays{{
    {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
    {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
}};
// Entry [m - 1] is the number of days of a common year before month m; [12]
// is the whole year.
inline constexpr std::array<Word, 13> faPassedDaysInMonths{0,   31,  62,  93,  124, 155, 186,
                                                           216, 246, 276, 306, 336, 365};
inline constexpr std::array<Word, 13> enPassedDaysInMonths{0,   31,  59,  90,  120, 151, 181,
                                                           212, 243, 273, 304, 334, 365};
// Entry [m - 1] names month m (Farvardin first).
extern const std::array<String, 12> faMonthNames;
// Entry [d - 1] names day of week d, 1 = Saturday ... 7 = Friday.
extern const std::array<String, 7> faDayNames;
extern const std::array<String, 7> faDayNamesSmall;

// The parts of a date text split at its separator.
using TSplitedString = std::vector<String>;

}  // namespace FaDateTables

// ---- Reading date texts (used by the units' text rules) ----

// Splits at every occurrence of the separator; the text before each separator
// is a part even when empty, the rest after the last one only when not empty:
// "1403//5" gives three parts, "/5/6" three with an empty first, "1403/5/" two.
FaDateTables::TSplitedString SplitPersianDate(StringView text, StringView separator);

struct TPersianDateParts {
    Word Year = 0;
    Word Month = 0;
    Word Day = 0;
};

// Year, month and day from the first three parts (plain decimal integers with
// an optional sign, stored modulo 65536); later parts are ignored. Needs at
// least three parts. Raises EConvertError when one of the three is not a
// plain decimal integer (hexadecimal and blanks included).
TPersianDateParts ReadPersianDateParts(const FaDateTables::TSplitedString& parts);

// ---- The value ----

// Everything of TFaDate except its constructors: conversions, names and text
// forms. A value holds a Solar date and a time of day; nothing is validated.
class TFaDateBase {
public:
    virtual ~TFaDateBase() = default;

    // Read-only properties.
    String DaySmallName() const { return GetDaySmallName(); }
    // Always false for the values the constructors make.
    bool HasTime() const { return fHasTimeData; }
    Word Year() const { return fFaYear; }
    Word Month() const { return fFaMonth; }
    Word Day() const { return fFaDay; }
    Word Hour() const { return fFaHour; }
    Word Minute() const { return fFaMinute; }
    Word Second() const { return fFaSecond; }
    Word MilliSecond() const { return fFaMilliSecond; }
    String DayName() const { return GetDayName(); }
    String MonthName() const { return GetMonthName(); }

    // The date in the Gregorian calendar with the value's time of day. Raises
    // EConvertError when the date or the time gives no valid TDateTime (month
    // outside 1..12, a year past the Gregorian 1..9999, hour 24 ...).
    TDateTime ToGregorianDate() const;
    // 1 = Saturday ... 7 = Friday; 0 when the month is outside 1..12.
    Word GetDayOfWeek() const;
    // Days of the year up to and including this day (1..366 for a real date);
    // 0 when the month is outside 1..12.
    Word GetDayOfYear() const;
    // Length of the value's month in its year; 0 when the month is outside 1..12.
    Word GetDaysInMonth() const;

    // "yyyy/mm/dd HH:nn" for every value.
    String ToString() const;
    // FormatString(format).
    String ToString(const String& format) const;
    // "yyyy/mm/dd".
    String ToDateString() const;
    // "HH:nn".
    String ToTimeString() const;
    // DateToStr (the process's short date format) of ToGregorianDate(); raises
    // as that does.
    String GetGregorianDateString() const;

protected:
    TFaDateBase() = default;
    TFaDateBase(const TFaDateBase&) = default;
    TFaDateBase& operator=(const TFaDateBase&) = default;

    // Each overwrites the whole value. From a TDateTime the time of day is kept
    // and HasTime left as it was; the others clear the time.
    void Initialize(TDateTime gregorianDate);
    void Initialize(Word persianYear, Word persianMonth, Word persianDay) {
        fHasTimeData = false;
        ResetTimeData();
        fFaYear = persianYear;
        fFaMonth = persianMonth;
        fFaDay = persianDay;
    }
    void InitializeByGregorian(Word gregorianYear, Word gregorianMonth, Word gregorianDay);
    // Stores what a unit's text rule reads from the text. When the rule raises
    // EConvertError the date becomes 0/0/0 and the error goes on.
    using TDateTextRule = TPersianDateParts (*)(const String& persianDate);
    void InitializeFromText(TDateTextRule rule, const String& persianDate);

    void ResetTimeData() { fFaHour = fFaMinute = fFaSecond = fFaMilliSecond = 0; }
    void ResetDateData() { fFaYear = fFaMonth = fFaDay = 0; }

    // The pattern with every token replaced, in this fixed order (any case
    // unless marked exact): yyyy yyy (year), yy (3rd and 4th digit of the
    // year), dddddd ddddd dddd (day name), ddd (short day name), dd d (day),
    // mmmm mmm (month name), mm m (exact: month), hh h (hour), nn n (minute),
    // MM M (exact: minute), ss s (second), zzz z (millisecond). "dd", "mm",
    // "hh", "nn", "MM", "ss" have a leading zero below 10, "zzz" three digits.
    String FormatString(const String& format) const;
    // Empty when the month is outside 1..12.
    String GetDayName() const;
    String GetDaySmallName() const;
    String GetMonthName() const;

    static bool Util_IsLeapYear(Word year);
    // Day of the Solar / Gregorian year that (month, day) falls on, counting on
    // past the month's end; 0 when the month is outside 1..12.
    static int Util_Fa_DaysInDate(Word year, Word month, Word day);
    static int Util_En_DaysInDate(Word year, Word month, Word day);
    // Month and day of a day of the Solar year 1..366 (0 gives month 0, day 31).
    static void Util_Fa_GetMonthAndDayByTotalDays(Word totalDays, Word& month, Word& day);
    // Month and day of a day of the Gregorian year; 0, 0 outside 1..365/366.
    static void Util_En_GetMonthAndDayByTotalDays(int totalDays, Word year, Word& month, Word& day);
    // Exact conversions; see the range notes at the top of this file. A
    // Gregorian month outside 1..12 gives 0/0/0; a Solar date without a
    // Gregorian date in 1..9999 gives 0/0/0.
    static void Util_ConvertToShamsi(Word year, Word month, Word day, Word& faYear, Word& faMonth, Word& faDay);
    static void Util_ConvertToGregorian(Word year, Word month, Word day, Word& enYear, Word& enMonth, Word& enDay);

private:
    // The Solar date of a TDateTime day number.
    static void SolarDateOfDay(std::int64_t dayNumber, Word& faYear, Word& faMonth, Word& faDay);

    enum class TFormatField : std::uint8_t;
    String FormatField(TFormatField field) const;

    bool fHasTimeData = false;
    Word fFaYear = 0;
    Word fFaMonth = 0;
    Word fFaDay = 0;
    Word fFaHour = 0;
    Word fFaMinute = 0;
    Word fFaSecond = 0;
    Word fFaMilliSecond = 0;
};

// A TFaDate class whose text constructor reads with TTextRule::Read, a
// function (const String&) -> TPersianDateParts that either reads the parts
// or raises. The caller owns what the Create functions return.
template <class TTextRule>
class TFaDateT final : public TFaDateBase {
public:
    explicit TFaDateT(TDateTime gregorianDate) { Initialize(gregorianDate); }
    explicit TFaDateT(const String& persianDate) { Initialize(persianDate); }
    TFaDateT(Word persianYear, Word persianMonth, Word persianDay) {
        Initialize(persianYear, persianMonth, persianDay);
    }

    static std::unique_ptr<TFaDateT> CreateByPersianDate(const String& persianDate) {
        return std::make_unique<TFaDateT>(persianDate);
    }
    static std::unique_ptr<TFaDateT> CreateByPersianDate(Word persianYear, Word persianMonth, Word persianDay) {
        return std::make_unique<TFaDateT>(persianYear, persianMonth, persianDay);
    }
    static std::unique_ptr<TFaDateT> CreateByGregorianDate(Word gregorianYear, Word gregorianMonth,
                                                           Word gregorianDay) {
        std::unique_ptr<TFaDateT> value(new TFaDateT);
        value->InitializeByGregorian(gregorianYear, gregorianMonth, gregorianDay);
        return value;
    }
    static std::unique_ptr<TFaDateT> CreateByGregorianDate(TDateTime gregorianDate) {
        std::unique_ptr<TFaDateT> value(new TFaDateT);
        value->Initialize(gregorianDate);
        return value;
    }

private:
    TFaDateT() = default;

    using TFaDateBase::Initialize;
    void Initialize(const String& persianDate) { InitializeFromText(&TTextRule::Read, persianDate); }
};

}  // namespace zelan
