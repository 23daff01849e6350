#include "core/FaDate.h"

#include "core/SolarCalendar.h"

namespace zelan {
namespace FaDateTables {

const String strDateSplitChar = u"/";
const std::array<String, 12> faMonthNames{u"فروردين", u"ارديبهشت", u"خرداد", u"تير", u"مرداد", u"شهريور", u"مهر", u"آبان", u"آذر", u"دي", u"بهمن", u"اسفند"};
const std::array<String, 7> faDayNames{u"شنبه", u"يكشنبه", u"دو شنبه", u"سه شنبه", u"چهار شنبه", u"پنج شنبه", u"جمعه"};
const std::array<String, 7> faDayNamesSmall{u"شنبه", u"يك", u"دو", u"سه", u"چهار", u"پنج", u"جمعه"};

}  // namespace FaDateTables

using namespace FaDateTables;

namespace {

// Division rounding down, for a positive divisor.
constexpr std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return (a >= 0 ? a : a - (b - 1)) / b; }

constexpr bool IsMonth(Word month) { return month >= 1 && month <= 12; }

// Days from 1 January of year 1 to 1 January of the year (proleptic Gregorian).
constexpr std::int64_t GregorianDaysBeforeYear(std::int64_t year) {
    const std::int64_t y = year - 1;
    return 365 * y + FloorDiv(y, 4) - FloorDiv(y, 100) + FloorDiv(y, 400);
}

// TDateTime day number of 1 January 1.
constexpr std::int64_t kGregorianEpoch = -693593;
// The days TDateTime can hold: 1 January 1 .. 31 December 9999.
constexpr std::int64_t kFirstDay = kGregorianEpoch;
constexpr std::int64_t kLastDay = kGregorianEpoch + GregorianDaysBeforeYear(10000) - 1;
static_assert(kGregorianEpoch + GregorianDaysBeforeYear(1900) == 2, "1 January 1900 is day 2");

// Year and day of the year (1-based) of a day number in the Gregorian
// calendar, in closed form.
void GregorianYearOfDay(std::int64_t dayNumber, std::int64_t& year, int& dayOfYear) {
    const std::int64_t z = dayNumber - kGregorianEpoch;
    const std::int64_t era = FloorDiv(z, 146097);
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    year = era * 400 + yoe + 1;
    dayOfYear = static_cast<int>(doe - (365 * yoe + yoe / 4 - yoe / 100)) + 1;
}

// Day of the Solar year, counting on past the month's end; 0 when the month is
// outside 1..12.
constexpr int SolarDayOfYear(Word month, Word day) {
    return IsMonth(month) ? faPassedDaysInMonths[month - 1] + day : 0;
}

// TDateTime day number of a Solar date, counting on past the month's end;
// false when the month is outside 1..12.
constexpr bool TrySolarDayNumber(Word year, Word month, Word day, std::int64_t& dayNumber) {
    if (!IsMonth(month)) return false;
    dayNumber = SolarCalendar::FarvardinFirst(year) + SolarDayOfYear(month, day) - 1;
    return true;
}

// Zeros in front up to the width; longer numbers stay whole.
String ZeroPadded(Word value, size_t width) {
    String text = IntToStr(value);
    if (text.size() < width) text.insert(0, width - text.size(), u'0');
    return text;
}

Char LowerAscii(Char c) { return c >= u'A' && c <= u'Z' ? static_cast<Char>(c + (u'a' - u'A')) : c; }

enum class TTokenCase : std::uint8_t { Any, Exact };

bool TokenAt(StringView text, size_t at, StringView token, TTokenCase match) {
    if (text.size() - at < token.size()) return false;
    for (size_t i = 0; i < token.size(); ++i) {
        const Char c = match == TTokenCase::Any ? LowerAscii(text[at + i]) : text[at + i];
        if (c != token[i]) return false;
    }
    return true;
}

size_t FindToken(StringView text, StringView token, TTokenCase match) {
    for (size_t at = 0; at < text.size(); ++at)
        if (TokenAt(text, at, token, match)) return at;
    return StringView::npos;
}

// A part of a date text: a plain decimal integer only, so "$C", "0x1" or " 5"
// is no month, as a user reading the text would expect.
Word DatePart(StringView part) {
    int value = 0;
    if (!TryDecimalStrToInt(part, value))
        throw EConvertError(u"'" + String(part) + u"' is not a valid integer value");
    return static_cast<Word>(value);
}

}  // namespace

