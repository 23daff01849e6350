/*
 * Converts between calendar dates and TDateTime serial numbers, splits serials back into parts,
 * formats them with pattern letters and supplies the current time. Encoding goes through
 * DaysFromCivil offset by the 1970 serial, and decoding goes through SplitValue and CivilFromDays,
 * so both directions share one day count. FormatDateTime decodes once into a DateParts record and
 * hands it to a DateFormatter that walks the pattern. Now and Date read a replaceable clock held
 * in a function-local static and fall back to the system's local time when it is empty.
 */
#include "framework/rtl/DateUtils.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace zelan {
namespace {

// Days since 1970-01-01 of a proleptic Gregorian date (Howard Hinnant's algorithm).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Counting the year from March puts the leap day at its end, so January and February belong to
    // the previous year: 1970-01-01 is handled as year 1969.
    y -= m <= 2;
    // Eras are 400-year blocks of 146097 days; subtracting 399 first makes the division round down
    // for negative years.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day of the year counted from March 1: January (m 1, shifted to 10) gives (1530 + 2) / 5 =
    // 306.
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // Trace for 1970-01-01: era 4, yoe 369, doy 306, doe 135080, and 4 * 146097 + 135080 - 719468
    // = 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// Inverse of DaysFromCivil: shifts the count to a March-based origin, finds the 400-year era and
// the year, month and day inside it, then moves January and February back into the following
// calendar year.
void CivilFromDays(std::int64_t z, std::int64_t& y, unsigned& m, unsigned& d) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y = static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2);
}

constexpr std::int64_t kUnixEpochSerial = 25569;  // 1970-01-01 as a TDateTime

// Whole days and milliseconds of the day of a value.
bool SplitValue(TDateTime value, std::int64_t& days, std::int64_t& msecs) {
    // Non-finite values and magnitudes over 3e6 days are refused, which keeps value * kMSecsPerDay
    // well inside the range of llround.
    if (!std::isfinite(value) || std::fabs(value) > 3e6) return false;
    if (value >= 0) {
        // Rounding the whole value at once lets a time that rounds up to midnight carry into the
        // next day: 1.9999999999 gives days 2, msecs 0.
        const auto total = static_cast<std::int64_t>(std::llround(value * kMSecsPerDay));
        days = total / kMSecsPerDay;
        msecs = total % kMSecsPerDay;
        return true;
    }
    // Negative values take the day by truncation and read the fraction as an absolute time of day:
    // -1.5 gives days -1 and msecs 43200000 (12:00).
    days = static_cast<std::int64_t>(std::trunc(value));
    msecs = std::llround(std::fabs(value - static_cast<double>(days)) * kMSecsPerDay);
    // A fraction that rounds to a full day moves one day further back, so -1.9999999999 gives days
    // -2, msecs 0.
    if (msecs >= kMSecsPerDay) {
        msecs -= kMSecsPerDay;
        --days;
    }
    return true;
}

TDateTime SystemNow() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    // tm_sec can be 60 during a leap second; clamping it keeps EncodeDateTime from raising.
    return EncodeDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                          std::min(local.tm_sec, 59), static_cast<int>(ms));
}

TClock& ClockStorage() {
    static TClock clock;
    return clock;
}

String Pad(int value, int width) {
    String s = IntToStr(value);
    // Zeros go on the front only, and values already wider than width stay as they are: Pad(7, 2)
    // is "07", Pad(123, 2) is "123".
    if (static_cast<int>(s.size()) < width) s.insert(0, static_cast<size_t>(width - s.size()), u'0');
    return s;
}

Char Lower(Char c) { return (c >= u'A' && c <= u'Z') ? static_cast<Char>(c + 32) : c; }

// Length of the run of the same letter (any case) starting at i.
size_t RunLength(StringView f, size_t i) {
    // Letters compare through Lower, so "Dd" counts as a run of 2.
    size_t n = 1;
    while (i + n < f.size() && Lower(f[i + n]) == Lower(f[i])) ++n;
    return n;
}

// Decoded parts handed to DateFormatter; the fields stay zero when a value could not be decoded.
struct DateParts {
    Word year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, msec = 0;
    int dayOfWeek = 1;
};

class DateFormatter {
public:
    // Holds references only, so the parts and settings must outlive the formatter; FormatDateTime
    // uses it as a temporary.
    DateFormatter(const DateParts& p, const TFormatSettings& s) : FParts(p), FSettings(s) {}

