/*
 * Unit tests for the text and colour helpers of Sharing_UNT: AddComma, DeleteComma,
 * StringToFloatSkipping and LightenColor. The three text helpers are checked with parameterised
 * suites that share the TextCase input/output pair, and each case is compared exactly against the
 * expected text. The PrintTo overload lets a failing case be named by its input, shown as UTF-8.
 * The LightenColor tests carry worked channel values, so a change in its arithmetic or rounding
 * shows up as a concrete number.
 */
#include <gtest/gtest.h>

#include "core/Sharing_UNT.h"

namespace zelan::Sharing_UNT {
namespace {

// Both pointers name string literals, so the cases in the instantiations below stay valid for the
// whole run.
struct TextCase {
    const char16_t* in;
    const char16_t* out;
};

// Found through argument-dependent lookup because it sits in the same namespace as TextCase; gtest
// uses it to print a parameter, and only the input is printed.
void PrintTo(const TextCase& c, std::ostream* os) { *os << StringToUtf8(c.in); }

class AddCommaCase : public testing::TestWithParam<TextCase> {};

TEST_P(AddCommaCase, GroupsTheIntegerPart) { EXPECT_EQ(AddComma(GetParam().in), GetParam().out); }

// Traced cases: "-1234" gives "-1,234", so the minus is not counted in a group, and "-123" is left
// alone. Only the part before the first point is grouped: "1234.5.6" gives "1,234.5.6". ".5" has
// an empty integer part and stays as it is, while empty text gives "0". In "1,234" the existing
// comma counts as a character of the left group, so a second comma goes in: "1,,234".
INSTANTIATE_TEST_SUITE_P(Texts, AddCommaCase,
                         testing::Values(TextCase{u"1234567", u"1,234,567"}, TextCase{u"-123456", u"-123,456"},
                                         TextCase{u"-1234", u"-1,234"}, TextCase{u"-123", u"-123"},
                                         TextCase{u"123", u"123"}, TextCase{u"1234", u"1,234"},
                                         TextCase{u"1234.5678", u"1,234.5678"}, TextCase{u".5", u".5"},
                                         TextCase{u"", u"0"}, TextCase{u"1234.5.6", u"1,234.5.6"},
                                         // No character is checked, and existing separators are kept.
                                         TextCase{u"abcdefg", u"a,bcd,efg"}, TextCase{u"1,234", u"1,,234"},
                                         TextCase{u"\u06F1\u06F2\u06F3\u06F4", u"\u06F1,\u06F2\u06F3\u06F4"}));

class DeleteCommaCase : public testing::TestWithParam<TextCase> {};

// An empty input gives "0", but "," gives "", so the "0" depends on the input being empty, not on
// the result being empty.
TEST_P(DeleteCommaCase, RemovesEverySeparator) { EXPECT_EQ(DeleteComma(GetParam().in), GetParam().out); }

INSTANTIATE_TEST_SUITE_P(Texts, DeleteCommaCase,
                         testing::Values(TextCase{u"1,234,567.5", u"1234567.5"}, TextCase{u"", u"0"},
                                         TextCase{u",", u""}, TextCase{u",,1,", u"1"}, TextCase{u"12", u"12"}));

// Every input here is nonempty and has no comma, so the round trip holds; for empty text, AddComma
// would return "0".
TEST(AddComma, DeleteCommaUndoesIt) {
    for (const char16_t* text : {u"1234567.25", u"-98765", u"1", u"123456789012345"})
        EXPECT_EQ(DeleteComma(AddComma(text)), text) << StringToUtf8(text);
}

class SkippingCase : public testing::TestWithParam<TextCase> {};

// The result is compared as text. Letters, commas, spaces and "+" are dropped, while "-" and "."
// are kept wherever they stand: "12a-3.4b" gives "12-3.4".
TEST_P(SkippingCase, KeepsNumberCharactersPointAndMinus) {
    EXPECT_EQ(StringToFloatSkipping(GetParam().in), GetParam().out);
}

INSTANTIATE_TEST_SUITE_P(Texts, SkippingCase,
                         testing::Values(TextCase{u"12a-3.4b", u"12-3.4"}, TextCase{u"۱۲۳", u"۱۲۳"},
                                         TextCase{u"abc", u""}, TextCase{u"", u""}, TextCase{u"1,234 567+", u"1234567"},
                                         // Other numbers and letter numbers are number characters too.
                                         TextCase{u"x\u00B2\u2160\u0661", u"\u00B2\u2160\u0661"},
                                         // A digit beyond the BMP goes as a whole: no half of its pair is left behind.
                                         TextCase{u"1\U0001D7CE2", u"12"}));

// With both colours black and the flag false, every channel ends at 135. With the flag true, white
// ends at 265.75 and is clamped to 255. Red mixed with blue gives 186 in each channel where one
// side is 255, and 135 where both are 0.
TEST(LightenColor, WorkedChannels) {
    EXPECT_EQ(LightenColor(clBlack, clBlack, false), RGB(135, 135, 135));
    EXPECT_EQ(LightenColor(clWhite, clWhite, true), clWhite) << "255 -> 237 -> 265.75, clamped";
    EXPECT_EQ(LightenColor(clBlack, clBlack, true), RGB(138, 138, 138)) << "135 moves away from 122";
    // Mixed halfway, channel by channel: red 255/0, green 0/0, blue 0/255.
    EXPECT_EQ(LightenColor(clRed, clBlue, false), RGB(186, 135, 186));
}

// Only the rounding differs between channels here: 138.5 rounds down to 138 and 139.5 rounds up to
// 140.
TEST(LightenColor, HalvesGoToTheEvenNeighbour) {
    // Red ends at exactly 138.5 and green at 139.5.
    EXPECT_EQ(LightenColor(clBlack, RGB(1, 5, 0), true), RGB(138, 140, 138));
}

// clWindow and clWindowText give the same result as white and black, so system colours are
// resolved before mixing. The second check shows clWindow is not handled as black.
TEST(LightenColor, ResolvesSystemColoursFirst) {
    EXPECT_EQ(LightenColor(clWindow, clWindowText, true), LightenColor(clWhite, clBlack, true));
    EXPECT_NE(LightenColor(clWindow, clWindow, false), LightenColor(clBlack, clBlack, false));
}

}  // namespace
}  // namespace zelan::Sharing_UNT