bool IsKabiseYear(Word year) { return SolarCalendar::IsLeapYear(year); }

bool IsSolarLeapYear(int year) { return SolarCalendar::IsLeapYear(year); }

TSplitedString SplitPersianDate(StringView text, StringView separator) {
    TSplitedString parts;
    if (separator.empty()) return {String(text)};
    for (size_t at = text.find(separator); at != StringView::npos; at = text.find(separator)) {
        parts.emplace_back(text.substr(0, at));
        text.remove_prefix(at + separator.size());
    }
    if (!text.empty()) parts.emplace_back(text);
    return parts;
}

TPersianDateParts ReadPersianDateParts(const TSplitedString& parts) {
    // Parts are 16-bit: a larger integer keeps its low 16 bits.
    return {DatePart(parts.at(0)), DatePart(parts.at(1)), DatePart(parts.at(2))};
}

// ---- Initialization ----

void TFaDateBase::Initialize(TDateTime gregorianDate) {
    // A whole day (what dates mostly are) is its own day number with no time
    // of day; DecodeDateTime would give the same.
    if (gregorianDate >= kFirstDay && gregorianDate <= kLastDay) {
        const auto dayNumber = static_cast<std::int64_t>(gregorianDate);
        if (static_cast<TDateTime>(dayNumber) == gregorianDate) {
            ResetTimeData();
            SolarDateOfDay(dayNumber, fFaYear, fFaMonth, fFaDay);
            return;
        }
    }
    Word year = 0, month = 0, day = 0;
    DecodeDateTime(gregorianDate, year, month, day, fFaHour, fFaMinute, fFaSecond, fFaMilliSecond);
    Util_ConvertToShamsi(year, month, day, fFaYear, fFaMonth, fFaDay);
}

void TFaDateBase::InitializeByGregorian(Word gregorianYear, Word gregorianMonth, Word gregorianDay) {
    fHasTimeData = false;
    ResetTimeData();
    Util_ConvertToShamsi(gregorianYear, gregorianMonth, gregorianDay, fFaYear, fFaMonth, fFaDay);
}

void TFaDateBase::InitializeFromText(TDateTextRule rule, const String& persianDate) {
    TPersianDateParts parts;
    try {
        parts = rule(persianDate);
    } catch (const EConvertError&) {
        ResetDateData();
        throw;
    }
    Initialize(parts.Year, parts.Month, parts.Day);
}

// ---- Calendar arithmetic ----

bool TFaDateBase::Util_IsLeapYear(Word year) { return IsKabiseYear(year); }

int TFaDateBase::Util_Fa_DaysInDate(Word year, Word month, Word day) { return SolarDayOfYear(month, day); }

int TFaDateBase::Util_En_DaysInDate(Word year, Word month, Word day) {
    if (!IsMonth(month)) return 0;
    return enPassedDaysInMonths[month - 1] + day + (month > enLeapMonth && IsLeapYear(year) ? 1 : 0);
}

void TFaDateBase::Util_Fa_GetMonthAndDayByTotalDays(Word totalDays, Word& month, Word& day) {
    if (totalDays == 0) {
        month = 0;
        day = 31;
        return;
    }
    // Six months of 31 days, then months of 30. Both candidates are computed
    // and one is picked, which keeps the year-long sweeps free of branches.
    const unsigned d = totalDays - 1u;
    const unsigned late = d >= 186 ? d - 186 : 0;
    const unsigned m = d < 186 ? d / 31 + 1 : late / 30 + 7;
    const unsigned rest = d < 186 ? d % 31 : late % 30;
    month = static_cast<Word>(m);
    day = static_cast<Word>(rest + 1);
}