    String Format(StringView f, int depth = 0) {
        String out;
        // Set by an hour token and kept across ':' and ' ', so in "hh:mm" the mm means minutes
        // while in "yyyy/mm/dd" it means the month.
        bool afterHour = false;
        for (size_t i = 0; i < f.size();) {
            const Char c = Lower(f[i]);
            if (c == u'\'' || c == u'"') {
                // A quoted section ends at the next quote of the same kind; an unclosed quote
                // makes the rest of the pattern literal.
                const size_t end = f.find(f[i], i + 1);
                const size_t stop = end == StringView::npos ? f.size() : end;
                out.append(f.substr(i + 1, stop - i - 1));
                i = stop == f.size() ? stop : stop + 1;
                continue;
            }
            // Only all-lower or all-upper am/pm is recognised; other spellings fall through letter
            // by letter.
            if (c == u'a' && (f.substr(i, 5) == u"am/pm" || f.substr(i, 5) == u"AM/PM")) {
                out += FParts.hour < 12 ? u"AM" : u"PM";
                i += 5;
                continue;
            }
            // Only pattern letters are grouped into runs; every other character is handled on its
            // own.
            const size_t n = (c == u'd' || c == u'm' || c == u'y' || c == u'h' || c == u'n' || c == u's' || c == u'z')
                                 ? RunLength(f, i)
                                 : 1;
            out += Token(c, n, afterHour, depth, f[i]);
            if (c == u'h') afterHour = true;
            else if (c != u':' && c != u' ') afterHour = false;
            i += n;
        }
        return out;
    }

private:
    String Token(Char c, size_t n, bool afterHour, int depth, Char original) {
        switch (c) {
            // One or two letters give the last two digits (2024 gives "24"); three or more give at
            // least four digits.
            case u'y': return n <= 2 ? Pad(FParts.year % 100, 2) : Pad(FParts.year, 4);
            case u'd':
                if (n == 1) return IntToStr(FParts.day);
                if (n == 2) return Pad(FParts.day, 2);
                // DayOfWeek only returns 1..7, so these indexes stay inside the seven names.
                if (n == 3) return FSettings.ShortDayNames[FParts.dayOfWeek - 1];
                if (n == 4) return FSettings.LongDayNames[FParts.dayOfWeek - 1];
                // Five or more d's expand to ShortDateFormat; depth 1 stops the expansion there,
                // so a short format that itself holds ddddd yields nothing for it instead of
                // recursing.
                return depth == 0 ? Format(FSettings.ShortDateFormat, 1) : String();
            case u'm':
                if (afterHour && n <= 2) return n == 1 ? IntToStr(FParts.minute) : Pad(FParts.minute, 2);
                if (n == 1) return IntToStr(FParts.month);
                if (n == 2) return Pad(FParts.month, 2);
                // Undecodable values leave month 0, which must not index the name arrays.
                if (FParts.month < 1 || FParts.month > 12) return String();
                return n == 3 ? FSettings.ShortMonthNames[FParts.month - 1] : FSettings.LongMonthNames[FParts.month - 1];
            case u'h': return n == 1 ? IntToStr(FParts.hour) : Pad(FParts.hour, 2);
            case u'n': return n == 1 ? IntToStr(FParts.minute) : Pad(FParts.minute, 2);
            case u's': return n == 1 ? IntToStr(FParts.second) : Pad(FParts.second, 2);
            // z and zz give the milliseconds unpadded; three or more pad them to three digits.
            case u'z': return n < 3 ? IntToStr(FParts.msec) : Pad(FParts.msec, 3);
            case u'/': return String(1, FSettings.DateSeparator);
            case u':': return String(1, FSettings.TimeSeparator);
            // Copies the character in its original case, since c has been lowered.
            default: return String(1, original);
        }
    }

    const DateParts& FParts;
    const TFormatSettings& FSettings;
};

}  // namespace

// 1900 is not a leap year, 2000 is.
bool IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DaysInAMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return kDays[month - 1] + (month == 2 && IsLeapYear(year) ? 1 : 0);
}

bool TryEncodeDate(int year, int month, int day, TDateTime& result) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInAMonth(year, month))
        return false;
    // 1970-01-01 gives 0 + 25569 = 25569; dates before 1899-12-30 come out negative.
    result = static_cast<TDateTime>(DaysFromCivil(year, month, day) + kUnixEpochSerial);
    return true;
}

