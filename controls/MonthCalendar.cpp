/*
 * Draws and drives a right-to-left month grid whose arithmetic runs on truncated TDateTime day
 * numbers, split into year, month and day by either TFaDate (Solar) or the Gregorian routines, as
 * FCalendarType chooses. The selected day FDate and the shown month FShownYear/FShownMonth move
 * together: SetDate sets all three, and Select is the route that checks the optional inclusive
 * limits first. Keys and presses go through Select, MoveMonths and Pick. Painting takes every
 * cell's day from FirstCell, so hit-testing and drawing share the same CellRect and CellDate pair.
 */
#include "controls/MonthCalendar.h"

#include <algorithm>

#include "core/GregorianMonthNames.h"
#include "core/SmartFaDate_ZEL_UNT.h"
#include "framework/classes/ClassRegistry.h"
#include "framework/graphics/Canvas.h"
#include "framework/rtl/SysUtils.h"
#include "framework/ui/Messages.h"
#include "framework/ui/VirtualKeys.h"

namespace zelan::MonthCalendar {

ZELAN_IMPLEMENT_CLASS(TMonthCalendar)

using Sharing_UNT::ctGregorian;
using Sharing_UNT::ctSolar;
using SmartFaDate_ZEL_UNT::TFaDate;

namespace {

constexpr int Border = 1;
constexpr int ArrowWidth = 24;
constexpr TColor WeekendColor = 0x0000C0;
constexpr TColor TitleColor = 0x00703C1E;
constexpr TColor TitleBackground = 0x00F4EEE8;

// Truncates the value, so a time of day within a date is dropped before it is compared with the
// limits, today or the selection.
constexpr std::int64_t DayOf(TDateTime value) { return static_cast<std::int64_t>(value); }

// Column of a day: 0 for Saturday .. 6 for Friday (day 0 was a Saturday).
int ColumnOf(std::int64_t day) { return static_cast<int>(((day % 7) + 7) % 7); }

}  // namespace

// Select accepts today here because both limits are still empty, and it also sets the shown month;
// the bounds then take PreferredSize so the control starts at full grid size.
TMonthCalendar::TMonthCalendar(TComponent* AOwner) : TCustomControl(AOwner), FCalendarType(ctSolar) {
    SetControlStyle(ControlStyle() | TControlStyle{csOpaque});
    SetTabStop(true);
    SetColor(clWindow);
    // Its days read right to left, as the grid runs.
    SetBiDiMode(bdRightToLeftReadingOnly);
    FToday = DayOf(Date());
    Select(FToday);
    const TSize size = PreferredSize();
    SetBounds(GetLeft(), GetTop(), size.cx, size.cy);
}

TSize TMonthCalendar::PreferredSize() {
    // With the shown constants this is 7 x 28 + 2 = 198 wide and 26 + 20 + 6 x 22 + 2 = 180 high;
    // the Border term counts once for each side.
    return TSize{7 * CellWidth + 2 * Border, TitleHeight + WeekdayHeight + Rows * CellHeight + 2 * Border};
}

// ---- Calendar arithmetic ----------------------------------------------------------

TMonthCalendar::TYmd TMonthCalendar::Split(std::int64_t day) const {
    // Both branches read the day as a whole TDateTime; Solar parts come from TFaDate, the rest
    // from DecodeDate.
    if (FCalendarType == ctSolar) {
        const TFaDate date(static_cast<TDateTime>(day));
        return {date.Year(), date.Month(), date.Day()};
    }
    Word y = 0, m = 0, d = 0;
    DecodeDate(static_cast<TDateTime>(day), y, m, d);
    return {y, m, d};
}

std::int64_t TMonthCalendar::Join(int year, int month, int day) const {
    // The inverse of Split; the Solar branch passes through ToGregorianDate to reach a day number.
    if (FCalendarType == ctSolar)
        return DayOf(TFaDate(static_cast<Word>(year), static_cast<Word>(month), static_cast<Word>(day)).ToGregorianDate());
    return DayOf(EncodeDate(year, month, day));
}

int TMonthCalendar::MonthLength(int year, int month) const {
    if (FCalendarType == ctSolar)
        return TFaDate(static_cast<Word>(year), static_cast<Word>(month), 1).GetDaysInMonth();
    return DaysInAMonth(year, month);
}

int TMonthCalendar::DaysInShownMonth() const { return MonthLength(FShownYear, FShownMonth); }

std::int64_t TMonthCalendar::FirstCell() const {
    // Steps back from the shown month's first day to the Saturday on or before it. Example: a
    // first falling on a Tuesday has column 3 (Saturday 0, Sunday 1, Monday 2), so the grid starts
    // three days earlier; at most 6 leading days plus 31 fit the 42 cells.
    const std::int64_t first = Join(FShownYear, FShownMonth, 1);
    return first - ColumnOf(first);
}

TDateTime TMonthCalendar::CellDate(int row, int col) const {
    // Cells count on from FirstCell, seven per row: row 2, column 4 is FirstCell + 18.
    return static_cast<TDateTime>(FirstCell() + row * 7 + col);
}

bool TMonthCalendar::IsSelectable(TDateTime value) const {
    const std::int64_t day = DayOf(value);
    // An empty limit sets no bound, and both bounds are inclusive, so a day equal to MinDate or
    // MaxDate can be selected.
    return (!FMinDate || day >= *FMinDate) && (!FMaxDate || day <= *FMaxDate);
}

// ---- State ------------------------------------------------------------------------

void TMonthCalendar::SetCalendarType(TCalendarType value) {
    if (value == FCalendarType) return;
    // FDate is kept and only the shown month is recomputed, since the same day has a different
    // year and month in the other calendar.
    FCalendarType = value;
    const TYmd shown = Split(FDate);
    FShownYear = shown.Year;
    FShownMonth = shown.Month;
    Invalidate();
}

void TMonthCalendar::SetDate(TDateTime value) {
    // No limit check here; Select is the checked route. The shown year and month follow the new
    // day, so after this call the grid shows the selection.
    FDate = DayOf(value);
    const TYmd shown = Split(FDate);
    FShownYear = shown.Year;
    FShownMonth = shown.Month;
    Invalidate();
}

void TMonthCalendar::SetToday(TDateTime value) {
    FToday = DayOf(value);
    Invalidate();
}

void TMonthCalendar::SetMinDate(std::optional<TDateTime> value) {
    // Stored as truncated day numbers, so a limit with a time part still admits its whole day.
    FMinDate = value ? std::optional<std::int64_t>(DayOf(*value)) : std::nullopt;
    Invalidate();
}

void TMonthCalendar::SetMaxDate(std::optional<TDateTime> value) {
    FMaxDate = value ? std::optional<std::int64_t>(DayOf(*value)) : std::nullopt;
    Invalidate();
}

void TMonthCalendar::Select(std::int64_t day) {
    // A day outside the limits is ignored and nothing moves.
    if (!IsSelectable(static_cast<TDateTime>(day))) return;
    SetDate(static_cast<TDateTime>(day));
}

void TMonthCalendar::MoveMonths(int delta) {
    int year = FShownYear, month = FShownMonth + delta;
    // Brings the month into 1..12 and carries into the year: shown month 2 with delta -3 gives -1,
    // then 11 of the previous year.
    while (month < 1) {
        month += 12;
        --year;
    }
    while (month > 12) {
        month -= 12;
        ++year;
    }
    // The day is kept, or the month's last day when it is shorter.
    Select(Join(year, month, std::min(Split(FDate).Day, MonthLength(year, month))));
}

void TMonthCalendar::Pick() {
    if (FOnPick) FOnPick(this);
}

// ---- Input ------------------------------------------------------------------------

void TMonthCalendar::KeyDown(Word& Key, TShiftState Shift) {
    // The inherited handler can run event code that destroys the control; the reference is then
    // null and no member is touched afterwards.
    TControlRef<TMonthCalendar> self(this);
    inherited::KeyDown(Key, Shift);
    if (!self) return;
    switch (Key) {
        // Left goes to the next day because the grid runs right to left; a target outside the
        // limits is dropped by Select.
        case VK_LEFT: Select(FDate + 1); break;
        case VK_RIGHT: Select(FDate - 1); break;
        case VK_UP: Select(FDate - 7); break;
        case VK_DOWN: Select(FDate + 7); break;
        case VK_PRIOR: MoveMonths(-1); break;
        case VK_NEXT: MoveMonths(1); break;
        case VK_HOME: Select(Join(FShownYear, FShownMonth, 1)); break;
        case VK_END: Select(Join(FShownYear, FShownMonth, DaysInShownMonth())); break;
        // Enter and unhandled keys return with Key unchanged; only the navigation keys are cleared
        // at the end.
        case VK_RETURN: Pick(); return;
        default: return;
    }
    Key = 0;
}

void TMonthCalendar::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TControlRef<TMonthCalendar> self(this);
    inherited::MouseDown(Button, Shift, X, Y);
    if (!self || Button != mbLeft) return;
    const TPoint p{X, Y};
    // NextMonthRect is the left arrow, as the title runs right to left.
    if (PtInRect(NextMonthRect(), p)) return MoveMonths(1);
    if (PtInRect(PreviousMonthRect(), p)) return MoveMonths(-1);
    for (int row = 0; row < Rows; ++row)
        for (int col = 0; col < 7; ++col) {
            // A press on a neighbouring month's day selects it and, through SetDate, turns the
            // grid to that month before picking; a day outside the limits swallows the press
            // without picking.
            if (!PtInRect(CellRect(row, col), p)) continue;
            const TDateTime day = CellDate(row, col);
            if (!IsSelectable(day)) return;
            SetDate(day);
            return Pick();
        }
}

