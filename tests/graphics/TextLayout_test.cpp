// The shared layout helpers and the headless metrics they run on: caret
// positions and hit-testing in both reading directions, word wrap, ellipsis.

#include <gtest/gtest.h>

#include <vector>

#include "framework/backends/headless/HeadlessTextLayout.h"
#include "framework/graphics/GraphicsObjects.h"
#include "framework/graphics/TextLayout.h"

namespace zelan {
namespace {

using enum TReadingDirection;

// Persian test texts, spelled by code point.
const String Salam = u"\u0633\u0644\u0627\u0645";           // سلام
const String Donya = u"\u062F\u0646\u06CC\u0627";           // دنیا
const String PersianDigits = u"\u06F1\u06F2\u06F3";         // ۱۲۳
const String MiKhaham = u"\u0645\u06CC\u200C\u062E\u0648\u0627\u0647\u0645";  // می‌خواهم, ZWNJ after the yeh
const String BehKasra = u"\u0628\u0650";                    // بِ, a letter and its combining mark
const String Emoji = u"a\U0001F600b";                        // a surrogate pair between two letters

class HeadlessLayout : public ::testing::Test {
protected:
    THeadlessTextLayout Layout;
    TFont Font;  // the default 8-point font: 7 px a character, 13 px a line
};

TEST_F(HeadlessLayout, MetricsFollowTheFontHeight) {
    struct Case {
        int Height;
        int Ascent, Descent, InternalLeading, Advance;
    };
    const Case cases[] = {
        {-11, 11, 2, 2, 7},  // 8 points
        {-13, 12, 3, 2, 8},  // 10 points
        {-16, 16, 3, 3, 10},
        {13, 11, 2, 2, 7},  // a positive height is the whole cell
        {0, 11, 2, 2, 7},   // 0 is the default font
    };
    for (const Case& c : cases) {
        Font.SetHeight(c.Height);
        TFontMetrics m = Layout.Metrics(Font);
        EXPECT_EQ(m.Ascent, c.Ascent) << c.Height;
        EXPECT_EQ(m.Descent, c.Descent) << c.Height;
        EXPECT_EQ(m.InternalLeading, c.InternalLeading) << c.Height;
        EXPECT_EQ(THeadlessTextLayout::Advance(Font), c.Advance) << c.Height;
        EXPECT_EQ(Layout.TextWidth(Font, u"ab"), 2 * c.Advance) << c.Height;
    }
}

TEST_F(HeadlessLayout, CaretPositionsInBothDirections) {
    struct Case {
        const char* Name;
        String Text;
        TReadingDirection Direction;
        std::vector<int> Carets;
    };
    const Case cases[] = {
        {"latin ltr", u"abc", LeftToRight, {0, 7, 14, 21}},
        // The bidi algorithm: a Latin word runs rightwards in a right-to-left
        // line, a Persian one leftwards in a left-to-right line.
        {"latin rtl", u"abc", RightToLeft, {0, 7, 14, 21}},
        {"persian rtl", Salam, RightToLeft, {28, 21, 14, 7, 0}},
        {"persian ltr", Salam, LeftToRight, {28, 21, 14, 7, 0}},
        // Persian digits are European numbers: left to right inside Persian text.
        {"persian digits rtl", PersianDigits, RightToLeft, {0, 7, 14, 21}},
        // Where a number or a Latin word starts inside Persian text, the
        // caret keeps to the Persian run before it.
        {"digits after a word", Salam + u" " + PersianDigits, RightToLeft, {56, 49, 42, 35, 28, 21, 7, 14, 21}},
        {"ascii digits and a latin word in persian", Salam + u" 12 ab", RightToLeft,
         {70, 63, 56, 49, 42, 35, 28, 21, 14, 7, 14}},
        // The non-joiner has no width: the carets on either side of it coincide.
        {"zero-width non-joiner", MiKhaham, RightToLeft, {49, 42, 35, 35, 28, 21, 14, 7, 0}},
        // The caret inside a cluster stands at the cluster's start.
        {"combining mark", BehKasra, RightToLeft, {7, 7, 0}},
        {"surrogate pair", Emoji, LeftToRight, {0, 7, 7, 14, 21}},
        {"empty", u"", RightToLeft, {0}},
    };
    for (const Case& c : cases) EXPECT_EQ(Layout.CaretPositions(Font, c.Text, c.Direction), c.Carets) << c.Name;
}

TEST_F(HeadlessLayout, HitTestFindsTheNearestCaretStop) {
    struct Case {
        const char* Name;
        String Text;
        TReadingDirection Direction;
        int X;
        int Index;
    };
    const Case cases[] = {
        {"ltr left half", u"abc", LeftToRight, 10, 1},
        {"ltr right half", u"abc", LeftToRight, 11, 2},
        {"ltr before the line", u"abc", LeftToRight, -20, 0},
        {"ltr after the line", u"abc", LeftToRight, 500, 3},
        {"rtl right edge is the start", Salam, RightToLeft, 27, 0},
        {"rtl inside", Salam, RightToLeft, 18, 1},
        {"rtl left of the line is the end", Salam, RightToLeft, -5, 4},
        {"rtl right of the line is the start", Salam, RightToLeft, 100, 0},
        {"persian digits run left to right", PersianDigits, RightToLeft, 3, 0},
        {"their end at the right", PersianDigits, RightToLeft, 20, 3},
        // Both sides of the non-joiner sit at x 35; the lower index wins.
        {"non-joiner", MiKhaham, RightToLeft, 35, 2},
        {"never inside a surrogate pair", Emoji, LeftToRight, 7, 1},
        {"never between a letter and its mark", BehKasra, RightToLeft, 6, 0},
        {"empty line", u"", RightToLeft, 10, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(Layout.HitTest(Font, c.Text, c.Direction, c.X), c.Index) << c.Name;
}

TEST(CaretStop, ClustersAreNotSplit) {
    EXPECT_TRUE(IsCaretStop(Emoji, 1));
    EXPECT_FALSE(IsCaretStop(Emoji, 2));  // between the two halves of the pair
    EXPECT_TRUE(IsCaretStop(Emoji, 3));
    EXPECT_FALSE(IsCaretStop(BehKasra, 1));
    EXPECT_TRUE(IsCaretStop(MiKhaham, 2));  // before the non-joiner
    EXPECT_TRUE(IsCaretStop(MiKhaham, 3));  // after it
    EXPECT_TRUE(IsCaretStop(u"", 0));
}

std::vector<String> Slices(StringView text, const std::vector<TTextLine>& lines) {
    std::vector<String> result;
    for (TTextLine line : lines) result.emplace_back(text.substr(line.Start, line.Length));
    return result;
}

TEST(SplitLines, EveryKindOfBreakEndsALine) {
    const String text = u"a\r\nb\nc\rd\r\n";
    EXPECT_EQ(Slices(text, SplitLines(text)), (std::vector<String>{u"a", u"b", u"c", u"d", u""}));
    EXPECT_EQ(Slices(u"", SplitLines(u"")), std::vector<String>{u""});
}

TEST_F(HeadlessLayout, WrapLinesBreaksAtSpaces) {
    struct Case {
        const char* Name;
        String Text;
        int Width;
        std::vector<String> Lines;
    };
    const Case cases[] = {
        {"exact fit", u"aaa bbb ccc", 49, {u"aaa bbb", u"ccc"}},
        {"one pixel short", u"aaa bbb ccc", 48, {u"aaa", u"bbb", u"ccc"}},
        {"all fits", u"aaa bbb", 1000, {u"aaa bbb"}},
        {"long word sticks out", u"aaaaaaaaaa b", 21, {u"aaaaaaaaaa", u"b"}},
        {"runs of spaces vanish at the break", u"aa    bb", 20, {u"aa", u"bb"}},
        {"trailing spaces", u"a   ", 100, {u"a"}},
        {"indentation stays", u"  a b", 21, {u"  a", u"b"}},
        {"hard breaks", u"a b\r\nc", 1000, {u"a b", u"c"}},
        {"empty paragraph kept", u"a\n\nb", 1000, {u"a", u"", u"b"}},
        {"empty text", u"", 10, {u""}},
        {"persian words", Salam + u" " + Donya, 35, {Salam, Donya}},
        {"non-joiner has no width", MiKhaham + u" " + Salam, 49 + 7 + 28, {MiKhaham + u" " + Salam}},
    };
    for (const Case& c : cases) EXPECT_EQ(Slices(c.Text, WrapLines(Layout, Font, c.Text, c.Width)), c.Lines) << c.Name;
}

TEST_F(HeadlessLayout, EndEllipsisKeepsTheLongestStartThatFits) {
    struct Case {
        const char* Name;
        String Text;
        int Width;
        String Result;
    };
    const Case cases[] = {
        {"fits", u"abcdef", 42, u"abcdef"},
        {"one pixel short", u"abcdef", 41, u"ab..."},
        {"one character and the dots", u"abcdef", 34, u"a..."},
        {"nothing but the dots", u"abcdef", 10, u"..."},
        {"persian", Salam + Donya, 42, u"\u0633\u0644\u0627..."},
    };
    for (const Case& c : cases) EXPECT_EQ(EndEllipsis(Layout, Font, c.Text, c.Width), c.Result) << c.Name;
}

// Every code unit 7 px wide, combining marks included, so that cutting a
// letter from its mark would show.
class TUnitLayout : public ITextLayout {
public:
    TFontMetrics Metrics(const TFont&) override { return TFontMetrics{11, 2, 2}; }
    int TextWidth(const TFont&, StringView run) override { return 7 * static_cast<int>(run.size()); }
    std::vector<int> CaretPositions(const TFont&, StringView line, TReadingDirection) override {
        std::vector<int> carets;
        for (std::size_t i = 0; i <= line.size(); ++i) carets.push_back(7 * static_cast<int>(i));
        return carets;
    }
};

TEST(EndEllipsis, NeverCutsALetterFromItsMark) {
    TUnitLayout layout;
    TFont font;
    // "x" + beh + "..." would fit in 35 px, but the kasra belongs to the beh.
    const String text = u"x" + BehKasra + u"yzw";  // 42 px
    EXPECT_EQ(EndEllipsis(layout, font, text, 35), u"x...");
    EXPECT_EQ(EndEllipsis(layout, font, text + u"v", 42), u"x" + BehKasra + u"...");
}

}  // namespace
}  // namespace zelan
