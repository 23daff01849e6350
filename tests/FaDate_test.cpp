// The Persian date value: exact conversions both ways, the 33-year leap rule,
// the two units' text rules, pattern formatting and values whose month names
// no month.

#include <gtest/gtest.h>
#include <unicode/calendar.h>
#include <unicode/timezone.h>

#include <memory>
#include <set>
#include <string>

#include "core/SmartFaDate_ZEL_UNT.h"
#include "core/UFaDate.h"
#include "framework/rtl/DateUtils.h"

namespace zelan {
namespace {

using SmartDate = SmartFaDate_ZEL_UNT::TFaDate;
using HostDate = UFaDate::TFaDate;
using namespace SmartFaDate_ZEL_UNT;  // the tables under the date edit unit's names

// Gives gtest a UTF-8 copy of a String to print in traces and messages.
std::string Text(const String& s) { return StringToUtf8(s); }

// Builds an unpadded year/month/day string through the shared base class, so dates of either unit
// compare as strings and print readably on failure.
std::string Ymd(const TFaDateBase& d) {
    return std::to_string(d.Year()) + "/" + std::to_string(d.Month()) + "/" + std::to_string(d.Day());
}

// ---- Conversions ----

struct DatePair {
    // Gregorian parts are ints, as EncodeDate takes them; the Solar parts are Word, as the date
    // constructors take them.
    int gy, gm, gd;
    Word sy, sm, sd;
};

// Checked against the official calendar; the year-end and Nowruz days are the
// ones a wrong day count gets wrong first.
const DatePair kDatePairs[] = {
    {2024, 3, 20, 1403, 1, 1},  {2024, 3, 19, 1402, 12, 29}, {2023, 3, 21, 1402, 1, 1},
    {2024, 12, 31, 1403, 10, 11}, {2025, 1, 1, 1403, 10, 12}, {2025, 3, 20, 1403, 12, 30},
    {2025, 3, 21, 1404, 1, 1},  {2026, 3, 20, 1404, 12, 29}, {2026, 3, 21, 1405, 1, 1},
    {2000, 1, 1, 1378, 10, 11}, {1999, 12, 31, 1378, 10, 10}, {2026, 12, 16, 1405, 9, 25},
    {2025, 9, 22, 1404, 6, 31}, {2025, 9, 23, 1404, 7, 1},   {1979, 2, 11, 1357, 11, 22},
};

// Every TYPED_TEST below runs once for the date edit unit's class and once for the host unit's
// class, so both must give identical results.
template <class T>
class FaDateBothUnits : public ::testing::Test {};
using BothUnits = ::testing::Types<SmartDate, HostDate>;
TYPED_TEST_SUITE(FaDateBothUnits, BothUnits);

TYPED_TEST(FaDateBothUnits, ConvertsKnownDatesBothWays) {
    for (const DatePair& p : kDatePairs) {
        SCOPED_TRACE(std::to_string(p.gy) + "-" + std::to_string(p.gm) + "-" + std::to_string(p.gd));
        const TDateTime g = EncodeDate(p.gy, p.gm, p.gd);
        // Three routes must agree: building from a TDateTime, building from Gregorian parts, and
        // converting Solar parts back with ToGregorianDate.
        const TypeParam fromValue(g);
        EXPECT_EQ(Ymd(fromValue), Ymd(TypeParam(p.sy, p.sm, p.sd)));
        // CreateByGregorianDate returns an object that is dereferenced here, not a value.
        const auto fromParts = TypeParam::CreateByGregorianDate(Word(p.gy), Word(p.gm), Word(p.gd));
        EXPECT_EQ(Ymd(*fromParts), Ymd(fromValue));
        EXPECT_EQ(TypeParam(p.sy, p.sm, p.sd).ToGregorianDate(), g);
    }
}

TYPED_TEST(FaDateBothUnits, KeepsTheTimeOfDayBothWays) {
    const TDateTime g = EncodeDateTime(2024, 3, 20, 14, 5, 9, 7);
    const auto d = TypeParam::CreateByGregorianDate(g);
    EXPECT_EQ(Ymd(*d), "1403/1/1");
    EXPECT_EQ(d->Hour(), 14);
    EXPECT_EQ(d->Minute(), 5);
    EXPECT_EQ(d->Second(), 9);
    EXPECT_EQ(d->MilliSecond(), 7);
    // HasTime stays false even though the value carries 14:05:09.007, so it does not report
    // whether the time parts are non-zero.
    EXPECT_FALSE(d->HasTime());
    EXPECT_EQ(d->ToGregorianDate(), g);
    // GetDayOfWeek counts from Saturday as 1, so Wednesday is 5.
    EXPECT_EQ(d->GetDayOfWeek(), 5);  // Wednesday
    EXPECT_EQ(TypeParam(1403, 10, 12).GetDayOfWeek(), 5);  // 1 January 2025, Wednesday
}

// Every day of 1900..2150 against the day before it, against rtl's Gregorian
// day of week and against ICU's Persian calendar as an independent peer.
TEST(FaDateSweep, EveryDayIsTheDayAfterThePreviousOne) {
    UErrorCode status = U_ZERO_ERROR;
    // An ICU Persian calendar on GMT serves as an independent reference; the GMT zone keeps the
    // day from shifting with the machine's local zone.
    std::unique_ptr<icu::Calendar> icu(icu::Calendar::createInstance(
        icu::TimeZone::getGMT()->clone(), icu::Locale("fa_IR@calendar=persian"), status));
    ASSERT_TRUE(U_SUCCESS(status));

    const TDateTime first = EncodeDate(1900, 1, 1), last = EncodeDate(2150, 12, 31);
    // Starts one day before the range, so the first iteration also has a previous day to predict
    // from.
    SmartDate previous(first - 1);
    int failures = 0;
    // The loop stops after five failures to keep the output short.
    for (TDateTime g = first; g <= last && failures < 5; g += 1) {
        const SmartDate d(g);
        // Predicts the next Solar date from the previous one. For example, 1402/12/29 in a common
        // year has 29 days in Esfand, so both a new month and a new year follow, giving 1403/1/1.
        const bool newMonth = previous.Day() == previous.GetDaysInMonth();
        const bool newYear = newMonth && previous.Month() == 12;
        const Word y = newYear ? previous.Year() + 1 : previous.Year();
        const Word m = newYear ? 1 : newMonth ? previous.Month() + 1 : previous.Month();
        const Word day = newMonth ? 1 : previous.Day() + 1;
        const bool consecutive = d.Year() == y && d.Month() == m && d.Day() == day;
        const bool roundTrip = d.ToGregorianDate() == g;
        // rtl numbers Sunday 1 to Saturday 7; % 7 + 1 shifts this to Saturday 1 (7 becomes 1,
        // Sunday's 1 becomes 2).
        const bool weekday = d.GetDayOfWeek() == DayOfWeek(g) % 7 + 1;
        const bool dayOfYear = d.GetDayOfYear() == (newYear ? 1 : previous.GetDayOfYear() + 1);

        // 25569 is the TDateTime of 1970-01-01. Subtracting it and scaling by 86400000 gives
        // milliseconds since the Unix epoch, which ICU expects; the added 0.5 puts the instant at
        // noon, well inside the day.
        icu->setTime((g - 25569 + 0.5) * 86400000.0, status);
        // UCAL_EXTENDED_YEAR gives the year without an era, and UCAL_MONTH counts from 0, hence
        // the + 1.
        const bool sameAsIcu = icu->get(UCAL_EXTENDED_YEAR, status) == d.Year() &&
                               icu->get(UCAL_MONTH, status) + 1 == d.Month() &&
                               icu->get(UCAL_DATE, status) == d.Day();
        if (!(consecutive && roundTrip && weekday && dayOfYear && sameAsIcu)) {
            ++failures;
            ADD_FAILURE() << Text(FormatDateTime(u"yyyy-mm-dd", g)) << " -> " << Ymd(d) << " after " << Ymd(previous)
                          << (consecutive ? "" : " not consecutive") << (roundTrip ? "" : " round trip")
                          << (weekday ? "" : " weekday") << (dayOfYear ? "" : " day of year")
                          << (sameAsIcu ? "" : " differs from ICU");
        }
        // The next iteration predicts from this day.
        previous = d;
    }
    // ICU reports its errors only through status, so one check after the loop covers every setTime
    // and get call.
    EXPECT_TRUE(U_SUCCESS(status));
}

// Whole days and values with a time of day take different roads through the
// conversion; across the whole TDateTime range (before 1899 too, where the
// time counts the other way) they must meet on the same Solar day.
TEST(FaDateSweep, TimeOfDayNeverMovesTheDate) {
    // The range runs from Solar 0/1/1 (621-03-21) to the last TDateTime day. A step of 97 days is
    // 6 more than a multiple of 7, so the sample days move through every weekday.
    const TDateTime first = SmartDate(0, 1, 1).ToGregorianDate(), last = EncodeDate(9999, 12, 31);
    for (TDateTime g = first; g <= last; g += 97) {
        Word y, m, d;
        DecodeDate(g, y, m, d);
        // The time of day 18:30:00.250 is added to the sampled date, with its sign depending on
        // which side of 1899 the day lies.
        const TDateTime evening = EncodeDateTime(y, m, d, 18, 30, 0, 250);
        const SmartDate whole(g), withTime(evening);
        // ASSERT stops at the first mismatch, so a systematic error does not print once per
        // sample.
        ASSERT_EQ(Ymd(withTime), Ymd(whole)) << y << "-" << m << "-" << d;
        ASSERT_EQ(withTime.ToGregorianDate(), evening);
        ASSERT_EQ(withTime.ToString(u"hh:nn:ss.zzz"), u"18:30:00.250");
        ASSERT_EQ(whole.ToGregorianDate(), g);
    }
}

// The gap from 1403 to 1408 is five years, which a plain every-fourth-year rule would miss.
TEST(FaDateLeapRule, MatchesTheOfficialLeapYears) {
    // Leap years of the official calendar in 1370..1430.
    const std::set<Word> official{1370, 1375, 1379, 1383, 1387, 1391, 1395, 1399,
                                  1403, 1408, 1412, 1416, 1420, 1424, 1428};
    for (Word y = 1370; y <= 1430; ++y) {
        SCOPED_TRACE(y);
        const bool leap = official.count(y) == 1;
        EXPECT_EQ(IsKabiseYear(y), leap);
        // Esfand has 30 days in a leap year and 29 otherwise.
        EXPECT_EQ(SmartDate(y, 12, 1).GetDaysInMonth(), leap ? 30 : 29);
        // Esfand 30 is Nowruz of the next year exactly when the year is common.
        const SmartDate esfand30(y, 12, 30), nowruz(y + 1, 1, 1);
        // In a common year, Esfand 30 rolls over to Nowruz of the next year, so the two dates
        // convert to the same Gregorian day.
        EXPECT_EQ(esfand30.ToGregorianDate() == nowruz.ToGregorianDate(), !leap);
    }
}

// ---- Values outside the calendar ----

TEST(FaDateOddParts, DaysPastTheMonthCountOn) {
    // Esfand 30 of a common year is the next Nowruz, day 0 the day before day 1.
    EXPECT_EQ(SmartDate(1402, 12, 30).ToGregorianDate(), EncodeDate(2024, 3, 20));
    // 1403/1/1 is 2024-03-20, so day 0 converts to 2024-03-19.
    EXPECT_EQ(SmartDate(1403, 1, 0).ToGregorianDate(), EncodeDate(2024, 3, 19));
    // Mehr has 30 days, so day 31 carries over into Aban 1.
    EXPECT_EQ(SmartDate(1403, 7, 31).ToGregorianDate(), SmartDate(1403, 8, 1).ToGregorianDate());
    // Gregorian parts overflow the same way: 2023-02-29 becomes 1 March and 2024-01-00 becomes 31
    // December 2023.
    EXPECT_EQ(Ymd(*SmartDate::CreateByGregorianDate(2023, 2, 29)), Ymd(SmartDate(1401, 12, 10)));  // 1 March
    EXPECT_EQ(Ymd(*SmartDate::CreateByGregorianDate(2024, 1, 0)), Ymd(SmartDate(1402, 10, 10)));  // 31 December
}

TEST(FaDateOddParts, MonthOutsideTheYearNamesNothing) {
    // Word(65535) is the largest Word value, as left by a wrapped -1.
    for (const Word month : {Word(0), Word(13), Word(65535)}) {
        SCOPED_TRACE(month);
        const HostDate d(1403, month, 5);
        // An unknown month yields zeros and empty names rather than reading past the tables.
        EXPECT_EQ(d.GetDaysInMonth(), 0);
        EXPECT_EQ(d.GetDayOfYear(), 0);
        EXPECT_EQ(d.GetDayOfWeek(), 0);
        EXPECT_EQ(d.MonthName(), u"");
        EXPECT_EQ(d.DayName(), u"");
        EXPECT_EQ(d.DaySmallName(), u"");
        // Conversion back to Gregorian refuses the month, both as a value and as text.
        EXPECT_THROW(d.ToGregorianDate(), EConvertError);
        EXPECT_THROW(d.GetGregorianDateString(), EConvertError);
        // Pattern formatting still prints the raw month number and leaves the name tokens empty.
        EXPECT_EQ(d.ToString(u"[dddd|ddd|mmmm] yyyy/m/dd"), u"[||] 1403/" + IntToStr(month) + u"/05");
    }
    // A Gregorian month outside 1..12 leaves no date to convert.
    EXPECT_EQ(Ymd(*SmartDate::CreateByGregorianDate(2024, 13, 1)), "0/0/0");
    // -1e9 lies far outside the Gregorian range, so it also leaves every part at 0.
    EXPECT_EQ(Ymd(SmartDate(TDateTime(-1e9))), "0/0/0");
}

TEST(FaDateOddParts, YearsOutsideTheGregorianRangeWrapOrRaise) {
    // Before Solar year 0 the year wraps; the value then names the far future.
    const auto early = HostDate::CreateByGregorianDate(600, 1, 1);
    // Solar year 0 begins on 621-03-21, so January 600 falls in year -22, which wraps modulo 65536
    // to 65514.
    EXPECT_EQ(early->Year(), 65514);
    EXPECT_THROW(early->ToGregorianDate(), EConvertError);
    // The last Solar dates TDateTime can hold, and one day past them.
    const auto last = HostDate::CreateByGregorianDate(9999, 12, 31);
    EXPECT_EQ(last->ToGregorianDate(), EncodeDate(9999, 12, 31));
    // Adding one day past the last convertible Solar date takes it past 9999-12-31, so conversion
    // throws.
    EXPECT_THROW(HostDate(last->Year(), last->Month(), last->Day() + 1).ToGregorianDate(), EConvertError);
    EXPECT_THROW(HostDate(65535, 12, 65535).ToGregorianDate(), EConvertError);
    // Anchors Solar 0/1/1 to its Gregorian day, the start of the range swept above.
    EXPECT_EQ(HostDate(0, 1, 1).ToGregorianDate(), EncodeDate(621, 3, 21));
}

// ---- Text ----

struct TextCase {
    const char16_t* text;
    Word year, month, day;
    // Gives the outcome the host unit must produce for this text; the date edit unit zeroes the
    // parts instead of refusing.
    enum { Ok, TooFewParts, NotAnInteger } host;
};

// A fourth part is ignored, and a leading plus is accepted. -1 and 70000 wrap into Word: -1
// becomes 65535, and 70000 - 65536 = 4464.
const TextCase kTexts[] = {
    {u"1403/01/05", 1403, 1, 5, TextCase::Ok},
    {u"1403/1/5/9", 1403, 1, 5, TextCase::Ok},
    {u"1403/-1/70000", 1403, 65535, 4464, TextCase::Ok},
    {u"1403//5", 0, 0, 0, TextCase::NotAnInteger},
    {u"/5/6", 0, 0, 0, TextCase::NotAnInteger},
    {u"1403/5/", 0, 0, 0, TextCase::TooFewParts},
    {u"1403/01/x", 0, 0, 0, TextCase::NotAnInteger},
    // Only plain decimal: no hexadecimal month, no blank before a part.
    {u"1403/$C/01", 0, 0, 0, TextCase::NotAnInteger},
    {u"1403/0x1/01", 0, 0, 0, TextCase::NotAnInteger},
    {u"1403/ 5/01", 0, 0, 0, TextCase::NotAnInteger},
    {u"+1403/+1/05", 1403, 1, 5, TextCase::Ok},
    {u"", 0, 0, 0, TextCase::TooFewParts},
    {u"1403-01-05", 0, 0, 0, TextCase::TooFewParts},
};

TEST(FaDateText, DateEditUnitReadsWhatItCanAndZeroesTheRest) {
    for (const TextCase& c : kTexts) {
        SCOPED_TRACE(Text(c.text));
        const auto d = SmartDate::CreateByPersianDate(c.text);
        // Any part that cannot be read leaves all three parts at 0, not only the bad one.
        EXPECT_EQ(Ymd(*d), Ymd(SmartDate(c.year, c.month, c.day)));
        // Text gives no time of day, so every time part reads as zero.
        EXPECT_EQ(d->ToString(u"hh:nn:ss.zzz"), u"00:00:00.000");
        EXPECT_FALSE(d->HasTime());
    }
}

TEST(FaDateText, HostUnitRefusesWhatItCannotRead) {
    for (const TextCase& c : kTexts) {
        SCOPED_TRACE(Text(c.text));
        switch (c.host) {
            // Readable text must give the same date the constructor gives from the parts.
            case TextCase::Ok:
                EXPECT_EQ(Ymd(HostDate(String(c.text))), Ymd(HostDate(c.year, c.month, c.day)));
                break;
            // Fewer than three parts, including text without a '/' separator, raise
            // EArgumentException with this exact message.
            case TextCase::TooFewParts:
                try {
                    HostDate d{String(c.text)};
                    ADD_FAILURE() << "accepted";
                } catch (const EArgumentException& e) {
                    EXPECT_EQ(e.Message(), u"Invalid persian date format!");
                }
                break;
            // A part that is not a plain decimal integer raises EConvertError.
            case TextCase::NotAnInteger:
                EXPECT_THROW(HostDate::CreateByPersianDate(c.text), EConvertError);
                break;
        }
    }
}

TEST(FaDateText, SplitKeepsEmptyPartsExceptAtTheEnd) {
    EXPECT_EQ(SplitPersianDate(u"1403//5", u"/"), (TSplitedString{u"1403", u"", u"5"}));
    EXPECT_EQ(SplitPersianDate(u"/5/6", u"/"), (TSplitedString{u"", u"5", u"6"}));
    // A trailing separator adds no empty part, so "1403/5/" has only two parts and counts as too
    // few.
    EXPECT_EQ(SplitPersianDate(u"1403/5/", u"/"), (TSplitedString{u"1403", u"5"}));
    // Empty text gives no parts at all.
    EXPECT_EQ(SplitPersianDate(u"", u"/"), TSplitedString{});
}

// ---- Formatting ----

struct FormatCase {
    // Each pattern is formatted from the same 1403/01/01 14:05:09.007 value by both units.
    const char16_t* pattern;
    const char16_t* expected;
};

// 1403/01/01 14:05:09.007, a Wednesday.
const FormatCase kFormats[] = {
    {u"yyyy/mm/dd HH:nn", u"1403/01/01 14:05"},
    {u"d mmmm yyyy", u"1 فروردين 1403"},
    {u"dddd", u"چهار شنبه"},
    {u"ddd", u"چهار"},
    {u"yy", u"03"},
    {u"hh:MM:ss.zzz", u"14:05:09.007"},
    {u"h:n:s.z", u"14:5:9.7"},
    {u"", u""},
    {u"YYYY Yyy y", u"1403 1403 y"},
    {u"yyyyy", u"1403y"},
    {u"ddddddd", u"چهار شنبه1"},
    {u"dddddddd", u"چهار شنبه01"},
    {u"Day d", u"1ay 1"},
    {u"MMMM|mmm|MMM|mM|Mm", u"فروردين|فروردين|فروردين|15|51"},
    {u"NN:nn h:H", u"05:05 14:14"},
    {u"mm/MM m/M", u"01/05 1/5"},
    {u"ZZZ SS", u"007 09"},
    {u"x-q", u"x-q"},
};

template <class T>
String Formatted(const char16_t* pattern) {
    // 2024-03-20 14:05:09.007 is 1403/01/01, a Wednesday.
    return T::CreateByGregorianDate(EncodeDateTime(2024, 3, 20, 14, 5, 9, 7))->ToString(pattern);
}

// Each kind of token is replaced in turn, and letters left over stay as text. So yyyyy leaves one
// y after yyyy, lowercase m is the month and uppercase M the minute (mM gives 15), uppercase D is
// the day (Day d gives 1ay 1), and a single y stays as it is. The host unit must match the date
// edit unit character for character.
TEST(FaDateFormat, ReplacesTokensInTheirFixedOrder) {
    for (const FormatCase& c : kFormats) {
        SCOPED_TRACE(Text(c.pattern));
        EXPECT_EQ(Text(Formatted<SmartDate>(c.pattern)), Text(c.expected));
        EXPECT_EQ(Formatted<HostDate>(c.pattern), Formatted<SmartDate>(c.pattern));
    }
}

TEST(FaDateFormat, FixedRenderings) {
    const SmartDate d(EncodeDateTime(2024, 3, 20, 14, 5, 9, 7));
    // Without a pattern, ToString uses yyyy/mm/dd hh:nn; the date and time variants each keep one
    // half.
    EXPECT_EQ(d.ToString(), u"1403/01/01 14:05");
    EXPECT_EQ(d.ToDateString(), u"1403/01/01");
    EXPECT_EQ(d.ToTimeString(), u"14:05");
    EXPECT_EQ(Text(d.MonthName()), "فروردين");
    EXPECT_EQ(Text(d.DayName()), "چهار شنبه");
    EXPECT_EQ(Text(d.DaySmallName()), "چهار");
}

TEST(FaDateFormat, GregorianTextFollowsTheShortDateFormat) {
    const SmartDate d(1403, 1, 1);
    EXPECT_EQ(d.GetGregorianDateString(), u"2024/03/20");
    // The Gregorian text follows the global ShortDateFormat, and the reset below restores the
    // default for later tests.
    FormatSettings().ShortDateFormat = u"dd-mm-yyyy";
    EXPECT_EQ(d.GetGregorianDateString(), u"20-03-2024");
    ResetFormatSettings();
}

TEST(FaDateFormat, NumbersOfEveryWidth) {
    struct Case {
        Word year, msec;
        const char16_t* expected;
    };
    // zzz pads the millisecond to three digits and z prints it unpadded.
    const Case cases[] = {
        {1403, 7, u"03|007|7"}, {1403, 45, u"03|045|45"}, {1403, 450, u"03|450|450"},
        {99, 0, u"|000|0"},     {123, 0, u"3|000|0"},     {12345, 0, u"34|000|0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        // Build the millisecond through a TDateTime, the only way a value gets one.
        const SmartDate d(EncodeDateTime(2024, 3, 20, 0, 0, 0, c.msec));
        const SmartDate withYear(c.year, 1, 1);
        EXPECT_EQ(withYear.ToString(u"yy") + d.ToString(u"|zzz|z"), c.expected);
    }
}

TEST(FaDateFormat, DayOfMonthAndDayNamesFollowTheWeek) {
    // Seven consecutive days from Saturday 1403/01/04.
    for (Word i = 0; i < 7; ++i) {
        // 1403/01/04 is a Saturday, so day 4 + i is weekday i + 1. The name tables are indexed
        // from 0 starting with Saturday.
        const SmartDate d(1403, 1, 4 + i);
        EXPECT_EQ(d.GetDayOfWeek(), i + 1);
        EXPECT_EQ(d.DayName(), faDayNames[i]);
        EXPECT_EQ(d.ToString(u"ddd"), faDayNamesSmall[i]);
    }
}

TEST(FaDateTables, BothUnitsShareOneTable) {
    // Both units expose the same table objects, so comparing addresses proves they are shared
    // rather than copied.
    EXPECT_EQ(&SmartFaDate_ZEL_UNT::faMonthNames, &UFaDate::faMonthNames);
    EXPECT_EQ(&SmartFaDate_ZEL_UNT::faPassedDaysInMonths, &UFaDate::faPassedDaysInMonths);
    EXPECT_EQ(UFaDate::strDateSplitChar, u"/");
    // Passed days agree with the month lengths of a common year.
    for (size_t m = 0; m < 12; ++m) {
        // The cumulative day tables must rise by each month's length from row 0 of the
        // month-length tables, which this check treats as the common year.
        EXPECT_EQ(faPassedDaysInMonths[m + 1] - faPassedDaysInMonths[m], faMonthDays[0][m]);
        EXPECT_EQ(enPassedDaysInMonths[m + 1] - enPassedDaysInMonths[m], enMonthDays[0][m]);
    }
}

}  // namespace
}  // namespace zelan