// Asks the dialog manager to pass arrows, Enter and the other keys to KeyDown instead of using
// them for navigation.
void TMonthCalendar::WMGetDlgCode(TMessage& Message) { Message.Result = DLGC_WANTARROWS | DLGC_WANTALLKEYS; }

// ---- Painting ---------------------------------------------------------------------

TRect TMonthCalendar::CellRect(int row, int col) const {
    // Right to left: Saturday in the rightmost column.
    const int left = Border + (6 - col) * CellWidth;
    // Column 0 (Saturday) gets left = 1 + 6 x 28 = 169, the rightmost cell; rows start below the
    // title and weekday strips, at Border + 46.
    const int top = Border + TitleHeight + WeekdayHeight + row * CellHeight;
    return TRect{left, top, left + CellWidth, top + CellHeight};
}

TRect TMonthCalendar::NextMonthRect() const {
    // The left ArrowWidth of the title row.
    return TRect{Border, Border, Border + ArrowWidth, Border + TitleHeight};
}

TRect TMonthCalendar::PreviousMonthRect() const {
    // The grid's right edge without the right border: 1 + 7 x 28 = 197.
    const int right = Border + 7 * CellWidth;
    return TRect{right - ArrowWidth, Border, right, Border + TitleHeight};
}

String TMonthCalendar::Title() const {
    // A shown month outside 1..12 gives an empty name instead of indexing past the name tables.
    const String month = FShownMonth < 1 || FShownMonth > 12 ? String()
                         : FCalendarType == ctSolar       ? FaDateTables::faMonthNames[FShownMonth - 1]
                                                          : String(kGregorianMonthNames[FShownMonth - 1]);
    return month + u" " + IntToStr(FShownYear);
}

