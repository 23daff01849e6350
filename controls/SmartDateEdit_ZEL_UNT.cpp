/*
 * Implements a date edit that shows yyyy/mm/dd in either the Solar or the Gregorian calendar and
 * keeps its four two-digit parts (century, year, month, day) as numbers beside the text. SetText
 * parses the text into those numbers. The keyboard handlers change one number at a time, and
 * StandardDate writes a part back zero-padded. DoExit validates the numbers and the text limits,
 * resetting to today on failure. The calendar button converts the shown date to the other
 * calendar, the drop button opens a month calendar whose pick writes the text, and GetValue
 * converts the text to the result calendar.
 */
#include "controls/SmartDateEdit_ZEL_UNT.h"

#include <algorithm>

#include "controls/HouseFont.h"
#include "controls/MonthCalendar.h"
#include "core/Alphabetic_ZEL_UNT.h"
#include "core/GregorianMonthNames.h"
#include "core/SmartFaDate_ZEL_UNT.h"
#include "framework/classes/ClassRegistry.h"
#include "framework/rtl/CodePage.h"
#include "framework/rtl/DateUtils.h"
#include "framework/rtl/Exceptions.h"
#include "framework/rtl/SysUtils.h"
#include "framework/ui/Forms.h"
#include "framework/ui/SystemMetrics.h"
#include "framework/ui/VirtualKeys.h"
#include "framework/classes/Resources.h"
#include "style/Message_ZEL_UNT.h"

