#pragma once
// The Persian date edit. It always holds one date as the ten-character text
// "yyyy/mm/dd" in the calendar it shows (Solar by default) and edits it part
// by part: day, month, year (the last two digits) and century (the first
// two). A typed digit replaces or extends the selected part; the control
// steps between parts by itself and on Left / Right, and refuses every key
// that would break the layout.
//
// Layout of the text (0-based indices):
//     century 0-1, year 2-3, "/" at 4, month 5-6, "/" at 7, day 8-9.
// A caret at 0-1 belongs to the century, 2-4 to the year, 5-7 to the month,
// 8-10 to the day. Left selects the next part (day -> month -> year ->
// century), which is the part on its left in the right-to-left form.
//
// Event order. KeyDown runs its own logic first, so the host's OnKeyDown sees
// a consumed key as 0. KeyPress raises OnKeyPress first, then filters. KeyUp,
// MouseDown, MouseUp and MouseMove raise the host's event first. DoEnter and
// DoExit raise OnEnter / OnExit, apply the setting manager's colour, then do
// their own work; OnExit therefore sees the text before normalisation.
//
// Validation. On focus exit the current part is normalised and the whole
// date validated against the month lengths, the leap rules and MinDate /
// MaxDate (compared as text); the first broken rule shows in a balloon and the
// date resets to today, or OnEditValueChange is raised for a changed valid
// date. IsValid validates with messages as well; the hint built on mouse
// moves validates silently, so hovering never beeps or stacks balloons.
//
// Read-only. While ReadOnly is true digits, Backspace and Ctrl+Up/Down are
// refused with the default beep; stepping between parts, copying and the
// calendar button still work.
//
// Calendars. CalendarType is the calendar of the shown text; switching it
// converts the text. CalendarResultType is the calendar of Value. Every
// conversion goes through the library's calendar (core/FaDate.h).
//
// Month calendar. With DropDownCalendar on, Alt+Down, F4 or the small arrow
// button next to the calendar button drops a month grid of the shown calendar
// (controls/MonthCalendar.h) through the drop-down host. While it shows, the
// arrows, PageUp / PageDown, Home / End and Enter go to the grid; Enter or a
// click on a day writes that day into the text and closes it; Esc, Alt+Up or
// F4 close it unchanged. Digits typed while it shows move it to the date
// the text names. MinDate and MaxDate, when they read as dates of the
// shown calendar, dim the days outside them.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "core/Sharing_UNT.h"
#include "framework/classes/Enums.h"
#include "framework/rtl/DateUtils.h"
#include "framework/stdctrls/Edit.h"
#include "framework/stdctrls/SpeedButton.h"
#include "framework/ui/Controls.h"
#include "framework/ui/DropDown.h"
#include "style/StyledControl.h"

namespace zelan::MonthCalendar {
class TMonthCalendar;
}

namespace zelan::SmartDateEdit_ZEL_UNT {

using Sharing_UNT::TCalendarType;

// The parts of the date, in this order.
enum TDateParts : std::uint8_t { Day = 0, Month = 1, Year = 2, Century = 3 };

// The Solar month names Alphabetic speaks; empty until a date edit with a
// setting manager has loaded, overwritten by each such load, emptied again by
// the unit's shut-down (ResetMonthNames).
extern std::array<String, 12> faMonthNames;
// The Gregorian month names in Persian, the library's one table.
extern const std::array<String, 12> enMonthNames;
// The unit's shut-down work: faMonthNames back to its load-time state.
void ResetMonthNames();

// The calendar button: a speed button that focuses FocusControl before its
// click event runs.
class TDropButton : public TSpeedButton {
    ZELAN_COMPONENT(TDropButton, TSpeedButton)

public:
    // Arrow cursor.
    explicit TDropButton(TComponent* AOwner);
    static void DefineProperties(TPropertyDefiner<TDropButton>& p);

    // Not owned; reads null once that control is destroyed.
    TWinControl* GetFocusControl() const { return FFocusControl.Get(); }
    void SetFocusControl(TWinControl* value) { FFocusControl = value; }

    // Focuses FocusControl when it can take the focus and has not got it,
    // then runs the inherited click (OnClick).
    void Click() override;

private:
    TComponentRef<TWinControl> FFocusControl{this};
};

class TDateEdit : public TStyledControl<TCustomEdit> {
    ZELAN_COMPONENT(TDateEdit, TStyledControl<TCustomEdit>)

public:
    // Today's Solar date (from Now()), hidden calendar button, Gregorian
    // result, 120 x 28, font "ZelanNum" 14 pixels bold. Needs the installed
    // window system's font metrics.
    explicit TDateEdit(TComponent* AOwner);
    ~TDateEdit() override;
    static void DefineProperties(TPropertyDefiner<TDateEdit>& p);

