#include "core/SolarCalendar.h"

#include <algorithm>
#include <array>

namespace zelan::SolarCalendar {
namespace {

constexpr std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return (a >= 0 ? a : a - (b - 1)) / b; }

// The break years of the table; the last one closes it.
constexpr std::array<int, 20> Breaks{-61,  9,    38,   199,  426,  686,  756,  818,  1111, 1181,
                                     1210, 1635, 2060, 2097, 2192, 2262, 2324, 2394, 2456, 3178};

// The fit's leap count at the start of each period, summed once so a year
// needs no walk over the periods before it.
constexpr std::array<int, Breaks.size()> LeapsAtBreak = [] {
    std::array<int, Breaks.size()> leaps{};
    int count = -14;
    for (size_t i = 0; i < Breaks.size(); ++i) {
        leaps[i] = count;
        if (i + 1 < Breaks.size()) {
            const int jump = Breaks[i + 1] - Breaks[i];
            count += jump / 33 * 8 + jump % 33 / 4;
        }
    }
    return leaps;
}();

// Days from 1 January of year 1 to 1 January of the year (proleptic Gregorian).
constexpr std::int64_t GregorianDaysBeforeYear(std::int64_t year) {
    const std::int64_t y = year - 1;
    return 365 * y + FloorDiv(y, 4) - FloorDiv(y, 100) + FloorDiv(y, 400);
}

constexpr std::int64_t GregorianEpoch = -693593;  // day number of 1 January 1

constexpr bool IsGregorianLeap(std::int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// Days before 1 Farvardin of the year under the 33-year rule, up to a constant.
constexpr std::int64_t CycleDaysBeforeYear(std::int64_t year) {
    const std::int64_t y = year - 1;
    return 365 * y + FloorDiv(8 * y + 29, 33);
}

constexpr bool IsCycleLeap(std::int64_t year) {
    switch (year - FloorDiv(year, 33) * 33) {
        case 1: case 5: case 9: case 13: case 17: case 22: case 26: case 30: return true;
        default: return false;
    }
}

struct TTableYear {
    std::int64_t First;  // day number of 1 Farvardin
    bool Leap;
};

// A year of the table (FirstTableYear..LastTableYear). All divisions here
// have non-negative operands except where noted, so they round down.
constexpr TTableYear TableYear(int year) {
    const auto next = std::upper_bound(Breaks.begin(), Breaks.end(), year);
    const size_t period = static_cast<size_t>(next - Breaks.begin()) - 1;
    const int start = Breaks[period];
    const int jump = *next - start;
    int n = year - start;
    int leaps = LeapsAtBreak[period] + n / 33 * 8 + (n % 33 + 3) / 4;
    if (jump % 33 == 4 && jump - n == 4) ++leaps;
    const int gregorianYear = year + 621;
    const int gregorianLeaps = gregorianYear / 4 - (gregorianYear / 100 + 1) * 3 / 4 - 150;
    const int march = 20 + leaps - gregorianLeaps;  // the day of March of 1 Farvardin
    if (jump - n < 6) n = n - jump + (jump + 4) / 33 * 33;
    // n + 1 may be 0 here; the remainder then is -1 and the year is common.
    const int phase = ((n + 1) % 33 - 1) % 4;
    const std::int64_t first = GregorianEpoch + GregorianDaysBeforeYear(gregorianYear) + 59 +
                               (IsGregorianLeap(gregorianYear) ? 1 : 0) + march - 1;
    return {first, phase == 0};
}

constexpr TTableYear FirstYear = TableYear(FirstTableYear);
constexpr TTableYear LastYear = TableYear(LastTableYear);

// 1 Farvardin 1403 is 20 March 2024, and the fit's last year hands over to the cycle.
static_assert(TableYear(1403).First == GregorianEpoch + GregorianDaysBeforeYear(2024) + 79);
static_assert(TableYear(1403).Leap && !TableYear(1404).Leap);

}  // namespace

std::int64_t FarvardinFirst(std::int64_t year) {
    if (year < FirstTableYear) return FirstYear.First - (CycleDaysBeforeYear(FirstTableYear) - CycleDaysBeforeYear(year));
    if (year > LastTableYear) {
        const std::int64_t afterTable = LastYear.First + (LastYear.Leap ? 366 : 365);
        return afterTable + CycleDaysBeforeYear(year) - CycleDaysBeforeYear(LastTableYear + 1);
    }
    return TableYear(static_cast<int>(year)).First;
}

bool IsLeapYear(std::int64_t year) {
    if (year < FirstTableYear || year > LastTableYear) return IsCycleLeap(year);
    return TableYear(static_cast<int>(year)).Leap;
}

void YearOfDay(std::int64_t dayNumber, std::int64_t& year, int& dayOfYear) {
    // 1 Farvardin falls in March of Gregorian year + 621 (or 622 before year
    // 1), so the Gregorian year of the day leaves two candidates.
    const std::int64_t z = dayNumber - GregorianEpoch;
    const std::int64_t era = FloorDiv(z, 146097);
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t gregorianYear = era * 400 + yoe + 1;
    year = gregorianYear - 621;
    std::int64_t first = FarvardinFirst(year);
    if (dayNumber < first) first = FarvardinFirst(--year);
    dayOfYear = static_cast<int>(dayNumber - first) + 1;
}

}  // namespace zelan::SolarCalendar