void TFaDateBase::Util_En_GetMonthAndDayByTotalDays(int totalDays, Word year, Word& month, Word& day) {
    const int leap = IsLeapYear(year) ? 1 : 0;
    month = day = 0;
    if (totalDays < 1 || totalDays > 365 + leap) return;
    const auto daysBefore = [leap](int m) { return enPassedDaysInMonths[m - 1] + (m > enLeapMonth ? leap : 0); };
    // No month is longer than 31 days, so this is the month or the one before it.
    int m = (totalDays - 1) / 31 + 1;
    if (m < 12 && totalDays > daysBefore(m + 1)) ++m;
    month = static_cast<Word>(m);
    day = static_cast<Word>(totalDays - daysBefore(m));
}

void TFaDateBase::Util_ConvertToShamsi(Word year, Word month, Word day, Word& faYear, Word& faMonth,
                                       Word& faDay) {
    if (!IsMonth(month)) {
        faYear = faMonth = faDay = 0;
        return;
    }
    const std::int64_t dayNumber =
        kGregorianEpoch + GregorianDaysBeforeYear(year) + Util_En_DaysInDate(year, month, day) - 1;
    SolarDateOfDay(dayNumber, faYear, faMonth, faDay);
}

void TFaDateBase::SolarDateOfDay(std::int64_t dayNumber, Word& faYear, Word& faMonth, Word& faDay) {
    std::int64_t solarYear = 0;
    int dayOfYear = 0;
    SolarCalendar::YearOfDay(dayNumber, solarYear, dayOfYear);
    // Years before Solar year 0 wrap, as every part does.
    faYear = static_cast<Word>(solarYear);
    Util_Fa_GetMonthAndDayByTotalDays(static_cast<Word>(dayOfYear), faMonth, faDay);
}

void TFaDateBase::Util_ConvertToGregorian(Word year, Word month, Word day, Word& enYear, Word& enMonth,
                                          Word& enDay) {
    enYear = enMonth = enDay = 0;
    std::int64_t dayNumber = 0;
    if (!TrySolarDayNumber(year, month, day, dayNumber)) return;
    std::int64_t gregorianYear = 0;
    int dayOfYear = 0;
    GregorianYearOfDay(dayNumber, gregorianYear, dayOfYear);
    if (gregorianYear < 1 || gregorianYear > 9999) return;
    enYear = static_cast<Word>(gregorianYear);
    Util_En_GetMonthAndDayByTotalDays(dayOfYear, enYear, enMonth, enDay);
}

TDateTime TFaDateBase::ToGregorianDate() const {
    // Without a time of day the result is the day number itself, which
    // EncodeDateTime would give for the same Gregorian date.
    std::int64_t dayNumber = 0;
    if ((fFaHour | fFaMinute | fFaSecond | fFaMilliSecond) == 0 &&
        TrySolarDayNumber(fFaYear, fFaMonth, fFaDay, dayNumber) && dayNumber >= kFirstDay && dayNumber <= kLastDay)
        return static_cast<TDateTime>(dayNumber);
    Word year = 0, month = 0, day = 0;
    Util_ConvertToGregorian(fFaYear, fFaMonth, fFaDay, year, month, day);
    return EncodeDateTime(year, month, day, fFaHour, fFaMinute, fFaSecond, fFaMilliSecond);
}

Word TFaDateBase::GetDayOfWeek() const {
    std::int64_t dayNumber = 0;
    if (!TrySolarDayNumber(fFaYear, fFaMonth, fFaDay, dayNumber)) return 0;
    // Day 0, 30 December 1899, was a Saturday.
    return static_cast<Word>(dayNumber - FloorDiv(dayNumber, 7) * 7 + 1);
}

Word TFaDateBase::GetDayOfYear() const {
    return static_cast<Word>(Util_Fa_DaysInDate(fFaYear, fFaMonth, fFaDay));
}

Word TFaDateBase::GetDaysInMonth() const {
    if (!IsMonth(fFaMonth)) return 0;
    return faMonthDays[Util_IsLeapYear(fFaYear) ? 1 : 0][fFaMonth - 1];
}

// ---- Names and text forms ----

String TFaDateBase::GetDayName() const {
    const Word d = GetDayOfWeek();
    return d >= 1 && d <= 7 ? faDayNames[d - 1] : String();
}

String TFaDateBase::GetDaySmallName() const {
    const Word d = GetDayOfWeek();
    return d >= 1 && d <= 7 ? faDayNamesSmall[d - 1] : String();
}

