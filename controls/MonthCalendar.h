#pragma once
// A month grid in the Solar or the Gregorian calendar, as the date edit drops
// it down: a title row with the month and year between two arrows, the
// weekday initials, and six weeks of days from Saturday, laid out right to
// left (Saturday in the rightmost column). Friday is drawn as the weekend,
// today framed, the selected day filled; days outside MinDate..MaxDate are
// dimmed and cannot be picked.
//
// Keys (WM_KEYDOWN, which the drop-down host routes here while it shows):
// Left and Right move one day (Left to the next day, the way the week runs),
// Up and Down one week, PageUp / PageDown one month (the day kept, or the
// month's last day), Home / End to the month's first / last day, Enter picks
// the selected day. A press on a day selects and picks it; a press on an
// arrow turns the month. Moving never lands on a day outside the limits.
//
// Dates are TDateTime day numbers; the grid converts through the library's
// calendar (core/FaDate.h).

#include <cstdint>
#include <optional>

#include "core/Sharing_UNT.h"
#include "framework/classes/Events.h"
#include "framework/rtl/DateUtils.h"
#include "framework/ui/Controls.h"

namespace zelan::MonthCalendar {

using Sharing_UNT::TCalendarType;

class TMonthCalendar : public TCustomControl {
    ZELAN_COMPONENT(TMonthCalendar, TCustomControl)

public:
    static constexpr int CellWidth = 28;
    static constexpr int CellHeight = 22;
    static constexpr int TitleHeight = 26;
    static constexpr int WeekdayHeight = 20;
    static constexpr int Rows = 6;

    // Solar, today (from Now()) selected, no limits, PreferredSize.
    explicit TMonthCalendar(TComponent* AOwner);

    // The whole grid with its border.
    static TSize PreferredSize();

    TCalendarType GetCalendarType() const { return FCalendarType; }
    void SetCalendarType(TCalendarType value);
    // The selected day; the grid shows its month.
    TDateTime GetDate() const { return static_cast<TDateTime>(FDate); }
    void SetDate(TDateTime value);
    // The framed day.
    TDateTime GetToday() const { return static_cast<TDateTime>(FToday); }
    void SetToday(TDateTime value);
    // Limits, inclusive; none when empty.
    void SetMinDate(std::optional<TDateTime> value);
    void SetMaxDate(std::optional<TDateTime> value);
    bool IsSelectable(TDateTime value) const;

    // The shown month in the grid's calendar.
    int ShownYear() const { return FShownYear; }
    int ShownMonth() const { return FShownMonth; }
    int DaysInShownMonth() const;
    // The day in week `row` (0..5) and column `col` (0 = Saturday), which
    // may belong to the month before or after; and where a day of the
    // shown month lies.
    TDateTime CellDate(int row, int col) const;
    TRect CellRect(int row, int col) const;
    // The title's arrows: the one on the left shows the next month.
    TRect NextMonthRect() const;
    TRect PreviousMonthRect() const;
    // "month year" of the shown month.
    String Title() const;

    // Raised when a day is picked (Enter, or a press on a day).
    const TNotifyEvent& GetOnPick() const { return FOnPick; }
    void SetOnPick(TNotifyEvent value) { FOnPick = std::move(value); }

protected:
    void KeyDown(Word& Key, TShiftState Shift) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void WMGetDlgCode(TMessage& Message) override;
    void Paint() override;

private:
    struct TYmd {
        int Year, Month, Day;
    };
    TYmd Split(std::int64_t day) const;
    std::int64_t Join(int year, int month, int day) const;
    int MonthLength(int year, int month) const;
    std::int64_t FirstCell() const;
    // Selects `day` when the limits allow, showing its month.
    void Select(std::int64_t day);
    void MoveMonths(int delta);
    void Pick();
    void PaintTitle(TCanvas& canvas);
    void PaintCell(TCanvas& canvas, int row, int col);

    TCalendarType FCalendarType;
    std::int64_t FDate = 0;
    std::int64_t FToday = 0;
    std::optional<std::int64_t> FMinDate;
    std::optional<std::int64_t> FMaxDate;
    int FShownYear = 0;
    int FShownMonth = 0;
    TNotifyEvent FOnPick;
};

}  // namespace zelan::MonthCalendar
