/*
 * Checks colour helpers: system colour constants resolve through a theme table that tests may
 * change and reset, and colours convert to and from text by name, decimal or hex.
 */
#include "framework/rtl/Colors.h"

#include <gtest/gtest.h>

#include "framework/rtl/Exceptions.h"

namespace zelan {
namespace {

class ThemeTest : public testing::Test {
protected:
    // Resets the theme after each test so a changed system colour cannot leak into the next one.
    void TearDown() override { ResetSystemColors(); }
};

TEST_F(ThemeTest, ColorToRGBResolvesSystemColoursFromTheTheme) {
    EXPECT_EQ(ColorToRGB(clWindow), clWhite);
    EXPECT_EQ(ColorToRGB(clWindowText), clBlack);
    EXPECT_EQ(ColorToRGB(clRed), clRed) << "plain colours pass unchanged";
    // The next check shows this slot is the one clWindow reads.
    SetSystemColor(5, RGB(1, 2, 3));
    EXPECT_EQ(ColorToRGB(clWindow), RGB(1, 2, 3));
    ResetSystemColors();
    EXPECT_EQ(ColorToRGB(clWindow), clWhite);
    // A system colour past the table's end resolves to black.
    EXPECT_EQ(ColorToRGB(SystemColor(200)), clBlack) << "an index beyond the theme";
}

TEST(ColorText, RoundTrips) {
    for (const TColor c :
         {clRed, clWindow, clBtnFace, clNone, clDefault, RGB(1, 2, 3), SystemColor(40), TColor(0), TColor(0xFFFFFFFF)})
        EXPECT_EQ(StringToColor(ColorToString(c)), c) << StringToUtf8(ColorToString(c));
    EXPECT_EQ(ColorToString(clWindow), u"clWindow");
    // RGB(1, 2, 3) prints with red in the lowest byte: $00, then blue 03, green 02, red 01.
    EXPECT_EQ(ColorToString(RGB(1, 2, 3)), u"$00030201");
}

TEST(ColorText, ReadsNamesNumbersAndHex) {
    EXPECT_EQ(StringToColor(u"clwindow"), clWindow);
    // Decimal text is read as the raw value, so 255 is red.
    EXPECT_EQ(StringToColor(u"255"), clRed);
    EXPECT_EQ(StringToColor(u"$00FF0000"), clBlue);
    EXPECT_EQ(StringToColor(u"-16777211"), clWindow);
    // Empty text, an unknown name, a hex value wider than 32 bits and trailing junk each raise
    // EConvertError.
    for (const char16_t* bad : {u"", u"clNoSuchColour", u"$100000000", u"12x"})
        EXPECT_THROW(StringToColor(bad), EConvertError) << StringToUtf8(bad);
}

}  // namespace
}  // namespace zelan
