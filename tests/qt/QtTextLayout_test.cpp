// Fonts, shaping and caret positions of the Qt text-layout service.

#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QRawFont>

#include <gtest/gtest.h>

#include <cstdlib>

#include "framework/backends/qt/QtEnvironment.h"
#include "framework/graphics/GraphicsObjects.h"
#include "tests/qt/QtTestSupport.h"

namespace zelan {
namespace {

using qttest::System;

// A font of `name` and `height` (TFont cannot be copied or moved).
struct TTestFont : TFont {
    TTestFont(const String& name, int height) {
        SetName(name);
        SetHeight(height);
    }
};

// Letters Persian has and Arabic lacks, Persian yeh and keheh, and the
// Persian digits: a font without them would show boxes.
constexpr char32_t PersianCharacters[] = {0x067E, 0x0686, 0x0698, 0x06AF, 0x06A9, 0x06CC,
                                          0x06F0, 0x06F4, 0x06F9, 0x200C};

class ControlFamilyTest : public ::testing::TestWithParam<const char16_t*> {};

TEST_P(ControlFamilyTest, ResolvesToAnInstalledFontWithPersianLetters) {
    const QFont& font = System().QtTextLayout().QtFont(TTestFont(GetParam(), -16));
    QFontInfo resolved(font);
    EXPECT_NE(resolved.family(), QString::fromUtf16(GetParam())) << "no alias applied";
    QRawFont raw = QRawFont::fromFont(font, QFontDatabase::Arabic);
    ASSERT_TRUE(raw.isValid());
    for (char32_t c : PersianCharacters)
        EXPECT_TRUE(raw.supportsCharacter(c)) << StringToUtf8(GetParam()) << " -> "
                                              << resolved.family().toStdString() << " lacks U+" << std::hex
                                              << std::uint32_t(c);
}

INSTANTIATE_TEST_SUITE_P(Families, ControlFamilyTest,
                         ::testing::Values(u"Zelan", u"Rorura", u"ZelanNum", u"IRYekan", u"Tahoma"));

TEST(QtFontsTest, TheShippedFontConfigurationIsInForce) {
    std::string file = ZelanFontConfigFile();
    ASSERT_FALSE(file.empty());
    const char* inForce = std::getenv("FONTCONFIG_FILE");
    ASSERT_NE(inForce, nullptr);
    EXPECT_EQ(file, inForce);
}

TEST(QtFontsTest, NegativeHeightIsThePixelSizeAndPositiveTheCell) {
    TQtTextLayout& layout = System().QtTextLayout();
    TTestFont character(u"Tahoma", -16);
    EXPECT_EQ(layout.QtFont(character).pixelSize(), 16);
    TFontMetrics m = layout.Metrics(character);
    EXPECT_EQ(m.InternalLeading, m.LineHeight() - 16);

    TTestFont cell(u"Tahoma", 24);
    EXPECT_NEAR(layout.Metrics(cell).LineHeight(), 24, 1);
    EXPECT_LT(layout.QtFont(cell).pixelSize(), 24);
}

TEST(QtFontsTest, StylesReachTheQtFont) {
    TTestFont font(u"Zelan", -12);
    font.SetStyle(TFontStyles{fsBold, fsItalic, fsUnderline});
    const QFont& q = System().QtTextLayout().QtFont(font);
    EXPECT_TRUE(q.bold());
    EXPECT_TRUE(q.italic());
    EXPECT_TRUE(q.underline());
    EXPECT_FALSE(q.strikeOut());
}

class CaretTest : public ::testing::Test {
protected:
    TQtTextLayout& Layout() { return System().QtTextLayout(); }
    TTestFont Font{u"Tahoma", -16};
};

TEST_F(CaretTest, RightToLeftTextRunsFromTheRightEdgeOfItsBox) {
    const String text = u"کتاب فروشی";
    const int width = Layout().TextWidth(Font, text);
    auto carets = Layout().CaretPositions(Font, text, TReadingDirection::RightToLeft);
    ASSERT_EQ(carets.size(), text.size() + 1);
    EXPECT_EQ(carets.front(), width);
    EXPECT_EQ(carets.back(), 0);
    for (std::size_t i = 1; i < carets.size(); ++i) EXPECT_LE(carets[i], carets[i - 1]) << "index " << i;
    EXPECT_LT(carets[5], carets[4]) << "the space between the words has a width";
}

TEST_F(CaretTest, HitTestingInRightToLeftTextFindsTheNearestIndex) {
    const String text = u"کتاب فروشی";
    auto carets = Layout().CaretPositions(Font, text, TReadingDirection::RightToLeft);
    EXPECT_EQ(Layout().HitTest(Font, text, TReadingDirection::RightToLeft, carets[0] + 5), 0);
    EXPECT_EQ(Layout().HitTest(Font, text, TReadingDirection::RightToLeft, -5), int(text.size()));
    for (int i : {3, 5, 7}) EXPECT_EQ(Layout().HitTest(Font, text, TReadingDirection::RightToLeft, carets[i]), i);
}

TEST_F(CaretTest, LatinInARightToLeftLineKeepsItsOwnOrder) {
    // Persian word, space, "ABC": the Latin run sits left of the Persian one
    // and reads left to right inside it. (The caret between the space and A
    // may stand at either end of the run, so it is not asked about.)
    const String text = u"رایانه ABC";
    auto carets = Layout().CaretPositions(Font, text, TReadingDirection::RightToLeft);
    const std::size_t b = text.find(u'B');
    EXPECT_LT(carets[b], carets[b + 1]) << "B comes before C from left to right";
    EXPECT_LT(carets[b + 1], carets[2]) << "the Latin run lies left of the Persian word";
}

// One position asked alone is the one the whole list gives, in mixed text,
// inside clusters and at both ends, in both directions.
TEST_F(CaretTest, OneCaretPositionAgreesWithTheWholeList) {
    const String text = u"رایانه ABC \u0628\u064E\u062A ۱۲ x\U0001F600y";
    for (const auto direction : {TReadingDirection::RightToLeft, TReadingDirection::LeftToRight}) {
        const auto carets = Layout().CaretPositions(Font, text, direction);
        for (std::size_t i = 0; i < carets.size(); ++i)
            EXPECT_EQ(Layout().CaretX(Font, text, direction, i), carets[i]) << "index " << i;
    }
}

TEST_F(CaretTest, LeftToRightLatinGrowsFromZero) {
    const String text = u"Invoice 42";
    auto carets = Layout().CaretPositions(Font, text, TReadingDirection::LeftToRight);
    EXPECT_EQ(carets.front(), 0);
    EXPECT_EQ(carets.back(), Layout().TextWidth(Font, text));
    for (std::size_t i = 1; i < carets.size(); ++i) EXPECT_GT(carets[i], carets[i - 1]) << "index " << i;
}

TEST_F(CaretTest, AnIndexInsideAClusterRepeatsTheClusterStart) {
    // beh with fatha, then teh: the mark belongs to the beh.
    const String text = u"\u0628\u064E\u062A";
    auto carets = Layout().CaretPositions(Font, text, TReadingDirection::RightToLeft);
    EXPECT_EQ(carets[1], carets[0]);
    EXPECT_GT(carets[0], carets[2]);
}

TEST_F(CaretTest, LettersJoinUnlessTheNonJoinerSeparatesThem) {
    // The same letters, joined and with a zero-width non-joiner between each:
    // shaping gives them other forms, so other widths.
    const String joined = u"\u0645\u0647\u0631";
    const String apart = u"\u0645\u200C\u0647\u200C\u0631";
    EXPECT_NE(Layout().TextWidth(Font, joined), Layout().TextWidth(Font, apart));
}

// A line far wider than the clip draws only the glyphs near it; inside the
// clip it shows exactly what drawing the whole line shows, at both ends and
// in the middle, in both directions, Persian, Latin and digits mixed.
TEST(LongLineTest, DrawnInPartItShowsWhatTheWholeLineShows) {
    TQtTextLayout& layout = System().QtTextLayout();
    const TTestFont font{u"Tahoma", -16};
    String text;
    while (text.size() < 1500) text += u"کتاب فروشی ABC ۱۲۳ ";
    const int width = layout.TextWidth(font, text);
    ASSERT_GT(width, 4 * 2048) << "the line must be long";
    const QSize size(width + 40, 40);
    for (const auto direction : {TReadingDirection::RightToLeft, TReadingDirection::LeftToRight}) {
        QImage whole(size, QImage::Format_RGB32);
        whole.fill(Qt::white);
        {
            QPainter painter(&whole);
            painter.setPen(Qt::black);
            layout.Draw(painter, TPoint{20, 10}, text, font, direction);
        }
        for (const int left : {0, width / 2 - 137, width - 280}) {
            const QRect window(left, 0, 300, 40);
            QImage part(size, QImage::Format_RGB32);
            part.fill(Qt::white);
            {
                QPainter painter(&part);
                painter.setPen(Qt::black);
                painter.setClipRect(window);
                layout.Draw(painter, TPoint{20, 10}, text, font, direction);
            }
            const QImage shown = part.copy(window);
            EXPECT_EQ(shown, whole.copy(window)) << "window at " << left;
            QImage blank(window.size(), QImage::Format_RGB32);
            blank.fill(Qt::white);
            EXPECT_NE(shown, blank) << "the window at " << left << " shows no text";
        }
    }
}

}  // namespace
}  // namespace zelan
