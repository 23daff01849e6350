#pragma once
// The numeric edits' four-function calculator. It has no display of its own:
// the edit's text is the display, so the figure on it when the calculator
// closes is already the edit's content. Operations run left to right as soon
// as the next operator comes (no precedence); the accumulator is an 80-bit
// float, the display shows 15 significant digits.
//
// Three sources drive one state (the new-number flag, the accumulator and the
// pending operation), which lives as long as the edit: the keys of the
// calculator window (KeyClicked), characters and keys typed while that window
// is active (WindowChar, WindowKeyDown) and characters typed into the edit
// itself in calculator mode (EditChar). Several entries exist in a button
// form, a window-key form and an edit-key form that differ on purpose (see
// each function).
//
// Refusals. A currency amount never becomes negative: such a result shows the
// negative-amount message and becomes 0. A division by zero, a result too
// large for the accumulator, or (in a currency edit) a result the grouped
// display cannot hold (one that needs scientific notation) is refused: the
// host beeps and says so, and the display, the accumulator and the pending
// operation stay as they were, so the user can correct the last number.

#include <cstdint>

#include "framework/classes/Object.h"
#include "framework/rtl/SysUtils.h"
#include "framework/rtl/UString.h"

namespace zelan {

// The pending operation; the values are those the edit has always stored.
enum TCalcOperation : int { coNone = -1, coAdd = 0, coMultiply = 1, coSubtract = 2, coDivide = 3 };

// The tags of the calculator keys: 0 to 9 are the digits.
namespace CalcKey {
inline constexpr int Add = 10;
inline constexpr int Subtract = 11;
inline constexpr int Multiply = 12;
inline constexpr int Divide = 13;
inline constexpr int Sign = 14;
inline constexpr int Point = 15;
inline constexpr int Clear = 16;
inline constexpr int Equals = 17;
inline constexpr int Percent = 18;
inline constexpr int Zeros = 19;
inline constexpr int Extra1 = 20;  // Extra1 .. Extra1 + 3
inline constexpr int Count = 24;
}  // namespace CalcKey

// Where the two numeric edits' calculators differ.
struct TCalculatorDialect {
    // Appended by the zeros key (and by Space where Space types it).
    StringView Zeros;
    // Space is the zeros key in the calculator window and in the edit.
    bool SpaceTypesZeros;
    // Enter in the window leaves the result open for more digits (the
    // new-number flag False, the caret at the end); otherwise the first digit
    // typed afterwards replaces the result.
    bool EnterContinuesEntry;
};
inline constexpr TCalculatorDialect ThreeZerosDialect{u"000", true, true};
inline constexpr TCalculatorDialect TwoZerosDialect{u"00", false, false};

// The negative-amount balloon: its title (code page 1256 in the balloon) and
// the text before the result ("\n\r" is a line feed, then a carriage return).
inline constexpr StringView NegativeAmountTitle = u"\u0645\u0628\u0644\u063A \u0646\u0627\u0645\u0639\u062A\u0628\u0631";
inline constexpr StringView NegativeAmountText =
    u"\u0645\u0628\u0644\u063A \u0628\u0647 \u0635\u0648\u0631\u062A \u0645\u0646\u0641\u06CC \u0645\u062C\u0627\u0632 "
    u"\u0646\u0645\u06CC \u0628\u0627\u0634\u062F\n\r\u0646\u062A\u06CC\u062C\u0647 \u0639\u0645\u0644\u06CC\u0627\u062A  : ";
// The refusal balloon: "calculation impossible" / "this operation is not possible".
inline constexpr StringView RefusedTitle = u"\u0645\u062D\u0627\u0633\u0628\u0647 \u0646\u0627\u0645\u0645\u06A9\u0646";
inline constexpr StringView RefusedText =
    u"\u0627\u06CC\u0646 \u0639\u0645\u0644\u06CC\u0627\u062A \u0645\u0645\u06A9\u0646 \u0646\u06CC\u0633\u062A";

// `text` without its group separators ","; a text whose decimal point is ","
// (a number edit under such a locale) is never grouped and keeps them.
String Ungrouped(StringView text, Char decimalPoint);

// What the calculator works on: the edit that owns it.
class ICalculatorHost {
public:
    // The display: the edit's text, and writing it (a currency edit regroups).
    virtual String CalcDisplay() const = 0;
    virtual void SetCalcDisplay(const String& text) = 0;
    // A currency amount: never negative, grouped, fixed notation only.
    virtual bool CalcIsCurrency() const = 0;
    // The edit takes a fraction (ValueType vtFloat).
    virtual bool CalcTakesFraction() const = 0;
    // The decimal point of the display.
    virtual Char CalcDecimalSeparator() const = 0;
    // Runs first for every key click and window character.
    virtual void CalcChange() = 0;
    // Shows the negative-amount balloon with `text`.
    virtual void CalcNegativeAmount(const String& text) = 0;
    // Beeps and shows the refusal balloon.
    virtual void CalcRefused() = 0;
    // Posts a close request to the calculator window.
    virtual void CalcClose() = 0;
    // Puts the edit's caret at the end of its text.
    virtual void CalcCaretToEnd() = 0;
    // Raises OnExtraButtonClick with the key, its index and the value.
    virtual void CalcExtraKey(TObject* key, int idx, Extended& value) = 0;

protected:
    ~ICalculatorHost() = default;
};

class TCalculatorEngine {
public:
    // New-number flag False, accumulator 0, pending operation add: the first
    // operator on a fresh edit loads the display.
    TCalculatorEngine(ICalculatorHost& host, const TCalculatorDialect& dialect) : FHost(host), FDialect(dialect) {}