void TMonthCalendar::PaintTitle(TCanvas& canvas) {
    const TRect client = ClientRect();
    canvas.Brush()->SetColor(TitleBackground);
    canvas.FillRect(TRect{client.Left, client.Top, client.Right, Border + TitleHeight});
    canvas.Font()->SetColor(TitleColor);
    canvas.Font()->SetStyle(TFontStyles{fsBold});
    // The title text is centred in the space between the two arrow rectangles.
    TRect title{ArrowWidth, Border, client.Right - ArrowWidth, Border + TitleHeight};
    canvas.DrawText(Title(), title, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    TRect next = NextMonthRect(), previous = PreviousMonthRect();
    canvas.DrawText(u"\u25C0", next, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    canvas.DrawText(u"\u25B6", previous, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    canvas.Font()->SetStyle(TFontStyles{});
    canvas.Font()->SetColor(clGrayText);
    for (int col = 0; col < 7; ++col) {
        // Each header takes its horizontal span from the row-0 cell, so the initials line up right
        // to left with the columns; column 6 (Friday) is drawn in WeekendColor.
        const TRect cell = CellRect(0, col);
        TRect head{cell.Left, Border + TitleHeight, cell.Right, Border + TitleHeight + WeekdayHeight};
        // The weekday's initial, from the calendar's own names.
        canvas.Font()->SetColor(col == 6 ? WeekendColor : clGrayText);
        canvas.DrawText(FaDateTables::faDayNames[col].substr(0, 1), head, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
}

void TMonthCalendar::PaintCell(TCanvas& canvas, int row, int col) {
    const TRect r = CellRect(row, col);
    const std::int64_t day = DayOf(CellDate(row, col));
    const TYmd ymd = Split(day);
    const bool inMonth = ymd.Month == FShownMonth && ymd.Year == FShownYear;
    const bool selectable = IsSelectable(static_cast<TDateTime>(day));
    // The selection is filled first and today's frame drawn over it, so a selected today shows
    // both.
    if (day == FDate) {
        canvas.Brush()->SetColor(clHighlight);
        canvas.FillRect(r);
    }
    if (day == FToday) {
        canvas.Brush()->SetColor(WeekendColor);
        canvas.FrameRect(r);
    }
    // Colour priority, the last test winning: Friday's WeekendColor, then grey for days outside
    // the month or the limits, then highlight text for the selection.
    TColor color = clWindowText;
    if (col == 6) color = WeekendColor;
    if (!inMonth || !selectable) color = clGrayText;
    if (day == FDate) color = clHighlightText;
    canvas.Font()->SetColor(color);
    TRect text = r;
    // The number over the cell as filled: the brush of the selection or of
    // today's frame must not fill the cells painted after them.
    canvas.Brush()->SetStyle(bsClear);
    canvas.DrawText(IntToStr(ymd.Day), text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    canvas.Brush()->SetStyle(bsSolid);
}

void TMonthCalendar::Paint() {
    TCanvas& canvas = *Canvas();
    canvas.Brush()->SetColor(GetColor());
    canvas.FillRect(ClientRect());
    PaintTitle(canvas);
    for (int row = 0; row < Rows; ++row)
        for (int col = 0; col < 7; ++col) PaintCell(canvas, row, col);
    // The outer frame is drawn last, over the 1-pixel Border around the cells.
    canvas.Brush()->SetColor(clBtnShadow);
    canvas.FrameRect(ClientRect());
}

}  // namespace zelan::MonthCalendar