namespace zelan::SmartDateEdit_ZEL_UNT {

ZELAN_IMPLEMENT_CLASS(TDropButton)
ZELAN_IMPLEMENT_CLASS(TDateEdit)

using Sharing_UNT::ctGregorian;
using Sharing_UNT::ctSolar;
using SmartFaDate_ZEL_UNT::TFaDate;

// Solar month names used for the date in words; ApplyLoadedStyle fills them and ResetMonthNames
// blanks them.
std::array<String, 12> faMonthNames;

// Built once at start-up as a copy of the Gregorian month name table.
const std::array<String, 12> enMonthNames = [] {
    std::array<String, 12> names;
    std::copy(kGregorianMonthNames.begin(), kGregorianMonthNames.end(), names.begin());
    return names;
}();

void ResetMonthNames() { faMonthNames.fill(String()); }

namespace {

constexpr StringView GlyphSolarShown = u"calendar_M";
constexpr StringView GlyphGregorianShown = u"calendar_S";
constexpr StringView GlyphDropDown = u"SpinDown";
constexpr int DropButtonWidth = 16;
constexpr StringView HintShowSolar = u"نمایش تاریخ شمسی";
constexpr StringView HintShowGregorian = u"نمایش تاریخ میلادی";
constexpr StringView BadInput = u"ورودی صحیح نیست";
constexpr StringView HintPattern = u"dddd dd mmmm سال yyyy";

constexpr StringView MsgGregorianDayCount = u"تعداد روز در ماه تعیین شده مجاز نیست";
constexpr StringView MsgFebruary = u"در سال هاي غير کبيسه فبریه بيش از 28 روز نمي تواند باشد";
constexpr StringView MsgSecondHalf = u"نيمه دوم سال شمسي کمتر 30 روز مي باشد";
constexpr StringView MsgLeapEsfand = u"در سال هاي کبيسه اسفند ماه بيش از 30 روز نمي تواند باشد";
constexpr StringView MsgCommonEsfand = u"در سال هاي غير کبيسه اسفند ماه بيش از 29 روز نمي تواند باشد";
constexpr StringView MsgLimitHead = u"تاريخ وارده نمي تواند از ";
constexpr StringView MsgAfterMax = u" بزرگتر باشد";
constexpr StringView MsgBeforeMin = u" کوچکتر باشد";
constexpr StringView MessageTitle = u"تاريخ نامعتبر";

constexpr unsigned MessageTime = 3000;
constexpr TColor MessageTipColor = 0xC0C0C0;
constexpr TColor MessageTextColor = 0;

// Gregorian month lengths with February at 29; the leap rule narrows it.
constexpr int GregorianMonthLength[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// The default Solar month names are the calendar's own table.
const std::array<String, 12>& DefaultSolarMonthNames() { return FaDateTables::faMonthNames; }

String Padded(int value, size_t width) {
    String text = IntToStr(value);
    // Left-pads with zeros up to the width, e.g. Padded(7, 2) is "07"; a longer number such as
    // 2024 with width 2 is kept whole.
    if (text.size() < width) text.insert(0, width - text.size(), u'0');
    return text;
}

String GregorianText(int year, int month, int day) {
    return Padded(year, 4) + u"/" + Padded(month, 2) + u"/" + Padded(day, 2);
}

// `count` characters of `text` from `from`; empty past the end.
String Piece(const String& text, size_t from, size_t count) {
    return from < text.size() ? text.substr(from, count) : String();
}

// True when the Solar date has that day in the library's calendar.
bool IsSolarDay(const TFaDate& date) {
    return date.Month() >= 1 && date.Month() <= 12 && date.Day() >= 1 && date.Day() <= date.GetDaysInMonth();
}

}  // namespace

// ---- TDropButton -------------------------------------------------------------------

TDropButton::TDropButton(TComponent* AOwner) : TSpeedButton(AOwner) { SetCursor(crArrow); }

void TDropButton::DefineProperties(TPropertyDefiner<TDropButton>& p) {
    p.Property(u"FocusControl", &TDropButton::GetFocusControl, &TDropButton::SetFocusControl);
}

void TDropButton::Click() {
    TWinControl* focusControl = FFocusControl.Get();
    // Focus moves to FocusControl before the click handler runs.
    if (focusControl != nullptr && focusControl->CanFocus() && !focusControl->Focused()) focusControl->SetFocus();
    inherited::Click();
}

// ---- Construction ------------------------------------------------------------------

TDateEdit::TDateEdit(TComponent* AOwner) : inherited(AOwner) {
    // Multi-line from the start, as CreateParams makes the window: the
    // formatting rectangle applies before any window exists.
    SetDefaultLines(TEditLines::Multi);
    // Without csSetCaption the component's name is not copied into the text at design time.
    SetControlStyle(ControlStyle() - TControlStyle{csSetCaption});
    SetHouseFont(*this, u"ZelanNum", -14);

    // FButton switches the shown calendar; its hint names the calendar a click switches to, and
    // SetCalendarType keeps that true.
    FButton = new TDropButton(this);
    FButton->SetVisible(false);
    FButton->SetFocusControl(this);
    FButton->SetOnClick([this](TObject* Sender) { ButtonClick(Sender); });
    FButton->SetMargin(0);
    FButton->SetSpacing(0);
    FButton->SetShowHint(true);
    FButton->SetHint(String(HintShowGregorian));
    LoadResource(GlyphSolarShown);

    // FDropButton toggles the month calendar. Both buttons start hidden and parentless until
    // SetCalendarButton or SetDropDownCalendar gives them this edit as parent.
    FDropButton = new TDropButton(this);
    FDropButton->SetVisible(false);
    FDropButton->SetFocusControl(this);
    // Closes an open calendar, else opens one.
    FDropButton->SetOnClick([this](TObject*) { CalendarOpen() ? CloseCalendar() : OpenCalendar(); });
    FDropButton->SetWidth(DropButtonWidth);
    FDropButton->GetGlyph()->LoadFromResourceName(ThisModule(), GlyphDropDown);
    FDropButton->SetNumGlyphs(1);

    FCalendarButton = false;
    FCalendarType = ctSolar;
    FCalendarResultType = ctGregorian;

    SetBounds(GetLeft(), GetTop(), 120, 28);
    SetBiDiMode(bdRightToLeftReadingOnly);
    SetAutoSelect(false);
    // Ten characters fit yyyy/mm/dd exactly.
    SetMaxLength(10);
    SetShowHint(true);
    // The type is Solar here, so Init writes today's Solar text, which also fills the part
    // numbers.
    Init();
    SetEnabled(true);
}

TDateEdit::~TDateEdit() {
    // The pop-up goes first, while the edit it drops from is whole; the
    // buttons are owned components that the inherited destruction frees.
    FDropDown.reset();
    // SetEnabled and LayoutForSize test these for null and then leave the buttons alone.
    FCalendar = nullptr;
    FButton = nullptr;
    FDropButton = nullptr;
}

void TDateEdit::DefineProperties(TPropertyDefiner<TDateEdit>& p) {
    p.Property(u"AutoSelect", &TDateEdit::GetAutoSelect, &TDateEdit::SetAutoSelect).Default(true);
    p.Property(u"BorderStyle", &TDateEdit::GetBorderStyle, &TDateEdit::SetBorderStyle).Default(bsSingle);
    p.Property(u"MaxLength", &TDateEdit::GetMaxLength, &TDateEdit::SetMaxLength).Default(0);
    p.Property(u"CalendarType", &TDateEdit::GetCalendarType, &TDateEdit::SetCalendarType);
    p.Property(u"CalendarResultType", &TDateEdit::GetCalendarResultType, &TDateEdit::SetCalendarResultType);
    p.Property(u"CalendarButton", &TDateEdit::GetCalendarButton, &TDateEdit::SetCalendarButton);
    p.Property(u"DropDownCalendar", &TDateEdit::GetDropDownCalendar, &TDateEdit::SetDropDownCalendar).Default(false);
    PublishSettingManager(p);
    p.Property(u"OnButtonClick", &TDateEdit::GetOnButtonClick, &TDateEdit::SetOnButtonClick);
    p.Property(u"OnEditValueChange", &TDateEdit::GetOnEditValueChange, &TDateEdit::SetOnEditValueChange);
    p.Property(u"OnChange", &TDateEdit::GetOnChange, &TDateEdit::SetOnChange);
}

// Reports no children, so the two owned buttons stay out of form data.
void TDateEdit::GetChildren(const std::function<void(TComponent*)>&, TComponent*) {}

void TDateEdit::LoadResource(StringView name) {
    FButton->GetGlyph()->LoadFromResourceName(ThisModule(), name);
    FButton->SetNumGlyphs(1);
    // Repaints the button with its new glyph.
    FButton->Invalidate();
}

void TDateEdit::SetEnabled(bool value) {
    inherited::SetEnabled(value);
    // The buttons follow the edit's enabled state; the null checks cover calls made while they do
    // not exist yet.
    if (FButton != nullptr) FButton->SetEnabled(value);
    if (FDropButton != nullptr) FDropButton->SetEnabled(value);
}

// ---- Text and parts ----------------------------------------------------------------

void TDateEdit::SetText(const String& value) {
    // The text is reparsed even when unchanged, so the numbers always follow it. Gregorian text
    // that fails to parse is replaced by today's date, which re-enters SetText once.
    if (value != GetText()) inherited::SetText(value);
    if (FCalendarType == ctSolar)
        ParseSolar(value);
    else if (!ParseGregorian(value))
        Init();
}

void TDateEdit::ParseSolar(const String& text) {
    const auto date = TFaDate::CreateByPersianDate(text);
    FDay = date->Day();
    FMonth = date->Month();
    // For example, year 1402 gives century 14 and year 2.
    FCentury = date->Year() / 100;
    FYear = date->Year() % 100;
}

bool TDateEdit::ParseGregorian(const String& text) {
    const FaDateTables::TSplitedString parts = SplitPersianDate(text, u"/");
    int year = 0, month = 0, day = 0;
    // Needs three numeric fields; the numbers are written only when all three parse, so a failure
    // leaves them untouched.
    if (parts.size() < 3 || !TryStrToInt(parts[0], year) || !TryStrToInt(parts[1], month) ||
        !TryStrToInt(parts[2], day))
        return false;
    FDay = day;
    FMonth = month;
    FCentury = year / 100;
    FYear = year % 100;
    return true;
}

String TDateEdit::MiladiToShamsi(TDateTime value, const String&) {
    return TFaDate::CreateByGregorianDate(value)->ToDateString();
}

String TDateEdit::TodayText() const {
    const TDateTime now = Now();
    if (FCalendarType == ctGregorian) {
        Word year = 0, month = 0, day = 0;
        DecodeDate(now, year, month, day);
        // A year of 0 from DecodeDate falls through to the Solar text.
        if (year != 0) return GregorianText(year, month, day);
    }
    return MiladiToShamsi(now);
}

void TDateEdit::Init() { SetText(TodayText()); }

bool TDateEdit::IsKabiseYear(int year) {
    // A leap year is one whose remainder mod 33 is in this set, e.g. 1403 % 33 is 17, so 1403 is
    // leap.
    switch (year % 33) {
        case 1: case 5: case 9: case 13: case 17: case 22: case 26: case 30: return true;
        default: return false;
    }
}

int TDateEdit::NumDayOfMonth(Word month) {
    // Months outside 1..12 give 0; otherwise the month's entry in the library's table.
    if (month < 1 || month > 12) return 0;
    return FaDateTables::enPassedDaysInMonths[month - 1];
}

TDateParts TDateEdit::CursorPosition() const {
    const int s = GetSelStart();
    // Caret offsets in yyyy/mm/dd: 0–1 century, 2–4 year (4 is the first slash), 5–7 month, 8 and
    // above day. For example, caret 6 is Month.
    if (s <= 1) return Century;
    if (s <= 4) return Year;
    if (s <= 7) return Month;
    return Day;
}

int& TDateEdit::PartNumber(TDateParts part) {
    switch (part) {
        case Day: return FDay;
        case Month: return FMonth;
        case Year: return FYear;
        case Century: break;
    }
    return FCentury;
}

void TDateEdit::SelectPart(TDateParts part) {
    switch (part) {
        case Day: SelectDay(); return;
        case Month: SelectMonth(); return;
        case Year: SelectYear(); return;
        case Century: SelectCentury(); return;
    }
}

namespace {
// Offset of each part's first digit in yyyy/mm/dd.
constexpr int PartStart(TDateParts part) {
    switch (part) {
        case Day: return 8;
        case Month: return 5;
        case Year: return 2;
        case Century: break;
    }
    return 0;
}
}  // namespace

void TDateEdit::SelectDay() {
    if (CanFocus() && !Focused()) SetFocus();
    SetSelStart(PartStart(Day));
    SetSelLength(2);
}

void TDateEdit::SelectMonth() {
    if (CanFocus() && !Focused()) SetFocus();
    SetSelStart(PartStart(Month));
    SetSelLength(2);
}

void TDateEdit::SelectYear() {
    if (CanFocus() && !Focused()) SetFocus();
    SetSelStart(PartStart(Year));
    SetSelLength(2);
}

void TDateEdit::SelectCentury() {
    if (CanFocus() && !Focused()) SetFocus();
    SetSelStart(PartStart(Century));
    SetSelLength(2);
}

void TDateEdit::SelectNextPart() {
    // Walks Day, Month, Year, Century and stays on Century; the part left is remembered for
    // MouseDown.
    FOldCurorPosition = CursorPosition();
    switch (FOldCurorPosition) {
        case Day: SelectMonth(); return;
        case Month: SelectYear(); return;
        case Year:
        case Century: SelectCentury(); return;
    }
}

void TDateEdit::SelectPreviousPart() {
    // Walks back toward Day and stays there.
    FOldCurorPosition = CursorPosition();
    switch (FOldCurorPosition) {
        case Day:
        case Month: SelectDay(); return;
        case Year: SelectMonth(); return;
        case Century: SelectYear(); return;
    }
}

// A single character gets a leading zero ("5" becomes "05"); any other length is returned as is.
String TDateEdit::ToTwoDigit(const String& value) { return value.size() == 1 ? u"0" + value : value; }

void TDateEdit::WritePart(int start, const String& text) {
    // SetText reparses the numbers, then the caret goes to the part's start.
    SetText(text);
    SetSelStart(start);
}

void TDateEdit::SetDay(const String& value) {
    // Clamped to 1..31 only; month lengths are checked at validation. For example, "45" becomes
    // 31.
    const int day = std::clamp(StrToInt(value), 1, 31);
    WritePart(8, Piece(GetText(), 0, 8) + Padded(day, 2));
}

void TDateEdit::SetMonth(const String& value) {
    const int month = std::clamp(StrToInt(value), 1, 12);
    const String& text = GetText();
    // The tail runs from the next slash: for "1402/05/17" the slash at 7 gives "/17". With no
    // slash, find yields npos and the tail is empty.
    WritePart(5, Piece(text, 0, 5) + Padded(month, 2) + Piece(text, text.find(u'/', 5), 3));
}

void TDateEdit::SetYear(const String& value) {
    // The year is clamped to 0..99; the two century digits are kept from the text.
    const int year = std::clamp(StrToInt(value), 0, 99);
    const String& text = GetText();
    // For "1402/05/17" the first slash is at 4, so "/05/17" follows the new two-digit year.
    WritePart(2, Piece(text, 0, 2) + Padded(year, 2) + Piece(text, text.find(u'/'), 6));
}

void TDateEdit::SetCentury(const String& value) {
    // The century is clamped to 10..99, and the whole text is rebuilt from the stored numbers.
    const int century = std::clamp(StrToInt(value), 10, 99);
    WritePart(0, Padded(century, 2) + Padded(FYear, 2) + u"/" + Padded(FMonth, 2) + u"/" + Padded(FDay, 2));
}

void TDateEdit::StandardDate(TDateParts part) {
    // Turns the part's number into two digits and writes it back, e.g. day 7 becomes "07" and day
    // 0 becomes "01" through the 00 rule.
    String s = IntToStr(PartNumber(part));
    if (s.size() == 1) {
        // A one-digit century takes the first digit of today's Solar year,
        // whichever calendar is shown.
        s.insert(0, part == Century ? MiladiToShamsi(Now()).substr(0, 1) : String(u"0"));
    }
    switch (part) {
        case Day: SetDay(s == u"00" ? String(u"01") : s); return;
        case Month: SetMonth(s == u"00" ? String(u"01") : s); return;
        case Year: SetYear(s); return;
        case Century: SetCentury(s); return;
    }
}

void TDateEdit::IncreaseDate(TDateParts part) {
    // Only Day and Month step, with no carry into other parts; the clamps in SetDay and SetMonth
    // mean day 31 plus one stays 31, and month 1 minus one becomes 1.
    if (part == Day) SetDay(IntToStr(FDay + 1));
    if (part == Month) SetMonth(IntToStr(FMonth + 1));
}

void TDateEdit::DecreaseDate(TDateParts part) {
    if (part == Day) SetDay(IntToStr(FDay - 1));
    if (part == Month) SetMonth(IntToStr(FMonth - 1));
}

// ---- Keyboard and mouse ------------------------------------------------------------

bool TDateEdit::IsSymbol(Char key) {
    // ASCII punctuation ranges: ! to /, : to @, [ to `, plus | and ~.
    return (key >= 33 && key <= 47) || (key >= 58 && key <= 64) || (key >= 91 && key <= 96) || key == 124 ||
           key == 126;
}

bool TDateEdit::ValidateKey(Char key) {
    // Returning false refuses the key, and KeyPress then swallows it. Letters, symbols, backspace
    // and space are refused, and so is every key once any of the part-finished checks reports.
    if (IsCharacter(key) || IsSymbol(key)) return false;
    if (key == 8 || key == 32 || key == 38) return false;
    if (IsDayFinished() || IsMonthFinished() || IsYearFinished() || IsCenturyFinished()) return false;
    const TDateParts part = CursorPosition();
    if (IsDigit(key)) {
        int& number = PartNumber(part);
        const int highest = part == Day ? 31 : part == Month ? 12 : 99;
        // KeyPress has already appended the digit; a number above the part's highest drops that
        // digit again, e.g. day 3 then 5 gives 35, back to 3.
        if (number > highest) {
            number /= 10;
            return false;
        }
    }
    // A second 0 after a day of 0 at caret 9 would make "00" and is refused; the month has the
    // same rule at caret 6.
    if (key == u'0' && part == Day && FDay == 0 && GetSelStart() == 9) return false;
    if (key == u'0' && part == Month && FMonth == 0 && GetSelStart() == 6) return false;
    return true;
}

void TDateEdit::KeyDown(Word& Key, TShiftState Shift) {
    const bool toggles = (Key == VK_F4 && Shift.Empty()) ||
                         ((Key == VK_DOWN || Key == VK_UP) && Shift == TShiftState{ssAlt});
    // F4 alone, or Alt with Up or Down, toggles the month calendar, though Alt+Up only closes it.
    // The key is then cleared so nothing below acts on it.
    if (FDropDownCalendar && toggles) {
        if (CalendarOpen())
            CloseCalendar();
        else if (Key != VK_UP)
            OpenCalendar();
        Key = 0;
    }
    const bool ctrlOnly = Shift == TShiftState{ssCtrl};
    const bool horizontal = Key == VK_LEFT || Key == VK_RIGHT;
    const bool stepping = (Key == VK_UP || Key == VK_DOWN) && ctrlOnly;
    // Read-only refuses Ctrl+Up/Down with a beep; the cleared key also skips the stepping below.
    if (stepping && FReadOnly) {
        Key = 0;
        Beep();
    }
    if (horizontal || (stepping && Key != 0)) {
        // The current part is written back zero-padded before the caret moves or the number steps,
        // so a half-typed part keeps its value.
        StandardDate(CursorPosition());
        if (Key == VK_LEFT) SelectNextPart();
        if (Key == VK_RIGHT) SelectPreviousPart();
        if (Key == VK_UP) IncreaseDate(CursorPosition());
        if (Key == VK_DOWN) DecreaseDate(CursorPosition());
        // After a step, the stepped part is selected again.
        if (stepping) SelectPart(CursorPosition());
    }
    // These keys are cleared before the base edit sees them, so it neither moves the caret by
    // itself nor deletes text.
    if (horizontal || Key == VK_DELETE || Key == VK_END || Key == VK_HOME ||
        ((Key == VK_UP || Key == VK_DOWN || Key == VK_TAB) && ctrlOnly))
        Key = 0;
    inherited::KeyDown(Key, Shift);
}

void TDateEdit::KeyPress(Char& Key) {
    TControlRef<TDateEdit> self(this);
    inherited::KeyPress(Key);
    if (!self) return;
    // Enter is swallowed.
    if (Key == 13) Key = 0;
    if (FReadOnly && (IsDigit(Key) || Key == 8)) {
        Key = 0;
        Beep();
        return;
    }
    const TDateParts part = CursorPosition();
    int& number = PartNumber(part);
    const int before = number;
    // When PartSelected reports the part's start, the digit starts a new number; otherwise it is
    // appended, e.g. 1 then 4 gives 14.
    if (IsDigit(Key)) number = PartSelected(PartStart(part)) ? Key - u'0' : number * 10 + (Key - u'0');
    if (!ValidateKey(Key)) {
        // A refused digit leaves the part's number as the text shows it:
        // digits typed after a complete year would otherwise pile up in it
        // and the next step would write 99.
        number = before;
        Key = 0;
    }
}

void TDateEdit::KeyUp(Word& Key, TShiftState Shift) {
    TControlRef<TDateEdit> self(this);
    inherited::KeyUp(Key, Shift);
    if (!self) return;
    // A finished day moves the caret on to the month, and a finished month to the year.
    if (IsDayFinished()) SelectMonth();
    if (IsMonthFinished()) SelectYear();
}

void TDateEdit::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TControlRef<TDateEdit> self(this);
    inherited::MouseDown(Button, Shift, X, Y);
    if (!self) return;
    const int clicked = GetSelStart();
    // Normalising the part the caret left rewrites the text and moves the caret. The clicked
    // offset is therefore put back and becomes the new remembered part.
    StandardDate(FOldCurorPosition);
    SetSelStart(clicked);
    FOldCurorPosition = CursorPosition();
}

void TDateEdit::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TControlRef<TDateEdit> self(this);
    inherited::MouseUp(Button, Shift, X, Y);
    // On release, the whole part under the caret is selected.
    if (self) SelectPart(CursorPosition());
}

