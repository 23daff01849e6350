// The date edit: typing part by part through the input dispatcher, the key
// filter, normalisation on leaving a part, the part writers, parsing,
// validation with its balloons, focus exit, read-only, the hint, calendar
// switching, Value, the setting manager and the layout. "Today" is fixed at
// 2 August 2024, Solar 1403/05/12 (a Friday).

#include "controls/SmartDateEdit_ZEL_UNT.h"

#include "controls/MonthCalendar.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/FaDate.h"
#include "core/Alphabetic_ZEL_UNT.h"
#include "core/GregorianMonthNames.h"
#include "framework/classes/FormData.h"
#include "framework/rtl/DateUtils.h"
#include "framework/ui/Clipbrd.h"
#include "framework/ui/Hint.h"
#include "framework/ui/Input.h"
#include "framework/ui/VirtualKeys.h"
#include "style/Message_ZEL_UNT.h"
#include "tests/SmartTestSupport.h"
#include "tests/ui/UiTestSupport.h"

namespace zelan::SmartDateEdit_ZEL_UNT {
namespace {

using Message_ZEL_UNT::TToolTipBalloon;
using Sharing_UNT::ctGregorian;
using Sharing_UNT::ctSolar;
using ui_test::UiTest;
using ui_test::Utf8;

// The control's message and hint texts, compared verbatim with balloon contents and button hints.
// Any change to a text in the control must be copied here character for character, or the
// comparisons fail.
const String MsgGregorianDayCount = u"تعداد روز در ماه تعیین شده مجاز نیست";
const String MsgFebruary = u"در سال هاي غير کبيسه فبریه بيش از 28 روز نمي تواند باشد";
const String MsgSecondHalf = u"نيمه دوم سال شمسي کمتر 30 روز مي باشد";
const String MsgLeapEsfand = u"در سال هاي کبيسه اسفند ماه بيش از 30 روز نمي تواند باشد";
const String MsgCommonEsfand = u"در سال هاي غير کبيسه اسفند ماه بيش از 29 روز نمي تواند باشد";
// The limit message is built from three pieces: MsgLimitHead, then the limit's own text as given
// to SetMaxDate or SetMinDate, then MsgAfterMax or MsgBeforeMin.
const String MsgLimitHead = u"تاريخ وارده نمي تواند از ";
const String MsgAfterMax = u" بزرگتر باشد";
const String MsgBeforeMin = u" کوچکتر باشد";
const String MsgTitle = u"تاريخ نامعتبر";
// The button hint names the calendar a click would switch to. HintShowGregorian is the hint while
// Solar is shown; HintShowSolar is the hint after switching to Gregorian.
const String HintShowSolar = u"نمایش تاریخ شمسی";
const String HintShowGregorian = u"نمایش تاریخ میلادی";
// GetValue returns BadInput when the shown text names no real date in its calendar.
const String BadInput = u"ورودی صحیح نیست";
const String YearWord = u"سال";

// Shorthand used for Ctrl+Up/Ctrl+Down part stepping and the Ctrl+letter shortcuts.
constexpr TShiftState Ctrl{ssCtrl};

// Exposes the internals a test drives directly.
class TTestDateEdit : public TDateEdit {
public:
    using TDateEdit::TDateEdit;
    using TDateEdit::CursorPosition;
    using TDateEdit::EditRect;
    using TDateEdit::GetMinHeight;
    using TDateEdit::StandardDate;
};

class DateEditTest : public UiTest {
protected:
    // The clock must be fixed before the edit is built, because a new control fills itself with
    // today's date. ResetMonthNames clears any names a setting manager loaded into the shared
    // month-name table in an earlier test.
    DateEditTest() {
        // Only the date shows in Text, Value and the hint; the time of day does not affect them.
        SetClock([] { return EncodeDateTime(2024, 8, 2, 10, 30, 0, 0); });
        ResetMonthNames();
        Edit = new TTestDateEdit(Form);
        Edit->SetName(u"Date");
        // These bounds are the width and height that the construction test reads back.
        Edit->SetBounds(20, 20, 120, 28);
        Edit->SetParent(Form);
        // A second focusable control. Moving focus to it is how the tests trigger the edit's exit
        // handling: normalisation, validation and the change event.
        Other = AddProbe(u"Other", Form, TRect{200, 20, 250, 40});
    }
    // Validation balloons live as forms on Screen, so each one is deleted here. The fixed clock
    // and the shared month names are also cleared, so the next test starts fresh.
    ~DateEditTest() override {
        for (TToolTipBalloon* b : Balloons()) delete b;
        SetClock(nullptr);
        ResetMonthNames();
    }

    // Scans every form on Screen and keeps those that are TToolTipBalloon. The order follows
    // Screen's form list.
    std::vector<TToolTipBalloon*> Balloons() const {
        std::vector<TToolTipBalloon*> found;
        for (int i = 0; i < Screen->FormCount(); ++i)
            if (auto* b = dynamic_cast<TToolTipBalloon*>(Screen->Forms(i))) found.push_back(b);
        return found;
    }
    // The texts of the balloons shown so far.
    std::vector<String> Messages() const {
        std::vector<String> texts;
        // Each balloon's Content().Text is the message body; its Title is checked separately in
        // the validation test.
        for (TToolTipBalloon* b : Balloons()) texts.push_back(b->Content().Text);
        return texts;
    }

    // Focus (the day selected), with the text set first.
    void Enter(const String& text) {
        Edit->SetText(text);
        Edit->SetFocus();
    }
    // Goes through the input dispatcher, so OnKeyDown, OnKeyPress and the control's key filter all
    // run, unlike SetText.
    void Type(StringView keys) { WS.TypeText(keys); }
    void Press(Word key, TShiftState shift = {}) { WS.PressKey(key, shift); }
    // Pair of (selection start, selection length), the form the expected values use.
    std::pair<int, int> Selection() const { return {Edit->GetSelStart(), Edit->GetSelLength()}; }

