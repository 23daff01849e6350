// Fonts, pens, brushes, bitmaps and pictures; the canvas's layout rules
// (DrawText, clipping, origin) observed through the headless recording canvas.

#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "framework/backends/headless/HeadlessCanvas.h"
#include "framework/classes/ClassRegistry.h"
#include "framework/classes/FormData.h"
#include "framework/rtl/Exceptions.h"
#include "framework/graphics/Graphics.h"
#include "resources/PackageResources.h"

namespace zelan {
namespace {

// Counts the change events of a graphics object.
struct TChangeCounter {
    // The number of OnChange events seen since Watch was called.
    int Count = 0;
    // Watch replaces the object's OnChange with a lambda that holds this, so the counter must stay
    // alive while the object can still change.
    void Watch(TGraphicsObject& object) {
        object.SetOnChange([this](TObject*) { ++Count; });
    }
};

// ---- Font, pen, brush

TEST(Font, DefaultsAreEightPointTahoma) {
    TFont font;
    EXPECT_EQ(font.GetName(), u"Tahoma");
    EXPECT_EQ(font.GetHeight(), -11);
    EXPECT_EQ(font.GetSize(), 8);
    EXPECT_EQ(font.GetColor(), clWindowText);
    EXPECT_EQ(font.GetCharset(), DEFAULT_CHARSET);
    EXPECT_TRUE(font.GetStyle().Empty());
}

TEST(Font, SizeAndHeightConvertAtNinetySixDpi) {
    struct Case {
        int Size;
        int Height;
    };
    // Height = -Size * 96 / 72 rounded; 8 points is 10.67 pixels.
    for (Case c : {Case{8, -11}, Case{9, -12}, Case{10, -13}, Case{12, -16}, Case{14, -19}, Case{-10, 13}}) {
        TFont font;
        font.SetSize(c.Size);
        EXPECT_EQ(font.GetHeight(), c.Height) << c.Size;
        EXPECT_EQ(font.GetSize(), c.Size) << c.Size;
    }
    // A positive (cell) height gives a negative size: -13 * 72 / 96 = -9.75.
    TFont font;
    // A height of 13 is 9.75 points, which rounds to a size of -10.
    font.SetHeight(13);
    EXPECT_EQ(font.GetSize(), -10);
    font.SetHeight(-15);  // 11.25 points
    // A height of -15 is 11.25 points, which rounds to 11.
    EXPECT_EQ(font.GetSize(), 11);
}

TEST(Font, EveryChangeRaisesOneEvent) {
    TFont font;
    TChangeCounter changes;
    changes.Watch(font);

    font.SetName(u"Zelan");
    font.SetHeight(-16);
    font.SetStyle(TFontStyles{fsBold, fsUnderline});
    font.SetCharset(ARABIC_CHARSET);
    font.SetColor(clRed);
    // Each of the five setters writes a new value, so each raises one event.
    EXPECT_EQ(changes.Count, 5);

    // Writing what is there already changes nothing.
    font.SetName(u"Zelan");
    // 12 × 96 / 72 = 16 gives -16, the height already set, so no event is raised.
    font.SetSize(12);  // -16 again
    font.SetColor(clRed);
    EXPECT_EQ(changes.Count, 5);

    // A size of 10 gives a height of -13, a new value, so one event is raised.
    font.SetSize(10);
    EXPECT_EQ(changes.Count, 6);
}

TEST(Font, AssignCopiesEverythingWithOneEvent) {
    TFont source;
    source.SetName(u"IRYekan");
    source.SetHeight(14);
    source.SetStyle(TFontStyles{fsItalic, fsStrikeOut});
    source.SetCharset(ARABIC_CHARSET);
    source.SetColor(TColor(0x542E3F));

    TFont target;
    TChangeCounter changes;
    changes.Watch(target);
    // All five properties arrive with a single event rather than one per property.
    target.Assign(&source);
    EXPECT_TRUE(target.SameAs(source));
    EXPECT_EQ(changes.Count, 1);

    target.Assign(&source);  // an Assign always announces itself
    EXPECT_EQ(changes.Count, 2);
}

TEST(GraphicsObjects, AssignFromAnUnrelatedClassRaisesAndChangesNothing) {
    TFont font;
    TPen pen;
    TBrush brush;
    TBitmap bitmap;
    font.SetColor(clRed);
    TChangeCounter changes;
    changes.Watch(font);

    try {
        font.Assign(&pen);
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        // The message names both classes, source first.
        EXPECT_EQ(e.Message(), u"Cannot assign a TPen to a TFont");
    }
    // Assigning from nullptr also throws, and the font's colour and event count stay as they were.
    EXPECT_THROW(font.Assign(nullptr), EConvertError);
    EXPECT_EQ(font.GetColor(), clRed);
    EXPECT_EQ(changes.Count, 0);

    EXPECT_THROW(pen.Assign(&brush), EConvertError);
    EXPECT_THROW(brush.Assign(&font), EConvertError);
    EXPECT_THROW(bitmap.Assign(&font), EConvertError);
    TPicture picture;
    EXPECT_THROW(picture.Assign(&pen), EConvertError);
}

TEST(GraphicsObjects, PenAndBrushAssignAndAnnounce) {
    TPen pen;
    pen.SetColor(clBlue);
    pen.SetWidth(3);
    pen.SetStyle(psDot);
    TPen penCopy;
    TChangeCounter penChanges;
    penChanges.Watch(penCopy);
    penCopy.Assign(&pen);
    EXPECT_EQ(penCopy.GetColor(), clBlue);
    EXPECT_EQ(penCopy.GetWidth(), 3);
    EXPECT_EQ(penCopy.GetStyle(), psDot);
    EXPECT_EQ(penChanges.Count, 1);
    // A width of 0 is raised to 1.
    penCopy.SetWidth(0);  // no pen is thinner than a pixel
    EXPECT_EQ(penCopy.GetWidth(), 1);

    TBrush brush;
    brush.SetColor(clYellow);
    brush.SetStyle(bsClear);
    TBrush brushCopy;
    TChangeCounter brushChanges;
    brushChanges.Watch(brushCopy);
    brushCopy.Assign(&brush);
    EXPECT_EQ(brushCopy.GetColor(), clYellow);
    EXPECT_TRUE(brushCopy.IsClear());
    EXPECT_EQ(brushChanges.Count, 1);
}

// ---- Bitmaps

// 2 x 2, 24 bits, bottom row first: top row red, green; bottom row blue, white.
constexpr std::array<std::uint8_t, 70> Bmp24 = {
    'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,                    // file header
    40, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0,      // size, width, height, planes, bits, none
    16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,       // image size, resolution, colours
    0xFF, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0,                                // blue, white, padding
    0, 0, 0xFF, 0, 0xFF, 0, 0, 0};                                     // red, green, padding

// 3 x 2, 4 bits, two palette colours (black, yellow): top row 1 0 1, bottom row 0 1 1.
constexpr std::array<std::uint8_t, 70> Bmp4 = {
    'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 62, 0, 0, 0,
    40, 0, 0, 0, 3, 0, 0, 0, 2, 0, 0, 0, 1, 0, 4, 0, 0, 0, 0, 0,
    8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0xFF, 0xFF, 0,   // palette: black, yellow
    0x01, 0x10, 0, 0,               // bottom row
    0x10, 0x10, 0, 0};              // top row

TEST(Bitmap, LoadsTwentyFourAndFourBitData) {
    TBitmap bitmap;
    TChangeCounter changes;
    changes.Watch(bitmap);
    // The file stores the bottom row first; GetPixel's y = 0 is the top row, so the loader flips
    // the rows. A whole load raises one event.
    bitmap.LoadFromBmpData(Bmp24);
    ASSERT_EQ(bitmap.GetWidth(), 2);
    ASSERT_EQ(bitmap.GetHeight(), 2);
    EXPECT_EQ(bitmap.GetPixel(0, 0), clRed);
    EXPECT_EQ(bitmap.GetPixel(1, 0), clLime);
    EXPECT_EQ(bitmap.GetPixel(0, 1), clBlue);
    EXPECT_EQ(bitmap.GetPixel(1, 1), clWhite);
    EXPECT_EQ(changes.Count, 1);

    bitmap.LoadFromBmpData(Bmp4);
    ASSERT_EQ(bitmap.GetWidth(), 3);
    const TColor top[] = {clYellow, clBlack, clYellow};
    const TColor bottom[] = {clBlack, clYellow, clYellow};
    for (int x = 0; x < 3; ++x) {
        EXPECT_EQ(bitmap.GetPixel(x, 0), top[x]) << x;
        EXPECT_EQ(bitmap.GetPixel(x, 1), bottom[x]) << x;
    }
    // With a width of 3, x = 3 is one past the last column.
    EXPECT_THROW(bitmap.GetPixel(3, 0), EArgumentOutOfRangeException);
}

TEST(Bitmap, MalformedDataRaisesAndKeepsThePixels) {
    TBitmap bitmap;
    bitmap.LoadFromBmpData(Bmp24);
    // Only 60 of the 70 bytes are kept, so the pixel data is cut short.
    auto truncated = std::span(Bmp24).first(60);
    EXPECT_THROW(bitmap.LoadFromBmpData(truncated), EInvalidGraphic);
    // The failed load changes nothing: the earlier size and pixels remain.
    EXPECT_EQ(bitmap.GetWidth(), 2);
    EXPECT_EQ(bitmap.GetPixel(0, 0), clRed);
}

TEST(Bitmap, SavedDataReadsBackToTheSamePixels) {
    TBitmap source;
    source.LoadFromBmpData(Bmp4);  // a width of 3 makes every 24-bit row padded
    source.SetPixel(1, 0, TColor(0x123456));
    TBytes data = source.SaveToBmpData();
    // The data is saved as 24 bits. Three pixels take 9 bytes, padded to 12 per row, so two rows
    // plus the 54-byte header give 78 bytes.
    EXPECT_EQ(data.size(), 54u + 2 * 12);
    TBitmap copy;
    copy.SetData(data);  // the form-data property
    EXPECT_EQ(copy.Pixels(), source.Pixels());
    // Empty data empties the bitmap, and an empty bitmap gives empty data.
    copy.SetData({});
    EXPECT_TRUE(copy.Empty());
    EXPECT_TRUE(copy.GetData().empty());
}

TEST(Bitmap, TransparentColourIsTheBottomLeftPixelUntilSet) {
    TBitmap bitmap;
    // An empty bitmap has no pixels to take a colour from, so the colour is clNone.
    EXPECT_EQ(bitmap.GetTransparentColor(), clNone);
    bitmap.LoadFromBmpData(Bmp24);
    // The bottom-left pixel is (0, 1) because the bitmap is 2 high. It is blue in Bmp24.
    EXPECT_EQ(bitmap.GetTransparentColor(), clBlue);
    bitmap.SetPixel(0, 1, clFuchsia);
    EXPECT_EQ(bitmap.GetTransparentColor(), clFuchsia);
    // Setting a colour switches the mode to tmFixed, so later pixel changes no longer move it.
    bitmap.SetTransparentColor(clLime);
    EXPECT_EQ(bitmap.GetTransparentMode(), tmFixed);
    bitmap.SetPixel(0, 1, clBlack);
    EXPECT_EQ(bitmap.GetTransparentColor(), clLime);
    // Back in tmAuto, the colour follows the bottom-left pixel again, which is now black.
    bitmap.SetTransparentMode(tmAuto);
    EXPECT_EQ(bitmap.GetTransparentColor(), clBlack);
}

TEST(Bitmap, ResizingKeepsTheOverlap) {
    TBitmap bitmap;
    bitmap.LoadFromBmpData(Bmp24);
    // The top-left overlap keeps its pixels, the new pixel at (2, 0) reads as white, and the
    // bottom row is dropped.
    bitmap.SetSize(3, 1);
    EXPECT_EQ(bitmap.GetPixel(0, 0), clRed);
    EXPECT_EQ(bitmap.GetPixel(1, 0), clLime);
    EXPECT_EQ(bitmap.GetPixel(2, 0), clWhite);
    // A negative width leaves the bitmap empty.
    bitmap.SetWidth(-4);
    EXPECT_TRUE(bitmap.Empty());
}

TEST(Bitmap, LoadsThePackageSpinGlyphs) {
    const auto module = HMODULE{0x5A1};
    RegisterModuleResources(module, resources::PackageResources());
    TBitmap glyph;
    // The glyph is looked up by name among the resources registered for this module.
    glyph.LoadFromResourceName(module, u"SpinUp");
    EXPECT_EQ(glyph.GetWidth(), 9);
    EXPECT_EQ(glyph.GetHeight(), 6);
    EXPECT_THROW(glyph.LoadFromResourceName(module, u"NoSuchGlyph"), EResNotFound);
    // Unregistering keeps the module's resources from reaching other tests.
    UnregisterModuleResources(module);
}

TEST(Picture, HoldsACopyOfABitmap) {
    TPicture picture;
    TChangeCounter changes;
    changes.Watch(picture);
    EXPECT_EQ(picture.Graphic(), nullptr);
    EXPECT_EQ(picture.GetWidth(), 0);

    TBitmap bitmap;
    bitmap.LoadFromBmpData(Bmp4);
    // The picture keeps its own copy: Graphic is not the source bitmap.
    picture.Assign(&bitmap);
    ASSERT_NE(picture.Graphic(), nullptr);
    EXPECT_NE(picture.Graphic(), &bitmap);
    EXPECT_EQ(picture.GetWidth(), 3);
    EXPECT_EQ(changes.Count, 1);

    // Changes to the held bitmap are the picture's changes.
    picture.Bitmap()->SetPixel(0, 0, clRed);
    EXPECT_EQ(changes.Count, 2);

    TPicture other;
    other.Assign(&picture);
    EXPECT_EQ(other.Graphic()->Pixels(), picture.Graphic()->Pixels());

    // Clearing the picture also counts as a change.
    picture.Assign(nullptr);
    EXPECT_EQ(picture.Graphic(), nullptr);
    EXPECT_EQ(changes.Count, 3);
}

// ---- Form data

class TGraphicsHolder : public TComponent {
    ZELAN_COMPONENT(TGraphicsHolder, TComponent)

public:
    explicit TGraphicsHolder(TComponent* AOwner) : TComponent(AOwner) {}
    // Both properties are sub-objects, so their properties are written and read as Font.X and
    // Picture.X.
    static void DefineProperties(TPropertyDefiner<TGraphicsHolder>& p) {
        p.Object(u"Font", &TGraphicsHolder::GetFont);
        p.Object(u"Picture", &TGraphicsHolder::GetPicture);
    }
    TFont* GetFont() const { return FFont.get(); }
    TPicture* GetPicture() const { return FPicture.get(); }

private:
    // Both objects are created with the holder and owned by it.
    std::unique_ptr<TFont> FFont = std::make_unique<TFont>();
    std::unique_ptr<TPicture> FPicture = std::make_unique<TPicture>();
};

ZELAN_IMPLEMENT_CLASS(TGraphicsHolder)

TEST(FormData, FontAndPictureRoundTripAsSubObjects) {
    TGraphicsHolder source(nullptr);
    source.SetName(u"Holder");
    source.GetFont()->SetName(u"Zelan");
    // Size 12 is stored as height -16, which is what the written data must show.
    source.GetFont()->SetSize(12);
    source.GetFont()->SetStyle(TFontStyles{fsBold});
    source.GetFont()->SetCharset(ARABIC_CHARSET);
    source.GetPicture()->Bitmap()->LoadFromBmpData(Bmp4);

    std::string data = WriteComponent(&source);
    EXPECT_NE(data.find("Font.Name = 'Zelan'"), std::string::npos) << data;
    EXPECT_NE(data.find("Font.Height = -16"), std::string::npos) << data;
    // Only Height is written. Size would repeat it, and the colour still holds its default.
    EXPECT_EQ(data.find("Font.Size"), std::string::npos) << data;  // Height says it already
    EXPECT_EQ(data.find("Font.Color"), std::string::npos) << data;  // the default
    EXPECT_NE(data.find("Picture.Data = {"), std::string::npos) << data;

    std::unique_ptr<TComponent> read(ReadComponent(data));
    // Reading builds a TGraphicsHolder from the class name in the data.
    auto* copy = dynamic_cast<TGraphicsHolder*>(read.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->GetFont()->SameAs(*source.GetFont()));
    ASSERT_NE(copy->GetPicture()->Graphic(), nullptr);
    EXPECT_EQ(copy->GetPicture()->Graphic()->Pixels(), source.GetPicture()->Graphic()->Pixels());
}

TEST(FormData, FontSizeIsReadThoughNeverWritten) {
    std::unique_ptr<TComponent> read(ReadComponent("object H: TGraphicsHolder\n  Font.Size = 10\nend\n"));
    // Size 10 read from the data becomes height -13, as in the size and height cases above.
    EXPECT_EQ(dynamic_cast<TGraphicsHolder&>(*read).GetFont()->GetHeight(), -13);
}

// ---- Canvas on the headless backend

class CanvasTest : public ::testing::Test {
protected:
    // A 200 × 100 canvas. hrKeepPixels keeps a raster, so Pixel works here; the last test shows a
    // canvas without one.
    THeadlessCanvas Canvas{TSize{200, 100}, hrKeepPixels};