    // ---- The three sources

    // A key of the calculator window was clicked; `tag` as CalcKey, `key` the
    // clicked key (the sender of OnExtraButtonClick). CalcChange runs first.
    void KeyClicked(int tag, TObject* key);
    // A character typed while the window is active. CalcChange runs first.
    void WindowChar(Char key);
    // A key pressed down while the window is active: Tab and Insert close it,
    // Backspace removes the display's last character.
    void WindowKeyDown(Word key);
    // A character typed into the edit in calculator mode: the operators,
    // "=", "%", "C" and (in the three-zeros dialect) Space. The key is left
    // for the edit's own filter, except a Space that appended zeros, which
    // becomes 0.
    void EditChar(Char& key);

    // ---- The operations, also for tests

    // Applies the pending operation to the display; false when refused.
    bool Accumulate();
    // Accumulates, then `op` is pending (nothing changes when refused).
    void Operator(TCalcOperation op);
    // Accumulates, then the accumulator is the figure displayed and nothing
    // is pending; false when refused.
    bool Equals();
    // The display becomes accumulator x display / 100; nothing else changes,
    // so digits typed next extend the percentage.
    void Percent();
    void DigitEntry(Char digit);
    void PointButton();
    void PointWindowKey();
    void ZerosButton();
    void ZerosWindowKey();
    void Sign();
    void ClearButton();
    void ClearWindowKey();
    void ClearEditKey();
    void Backspace();
    // Extra key n (1 to 4): OnExtraButtonClick gets idx n + 1 and may change the value.
    void ExtraKey(int n, TObject* key);

    // ---- State

    // True right after a result was shown: the next digit starts a new number.
    bool NewNumber() const { return FNewNumber; }
    void SetNewNumber(bool value) { FNewNumber = value; }
    Extended Accumulator() const { return FAccumulator; }
    TCalcOperation Pending() const { return FPending; }
    const TCalculatorDialect& Dialect() const { return FDialect; }

private:
    // The display without grouping as a number; raises EConvertError when it is none.
    Extended DisplayNumber() const;
    // The display, "0" put in its place first when it is empty.
    String FilledDisplay();
    String Format(Extended value) const;
    // True when `value` is a result the display can show (finite, and fixed
    // notation in a currency edit).
    bool Showable(Extended value) const;
    bool IsZeroDisplay() const { return FHost.CalcDisplay() == u"0"; }
    void AppendToDisplay(StringView text);

    ICalculatorHost& FHost;
    TCalculatorDialect FDialect;
    bool FNewNumber = false;
    Extended FAccumulator = 0;
    TCalcOperation FPending = coAdd;
};

}  // namespace zelan
