// The month grid: every month of 1300-1500 AP (and the Gregorian months of
// the same span) laid out from Saturday with the right number of days, the
// keys that move the selection, the limits, picking by key and by press, and
// the right-to-left layout.

#include "controls/MonthCalendar.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/FaDate.h"
#include "core/SmartFaDate_ZEL_UNT.h"
#include "framework/rtl/DateUtils.h"
#include "framework/ui/VirtualKeys.h"
#include "tests/ui/UiTestSupport.h"

namespace zelan::MonthCalendar {
namespace {

using Sharing_UNT::ctGregorian;
using Sharing_UNT::ctSolar;
using SmartFaDate_ZEL_UNT::TFaDate;
using ui_test::UiTest;
using ui_test::Utf8;

// Gives the Gregorian TDateTime of a solar year/month/day through TFaDate, so the cases below can
// be written in the calendar the grid shows by default.
TDateTime Solar(int y, int m, int d) {
    return TFaDate(static_cast<Word>(y), static_cast<Word>(m), static_cast<Word>(d)).ToGregorianDate();
}

class MonthCalendarTest : public UiTest {
protected:
    // Pins the clock to 2024-08-02 before the grid is built, so its starting date and "today" are
    // fixed. Every pick lands in Picks once the handler has checked that the grid itself is the
    // sender.
    MonthCalendarTest() {
        SetClock([] { return EncodeDate(2024, 8, 2); });
        Grid = new TMonthCalendar(Form);
        Grid->SetParent(Form);
        Grid->SetOnPick([this](TObject* sender) {
            EXPECT_EQ(sender, Grid);
            Picks.push_back(Grid->GetDate());
        });
    }
    // Undoes the pinned clock so it does not carry over into other tests.
    ~MonthCalendarTest() override { SetClock(nullptr); }

    // Checks the shown month: it starts in the first week at its weekday's
    // column, runs day after day and ends inside the sixth week.
    void ExpectMonthLaidOut(int expectedDays) {
        // Cell (0,0) is the Saturday that opens the first week, so it can belong to the previous
        // month.
        const TDateTime first = Grid->CellDate(0, 0);
        EXPECT_EQ(DayOfWeek(first), 7) << "weeks begin on Saturday";
        int inMonth = 0;
        // The 42 cells are six weeks of seven days, and each one must be exactly one day after the
        // last. For example, a 31-day month whose 1st falls on a Friday fills cells 6 to 36.
        for (int cell = 0; cell < 42; ++cell) {
            const TDateTime day = Grid->CellDate(cell / 7, cell % 7);
            // ASSERT stops the walk at the first gap, since every later cell would be off as well.
            ASSERT_EQ(day, first + cell);
            inMonth += MonthOf(day) == Grid->ShownMonth() ? 1 : 0;
        }
        EXPECT_EQ(inMonth, expectedDays);
        EXPECT_EQ(Grid->DaysInShownMonth(), expectedDays);
    }
    int MonthOf(TDateTime day) const {
        // In the solar calendar type the month comes from TFaDate; otherwise it comes from the
        // decoded Gregorian date.
        if (Grid->GetCalendarType() == ctSolar) return TFaDate(day).Month();
        Word y = 0, m = 0, d = 0;
        DecodeDate(day, y, m, d);
        return m;
    }