    // Expects exactly one text operation and returns the first one found. If there is none it
    // throws, because it has no operation to return a reference to.
    const TDrawOp& OnlyText() {
        EXPECT_EQ(Canvas.Count(TDrawOpKind::Text), 1);
        for (const TDrawOp& op : Canvas.Ops())
            if (op.Kind == TDrawOpKind::Text) return op;
        throw EInvalidOperation(u"no text drawn");
    }
    std::vector<const TDrawOp*> Texts() const {
        std::vector<const TDrawOp*> texts;
        for (const TDrawOp& op : Canvas.Ops())
            if (op.Kind == TDrawOpKind::Text) texts.push_back(&op);
        return texts;
    }
};

// The default font advances 7 px a code unit and has 13 px lines; the
// rectangle below is 100 x 30 at (10, 10).
TEST_F(CanvasTest, DrawTextPlacesSingleLines) {
    struct Case {
        const char* Name;
        String Text;
        TTextFormat Flags;
        TPoint At;
        String Shown;
        TReadingDirection Direction = TReadingDirection::LeftToRight;
    };
    const String salam = u"\u0633\u0644\u0627\u0645";
    const Case cases[] = {
        {"left", u"abc", DT_SINGLELINE, {10, 10}, u"abc"},
        {"centre", u"abc", DT_SINGLELINE | DT_CENTER, {49, 10}, u"abc"},
        {"right", u"abc", DT_SINGLELINE | DT_RIGHT, {89, 10}, u"abc"},
        {"vertical centre", u"abc", DT_SINGLELINE | DT_VCENTER, {10, 18}, u"abc"},
        {"bottom", u"abc", DT_SINGLELINE | DT_BOTTOM, {10, 27}, u"abc"},
        {"vcentre needs single line", u"abc", DT_VCENTER, {10, 10}, u"abc"},
        {"rtl reading keeps the alignment", salam, DT_SINGLELINE | DT_RIGHT | DT_RTLREADING, {82, 10}, salam,
         TReadingDirection::RightToLeft},
        {"prefix", u"&File", DT_SINGLELINE, {10, 10}, u"File"},
        {"double ampersand", u"a&&b", DT_SINGLELINE, {10, 10}, u"a&b"},
        {"no prefix", u"&File", DT_SINGLELINE | DT_NOPREFIX, {10, 10}, u"&File"},
        {"ellipsis", u"abcdefghijklmnop", DT_SINGLELINE | DT_END_ELLIPSIS, {10, 10}, u"abcdefghijk..."},
        {"ellipsis on a line that fits", u"abc", DT_SINGLELINE | DT_END_ELLIPSIS | DT_RIGHT, {89, 10}, u"abc"},
    };
    for (const Case& c : cases) {
        Canvas.ClearOps();
        TRect r{10, 10, 110, 40};
        // DrawText returns the height of one 13 px line and leaves r unchanged. Worked positions:
        // centre gives 10 + (100 − 21) / 2 = 49.5, drawn at 49; right gives 110 − 21 = 89;
        // vertical centre gives 10 + 8 = 18; bottom gives 40 − 13 = 27; the four Persian letters
        // at the right start at 110 − 28 = 82. With the ellipsis, 14 code units fill 98 of the 100
        // px.
        EXPECT_EQ(Canvas.DrawText(c.Text, r, c.Flags), 13) << c.Name;
        const TDrawOp& op = OnlyText();
        EXPECT_EQ(op.Text, c.Shown) << c.Name;
        EXPECT_EQ((TPoint{op.Bounds.Left, op.Bounds.Top}), c.At) << c.Name;
        EXPECT_EQ(op.Direction, c.Direction) << c.Name;
        // The text is clipped to the rectangle it was given.
        EXPECT_EQ(op.Clip, (TRect{10, 10, 110, 40})) << c.Name;
        EXPECT_EQ(r, (TRect{10, 10, 110, 40})) << c.Name;
    }
}

TEST_F(CanvasTest, DrawTextBreaksLines) {
    TRect r{10, 10, 60, 90};  // 50 wide: seven characters
    // aaa bbb is 49 px wide and ends at 60, so it starts at 11. ccc is 21 px, so it starts at 39.
    // Two lines give a height of 26.
    EXPECT_EQ(Canvas.DrawText(u"aaa bbb ccc", r, DT_WORDBREAK | DT_RIGHT), 26);
    auto texts = Texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->Text, u"aaa bbb");
    EXPECT_EQ(texts[0]->Bounds, (TRect{11, 10, 60, 23}));
    EXPECT_EQ(texts[1]->Text, u"ccc");
    EXPECT_EQ(texts[1]->Bounds, (TRect{39, 23, 60, 36}));