void TDateEdit::MouseMove(TShiftState Shift, int X, int Y) {
    TControlRef<TDateEdit> self(this);
    inherited::MouseMove(Shift, X, Y);
    if (!self) return;
    // The hint never shows a message: hovering over an invalid date would
    // otherwise beep and open a balloon on every move.
    try {
        if (FCalendarType == ctSolar && ValidateSolarDate(false))
            SetHint(SolarHint());
        else if (FCalendarType == ctGregorian && ValidateGregorianDate(false))
            SetHint(GregorianHint());
    } catch (const Exception&) {
        // The hint keeps its previous text.
    }
}

String TDateEdit::SolarHint() const { return TFaDate::CreateByPersianDate(GetText())->ToString(String(HintPattern)); }

String TDateEdit::GregorianHint() const {
    return FormatDateTime(HintPattern, EncodeDate(GetYear(), FMonth, FDay));
}

// Paste, cut and clear do nothing, so the text changes only through the part-by-part key handling.
void TDateEdit::WMPaste(TMessage&) {}

void TDateEdit::WMCut(TMessage&) {}

void TDateEdit::WMClear(TMessage&) {}

// Asks the dialog to leave arrows and characters to the edit; Tab is not asked for.
void TDateEdit::WMGetDlgCode(TMessage& Message) { Message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS; }

