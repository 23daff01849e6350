// The calculator engine, driven through its three sources by tables of key
// sequences over a display held in a string (as the edit's text would be).

#include "controls/CalculatorEngine.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/Sharing_UNT.h"
#include "framework/rtl/UString.h"
#include "framework/ui/VirtualKeys.h"

namespace zelan {
namespace {

// Comparisons go through UTF-8 std::string, so a failure message shows the texts as UTF-8.
std::string Utf8(StringView text) { return StringToUtf8(text); }

// A display with the edit's regrouping (a currency amount is grouped with
// "," when it is longer than three characters), recording what the engine asks.
class TFakeHost : public ICalculatorHost {
public:
    // Display is what CalcDisplay returns and SetCalcDisplay last wrote. Tests also write it
    // directly to act as the user editing the text.
    String Display = u"0";
    bool Currency = false;
    bool Fraction = true;
    Char Separator = u'.';
    // These count the engine's callbacks, so a test can check how often it refused, closed the
    // window or moved the caret.
    int Changes = 0;
    int Refusals = 0;
    int Closes = 0;
    int CaretMoves = 0;
    // Every text passed to CalcNegativeAmount, in order of arrival.
    std::vector<String> Negatives;
    // An optional handler for extra keys. When it is unset, the value passes through unchanged.
    std::function<void(TObject*, int, Extended&)> Extra;