    // Without DT_WORDBREAK only hard breaks count; DT_SINGLELINE ignores them too.
    Canvas.ClearOps();
    EXPECT_EQ(Canvas.DrawText(u"aaa bbb ccc\r\nd", r, DT_LEFT), 26);
    EXPECT_EQ(Texts()[0]->Text, u"aaa bbb ccc");
    // Rect is the part of the line that is drawn: the 77 px line is cut to the 50 px rectangle.
    // \r\n still starts a second line, which brings the height to 26.
    EXPECT_EQ(Texts()[0]->Rect, (TRect{10, 10, 60, 23}));  // clipped to r
    Canvas.ClearOps();
    // With DT_SINGLELINE the \n stays inside one 13 px line.
    EXPECT_EQ(Canvas.DrawText(u"a\nb", r, DT_SINGLELINE), 13);
    EXPECT_EQ(Texts()[0]->Text, u"a\nb");
}

TEST_F(CanvasTest, CalcRectMeasuresWithoutDrawing) {
    struct Case {
        const char* Name;
        String Text;
        TTextFormat Flags;
        TRect Result;
    };
    const Case cases[] = {
        {"single line shrinks", u"abc", DT_SINGLELINE, {10, 10, 31, 23}},
        {"single line grows", u"abcdefghijklmnop", DT_SINGLELINE, {10, 10, 122, 23}},
        {"wrapped lines keep the widest", u"aaa bbb ccc", DT_WORDBREAK, {10, 10, 59, 36}},
        {"a long word widens", u"aaaaaaaaaa b", DT_WORDBREAK, {10, 10, 80, 36}},
        {"hard breaks", u"ab\ncdef\n", 0, {10, 10, 38, 49}},
        {"prefix removed first", u"&&&a", DT_SINGLELINE, {10, 10, 24, 23}},
    };
    for (const Case& c : cases) {
        TRect r{10, 10, 60, 20};
        // With DT_CALCRECT only r changes. Worked: abc is 21 px, so right is 31. A ten-letter word
        // is 70 px, so right is 80. ab\ncdef\n gives three lines (the last one empty), so bottom
        // is 10 + 39 = 49, and cdef at 28 px gives right 38. &&&a shows &a, 14 px wide.
        int height = Canvas.DrawText(c.Text, r, c.Flags | DT_CALCRECT);
        EXPECT_EQ(r, c.Result) << c.Name;
        EXPECT_EQ(height, c.Result.Height()) << c.Name;
    }
    // Measuring records no drawing operations.
    EXPECT_TRUE(Canvas.Ops().empty());
}

TEST_F(CanvasTest, PrefixUnderlinesItsCharacterInBothDirections) {
    TRect r{0, 0, 100, 20};
    Canvas.DrawText(u"a&bc", r, DT_SINGLELINE);
    ASSERT_EQ(Canvas.Count(TDrawOpKind::Polyline), 1);
    const TDrawOp& ltr = Canvas.Ops().back();
    // The underline runs under the code unit that follows the &. Here that is b, from x 7 to 14,
    // at y 12.
    EXPECT_EQ(ltr.Points, (std::vector<TPoint>{{7, 12}, {14, 12}}));  // under "b", just below the baseline
    EXPECT_EQ(ltr.Stroke->Color, Canvas.Font()->GetColor());

    // Right to left, the second Persian letter stands second from the right.
    Canvas.ClearOps();
    Canvas.DrawText(u"\u0633&\u0644\u0627", r, DT_SINGLELINE | DT_RTLREADING);
    // The three letters fill 21 px from the right, so the second letter lies from 7 to 14 and the
    // first from 14 to 21.
    EXPECT_EQ(Canvas.Ops().back().Points, (std::vector<TPoint>{{7, 12}, {14, 12}}));
    Canvas.ClearOps();
    Canvas.DrawText(u"&\u0633\u0644\u0627", r, DT_SINGLELINE | DT_RTLREADING);
    EXPECT_EQ(Canvas.Ops().back().Points, (std::vector<TPoint>{{14, 12}, {21, 12}}));
    // A Latin word keeps its own order inside right-to-left text.
    Canvas.ClearOps();
    Canvas.DrawText(u"&abc", r, DT_SINGLELINE | DT_RTLREADING);
    EXPECT_EQ(Canvas.Ops().back().Points, (std::vector<TPoint>{{0, 12}, {7, 12}}));

    Canvas.ClearOps();
    Canvas.DrawText(u"a&&b", r, DT_SINGLELINE);
    EXPECT_EQ(Canvas.Count(TDrawOpKind::Polyline), 0);

    // A prefixed character that the ellipsis cuts loses its underline.
    Canvas.ClearOps();
    r = TRect{0, 0, 35, 20};
    // Only two letters fit before the ellipsis in 35 px, so e is not shown.
    Canvas.DrawText(u"abcd&efgh", r, DT_SINGLELINE | DT_END_ELLIPSIS);  // shows "ab..."
    EXPECT_EQ(Canvas.Count(TDrawOpKind::Polyline), 0);
}

TEST_F(CanvasTest, TextBackgroundFollowsTheBrush) {
    Canvas.Brush()->SetColor(clYellow);
    Canvas.TextOut(5, 5, u"ab");
    EXPECT_EQ(Canvas.FindText(u"ab")->Fill, clYellow);
    // TextOut moves the pen position to the end of the text: 5 + 2 × 7 = 19.
    EXPECT_EQ(Canvas.PenPos(), (TPoint{19, 5}));

    Canvas.Brush()->SetStyle(bsClear);
    TRect r{0, 30, 50, 50};
    Canvas.DrawText(u"cd", r, DT_SINGLELINE);
    EXPECT_EQ(Canvas.FindText(u"cd")->Fill, std::nullopt);
    EXPECT_EQ(Canvas.Count(TDrawOpKind::FillRect), 0);
}

TEST_F(CanvasTest, TextRectFillsItsRectangleAndClipsTheText) {
    Canvas.Brush()->SetColor(clInfoBk);
    Canvas.Font()->SetColor(clNavy);
    Canvas.TextRect(TRect{10, 10, 30, 30}, 12, 12, u"abcdef");
    EXPECT_EQ(Canvas.FillColorAt(TPoint{29, 29}), clInfoBk);
    const TDrawOp* text = Canvas.FindText(u"abcdef");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Font.Color, clNavy);
    // Bounds covers the whole six-letter run, 42 px from x 12. Rect is cut at the rectangle's
    // right edge, 30.
    EXPECT_EQ(text->Bounds, (TRect{12, 12, 54, 25}));
    EXPECT_EQ(text->Rect, (TRect{12, 12, 30, 25}));
    EXPECT_EQ(Canvas.ClipRect(), (TRect{0, 0, 200, 100}));  // restored
    EXPECT_EQ(Canvas.Pixel(31, 14), clWhite);               // nothing leaks out
}

