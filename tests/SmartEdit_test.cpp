// The numeric edits: the value model, the key filter through the input
// dispatcher, grouping, focus and change events, the setting manager, spin
// buttons and layout, the calculator in the edit, form data, and where the
// twin differs.

#include "controls/SmartEdit_ZEL_UNT.h"
#include "controls/SmartEdit_ZEL_UNT_ZEL.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/classes/FormData.h"
#include "framework/rtl/Exceptions.h"
#include "framework/rtl/SysUtils.h"
#include "framework/ui/Clipbrd.h"
#include "framework/ui/Input.h"
#include "framework/ui/SystemMetrics.h"
#include "framework/ui/VirtualKeys.h"
#include "style/Message_ZEL_UNT.h"
#include "style/SmartSettingManager_ZEL_UNT.h"
#include "tests/SmartTestSupport.h"

namespace zelan {
namespace {

using SmartEdit_ZEL_UNT::TSmartEdit;
using SmartEdit_ZEL_UNT_ZEL::TSmartEdit_ZEL;
using ui_test::UiTest;
using ui_test::Utf8;
using namespace SmartEdit_ZEL_UNT;

// Tests two numeric edit controls, the base edit and its twin, by building them on a test form and
// driving them through the simulated input dispatcher `WS`, which types keys, clicks, paints and
// counts beeps. The fixture adds edits with generated names, places the caret and counts open
// tooltip balloons. Each test then checks text, caret, value, events, layout or streamed form
// data. Several suites are parameterised by case tables whose `Name` field becomes the gtest case
// name. Tests that change the decimal separator rely on the fixture's destructor to restore the
// format settings.
class SmartEditTest : public UiTest {
protected:
    ~SmartEditTest() override {
        // Walks the screen's forms from the last index down, so if deleting a balloon removes it
        // from the list, the forms still to be visited keep their indices; balloons left open by
        // the calculator tests would otherwise outlive the test.
        for (int i = Screen->FormCount() - 1; i >= 0; --i)
            if (auto* b = dynamic_cast<Message_ZEL_UNT::TToolTipBalloon*>(Screen->Forms(i))) delete b;
        // Undoes tests that set `FormatSettings().DecimalSeparator` to a comma, so later tests
        // read and write numbers with the default separator.
        ResetFormatSettings();
    }

    // The first is named Amount, the next Amount2, Amount3 ...
    template <class T = TSmartEdit>
    T* AddEdit(TEditType type = etNumeric, const String& text = u"0") {
        auto* edit = new T(Form);
        // `FEdits` counts edits across the whole test, so a test that deletes an edit and adds
        // another still gets a fresh name; `FormDataRoundTrips` relies on the first one being
        // `Amount`.
        edit->SetName(++FEdits == 1 ? String(u"Amount") : u"Amount" + IntToStr(FEdits));
        edit->SetBounds(20, 20, 160, 24);
        edit->SetParent(Form);
        // The twin declares its own `TEditType`, so the shared enum value is cast to the type of
        // `T` being created.
        edit->SetEditType(static_cast<typename T::TEditType>(type));
        // The text is set after the edit type because switching the type rewrites the text
        // (non-numeric text becomes "0", currency regroups), and the caller's text should be the
        // one that ends up in the edit.
        edit->SetText(text);
        return edit;
    }

    // Focuses `edit` with the caret at `caret` (-1: the end) and nothing selected.
    void FocusAt(TCustomEdit* edit, int caret = -1) {
        edit->SetFocus();
        edit->SetSelStart(caret < 0 ? static_cast<int>(edit->GetText().size()) : caret);
    }