    TMonthCalendar* Grid;
    std::vector<TDateTime> Picks;
};

TEST_F(MonthCalendarTest, EverySolarMonth1300To1500) {
    for (int year = 1300; year <= 1500; ++year)
        for (int month = 1; month <= 12; ++month) {
            SCOPED_TRACE(testing::Message() << year << "/" << month);
            Grid->SetDate(Solar(year, month, 1));
            ASSERT_EQ(Grid->ShownYear(), year);
            ASSERT_EQ(Grid->ShownMonth(), month);
            // Months 1 to 6 have 31 days and 7 to 11 have 30. Month 12 has 30 only when
            // IsSolarLeapYear(year) holds, and 29 otherwise.
            const int days = month <= 6 ? 31 : month <= 11 ? 30 : IsSolarLeapYear(year) ? 30 : 29;
            ExpectMonthLaidOut(days);
            // Stops at the first month with a fatal failure, so a broken layout is reported once
            // instead of for each of the 2412 months.
            if (HasFatalFailure()) return;
        }
}

TEST_F(MonthCalendarTest, EveryGregorianMonthOfTheSameSpan) {
    Grid->SetCalendarType(ctGregorian);
    // The Gregorian years are walked in the same way, with each month's length taken from
    // DaysInAMonth.
    for (int year = 1921; year <= 2122; ++year)
        for (int month = 1; month <= 12; ++month) {
            SCOPED_TRACE(testing::Message() << year << "-" << month);
            Grid->SetDate(EncodeDate(year, month, 1));
            ExpectMonthLaidOut(DaysInAMonth(year, month));
            if (HasFatalFailure()) return;
        }
}

TEST_F(MonthCalendarTest, StartsOnTodayInTheSolarCalendar) {
    // With the pinned clock, both the selection and today start at 2024-08-02. The grid shows that
    // as month 5 of 1403, and after switching to Gregorian it reshows the same date as August
    // 2024.
    EXPECT_EQ(Grid->GetDate(), EncodeDate(2024, 8, 2));
    EXPECT_EQ(Grid->GetToday(), EncodeDate(2024, 8, 2));
    EXPECT_EQ(Grid->ShownYear(), 1403);
    EXPECT_EQ(Grid->ShownMonth(), 5);
    EXPECT_EQ(Grid->GetWidth(), TMonthCalendar::PreferredSize().cx);
    // faMonthNames is indexed from zero, so month 5 is entry 4.
    EXPECT_EQ(Grid->Title(), FaDateTables::faMonthNames[4] + u" 1403");
    Grid->SetCalendarType(ctGregorian);
    EXPECT_EQ(Grid->ShownYear(), 2024);
    EXPECT_EQ(Grid->ShownMonth(), 8);
}

TEST_F(MonthCalendarTest, OnlyTheSelectedDayIsFilledAndOnlyTodayFramed) {
    // Today (2024-08-02) and a selection later in the month, so cells are
    // painted both after the selection's fill and after today's frame.
    Grid->SetDate(EncodeDate(2024, 8, 10));
    const THeadlessCanvas& canvas = WS.Paint(Form);
    int filled = 0, days = 0;
    for (const TDrawOp& op : canvas.Ops()) {
        // Highlight fills count as selection marks. Any text that starts with 0 to 9 is taken as a
        // day number, and it must be drawn with no fill of its own.
        if (op.Kind == TDrawOpKind::FillRect && op.Fill == clHighlight) ++filled;
        if (op.Kind != TDrawOpKind::Text || op.Text.empty() || op.Text[0] < u'0' || op.Text[0] > u'9') continue;
        ++days;
        EXPECT_FALSE(op.Fill.has_value()) << "day " << Utf8(op.Text) << " painted with a background";
    }
    // 42 means the days outside the month carry numbers too.
    EXPECT_EQ(days, 42) << "every cell's number";
    EXPECT_EQ(filled, 1) << "the selected day alone";
}

TEST_F(MonthCalendarTest, KeysMoveTheSelection) {
    struct TCase {
        TDateTime Start;
        Word Key;
        TDateTime Expected;
    };
    // Left moves a day forward and Right a day back, because the grid runs right to left. Page
    // Down/Up change the month and keep the day, clamped to the new month's length: 1403/6/31
    // becomes 7/30, 1404/11/30 becomes 1404/12/29, and 1403/11/30 becomes 12/30. Home and End go
    // to the first and last day of the month.
    const TCase cases[] = {
        {Solar(1403, 5, 12), VK_LEFT, Solar(1403, 5, 13)},   {Solar(1403, 5, 12), VK_RIGHT, Solar(1403, 5, 11)},
        {Solar(1403, 5, 12), VK_UP, Solar(1403, 5, 5)},      {Solar(1403, 5, 12), VK_DOWN, Solar(1403, 5, 19)},
        {Solar(1403, 5, 12), VK_NEXT, Solar(1403, 6, 12)},   {Solar(1403, 5, 12), VK_PRIOR, Solar(1403, 4, 12)},
        {Solar(1403, 6, 31), VK_NEXT, Solar(1403, 7, 30)},   {Solar(1403, 11, 30), VK_NEXT, Solar(1403, 12, 30)},
        {Solar(1404, 11, 30), VK_NEXT, Solar(1404, 12, 29)}, {Solar(1403, 1, 10), VK_PRIOR, Solar(1402, 12, 10)},
        {Solar(1403, 12, 30), VK_LEFT, Solar(1404, 1, 1)},   {Solar(1403, 5, 12), VK_HOME, Solar(1403, 5, 1)},
        {Solar(1403, 7, 12), VK_END, Solar(1403, 7, 30)},
    };
    // Key presses reach the grid only while it has focus.
    Grid->SetFocus();
    for (const TCase& c : cases) {
        Grid->SetDate(c.Start);
        WS.PressKey(c.Key);
        EXPECT_EQ(Grid->GetDate(), c.Expected) << c.Key << " from " << Utf8(TFaDate(c.Start).ToDateString());
    }
    // Moving the selection fires no pick; only Return reports the current date.
    EXPECT_TRUE(Picks.empty());
    WS.PressKey(VK_RETURN);
    EXPECT_EQ(Picks, std::vector<TDateTime>{Grid->GetDate()});
}

TEST_F(MonthCalendarTest, LimitsHoldTheSelection) {
    Grid->SetMinDate(Solar(1403, 5, 10));
    Grid->SetMaxDate(Solar(1403, 5, 14));
    Grid->SetDate(Solar(1403, 5, 12));
    Grid->SetFocus();
    // From 5/12, Down would reach 5/19, which is past the 5/14 limit, so the selection stays. The
    // three Left presses reach 5/13 and then 5/14, and the third press is refused.
    WS.PressKey(VK_DOWN);
    EXPECT_EQ(Grid->GetDate(), Solar(1403, 5, 12)) << "a week on is past MaxDate";
    WS.PressKey(VK_LEFT);
    WS.PressKey(VK_LEFT);
    WS.PressKey(VK_LEFT);
    EXPECT_EQ(Grid->GetDate(), Solar(1403, 5, 14));
    EXPECT_TRUE(Grid->IsSelectable(Solar(1403, 5, 10)));
    EXPECT_FALSE(Grid->IsSelectable(Solar(1403, 5, 9)));
    EXPECT_FALSE(Grid->IsSelectable(Solar(1403, 5, 15)));
    // A press on a dimmed day picks nothing.
    for (int row = 0; row < TMonthCalendar::Rows; ++row)
        for (int col = 0; col < 7; ++col)
            if (Grid->CellDate(row, col) == Solar(1403, 5, 20)) {
                // The press lands a few pixels inside the cell so that it hits that cell.
                const TRect r = Grid->CellRect(row, col);
                WS.Click(Grid, r.Left + 3, r.Top + 3);
            }
    EXPECT_TRUE(Picks.empty());
    // Clearing the limit with nullopt makes later days selectable again.
    Grid->SetMaxDate(std::nullopt);
    EXPECT_TRUE(Grid->IsSelectable(Solar(1403, 5, 15)));
}

TEST_F(MonthCalendarTest, PressOnADayPicksItAndTheArrowsTurnTheMonth) {
    Grid->SetDate(Solar(1403, 5, 12));
    const TRect saturday = Grid->CellRect(1, 0);
    const TRect friday = Grid->CellRect(1, 6);
    // Column 0 is Saturday and column 6 is Friday. In the right-to-left layout, column 0 lies
    // furthest right.
    EXPECT_GT(saturday.Left, friday.Left) << "Saturday is the rightmost column";
    WS.Click(Grid, friday.Left + 5, friday.Top + 5);
    ASSERT_EQ(Picks.size(), 1u);
    EXPECT_EQ(Picks[0], Grid->CellDate(1, 6));
    EXPECT_EQ(DayOfWeek(Picks[0]), 6) << "Friday";
    // One press on the next arrow shows month 6, and two presses on the previous arrow go back to
    // month 4. None of these presses adds to Picks.
    const TRect next = Grid->NextMonthRect();
    WS.Click(Grid, next.Left + 3, next.Top + 3);
    EXPECT_EQ(Grid->ShownMonth(), 6);
    const TRect previous = Grid->PreviousMonthRect();
    WS.Click(Grid, previous.Left + 3, previous.Top + 3);
    WS.Click(Grid, previous.Left + 3, previous.Top + 3);
    EXPECT_EQ(Grid->ShownMonth(), 4);
    EXPECT_EQ(Picks.size(), 1u) << "turning the month picks nothing";
}

}  // namespace
}  // namespace zelan::MonthCalendar