TEST_F(CanvasTest, ScopesMoveTheOriginAndNarrowTheClip) {
    {
        // Bounds gives left, top, width and height, so the origin moves to (20, 30) and the clip
        // is the child's own 50 × 40.
        TCanvasScope child(Canvas, Bounds(20, 30, 50, 40));
        EXPECT_EQ(Canvas.Origin(), (TPoint{20, 30}));
        EXPECT_EQ(Canvas.ClipRect(), (TRect{0, 0, 50, 40}));
        Canvas.Brush()->SetColor(clRed);
        Canvas.FillRect(TRect{-10, -10, 100, 100});
        {
            // In device coordinates the grandchild starts at (60, 35), but the child ends at x 70,
            // which leaves a 10 px wide clip.
            TCanvasScope grandchild(Canvas, Bounds(40, 5, 30, 30));  // sticks out of the child
            EXPECT_EQ(Canvas.ClipRect(), (TRect{0, 0, 10, 30}));
            Canvas.Brush()->SetColor(clBlue);
            Canvas.FillRect(TRect{0, 0, 30, 30});
            Canvas.DrawFocusRect(TRect{2, 2, 8, 8});
            // This rectangle starts at x 10, which is the clip's right edge, so nothing of it lies
            // inside.
            Canvas.FillRect(TRect{10, 0, 30, 30});  // wholly outside the clip: not drawn at all
        }
        EXPECT_EQ(Canvas.Origin(), (TPoint{20, 30}));
    }
    EXPECT_EQ(Canvas.Origin(), (TPoint{0, 0}));
    EXPECT_EQ(Canvas.ClipRect(), (TRect{0, 0, 200, 100}));

    const auto& ops = Canvas.Ops();
    ASSERT_EQ(ops.size(), 3u);
    // Bounds is the request moved to device coordinates. Rect is what is left after clipping to
    // the child.
    EXPECT_EQ(ops[0].Bounds, (TRect{10, 20, 120, 130}));
    EXPECT_EQ(ops[0].Rect, (TRect{20, 30, 70, 70}));
    // The blue fill lies between x 60 and 70 in device coordinates, cut by the child's clip.
    EXPECT_EQ(ops[1].Rect, (TRect{60, 35, 70, 65}));
    EXPECT_TRUE(Canvas.HasFocusRect(TRect{62, 37, 68, 43}));
    EXPECT_EQ(Canvas.FillColorAt(TPoint{65, 50}), clBlue);
    EXPECT_EQ(Canvas.FillColorAt(TPoint{59, 50}), clRed);
    EXPECT_EQ(Canvas.FillColorAt(TPoint{70, 50}), std::nullopt);
    EXPECT_EQ(Canvas.Pixel(70, 50), clWhite);
    EXPECT_EQ(Canvas.Pixel(69, 64), clBlue);

    // Both scopes have already been left, so there is no clip rectangle left to pop.
    EXPECT_THROW(Canvas.PopClipRect(), EInvalidOperation);
}

