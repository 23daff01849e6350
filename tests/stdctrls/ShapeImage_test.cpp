// Shapes (their outline and fill from their own pen and brush) and images
// (where the picture goes, sizing to it, transparency, binary form data).

#include <gtest/gtest.h>

#include <optional>

#include "framework/stdctrls/Image.h"
#include "framework/stdctrls/Shape.h"
#include "tests/stdctrls/StdControlsTestSupport.h"

namespace zelan::ui_test {
namespace {

// The last operation of `kind` drawn with `stroke`'s colour, or null.
const TDrawOp* Stroked(const THeadlessCanvas& canvas, TDrawOpKind kind, TColor color) {
    // Walks every op in paint order and overwrites `found` on each match, so the result is the
    // last matching op, or null when nothing of that kind was stroked in that colour.
    const TDrawOp* found = nullptr;
    for (const TDrawOp& op : canvas.Ops())
        if (op.Kind == kind && op.Stroke && op.Stroke->Color == color) found = &op;
    return found;
}

// Fixture: a 60 x 40 shape at (10, 10) on the form with a red pen of width 2 and a blue brush. The
// tests find the outline by its red stroke and the fill by the blue colour.
class ShapeTest : public UiTest {
protected:
    ShapeTest() : Shape(new TShape(Form)) {
        Shape->SetName(u"Shape");
        Shape->SetBounds(10, 10, 60, 40);
        Shape->SetParent(Form);
        Shape->GetPen()->SetColor(clRed);
        Shape->GetPen()->SetWidth(2);
        Shape->GetBrush()->SetColor(clBlue);
    }
    TShape* Shape;
};

// One shape type with what it should produce: the draw op kind of its outline, that outline's
// rectangle on the form and, for round rects, the corner size.
struct TShapeCase {
    TShapeType Type;
    TDrawOpKind Kind;
    TRect Bounds;  // on the form
    TSize Corner;
};

class ShapeKinds : public ShapeTest, public ::testing::WithParamInterface<TShapeCase> {};

TEST_P(ShapeKinds, DrawsItsOutlineWithThePenAndFillsWithTheBrush) {
    const TShapeCase& c = GetParam();
    Shape->SetShape(c.Type);
    const THeadlessCanvas& canvas = WS.Paint(Form);
    const TDrawOp* outline = Stroked(canvas, c.Kind, clRed);
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(outline->Bounds, c.Bounds);
    EXPECT_EQ(outline->Stroke->Width, 2);
    // A round rect op carries its own fill colour, while a frame rect is an outline only, so for
    // that kind the fill is checked by sampling the canvas inside the outline.
    if (c.Kind == TDrawOpKind::RoundRect) {
        EXPECT_EQ(outline->Corner, c.Corner);
        EXPECT_EQ(outline->Fill, std::optional<TColor>(clBlue));
    } else {
        EXPECT_EQ(canvas.FillColorAt(CenterPoint(c.Bounds)), clBlue);
    }
}

// Square kinds take the shorter side and centre it: a 60 x 40 shape at x 10 gives a 40 x 40 square
// at x 10 + (60 - 40) / 2 = 20. Ellipse and circle are drawn as round rects whose corner is the
// whole size, 60 x 40 and 40 x 40. Each case is named after its shape type.
INSTANTIATE_TEST_SUITE_P(
    Shape, ShapeKinds,
    ::testing::Values(TShapeCase{stRectangle, TDrawOpKind::FrameRect, Bounds(10, 10, 60, 40), {}},
                      TShapeCase{stSquare, TDrawOpKind::FrameRect, Bounds(20, 10, 40, 40), {}},
                      TShapeCase{stRoundRect, TDrawOpKind::RoundRect, Bounds(10, 10, 60, 40), {10, 10}},
                      TShapeCase{stRoundSquare, TDrawOpKind::RoundRect, Bounds(20, 10, 40, 40), {10, 10}},
                      TShapeCase{stEllipse, TDrawOpKind::RoundRect, Bounds(10, 10, 60, 40), {60, 40}},
                      TShapeCase{stCircle, TDrawOpKind::RoundRect, Bounds(20, 10, 40, 40), {40, 40}}),
    [](const auto& info) { return Utf8(EnumInfo<TShapeType>().Name(info.param.Type)); });

TEST_F(ShapeTest, PenAndBrushChangesRepaintIt) {
    // Painting first empties the invalid region, so the checks below see only what the pen change
    // invalidates.
    WS.Paint(Form);
    THeadlessWindow* window = WS.WindowOf(Form);
    ASSERT_TRUE(IsRectEmpty(window->InvalidRect()));
    Shape->GetPen()->SetColor(clGreen);
    // Only the shape's own bounds are invalidated, not the whole form.
    EXPECT_EQ(window->InvalidRect(), Bounds(10, 10, 60, 40));
    // Repainted before the brush change so the next invalid rect comes from the brush change
    // alone.
    WS.Paint(Form);
    Shape->GetBrush()->SetStyle(bsClear);
    EXPECT_EQ(window->InvalidRect(), Bounds(10, 10, 60, 40));

    const THeadlessCanvas& canvas = WS.Paint(Form);
    ASSERT_NE(Stroked(canvas, TDrawOpKind::FrameRect, clGreen), nullptr);
    // (40, 30) lies inside the shape, which covers 10..70 by 10..50.
    EXPECT_EQ(canvas.FillColorAt(Point(40, 30)), Form->GetColor()) << "a clear brush fills nothing";

    // Writing the pen copies it.
    TPen pen;
    pen.SetColor(clPurple);
    Shape->SetPen(&pen);
    // Changing the local pen after SetPen must not reach the shape.
    pen.SetColor(clLime);
    EXPECT_EQ(Shape->GetPen()->GetColor(), clPurple);
}

// Pen colour, width and brush colour come from the fixture and the styles from this test, so both
// kinds of setting must survive the write and the read.
TEST_F(ShapeTest, FormDataRoundTrip) {
    Shape->SetShape(stRoundSquare);
    Shape->GetPen()->SetStyle(psDot);
    Shape->GetBrush()->SetStyle(bsClear);
    TForm* read = ReadBack(Form);
    ASSERT_NE(read, nullptr);
    auto* copy = Named<TShape>(read, u"Shape");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetShape(), stRoundSquare);
    EXPECT_EQ(copy->GetPen()->GetColor(), clRed);
    EXPECT_EQ(copy->GetPen()->GetWidth(), 2);
    EXPECT_EQ(copy->GetPen()->GetStyle(), psDot);
    EXPECT_EQ(copy->GetBrush()->GetColor(), clBlue);
    EXPECT_EQ(copy->GetBrush()->GetStyle(), bsClear);
}

// ---- Image

// A bitmap of `size` in `color`, with a different bottom-left pixel.
void Fill(TBitmap& bitmap, TSize size, TColor color) {
    bitmap.SetSize(size.cx, size.cy);
    for (int y = 0; y < size.cy; ++y)
        for (int x = 0; x < size.cx; ++x) bitmap.SetPixel(x, y, color);
    // (0, cy - 1) is the bottom-left pixel. The transparency tests expect this clFuchsia as the
    // transparent colour.
    bitmap.SetPixel(0, size.cy - 1, clFuchsia);
}

// Fixture: a 100 x 50 image at (10, 10) on the form, with no picture until Load.
class ImageTest : public UiTest {
protected:
    ImageTest() : Image(new TImage(Form)) {
        Image->SetName(u"Image");
        Image->SetBounds(10, 10, 100, 50);
        Image->SetParent(Form);
    }
    // Fills the picture's current bitmap in place rather than assigning a new one. Calling it
    // again, as the auto-size and transparency tests do, shows whether the image follows changes
    // to that bitmap.
    void Load(TSize size) { Fill(*Image->GetPicture()->Bitmap(), size, clTeal); }
    TImage* Image;
};

struct TPlaceCase {
    const char* Name;
    TSize Picture;
    bool Center;
    bool Stretch;
    bool Proportional;
    TRect Dest;
};

class ImagePlacement : public ImageTest, public ::testing::WithParamInterface<TPlaceCase> {};

TEST_P(ImagePlacement, PutsThePictureWhereTheSettingsSay) {
    const TPlaceCase& c = GetParam();
    Load(c.Picture);
    Image->SetCenter(c.Center);
    Image->SetStretch(c.Stretch);
    Image->SetProportional(c.Proportional);
    // For the 100 x 50 image, centring 20 x 10 gives (100 - 20) / 2 = 40 and (50 - 10) / 2 = 20. A
    // proportional stretch of 20 x 20 scales by 50 / 20 to 50 x 50, centred at x 25. Proportional
    // alone never enlarges a picture, but 400 x 100 shrinks by a quarter to 100 x 25, centred at y
    // 12, and 10 x 100 shrinks to 5 x 50 and stays top-left without Center.
    EXPECT_EQ(Image->DestRect(), c.Dest);
    const THeadlessCanvas& canvas = WS.Paint(Form);
    ASSERT_EQ(canvas.Count(TDrawOpKind::Bitmap), 1);
    for (const TDrawOp& op : canvas.Ops())
        if (op.Kind == TDrawOpKind::Bitmap) {
            // The paint op is in form coordinates, so the client-relative rect is offset by the
            // image's position (10, 10).
            EXPECT_EQ(op.Bounds, Offset(c.Dest, 10, 10));
            // The op keeps the source size; any scaling shows only in its bounds.
            EXPECT_EQ(op.BitmapSize, c.Picture);
        }
}

// The image is 100 x 50.
INSTANTIATE_TEST_SUITE_P(
    Image, ImagePlacement,
    ::testing::Values(TPlaceCase{"TopLeft", {20, 10}, false, false, false, Bounds(0, 0, 20, 10)},
                      TPlaceCase{"Centred", {20, 10}, true, false, false, Bounds(40, 20, 20, 10)},
                      TPlaceCase{"Stretched", {20, 10}, false, true, false, Bounds(0, 0, 100, 50)},
                      TPlaceCase{"StretchedKeepingShape", {20, 20}, true, true, true, Bounds(25, 0, 50, 50)},
                      TPlaceCase{"SmallStaysSmall", {20, 10}, false, false, true, Bounds(0, 0, 20, 10)},
                      TPlaceCase{"LargeShrinksToFit", {400, 100}, true, false, true, Bounds(0, 12, 100, 25)},
                      TPlaceCase{"TallShrinksToFit", {10, 100}, false, false, true, Bounds(0, 0, 5, 50)}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ImageTest, AutoSizeFollowsThePicture) {
    Load({20, 10});
    EXPECT_EQ(Image->BoundsRect(), Bounds(10, 10, 100, 50));
    Image->SetAutoSize(true);
    // AutoSize keeps Left and Top and takes the picture's 20 x 10.
    EXPECT_EQ(Image->BoundsRect(), Bounds(10, 10, 20, 10));
    // With AutoSize already on, reloading resizes the image again, to 30 x 40.
    Load({30, 40});
    EXPECT_EQ(Image->BoundsRect(), Bounds(10, 10, 30, 40));
    Image->GetPicture()->SetBitmap(nullptr);
    EXPECT_EQ(Image->BoundsRect(), Bounds(10, 10, 30, 40)) << "no picture, no new size";
    EXPECT_TRUE(IsRectEmpty(Image->DestRect()));
    EXPECT_EQ(WS.Paint(Form).Count(TDrawOpKind::Bitmap), 0);
}

TEST_F(ImageTest, TransparentLeavesOutTheBottomLeftColour) {
    Load({20, 10});
    // Paints the form and returns the Transparent colour of the first bitmap op. A paint with no
    // bitmap op fails the test and yields nullopt.
    const auto transparentOfPaint = [&]() -> std::optional<TColor> {
        for (const TDrawOp& op : WS.Paint(Form).Ops())
            if (op.Kind == TDrawOpKind::Bitmap) return op.Transparent;
        ADD_FAILURE() << "no bitmap drawn";
        return std::nullopt;
    };
    EXPECT_EQ(transparentOfPaint(), std::nullopt);
    Image->SetTransparent(true);
    // The transparent colour is the picture's bottom-left pixel, the clFuchsia that Fill puts
    // there.
    EXPECT_EQ(transparentOfPaint(), std::optional<TColor>(clFuchsia));
    Load({5, 5});  // a new picture keeps the setting
    EXPECT_EQ(transparentOfPaint(), std::optional<TColor>(clFuchsia));
}

TEST_F(ImageTest, FormDataCarriesThePictureAsBinaryData) {
    TBitmap* bitmap = Image->GetPicture()->Bitmap();
    // A 3 x 2 navy bitmap with its fuchsia corner at (0, 1). The yellow pixel at (2, 0) makes the
    // pixel comparison after reading depend on where each pixel lands.
    Fill(*bitmap, {3, 2}, clNavy);
    bitmap->SetPixel(2, 0, clYellow);
    Image->SetCenter(true);
    Image->SetTransparent(true);
    Image->SetAutoSize(true);
    const std::string data = WriteComponent(Form);
    // "Picture.Data = {" is 16 characters long, so at + 16 is just past the opening brace.
    const std::size_t at = data.find("Picture.Data = {");
    ASSERT_NE(at, std::string::npos) << data;
    // Both positions are equal only when "424D" begins at the first character after the brace that
    // is not a space or a newline.
    EXPECT_EQ(data.find("424D", at), data.find_first_not_of(" \n", at + 16)) << "a BMP file in hex";

    TForm* read = ReadBack(Form);
    ASSERT_NE(read, nullptr);
    auto* copy = Named<TImage>(read, u"Image");
    ASSERT_NE(copy, nullptr);
    const TBitmap* picture = copy->GetPicture()->Graphic();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Pixels(), bitmap->Pixels());
    EXPECT_TRUE(copy->GetCenter());
    EXPECT_TRUE(copy->GetTransparent());
    // Transparent is checked on the read image and on its read bitmap.
    EXPECT_TRUE(picture->GetTransparent());
    // AutoSize shrinks the read image to the picture's 3 x 2 while keeping its place.
    EXPECT_EQ(copy->BoundsRect(), Bounds(10, 10, 3, 2));
}

}  // namespace
}  // namespace zelan::ui_test