// ---- Focus and validation ----------------------------------------------------------

void TDateEdit::DoEnter() {
    TControlRef<TDateEdit> self(this);
    inherited::DoEnter();
    if (!self) return;
    // Focus always starts on the day, and the text at entry is kept for DoExit.
    FOldCurorPosition = Day;
    SelectDay();
    FOldValue = GetText();
}

void TDateEdit::DoExit() {
    TControlRef<TDateEdit> self(this);
    inherited::DoExit();
    if (!self) return;
    StandardDate(CursorPosition());
    // An invalid date on exit is replaced by today's in the shown calendar. OnEditValueChange
    // fires only for a valid text that differs from the one at entry.
    if (!ValidateDate())
        Init();
    else if (FOnEditValueChange && GetText() != FOldValue)
        FOnEditValueChange(this);
}

void TDateEdit::ApplyFocusedStyle(TSmartSettingManager_ZEL& Manager) {
    SetColor(Manager.GetEditStyle()->GetFocusedColor());
}

void TDateEdit::ApplyUnfocusedStyle(TSmartSettingManager_ZEL& Manager) {
    SetColor(Manager.GetEditStyle()->GetColor());
}

// Validates with messages shown.
bool TDateEdit::IsValid() { return ValidateDate(); }

bool TDateEdit::ValidateDate() {
    return FCalendarType == ctGregorian ? ValidateGregorianDate(true) : ValidateSolarDate(true);
}