    // Counts balloons currently open; the calculator tests expect exactly one after a refused
    // division or a negative currency result.
    int Balloons() const {
        int n = 0;
        for (int i = 0; i < Screen->FormCount(); ++i)
            if (dynamic_cast<Message_ZEL_UNT::TToolTipBalloon*>(Screen->Forms(i)) != nullptr) ++n;
        return n;
    }

private:
    // Running count behind the `Amount`, `Amount2`, ... names; only `AddEdit` increments it.
    int FEdits = 0;
};

// ---- Key filter ------------------------------------------------------------------

struct TKeyCase {
    const char* Name;
    TEditType Type;
    TValueType ValueType;
    int Precision;
    const char16_t* Text;
    // With -1 the caret goes to the end of `Text`, using the same convention as `FocusAt`.
    int Caret;  // -1: the end
    const char16_t* Typed;
    const char16_t* Expected;
    int ExpectedCaret;
    // Beeps expected from the whole typed string, one per refused keystroke; for example, ".."
    // after "7" gives one beep for the second point.
    int Beeps;
};

class SmartEditKeys : public SmartEditTest, public ::testing::WithParamInterface<TKeyCase> {};

TEST_P(SmartEditKeys, FilterAndInsert) {
    const TKeyCase& c = GetParam();
    TSmartEdit* edit = AddEdit(c.Type, c.Text);
    edit->SetValueType(c.ValueType);
    edit->SetPrecision(static_cast<std::uint8_t>(c.Precision));
    // The text is set again after the value type and precision change, because
    // `SetValueType(vtInt)` rewrites the text (12.9 becomes 12) and the case's `Text` must be what
    // the keys land on.
    edit->SetText(c.Text);
    FocusAt(edit, c.Caret);
    // Keys go through the input dispatcher, so the edit's key filter sees them as real keystrokes;
    // `Expected` and `ExpectedCaret` are checked after the whole string has been typed.
    WS.TypeText(c.Typed);
    EXPECT_EQ(Utf8(edit->GetText()), Utf8(c.Expected));
    EXPECT_EQ(edit->GetSelStart(), c.ExpectedCaret);
    EXPECT_EQ(edit->GetSelLength(), 0);
    EXPECT_EQ(WS.BeepCount(), c.Beeps);
}

// Worked cases: with precision 2, "1.25" with the caret at the end refuses "3" because the
// fraction already has two digits, but with the caret at 1 it becomes "13.25", caret 2. For
// `CaretKeepsDistanceFromEnd`, "123,456" has length 7 and caret 0, so the caret sits 7 from the
// end; typing 9 regroups to "9,123,456" (length 9), and the caret lands at 9 - 7 = 2.
INSTANTIATE_TEST_SUITE_P(
    Filter, SmartEditKeys,
    ::testing::Values(
        TKeyCase{"DigitReplacesZero", etNumeric, vtFloat, 0, u"0", -1, u"5", u"5", 1, 0},
        TKeyCase{"ZeroOnZero", etNumeric, vtFloat, 0, u"0", -1, u"0", u"0", 1, 0},
        TKeyCase{"LetterBeeps", etNumeric, vtFloat, 0, u"12", -1, u"a", u"12", 2, 1},
        TKeyCase{"MinusBeeps", etNumeric, vtFloat, 0, u"12", -1, u"-", u"12", 2, 1},
        TKeyCase{"PointInIntegerEdit", etNumeric, vtInt, 2, u"12", -1, u".", u"12", 2, 1},
        TKeyCase{"PointWithPrecisionZero", etNumeric, vtFloat, 0, u"12", -1, u".", u"12", 2, 1},
        TKeyCase{"FractionFull", etNumeric, vtFloat, 2, u"1.25", -1, u"3", u"1.25", 4, 1},
        TKeyCase{"IntegerPartFree", etNumeric, vtFloat, 2, u"1.25", 1, u"3", u"13.25", 2, 0},
        TKeyCase{"BackspaceOnOneLeavesZero", etNumeric, vtFloat, 0, u"7", -1, u"\b", u"0", 1, 0},
        TKeyCase{"PointAfterOneCharacter", etNumeric, vtFloat, 2, u"7", -1, u"..", u"7.", 2, 1},
        TKeyCase{"TextEditTakesAnything", etString, vtFloat, 0, u"", -1, u"a-1", u"a-1", 3, 0},
        TKeyCase{"TextEditDropsEnter", etString, vtFloat, 0, u"ab", -1, u"\r", u"ab", 2, 0},
        TKeyCase{"PersianDigitsAsTyped", etNumeric, vtFloat, 0, u"0", -1, u"\u06F1\u06F2", u"\u06F1\u06F2", 2, 0},
        TKeyCase{"CurrencyGroupsWhileTyping", etCurrency, vtFloat, 0, u"0", -1, u"1234567", u"1,234,567", 9, 0},
        TKeyCase{"CurrencyGroupsPersianDigits", etCurrency, vtFloat, 0, u"0", -1,
                 u"\u06F1\u06F2\u06F3\u06F4", u"\u06F1,\u06F2\u06F3\u06F4", 5, 0},
        TKeyCase{"CaretKeepsDistanceFromEnd", etCurrency, vtFloat, 0, u"123,456", 0, u"9", u"9,123,456", 2, 0},
        TKeyCase{"CurrencyFraction", etCurrency, vtFloat, 2, u"1,234", -1, u".56", u"1,234.56", 8, 0}),
    [](const auto& info) { return std::string(info.param.Name); });

// Typing at the end one digit at a time, each regrouping must leave the caret at the new end even
// though a comma is inserted before it, as at the fourth digit ("123" becomes "1,234").
TEST_F(SmartEditTest, EachKeystrokeKeepsTheCaretAtItsDistanceFromTheEnd) {
    TSmartEdit* edit = AddEdit(etCurrency);
    FocusAt(edit);
    std::vector<std::string> texts;
    for (Char c : String(u"1234567")) {
        WS.KeyChar(c);
        texts.push_back(Utf8(edit->GetText()));
        EXPECT_EQ(edit->GetSelStart(), static_cast<int>(edit->GetText().size()));
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"1", "12", "123", "1,234", "12,345", "123,456", "1,234,567"}));
}

TEST_F(SmartEditTest, ReadOnlyRefusesWithABeep) {
    TSmartEdit* edit = AddEdit(etNumeric, u"12");
    // Disabling the editor is expected to make the edit read-only, so the typed "3" is refused
    // with exactly one beep and the text stays "12".
    edit->SetEditorEnabled(false);
    EXPECT_TRUE(edit->GetReadOnly());
    FocusAt(edit);
    WS.TypeText(u"3");
    EXPECT_EQ(Utf8(edit->GetText()), "12");
    EXPECT_EQ(WS.BeepCount(), 1);
}

TEST_F(SmartEditTest, HostKeyPressSeesOnlyAcceptedKeys) {
    TSmartEdit* edit = AddEdit(etNumeric, u"12");
    std::u16string seen;
    // The host handler records every key that reaches it; in "a3" the filter refuses "a" before
    // the host sees it, so only "3" is recorded.
    edit->SetOnKeyPress([&](TObject*, Char& key) { seen.push_back(key); });
    FocusAt(edit);
    WS.TypeText(u"a3");
    EXPECT_EQ(Utf8(seen), "3");
}

// ---- The locale's separator --------------------------------------------------------

TEST_F(SmartEditTest, CurrencyDecimalPointIsADotUnderAnyLocale) {
    // The locale's decimal separator is a comma here, which a currency edit must not use, because
    // the comma is its grouping character.
    FormatSettings().DecimalSeparator = u',';
    TSmartEdit* edit = AddEdit(etCurrency);
    edit->SetPrecision(2);
    FocusAt(edit);
    // The typed comma is taken as the decimal point and shown as ".", giving "1,234.5", not a
    // grouping comma.
    WS.TypeText(u"1234,5");
    EXPECT_EQ(Utf8(edit->GetText()), "1,234.5");
    WS.TypeText(u"6");
    EXPECT_EQ(Utf8(edit->GetText()), "1,234.56") << "regrouping keeps the fraction";
    EXPECT_EQ(edit->GetValue(), 1234.56L);
    // `SetValue` also writes a dot, whatever the locale, and groups the integer part: 98765.4
    // becomes "98,765.4".
    edit->SetValue(98765.4L);
    EXPECT_EQ(Utf8(edit->GetText()), "98,765.4");
}

TEST_F(SmartEditTest, NumberEditKeepsTheLocaleSeparator) {
    FormatSettings().DecimalSeparator = u',';
    TSmartEdit* edit = AddEdit(etNumeric);
    edit->SetPrecision(2);
    // A plain numeric edit writes with the locale's comma, so 2.5 shows as "2,5" and reads back as
    // 2.5.
    edit->SetValue(2.5L);
    EXPECT_EQ(Utf8(edit->GetText()), "2,5");
    EXPECT_EQ(edit->GetValue(), 2.5L);
}

// ---- Value -------------------------------------------------------------------------

struct TValueCase {
    const char* Name;
    TEditType Type;
    int Precision;
    // The value passed to `SetValue`; `Text` is the exact string the edit is expected to show for
    // it with `Precision` digits.
    Extended Written;
    const char16_t* Text;
};

class SmartEditValue : public SmartEditTest, public ::testing::WithParamInterface<TValueCase> {};

TEST_P(SmartEditValue, WritesText) {
    const TValueCase& c = GetParam();
    TSmartEdit* edit = AddEdit(c.Type);
    edit->SetPrecision(static_cast<std::uint8_t>(c.Precision));
    edit->SetValue(c.Written);
    EXPECT_EQ(Utf8(edit->GetText()), Utf8(c.Text));
}

