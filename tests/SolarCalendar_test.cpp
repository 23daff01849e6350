// The Solar calendar beyond the 33-year window: every day of 622-3799 CE
// converts both ways as Borkowski's break table says, checked against a
// plain transcription of his period walk (no precomputed sums, no search);
// the table keeps the 33-year rule where that rule is right; the year
// lengths stay continuous past both ends of the table.

#include "core/SolarCalendar.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "core/FaDate.h"
#include "core/SmartFaDate_ZEL_UNT.h"
#include "framework/rtl/DateUtils.h"

namespace zelan {
namespace {

using SmartFaDate_ZEL_UNT::TFaDate;

// Borkowski's period walk, year by year as he gives it: the day of March on
// which the year begins and whether it is a leap year.
struct TReferenceYear {
    int March;
    bool Leap;
};

TReferenceYear ReferenceYear(int jy) {
    static const int breaks[] = {-61,  9,    38,   199,  426,  686,  756,  818,  1111, 1181,
                                 1210, 1635, 2060, 2097, 2192, 2262, 2324, 2394, 2456, 3178};
    const int gy = jy + 621;
    int leapJ = -14, jp = breaks[0], jump = 0;
    for (size_t i = 1; i < std::size(breaks); ++i) {
        const int jm = breaks[i];
        jump = jm - jp;
        if (jy < jm) break;
        leapJ += jump / 33 * 8 + jump % 33 / 4;
        jp = jm;
    }
    int n = jy - jp;
    leapJ += n / 33 * 8 + (n % 33 + 3) / 4;
    if (jump % 33 == 4 && jump - n == 4) ++leapJ;
    const int leapG = gy / 4 - (gy / 100 + 1) * 3 / 4 - 150;
    const int march = 20 + leapJ - leapG;
    if (jump - n < 6) n = n - jump + (jump + 4) / 33 * 33;
    int leap = ((n + 1) % 33 - 1) % 4;
    if (leap == -1) leap = 4;
    return {march, leap == 0};
}

struct TSolarDate {
    int Year, Month, Day;
    bool operator==(const TSolarDate&) const = default;
};

// The Solar date of a day number by the reference walk.
TSolarDate ReferenceSolarDate(std::int64_t dayNumber) {
    Word gy = 0, gm = 0, gd = 0;
    DecodeDate(static_cast<TDateTime>(dayNumber), gy, gm, gd);
    int jy = gy - 621;
    auto start = [](int y) { return static_cast<std::int64_t>(EncodeDate(y + 621, 3, ReferenceYear(y).March)); };
    if (dayNumber < start(jy)) --jy;
    int k = static_cast<int>(dayNumber - start(jy));
    int month = 1;
    for (; month < 12; ++month) {
        const int length = month <= 6 ? 31 : 30;
        if (k < length) break;
        k -= length;
    }
    return {jy, month, k + 1};
}

TEST(SolarCalendar, EveryDayOf622To3799ConvertsBothWaysAsTheTableSays) {
    const auto first = static_cast<std::int64_t>(EncodeDate(622, 1, 1));
    const auto last = static_cast<std::int64_t>(EncodeDate(3799, 12, 31));
    int mismatches = 0;
    for (std::int64_t day = first; day <= last && mismatches < 10; ++day) {
        const TFaDate date(static_cast<TDateTime>(day));
        const TSolarDate got{date.Year(), date.Month(), date.Day()};
        const TSolarDate expected = ReferenceSolarDate(day);
        const bool back = static_cast<std::int64_t>(date.ToGregorianDate()) == day;
        if (got != expected || !back || date.Day() > date.GetDaysInMonth()) {
            ++mismatches;
            ADD_FAILURE() << "day " << day << ": " << got.Year << "/" << got.Month << "/" << got.Day << " expected "
                          << expected.Year << "/" << expected.Month << "/" << expected.Day;
        }
    }
}

TEST(SolarCalendar, DiffersFromThe33YearRuleOnTheKnownDays) {
    // The rule alone, counted from the same 1 Farvardin 1403.
    auto cycleFirst = [](std::int64_t year) {
        auto before = [](std::int64_t y) { return 365 * (y - 1) + (8 * (y - 1) + 29) / 33; };
        return SolarCalendar::FarvardinFirst(1403) + before(year) - before(1403);
    };
    // A thousand Gregorian years from the spring of 1700 (365,242 days): the
    // rule is a day off in 16 years, 1177 (1798-99 CE) and 1635..2064
    // (2256-57 CE onwards), 366 days each.
    const auto first = static_cast<std::int64_t>(EncodeDate(1700, 3, 21));
    const auto last = static_cast<std::int64_t>(EncodeDate(2700, 3, 20));
    int differing = 0;
    for (std::int64_t day = first; day <= last; ++day) {
        std::int64_t year = 0;
        int dayOfYear = 0;
        SolarCalendar::YearOfDay(day, year, dayOfYear);
        std::int64_t cycleYear = year + 1;
        while (cycleFirst(cycleYear) > day) --cycleYear;
        if (cycleYear != year || day - cycleFirst(cycleYear) + 1 != dayOfYear) ++differing;
    }
    EXPECT_EQ(last - first + 1, 365242);
    EXPECT_EQ(differing, 5856);
}

TEST(SolarCalendar, KeepsThe33YearRuleInsideItsWindow) {
    for (int year = 1178; year <= 1633; ++year) {
        const bool rule = (year % 33 == 1 || year % 33 == 5 || year % 33 == 9 || year % 33 == 13 || year % 33 == 17 ||
                           year % 33 == 22 || year % 33 == 26 || year % 33 == 30);
        EXPECT_EQ(SolarCalendar::IsLeapYear(year), rule) << year;
        EXPECT_EQ(IsSolarLeapYear(year), rule) << year;
    }
}

TEST(SolarCalendar, YearLengthsAreContinuousAcrossTheTableEnds) {
    for (std::int64_t year = -1000; year <= 12000; ++year) {
        const std::int64_t length = SolarCalendar::FarvardinFirst(year + 1) - SolarCalendar::FarvardinFirst(year);
        ASSERT_EQ(length, SolarCalendar::IsLeapYear(year) ? 366 : 365) << year;
        std::int64_t found = 0;
        int dayOfYear = 0;
        SolarCalendar::YearOfDay(SolarCalendar::FarvardinFirst(year) + length - 1, found, dayOfYear);
        ASSERT_EQ(found, year);
        ASSERT_EQ(dayOfYear, length);
    }
    EXPECT_EQ(SolarCalendar::FarvardinFirst(1403), static_cast<std::int64_t>(EncodeDate(2024, 3, 20)));
    EXPECT_EQ(SolarCalendar::FarvardinFirst(1404), static_cast<std::int64_t>(EncodeDate(2025, 3, 21)));
}

TEST(SolarCalendar, TableYearsMatchTheReferenceWalk) {
    for (int year = SolarCalendar::FirstTableYear; year <= SolarCalendar::LastTableYear; ++year) {
        const TReferenceYear r = ReferenceYear(year);
        ASSERT_EQ(SolarCalendar::IsLeapYear(year), r.Leap) << year;
        if (year >= 1) {
            ASSERT_EQ(SolarCalendar::FarvardinFirst(year), static_cast<std::int64_t>(EncodeDate(year + 621, 3, r.March)))
                << year;
        }
    }
}

}  // namespace
}  // namespace zelan
