/*
 * Checks the date-time helpers by encoding calendar parts into TDateTime values and decoding them
 * back. It also covers rejection of out-of-range parts, rounding at midnight, weekday numbering,
 * the leap-year rule, pattern formatting and the replaceable clock. A TDateTime counts whole days
 * from 1899-12-30 and carries the time of day as a fraction. The parameterised suites feed Moment
 * values through EncodeDateTime, TryEncodeDateTime and DecodeDateTime. The fixtures restore the
 * global format settings and clock in TearDown, so each test starts from the defaults.
 */
#include "framework/rtl/DateUtils.h"

#include <gtest/gtest.h>

namespace zelan {
namespace {

// Keeps one calendar instant as plain ints, so the Word parts returned by DecodeDateTime can be
// checked against the expected parts in a single EXPECT_EQ.
struct Moment {
    int year, month, day, hour, minute, second, msec;
};

// EXPECT_EQ on Moment needs this operator; it compares every field, milliseconds included.
bool operator==(const Moment& a, const Moment& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour && a.minute == b.minute &&
           a.second == b.second && a.msec == b.msec;
}

// gtest finds PrintTo by argument-dependent lookup and uses it to show a failing Moment as
// year-month-day hour:minute:second.msec instead of raw bytes.
void PrintTo(const Moment& m, std::ostream* os) {
    *os << m.year << '-' << m.month << '-' << m.day << ' ' << m.hour << ':' << m.minute << ':' << m.second << '.'
        << m.msec;
}

class EncodeDecode : public testing::TestWithParam<Moment> {};

TEST_P(EncodeDecode, RoundTrips) {
    const Moment m = GetParam();
    // The round trip must undo the encoding exactly: for example, 1899-12-29 18:00 encodes to
    // -1.75 and has to decode to the same seven parts.
    const TDateTime value = EncodeDateTime(m.year, m.month, m.day, m.hour, m.minute, m.second, m.msec);
    Word y, mo, d, h, mi, s, ms;
    DecodeDateTime(value, y, mo, d, h, mi, s, ms);
    EXPECT_EQ((Moment{y, mo, d, h, mi, s, ms}), m) << value;
}

// Covers the epoch, the evening before it (a negative value), the first and last supported days, a
// leap day, the last day of a century leap year and the millisecond extremes.
INSTANTIATE_TEST_SUITE_P(Moments, EncodeDecode,
                         testing::Values(Moment{1899, 12, 30, 0, 0, 0, 0}, Moment{1899, 12, 29, 18, 0, 0, 0},
                                         Moment{1, 1, 1, 0, 0, 0, 0}, Moment{9999, 12, 31, 23, 59, 59, 999},
                                         Moment{2024, 2, 29, 12, 34, 56, 789}, Moment{2000, 3, 1, 0, 0, 0, 1},
                                         Moment{1600, 12, 31, 23, 59, 59, 999}));

TEST(EncodeDate, CountsDaysFromTheEndOf1899) {
    EXPECT_EQ(EncodeDate(1899, 12, 30), 0);
    EXPECT_EQ(EncodeDate(1900, 1, 1), 2);
    // 1900-01-01 is day 2; the years 1900 to 1999 add 36500 days plus 24 leap days (1900 is not
    // leap), giving 2 + 36524 = 36526.
    EXPECT_EQ(EncodeDate(2000, 1, 1), 36526);
    EXPECT_EQ(EncodeDate(1899, 12, 29), -1);
    // Before the epoch the time of day still counts forwards within the day.
    EXPECT_EQ(EncodeDateTime(1899, 12, 29, 18, 0, 0, 0), -1.75);
    // Six hours is 6/24 = 0.25 of a day, added to day 36526.
    EXPECT_EQ(EncodeDateTime(2000, 1, 1, 6, 0, 0, 0), 36526.25);
}

class EncodeRejects : public testing::TestWithParam<Moment> {};

TEST_P(EncodeRejects, WithAConversionError) {
    const Moment m = GetParam();
    // The throwing and the non-throwing encoder must refuse exactly the same parts.
    EXPECT_THROW(EncodeDateTime(m.year, m.month, m.day, m.hour, m.minute, m.second, m.msec), EConvertError);
    // 42 is a marker value: a refused TryEncodeDateTime must leave its output argument as it was.
    TDateTime untouched = 42;
    EXPECT_FALSE(TryEncodeDateTime(m.year, m.month, m.day, m.hour, m.minute, m.second, m.msec, untouched));
    EXPECT_EQ(untouched, 42);
}

// Rejects Feb 29 in 2023 and in 1900 (a century year not divisible by 400), April 31, months 0 and
// 13, day 0, years outside 1..9999, hour 24, minute or second 60, millisecond 1000 and a negative
// hour.
INSTANTIATE_TEST_SUITE_P(OutOfRange, EncodeRejects,
                         testing::Values(Moment{2023, 2, 29, 0, 0, 0, 0}, Moment{1900, 2, 29, 0, 0, 0, 0},
                                         Moment{2024, 4, 31, 0, 0, 0, 0}, Moment{2024, 13, 1, 0, 0, 0, 0},
                                         Moment{2024, 0, 1, 0, 0, 0, 0}, Moment{2024, 1, 0, 0, 0, 0, 0},
                                         Moment{0, 1, 1, 0, 0, 0, 0}, Moment{10000, 1, 1, 0, 0, 0, 0},
                                         Moment{2024, 1, 1, 24, 0, 0, 0}, Moment{2024, 1, 1, 0, 60, 0, 0},
                                         Moment{2024, 1, 1, 0, 0, 60, 0}, Moment{2024, 1, 1, 0, 0, 0, 1000},
                                         Moment{2024, 1, 1, -1, 0, 0, 0}));

TEST(DecodeDateTime, RoundsToTheNearestMillisecondAcrossMidnight) {
    Word y, mo, d, h, mi, s, ms;
    // The value is 0.1 ms before the midnight that ends 2024-12-31. Rounding to the nearest
    // millisecond must carry through seconds, minutes, hours, day, month and year.
    DecodeDateTime(EncodeDate(2024, 12, 31) + 1 - 0.1 / kMSecsPerDay, y, mo, d, h, mi, s, ms);
    EXPECT_EQ((Moment{y, mo, d, h, mi, s, ms}), (Moment{2025, 1, 1, 0, 0, 0, 0}));
}

TEST(DayOfWeek, SundayIsOne) {
    // DayOfWeek numbers Sunday 1 through Saturday 7.
    EXPECT_EQ(DayOfWeek(0), 7);                                          // 1899-12-30, a Saturday
    EXPECT_EQ(DayOfWeek(EncodeDate(2024, 3, 20)), 4);                    // Wednesday
    EXPECT_EQ(DayOfWeek(EncodeDate(2024, 3, 24)), 1);                    // Sunday
    // -1.75 must still fall on Friday 1899-12-29, so the day comes from the integer part; flooring
    // to -2 would give Thursday.
    EXPECT_EQ(DayOfWeek(EncodeDateTime(1899, 12, 29, 18, 0, 0, 0)), 6);  // before the epoch: Friday
    // Year 1 uses the Gregorian rules extended backwards, so 1 January of year 1 is a Monday.
    EXPECT_EQ(DayOfWeek(EncodeDate(1, 1, 1)), 2);                        // proleptic Gregorian Monday
}

TEST(IsLeapYear, GregorianRule) {
    // A year is leap when divisible by 4, unless it is divisible by 100 and not by 400: 1600, 2000
    // and 2400 are leap, 1900, 2100 and 2200 are not.
    for (int year : {2000, 2024, 1600, 4, 2400}) EXPECT_TRUE(IsLeapYear(year)) << year;
    for (int year : {1900, 2023, 2100, 1, 2200}) EXPECT_FALSE(IsLeapYear(year)) << year;
    EXPECT_EQ(DaysInAMonth(2024, 2), 29);
    EXPECT_EQ(DaysInAMonth(2100, 2), 28);
    // A month outside 1..12 yields 0 instead of throwing.
    EXPECT_EQ(DaysInAMonth(2024, 13), 0);
}

struct PatternCase {
    const char16_t* pattern;
    const char16_t* text;
};

class FormatPattern : public testing::TestWithParam<PatternCase> {};

// Tuesday 2024-03-05 07:08:09.045.
TEST_P(FormatPattern, WritesTheParts) {
    // One fixed value, with every part differing from the others, so each token's output can be
    // told apart.
    const TDateTime value = EncodeDateTime(2024, 3, 5, 7, 8, 9, 45);
    EXPECT_EQ(FormatDateTime(GetParam().pattern, value), GetParam().text) << StringToUtf8(GetParam().pattern);
}

// Tokens are read case-insensitively. After hh, mm means minutes (07:08, not 07:03). Quoted text
// is copied literally. ddddd expands to the short date format.
INSTANTIATE_TEST_SUITE_P(
    Patterns, FormatPattern,
    testing::Values(PatternCase{u"yyyy/mm/dd", u"2024/03/05"}, PatternCase{u"d/m/yy", u"5/3/24"},
                    PatternCase{u"YYYY-MM-DD", u"2024-03-05"}, PatternCase{u"hh:nn:ss", u"07:08:09"},
                    PatternCase{u"h:n:s", u"7:8:9"}, PatternCase{u"hh:mm", u"07:08"},
                    PatternCase{u"dddd d mmmm", u"Tuesday 5 March"}, PatternCase{u"ddd mmm", u"Tue Mar"},
                    PatternCase{u"zzz", u"045"}, PatternCase{u"hh am/pm", u"07 AM"},
                    PatternCase{u"'dd' dd \"mm\"", u"dd 05 mm"}, PatternCase{u"ddddd", u"2024/03/05"}));

class FormatSettingsTest : public testing::Test {
protected:
    // FormatSettings is shared global state, so each test's changes are undone after it runs.
    void TearDown() override { ResetFormatSettings(); }
};

TEST_F(FormatSettingsTest, DateToStrFollowsTheShortDateFormatAndSeparator) {
    const TDateTime value = EncodeDate(2024, 3, 5);
    EXPECT_EQ(DateToStr(value), u"2024/03/05");
    // The separator replaces each '/' of ShortDateFormat, so dd/mm/yyyy with '-' prints
    // 05-03-2024.
    FormatSettings().DateSeparator = u'-';
    FormatSettings().ShortDateFormat = u"dd/mm/yyyy";
    EXPECT_EQ(DateToStr(value), u"05-03-2024");
}

class ClockTest : public testing::Test {
protected:
    // An empty function sends Now and Date back to the machine clock, even when an assertion ended
    // the test early.
    void TearDown() override { SetClock({}); }
};

TEST_F(ClockTest, SetClockFixesNowAndDate) {
    const TDateTime fixed = EncodeDateTime(2024, 3, 20, 15, 30, 0, 0);
    SetClock([fixed] { return fixed; });
    EXPECT_EQ(Now(), fixed);
    // Date drops the 15:30 fraction of the fixed clock and keeps only the whole day.
    EXPECT_EQ(Date(), EncodeDate(2024, 3, 20));
    SetClock({});
    EXPECT_NE(Now(), fixed);
    EXPECT_GT(Now(), EncodeDate(2024, 1, 1)) << "back on the machine's clock";
}

}  // namespace
}  // namespace zelan
