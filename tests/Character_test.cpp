/*
 * Checks IsNumber on char32_t and on Char, and DigitValue on Char, against a table of code points.
 * Any listed Unicode number character counts as a number, but only ASCII, Persian and Arabic-Indic
 * digits have a digit value, and -1 means none.
 */
#include "framework/rtl/Character.h"

#include <gtest/gtest.h>

namespace zelan {
namespace {

struct CharCase {
    const char* name;
    char32_t cp;
    bool number;
    int digit;  // DigitValue, for the BMP only
};

class NumberCharacter : public testing::TestWithParam<CharCase> {};

TEST_P(NumberCharacter, IsNumberAndDigitValue) {
    const CharCase c = GetParam();
    EXPECT_EQ(IsNumber(c.cp), c.number);
    // Code points above the BMP have no Char form, so only the char32_t overload is checked for
    // them.
    if (c.cp < 0x10000) {
        EXPECT_EQ(IsNumber(static_cast<Char>(c.cp)), c.number);
        EXPECT_EQ(DigitValue(static_cast<Char>(c.cp)), c.digit);
    }
}

// The Devanagari zero and the mathematical bold zero are numbers with no digit value here. A lone
// high surrogate is no number.
const CharCase kCharacters[] = {
    {"AsciiZero", U'0', true, 0},
    {"AsciiNine", U'9', true, 9},
    {"PersianZero", 0x06F0, true, 0},
    {"PersianNine", 0x06F9, true, 9},
    {"ArabicIndicZero", 0x0660, true, 0},
    {"ArabicIndicNine", 0x0669, true, 9},
    {"SuperscriptTwoIsOtherNumber", 0x00B2, true, -1},
    {"RomanNumeralOneIsLetterNumber", 0x2160, true, -1},
    {"DevanagariZeroIsNoDigitOfOurs", 0x0966, true, -1},
    {"MathematicalBoldZero", 0x1D7CE, true, -1},
    {"LatinLetter", U'a', false, -1},
    {"Alef", 0x0627, false, -1},
    {"Point", U'.', false, -1},
    {"Minus", U'-', false, -1},
    {"ArabicDecimalSeparator", 0x066B, false, -1},
    {"LoneSurrogate", 0xD800, false, -1},
};

INSTANTIATE_TEST_SUITE_P(Characters, NumberCharacter, testing::ValuesIn(kCharacters),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace zelan
