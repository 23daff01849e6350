/*
 * Implements the calculator engine on top of a host whose text is the display. Each operation
 * reads that text through the host, parses it without grouping, and writes any result back with
 * SetCalcDisplay, so the current number lives in the display between calls. The entry functions
 * only edit the text. Accumulate applies the pending operation, and Operator, Equals, Percent and
 * ExtraKey build on it. KeyClicked, WindowChar, WindowKeyDown and EditChar route input to these,
 * all sharing FNewNumber, FAccumulator and FPending.
 */
#include "controls/CalculatorEngine.h"

#include <cmath>

#include "core/Sharing_UNT.h"
#include "framework/rtl/Character.h"
#include "framework/ui/VirtualKeys.h"

namespace zelan {

// With "." as the point, "1,234.5" becomes "1234.5"; with "," as the point the text is returned
// unchanged.
String Ungrouped(StringView text, Char decimalPoint) {
    return decimalPoint == u',' ? String(text) : Sharing_UNT::DeleteComma(String(text));
}

// ---- Reading and writing the display

Extended TCalculatorEngine::DisplayNumber() const {
    // The separator comes from the host so the parse matches the display, e.g. "12,5" under a ","
    // point.
    const Char point = FHost.CalcDecimalSeparator();
    return ReadFloat(Ungrouped(FHost.CalcDisplay(), point), point);
}

// Callers use this before DisplayNumber so that an empty display is shown and read as 0. It writes
// "0" back to the host, not only into the returned copy.
String TCalculatorEngine::FilledDisplay() {
    String display = FHost.CalcDisplay();
    if (display.empty()) {
        display = u"0";
        FHost.SetCalcDisplay(display);
    }
    return display;
}

String TCalculatorEngine::Format(Extended value) const { return FloatToStr(value, FHost.CalcDecimalSeparator()); }

// Non-currency edits accept exponent notation, so the 'E' test applies only when the host is a
// currency edit.
bool TCalculatorEngine::Showable(Extended value) const {
    if (!std::isfinite(value)) return false;
    // Regrouping keeps only digits, "." and "-": an exponent would be lost
    // and the amount changed by powers of ten.
    return !FHost.CalcIsCurrency() || Format(value).find(u'E') == String::npos;
}

// The concatenated text goes through SetCalcDisplay, so a currency host may regroup it.
void TCalculatorEngine::AppendToDisplay(StringView text) { FHost.SetCalcDisplay(FHost.CalcDisplay() + String(text)); }

// ---- Operations

bool TCalculatorEngine::Accumulate() {
    FilledDisplay();
    const Extended a = DisplayNumber();
    // With coNone, or an unknown value, the display simply replaces the accumulator. Example:
    // accumulator 12, pending coSubtract, display "5" gives 7, the display "7" and FNewNumber
    // true.
    Extended result = a;
    switch (FPending) {
        case coAdd: result = FAccumulator + a; break;
        case coMultiply: result = FAccumulator * a; break;
        case coSubtract: result = FAccumulator - a; break;
        // Division by zero becomes an infinite value so that the isfinite test below refuses it.
        case coDivide: result = a == 0 ? HUGE_VALL : FAccumulator / a; break;
        default: break;
    }
    if (!std::isfinite(result)) {
        FHost.CalcRefused();
        return false;
    }
    // This returns true, so Operator still makes its operator pending and Equals then reads the
    // display's "0".
    if (FHost.CalcIsCurrency() && result < 0) {
        FHost.CalcNegativeAmount(String(NegativeAmountText) + Format(result));
        FAccumulator = 0;
        FPending = coNone;
        FHost.SetCalcDisplay(u"0");
        FNewNumber = true;
        return true;
    }
    if (!Showable(result)) {
        FHost.CalcRefused();
        return false;
    }
    FAccumulator = result;
    FHost.SetCalcDisplay(Format(result));
    FNewNumber = true;
    return true;
}

void TCalculatorEngine::Operator(TCalcOperation op) {
    // A refused accumulation leaves the previous operation pending.
    if (Accumulate()) FPending = op;
}

bool TCalculatorEngine::Equals() {
    if (!Accumulate()) return false;
    FilledDisplay();
    // The figure as displayed: 15 significant digits, and 0 after a
    // negative currency result.
    FAccumulator = DisplayNumber();
    FPending = coNone;
    return true;
}

void TCalculatorEngine::Percent() {
    FilledDisplay();
    // The accumulator and the pending operation stay as they were. Example: accumulator 200 and
    // display "15" show "30".
    const Extended percentage = FAccumulator * DisplayNumber() / 100;
    if (!Showable(percentage)) {
        FHost.CalcRefused();
        return;
    }
    FHost.SetCalcDisplay(Format(percentage));
}

// ---- Entry

void TCalculatorEngine::DigitEntry(Char digit) {
    // On a display of "0", or right after a result, the digit replaces the text. Otherwise "12"
    // followed by '3' becomes "123".
    if (IsZeroDisplay() || FNewNumber) {
        FHost.SetCalcDisplay(String(1, digit));
        FNewNumber = false;
    } else {
        AppendToDisplay(StringView(&digit, 1));
    }
}

void TCalculatorEngine::PointButton() {
    const Char separator = FHost.CalcDecimalSeparator();
    // On a fresh entry the button starts "0" plus the separator. Otherwise it defers to the
    // window-key form, which appends only once.
    if (IsZeroDisplay() || FNewNumber) {
        FHost.SetCalcDisplay(String(u"0") + separator);
        FNewNumber = false;
    } else {
        PointWindowKey();
    }
}

// This does not check FNewNumber, so after a result "7" it extends the result to "7.".
void TCalculatorEngine::PointWindowKey() {
    const Char separator = FHost.CalcDecimalSeparator();
    if (FHost.CalcDisplay().find(separator) == String::npos) AppendToDisplay(StringView(&separator, 1));
}

void TCalculatorEngine::ZerosButton() {
    // On a zero or fresh display the button just shows "0" and clears the flag. Otherwise "12"
    // becomes "12000" in the three-zeros dialect.
    if (IsZeroDisplay() || FNewNumber) {
        FHost.SetCalcDisplay(u"0");
        FNewNumber = false;
    } else {
        AppendToDisplay(FDialect.Zeros);
    }
}

void TCalculatorEngine::ZerosWindowKey() {
    // Unlike the button, this does nothing on a zero or fresh display and leaves the flag as it
    // is.
    if (IsZeroDisplay() || FNewNumber) return;
    AppendToDisplay(FDialect.Zeros);
    FNewNumber = false;
}

void TCalculatorEngine::Sign() {
    const String display = FHost.CalcDisplay();
    // Any '-' counts as negative. A currency edit refuses to become negative: it shows the message
    // with "-" before the display and keeps the text. Otherwise "12" becomes "-12", and "-12"
    // loses its first character and becomes "12".
    if (display == u"0") return;
    const bool negative = display.find(u'-') != String::npos;
    if (FHost.CalcIsCurrency() && !negative) {
        FHost.CalcNegativeAmount(String(NegativeAmountText) + u"-" + display);
        return;
    }
    FHost.SetCalcDisplay(negative ? display.substr(1) : u"-" + display);
}

void TCalculatorEngine::ClearButton() {
    // The button leaves FNewNumber as it is; ClearWindowKey below also sets it.
    FHost.SetCalcDisplay(u"0");
    FAccumulator = 0;
    FPending = coNone;
}

void TCalculatorEngine::ClearWindowKey() {
    ClearButton();
    FNewNumber = true;
}

void TCalculatorEngine::ClearEditKey() {
    // The accumulator is kept, but with nothing pending the next Accumulate loads the display into
    // it.
    FHost.SetCalcDisplay(u"0");
    FNewNumber = true;
    FPending = coNone;
}

void TCalculatorEngine::Backspace() {
    String display = FHost.CalcDisplay();
    // A one-character display such as "7" becomes empty and is shown as "0".
    if (!display.empty()) display.pop_back();
    FHost.SetCalcDisplay(display.empty() ? String(u"0") : display);
}

void TCalculatorEngine::ExtraKey(int n, TObject* key) {
    FilledDisplay();
    Extended value = DisplayNumber();
    const Extended before = value;
    // The handler gets idx n + 1. An unchanged value writes nothing; a changed value must pass
    // Showable.
    FHost.CalcExtraKey(key, n + 1, value);
    if (value == before) return;
    if (!Showable(value)) {
        FHost.CalcRefused();
        return;
    }
    FHost.SetCalcDisplay(Format(value));
}

// ---- Sources

void TCalculatorEngine::KeyClicked(int tag, TObject* key) {
    FHost.CalcChange();
    // Tags 0 to 9 become the characters '0' to '9'.
    if (tag >= 0 && tag <= 9) return DigitEntry(static_cast<Char>(u'0' + tag));
    switch (tag) {
        case CalcKey::Add: return Operator(coAdd);
        case CalcKey::Subtract: return Operator(coSubtract);
        case CalcKey::Multiply: return Operator(coMultiply);
        case CalcKey::Divide: return Operator(coDivide);
        case CalcKey::Sign: return Sign();
        case CalcKey::Point: return PointButton();
        case CalcKey::Clear: return ClearButton();
        case CalcKey::Equals: Equals(); return;
        case CalcKey::Percent: return Percent();
        case CalcKey::Zeros: return ZerosButton();
        default: break;
    }
    // Tags 20 to 23 map to extra keys 1 to 4; any other tag only ran CalcChange.
    if (tag >= CalcKey::Extra1 && tag < CalcKey::Count) ExtraKey(tag - CalcKey::Extra1 + 1, key);
}

void TCalculatorEngine::WindowChar(Char key) {
    FHost.CalcChange();
    // When the edit takes no fraction, the separator falls through to the digit test below.
    if (key == FHost.CalcDecimalSeparator() && FHost.CalcTakesFraction()) PointWindowKey();
    switch (key) {
        case 13: {
            // A refused result keeps the window open for a correction.
            if (!Equals()) return;
            FHost.CalcClose();
            // In the two-zeros dialect FNewNumber stays true from Accumulate, so the next digit
            // replaces the result. Otherwise the next digit appends to it at the caret.
            if (!FDialect.EnterContinuesEntry) return;
            FNewNumber = false;
            FHost.CalcCaretToEnd();
            return;
        }
        // Escape closes the window without computing.
        case 27: return FHost.CalcClose();
        case u' ':
            if (FDialect.SpaceTypesZeros) ZerosWindowKey();
            return;
        case u'%': return Percent();
        case u'*': return Operator(coMultiply);
        case u'+': return Operator(coAdd);
        case u'-': return Operator(coSubtract);
        case u'/': return Operator(coDivide);
        case u'=': Equals(); return;
        case u'C':
        case u'c': return ClearWindowKey();
        default: break;
    }
    // Persian and Arabic-Indic digits too: the window is used from a Persian keyboard.
    if (DigitValue(key) >= 0) DigitEntry(key);
}

void TCalculatorEngine::WindowKeyDown(Word key) {
    // Keys other than Tab, Insert and Backspace are ignored here.
    if (key == VK_TAB || key == VK_INSERT)
        FHost.CalcClose();
    else if (key == VK_BACK)
        Backspace();
}

void TCalculatorEngine::EditChar(Char& key) {
    // The operator cases leave `key` unchanged, so the edit's own filter still decides about the
    // character.
    switch (key) {
        case u'-': return Operator(coSubtract);
        case u'%': return Percent();
        case u'*': return Operator(coMultiply);
        case u'+': return Operator(coAdd);
        case u'/': return Operator(coDivide);
        case u'=': Equals(); return;
        case u'C':
        case u'c': return ClearEditKey();
        case u' ':
            // A Space outside this case is left for the edit. Here, "12" becomes "12000", and
            // clearing `key` stops the edit from inserting the space itself.
            if (!FDialect.SpaceTypesZeros || IsZeroDisplay() || FNewNumber) return;
            AppendToDisplay(FDialect.Zeros);
            FHost.CalcCaretToEnd();
            key = 0;
            return;
        default: break;
    }
}

}  // namespace zelan