void TDateEdit::ShowMessage(const String& text) {
    // The title is passed to the ANSI tooltip as code page 1256 bytes. The tip is anchored at the
    // edit's top-left screen point and is given the edit's height.
    const std::string title = StringToCp1256(MessageTitle);
    const TPoint origin = ClientToScreen(TPoint{0, 0});
    Message_ZEL_UNT::ShowTooltipMessageA(Handle(), ParentWindow(), MessageTime, 0, title.c_str(), text,
                                         MessageTipColor, MessageTextColor, 255, static_cast<std::uint16_t>(origin.X),
                                         static_cast<std::uint16_t>(origin.Y), static_cast<std::uint16_t>(GetHeight()));
}

bool TDateEdit::WithinLimits(bool show) {
    // The limits compare as text, code unit by code unit.
    const String& text = GetText();
    // Because the comparison is textual, a limit must use the same zero-padded yyyy/mm/dd form,
    // e.g. "1402/05/17" is greater than "1402/05/09" because offset 8 holds '1' against '0'.
    if (!FMaxDate.empty() && text > FMaxDate) {
        if (show) ShowMessage(String(MsgLimitHead) + FMaxDate + String(MsgAfterMax));
        return false;
    }
    if (!FMinDate.empty() && text < FMinDate) {
        if (show) ShowMessage(String(MsgLimitHead) + FMinDate + String(MsgBeforeMin));
        return false;
    }
    return true;
}

