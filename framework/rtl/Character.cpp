/*
 * Digit helpers: an ICU category test for numbers, the value of ASCII, Persian or Arabic-Indic
 * digits, and a copy of text folded to ASCII digits.
 */
#include "framework/rtl/Character.h"

#include <unicode/uchar.h>

namespace zelan {

bool IsNumber(char32_t codePoint) {
    const auto type = u_charType(static_cast<UChar32>(codePoint));
    return type == U_DECIMAL_DIGIT_NUMBER || type == U_LETTER_NUMBER || type == U_OTHER_NUMBER;
}

bool IsNumber(Char c) { return IsNumber(static_cast<char32_t>(c)); }

int DigitValue(Char c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= 0x06F0 && c <= 0x06F9) return c - 0x06F0;
    if (c >= 0x0660 && c <= 0x0669) return c - 0x0660;
    return -1;
}

String AsciiDigits(StringView text) {
    String out(text);
    for (Char& c : out)
        if (c > u'9') {
            if (const int d = DigitValue(c); d >= 0) c = static_cast<Char>(u'0' + d);
        }
    return out;
}

}  // namespace zelan