bool TryEncodeTime(int hour, int minute, int second, int msec, TDateTime& result) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || msec < 0 || msec > 999)
        return false;
    // 12:00:00.000 gives 43200000 / 86400000 = 0.5.
    result = (((hour * 60.0 + minute) * 60.0 + second) * 1000.0 + msec) / kMSecsPerDay;
    return true;
}

bool TryEncodeDateTime(int year, int month, int day, int hour, int minute, int second, int msec,
                       TDateTime& result) {
    // result is written only when both parts pass their checks; 1899-12-29 at 12:00 combines date
    // -1 and time 0.5 into -1.5, which SplitValue reads back as day -1, 12:00.
    TDateTime date = 0, time = 0;
    if (!TryEncodeDate(year, month, day, date) || !TryEncodeTime(hour, minute, second, msec, time)) return false;
    // Before the epoch the time of day still counts forwards within the day.
    result = date >= 0 ? date + time : date - time;
    return true;
}

TDateTime EncodeDate(int year, int month, int day) {
    TDateTime r = 0;
    if (!TryEncodeDate(year, month, day, r)) throw EConvertError(u"Invalid argument to date encode");
    return r;
}

TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second, int msec) {
    TDateTime r = 0;
    if (!TryEncodeDateTime(year, month, day, hour, minute, second, msec, r))
        throw EConvertError(u"Invalid argument to date encode");
    return r;
}

void DecodeDateTime(TDateTime value, Word& year, Word& month, Word& day, Word& hour, Word& minute,
                    Word& second, Word& msec) {
    // Every part is zeroed first, so a refused value leaves all zeros, and a value outside years
    // 1..9999 keeps its time parts but has zero date parts.
    year = month = day = hour = minute = second = msec = 0;
    std::int64_t days = 0, ms = 0;
    if (!SplitValue(value, days, ms)) return;
    hour = static_cast<Word>(ms / 3'600'000);
    minute = static_cast<Word>(ms / 60'000 % 60);
    second = static_cast<Word>(ms / 1000 % 60);
    msec = static_cast<Word>(ms % 1000);
    std::int64_t y = 0;
    unsigned m = 0, d = 0;
    // Serials count from 1899-12-30, so the Unix offset is removed before the civil conversion;
    // serial 0 decodes to 1899-12-30.
    CivilFromDays(days - kUnixEpochSerial, y, m, d);
    if (y < 1 || y > 9999) return;
    year = static_cast<Word>(y);
    month = static_cast<Word>(m);
    day = static_cast<Word>(d);
}

void DecodeDate(TDateTime value, Word& year, Word& month, Word& day) {
    Word h, n, s, z;
    DecodeDateTime(value, year, month, day, h, n, s, z);
}

int DayOfWeek(TDateTime value) {
    std::int64_t days = 0, ms = 0;
    // Values SplitValue refuses report 1; otherwise the double modulo keeps negative day counts in
    // 0..6, e.g. day -1 gives (5 + 7) % 7 + 1 = 6, a Friday.
    if (!SplitValue(value, days, ms)) return 1;
    // 1899-12-30 was a Saturday (7).
    return static_cast<int>(((days + 6) % 7 + 7) % 7) + 1;
}

String FormatDateTime(StringView format, TDateTime value) { return FormatDateTime(format, value, FormatSettings()); }

String FormatDateTime(StringView format, TDateTime value, const TFormatSettings& settings) {
    DateParts p;
    DecodeDateTime(value, p.year, p.month, p.day, p.hour, p.minute, p.second, p.msec);
    p.dayOfWeek = DayOfWeek(value);
    return DateFormatter(p, settings).Format(format);
}

String DateToStr(TDateTime value) { return FormatDateTime(FormatSettings().ShortDateFormat, value); }

void SetClock(TClock clock) { ClockStorage() = std::move(clock); }

// The stored clock is tested on every call, so a clock set later takes effect at once.
TDateTime Now() { return ClockStorage() ? ClockStorage()() : SystemNow(); }

// trunc drops the time of day for both signs, matching the absolute-fraction reading of negative
// values.
TDateTime Date() { return std::trunc(Now()); }

}  // namespace zelan