    TTestDateEdit* Edit;
    ui_test::TProbe* Other;
};

// Converts to UTF-8 std::string so gtest failure output prints readable text.
std::string Show(const String& s) { return Utf8(s); }

// ---- Construction -------------------------------------------------------------------

TEST_F(DateEditTest, NewControlShowsTodaysSolarDate) {
    // 2 August 2024 is 1403/05/12 in the Solar calendar. The control shows Solar by default, while
    // Value defaults to a Gregorian result using the host's separator, '/' here.
    EXPECT_EQ(Show(Edit->GetText()), "1403/05/12");
    EXPECT_EQ(Edit->GetDay(), 12);
    EXPECT_EQ(Edit->GetMonth(), 5);
    EXPECT_EQ(Edit->GetYear(), 1403);
    EXPECT_EQ(Edit->GetCentury(), 14);
    EXPECT_EQ(Edit->GetCalendarType(), ctSolar);
    EXPECT_EQ(Edit->GetCalendarResultType(), ctGregorian);
    EXPECT_EQ(Show(Edit->GetValue()), "2024/08/02");
    EXPECT_FALSE(Edit->GetCalendarButton());
    // The calendar button object exists from construction, but it stays hidden and has no parent
    // until CalendarButton is turned on.
    EXPECT_FALSE(Edit->Button()->GetVisible());
    EXPECT_EQ(Edit->Button()->Parent(), nullptr);
    EXPECT_EQ(Edit->GetMaxLength(), 10);
    EXPECT_FALSE(Edit->GetAutoSelect());
    EXPECT_TRUE(Edit->GetShowHint());
    EXPECT_EQ(Edit->GetWidth(), 120);
    EXPECT_EQ(Edit->GetHeight(), 28);
    EXPECT_EQ(Show(Edit->Button()->GetHint()), Show(HintShowGregorian));
    ui_test::ExpectHouseFont(*Edit, u"ZelanNum", -14);
}

TEST_F(DateEditTest, ValueUsesTheHostsDateSeparator) {
    // FormatSettings is process-wide. It is saved and restored so later tests still see the '/'
    // separator.
    TFormatSettings saved = FormatSettings();
    FormatSettings().DateSeparator = u'-';
    EXPECT_EQ(Show(Edit->GetValue()), "2024-08-02");
    FormatSettings() = saved;
}

// ---- Typing -------------------------------------------------------------------------

struct TTypingCase {
    // SelStart and SelLength describe the selection after typing. Day and Month are the part
    // numbers read back, which follow the text even before normalisation.
    const char* Name;
    const char16_t* Start;  // the text at focus entry (day selected)
    const char16_t* Keys;
    const char* Text;
    int SelStart;
    int SelLength;
    int Day, Month;
};

// Prints only the case name, so gtest's parameter listing stays short.
void PrintTo(const TTypingCase& c, std::ostream* os) { *os << c.Name; }

class DateEditTyping : public DateEditTest, public ::testing::WithParamInterface<TTypingCase> {};

TEST_P(DateEditTyping, TextSelectionAndParts) {
    const TTypingCase& c = GetParam();
    Enter(c.Start);
    Type(c.Keys);
    EXPECT_EQ(Show(Edit->GetText()), c.Text);
    EXPECT_EQ(Selection(), std::make_pair(c.SelStart, c.SelLength));
    EXPECT_EQ(Edit->GetDay(), c.Day);
    EXPECT_EQ(Edit->GetMonth(), c.Month);
}

// Day is selected at (8, 2). "2" replaces it, giving "1403/05/2" with the caret at 9. A second
// digit completes the day and selects the month at (5, 2). In "2513", the 3 is refused because
// month 13 does not exist, leaving "1403/1/25". Once the year is complete, the caret stays at 4
// and further digits are refused. Day 45, day "00" and month "00" are refused at their second
// digit, but year "00" is accepted. Letters, space, Enter, Backspace and non-ASCII digits leave
// the day selected.
INSTANTIATE_TEST_SUITE_P(
    Cases, DateEditTyping,
    ::testing::Values(
        TTypingCase{"OneDigitReplacesTheDay", u"1403/05/12", u"2", "1403/05/2", 9, 0, 2, 5},
        TTypingCase{"CompleteDaySelectsMonth", u"1403/05/12", u"25", "1403/05/25", 5, 2, 25, 5},
        TTypingCase{"MonthThirteenRefused", u"1403/05/12", u"2513", "1403/1/25", 6, 0, 25, 1},
        TTypingCase{"CompleteMonthSelectsYear", u"1403/05/12", u"2510", "1403/10/25", 2, 2, 25, 10},
        TTypingCase{"YearStaysAfterTwoDigits", u"1403/05/12", u"251099", "1499/10/25", 4, 0, 25, 10},
        TTypingCase{"NothingAfterTheYear", u"1403/05/12", u"2510997", "1499/10/25", 4, 0, 25, 10},
        TTypingCase{"DayFortyFiveRefused", u"1403/05/12", u"45", "1403/05/4", 9, 0, 4, 5},
        TTypingCase{"SecondZeroOfTheDayRefused", u"1403/05/12", u"00", "1403/05/0", 9, 0, 0, 5},
        TTypingCase{"SecondZeroOfTheMonthRefused", u"1403/05/12", u"1100", "1403/0/11", 6, 0, 11, 0},
        TTypingCase{"MonthTwelveSelectsYear", u"1403/05/12", u"1112", "1403/12/11", 2, 2, 11, 12},
        TTypingCase{"YearZeroZeroAccepted", u"1403/05/12", u"111200", "1400/12/11", 4, 0, 11, 12},
        TTypingCase{"EnterInsertsNothing", u"1403/05/12", u"\r", "1403/05/12", 8, 2, 12, 5},
        TTypingCase{"CapitalARefused", u"1403/05/12", u"A", "1403/05/12", 8, 2, 12, 5},
        TTypingCase{"ApostropheRefused", u"1403/05/12", u"'", "1403/05/12", 8, 2, 12, 5},
        TTypingCase{"PersianDigitRefused", u"1403/05/12", u"\u06F5", "1403/05/12", 8, 2, 12, 5},
        TTypingCase{"ArabicIndicDigitRefused", u"1403/05/12", u"\u0665", "1403/05/12", 8, 2, 12, 5},
        TTypingCase{"SpaceRefused", u"1403/05/12", u" ", "1403/05/12", 8, 2, 12, 5},
        TTypingCase{"BackspaceRefused", u"1403/05/12", u"\b", "1403/05/12", 8, 2, 12, 5}),
    [](const auto& info) { return std::string(info.param.Name); });

// The keys the control handles itself reach OnKeyDown as 0. Only the typed '9' reaches OnKeyPress.
// The host changes it to '1', and that replacement lands in the month part then selected, giving
// "1403/1/12".
TEST_F(DateEditTest, HostSeesKeyPressFirstAndConsumedKeyDownsAsZero) {
    std::vector<int> downs;
    std::vector<Char> presses;
    Edit->SetOnKeyDown([&](TObject*, Word& key, TShiftState) { downs.push_back(key); });
    Edit->SetOnKeyPress([&](TObject*, Char& key) {
        presses.push_back(key);
        if (key == u'9') key = u'1';  // the host may change the character
    });
    Enter(u"1403/05/12");
    Press(VK_LEFT);
    Press(VK_DELETE);
    Press(VK_HOME);
    Press(VK_UP, Ctrl);
    Type(u"9");
    EXPECT_EQ(downs, (std::vector<int>{0, 0, 0, 0, '9'}));
    EXPECT_EQ(presses, (std::vector<Char>{u'9'}));
    EXPECT_EQ(Show(Edit->GetText()), "1403/1/12") << "the host's character is the one typed";
}

// Two Lefts select the year, and "99" completes it, leaving the caret at 4 with nothing selected.
// A raw WM_CHAR with control code 3 sent there is refused as well: the text and the Year position
// stay.
TEST_F(DateEditTest, CaretAfterTheYearRefusesControlCharactersToo) {
    Enter(u"1403/05/12");
    Press(VK_LEFT);
    Press(VK_LEFT);
    Type(u"99");
    ASSERT_EQ(Selection(), std::make_pair(4, 0));
    Char key = 3;  // Ctrl+C's character
    Edit->Perform(WM_CHAR, key, 0);
    EXPECT_EQ(Show(Edit->GetText()), "1499/05/12");
    EXPECT_EQ(Edit->CursorPosition(), Year);
}

TEST_F(DateEditTest, EditingKeysPasteAndCutLeaveTheText) {
    // The clipboard holds a whole date, so any paste that got through would visibly change the
    // text.
    Clipboard()->SetAsText(u"1390/01/01");
    Enter(u"1403/05/12");
    // Delete, Home, End, Shift+Delete, Ctrl+V and Ctrl+X, and then the WM_PASTE, WM_CUT and
    // WM_CLEAR messages, all leave the text as it was. SelectDay reselects the day so the messages
    // act on a real selection.
    for (Word key : {Word(VK_DELETE), Word(VK_HOME), Word(VK_END)}) Press(key);
    Press(VK_DELETE, TShiftState{ssShift});
    Press('V', Ctrl);
    Press('X', Ctrl);
    Edit->SelectDay();
    Edit->Perform(WM_PASTE, 0, 0);
    Edit->Perform(WM_CUT, 0, 0);
    Edit->Perform(WM_CLEAR, 0, 0);
    EXPECT_EQ(Show(Edit->GetText()), "1403/05/12");
    // Copy is not blocked: the selected day "12" reaches the clipboard.
    Press('C', Ctrl);
    EXPECT_EQ(Show(Clipboard()->AsText()), "12") << "copying is the platform's";
    // "7" replaces the day. Neither Ctrl+Z nor Alt+Backspace brings "12" back, so the day stays 7.
    Type(u"7");
    Press('Z', Ctrl);
    Press(VK_BACK, TShiftState{ssAlt});
    EXPECT_EQ(Show(Edit->GetText()), "1403/05/7") << "undo does not bypass the parts";
    EXPECT_EQ(Edit->GetDay(), 7);
}

// ---- Part steps and normalisation ---------------------------------------------------

struct TStepCase {
    // Keys are pressed after focus entry, Typed is typed next, and Then is pressed last. Selected
    // is the part that must be selected at the end.
    const char* Name;
    const char16_t* Start;
    std::vector<std::pair<Word, TShiftState>> Keys;  // after focus entry (day selected)
    const char16_t* Typed;                            // typed after the keys
    std::vector<std::pair<Word, TShiftState>> Then;   // pressed after typing
    const char* Text;
    TDateParts Selected;
};

void PrintTo(const TStepCase& c, std::ostream* os) { *os << c.Name; }

class DateEditSteps : public DateEditTest, public ::testing::WithParamInterface<TStepCase> {};

// Each case ends on a whole part selected, so the selection length is always 2.
TEST_P(DateEditSteps, NormaliseAndSelect) {
    const TStepCase& c = GetParam();
    Enter(c.Start);
    for (auto [key, shift] : c.Keys) Press(key, shift);
    Type(c.Typed);
    for (auto [key, shift] : c.Then) Press(key, shift);
    EXPECT_EQ(Show(Edit->GetText()), c.Text);
    EXPECT_EQ(Edit->CursorPosition(), c.Selected);
    EXPECT_EQ(Edit->GetSelLength(), 2) << "a whole part is selected";
}

// Shorthand key-and-shift pairs used by the step cases.
const std::pair<Word, TShiftState> Left{VK_LEFT, {}}, Right{VK_RIGHT, {}}, CtrlUp{VK_UP, Ctrl},
    CtrlDown{VK_DOWN, Ctrl};

// Left walks Day→Month→Year→Century and stops there; Right on Day stays put. Leaving a part pads
// it: day "7" becomes "07", and a zero day or month becomes "01". A one-digit century takes
// today's first digit, so "4" becomes 14. A zero century becomes 10, and "05" is kept as is.
// Ctrl+Up stops at day 31 and month 12, and Ctrl+Down stops at day 1. Day 30 steps to 31 even in
// month 7, because stepping does not validate. Ctrl+Up on the year only normalises, and Ctrl+Down
// on the century changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, DateEditSteps,
    ::testing::Values(
        TStepCase{"LeftWalksToTheCentury", u"1403/05/12", {Left, Left, Left}, u"", {}, "1403/05/12", Century},
        TStepCase{"LeftStaysOnTheCentury", u"1403/05/12", {Left, Left, Left, Left}, u"", {}, "1403/05/12", Century},
        TStepCase{"RightStaysOnTheDay", u"1403/05/12", {Right}, u"", {}, "1403/05/12", Day},
        TStepCase{"RightWalksBack", u"1403/05/12", {Left, Left, Left, Right}, u"", {}, "1403/05/12", Year},
        TStepCase{"OneDigitDayPadded", u"1403/05/12", {}, u"7", {Left}, "1403/05/07", Month},
        TStepCase{"ZeroDayBecomesOne", u"1403/05/12", {}, u"0", {Left}, "1403/05/01", Month},
        TStepCase{"ZeroMonthBecomesOne", u"1403/05/12", {Left}, u"0", {Right}, "1403/01/12", Day},
        TStepCase{"OneDigitYearPadded", u"1403/05/12", {Left, Left}, u"7", {Right}, "1407/05/12", Month},
        TStepCase{"OneDigitCenturyTakesTodaysFirstDigit", u"1403/05/12", {Left, Left, Left}, u"4", {Right},
                  "1403/05/12", Year},
        // A complete century leaves the caret at 2, which is the year's.
        TStepCase{"CenturyNineteen", u"1403/05/12", {Left, Left, Left}, u"19", {Right}, "1903/05/12", Month},
        TStepCase{"CompleteCenturyIsNotClamped", u"1403/05/12", {Left, Left, Left}, u"05", {Right}, "0503/05/12",
                  Month},
        TStepCase{"ZeroCenturyBecomesTen", u"1403/05/12", {Left, Left, Left}, u"0", {Right}, "1003/05/12", Year},
        // Refused digits change no part: stepping writes what the text shows.
        TStepCase{"DigitsAfterACompleteYearForgotten", u"1403/05/12", {Left, Left}, u"2345", {Left}, "1423/05/12",
                  Century},
        TStepCase{"CtrlUpOnDayThirtyOne", u"1403/05/31", {CtrlUp}, u"", {}, "1403/05/31", Day},
        TStepCase{"CtrlDownOnDayOne", u"1403/05/01", {CtrlDown}, u"", {}, "1403/05/01", Day},
        TStepCase{"CtrlUpDay", u"1403/07/29", {CtrlUp}, u"", {}, "1403/07/30", Day},
        TStepCase{"CtrlUpPastTheMonthLength", u"1403/07/30", {CtrlUp}, u"", {}, "1403/07/31", Day},
        TStepCase{"CtrlUpOnMonthTwelve", u"1403/12/01", {Left, CtrlUp}, u"", {}, "1403/12/01", Month},
        TStepCase{"CtrlDownMonth", u"1403/05/01", {Left, CtrlDown}, u"", {}, "1403/04/01", Month},
        TStepCase{"CtrlUpOnTheYearOnlyNormalises", u"1403/05/01", {Left, Left}, u"7", {CtrlUp}, "1407/05/01",
                  Year},
        TStepCase{"CtrlDownOnTheCenturyChangesNothing", u"1403/05/01", {Left, Left, Left, CtrlDown}, u"", {},
                  "1403/05/01", Century}),
    [](const auto& info) { return std::string(info.param.Name); });

// Digits refused after a complete year or century (a user holding a digit
// key down) leave the numbers the text shows: the year read, the hint and
// Value stay right, and nothing overflows.
TEST_F(DateEditTest, RefusedDigitsLeaveThePartNumbers) {
    // Two Lefts select the year. "23" completes it, and the twelve refused 9s change neither the
    // text nor the year number, 1423.
    Enter(u"1403/05/12");
    Press(VK_LEFT);
    Press(VK_LEFT);
    Type(u"23" + String(12, u'9'));
    EXPECT_EQ(Show(Edit->GetText()), "1423/05/12");
    EXPECT_EQ(Edit->GetYear(), 1423);
    // Left moves to the century. "13" completes it and the 7s are refused, so the text reads
    // 1323/05/12. Its Gregorian Value, 1944/08/03, shows the part numbers never took in the
    // refused digits.
    Press(VK_LEFT);
    Type(u"13" + String(12, u'7'));
    EXPECT_EQ(Show(Edit->GetText()), "1323/05/12");
    EXPECT_EQ(Edit->GetCentury(), 13);
    EXPECT_EQ(Edit->GetYear(), 1323);
    EXPECT_EQ(Show(Edit->GetValue()), "1944/08/03");
}

TEST_F(DateEditTest, ClickNormalisesThePartLeftAndSelectsTheClickedOne) {
    Enter(u"1403/05/12");
    Type(u"7");
    ASSERT_EQ(Show(Edit->GetText()), "1403/05/7");
    // The test does not fix which part the click point falls on, only that one whole part becomes
    // selected. The half-typed day "7" is padded to "07" before the selection moves.
    WS.Click(Edit, 5, 10);
    EXPECT_EQ(Show(Edit->GetText()), "1403/05/07");
    EXPECT_EQ(Edit->GetSelLength(), 2);
    const int start = Edit->GetSelStart();
    EXPECT_TRUE(start == 0 || start == 2 || start == 5 || start == 8) << start;
}

// ---- Part writers and parsing -------------------------------------------------------

TEST_F(DateEditTest, WritersClampAndLeaveTheCaretAtThePart) {
    struct TCase {
        void (*Writer)(TDateEdit&, const String&);
        const char16_t* Value;
        const char* Text;
        int Caret;
    };
    // Plain functions rather than member pointers, which UBSan misreads here.
    using TWriter = void (*)(TDateEdit&, const String&);
    // Each lambda without captures converts to a plain function pointer, so the table can hold the
    // four part writers under one type.
    const TWriter day = [](TDateEdit& e, const String& v) { e.SetDay(v); };
    const TWriter month = [](TDateEdit& e, const String& v) { e.SetMonth(v); };
    const TWriter year = [](TDateEdit& e, const String& v) { e.SetYear(v); };
    const TWriter century = [](TDateEdit& e, const String& v) { e.SetCentury(v); };
    // Writers clamp the value to the part's range. Day 45 becomes 31 and day 0 becomes 01. Month
    // 13 becomes 12 and month -3 becomes 01. Year 120 becomes 99 and year 0 becomes 00. Century 9
    // becomes 10 and century 100 becomes 99. Each writer leaves the caret at its part's start with
    // nothing selected: 8, 5, 2 and 0.
    const TCase cases[] = {
        {day, u"45", "1403/05/31", 8},   {day, u"0", "1403/05/01", 8},
        {day, u"7", "1403/05/07", 8},    {month, u"13", "1403/12/12", 5},
        {month, u"-3", "1403/01/12", 5}, {year, u"120", "1499/05/12", 2},
        {year, u"0", "1400/05/12", 2},   {century, u"9", "1003/05/12", 0},
        {century, u"100", "9903/05/12", 0},
    };
    for (const TCase& c : cases) {
        // Reset each round so every writer starts from the same date and caret.
        Edit->SetText(u"1403/05/12");
        c.Writer(*Edit, c.Value);
        EXPECT_EQ(Show(Edit->GetText()), c.Text) << Show(c.Value);
        EXPECT_EQ(Selection(), std::make_pair(c.Caret, 0)) << Show(c.Value);
    }
}

TEST_F(DateEditTest, WritersOnADamagedTextDoNotCrash) {
    // "abc" has no separators, so every part reads as 0. The writers must still return, and the
    // text still fails validation.
    Edit->SetText(u"abc");
    EXPECT_EQ(Edit->GetDay(), 0);
    Edit->SetMonth(u"3");
    Edit->SetYear(u"3");
    Edit->SetDay(u"3");
    EXPECT_FALSE(Edit->IsValid());
}

TEST_F(DateEditTest, SolarParseKeepsUnreadableText) {
    // Solar parsing reads the parts without validating them: 1403/07/31 gives day 31 even though
    // that day fails IsValid.
    Edit->SetText(u"1403/07/31");
    EXPECT_EQ(Edit->GetDay(), 31) << "not validated while parsing";
    EXPECT_EQ(Edit->GetMonth(), 7);
    // An unreadable Solar text is kept as typed, and all its parts read 0. Compare the Gregorian
    // parse below, which replaces such text.
    Edit->SetText(u"xx/yy");
    EXPECT_EQ(Show(Edit->GetText()), "xx/yy");
    EXPECT_EQ(Edit->GetDay() + Edit->GetMonth() + Edit->GetYear(), 0);
}

TEST_F(DateEditTest, GregorianParse) {
    Edit->SetCalendarType(ctGregorian);
    Edit->SetText(u"2024/05/12");
    EXPECT_EQ(Edit->GetDay(), 12);
    EXPECT_EQ(Edit->GetMonth(), 5);
    EXPECT_EQ(Edit->GetYear(), 2024);
    // In Gregorian, the century is the year's first two digits: 2024 gives 20.
    EXPECT_EQ(Edit->GetCentury(), 20);
    // A Gregorian text with fewer than three pieces, or with a non-numeric piece, is replaced by
    // today's Gregorian date.
    Edit->SetText(u"2024/05");
    EXPECT_EQ(Show(Edit->GetText()), "2024/08/02") << "fewer than three pieces: today";
    Edit->SetText(u"2024/x/01");
    EXPECT_EQ(Show(Edit->GetText()), "2024/08/02");
}

TEST_F(DateEditTest, InitFollowsTheShownCalendarAndTheClock) {
    // 21 March 2025 is 1404/01/01. Init reads the clock again and writes the date in whichever
    // calendar is shown.
    SetClock([] { return EncodeDate(2025, 3, 21); });
    Edit->Init();
    EXPECT_EQ(Show(Edit->GetText()), "1404/01/01");
    Edit->SetCalendarType(ctGregorian);
    Edit->Init();
    EXPECT_EQ(Show(Edit->GetText()), "2025/03/21");
}

TEST(DateEditFunctions, IsKabiseYearAndNumDayOfMonth) {
    // Leap years per the table: 1, 34, 1399 and 1403 are leap; -32, -13, -1, 0, 1400, 1404 and
    // 65549 are not.
    const std::pair<int, bool> years[] = {{-1, false}, {0, false}, {1, true},     {1399, true},  {1403, true},
                                          {1400, false}, {1404, false}, {-32, false}, {-13, false},
                                          {34, true},    {65536 + 13, false}};
    for (auto [year, leap] : years) EXPECT_EQ(TDateEdit::IsKabiseYear(year), leap) << year;
    // NumDayOfMonth returns the days before a month in a 365-day Gregorian year: 2 gives 31, 3
    // gives 31+28=59, and 12 gives 365-31=334. Months 0 and 13 give 0.
    const std::pair<Word, int> months[] = {{1, 0}, {2, 31}, {3, 59}, {12, 334}, {0, 0}, {13, 0}};
    for (auto [month, days] : months) EXPECT_EQ(TDateEdit::NumDayOfMonth(month), days) << month;
    // 20 March 2024 is the first day of Solar 1403.
    EXPECT_EQ(Show(TDateEdit::MiladiToShamsi(EncodeDate(2024, 3, 20))), "1403/01/01");
}

// ---- Validation ---------------------------------------------------------------------

struct TValidationCase {
    const char* Name;
    TCalendarType Calendar;
    const char16_t* Text;
    const char16_t* MaxDate;
    const char16_t* MinDate;
    bool Valid;
    // An empty Message means the case must show no balloon at all.
    String Message;  // empty: none
};

void PrintTo(const TValidationCase& c, std::ostream* os) { *os << c.Name; }

class DateEditValidation : public DateEditTest, public ::testing::WithParamInterface<TValidationCase> {};

TEST_P(DateEditValidation, FirstBrokenRuleShowsItsMessage) {
    const TValidationCase& c = GetParam();
    // The calendar is set before the text, so the text is parsed in the right calendar. The limits
    // are set afterwards and are compared when IsValid runs.
    Edit->SetCalendarType(c.Calendar);
    Edit->SetText(c.Text);
    Edit->SetMaxDate(c.MaxDate);
    Edit->SetMinDate(c.MinDate);
    EXPECT_EQ(Edit->IsValid(), c.Valid);
    const std::vector<String> shown = Messages();
    if (c.Message.empty()) {
        EXPECT_TRUE(shown.empty());
    } else {
        // Only the first broken rule is reported, as a single balloon. Its title is MsgTitle, and
        // its ToolId ties it to the edit's window handle.
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(Show(shown[0]), Show(c.Message));
        EXPECT_EQ(Show(Balloons()[0]->Content().Title), Show(MsgTitle));
        EXPECT_EQ(Balloons()[0]->ToolId(), Edit->Handle());
    }
}

// In Solar, months 7 to 12 have at most 30 days. Esfand 30 passes in leap 1403 but not in 1404.
// Month 13, day 45 and day 0 fail without a balloon. Gregorian February 29 passes in 2024 but not
// 2023. April 31 and month 13 share one message. Limits are inclusive. Limits compare as text:
// "1403/12/01" < "1403/5/1" because '1' < '5' at index 5, so it counts as before the minimum.
INSTANTIATE_TEST_SUITE_P(
    Cases, DateEditValidation,
    ::testing::Values(
        TValidationCase{"SolarSecondHalf31", ctSolar, u"1403/07/31", u"", u"", false, MsgSecondHalf},
        TValidationCase{"SolarLeapEsfand30", ctSolar, u"1403/12/30", u"", u"", true, {}},
        TValidationCase{"SolarCommonEsfand30", ctSolar, u"1404/12/30", u"", u"", false, MsgCommonEsfand},
        TValidationCase{"SolarFirstHalf31", ctSolar, u"1404/06/31", u"", u"", true, {}},
        TValidationCase{"SolarMonth13Silently", ctSolar, u"1404/13/01", u"", u"", false, {}},
        TValidationCase{"SolarDay45Silently", ctSolar, u"1404/01/45", u"", u"", false, {}},
        TValidationCase{"SolarDayZeroSilently", ctSolar, u"1404/01/00", u"", u"", false, {}},
        TValidationCase{"GregorianFebruary29Common", ctGregorian, u"2023/02/29", u"", u"", false, MsgFebruary},
        TValidationCase{"GregorianFebruary29Leap", ctGregorian, u"2024/02/29", u"", u"", true, {}},
        TValidationCase{"GregorianApril31", ctGregorian, u"2024/04/31", u"", u"", false, MsgGregorianDayCount},
        TValidationCase{"GregorianMonth13", ctGregorian, u"2024/13/01", u"", u"", false, MsgGregorianDayCount},
        TValidationCase{"Gregorian2000", ctGregorian, u"2000/01/01", u"", u"", true, {}},
        TValidationCase{"AtMaxDate", ctSolar, u"1403/05/12", u"1403/05/12", u"", true, {}},
        TValidationCase{"AfterMaxDate", ctSolar, u"1403/05/13", u"1403/05/12", u"", false,
                        MsgLimitHead + u"1403/05/12" + MsgAfterMax},
        TValidationCase{"BeforeMinDate", ctSolar, u"1403/05/11", u"", u"1403/05/12", false,
                        MsgLimitHead + u"1403/05/12" + MsgBeforeMin},
        TValidationCase{"LimitsCompareAsText", ctSolar, u"1403/12/01", u"", u"1403/5/1", false,
                        MsgLimitHead + u"1403/5/1" + MsgBeforeMin},
        TValidationCase{"GregorianMaxDate", ctGregorian, u"2024/08/03", u"2024/08/02", u"", false,
                        MsgLimitHead + u"2024/08/02" + MsgAfterMax}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(DateEditTest, FocusExitResetsAnInvalidDateWithoutTheEvent) {
    int changes = 0, exits = 0;
    std::string textAtExit;
    Edit->SetOnEditValueChange([&](TObject* sender) {
        EXPECT_EQ(sender, Edit);
        ++changes;
    });
    Edit->SetOnExit([&](TObject*) {
        ++exits;
        textAtExit = Show(Edit->GetText());
    });
    // Ctrl+Up takes the valid 30th to the 31st of month 7, which fails the second-half rule.
    Enter(u"1403/07/30");
    Press(VK_UP, Ctrl);
    ASSERT_EQ(Show(Edit->GetText()), "1403/07/31");
    // On exit, OnExit runs once and the invalid text is reset to today's date. OnEditValueChange
    // is not raised, one balloon shows MsgSecondHalf, and the focus still reaches Other.
    Other->SetFocus();
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(Show(Edit->GetText()), "1403/05/12");
    EXPECT_EQ(changes, 0);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Show(Messages()[0]), Show(MsgSecondHalf));
    EXPECT_EQ(Other->Focused(), true) << "the focus moves on";
}

TEST_F(DateEditTest, FocusExitRaisesTheEventOnlyForAChange) {
    int changes = 0;
    std::string textAtExit;
    Edit->SetOnEditValueChange([&](TObject*) { ++changes; });
    Edit->SetOnExit([&](TObject*) { textAtExit = Show(Edit->GetText()); });
    Enter(u"1403/05/12");
    // Leaving without a change raises no change event.
    Other->SetFocus();
    EXPECT_EQ(changes, 0);
    Edit->SetFocus();
    Type(u"7");
    // The exit after typing "7" raises OnExit with the raw "1403/05/7", then pads it to "07" and
    // raises the change event once. A valid date shows no balloon.
    Other->SetFocus();
    EXPECT_EQ(textAtExit, "1403/05/7") << "OnExit sees the text before normalisation";
    EXPECT_EQ(Show(Edit->GetText()), "1403/05/07");
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(DateEditTest, ZeroPartResetsSilently) {
    Enter(u"1403/05/12");
    // SetText while focused bypasses the key filter. A month of 00 is then reset on exit without a
    // balloon, like the other zero-part cases.
    Edit->SetText(u"1403/00/12");
    Other->SetFocus();
    EXPECT_EQ(Show(Edit->GetText()), "1403/05/12");
    EXPECT_TRUE(Messages().empty());
}

// ---- Read-only ----------------------------------------------------------------------

TEST_F(DateEditTest, ReadOnlyRefusesChangesButStepsAndCopies) {
    Edit->SetReadOnly(true);
    Enter(u"1403/05/12");
    const int beeps = WS.BeepCount();
    // Each refused action beeps: two digits, one Backspace and two Ctrl steps make five beeps.
    Type(u"25");
    Type(u"\b");
    Press(VK_UP, Ctrl);
    Press(VK_DOWN, Ctrl);
    EXPECT_EQ(Show(Edit->GetText()), "1403/05/12");
    EXPECT_EQ(Edit->GetDay(), 12) << "the part number does not run ahead";
    EXPECT_EQ(WS.BeepCount() - beeps, 5);
    // Navigation still works while read-only, and so does copying the selected month.
    Press(VK_LEFT);
    EXPECT_EQ(Edit->CursorPosition(), Month);
    Press('C', Ctrl);
    EXPECT_EQ(Show(Clipboard()->AsText()), "05");
    // Once editing is allowed again, "1" replaces the selected month.
    Edit->SetReadOnly(false);
    Type(u"1");
    EXPECT_EQ(Show(Edit->GetText()), "1403/1/12");
}

// ---- Hint ---------------------------------------------------------------------------

TEST_F(DateEditTest, HintSpellsTheDateOut) {
    // Moving the mouse over the edit fills its hint with the weekday name, the day, the month
    // name, the year word and the year. For this Friday in month 5, the indices are faDayNames[6]
    // and faMonthNames[4].
    WS.MouseMove(Edit, 30, 10);
    const String expected = FaDateTables::faDayNames[6] + u" 12 " + FaDateTables::faMonthNames[4] + u" " +
                            YearWord + u" 1403";
    EXPECT_EQ(Show(Edit->GetHint()), Show(expected));

    Edit->SetCalendarType(ctGregorian);
    // A different point is used so the move registers again. The Gregorian form takes host
    // LongDayNames and LongMonthNames and keeps the day padded as "02".
    WS.MouseMove(Edit, 31, 10);
    const TFormatSettings& fs = FormatSettings();
    const String gregorian = fs.LongDayNames[5] + u" 02 " + fs.LongMonthNames[7] + u" " + YearWord + u" 2024";
    EXPECT_EQ(Show(Edit->GetHint()), Show(gregorian));
}

TEST_F(DateEditTest, HoveringOverAnInvalidDateShowsNoMessage) {
    WS.MouseMove(Edit, 30, 10);
    const String valid = Edit->GetHint();
    Edit->SetText(u"1403/07/31");
    const int beeps = WS.BeepCount();
    // Hovering over an invalid date does not validate loudly: no balloon, no beep, and the hint
    // keeps the last valid text.
    for (int x = 10; x < 40; x += 5) WS.MouseMove(Edit, x, 10);
    EXPECT_TRUE(Balloons().empty());
    EXPECT_EQ(WS.BeepCount(), beeps);
    EXPECT_EQ(Edit->GetHint(), valid) << "the hint keeps its previous text";
    EXPECT_FALSE(Edit->IsValid()) << "the host's IsValid still reports";
    // The explicit IsValid call above is what opened this one balloon.
    EXPECT_EQ(Balloons().size(), 1u);
}

// Through the application's hint service on the virtual clock: resting on
// the edit shows the date spelled out, a move while it shows asks again (so
// the text follows the date), and moves over an invalid date neither beep
// nor open balloons while the hint keeps the last valid date.
TEST_F(DateEditTest, HintServiceShowsTheDateAndFollowsIt) {
    // Builds the expected hint text from a weekday index, the day's text and a 1-based month
    // number.
    const auto spelled = [](int weekday, const char16_t* day, int month) {
        return Show(FaDateTables::faDayNames[weekday] + u" " + day + u" " + FaDateTables::faMonthNames[month - 1] +
                    u" " + YearWord + u" 1403");
    };
    // Returns "(none)" unless the application's hint window exists and is visible.
    const auto shown = [] {
        THintWindow* window = Application->Hints().Window();
        return window != nullptr && window->GetVisible() ? Show(window->HintText()) : std::string("(none)");
    };
    WS.MouseMove(Edit, 30, 10);
    // The hint appears only after the mouse has rested 500 ms: nothing at 499, shown at 500.
    WS.AdvanceTime(499);
    EXPECT_EQ(shown(), "(none)");
    WS.AdvanceTime(1);
    EXPECT_EQ(shown(), spelled(6, u"12", 5));

    Edit->SetText(u"1403/05/13");
    // While the hint shows, a move asks for the text again, so the new date, a Saturday (index 0),
    // appears.
    WS.MouseMove(Edit, 34, 10);
    EXPECT_EQ(shown(), spelled(0, u"13", 5)) << "the move asks again";

    Edit->SetText(u"1403/07/31");
    const int beeps = WS.BeepCount();
    // Moves over the invalid date keep the 13th's text, with no balloon and no beep.
    for (int x = 36; x < 60; x += 4) WS.MouseMove(Edit, x, 10);
    EXPECT_TRUE(Balloons().empty());
    EXPECT_EQ(WS.BeepCount(), beeps);
    EXPECT_EQ(shown(), spelled(0, u"13", 5));
    // Tells the hint service the mouse has left, so the shown hint does not carry into later
    // tests.
    Application->Hints().MouseLeft();
}

// ---- Calendars and value ------------------------------------------------------------

TEST_F(DateEditTest, SwitchingCalendarsConvertsAndComesBack) {
    // Solar→Gregorian→Solar must give back the same text, including leap Esfand 30 in 1399 and
    // 1403 and the first days of years.
    const char16_t* dates[] = {u"1403/05/12", u"1403/12/30", u"1404/01/01", u"1399/12/30", u"1300/01/01"};
    for (const char16_t* date : dates) {
        Edit->SetCalendarType(ctSolar);
        Edit->SetText(date);
        Edit->SetCalendarType(ctGregorian);
        const String gregorian = Edit->GetText();
        Edit->SetCalendarType(ctSolar);
        EXPECT_EQ(Show(Edit->GetText()), Show(date)) << Show(gregorian);
    }
    Edit->SetText(u"1403/12/30");
    Edit->SetCalendarType(ctGregorian);
    EXPECT_EQ(Show(Edit->GetText()), "2025/03/20");
    // A Solar text naming no date gives today, not a neighbouring day.
    for (const char16_t* date : {u"1403/07/31", u"1400/01/00", u"1403/00/10", u"1404/12/30"}) {
        Edit->SetCalendarType(ctSolar);
        Edit->SetText(date);
        Edit->SetCalendarType(ctGregorian);
        EXPECT_EQ(Show(Edit->GetText()), "2024/08/02") << Show(date);
    }
}

// The button's click leaves the part being typed: a half-typed day is
// normalised before the switch converts it.
TEST_F(DateEditTest, ButtonClickNormalisesTheTypedPartFirst) {
    Edit->SetCalendarButton(true);
    // The 15th is selected, and "0" leaves the half-typed "1400/01/0".
    Enter(u"1400/01/15");
    Type(u"0");
    ASSERT_EQ(Show(Edit->GetText()), "1400/01/0");
    // The click first pads the day to 01, so the converted date is that of 1400/01/01, which is
    // 2021/03/21.
    WS.Click(Edit->Button(), 5, 5);
    EXPECT_EQ(Show(Edit->GetText()), "2021/03/21");
    // After the switch the day is selected. "0" gives "2021/03/0", which the next click pads to
    // the 1st before converting, giving 1399/12/11.
    Type(u"0");
    WS.Click(Edit->Button(), 5, 5);
    EXPECT_EQ(Show(Edit->GetText()), "1399/12/11") << "2021/03/01";
}

TEST_F(DateEditTest, ButtonClickTogglesSelectsTheDayAndRaisesOnButtonClick) {
    std::vector<TObject*> senders;
    std::vector<TCalendarType> shownAtEvent;
    Edit->SetOnButtonClick([&](TObject* sender) {
        senders.push_back(sender);
        shownAtEvent.push_back(Edit->GetCalendarType());
    });
    Edit->SetCalendarButton(true);
    Edit->SetText(u"1403/05/12");
    // A copy of the glyph's pixels for the Solar face, compared after each switch.
    const auto solarFace = Edit->Button()->GetGlyph()->Pixels();
    // The click switches the text to Gregorian, focuses the edit and selects the day at (8, 2). It
    // raises OnButtonClick with the button as sender, and the handler already sees ctGregorian.
    WS.Click(Edit->Button(), 5, 5);
    EXPECT_EQ(Show(Edit->GetText()), "2024/08/02");
    EXPECT_TRUE(Edit->Focused());
    EXPECT_EQ(Selection(), std::make_pair(8, 2));
    EXPECT_EQ(senders, std::vector<TObject*>{Edit->Button()});
    EXPECT_EQ(shownAtEvent, std::vector<TCalendarType>{ctGregorian}) << "raised after the switch";
    // The hint and the 16-pixel glyph both change to offer the way back.
    EXPECT_EQ(Show(Edit->Button()->GetHint()), Show(HintShowSolar));
    EXPECT_NE(Edit->Button()->GetGlyph()->Pixels(), solarFace);
    EXPECT_EQ(Edit->Button()->GetGlyph()->GetWidth(), 16);
    WS.Click(Edit->Button(), 5, 5);
    EXPECT_EQ(Show(Edit->GetText()), "1403/05/12");
    EXPECT_EQ(Edit->Button()->GetGlyph()->Pixels(), solarFace);
    EXPECT_EQ(Show(Edit->Button()->GetHint()), Show(HintShowGregorian));
}

TEST_F(DateEditTest, ValueInEachCalendarPair) {
    struct TCase {
        TCalendarType Shown, Result;
        const char16_t* Text;
        String Value;
    };
    // When the shown calendar equals the result calendar, Value is the text. Otherwise the text is
    // converted: 1403/12/30 becomes 2025/03/20, and 2025/03/21 becomes 1404/01/01. Texts that fail
    // validation in their own calendar give BadInput.
    const TCase cases[] = {
        {ctSolar, ctSolar, u"1403/05/12", u"1403/05/12"},
        {ctGregorian, ctGregorian, u"2024/08/02", u"2024/08/02"},
        {ctSolar, ctGregorian, u"1403/12/30", u"2025/03/20"},
        {ctGregorian, ctSolar, u"2024/08/02", u"1403/05/12"},
        {ctGregorian, ctSolar, u"2025/03/21", u"1404/01/01"},
        {ctSolar, ctGregorian, u"1403/07/31", BadInput},
        {ctSolar, ctGregorian, u"1404/12/30", BadInput},
        {ctGregorian, ctSolar, u"2023/02/29", BadInput},
    };
    for (const TCase& c : cases) {
        Edit->SetCalendarType(c.Shown);
        Edit->SetCalendarResultType(c.Result);
        Edit->SetText(c.Text);
        EXPECT_EQ(Show(Edit->GetValue()), Show(c.Value)) << Show(c.Text);
    }
}

// ---- Setting manager and month names ------------------------------------------------

std::string ManagedForm(const std::string& names, const std::string& extra = {}) {
    // Form data holding a setting manager with colours, calendar types and Solar month names. The
    // edit D is linked to the manager, and a plain edit E can take focus. The extra text is added
    // to D's own properties.
    return "object F: TForm\n"
           "  object Styles: TSmartSettingManager_ZEL\n"
           "    EditStyle.Color = clAqua\n"
           "    EditStyle.FocusedColor = clYellow\n"
           "    DateEdit.CalendarType = ctSolar\n"
           "    DateEdit.CalendarResultType = ctSolar\n"
           "    DateEdit.SolarMonthNames.Strings = (" +
           names +
           ")\n"
           "  end\n"
           "  object D: TDateEdit\n"
           "    SettingManager = Styles\n" +
           extra +
           "  end\n"
           "  object E: TEdit\n"
           "  end\n"
           "end\n";
}

TEST_F(DateEditTest, LoadedAppliesTheSettingManager) {
    std::string twelve;
    // Twelve names, M1 to M12, are enough to replace the shared month-name table.
    for (int m = 1; m <= 12; ++m) twelve += " 'M" + std::to_string(m) + "'";
    TForm* form = ui_test::ReadForm(ManagedForm(twelve));
    auto* edit = static_cast<TDateEdit*>(form->FindComponent(u"D"));
    auto* other = static_cast<TWinControl*>(form->FindComponent(u"E"));
    // Focusing E first leaves D unfocused, so its plain Color can be read.
    other->SetFocus();
    EXPECT_EQ(edit->GetColor(), clAqua);
    // CalendarButton comes out true, with the button visible, even though the form data sets no
    // CalendarButton property.
    EXPECT_TRUE(edit->GetCalendarButton()) << "the setting's default";
    EXPECT_TRUE(edit->Button()->GetVisible());
    EXPECT_EQ(edit->GetCalendarResultType(), ctSolar);
    EXPECT_EQ(Show(faMonthNames[0]), "M1");
    EXPECT_EQ(Show(faMonthNames[11]), "M12");
    // The manager's FocusedColor applies while D has focus, and Color returns when focus leaves.
    edit->SetFocus();
    EXPECT_EQ(edit->GetColor(), clYellow);
    other->SetFocus();
    EXPECT_EQ(edit->GetColor(), clAqua);
    delete form;
}

TEST_F(DateEditTest, ElevenMonthNamesGiveTheDefaults) {
    std::string eleven;
    for (int m = 1; m <= 11; ++m) eleven += " 'M" + std::to_string(m) + "'";
    TForm* form = ui_test::ReadForm(ManagedForm(eleven));
    // With only eleven names, the table holds the built-in month names rather than a partial list.
    for (int m = 0; m < 12; ++m) EXPECT_EQ(Show(faMonthNames[m]), Show(FaDateTables::faMonthNames[m])) << m;
    auto* edit = static_cast<TDateEdit*>(form->FindComponent(u"D"));
    edit->SetText(u"1403/05/12");
    // Alphabetic spells the date out using the current month names, so month 5 appears under its
    // default name.
    EXPECT_NE(edit->Alphabetic().find(FaDateTables::faMonthNames[4]), String::npos);
    delete form;
    // After ResetMonthNames, every entry of the shared table is empty.
    ResetMonthNames();
    for (const String& name : faMonthNames) EXPECT_TRUE(name.empty());
}

TEST_F(DateEditTest, GregorianSettingConvertsTheLoadedDate) {
    TForm* form = ui_test::ReadForm(
        "object F: TForm\n"
        "  object Styles: TSmartSettingManager_ZEL\n"
        "    DateEdit.CalendarType = ctGregorian\n"
        "    DateEdit.CalendarButton = False\n"
        "  end\n"
        "  object D: TDateEdit\n"
        "    SettingManager = Styles\n"
        "  end\n"
        "end\n");
    auto* edit = static_cast<TDateEdit*>(form->FindComponent(u"D"));
    // The edit starts with today's date, and the Gregorian setting converts it after loading. That
    // gives 2024/08/02, spelled out in Gregorian by Alphabetic.
    EXPECT_EQ(Show(edit->GetText()), "2024/08/02");
    EXPECT_FALSE(edit->GetCalendarButton());
    EXPECT_EQ(Show(edit->Alphabetic()), Show(Alphabetic_ZEL_UNT::GregorianDate2Alphabetic(u"2024/08/02")));
    delete form;
}

TEST_F(DateEditTest, FormDataRoundTrip) {
    Edit->SetCalendarButton(true);
    Edit->SetCalendarResultType(ctSolar);
    // Writes the whole fixture form, so the edit is stored as "object Date: TDateEdit" with its
    // properties.
    const std::string data = WriteComponent(Form);
    EXPECT_NE(data.find("CalendarType = ctSolar"), std::string::npos) << data;
    EXPECT_NE(data.find("CalendarButton = True"), std::string::npos) << data;
    EXPECT_NE(data.find("AutoSelect = False"), std::string::npos) << data;
    EXPECT_NE(data.find("MaxLength = 10"), std::string::npos) << data;
    // If the button were written, a nested "object" would follow the edit's header line directly.
    EXPECT_EQ(data.find("object Date: TDateEdit\n    object"), std::string::npos) << "the button is not written";
}

// ---- Layout -------------------------------------------------------------------------

TEST_F(DateEditTest, CalendarButtonNarrowsTheTextOnTheLeft) {
    // Without a button, the text area starts 3 pixels in.
    const TRect without = Edit->EditRect();
    EXPECT_EQ(without.Left, 3);
    Edit->SetCalendarButton(true);
    const TRect with = Edit->EditRect();
    // The button sits 1 pixel in and is 2 pixels shorter than the edit, and the text area moves
    // right by the button's width. The right edge does not move.
    EXPECT_EQ(with.Left, Edit->Button()->GetWidth() + 3);
    EXPECT_EQ(with.Right, without.Right);
    EXPECT_EQ(Edit->Button()->Parent(), Edit);
    EXPECT_EQ(Edit->Button()->GetLeft(), 1);
    EXPECT_EQ(Edit->Button()->GetHeight(), Edit->GetHeight() - 2);
    // Turning the button off restores the 3-pixel margin and takes the button off the edit.
    Edit->SetCalendarButton(false);
    EXPECT_EQ(Edit->EditRect().Left, 3);
    EXPECT_EQ(Edit->Button()->Parent(), nullptr);
}

TEST_F(DateEditTest, HeightNeverBelowTheMinimum) {
    // A height below the minimum is raised to GetMinHeight, which is more than 4.
    Edit->SetHeight(4);
    EXPECT_EQ(Edit->GetHeight(), Edit->GetMinHeight());
    EXPECT_GT(Edit->GetMinHeight(), 4);
}

TEST_F(DateEditTest, EnabledReachesTheButton) {
    // Enabled is passed on to the calendar button.
    Edit->SetEnabled(false);
    EXPECT_FALSE(Edit->Button()->GetEnabled());
    Edit->SetEnabled(true);
    EXPECT_TRUE(Edit->Button()->GetEnabled());
}


// ---- Month calendar drop-down -------------------------------------------------------

TEST_F(DateEditTest, NoCalendarUnlessAskedFor) {
    Enter(u"1403/05/12");
    // Without DropDownCalendar, F4 and Alt+Down do nothing, and no grid object is made.
    Press(VK_F4);
    Press(VK_DOWN, TShiftState{ssAlt});
    EXPECT_FALSE(Edit->CalendarOpen());
    EXPECT_EQ(Edit->Calendar(), nullptr);
    EXPECT_FALSE(Edit->CalendarDropButton()->GetVisible());
}

TEST_F(DateEditTest, CalendarOpensOnTheDateAndEnterPicks) {
    int changes = 0;
    Edit->SetDropDownCalendar(true);
    Enter(u"1403/05/12");
    // The handler is attached after Enter, so only the pick below counts as a change.
    Edit->SetOnChange([&](TObject*) { ++changes; });
    Press(VK_F4);
    ASSERT_TRUE(Edit->CalendarOpen());
    MonthCalendar::TMonthCalendar* grid = Edit->Calendar();
    EXPECT_EQ(grid->GetDate(), EncodeDate(2024, 8, 2));
    EXPECT_EQ(grid->GetCalendarType(), ctSolar);
    // The grid opens on the edit's date in the edit's calendar, while keyboard focus stays on the
    // edit.
    EXPECT_TRUE(Edit->Focused()) << "the edit keeps the focus";
    // While the grid is open, the arrow and page keys move its date, not the text.
    Press(VK_LEFT);
    Press(VK_DOWN);
    Press(VK_NEXT);
    EXPECT_EQ(Show(Edit->GetText()), "1403/05/12") << "moving in the grid leaves the text";
    // Enter writes the grid's date, closes the grid, raises OnChange once and selects the day.
    Press(VK_RETURN);
    EXPECT_FALSE(Edit->CalendarOpen());
    EXPECT_EQ(Show(Edit->GetText()), "1403/06/20");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Selection(), std::make_pair(8, 2));
}

TEST_F(DateEditTest, DigitsTypedWhileTheCalendarShowsMoveItsGrid) {
    Edit->SetDropDownCalendar(true);
    Enter(u"1403/05/12");
    Press(VK_F4);
    ASSERT_TRUE(Edit->CalendarOpen());
    MonthCalendar::TMonthCalendar* grid = Edit->Calendar();
    // Each digit typed while the grid is open moves the grid to the date the half-typed text
    // names. "2" gives 1403/05/02, which is 23 July 2024.
    Type(u"2");
    EXPECT_EQ(grid->GetDate(), EncodeDate(2024, 7, 23)) << "1403/05/2 names the 2nd";
    Type(u"5");
    EXPECT_EQ(grid->GetDate(), EncodeDate(2024, 8, 15)) << "1403/05/25";
    // The month is selected, so "0" gives month 0, which names no date, and the grid keeps its
    // last date.
    Edit->SelectMonth();
    Type(u"0");
    EXPECT_EQ(grid->GetDate(), EncodeDate(2024, 8, 15)) << "a month of 0 names no date: the grid stays";
    // "9" completes month 09, and the grid follows to 1403/09/25, which is 15 December 2024.
    Type(u"9");
    EXPECT_EQ(grid->GetDate(), EncodeDate(2024, 12, 15)) << "1403/09/25";
    EXPECT_TRUE(Edit->CalendarOpen());
    Press(VK_RETURN);
    EXPECT_EQ(Show(Edit->GetText()), "1403/09/25") << "Enter picks the day the grid shows";
}

TEST_F(DateEditTest, EscAltUpAndF4CloseUnchanged) {
    Edit->SetDropDownCalendar(true);
    Enter(u"1403/05/12");
    // Each round opens the grid with Alt+Down, moves it, then closes with Esc, Alt+Up or F4. In
    // every case the text is left unchanged.
    for (auto [key, shift] : {std::pair<Word, TShiftState>{VK_ESCAPE, {}}, {VK_UP, TShiftState{ssAlt}}, {VK_F4, {}}}) {
        Press(VK_DOWN, TShiftState{ssAlt});
        ASSERT_TRUE(Edit->CalendarOpen());
        Press(VK_LEFT);
        Press(key, shift);
        EXPECT_FALSE(Edit->CalendarOpen()) << key;
        EXPECT_EQ(Show(Edit->GetText()), "1403/05/12") << key;
    }
}

TEST_F(DateEditTest, CalendarFollowsTheShownCalendarAndTheLimits) {
    Edit->SetDropDownCalendar(true);
    Edit->SetCalendarType(ctGregorian);
    // Both limits are given as Gregorian text because the edit shows Gregorian. The grid marks
    // days outside them as not selectable.
    Edit->SetMinDate(u"2024/08/01");
    Edit->SetMaxDate(u"2024/08/20");
    Enter(u"2024/08/02");
    Press(VK_F4);
    MonthCalendar::TMonthCalendar* grid = Edit->Calendar();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->GetCalendarType(), ctGregorian);
    EXPECT_EQ(grid->ShownMonth(), 8);
    EXPECT_FALSE(grid->IsSelectable(EncodeDate(2024, 7, 31)));
    EXPECT_FALSE(grid->IsSelectable(EncodeDate(2024, 8, 21)));
    // From 2024/08/02, the two Right presses end on 2024/08/01, the minimum, and Enter writes that
    // date.
    Press(VK_RIGHT);
    Press(VK_RIGHT);
    Press(VK_RETURN);
    EXPECT_EQ(Show(Edit->GetText()), "2024/08/01");
}

TEST_F(DateEditTest, DropButtonTogglesAndNarrowsTheText) {
    Edit->SetCalendarButton(true);
    Edit->SetDropDownCalendar(true);
    TDropButton* drop = Edit->CalendarDropButton();
    EXPECT_TRUE(drop->GetVisible());
    // The drop button sits right of the calendar button, and the text area starts after both
    // buttons plus 3 pixels.
    EXPECT_EQ(drop->GetLeft(), 1 + Edit->Button()->GetWidth());
    EXPECT_EQ(Edit->EditRect().Left, Edit->Button()->GetWidth() + drop->GetWidth() + 3);
    // Clicking the drop button toggles the grid while keeping focus on the edit.
    WS.Click(drop, 4, 4);
    EXPECT_TRUE(Edit->CalendarOpen());
    EXPECT_TRUE(Edit->Focused());
    WS.Click(drop, 4, 4);
    EXPECT_FALSE(Edit->CalendarOpen());
    // The third click reopens the grid, and turning DropDownCalendar off then closes it and
    // removes the drop button's space.
    WS.Click(drop, 4, 4);
    Edit->SetDropDownCalendar(false);
    EXPECT_FALSE(Edit->CalendarOpen());
    EXPECT_EQ(Edit->EditRect().Left, Edit->Button()->GetWidth() + 3);
}

TEST_F(DateEditTest, ReadOnlyShowsTheCalendarButPicksNothing) {
    Edit->SetDropDownCalendar(true);
    Edit->SetReadOnly(true);
    Enter(u"1403/05/12");
    Press(VK_F4);
    ASSERT_TRUE(Edit->CalendarOpen());
    Press(VK_LEFT);
    const int beeps = WS.BeepCount();
    // Read-only still opens and moves the grid, but Enter only closes it with one beep and writes
    // nothing.
    Press(VK_RETURN);
    EXPECT_FALSE(Edit->CalendarOpen());
    EXPECT_EQ(WS.BeepCount(), beeps + 1);
    EXPECT_EQ(Show(Edit->GetText()), "1403/05/12");
}

TEST_F(DateEditTest, FocusLeavingClosesTheCalendar) {
    Edit->SetDropDownCalendar(true);
    Enter(u"1403/05/12");
    Press(VK_F4);
    ASSERT_TRUE(Edit->CalendarOpen());
    // Moving focus to another control closes the grid.
    Other->SetFocus();
    EXPECT_FALSE(Edit->CalendarOpen());
}


// ---- Persian digits -----------------------------------------------------------------

TEST_F(DateEditTest, PersianDigitsCountWithNativeDigitInput) {
    // With native digit input on, Persian and Arabic-Indic digits count as digits. It is switched
    // off right after typing so later tests see the default.
    Application->Input().SetNativeDigitInput(true);
    Enter(u"1403/05/12");
    // Persian 2 and 5 complete the day and select the month, where the Arabic-Indic 1 lands,
    // giving "1403/1/25".
    Type(u"\u06F2\u06F5\u0661");
    Application->Input().SetNativeDigitInput(false);
    EXPECT_EQ(Show(Edit->GetText()), "1403/1/25") << "the text keeps ASCII digits";
    EXPECT_EQ(Edit->GetMonth(), 1);
}

TEST_F(DateEditTest, DigitShapesShowTheDateInPersianDigits) {
    // Paints the form and collects the text of every text draw operation.
    auto painted = [&](TCustomForm* form) {
        std::vector<String> texts;
        for (const TDrawOp& op : WS.Paint(form).Ops())
            if (op.Kind == TDrawOpKind::Text) texts.push_back(op.Text);
        return texts;
    };
    // The date 1403/05/12 written with Extended Arabic-Indic digits.
    const String persian = u"\u06F1\u06F4\u06F0\u06F3/\u06F0\u06F5/\u06F1\u06F2";
    EXPECT_THAT(painted(Form), ::testing::Not(::testing::Contains(persian))) << "off by default";
    // With native digit shapes on, the date is drawn in Persian digits while Text keeps ASCII. The
    // shapes are switched off again before the test ends.
    SetNativeDigitShapes(true);
    EXPECT_THAT(painted(Form), ::testing::Contains(persian));
    EXPECT_EQ(Show(Edit->GetText()), "1403/05/12") << "the stored text keeps ASCII digits";
    SetNativeDigitShapes(false);
}

}  // namespace
}  // namespace zelan::SmartDateEdit_ZEL_UNT