bool TDateEdit::ValidateGregorianDate(bool show) {
    const bool monthKnown = FMonth >= 1 && FMonth <= 12;
    // The table allows 29 February and the next check narrows it, e.g. 2023/02/29 passes here and
    // then fails as a non-leap year.
    if (FDay < 1 || !monthKnown || FDay > GregorianMonthLength[FMonth - 1]) {
        if (show) ShowMessage(String(MsgGregorianDayCount));
        return false;
    }
    if (!IsLeapYear(GetYear()) && FMonth == 2 && FDay == 29) {
        if (show) ShowMessage(String(MsgFebruary));
        return false;
    }
    if (!WithinLimits(show)) return false;
    // Also rejects century 0, which text such as "0099/01/01" parses to.
    return FDay != 0 && FMonth != 0 && FCentury != 0 && FYear >= 0;
}

bool TDateEdit::ValidateSolarDate(bool show) {
    // Months 7..12 have at most 30 days; a day above 31 in months 1..6 is left to the last check,
    // which shows no message.
    if (FMonth > 6 && FDay > 30) {
        if (show) ShowMessage(String(MsgSecondHalf));
        return false;
    }
    // Esfand follows the library's calendar, the one every conversion uses.
    const bool leap = IsSolarLeapYear(GetYear());
    if (FMonth == 12 && FDay > (leap ? 30 : 29)) {
        if (show) ShowMessage(String(leap ? MsgLeapEsfand : MsgCommonEsfand));
        return false;
    }
    if (!WithinLimits(show)) return false;
    // A text set by code may hold a month or a day no calendar has.
    return FDay >= 1 && FDay <= 31 && FMonth >= 1 && FMonth <= 12 && FCentury != 0 && FYear >= 0;
}

// ---- Calendars, value and words ----------------------------------------------------

