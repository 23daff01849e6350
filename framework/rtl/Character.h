#pragma once

#include "framework/rtl/UString.h"

namespace zelan {

// True for the Unicode general categories decimal digit, letter number and
// other number (so Persian and Arabic-Indic digits count). A lone surrogate is
// no number.
bool IsNumber(Char c);
bool IsNumber(char32_t codePoint);

// The value of an ASCII, Persian (U+06F0..) or Arabic-Indic (U+0660..) digit,
// or -1 for any other character.
int DigitValue(Char c);

// `text` with every Persian and Arabic-Indic digit replaced by the ASCII digit
// of the same value; everything else is kept. What a reader of numbers runs
// first, so that a number typed on a Persian keyboard reads as typed.
String AsciiDigits(StringView text);

}  // namespace zelan