    // ---- Text and parts

    const String& GetText() const { return inherited::GetText(); }
    // Sets the text (OnChange when it differs) and reads the four part
    // numbers from it in the shown calendar. A Solar text that cannot be read
    // gives zeros and stays; a Gregorian one resets the control to today.
    void SetText(const String& value);

    // Take the focus, then select the part.
    void SelectDay();
    void SelectMonth();
    void SelectYear();
    void SelectCentury();
    // Part writers: `value` holds an integer; it is clamped (day 1..31,
    // month 1..12, year 0..99, century 10..99), written in two digits into
    // the text, and the caret left at the part's start.
    void SetDay(const String& value);
    void SetMonth(const String& value);
    void SetYear(const String& value);
    void SetCentury(const String& value);
    // Today's date in the shown calendar.
    void Init();

    int GetDay() const { return FDay; }
    int GetMonth() const { return FMonth; }
    // The full year: century * 100 + year.
    int GetYear() const { return FCentury * 100 + FYear; }
    int GetCentury() const { return FCentury; }

    // Validates the whole date, showing the first broken rule in a balloon.
    bool IsValid();
    // The date in Persian words, in the shown calendar.
    String Alphabetic() const;
    // Solar leap year by the 33-year rule: y mod 33 (truncating) is one of
    // 1, 5, 9, 13, 17, 22, 26, 30. Negative years keep their sign: -1 is not
    // a leap year.
    static bool IsKabiseYear(int year);
    // Days of a common Gregorian year before the first of month m; 0 outside 1..12.
    static int NumDayOfMonth(Word month);
    // The Solar date of `value` as "yyyy/mm/dd"; the format is not used.
    static String MiladiToShamsi(TDateTime value, const String& format = String());

    // ---- Calendars and value

    TCalendarType GetCalendarType() const { return FCalendarType; }
    // Switches the shown calendar, converting the text. A text that names no
    // date in the old calendar leaves today's date in the new one.
    void SetCalendarType(TCalendarType value);
    TCalendarType GetCalendarResultType() const { return FCalendarResultType; }
    void SetCalendarResultType(TCalendarType value) { FCalendarResultType = value; }
    // The date in the result calendar as "yyyy/mm/dd" ("/" the host's date
    // separator for a Gregorian result of a Solar text), or
    // "ورودی صحیح نیست" when the text names no date.
    String GetValue() const;

    bool GetCalendarButton() const { return FCalendarButton; }
    void SetCalendarButton(bool value);
    TDropButton* Button() const { return FButton; }

    bool GetDropDownCalendar() const { return FDropDownCalendar; }
    // Shows or hides the arrow button; turning it off closes an open calendar.
    void SetDropDownCalendar(bool value);
    TDropButton* CalendarDropButton() const { return FDropButton; }
    // Drops the month grid down (nothing without DropDownCalendar), or closes
    // it unchanged; the grid exists while it has been opened once.
    void OpenCalendar();
    void CloseCalendar();
    bool CalendarOpen() const { return FDropDown != nullptr && FDropDown->IsOpen(); }
    MonthCalendar::TMonthCalendar* Calendar() const { return FCalendar; }

    // Limits as text in the shown calendar's layout; empty for none.
    const String& GetMaxDate() const { return FMaxDate; }
    void SetMaxDate(const String& value) { FMaxDate = value; }
    const String& GetMinDate() const { return FMinDate; }
    void SetMinDate(const String& value) { FMinDate = value; }

    // The date edit's own read-only flag (see the top of this file).
    bool GetReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool value) { FReadOnly = value; }

    void SetEnabled(bool value) override;

    const TNotifyEvent& GetOnButtonClick() const { return FOnButtonClick; }
    void SetOnButtonClick(TNotifyEvent value) { FOnButtonClick = std::move(value); }
    const TNotifyEvent& GetOnEditValueChange() const { return FOnEditValueChange; }
    void SetOnEditValueChange(TNotifyEvent value) { FOnEditValueChange = std::move(value); }

    // Reports nothing: the button is part of the edit, never written to form data.
    void GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) override;

