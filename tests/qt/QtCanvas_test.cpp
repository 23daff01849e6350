// The QPainter canvas: pixels where the classic canvas puts them.

#include <gtest/gtest.h>

#include "framework/backends/qt/QtCanvas.h"
#include "framework/graphics/Bitmap.h"
#include "tests/qt/QtTestSupport.h"

namespace zelan {
namespace {

using qttest::InkCount;
using qttest::LeftmostInk;
using qttest::RightmostInk;
using qttest::System;

// Unpainted pixels are expected to read back as opaque white, so the alpha byte is part of the
// constant that QImage::pixel results are compared with.
constexpr QRgb White = 0xFFFFFFFF;

// Each test gets its own 60 by 40 canvas, using the Qt text layout that the shared System
// provides.
class QtCanvasTest : public ::testing::Test {
protected:
    TQtCanvas Canvas{TSize{60, 40}, System().QtTextLayout()};

    // Finishes painting and returns what was painted.
    QImage Result() {
        // The tests read the image only after End, so all painting is in the returned copy.
        Canvas.End();
        return *Canvas.Image();
    }
    // Turns any TColor, including a system colour, into its RGB value through ColorToRGB, then
    // into an opaque QRgb that can be compared directly with QImage::pixel.
    static QRgb Rgb(TColor color) {
        TColor rgb = ColorToRGB(color);
        return qRgb(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
    }
};

// The right and bottom edges of Rect(5, 5, 15, 12) are exclusive, so columns 5 to 14 and rows 5 to
// 11 are red, while column 15, row 12 and column 4 stay white.
TEST_F(QtCanvasTest, FillRectCoversItsRectangleAndNothingElse) {
    Canvas.Brush()->SetColor(clRed);
    Canvas.FillRect(Rect(5, 5, 15, 12));
    QImage image = Result();
    EXPECT_EQ(image.pixel(5, 5), Rgb(clRed));
    EXPECT_EQ(image.pixel(14, 11), Rgb(clRed));
    EXPECT_EQ(image.pixel(15, 11), White);
    EXPECT_EQ(image.pixel(14, 12), White);
    EXPECT_EQ(image.pixel(4, 5), White);
}

// For Rect(10, 10, 30, 25) the one-pixel outline lies on columns 10 and 29 and rows 10 and 24.
// (20, 17) is inside and takes the brush, and column 30 and row 25 lie outside.
TEST_F(QtCanvasTest, RectangleOutlinesInsideItsBoundsAndFillsWithin) {
    Canvas.Pen()->SetColor(clBlue);
    Canvas.Brush()->SetColor(clYellow);
    Canvas.Rectangle(Rect(10, 10, 30, 25));
    QImage image = Result();
    for (QPoint p : {QPoint(10, 10), QPoint(29, 10), QPoint(10, 24), QPoint(29, 24), QPoint(20, 10), QPoint(10, 17)})
        EXPECT_EQ(image.pixel(p), Rgb(clBlue)) << p.x() << "," << p.y();
    EXPECT_EQ(image.pixel(20, 17), Rgb(clYellow));
    EXPECT_EQ(image.pixel(30, 17), White);
    EXPECT_EQ(image.pixel(20, 25), White);
}

// (2,3) to (10,3) paints x = 2 to 9, and (10,3) to (10,9) paints y = 3 to 8. The final end point
// (10,9) and the pixel before the start stay white.
TEST_F(QtCanvasTest, LineToLeavesItsEndPointOut) {
    Canvas.Pen()->SetColor(clBlack);
    Canvas.MoveTo(2, 3);
    Canvas.LineTo(10, 3);
    Canvas.LineTo(10, 9);
    QImage image = Result();
    for (int x = 2; x < 10; ++x) EXPECT_EQ(image.pixel(x, 3), Rgb(clBlack)) << x;
    for (int y = 3; y < 9; ++y) EXPECT_EQ(image.pixel(10, y), Rgb(clBlack)) << y;
    EXPECT_EQ(image.pixel(10, 9), White);
    EXPECT_EQ(image.pixel(1, 3), White);
}

// Three canvases are built the same way so the images compare pixel for pixel. Drawing the focus
// rectangle twice must give the plain fill back, while drawing it once must change it.
TEST_F(QtCanvasTest, FocusRectangleDrawnTwiceLeavesNoTrace) {
    Canvas.Brush()->SetColor(clTeal);
    Canvas.FillRect(Rect(0, 0, 30, 40));
    Canvas.DrawFocusRect(Rect(4, 4, 50, 30));
    Canvas.End();
    QImage once = *Canvas.Image();

    TQtCanvas twice(TSize{60, 40}, System().QtTextLayout());
    twice.Brush()->SetColor(clTeal);
    twice.FillRect(Rect(0, 0, 30, 40));
    twice.DrawFocusRect(Rect(4, 4, 50, 30));
    twice.DrawFocusRect(Rect(4, 4, 50, 30));
    twice.End();

    TQtCanvas plain(TSize{60, 40}, System().QtTextLayout());
    plain.Brush()->SetColor(clTeal);
    plain.FillRect(Rect(0, 0, 30, 40));
    plain.End();

    EXPECT_EQ(*twice.Image(), *plain.Image());
    EXPECT_NE(once, *plain.Image());
    // Dotted: every other pixel of the border.
    EXPECT_NE(once.pixel(4, 4), plain.Image()->pixel(4, 4));
    EXPECT_EQ(once.pixel(5, 4), plain.Image()->pixel(5, 4));
}

// The clip is 10 to 19 in both directions. The fill, ellipse and text all reach past it, yet the
// three bands around it must stay white. The green fill must ink all 10 × 10 = 100 clip pixels.
TEST_F(QtCanvasTest, NothingIsPaintedOutsideTheClip) {
    Canvas.PushClipRect(Rect(10, 10, 20, 20));
    Canvas.Brush()->SetColor(clGreen);
    Canvas.FillRect(Rect(0, 0, 60, 40));
    Canvas.Ellipse(Rect(0, 0, 60, 40));
    Canvas.TextOut(0, 12, u"کتاب");
    Canvas.PopClipRect();
    QImage image = Result();
    EXPECT_EQ(InkCount(image, QRect(0, 0, 60, 10), White), 0);
    EXPECT_EQ(InkCount(image, QRect(0, 20, 60, 20), White), 0);
    EXPECT_EQ(InkCount(image, QRect(20, 0, 40, 40), White), 0);
    EXPECT_EQ(InkCount(image, QRect(10, 10, 10, 10), White), 100);
}

// The ellipse is bounded by columns 10 to 49 and rows 5 to 34. The centre (30,20) is filled, the
// corner (10,5) is not, and the strips left of 10, from 50 on, and from row 35 on stay white.
TEST_F(QtCanvasTest, EllipseStaysInsideItsRectangle) {
    Canvas.Pen()->SetColor(clNavy);
    Canvas.Brush()->SetColor(clNavy);
    Canvas.Ellipse(Rect(10, 5, 50, 35));
    QImage image = Result();
    EXPECT_EQ(image.pixel(30, 20), Rgb(clNavy));
    EXPECT_EQ(image.pixel(10, 5), White) << "corners lie outside the ellipse";
    EXPECT_EQ(InkCount(image, QRect(0, 0, 10, 40), White), 0);
    EXPECT_EQ(InkCount(image, QRect(50, 0, 10, 40), White), 0);
    EXPECT_EQ(InkCount(image, QRect(0, 35, 60, 5), White), 0);
}

// With DT_RIGHT the text must end within 4 pixels of the exclusive right edge 58, so the rightmost
// ink is at least 54. Its left end must stay more than 10 pixels right of the box's left edge 2.
TEST_F(QtCanvasTest, RightToLeftTextEndsAtTheRightOfItsRectangle) {
    TRect box = Rect(2, 5, 58, 30);
    Canvas.Brush()->SetStyle(bsClear);
    Canvas.Font()->SetColor(clBlack);
    Canvas.DrawText(u"سلام", box, DT_RIGHT | DT_RTLREADING | DT_SINGLELINE | DT_VCENTER);
    QImage image = Result();
    QRect area(2, 5, 56, 25);
    int right = RightmostInk(image, area, White);
    ASSERT_GE(right, 0) << "no text drawn";
    EXPECT_GE(right, 58 - 4);
    EXPECT_GT(LeftmostInk(image, area, White), 2 + 10) << "short text stays at the right";
}

// The 4 by 4 checkerboard is stretched to 8 by 8, so each source pixel becomes a 2 by 2 block.
// Source (0,0) is fuchsia and shows no ink at (0,0). Source (1,0) is red at (2,0) and (3,1).
// Source (1,1) is fuchsia again, leaving (2,2) white.
TEST_F(QtCanvasTest, BitmapLeavesItsTransparentColourOut) {
    TBitmap bitmap;
    bitmap.SetSize(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) bitmap.SetPixel(x, y, (x + y) % 2 ? clRed : clFuchsia);
    bitmap.SetTransparentColor(clFuchsia);
    bitmap.SetTransparent(true);
    Canvas.StretchDraw(Rect(0, 0, 8, 8), bitmap);
    QImage image = Result();
    EXPECT_EQ(image.pixel(0, 0), White) << "transparent";
    EXPECT_EQ(image.pixel(2, 0), Rgb(clRed)) << "scaled by two";
    EXPECT_EQ(image.pixel(3, 1), Rgb(clRed));
    EXPECT_EQ(image.pixel(2, 2), White);
}

}  // namespace
}  // namespace zelan