TEST_F(CanvasTest, RasterShapes) {
    Canvas.Brush()->SetColor(clYellow);
    Canvas.Pen()->SetColor(clBlack);
    Canvas.Rectangle(10, 10, 20, 20);
    EXPECT_EQ(Canvas.Pixel(10, 10), clBlack);
    EXPECT_EQ(Canvas.Pixel(19, 19), clBlack);
    EXPECT_EQ(Canvas.Pixel(11, 11), clYellow);
    EXPECT_EQ(Canvas.Pixel(20, 20), clWhite);  // right and bottom edges excluded

    Canvas.Pen()->SetWidth(3);
    // The 3 px pen is drawn inside the rectangle: columns 30 to 32 are black and 33 is the fill.
    Canvas.Rectangle(30, 10, 40, 20);
    EXPECT_EQ(Canvas.Pixel(32, 15), clBlack);
    EXPECT_EQ(Canvas.Pixel(33, 15), clYellow);
    Canvas.Pen()->SetWidth(1);

    Canvas.MoveTo(50, 10);
    Canvas.LineTo(55, 10);
    EXPECT_EQ(Canvas.Pixel(54, 10), clBlack);
    EXPECT_EQ(Canvas.Pixel(55, 10), clWhite);  // the end point is left out
    EXPECT_EQ(Canvas.PenPos(), (TPoint{55, 10}));

    Canvas.Pen()->SetStyle(psClear);
    Canvas.Ellipse(TRect{60, 10, 80, 30});
    EXPECT_EQ(Canvas.Pixel(70, 20), clYellow);
    // The pen is clear, so the ellipse is only filled.
    EXPECT_EQ(Canvas.Pixel(60, 10), clWhite);  // the corner lies outside the ellipse

    const TPoint triangle[] = {{90, 10}, {100, 30}, {80, 30}};
    Canvas.Brush()->SetColor(clGreen);
    Canvas.Polygon(triangle);
    EXPECT_EQ(Canvas.Pixel(90, 25), clGreen);
    EXPECT_EQ(Canvas.Pixel(82, 12), clWhite);

    // FrameRect outlines in the brush colour and leaves the inside alone.
    Canvas.FrameRect(TRect{110, 10, 120, 20});
    // The right edge is drawn at 119, inside the excluded right edge of 120.
    EXPECT_EQ(Canvas.Pixel(119, 15), clGreen);
    EXPECT_EQ(Canvas.Pixel(115, 15), clWhite);

    // The focus rectangle is dotted; a second one in the same place removes the first.
    Canvas.DrawFocusRect(TRect{10, 40, 20, 50});
    EXPECT_EQ(Canvas.Pixel(10, 40), clBlack);
    EXPECT_EQ(Canvas.Pixel(11, 40), clWhite);
    // The focus rectangle is drawn by inverting, so drawing it again in the same place returns the
    // pixels to white.
    Canvas.DrawFocusRect(TRect{10, 40, 20, 50});
    EXPECT_EQ(Canvas.Pixel(10, 40), clWhite);
}