    String CalcDisplay() const override { return Display; }
    void SetCalcDisplay(const String& text) override {
        // Regroups like the edit: a currency text longer than three characters is parsed and
        // rewritten with commas, so 99999999 shows as 99,999,999. Shorter texts and non-currency
        // texts are stored as given.
        Display = Currency && text.size() > 3 ? Sharing_UNT::AddComma(Sharing_UNT::StringToFloatSkipping(text)) : text;
    }
    bool CalcIsCurrency() const override { return Currency; }
    bool CalcTakesFraction() const override { return Fraction; }
    Char CalcDecimalSeparator() const override { return Separator; }
    void CalcChange() override { ++Changes; }
    void CalcNegativeAmount(const String& text) override { Negatives.push_back(text); }
    void CalcRefused() override { ++Refusals; }
    void CalcClose() override { ++Closes; }
    void CalcCaretToEnd() override { ++CaretMoves; }
    void CalcExtraKey(TObject* key, int idx, Extended& value) override {
        if (Extra) Extra(key, idx, value);
    }
};

enum class TSource { Buttons, Window, Edit };

// Keys of a sequence. Buttons: digits, + - * / = % . as their keys, "~" the
// sign key, "C" clear, "Z" the zeros key, "1".."4" after "X" an extra key.
// Window and Edit: each character is typed as it stands; in the window "\b"
// is Backspace pressed down.
void Play(TCalculatorEngine& engine, TSource source, StringView keys) {
    for (size_t i = 0; i < keys.size(); ++i) {
        Char c = keys[i];
        // In the window each character is typed as it stands. Only "\b" becomes a key-down, for
        // Backspace.
        if (source == TSource::Window) {
            if (c == u'\b')
                engine.WindowKeyDown(VK_BACK);
            else
                engine.WindowChar(c);
            continue;
        }
        // c is a local copy, so whatever EditChar does to the character is lost here. Tests that
        // check whether a key is consumed call EditChar themselves.
        if (source == TSource::Edit) {
            engine.EditChar(c);
            continue;
        }
        int tag = -1;
        switch (c) {
            case u'+': tag = CalcKey::Add; break;
            case u'-': tag = CalcKey::Subtract; break;
            case u'*': tag = CalcKey::Multiply; break;
            case u'/': tag = CalcKey::Divide; break;
            case u'~': tag = CalcKey::Sign; break;
            case u'.': tag = CalcKey::Point; break;
            case u'C': tag = CalcKey::Clear; break;
            case u'=': tag = CalcKey::Equals; break;
            case u'%': tag = CalcKey::Percent; break;
            case u'Z': tag = CalcKey::Zeros; break;
            // X consumes the next character as well: X1 clicks Extra1 and X4 clicks Extra1 + 3.
            case u'X': tag = CalcKey::Extra1 + (keys[++i] - u'1'); break;
            // Any other character is a digit whose tag is its value, so '7' clicks tag 7.
            default: tag = c - u'0'; break;
        }
        // No key object is passed, so an extra-key handler receives null.
        engine.KeyClicked(tag, nullptr);
    }
}

// One table row: where the keys come from, whether the host shows currency, and the state expected
// afterwards. Refusals and negative reports default to none.
struct TSequenceCase {
    const char* Name;
    TSource Source;
    bool Currency;
    const char16_t* Keys;
    const char16_t* Display;
    bool NewNumber;
    Extended Accumulator;
    TCalcOperation Pending;
    int Refusals = 0;
    int Negatives = 0;
};

class CalculatorSequence : public ::testing::TestWithParam<TSequenceCase> {};

// Each row starts a fresh engine with ThreeZerosDialect on a display of "0". Display, new-number
// flag, accumulator, pending operation and both host counters must all match the row.
TEST_P(CalculatorSequence, EndsInState) {
    const TSequenceCase& c = GetParam();
    TFakeHost host;
    host.Currency = c.Currency;
    TCalculatorEngine engine(host, ThreeZerosDialect);
    Play(engine, c.Source, c.Keys);
    EXPECT_EQ(Utf8(host.Display), Utf8(c.Display));
    EXPECT_EQ(engine.NewNumber(), c.NewNumber);
    EXPECT_EQ(engine.Accumulator(), c.Accumulator);
    EXPECT_EQ(engine.Pending(), c.Pending);
    EXPECT_EQ(host.Refusals, c.Refusals);
    EXPECT_EQ(static_cast<int>(host.Negatives.size()), c.Negatives);
}

using enum TSource;

// A fresh engine has accumulator 0 and coAdd pending, so the first operator loads 12 as 0 + 12.
// After 12+3*2=+, 30 is accumulated with + pending; 10% then shows 3, ten percent of 30, as a
// number still being entered, and = gives 33. A refused key leaves everything as before: 8/0=
// keeps 0 shown, 8 accumulated and / pending. A negative currency result shows 0 and is reported
// once.
INSTANTIATE_TEST_SUITE_P(
    Engine, CalculatorSequence,
    ::testing::Values(
        // The worked example, step by step.
        TSequenceCase{"Digits", Buttons, false, u"12", u"12", false, 0, coAdd},
        TSequenceCase{"FirstOperatorLoads", Buttons, false, u"12+", u"12", true, 12, coAdd},
        TSequenceCase{"LeftToRight", Buttons, false, u"12+3*", u"15", true, 15, coMultiply},
        TSequenceCase{"EqualsEndsChain", Buttons, false, u"12+3*2=", u"30", true, 30, coNone},
        TSequenceCase{"OperatorAfterEquals", Buttons, false, u"12+3*2=+", u"30", true, 30, coAdd},
        TSequenceCase{"PercentOfAccumulator", Buttons, false, u"12+3*2=+10%", u"3", false, 30, coAdd},
        TSequenceCase{"PercentThenEquals", Buttons, false, u"12+3*2=+10%=", u"33", true, 33, coNone},
        // Edge cases.
        TSequenceCase{"RepeatedOperatorAddsAgain", Buttons, false, u"5++", u"10", true, 10, coAdd},
        TSequenceCase{"EqualsDoesNotRepeat", Buttons, false, u"5+3==", u"8", true, 8, coNone},
        TSequenceCase{"FifteenDigits", Buttons, false, u"1/3=", u"0.333333333333333", true, 0.333333333333333L,
                      coNone},
        TSequenceCase{"DisplayedFigureKept", Buttons, false, u"1/3=*3=", u"0.999999999999999", true,
                      0.999999999999999L, coNone},
        TSequenceCase{"DigitsExtendPercentage", Buttons, false, u"30+10%5", u"35", false, 30, coAdd},
        TSequenceCase{"SignOnZero", Buttons, false, u"~", u"0", false, 0, coAdd},
        TSequenceCase{"SignTwice", Buttons, false, u"5~", u"-5", false, 0, coAdd},
        TSequenceCase{"SignBack", Buttons, false, u"5~~", u"5", false, 0, coAdd},
        TSequenceCase{"ZerosOnZero", Buttons, false, u"Z", u"0", false, 0, coAdd},
        TSequenceCase{"ZerosAppend", Buttons, false, u"12Z", u"12000", false, 0, coAdd},
        TSequenceCase{"ZerosAfterEqualsClears", Buttons, false, u"12+1=Z", u"0", false, 13, coNone},
        TSequenceCase{"PointAfterEqualsStartsNew", Buttons, false, u"12+1=.", u"0.", false, 13, coNone},
        TSequenceCase{"PointOnce", Buttons, false, u"1..5", u"1.5", false, 0, coAdd},
        TSequenceCase{"ClearButtonKeepsFlag", Buttons, false, u"7+C", u"0", true, 0, coNone},
        TSequenceCase{"ClearThenLoad", Buttons, false, u"7+C4+", u"4", true, 4, coAdd},
        // The window's keys.
        TSequenceCase{"WindowChain", Window, false, u"12+3*2=", u"30", true, 30, coNone},
        TSequenceCase{"WindowSpaceAppendsZeros", Window, false, u"12 ", u"12000", false, 0, coAdd},
        TSequenceCase{"WindowSpaceOnZero", Window, false, u" ", u"0", false, 0, coAdd},
        TSequenceCase{"WindowSpaceAfterEquals", Window, false, u"2+1= ", u"3", true, 3, coNone},
        TSequenceCase{"WindowPointAfterEqualsAppends", Window, false, u"2+1=.", u"3.", true, 3, coNone},
        TSequenceCase{"WindowClearSetsFlag", Window, false, u"7+3c", u"0", true, 0, coNone},
        TSequenceCase{"WindowBackspace", Window, false, u"123\b", u"12", false, 0, coAdd},
        TSequenceCase{"WindowBackspaceToZero", Window, false, u"7\b", u"0", false, 0, coAdd},
        TSequenceCase{"WindowPersianDigits", Window, false, u"\u06F1\u06F2+\u0663=", u"15", true, 15, coNone},
        TSequenceCase{"WindowOtherCharacters", Window, false, u"5xq", u"5", false, 0, coAdd},
        // Keys typed into the edit.
        TSequenceCase{"EditOperators", Edit, false, u"+", u"0", true, 0, coAdd},
        TSequenceCase{"EditClearKeepsAccumulator", Edit, false, u"+c", u"0", true, 0, coNone},
        // Refusals: the display, the accumulator and the pending operation stay.
        TSequenceCase{"DivisionByZero", Buttons, false, u"8/0=", u"0", false, 8, coDivide, 1},
        TSequenceCase{"DivisionByZeroOperator", Buttons, false, u"8/0+", u"0", false, 8, coDivide, 1},
        TSequenceCase{"DivisorCorrected", Window, false, u"8/0=\b2=", u"4", true, 4, coNone, 1},
        TSequenceCase{"CurrencyTooLargeToGroup", Buttons, true, u"99999999*99999999=", u"99,999,999", false,
                      99999999, coMultiply, 1},
        // Currency amounts never go negative.
        TSequenceCase{"CurrencyNegativeResult", Buttons, true, u"C500-800=", u"0", true, 0, coNone, 0, 1},
        TSequenceCase{"CurrencySign", Buttons, true, u"5~", u"5", false, 0, coAdd, 0, 1},
        TSequenceCase{"CurrencyGrouped", Buttons, true, u"1234567+1=", u"1,234,568", true, 1234568, coNone}),
    [](const auto& info) { return std::string(info.param.Name); });

// Each report is NegativeAmountText followed by the signed amount, and its last eight characters
// show that text ends in two spaces, a colon and a space. The sign key in currency mode reports -5
// while the display keeps 5.
TEST(CalculatorEngine, NegativeAmountTexts) {
    TFakeHost host;
    host.Currency = true;
    TCalculatorEngine engine(host, ThreeZerosDialect);
    Play(engine, Buttons, u"C500-800=");
    Play(engine, Buttons, u"5~");
    ASSERT_EQ(host.Negatives.size(), 2u);
    EXPECT_EQ(Utf8(host.Negatives[0]), Utf8(String(NegativeAmountText) + u"-300"));
    EXPECT_EQ(Utf8(host.Negatives[1]), Utf8(String(NegativeAmountText) + u"-5"));
    EXPECT_EQ(host.Negatives[0].substr(host.Negatives[0].size() - 8), u"  : -300");
}

// 1E4000 fits in Extended, but the product overflows: = is refused once, and the display, the
// accumulator and the pending multiply all stay. Setting the display again before = makes the
// second factor 1E4000, whatever the operator key left shown.
TEST(CalculatorEngine, OverflowIsRefusedKeepingState) {
    TFakeHost host;
    TCalculatorEngine engine(host, ThreeZerosDialect);
    host.Display = u"1E4000";
    Play(engine, Buttons, u"*");
    host.Display = u"1E4000";
    Play(engine, Buttons, u"=");
    EXPECT_EQ(host.Refusals, 1);
    EXPECT_EQ(Utf8(host.Display), "1E4000");
    EXPECT_EQ(engine.Accumulator(), 1E4000L);
    EXPECT_EQ(engine.Pending(), coMultiply);
}

// The currency display with Persian digits and a group comma reads as 1234.5. Adding 1 gives
// 1235.5, which the host regroups as 1,235.5.
TEST(CalculatorEngine, ReadsPersianDigitsAndTheCurrencyPoint) {
    TFakeHost host;
    host.Currency = true;
    host.Display = u"\u06F1,\u06F2\u06F3\u06F4.5";
    TCalculatorEngine engine(host, ThreeZerosDialect);
    Play(engine, Buttons, u"+1=");
    EXPECT_EQ(Utf8(host.Display), "1,235.5");
}

// A display that is no number makes the operator key throw EConvertError. The display stays "-", +
// stays pending and the new-number flag stays false.
TEST(CalculatorEngine, ConversionErrorChangesNothing) {
    TFakeHost host;
    host.Display = u"-";
    TCalculatorEngine engine(host, ThreeZerosDialect);
    EXPECT_THROW(Play(engine, Buttons, u"+"), EConvertError);
    EXPECT_EQ(Utf8(host.Display), "-");
    EXPECT_EQ(engine.Pending(), coAdd);
    EXPECT_FALSE(engine.NewNumber());
}

// Writing the display and clearing NewNumber acts as typing into the edit between window keys. The
// + left pending by the window then applies to 7, giving 12.
TEST(CalculatorEngine, PendingOperationSurvivesBetweenSources) {
    // 5 "+" in the window, then 7 typed into the edit, then "=" in the window.
    TFakeHost host;
    TCalculatorEngine engine(host, ThreeZerosDialect);
    Play(engine, Window, u"5+");
    host.Display = u"7";
    engine.SetNewNumber(false);
    Play(engine, Window, u"=");
    EXPECT_EQ(Utf8(host.Display), "12");
}

// Enter typed in the window evaluates and closes it in both dialects. They differ only afterwards:
// ThreeZerosDialect keeps a number in progress and moves the caret once, while TwoZerosDialect
// starts a new number and leaves the caret.
TEST(CalculatorEngine, EnterInTheWindowByDialect) {
    struct TEnterCase {
        TCalculatorDialect Dialect;
        bool NewNumber;
        int CaretMoves;
    };
    for (const TEnterCase& c : {TEnterCase{ThreeZerosDialect, false, 1}, TEnterCase{TwoZerosDialect, true, 0}}) {
        TFakeHost host;
        TCalculatorEngine engine(host, c.Dialect);
        Play(engine, Window, u"5+3\r");
        EXPECT_EQ(Utf8(host.Display), "8");
        EXPECT_EQ(host.Closes, 1);
        EXPECT_EQ(engine.NewNumber(), c.NewNumber);
        EXPECT_EQ(host.CaretMoves, c.CaretMoves);
    }
}

// A refused Enter counts one refusal and does not close the window.
TEST(CalculatorEngine, EnterRefusedKeepsTheWindowOpen) {
    TFakeHost host;
    TCalculatorEngine engine(host, ThreeZerosDialect);
    Play(engine, Window, u"8/0\r");
    EXPECT_EQ(host.Closes, 0);
    EXPECT_EQ(host.Refusals, 1);
}

// These four keys give three closes. Only the WindowChar call counts as a change, so CalcChange
// fires once.
TEST(CalculatorEngine, WindowClosingKeys) {
    TFakeHost host;
    TCalculatorEngine engine(host, ThreeZerosDialect);
    engine.WindowChar(27);
    engine.WindowKeyDown(VK_TAB);
    engine.WindowKeyDown(VK_INSERT);
    engine.WindowKeyDown(VK_RETURN);
    EXPECT_EQ(host.Closes, 3);
    EXPECT_EQ(host.Changes, 1) << "CalcChange runs for window characters only";
}

// In TwoZerosDialect the zeros key appends two zeros, turning 12 into 1200, and after = it clears
// to 0. Space neither appends in the window nor is consumed in the edit.
TEST(CalculatorEngine, TwoZerosDialect) {
    TFakeHost host;
    TCalculatorEngine engine(host, TwoZerosDialect);
    Play(engine, Buttons, u"12Z");
    EXPECT_EQ(Utf8(host.Display), "1200");
    Play(engine, Buttons, u"=Z");
    EXPECT_EQ(Utf8(host.Display), "0");
    Play(engine, Window, u"4 ");
    EXPECT_EQ(Utf8(host.Display), "4") << "no Space shortcut";
    Char space = u' ';
    engine.EditChar(space);
    EXPECT_EQ(space, u' ');
    EXPECT_EQ(Utf8(host.Display), "4");
}

// In ThreeZerosDialect a Space in the edit appends 000 and zeroes the character, so the edit drops
// it, and the caret moves once. On a display of 0 there is nothing to extend, so the Space is left
// as typed.
TEST(CalculatorEngine, SpaceInTheEditAppendsAndConsumes) {
    TFakeHost host;
    host.Display = u"12";
    TCalculatorEngine engine(host, ThreeZerosDialect);
    Char space = u' ';
    engine.EditChar(space);
    EXPECT_EQ(space, 0);
    EXPECT_EQ(Utf8(host.Display), "12000");
    EXPECT_EQ(host.CaretMoves, 1);
    host.Display = u"0";
    space = u' ';
    engine.EditChar(space);
    EXPECT_EQ(space, u' ') << "nothing on 0: the key goes on to the edit's filter";
}

// The handler sees the current value and may change it. Index 2, for the first extra key, adds 1,
// so 41 becomes 42. Index 5, for the fourth key, changes nothing, so the currency display keeps
// 1,000 rather than being rewritten.
TEST(CalculatorEngine, ExtraKeys) {
    TFakeHost host;
    host.Display = u"41";
    TCalculatorEngine engine(host, ThreeZerosDialect);
    std::vector<int> indexes;
    host.Extra = [&](TObject*, int idx, Extended& value) {
        indexes.push_back(idx);
        if (idx == 2) value += 1;
    };
    Play(engine, Buttons, u"X1");
    EXPECT_EQ(Utf8(host.Display), "42");
    host.Currency = true;
    host.Display = u"1,000";
    Play(engine, Buttons, u"X4");
    EXPECT_EQ(Utf8(host.Display), "1,000") << "an unchanged value leaves the display alone";
    EXPECT_EQ(indexes, (std::vector<int>{2, 5}));
}

// The point key writes the host's separator, here U+066B, and results use it too: 1.5+1 shows 2,
// U+066B, 5. With a comma separator, "1,5" must read as one and a half, not as a grouped 15,
// giving 2,5.
TEST(CalculatorEngine, SeparatorOfTheHost) {
    TFakeHost host;
    host.Separator = u'\u066B';
    TCalculatorEngine engine(host, ThreeZerosDialect);
    Play(engine, Buttons, u"1.5+1=");
    EXPECT_EQ(Utf8(host.Display), Utf8(u"2\u066B5"));
    host.Separator = u',';
    Play(engine, Buttons, u"C1.5+1=");
    EXPECT_EQ(Utf8(host.Display), "2,5") << "a decimal comma is no group separator";
}

}  // namespace
}  // namespace zelan
