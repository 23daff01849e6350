// zdate's commands run in-process: conversions, batch mode and how bad input
// is reported.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "apps/zdate/ZDate.h"
#include "core/Alphabetic_ZEL_UNT.h"
#include "core/UFaDate.h"
#include "framework/rtl/DateUtils.h"

namespace zelan::zdate {
namespace {

// Exit status and everything written to the two output streams.
struct ZdateRun {
    int status;
    std::string out, err;
};

// Runs the program through RunZDate with string streams in place of the process's own, so tests
// see status and output without a child process; input feeds the batch mode.
ZdateRun Zdate(std::vector<std::string> args, const std::string& input = "") {
    std::istringstream in(input);
    std::ostringstream out, err;
    const int status = RunZDate(args, in, out, err);
    return {status, out.str(), err.str()};
}

struct CommandCase {
    std::vector<std::string> args;
    int status;
    const char* out;
};

// Each row gives a command line, its status and its stdout, and stderr must stay empty; the rows
// sit at year edges, where 2024-03-20 opens 1403 and 2025-03-20 is 1403/12/30, the day before
// 1404/1/1.
TEST(ZDate, ConvertsOneInput) {
    const CommandCase cases[] = {
        {{"g2s", "2026-12-16"}, ecOk, "1405/09/25\n"},
        {{"g2s", "2024-03-20"}, ecOk, "1403/01/01\n"},
        {{"g2s", "2025-03-20"}, ecOk, "1403/12/30\n"},
        {{"g2s", "0622-03-22"}, ecOk, "1/01/01\n"},
        // Outside the 33-year window the break table rules.
        {{"g2s", "1799-03-21"}, ecOk, "1178/01/01\n"},
        {{"g2s", "2256-03-20"}, ecOk, "1635/01/01\n"},
        {{"s2g", "1177/12/29"}, ecOk, "1799-03-20\n"},
        {{"s2g", "3177/01/01"}, ecOk, "3798-03-20\n"},
        {{"s2g", "1405/09/25"}, ecOk, "2026-12-16\n"},
        {{"s2g", "1403/12/30"}, ecOk, "2025-03-20\n"},
        {{"s2g", "1404/1/1"}, ecOk, "2025-03-21\n"},
        {{"format", "1403/01/01", "yyyy-mm-dd d"}, ecOk, "1403-01-01 1\n"},
        {{"words", "0"}, ecOk, "صفر\n"},
    };
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        const ZdateRun r = Zdate(c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err, "");
    }
}

TEST(ZDate, RefusesBadInputWithOneLine) {
    // Impossible days and months, wrong separators or field counts, years out of range, empty
    // text, and bad numbers for words.
    const std::vector<std::string> bad[] = {
        {"g2s", "2023-02-29"}, {"g2s", "2024-13-01"}, {"g2s", "2024-3-x"},  {"g2s", "10000-01-01"},
        {"g2s", "0622-03-21"}, {"g2s", "0000-01-01"}, {"g2s", ""},          {"g2s", "2024/03/20"},
        {"s2g", "1404/12/30"}, {"s2g", "1177/12/30"}, {"s2g", "1403/13/01"}, {"s2g", "1403/00/01"}, {"s2g", "1403/01/00"},
        {"s2g", "0/01/01"},    {"s2g", "9999/01/01"}, {"s2g", "1403/1/1/1"}, {"s2g", "-1/01/01"},
        {"format", "1403/02/32", "yyyy"},             {"words", "12a"},     {"words", "-5"},
        {"words", "1234567890123456"},
    };
    for (const auto& args : bad) {
        SCOPED_TRACE(args[0] + " " + args[1]);
        const ZdateRun r = Zdate(args);
        EXPECT_EQ(r.status, ecBadInput);
        EXPECT_EQ(r.out, "");
        // rfind from position 0 only matches at the start, so this checks the prefix; the next
        // check puts the only newline at the very end, which makes the message one line.
        EXPECT_EQ(r.err.rfind("zdate: ", 0), 0u) << r.err;
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    }
    // The leap rule decides Esfand 30.
    EXPECT_EQ(Zdate({"s2g", "1403/12/30"}).status, ecOk);
}

TEST(ZDate, WrongArgumentsAreAUsageError) {
    // A missing argument, an extra one, and a command line this program does not take all give
    // ecUsage with the usage text on stderr.
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"g2s"}, {"s2g", "1403/01/01", "x"}, {"format", "1403/01/01"}, {"now"}}) {
        const ZdateRun r = Zdate(args);
        EXPECT_EQ(r.status, ecUsage);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find("usage: zdate"), std::string::npos);
    }
    EXPECT_EQ(Zdate({"--help"}).status, ecOk);
}

TEST(ZDate, BatchConvertsEveryGoodLineAndReportsTheBadOnes) {
    // Lines may end in \n or \r\n and the last may have no break; the bad second line and the
    // empty fourth are reported by number, the rest converted in order.
    const ZdateRun r = Zdate({"g2s", "-"}, "2024-03-20\n2023-02-29\r\n2026-12-16\r\n\n2025-01-01");
    // One bad line is enough for ecBadInput, though the good lines are still written.
    EXPECT_EQ(r.status, ecBadInput);
    EXPECT_EQ(r.out, "1403/01/01\n1405/09/25\n1403/10/12\n");
    EXPECT_NE(r.err.find("line 2: invalid Gregorian date '2023-02-29'"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("line 4: "), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 2);

    const ZdateRun back = Zdate({"s2g", "-"}, "1403/01/01\n1405/09/25\n");
    EXPECT_EQ(back.status, ecOk);
    EXPECT_EQ(back.out, "2024-03-20\n2026-12-16\n");
    EXPECT_EQ(back.err, "");

    const ZdateRun words = Zdate({"words", "-"}, "0\n12x\n");
    EXPECT_EQ(words.status, ecBadInput);
    EXPECT_EQ(words.out, "صفر\n");
}

TEST(ZDate, TodayInBothCalendarsAndInWords) {
    // Fixes the clock so today is known; it is reset before any assertion, since a failing ASSERT
    // would return and leave the fixed clock to later tests.
    SetClock([] { return EncodeDateTime(2026, 12, 16, 9, 30, 0, 0); });
    const ZdateRun r = Zdate({});
    SetClock(nullptr);
    // The expected words are built with the library's own converters, so this checks the layout:
    // the Solar line first, fields separated by two blanks.
    const String solarWords = Trim(Alphabetic_ZEL_UNT::SolarDate2Alphabetic(u"1405/09/25", UFaDate::faMonthNames));
    const String gregorianWords = Trim(Alphabetic_ZEL_UNT::GregorianDate2Alphabetic(u"2026/12/16"));
    ASSERT_FALSE(solarWords.empty());
    EXPECT_EQ(r.status, ecOk);
    EXPECT_EQ(r.out, "1405/09/25  " + StringToUtf8(UFaDate::faDayNames[4]) + "  " + StringToUtf8(solarWords) +
                         "\n2026-12-16  Wednesday  " + StringToUtf8(gregorianWords) + "\n");
    EXPECT_EQ(r.err, "");
}

}  // namespace
}  // namespace zelan::zdate