protected:
    // Wired as the button's click: toggles the shown calendar, selects the
    // day and raises OnButtonClick with the button as sender.
    virtual void ButtonClick(TObject* Sender);

    // The part the selection start lies in.
    TDateParts CursorPosition() const;
    // Pads the part's number to two digits (a one-digit century takes the
    // first digit of today's Solar year) and writes it through its writer.
    void StandardDate(TDateParts part);
    void SelectNextPart();
    void SelectPreviousPart();
    bool IsDaySelected() const { return PartSelected(8); }
    bool IsMonthSelected() const { return PartSelected(5); }
    bool IsYearSelected() const { return PartSelected(2); }
    bool IsCenturySelected() const { return PartSelected(0); }
    bool IsDayFinished() const { return GetSelStart() > 9; }
    bool IsMonthFinished() const { return GetSelStart() == 7; }
    bool IsYearFinished() const { return GetSelStart() == 4; }
    bool IsCenturyFinished() const { return GetSelStart() == 2 && GetSelLength() == 0; }
    static bool IsDigit(Char key) { return key >= u'0' && key <= u'9'; }
    static bool IsCharacter(Char key) { return key >= 65; }
    static bool IsSymbol(Char key);
    // The key filter; may drop the digit just added to the current part.
    bool ValidateKey(Char key);
    static String ToTwoDigit(const String& value);
    void IncreaseDate(TDateParts part);
    void DecreaseDate(TDateParts part);

    // Validation with or without messages.
    bool ValidateDate();
    bool ValidateSolarDate(bool show);
    bool ValidateGregorianDate(bool show);

    void KeyDown(Word& Key, TShiftState Shift) override;
    void KeyPress(Char& Key) override;
    void KeyUp(Word& Key, TShiftState Shift) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    // Updates the hint: the date spelled out, when it is valid.
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void DoEnter() override;
    void DoExit() override;
    // An open month calendar follows a text that names a date.
    void Change() override;
    // Pasting, cutting, clearing and undoing never change the date: only the
    // part-by-part typing above does.
    void WMPaste(TMessage& Message) override;
    void WMCut(TMessage& Message) override;
    void WMClear(TMessage& Message) override;
    bool EditableByUser() const override { return false; }
    // Arrows and characters; Enter, Esc and Tab stay the form's.
    void WMGetDlgCode(TMessage& Message) override;

    void ApplyLoadedStyle(TSmartSettingManager_ZEL& Manager) override;
    void ApplyFocusedStyle(TSmartSettingManager_ZEL& Manager) override;
    void ApplyUnfocusedStyle(TSmartSettingManager_ZEL& Manager) override;

    void CreateParams(TCreateParams& Params) override;
    void CreateWnd() override;
    void WMSize(TMessage& Message) override;
    // Font character height h plus min(system h, h) div 4.
    int GetMinHeight() const;
    // Narrows the formatting rectangle: the button's width (+3) free at the left.
    void SetEditRect();

private:
    bool PartSelected(int start) const { return GetSelStart() == start && GetSelLength() == 2; }
    void SelectPart(TDateParts part);
    int& PartNumber(TDateParts part);
    // Rebuilds the text with `twoDigits` at `start` and leaves the caret there.
    void WritePart(int start, const String& twoDigits);
    void ParseSolar(const String& text);
    bool ParseGregorian(const String& text);
    // Today's date in the shown calendar as text.
    String TodayText() const;
    void LoadResource(StringView name);
    void ShowMessage(const String& text);
    bool WithinLimits(bool show);
    String SolarHint() const;
    String GregorianHint() const;
    void LayoutForSize();
    // Width of the buttons at the left edge.
    int ButtonsWidth() const;
    // The day `text` names in the shown calendar, if it names one.
    std::optional<TDateTime> DateOfText(const String& text) const;
    void CalendarPicked();

    String FOldValue;
    TDropButton* FButton = nullptr;
    TNotifyEvent FOnButtonClick;
    TCalendarType FCalendarType = Sharing_UNT::ctSolar;
    TCalendarType FCalendarResultType = Sharing_UNT::ctGregorian;
    TDateParts FOldCurorPosition = Day;
    int FDay = 0;
    int FMonth = 0;
    int FYear = 0;
    int FCentury = 0;
    String FMaxDate;
    String FMinDate;
    bool FReadOnly = false;
    bool FCalendarButton = false;
    TNotifyEvent FOnEditValueChange;
    bool FDropDownCalendar = false;
    TDropButton* FDropButton = nullptr;
    MonthCalendar::TMonthCalendar* FCalendar = nullptr;  // on the pop-up, freed with it
    std::unique_ptr<TDropDown> FDropDown;
};

}  // namespace zelan::SmartDateEdit_ZEL_UNT