String TFaDateBase::GetMonthName() const { return IsMonth(fFaMonth) ? faMonthNames[fFaMonth - 1] : String(); }

enum class TFaDateBase::TFormatField : std::uint8_t {
    Year, YearTail, DayName, DaySmallName, Day2, Day, MonthName, Month2, Month,
    Hour2, Hour, Minute2, Minute, Second2, Second, MilliSecond3, MilliSecond
};

String TFaDateBase::FormatField(TFormatField field) const {
    switch (field) {
        case TFormatField::Year: return IntToStr(fFaYear);
        case TFormatField::YearTail: {
            const String year = IntToStr(fFaYear);
            return year.size() > 2 ? year.substr(2, 2) : String();
        }
        case TFormatField::DayName: return GetDayName();
        case TFormatField::DaySmallName: return GetDaySmallName();
        case TFormatField::Day2: return ZeroPadded(fFaDay, 2);
        case TFormatField::Day: return IntToStr(fFaDay);
        case TFormatField::MonthName: return GetMonthName();
        case TFormatField::Month2: return ZeroPadded(fFaMonth, 2);
        case TFormatField::Month: return IntToStr(fFaMonth);
        case TFormatField::Hour2: return ZeroPadded(fFaHour, 2);
        case TFormatField::Hour: return IntToStr(fFaHour);
        case TFormatField::Minute2: return ZeroPadded(fFaMinute, 2);
        case TFormatField::Minute: return IntToStr(fFaMinute);
        case TFormatField::Second2: return ZeroPadded(fFaSecond, 2);
        case TFormatField::Second: return IntToStr(fFaSecond);
        case TFormatField::MilliSecond3: return ZeroPadded(fFaMilliSecond, 3);
        case TFormatField::MilliSecond: return IntToStr(fFaMilliSecond);
    }
    return String();
}

String TFaDateBase::FormatString(const String& format) const {
    struct TStep {
        StringView token;
        TTokenCase match;
        TFormatField field;
    };
    using F = TFormatField;
    constexpr TTokenCase Any = TTokenCase::Any, Exact = TTokenCase::Exact;
    // Longer tokens before the shorter ones they contain, so the longest run wins.
    static constexpr TStep kSteps[] = {
        {u"yyyy", Any, F::Year},        {u"yyy", Any, F::Year},           {u"yy", Any, F::YearTail},
        {u"dddddd", Any, F::DayName},   {u"ddddd", Any, F::DayName},      {u"dddd", Any, F::DayName},
        {u"ddd", Any, F::DaySmallName}, {u"dd", Any, F::Day2},            {u"d", Any, F::Day},
        {u"mmmm", Any, F::MonthName},   {u"mmm", Any, F::MonthName},      {u"mm", Exact, F::Month2},
        {u"m", Exact, F::Month},        {u"hh", Any, F::Hour2},           {u"h", Any, F::Hour},
        {u"nn", Any, F::Minute2},       {u"n", Any, F::Minute},           {u"MM", Exact, F::Minute2},
        {u"M", Exact, F::Minute},       {u"ss", Any, F::Second2},         {u"s", Any, F::Second},
        {u"zzz", Any, F::MilliSecond3}, {u"z", Any, F::MilliSecond},
    };
    String text = format;
    for (const TStep& step : kSteps) {
        size_t at = FindToken(text, step.token, step.match);
        if (at == StringView::npos) continue;
        const String value = FormatField(step.field);
        // Replaces left to right and moves past each insertion, so inserted
        // text is never matched by the same step.
        String out(text, 0, at);
        while (at < text.size()) {
            if (TokenAt(text, at, step.token, step.match)) {
                out += value;
                at += step.token.size();
            } else {
                out += text[at++];
            }
        }
        text = std::move(out);
    }
    return text;
}

String TFaDateBase::ToString() const { return FormatString(u"yyyy/mm/dd HH:nn"); }

String TFaDateBase::ToString(const String& format) const { return FormatString(format); }

String TFaDateBase::ToDateString() const { return FormatString(u"yyyy/mm/dd"); }

String TFaDateBase::ToTimeString() const { return FormatString(u"HH:nn"); }

String TFaDateBase::GetGregorianDateString() const { return DateToStr(ToGregorianDate()); }

}  // namespace zelan