TEST_F(CanvasTest, RasterTextFollowsTheReadingDirection) {
    Canvas.Brush()->SetStyle(bsClear);
    Canvas.Font()->SetColor(clBlack);
    // "a b": glyph, blank, glyph; each block 6 px wide from row 2 to the baseline at 11.
    Canvas.TextOut(0, 0, u"a b");
    // a covers columns 0 to 5 within its 7 px advance. The blank takes 7 to 13, and b starts at
    // 14.
    EXPECT_EQ(Canvas.Pixel(0, 5), clBlack);
    EXPECT_EQ(Canvas.Pixel(6, 5), clWhite);   // the gap between two characters
    EXPECT_EQ(Canvas.Pixel(10, 5), clWhite);  // the blank
    EXPECT_EQ(Canvas.Pixel(14, 5), clBlack);
    EXPECT_EQ(Canvas.Pixel(3, 1), clWhite);   // internal leading
    EXPECT_EQ(Canvas.Pixel(3, 11), clWhite);  // below the baseline

    // Right to left, the first character lands at the right end.
    Canvas.SetTextDirection(TReadingDirection::RightToLeft);
    Canvas.TextOut(0, 20, u"\u0633  ");
    // The three code units take 21 px. The first one, the Persian letter, lands at the right end,
    // around column 16, and the two blanks are on the left.
    EXPECT_EQ(Canvas.Pixel(3, 25), clWhite);
    EXPECT_EQ(Canvas.Pixel(16, 25), clBlack);
}

