/*
 * Tests the conversions between text and numbers. StrToInt and StrToInt64 with their Try forms
 * take a sign, leading blanks and '$' or 0x hex, while TryDecimalStrToInt takes only a sign and
 * decimal digits. FloatToStr writes up to 15 significant digits with the decimal separator of the
 * given or the process-wide TFormatSettings, and StrToFloat reads that separator back. ReadFloat,
 * TryReadFloat and TryReadInt also take non-ASCII digits, and AsciiDigits rewrites such digits
 * alone. Tests that change the process-wide settings derive from FormatSettingsTest, whose
 * TearDown resets them.
 */
#include "framework/rtl/SysUtils.h"

#include <gtest/gtest.h>

#include <limits>

#include "framework/rtl/Character.h"

namespace zelan {
namespace {

struct IntCase {
    const char16_t* text;
    std::int64_t value;
};

class StrToIntAccepts : public testing::TestWithParam<IntCase> {};

// Each accepted text must give the same value from both widths, so every case fits in an int.
TEST_P(StrToIntAccepts, BothWidths) {
    EXPECT_EQ(StrToInt(GetParam().text), GetParam().value) << StringToUtf8(GetParam().text);
    EXPECT_EQ(StrToInt64(GetParam().text), GetParam().value) << StringToUtf8(GetParam().text);
}

// Leading blanks and zeros, '+', '$' and 0x hex in either letter case, a sign before '$', and both
// int limits are all accepted.
INSTANTIATE_TEST_SUITE_P(Integers, StrToIntAccepts,
                         testing::Values(IntCase{u"0", 0}, IntCase{u"123", 123}, IntCase{u"-123", -123},
                                         IntCase{u"+7", 7}, IntCase{u"   42", 42}, IntCase{u"007", 7},
                                         IntCase{u"$FF", 255}, IntCase{u"$ff", 255}, IntCase{u"0x1F", 31},
                                         IntCase{u"-$10", -16}, IntCase{u"2147483647", 2147483647},
                                         IntCase{u"-2147483648", std::numeric_limits<int>::min()}));

class StrToIntRejects : public testing::TestWithParam<const char16_t*> {};

TEST_P(StrToIntRejects, WithAConversionError) {
    EXPECT_THROW(StrToInt(GetParam()), EConvertError) << StringToUtf8(GetParam());
    EXPECT_THROW(StrToInt64(GetParam()), EConvertError) << StringToUtf8(GetParam());
    int i = 5;
    std::int64_t j = 5;
    EXPECT_FALSE(TryStrToInt(GetParam(), i));
    EXPECT_FALSE(TryStrToInt64(GetParam(), j));
    EXPECT_EQ(i, 5) << "a failed Try leaves the value alone";
    EXPECT_EQ(j, 5);
}

// Trailing blanks fail although leading ones pass, and values one past either int64 limit fail in
// both widths.
INSTANTIATE_TEST_SUITE_P(Garbage, StrToIntRejects,
                         testing::Values(u"", u" ", u"-", u"+", u"12a", u"1 2", u"42 ", u"--1", u"$", u"0x", u"1.5",
                                         u"1,000", u"\u0661\u0662", u"$G", u"9223372036854775808",
                                         u"-9223372036854775809", u"99999999999999999999"));

// 2147483648 is one past the int maximum: it overflows StrToInt but fits StrToInt64, whose own
// limits read exactly, in hex too.
TEST(StrToInt, OverflowAtBothLimits) {
    EXPECT_THROW(StrToInt(u"2147483648"), EConvertError);
    EXPECT_THROW(StrToInt(u"-2147483649"), EConvertError);
    EXPECT_EQ(StrToInt64(u"2147483648"), 2147483648LL);
    EXPECT_EQ(StrToInt64(u"-2147483649"), -2147483649LL);
    EXPECT_EQ(StrToInt64(u"9223372036854775807"), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(StrToInt64(u"-9223372036854775808"), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(StrToInt64(u"$7FFFFFFFFFFFFFFF"), std::numeric_limits<std::int64_t>::max());
}

// What a user types: a sign and digits, nothing else.
TEST(TryDecimalStrToInt, TakesPlainDecimalOnly) {
    struct Case {
        const char16_t* text;
        bool ok;
        int value;
    };
    for (const Case c : {Case{u"0", true, 0}, Case{u"123", true, 123}, Case{u"-123", true, -123},
                         Case{u"+7", true, 7}, Case{u"007", true, 7}, Case{u"2147483647", true, 2147483647},
                         Case{u"-2147483648", true, std::numeric_limits<int>::min()},
                         Case{u"2147483648", false, 0}, Case{u" 5", false, 0}, Case{u"5 ", false, 0},
                         Case{u"$10", false, 0}, Case{u"0x10", false, 0}, Case{u"-$10", false, 0},
                         Case{u"1A", false, 0}, Case{u"", false, 0}, Case{u"-", false, 0},
                         Case{u"\u06F5", false, 0}}) {
        // Seeded with -99 so a failure that still wrote the value is caught.
        int value = -99;
        EXPECT_EQ(TryDecimalStrToInt(c.text, value), c.ok) << StringToUtf8(c.text);
        EXPECT_EQ(value, c.ok ? c.value : -99) << StringToUtf8(c.text);
    }
}

// Settings are process-wide: every test that changes them puts them back.
class FormatSettingsTest : public testing::Test {
protected:
    // TearDown runs even after a failed assertion, so a broken test cannot leave a changed
    // separator to later ones.
    void TearDown() override { ResetFormatSettings(); }
};

struct FloatCase {
    Extended value;
    const char16_t* text;
};

class FloatToStrGeneral : public testing::TestWithParam<FloatCase> {};

// Trailing zeros go, -0 prints as 0, and the 15th digit rounds: 1/3 ends in 3, 2/3 in 7, and 0.1 +
// 0.2 prints 0.3.
TEST_P(FloatToStrGeneral, FifteenSignificantDigits) { EXPECT_EQ(FloatToStr(GetParam().value), GetParam().text); }

// 999999999999999 has 15 digits and stays plain while 1E15 switches to exponent form, written with
// no '+' and no leading zeros; 0.0001 stays plain while 1E-6 does not.
INSTANTIATE_TEST_SUITE_P(
    Numbers, FloatToStrGeneral,
    testing::Values(FloatCase{0, u"0"}, FloatCase{-0.0L, u"0"}, FloatCase{1234.5L, u"1234.5"},
                    FloatCase{1234.50L, u"1234.5"}, FloatCase{-3, u"-3"}, FloatCase{0.0001L, u"0.0001"},
                    FloatCase{1E15L, u"1E15"}, FloatCase{1E-6L, u"1E-6"}, FloatCase{1.0L / 3, u"0.333333333333333"},
                    FloatCase{-2.0L / 3, u"-0.666666666666667"}, FloatCase{999999999999999.0L, u"999999999999999"},
                    FloatCase{123456789012345678.0L, u"1.23456789012346E17"}, FloatCase{0.1 + 0.2, u"0.3"},
                    FloatCase{1.5E20L, u"1.5E20"}, FloatCase{-1.25E-7L, u"-1.25E-7"}, FloatCase{100, u"100"}));

TEST_F(FormatSettingsTest, FloatToStrWritesTheLocaleSeparator) {
    // An explicit TFormatSettings argument is used in place of the process-wide one.
    TFormatSettings comma;
    comma.DecimalSeparator = u',';
    EXPECT_EQ(FloatToStr(1234.5L, comma), u"1234,5");
    EXPECT_EQ(FloatToStr(1.5E20L, comma), u"1,5E20");
    // Assigning through FormatSettings() changes what the one-argument FloatToStr writes; a whole
    // number writes no separator at all.
    FormatSettings().DecimalSeparator = u'/';
    EXPECT_EQ(FloatToStr(0.25L), u"0/25");
    EXPECT_EQ(FloatToStr(25), u"25");
}

TEST_F(FormatSettingsTest, StrToFloatReadsTheLocaleSeparator) {
    EXPECT_EQ(StrToFloat(u"1234.5"), 1234.5L);
    FormatSettings().DecimalSeparator = u',';
    EXPECT_EQ(StrToFloat(u"1234,5"), 1234.5L);
    // With ',' set, '.' is no longer a separator, so 1234.5 is rejected.
    EXPECT_THROW(StrToFloat(u"1234.5"), EConvertError);
    ResetFormatSettings();
    EXPECT_EQ(StrToFloat(u"1234.5"), 1234.5L);
    EXPECT_THROW(StrToFloat(u"1234,5"), EConvertError);
}

TEST(StrToFloat, AcceptsSignExponentAndSurroundingBlanks) {
    // Unlike StrToInt, trailing blanks pass here, the exponent letter may be lower case, and
    // either side of the point may be empty.
    EXPECT_EQ(StrToFloat(u"  -2.5E-2 "), -0.025L);
    EXPECT_EQ(StrToFloat(u"+1e3"), 1000.0L);
    EXPECT_EQ(StrToFloat(u".5"), 0.5L);
    EXPECT_EQ(StrToFloat(u"5."), 5.0L);
    EXPECT_EQ(StrToFloat(u"007"), 7.0L);
}

TEST(StrToFloat, RejectsWhatIsNoNumber) {
    // Exponents without digits, grouping, hex, non-ASCII digits, an exponent too large for
    // Extended, and nan or inf are all refused.
    for (const char16_t* text : {u"", u" ", u".", u"-", u"abc", u"1.2.3", u"1e", u"e5", u"1e+", u"1 000", u"0x10",
                                 u"1,5", u"--1", u"\u06F1", u"1e99999", u"nan", u"inf"})
        EXPECT_THROW(StrToFloat(text), EConvertError) << StringToUtf8(text);
}

TEST(StrToFloat, ReadsBackWhatFloatToStrWrites) {
    // 1/3 does not survive as a value, since 15 digits are kept, but its text does: printing the
    // parsed text again gives the same string.
    for (const Extended v : {1234.5L, -3.0L, 0.0001L, 1E15L, 1E-6L, 1.0L / 3, 123456789012345678.0L}) {
        const String text = FloatToStr(v);
        EXPECT_EQ(FloatToStr(StrToFloat(text)), text);
    }
}

// What a user typed on a Persian keyboard reads as the number it shows.
TEST(ReadNumber, ReadsDigitsOfEveryScript) {
    struct TCase {
        const char16_t* Text;
        Char Separator;
        Extended Value;
    };
    // The separator is passed in, not read from the settings; digits of different scripts may mix
    // in one number, as in the case worth 100, and blanks around the number pass.
    for (const TCase& c : {TCase{u"\u06F1\u06F2\u06F3", u'.', 123}, TCase{u"-\u0664.\u0665", u'.', -4.5L},
                           TCase{u"1\u06F0\u0660", u'.', 100}, TCase{u"\u06F2\u066B\u06F5", u'\u066B', 2.5L},
                           TCase{u" 7,5 ", u',', 7.5L}, TCase{u"\u06F1E\u06F3", u'.', 1000}}) {
        Extended v = 0;
        EXPECT_TRUE(TryReadFloat(c.Text, v, c.Separator)) << StringToUtf8(c.Text);
        EXPECT_EQ(v, c.Value) << StringToUtf8(c.Text);
        EXPECT_EQ(ReadFloat(c.Text, c.Separator), c.Value);
    }
    int i = 0;
    EXPECT_TRUE(TryReadInt(u"-\u06F4\u06F2", i));
    EXPECT_EQ(i, -42);
}

TEST(ReadNumber, RejectsWhatIsNoNumber) {
    // Refused: two separators, a separator other than the one passed, a trailing letter, and an
    // exponent letter with no digits after it.
    for (const char16_t* text : {u"", u"-", u"\u06F1.\u06F2.\u06F3", u"\u06F1,\u06F2", u"\u0661\u06F1x", u"\u0669E"}) {
        Extended v = 7;
        EXPECT_FALSE(TryReadFloat(text, v, u'.')) << StringToUtf8(text);
        EXPECT_EQ(v, 7) << "a failed read leaves the value alone";
        EXPECT_THROW(ReadFloat(text, u'.'), EConvertError);
    }
    int i = 0;
    // Eleven digits exceed the int range, so the read fails.
    EXPECT_FALSE(TryReadInt(u"\u06F1\u06F2\u06F3\u06F4\u06F5\u06F6\u06F7\u06F8\u06F9\u06F0\u06F1", i));
}

TEST(ReadNumber, AsciiDigitsKeepsEverythingElse) {
    // Only digits are rewritten; the other non-ASCII character, the blank and the letter stay as
    // they are.
    EXPECT_EQ(AsciiDigits(u"\u06F1\u066C\u0662 a\u06F9"), u"1\u066C2 a9");
}

}  // namespace
}  // namespace zelan