void TDateEdit::SetCalendarType(TCalendarType value) {
    if (value == FCalendarType) return;
    const String shown = GetText();
    // The numbers are taken before the type changes, since SetText below reparses them.
    const int year = GetYear(), month = FMonth, day = FDay;
    FCalendarType = value;
    if (value == ctGregorian) {
        const auto date = TFaDate::CreateByPersianDate(shown);
        Word y = 0, m = 0, d = 0;
        try {
            // A day the month lacks (day 0, Mehr 31) would convert to a
            // neighbouring day; it names no date.
            if (IsSolarDay(*date)) DecodeDate(date->ToGregorianDate(), y, m, d);
        } catch (const EConvertError&) {
            y = 0;
        }
        if (y != 0)
            SetText(GregorianText(y, m, d));
        else
            Init();
        // Glyph and hint now show what the next click switches to.
        LoadResource(GlyphGregorianShown);
        FButton->SetHint(String(HintShowSolar));
    } else {
        TDateTime gregorian = 0;
        // A Gregorian date with no such day, e.g. 2023/02/30, fails to encode; Init then writes
        // today in Solar, since the type has already changed.
        if (TryEncodeDate(year, month, day, gregorian))
            SetText(MiladiToShamsi(gregorian));
        else
            Init();
        LoadResource(GlyphSolarShown);
        FButton->SetHint(String(HintShowGregorian));
    }
}

void TDateEdit::ButtonClick(TObject* Sender) {
    TControlRef<TDateEdit> self(this);
    // The click leaves the part being typed: it is normalised first, so a
    // half-typed day converts as the day the text will show.
    StandardDate(CursorPosition());
    SetCalendarType(FCalendarType == ctGregorian ? ctSolar : ctGregorian);
    SelectDay();
    if (self && FOnButtonClick) FOnButtonClick(Sender);
}

String TDateEdit::GetValue() const {
    // For the same calendar the shown text is returned unchecked; otherwise any failed conversion
    // yields the BadInput text rather than an exception.
    if (FCalendarType == FCalendarResultType) return GetText();
    try {
        if (FCalendarType == ctGregorian) {
            // The Solar date of the shown Gregorian one: a host that asks for
            // a Solar result stores it as Solar.
            TDateTime gregorian = 0;
            if (!TryEncodeDate(GetYear(), FMonth, FDay, gregorian)) return String(BadInput);
            return MiladiToShamsi(gregorian);
        }
        const auto date = TFaDate::CreateByPersianDate(GetText());
        if (!IsSolarDay(*date)) return String(BadInput);
        // Solar shown and Gregorian wanted: the converted date as yyyy/mm/dd.
        return FormatDateTime(u"yyyy/mm/dd", date->ToGregorianDate());
    } catch (const Exception&) {
        return String(BadInput);
    }
}

String TDateEdit::Alphabetic() const {
    if (FCalendarType == ctSolar) return Alphabetic_ZEL_UNT::SolarDate2Alphabetic(GetText(), faMonthNames);
    return Alphabetic_ZEL_UNT::GregorianDate2Alphabetic(GetText());
}

void TDateEdit::SetCalendarButton(bool value) {
    FCalendarButton = value;
    // A null parent takes the button out of the edit, and LayoutForSize then recomputes the edit
    // rectangle without its width.
    FButton->SetParent(value ? this : nullptr);
    FButton->SetVisible(value);
    LayoutForSize();
    Invalidate();
}

void TDateEdit::ApplyLoadedStyle(TSmartSettingManager_ZEL& Manager) {
    SetColor(Manager.GetEditStyle()->GetColor());
    const auto* setting = Manager.GetDateEdit();
    // Each setting is applied only when it differs, since the setters re-lay out and
    // SetCalendarType converts the text.
    if (setting->GetCalendarButton() != FCalendarButton) SetCalendarButton(setting->GetCalendarButton());
    if (setting->GetCalendarType() != FCalendarType) SetCalendarType(setting->GetCalendarType());
    if (setting->GetCalendarResultType() != FCalendarResultType)
        SetCalendarResultType(setting->GetCalendarResultType());
    const TStrings& names = *setting->GetSolarMonthNames();
    // Exactly 12 names replace the table; any other count restores the calendar's own names.
    if (names.Count() == 12) {
        for (int m = 0; m < 12; ++m) faMonthNames[m] = names.Strings(m);
    } else {
        faMonthNames = DefaultSolarMonthNames();
    }
}

// ---- Layout ------------------------------------------------------------------------

void TDateEdit::CreateParams(TCreateParams& Params) {
    inherited::CreateParams(Params);
    // ES_MULTILINE is needed for the formatting rectangle that SetEditRect sets; WS_CLIPCHILDREN
    // keeps the edit from painting over its buttons.
    Params.Style |= ES_MULTILINE | ES_RIGHT | WS_CLIPCHILDREN;
}

void TDateEdit::CreateWnd() {
    inherited::CreateWnd();
    SetEditRect();
}

void TDateEdit::SetEditRect() {
    TRect r;
    Perform(EM_GETRECT, 0, reinterpret_cast<LPARAM>(&r));
    r.Bottom = ClientHeight() + 1;
    // Text starts past the shown buttons, e.g. with only the 16-pixel drop button, left is 19, or
    // 17 without a border.
    r.Left = ButtonsWidth() + 3;
    if (GetBorderStyle() != bsNone) {
        r.Top = 1;
        r.Right = ClientWidth() - 4;
    } else {
        r.Top = 2;
        r.Right = ClientWidth() - 2;
        r.Left -= 2;
    }
    // EM_SETRECTNP sets the rectangle without redrawing.
    Perform(EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&r));
}

int TDateEdit::GetMinHeight() const {
    const int h = CharacterHeight(*GetFont());
    const int s = CharacterHeight(SystemFont());
    // For example, a 16-pixel font and a 16-pixel system font give 16 + 16 / 4 = 20.
    return h + std::min(s, h) / 4;
}