TEST_F(CanvasTest, BitmapsLeaveOutTheirTransparentColour) {
    TBitmap bitmap;
    bitmap.LoadFromBmpData(Bmp24);  // bottom-left pixel blue
    bitmap.SetTransparent(true);
    // The bottom-left pixel is blue, so in automatic mode blue is the colour left out of the
    // drawing.
    Canvas.Draw(10, 10, bitmap);
    EXPECT_EQ(Canvas.Pixel(10, 10), clRed);
    EXPECT_EQ(Canvas.Pixel(11, 10), clLime);
    EXPECT_EQ(Canvas.Pixel(10, 11), clWhite);  // blue is see-through
    EXPECT_EQ(Canvas.Ops().back().Transparent, clBlue);

    bitmap.SetTransparent(false);
    // Each source pixel becomes a 2 × 2 block in the 4 × 4 target.
    Canvas.StretchDraw(TRect{20, 10, 24, 14}, bitmap);
    EXPECT_EQ(Canvas.Pixel(21, 11), clRed);
    EXPECT_EQ(Canvas.Pixel(22, 11), clLime);
    EXPECT_EQ(Canvas.Pixel(21, 13), clBlue);
    EXPECT_EQ(Canvas.Ops().back().Bounds, (TRect{20, 10, 24, 14}));
}