// Rounding at precision 0 is half to even (2.5 to "2", 3.5 to "4"), trailing fractional zeros are
// dropped (1234.50 at precision 3 gives "1234.5"), and 1E15 is written in exponent form even at
// precision 0.
INSTANTIATE_TEST_SUITE_P(Writing, SmartEditValue,
                         ::testing::Values(TValueCase{"TieToEvenDown", etNumeric, 0, 2.5L, u"2"},
                                           TValueCase{"TieToEvenUp", etNumeric, 0, 3.5L, u"4"},
                                           TValueCase{"CurrencyGrouped", etCurrency, 1, 1234.5L, u"1,234.5"},
                                           TValueCase{"TrailingZerosDropped", etNumeric, 3, 1234.50L, u"1234.5"},
                                           TValueCase{"Negative", etNumeric, 0, -3, u"-3"},
                                           TValueCase{"SmallFixed", etNumeric, 4, 0.0001L, u"0.0001"},
                                           TValueCase{"LargeScientific", etNumeric, 0, 1E15L, u"1E15"}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(SmartEditTest, ReadingValue) {
    struct TCase {
        const char16_t* Text;
        Extended Value;
    };
    TSmartEdit* edit = AddEdit(etCurrency);
    // Unparsable and empty text both read as 0; grouping commas are skipped, and digits of the
    // other scripts in the table read as their numeric values, including the ".5" fraction.
    for (const TCase& c : {TCase{u"abc", 0}, TCase{u"", 0}, TCase{u"1,234,567", 1234567},
                           TCase{u"\u06F1\u06F2,\u06F3\u06F4\u06F5", 12345}, TCase{u"\u0661\u0662.5", 12.5L}}) {
        edit->SetText(c.Text);
        EXPECT_EQ(edit->GetValue(), c.Value) << Utf8(c.Text);
    }
}

TEST_F(SmartEditTest, PersianDigitsTypedReadAsTheirValue) {
    TSmartEdit* edit = AddEdit(etCurrency);
    FocusAt(edit);
    // Persian digits typed into a currency edit give the numeric value 25000, and `Alphabetic` is
    // expected to produce words for it.
    WS.TypeText(u"\u06F2\u06F5\u06F0\u06F0\u06F0");
    EXPECT_EQ(edit->GetValue(), 25000);
    EXPECT_EQ(Utf8(edit->Alphabetic()).empty(), false);
}

// ---- Edit type and value type --------------------------------------------------------

TEST_F(SmartEditTest, EditTypeSwitchesTextAndMaxLength) {
    // The edit is created directly rather than through `AddEdit`, so it starts as a text edit
    // holding non-numeric text and the first switch to numeric can be observed.
    auto* edit = new TSmartEdit(Form);
    edit->SetParent(Form);
    edit->SetText(u"abc");
    // Switching to numeric replaces the unparsable "abc" with "0" and is expected to set a length
    // limit of 15.
    edit->SetEditType(etNumeric);
    EXPECT_EQ(Utf8(edit->GetText()), "0");
    EXPECT_EQ(edit->GetMaxLength(), 15);
    edit->SetText(u"1234567");
    // Currency regroups "1234567" and keeps the limit that numeric already set; switching back to
    // numeric strips the grouping again.
    edit->SetEditType(etCurrency);
    EXPECT_EQ(Utf8(edit->GetText()), "1,234,567");
    EXPECT_EQ(edit->GetMaxLength(), 15) << "a limit already set stays";
    edit->SetEditType(etNumeric);
    EXPECT_EQ(Utf8(edit->GetText()), "1234567");
    // Going to a text edit clears the 15 to 0, but a limit of 10 set by hand survives a round trip
    // through currency and back.
    edit->SetEditType(etString);
    EXPECT_EQ(edit->GetMaxLength(), 0);
    edit->SetMaxLength(10);
    edit->SetEditType(etCurrency);
    edit->SetEditType(etString);
    EXPECT_EQ(edit->GetMaxLength(), 10);
}

TEST_F(SmartEditTest, IntegerValueTypeCutsTowardZero) {
    // Conversion to the integer value type truncates toward zero on both signs: 12.9 gives 12 and
    // -12.9 gives -12, not -13.
    for (const auto& [text, expected] : {std::pair{u"12.9", "12"}, std::pair{u"-12.9", "-12"}}) {
        TSmartEdit* edit = AddEdit(etNumeric, text);
        edit->SetValueType(vtInt);
        EXPECT_EQ(Utf8(edit->GetText()), expected);
        // Each edit is deleted before the next is added; the name counter still advances, so the
        // second edit is `Amount2`.
        delete edit;
    }
}

TEST_F(SmartEditTest, EmptinessClearAndDelete) {
    TSmartEdit* text = AddEdit(etString, u"");
    // An empty text edit is empty, but "0" is not; a numeric edit holding "0" counts as empty.
    EXPECT_TRUE(text->IsEmpty());
    text->SetText(u"0");
    EXPECT_FALSE(text->IsEmpty());
    TSmartEdit* number = AddEdit(etNumeric, u"0");
    EXPECT_TRUE(number->IsEmpty());
    number->SetText(u"123");
    FocusAt(number);
    number->SelectAll();
    // Deleting the whole selection leaves "0" in a numeric edit but an empty string in a text
    // edit.
    WS.PressKey(VK_DELETE);
    EXPECT_EQ(Utf8(number->GetText()), "0");
    text->SetText(u"123");
    FocusAt(text);
    text->SelectAll();
    WS.PressKey(VK_DELETE);
    EXPECT_EQ(Utf8(text->GetText()), "");
}

TEST_F(SmartEditTest, CalculatorNeedsANumberEdit) {
    TSmartEdit* edit = AddEdit(etString, u"x");
    try {
        // Turning the calculator on for a text edit throws `EInvalidOperation` with the
        // `CalculatorNeedsNumberText` message. The checks that follow expect the calculator flag
        // to stay off and the drop button to stay unparented.
        edit->SetCalculator(true);
        FAIL() << "no error";
    } catch (const EInvalidOperation& e) {
        EXPECT_EQ(Utf8(e.Message()), Utf8(CalculatorNeedsNumberText));
    }
    EXPECT_FALSE(edit->GetCalculator());
    EXPECT_EQ(edit->GetButton()->Parent(), nullptr);
}

// A number in the right-to-left edit reads as a number: laid out left to
// right, the minus at the left (a click at the line's left end lands before
// it); a text edit lays its text out right to left.
TEST_F(SmartEditTest, NumbersAreLaidOutLeftToRightTextRightToLeft) {
    struct TCase {
        TEditType Type;
        const char16_t* Text;
        TReadingDirection Layout;
        int IndexAtLeft;  // where a click at the text's left end lands
    };
    // `IndexAtLeft` is the caret index after a click at the text's left pixel: before the minus
    // for left-to-right numbers, 1 for the right-to-left text edit.
    const TCase cases[] = {
        {etNumeric, u"-7", TReadingDirection::LeftToRight, 0},
        {etCurrency, u"-1,250", TReadingDirection::LeftToRight, 0},
        {etString, u"-7", TReadingDirection::RightToLeft, 1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(Utf8(c.Text));
        TSmartEdit* edit = AddEdit(c.Type, c.Text);
        ASSERT_EQ(edit->GetText(), c.Text);
        // Paints the form and looks up the draw operation for the text, which gives both the
        // reading direction and the text's bounds in form coordinates.
        const TDrawOp* text = WS.Paint(Form).FindText(c.Text);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->Direction, c.Layout);
        // The paint bounds are in form coordinates and `AddEdit` puts the edit at x = 20, so `Left
        // - 20` converts to edit coordinates and +1 lands one pixel inside the text; y = 12 is the
        // middle of the 24-pixel height.
        WS.Click(edit, text->Bounds.Left - 20 + 1, 12);
        EXPECT_EQ(edit->GetSelStart(), c.IndexAtLeft);
        delete edit;
    }
}

// ---- Words ---------------------------------------------------------------------------

TEST_F(SmartEditTest, AlphabeticWithAmountUnit) {
    TSmartEdit* edit = AddEdit(etCurrency, u"1,500");
    // Words for 1,500 with no unit are captured first; the unit cases then expect exactly these
    // words followed by the unit's suffix.
    const String words = edit->Alphabetic();
    ASSERT_FALSE(words.empty());
    EXPECT_EQ(edit->GetAmountUnit(), auNone);
    edit->SetAmountUnit(auRial);
    EXPECT_EQ(Utf8(edit->Alphabetic()), Utf8(words + String(RialSuffix)));
    edit->SetAmountUnit(auToman);
    EXPECT_EQ(Utf8(edit->Alphabetic()), Utf8(words + String(TomanSuffix)));
    // "12.5" gets no words, and then no suffix either, so the result is empty rather than a lone
    // unit; a text edit gives no words at all.
    edit->SetText(u"12.5");
    EXPECT_EQ(Utf8(edit->Alphabetic()), "") << "no unit after words that are not there";
    TSmartEdit* text = AddEdit(etString, u"100");
    EXPECT_EQ(Utf8(text->Alphabetic()), "");
}

// ---- Change events -----------------------------------------------------------------

TEST_F(SmartEditTest, EditValueChangeComparesTextAtExit) {
    TSmartEdit* edit = AddEdit(etNumeric, u"10");
    auto* other = AddEdit(etNumeric, u"0");
    int changes = 0;
    // `OnEditValueChange` compares the text at focus exit with the text recorded at entry;
    // focusing and leaving without typing reports nothing.
    edit->SetOnEditValueChange([&](TObject* sender) {
        EXPECT_EQ(sender, edit);
        ++changes;
    });
    FocusAt(edit);
    other->SetFocus();
    EXPECT_EQ(changes, 0);
    FocusAt(edit);
    // Backspace removes the trailing 0 of "10", leaving "1", and the typed 1 makes "11"; that
    // differs from "10", so the exit fires once.
    WS.TypeText(u"\b1");
    EXPECT_EQ(Utf8(edit->GetText()), "11");
    other->SetFocus();
    EXPECT_EQ(changes, 1);
}

TEST_F(SmartEditTest, SetValueReportsAndRecords) {
    TSmartEdit* edit = AddEdit(etNumeric, u"4");
    auto* other = AddEdit(etNumeric, u"0");
    FocusAt(edit);
    int changes = 0;
    edit->SetOnEditValueChange([&](TObject*) { ++changes; });
    // `SetValue` reports once when the value changes and not again for the same value; it also
    // records the new text, so leaving afterwards reports nothing.
    edit->SetValue(5);
    EXPECT_EQ(changes, 1);
    edit->SetValue(5);
    EXPECT_EQ(changes, 1);
    other->SetFocus();
    EXPECT_EQ(changes, 1) << "leaving with the recorded text reports nothing";
    // `PostEditValue` fires the event on request even though the text matches the recorded one.
    edit->PostEditValue();
    EXPECT_EQ(changes, 2);
}

TEST_F(SmartEditTest, RegroupingFiresOnChangeTwiceNestedFirst) {
    TSmartEdit* edit = AddEdit(etCurrency, u"123");
    std::vector<std::string> seen;
    edit->SetOnChange([&](TObject*) { seen.push_back(Utf8(edit->GetText())); });
    FocusAt(edit);
    // Typing "4" into "123" fires `OnChange` twice: once from the regrouping's own text change and
    // once for the keystroke, and by then both see the grouped "1,234".
    WS.TypeText(u"4");
    EXPECT_EQ(seen, (std::vector<std::string>{"1,234", "1,234"}));
}

// ---- Paste and cut ---------------------------------------------------------------------

TEST_F(SmartEditTest, PasteIsRegroupedAndRefusedWhenReadOnly) {
    TSmartEdit* edit = AddEdit(etCurrency, u"0");
    FocusAt(edit);
    edit->SelectAll();
    // The pasted text contains a letter; the edit is expected to end up with the digits regrouped
    // as "12,345".
    Clipboard()->SetAsText(u"12345x");
    edit->PasteFromClipboard();
    EXPECT_EQ(Utf8(edit->GetText()), "12,345") << "pasted text is not filtered, but regrouped";
    edit->SetEditorEnabled(false);
    Clipboard()->SetAsText(u"9");
    edit->SelectAll();
    // Both paste and cut are tried on the read-only edit; neither may change the text, and unlike
    // typed keys they must not beep.
    edit->PasteFromClipboard();
    edit->CutToClipboard();
    EXPECT_EQ(Utf8(edit->GetText()), "12,345");
    EXPECT_EQ(WS.BeepCount(), 0) << "a refused paste or cut is silent";
}

// ---- Setting manager -----------------------------------------------------------------

struct TManagerCase {
    const char* Name;
    SmartSettingManager_ZEL_UNT::TCalculatorMode Mode;
    TEditType Type;
    // `OwnCalculator` is the edit's own `Calculator` property in the form data; `Calculator` and
    // `Precision` are the values expected once the manager has been applied.
    bool OwnCalculator;
    bool Calculator;
    int Precision;
};

class SmartEditManager : public SmartEditTest, public ::testing::WithParamInterface<TManagerCase> {};

TEST_P(SmartEditManager, AppliedAfterLoading) {
    using namespace SmartSettingManager_ZEL_UNT;
    const TManagerCase& c = GetParam();
    // Only two edit types are written into the form text, and any type other than currency is
    // written as `etNumeric`.
    const std::string type = c.Type == etCurrency ? "etCurrency" : "etNumeric";
    // The manager object appears before the edit that references it, and the edit's `Calculator`
    // is written before `SettingManager`, so the test sees what the manager does to a value
    // already read.
    const std::string data = "object F: TForm\n  object First: TEdit\n  end\n  object M: TSmartSettingManager_ZEL\n    EditStyle.Color = clAqua\n"
                             "    EditStyle.CalculatorMode = " +
                             Utf8(ZelanEnumInfo(c.Mode).Name(c.Mode)) +
                             "\n    EditStyle.PrecisionCurrency = 2\n    EditStyle.PrecisionNumeric = 3\n  end\n"
                             "  object E: TSmartEdit\n    EditType = " +
                             type + "\n    Calculator = " + (c.OwnCalculator ? "True" : "False") +
                             "\n    SettingManager = M\n  end\nend\n";
    TForm* form = ui_test::ReadForm(data);
    ASSERT_NE(form, nullptr);
    auto* edit = dynamic_cast<TSmartEdit*>(form->FindComponent(u"E"));
    ASSERT_NE(edit, nullptr);
    // `clAqua` comes only from the manager's `EditStyle.Color`, so seeing it proves the manager
    // was applied after loading.
    EXPECT_EQ(edit->GetColor(), clAqua);
    EXPECT_EQ(edit->GetCalculator(), c.Calculator);
    EXPECT_EQ(edit->GetPrecision(), c.Precision);
    delete form;
}

// The mode decides the calculator: `cmNone` turns an edit's own calculator off, `cmCurrency` turns
// it on only for currency edits, `cmNumeric` only for numeric ones, `cmBoth` for either, and
// `cmDefualt` keeps the edit's own setting. Precision follows the edit type, giving 2 for currency
// and 3 for numeric.
INSTANTIATE_TEST_SUITE_P(
    Modes, SmartEditManager,
    ::testing::Values(TManagerCase{"NoneSwitchesOff", SmartSettingManager_ZEL_UNT::cmNone, etCurrency, true, false, 2},
                      TManagerCase{"CurrencyOnCurrency", SmartSettingManager_ZEL_UNT::cmCurrency, etCurrency, false,
                                   true, 2},
                      TManagerCase{"CurrencyLeavesNumeric", SmartSettingManager_ZEL_UNT::cmCurrency, etNumeric,
                                   false, false, 3},
                      TManagerCase{"NumericOnNumeric", SmartSettingManager_ZEL_UNT::cmNumeric, etNumeric, false,
                                   true, 3},
                      TManagerCase{"BothOnCurrency", SmartSettingManager_ZEL_UNT::cmBoth, etCurrency, false, true,
                                   2},
                      TManagerCase{"DefaultKeepsOwn", SmartSettingManager_ZEL_UNT::cmDefualt, etNumeric, true, true,
                                   3}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(SmartEditTest, ManagerColoursAtFocusEntryAndExit) {
    // No colours are set on the manager, so focusing and leaving the edit must show the manager's
    // default entry and exit colours.
    SmartSettingManager_ZEL_UNT::TSmartSettingManager_ZEL manager(Form);
    TSmartEdit* edit = AddEdit(etNumeric);
    auto* other = AddEdit(etNumeric);
    edit->SetSettingManager(&manager);
    FocusAt(edit);
    EXPECT_EQ(edit->GetColor(), clYellow);
    other->SetFocus();
    EXPECT_EQ(edit->GetColor(), clWindow);
}

// ---- Form data -------------------------------------------------------------------------

TEST_F(SmartEditTest, TextIsReadBeforeTheEditType) {
    // In this form data `Text` precedes `EditType`, so the text is read first and then replaced by
    // "0" when the numeric type is applied.
    TForm* form = ui_test::ReadForm(
        "object F: TForm\n  object E: TSmartEdit_ZEL\n    Text = '123'\n    EditType = etNumeric\n  end\nend\n");
    ASSERT_NE(form, nullptr);
    auto* edit = dynamic_cast<TSmartEdit_ZEL*>(form->FindComponent(u"E"));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(Utf8(edit->GetText()), "0");
    delete form;
}

TEST_F(SmartEditTest, FormDataRoundTrips) {
    TSmartEdit* edit = AddEdit(etCurrency, u"1,500");
    edit->SetCalculator(true);
    edit->SetPrecision(2);
    edit->SetAmountUnit(auToman);
    // Each sub-object gets a non-default value so the round trip can show that every one of them
    // is streamed.
    edit->GetSpinButtons()->SetIncrement(5);
    edit->GetExtraButtons()->SetExtra2(u"\u0645\u0627\u0644\u06CC\u0627\u062A");
    edit->GetCalculatorLook()->SetButtonWidth(30);
    // The form is written and read back, and the copy is looked up as `Amount` because this was
    // the first edit added.
    const std::string data = WriteComponent(Form);
    TForm* copy = ui_test::ReadForm(data);
    ASSERT_NE(copy, nullptr);
    auto* read = dynamic_cast<TSmartEdit*>(copy->FindComponent(u"Amount"));
    ASSERT_NE(read, nullptr) << data;
    EXPECT_EQ(Utf8(read->GetText()), "1,500");
    EXPECT_TRUE(read->GetCalculator());
    EXPECT_EQ(read->GetPrecision(), 2);
    EXPECT_EQ(read->GetAmountUnit(), auToman);
    EXPECT_EQ(read->GetSpinButtons()->GetIncrement(), 5);
    EXPECT_EQ(Utf8(read->GetExtraButtons()->GetExtra2()), Utf8(u"\u0645\u0627\u0644\u06CC\u0627\u062A"));
    EXPECT_EQ(read->GetCalculatorLook()->GetButtonWidth(), 30);
    // The spin and drop buttons are created by the edit itself, so neither they nor the built-in
    // glyph may appear in the stream.
    EXPECT_EQ(data.find("TSpinButton"), std::string::npos) << "the child buttons are not written";
    EXPECT_EQ(data.find("ButtonGlyph"), std::string::npos) << "nor the built-in glyph";
    delete copy;
}

// ---- Spin buttons and range ------------------------------------------------------------

TEST_F(SmartEditTest, SpinRangeFiltersAndClamps) {
    TSmartEdit* edit = AddEdit(etNumeric, u"0");
    auto* other = AddEdit(etNumeric);
    edit->GetSpinButtons()->SetVisible(true);
    FocusAt(edit);
    // With the spin buttons visible, Enter is refused with a beep and the text stays "0".
    WS.TypeText(u"\r");
    EXPECT_EQ(WS.BeepCount(), 1);
    EXPECT_EQ(Utf8(edit->GetText()), "0");
    // Leaving the edit clamps "0" to the range's minimum, which the result shows as 1.
    other->SetFocus();
    EXPECT_EQ(Utf8(edit->GetText()), "1") << "leaving clamps to MinValue";
}

TEST_F(SmartEditTest, ValidateRangeWithoutVisibleButtons) {
    TSmartEdit* edit = AddEdit(etNumeric);
    // Range validation is on without visible buttons, so `SetValue(0)` is clamped to the minimum
    // of 1 as well.
    edit->GetSpinButtons()->SetValidateRange(true);
    edit->SetValue(0);
    EXPECT_EQ(Utf8(edit->GetText()), "1");
    edit->GetSpinButtons()->SetMinValue(0);
    // With equal limits, 0 and 0, no range applies, and -50 is written unchanged.
    edit->GetSpinButtons()->SetMaxValue(0);
    edit->SetValue(-50);
    EXPECT_EQ(Utf8(edit->GetText()), "-50") << "equal limits: no range";
}

struct TStepCase {
    const char* Name;
    int Increment;
    int Precision;
    const char16_t* Text;
    bool Up;
    const char16_t* Expected;
};

class SmartEditStep : public SmartEditTest, public ::testing::WithParamInterface<TStepCase> {};

TEST_P(SmartEditStep, ClicksStepAndClamp) {
    const TStepCase& c = GetParam();
    TSmartEdit* edit = AddEdit(etNumeric, c.Text);
    edit->SetPrecision(static_cast<std::uint8_t>(c.Precision));
    edit->GetSpinButtons()->SetIncrement(c.Increment);
    edit->GetSpinButtons()->SetVisible(true);
    auto* spin = edit->SpinButton();
    ASSERT_EQ(spin->Parent(), edit);
    // The up and down halves are returned as different types, so the up one is cast to make both
    // sides of the conditional `TSpeedButton*`.
    TSpeedButton* half = c.Up ? static_cast<TSpeedButton*>(spin->UpButton()) : spin->DownButton();
    WS.Click(half, 3, 3);
    EXPECT_EQ(Utf8(edit->GetText()), Utf8(c.Expected));
}

// With increment 5: 2.5 steps up to 7.5, and 2.5 - 5 = -2.5 is clamped to 1; at 999999 a step up
// leaves the text unchanged.
INSTANTIATE_TEST_SUITE_P(Steps, SmartEditStep,
                         ::testing::Values(TStepCase{"Up", 5, 1, u"2.5", true, u"7.5"},
                                           TStepCase{"DownClamped", 5, 1, u"2.5", false, u"1"},
                                           TStepCase{"UpAtMaximum", 1, 0, u"999999", true, u"999999"}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(SmartEditTest, SteppingAReadOnlyEditBeeps) {
    TSmartEdit* edit = AddEdit(etNumeric, u"5");
    edit->GetSpinButtons()->SetVisible(true);
    edit->SetEditorEnabled(false);
    // A spin click on a read-only edit is refused with one beep, the same way a typed key is.
    WS.Click(edit->SpinButton()->UpButton(), 3, 3);
    EXPECT_EQ(Utf8(edit->GetText()), "5");
    EXPECT_EQ(WS.BeepCount(), 1);
}

TEST_F(SmartEditTest, LayoutOfChildrenAndText) {
    TSmartEdit* edit = AddEdit(etCurrency);
    TRect r;
    // `EM_GETRECT` gives the formatting rectangle; with no children its left edge is 3.
    edit->Perform(EM_GETRECT, 0, reinterpret_cast<LPARAM>(&r));
    EXPECT_EQ(r.Left, 3);
    edit->GetSpinButtons()->SetVisible(true);
    edit->Perform(EM_GETRECT, 0, reinterpret_cast<LPARAM>(&r));
    // The visible spin button sits at x = 1 and pushes the text right by its own width.
    EXPECT_EQ(r.Left, edit->SpinButton()->GetWidth() + 3);
    EXPECT_EQ(edit->SpinButton()->GetLeft(), 1);
    edit->SetCalculator(true);
    edit->Perform(EM_GETRECT, 0, reinterpret_cast<LPARAM>(&r));
    // With the calculator on, the drop button takes the left side, and the spin button loses its
    // parent instead of sharing the space.
    EXPECT_EQ(r.Left, edit->GetButton()->GetWidth() + 3) << "the calculator wins";
    EXPECT_EQ(edit->SpinButton()->Parent(), nullptr);
    EXPECT_TRUE(edit->GetButton()->GetVisible());
    EXPECT_EQ(r.Right, edit->ClientWidth() - 4);
    // A height of 2 is raised to `GetMinHeight()`, and the drop button is 2 pixels shorter than
    // the edit.
    edit->SetHeight(2);
    EXPECT_EQ(edit->GetHeight(), edit->GetMinHeight());
    EXPECT_EQ(edit->GetButton()->GetHeight(), edit->GetHeight() - 2);
}

TEST_F(SmartEditTest, DropButtonLooksAndFollowsEnabled) {
    TSmartEdit* edit = AddEdit(etCurrency);
    edit->SetCalculator(true);
    TDropCalculatorButton* button = edit->GetButton();
    EXPECT_EQ(Utf8(button->GetHint()), Utf8(CalculatorHint));
    EXPECT_TRUE(button->GetShowHint());
    // A 16-pixel-wide glyph is expected, and disabling the edit must disable both the drop button
    // and the spin button.
    EXPECT_EQ(button->GetGlyph()->GetWidth(), 16) << "the package's Calc glyph";
    edit->SetEnabled(false);
    EXPECT_FALSE(button->GetEnabled());
    EXPECT_FALSE(edit->SpinButton()->GetEnabled());
}

TEST_F(SmartEditTest, SubObjectsCopyOnlyTheirOwnClass) {
    TSmartEdit* edit = AddEdit(etNumeric);
    SmartEdit_ZEL_UNT::TExtraButtons mine;
    mine.SetExtra3(u"x");
    // `SetExtraButtons` copies from an object of the same class; `Assign` from the twin's
    // `TExtraButtons`, a separate class, is ignored and the "x" stays.
    edit->SetExtraButtons(&mine);
    EXPECT_EQ(Utf8(edit->GetExtraButtons()->GetExtra3()), "x");
    SmartEdit_ZEL_UNT_ZEL::TExtraButtons twins;
    twins.SetExtra3(u"y");
    edit->GetExtraButtons()->Assign(&twins);
    EXPECT_EQ(Utf8(edit->GetExtraButtons()->GetExtra3()), "x") << "the twin's type is another class";
}

// ---- Calculator keys in the edit --------------------------------------------------------

TEST_F(SmartEditTest, OperatorTypedIntoTheEditActsAndBeeps) {
    TSmartEdit* edit = AddEdit(etNumeric, u"5");
    edit->SetCalculator(true);
    FocusAt(edit);
    // Here 5 + 3 = 8: the "+" and "=" keys drive the calculator, and the key filter still beeps
    // once for each of them.
    WS.TypeText(u"+3=");
    EXPECT_EQ(Utf8(edit->GetText()), "8");
    EXPECT_EQ(WS.BeepCount(), 2) << "each operator also beeps in the key filter";
    WS.TypeText(u"4");
    EXPECT_EQ(Utf8(edit->GetText()), "4") << "after a result the first digit replaces it";
}

TEST_F(SmartEditTest, DivisionByZeroInTheEditIsRefused) {
    TSmartEdit* edit = AddEdit(etCurrency, u"8");
    edit->SetCalculator(true);
    FocusAt(edit);
    // Typing 8 / 0 = is refused: the text shows "0", the accumulator keeps 8, and one balloon
    // opens; `BeepCount(MB_OK)` counts three MB_OK beeps, one for the refusal and two for the
    // operator keys.
    WS.TypeText(u"/0=");
    EXPECT_EQ(Utf8(edit->GetText()), "0");
    EXPECT_EQ(edit->Calculator().Accumulator(), 8);
    EXPECT_EQ(Balloons(), 1);
    EXPECT_EQ(WS.BeepCount(MB_OK), 3) << "the refusal and the two operator keys";
}

TEST_F(SmartEditTest, NegativeCurrencyResultShowsTheBalloon) {
    TSmartEdit* edit = AddEdit(etCurrency, u"500");
    edit->SetCalculator(true);
    FocusAt(edit);
    // The "c" key comes first, and the operands are then set directly as text, so the calculation
    // is 500 - 800 = -300.
    WS.TypeText(u"c");
    edit->SetText(u"500");
    WS.TypeText(u"-");
    edit->SetText(u"800");
    WS.TypeText(u"=");
    // A currency edit does not show the negative result; it shows "0" and opens one balloon.
    EXPECT_EQ(Utf8(edit->GetText()), "0");
    ASSERT_EQ(Balloons(), 1);
}

TEST_F(SmartEditTest, SpaceByDialect) {
    TSmartEdit* edit = AddEdit(etNumeric, u"12");
    edit->SetCalculator(true);
    FocusAt(edit);
    // In the base edit a space turns 12 into 12000; in the twin the same key leaves "12" and adds
    // exactly one beep, counted from the total taken just before it.
    WS.TypeText(u" ");
    EXPECT_EQ(Utf8(edit->GetText()), "12000");
    auto* twin = AddEdit<TSmartEdit_ZEL>(etNumeric, u"12");
    twin->SetCalculator(true);
    FocusAt(twin);
    const int beeps = WS.BeepCount();
    WS.TypeText(u" ");
    EXPECT_EQ(Utf8(twin->GetText()), "12");
    EXPECT_EQ(WS.BeepCount(), beeps + 1);
}

// ---- The drop-down calculator ----------------------------------------------------------

TEST_F(SmartEditTest, CtrlF12OpensTheCalculatorUnderTheEdit) {
    TSmartEdit* edit = AddEdit(etCurrency, u"0");
    edit->SetCalculator(true);
    FocusAt(edit);
    // F12 alone does nothing; only Ctrl+F12 opens the calculator, dropped below the edit with its
    // top at the edit's bottom in screen coordinates.
    WS.PressKey(VK_F12);
    EXPECT_FALSE(edit->CalculatorOpen()) << "F12 alone";
    WS.PressKey(VK_F12, TShiftState{ssCtrl});
    ASSERT_TRUE(edit->CalculatorOpen());
    EXPECT_FALSE(edit->CalculatorDropDown().DroppedAbove());
    EXPECT_EQ(edit->CalculatorDropDown().Bounds().Top, edit->ClientOrigin().Y + edit->GetHeight());
    EXPECT_EQ(FocusedName(), "Amount") << "the focus stays in the edit";
    TCalculatorPanel* panel = edit->CalculatorPanel();
    ASSERT_NE(panel, nullptr);
    // The panel is expected to be 134 × 108 here; with an extra button caption the width becomes
    // 160, as the layout test below checks.
    EXPECT_EQ(panel->GetWidth(), 134);
    EXPECT_EQ(panel->GetHeight(), 108);
    EXPECT_EQ(panel->GetBiDiMode(), bdLeftToRight) << "\"+/-\" reads left to right in a right-to-left form";
}

TEST_F(SmartEditTest, KeysTypedWhileOpenDriveTheCalculator) {
    TSmartEdit* edit = AddEdit(etCurrency, u"0");
    edit->SetCalculator(true);
    FocusAt(edit);
    WS.PressKey(VK_F12, TShiftState{ssCtrl});
    // While the calculator is open, typed keys go to it, and the edit shows the current operand
    // "3" rather than the expression.
    WS.TypeText(u"1500*3");
    EXPECT_EQ(Utf8(edit->GetText()), "3");
    // Enter computes 1500 × 3, writes the grouped "4,500" and closes the calculator without
    // beeping; the next digit is appended to the result, giving "45,001".
    WS.PressKey(VK_RETURN);
    EXPECT_EQ(Utf8(edit->GetText()), "4,500");
    EXPECT_FALSE(edit->CalculatorOpen()) << "Enter closes";
    EXPECT_EQ(WS.BeepCount(), 0);
    WS.TypeText(u"1");
    EXPECT_EQ(Utf8(edit->GetText()), "45,001") << "after Enter the digits go on";
}

TEST_F(SmartEditTest, TwinInsertTogglesAndEnterLeavesAResultToReplace) {
    auto* edit = AddEdit<TSmartEdit_ZEL>(etNumeric, u"0");
    edit->SetCalculator(true);
    FocusAt(edit);
    // In the twin, Ctrl+F12 does not open the calculator; Insert toggles it, and its zeros key is
    // captioned "00  ".
    WS.PressKey(VK_F12, TShiftState{ssCtrl});
    EXPECT_FALSE(edit->CalculatorOpen());
    WS.PressKey(VK_INSERT);
    ASSERT_TRUE(edit->CalculatorOpen());
    EXPECT_EQ(Utf8(edit->CalculatorPanel()->GetKey(CalcKey::Zeros)->GetCaption()), "00  ");
    WS.TypeText(u"5+3");
    // In the twin, Enter leaves the result 8 to be replaced, so the next "4" overwrites it; in the
    // base edit the digit is appended.
    WS.PressKey(VK_RETURN);
    EXPECT_EQ(Utf8(edit->GetText()), "8");
    WS.TypeText(u"4");
    EXPECT_EQ(Utf8(edit->GetText()), "4");
    WS.PressKey(VK_INSERT);
    EXPECT_TRUE(edit->CalculatorOpen());
    WS.PressKey(VK_INSERT);
    EXPECT_FALSE(edit->CalculatorOpen());
}

TEST_F(SmartEditTest, ClickedKeysWriteIntoTheEdit) {
    TSmartEdit* edit = AddEdit(etNumeric, u"0");
    edit->SetCalculator(true);
    FocusAt(edit);
    WS.Click(edit->GetButton(), 3, 3);
    ASSERT_TRUE(edit->CalculatorOpen());
    TCalculatorPanel* panel = edit->CalculatorPanel();
    // Panel keys are looked up by tag: 1, 2, Add, 3, Equals computes 12 + 3 = 15; clicking a key
    // keeps the calculator open and the focus in the edit.
    for (int tag : {1, 2, CalcKey::Add, 3, CalcKey::Equals}) WS.Click(panel->GetKey(tag), 5, 5);
    EXPECT_EQ(Utf8(edit->GetText()), "15");
    EXPECT_TRUE(edit->CalculatorOpen()) << "keys leave the calculator open";
    EXPECT_EQ(FocusedName(), "Amount");
    // The drop button toggles the calculator, and Escape closes it.
    WS.Click(edit->GetButton(), 3, 3);
    EXPECT_FALSE(edit->CalculatorOpen()) << "the drop button closes it";
    WS.Click(edit->GetButton(), 3, 3);
    EXPECT_TRUE(edit->CalculatorOpen()) << "and opens it again";
    WS.PressKey(VK_ESCAPE);
    EXPECT_FALSE(edit->CalculatorOpen());
}

TEST_F(SmartEditTest, CalculatorLayoutFollowsCaptionsAndValueType) {
    TSmartEdit* edit = AddEdit(etNumeric, u"0");
    edit->SetCalculator(true);
    edit->SetValueType(vtInt);
    // Only the second extra caption is set, so only `GetEx(2)` is true and the Extra1 key is
    // absent while the key at Extra1 + 1 exists.
    edit->GetExtraButtons()->SetExtra2(u"x2");
    FocusAt(edit);
    edit->ShowCalculator();
    TCalculatorPanel* panel = edit->CalculatorPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetWidth(), 160);
    EXPECT_FALSE(panel->GetEx(1));
    EXPECT_TRUE(panel->GetEx(2));
    EXPECT_EQ(panel->GetKey(CalcKey::Extra1), nullptr);
    TCalculatorKey* extra = panel->GetKey(CalcKey::Extra1 + 1);
    ASSERT_NE(extra, nullptr);
    // The caption is expected with a trailing space, "x2 "; in an integer edit the point key is
    // hidden and the zeros key reads "000 ".
    EXPECT_EQ(Utf8(extra->GetCaption()), "x2 ");
    EXPECT_EQ(extra->GetTop(), 2 + 26);
    EXPECT_FALSE(panel->GetKey(CalcKey::Point)->GetVisible()) << "no decimal point in an integer edit";
    EXPECT_EQ(Utf8(panel->GetKey(CalcKey::Zeros)->GetCaption()), "000 ");
    int idx = 0;
    // The handler receives the clicked key as sender and an index of 3 for this key, and the value
    // it writes back, 41, becomes the edit's text.
    edit->SetOnExtraButtonClick([&](TObject* sender, int i, Extended& value) {
        EXPECT_EQ(sender, extra);
        idx = i;
        value = 41;
    });
    WS.Click(extra, 5, 5);
    EXPECT_EQ(idx, 3);
    EXPECT_EQ(Utf8(edit->GetText()), "41");
}

TEST_F(SmartEditTest, CalculatorOpensAboveNearTheScreenBottom) {
    TSmartEdit* edit = AddEdit(etNumeric, u"0");
    // The form is placed 80 pixels above the screen bottom with height 60, which leaves too little
    // room below for the panel, so it opens above with its bottom at the edit's top.
    Form->SetBoundsRect(Bounds(100, WS.ScreenSize().cy - 80, 300, 60));
    edit->SetCalculator(true);
    FocusAt(edit);
    edit->ShowCalculator();
    ASSERT_TRUE(edit->CalculatorOpen());
    EXPECT_TRUE(edit->CalculatorDropDown().DroppedAbove());
    EXPECT_EQ(edit->CalculatorDropDown().Bounds().Bottom, edit->ClientOrigin().Y);
}

TEST_F(SmartEditTest, KeysCarryTheBackgroundBitmap) {
    TSmartEdit* edit = AddEdit(etCurrency, u"0");
    edit->SetCalculator(true);
    TBitmap background;
    background.SetSize(10, 10);
    // A 10 × 10 background bitmap is set; every key below Extra1 is expected to take it as a
    // 10-wide glyph with margin 0, and the panel takes its button colour from the look.
    edit->GetCalculatorLook()->SetButtonBkg(&background);
    edit->GetCalculatorLook()->SetColor(clAqua);
    FocusAt(edit);
    edit->ShowCalculator();
    TCalculatorPanel* panel = edit->CalculatorPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetButtonColor(), clAqua) << "cells in the look's colour under a bitmap";
    for (int tag = 0; tag < CalcKey::Extra1; ++tag) {
        EXPECT_EQ(panel->GetKey(tag)->GetGlyph()->GetWidth(), 10) << tag;
        EXPECT_EQ(panel->GetKey(tag)->GetMargin(), 0) << tag;
    }
}

TEST_F(SmartEditTest, PasswordEditIsSingleLine) {
    TSmartEdit* edit = AddEdit(etNumeric, u"12");
    // A numeric edit reports multi-line until a password character is set, and reports it again
    // once the character is cleared to 0.
    EXPECT_TRUE(edit->IsMultiLine());
    edit->SetPasswordChar(u'*');
    EXPECT_EQ(edit->GetPasswordChar(), u'*');
    EXPECT_FALSE(edit->IsMultiLine());
    edit->SetPasswordChar(0);
    EXPECT_TRUE(edit->IsMultiLine());
}

}  // namespace
}  // namespace zelan