void TDateEdit::WMSize(TMessage& Message) {
    TControlRef<TDateEdit> self(this);
    inherited::WMSize(Message);
    if (self) LayoutForSize();
}

void TDateEdit::LayoutForSize() {
    // A control shorter than the minimum is grown, and this pass places no buttons.
    if (GetMinHeight() > GetHeight()) {
        SetHeight(GetMinHeight());
        return;
    }
    if (FButton == nullptr) return;
    // The flat frame: the buttons sit at the left edge inside the border,
    // the calendar button first.
    FButton->SetBounds(1, 1, FButton->GetWidth(), GetHeight() - 2);
    // The drop button sits right after the calendar button when that is shown, else at the edge.
    const int dropLeft = 1 + (FCalendarButton ? FButton->GetWidth() : 0);
    if (FDropButton != nullptr) FDropButton->SetBounds(dropLeft, 1, FDropButton->GetWidth(), GetHeight() - 2);
    SetEditRect();
}

int TDateEdit::ButtonsWidth() const {
    // Sum of the widths of the buttons that are shown.
    return (FCalendarButton ? FButton->GetWidth() : 0) + (FDropDownCalendar ? FDropButton->GetWidth() : 0);
}

// ---- Month calendar ----------------------------------------------------------------

void TDateEdit::SetDropDownCalendar(bool value) {
    // An open calendar is closed before its button goes.
    if (!value) CloseCalendar();
    FDropDownCalendar = value;
    FDropButton->SetParent(value ? this : nullptr);
    FDropButton->SetVisible(value);
    LayoutForSize();
    Invalidate();
}

std::optional<TDateTime> TDateEdit::DateOfText(const String& text) const {
    if (FCalendarType == ctSolar) {
        const auto date = TFaDate::CreateByPersianDate(text);
        // A day the month lacks gives no date rather than a neighbouring one.
        if (!IsSolarDay(*date)) return std::nullopt;
        return date->ToGregorianDate();
    }
    const FaDateTables::TSplitedString parts = SplitPersianDate(text, u"/");
    int year = 0, month = 0, day = 0;
    TDateTime value = 0;
    if (parts.size() < 3 || !TryStrToInt(parts[0], year) || !TryStrToInt(parts[1], month) ||
        !TryStrToInt(parts[2], day) || !TryEncodeDate(year, month, day, value))
        return std::nullopt;
    return value;
}

void TDateEdit::OpenCalendar() {
    if (!FDropDownCalendar || CalendarOpen()) return;
    // The drop-down and calendar are built on first open and then kept. The calendar's parent is
    // the drop-down's form, and the listed keys are routed to it.
    if (FDropDown == nullptr) {
        FDropDown = std::make_unique<TDropDown>(*this);
        FCalendar = new MonthCalendar::TMonthCalendar(FDropDown->Form());
        FCalendar->SetOnPick([this](TObject*) { CalendarPicked(); });
        FDropDown->SetContent(FCalendar);
        FDropDown->SetRoutedKeys(
            {VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT, VK_PRIOR, VK_NEXT, VK_HOME, VK_END, VK_RETURN});
    }
    // Every open refreshes type, today, limits and date; text that names no date opens on today.
    const TDateTime today = Date();
    FCalendar->SetCalendarType(FCalendarType);
    FCalendar->SetToday(today);
    FCalendar->SetMinDate(FMinDate.empty() ? std::nullopt : DateOfText(FMinDate));
    FCalendar->SetMaxDate(FMaxDate.empty() ? std::nullopt : DateOfText(FMaxDate));
    FCalendar->SetDate(DateOfText(GetText()).value_or(today));
    FDropDown->Open(MonthCalendar::TMonthCalendar::PreferredSize());
}

void TDateEdit::Change() {
    TControlRef<TDateEdit> self(this);
    inherited::Change();
    if (!self || !CalendarOpen()) return;
    // Typed text that names a date moves the open calendar to it; other text leaves the calendar
    // where it is.
    if (const std::optional<TDateTime> date = DateOfText(GetText())) FCalendar->SetDate(*date);
}

void TDateEdit::CloseCalendar() {
    // Closes with dcCancel; only CalendarPicked closes with dcAccept.
    if (CalendarOpen()) FDropDown->Close(dcCancel);
}

void TDateEdit::CalendarPicked() {
    // Read-only refuses the pick with a beep and keeps the text.
    if (FReadOnly) {
        Beep();
        CloseCalendar();
        return;
    }
    // The picked date is read before closing, and the reference catches the edit being destroyed
    // while the drop-down closes.
    const TDateTime picked = FCalendar->GetDate();
    TControlRef<TDateEdit> self(this);
    FDropDown->Close(dcAccept);
    if (!self) return;
    Word y = 0, m = 0, d = 0;
    DecodeDate(picked, y, m, d);
    // The pick is written in the shown calendar, and SetText reparses the numbers.
    SetText(FCalendarType == ctSolar ? MiladiToShamsi(picked) : GregorianText(y, m, d));
    if (self) SelectDay();
}

}  // namespace zelan::SmartDateEdit_ZEL_UNT