TEST_F(CanvasTest, ClearBrushAndPenDrawNothing) {
    Canvas.Brush()->SetStyle(bsClear);
    Canvas.Pen()->SetStyle(psClear);
    Canvas.FillRect(TRect{0, 0, 10, 10});
    Canvas.FrameRect(TRect{0, 0, 10, 10});
    Canvas.Rectangle(0, 0, 10, 10);
    Canvas.Ellipse(TRect{0, 0, 10, 10});
    Canvas.LineTo(10, 10);
    // With a clear brush and a clear pen, not even an operation is recorded.
    EXPECT_TRUE(Canvas.Ops().empty());
    EXPECT_EQ(Canvas.Pixel(0, 0), clWhite);
}

TEST(HeadlessCanvas, WithoutARasterOnlyRecords) {
    THeadlessCanvas canvas(TSize{50, 50});
    canvas.Brush()->SetColor(clRed);
    canvas.FillRect(TRect{0, 0, 10, 10});
    // Fill colours are answered from the recorded operations, but without a raster there are no
    // pixels to read.
    EXPECT_EQ(canvas.FillColorAt(TPoint{5, 5}), clRed);
    EXPECT_THROW(canvas.Pixel(5, 5), EInvalidOperation);
}

}  // namespace
}  // namespace zelan
