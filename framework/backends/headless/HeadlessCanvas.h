#pragma once
// A canvas that records what is drawn on it, for tests. Every primitive that
// reaches the backend becomes one TDrawOp in device pixels, with the clip in
// force, its colours, pen, text and font; tests then ask what was drawn where.
//
// On request it also keeps a small raster (white at the start) that the
// primitives paint into, so a test can sample pixels. The raster is simple
// on purpose:
// - rectangles, frames and lines are exact; every pen style is drawn solid;
//   a pen wider than 1 stamps a square of its width at each point of a line;
// - round rectangles and ellipses fill the pixels whose centres lie inside
//   the shape, and their outline is 1 pixel wide whatever the pen;
// - polygons fill by the even-odd rule at pixel centres;
// - text paints, after its background, one block per cluster that has an
//   advance and is no blank: the cluster's advance less one pixel wide, from
//   the internal leading down to the baseline, in the font colour;
// - the focus rectangle inverts every other pixel of its one-pixel border,
//   so a second one at the same place restores the pixels;
// - bitmaps are scaled by nearest neighbour; transparent-colour pixels and
//   pixels with alpha 0 are left out.

#include <cstdint>
#include <optional>
#include <vector>

#include "framework/backends/headless/HeadlessTextLayout.h"
#include "framework/graphics/Canvas.h"

namespace zelan {

enum class TDrawOpKind : std::uint8_t { FillRect, FrameRect, Polyline, Polygon, RoundRect, Text, FocusRect, Bitmap };

// The attributes of the font a text operation used.
struct TFontSnapshot {
    String Name;
    int Height = 0;
    TFontStyles Style;
    TFontCharset Charset = DEFAULT_CHARSET;
    TColor Color = clNone;
};

struct TDrawOp {
    TDrawOpKind Kind = TDrawOpKind::FillRect;
    // The shape's own bounds in device pixels (a text's box, a line's pixels
    // widened by the pen).
    TRect Bounds;
    // Bounds within the clip: the pixels the operation may touch. Never empty,
    // as nothing outside the clip is recorded.
    TRect Rect;
    TRect Clip;
    // FillRect: its colour; shapes: the brush; Text: the background, if any.
    std::optional<TColor> Fill;
    // FrameRect, Polyline and the outlines of shapes.
    std::optional<TStroke> Stroke;
    std::vector<TPoint> Points;  // Polyline, Polygon
    TSize Corner;                // RoundRect; an ellipse's corner is its whole size
    String Text;                 // Text
    TFontSnapshot Font;          // Text
    TReadingDirection Direction = TReadingDirection::LeftToRight;  // Text
    TSize BitmapSize;                   // Bitmap
    std::optional<TColor> Transparent;  // Bitmap
};

ZELAN_ENUM(THeadlessRaster, std::uint8_t, hrNone, hrKeepPixels)

class THeadlessCanvas : public TCanvas {
    ZELAN_CLASS(THeadlessCanvas, TCanvas)

public:
    // A device of `size` pixels; with hrKeepPixels it also keeps a raster.
    explicit THeadlessCanvas(TSize size, THeadlessRaster raster = hrNone);

    ITextLayout& TextLayout() override { return FLayout; }

    const std::vector<TDrawOp>& Ops() const { return FOps; }
    // Forgets the operations; the raster keeps its pixels.
    void ClearOps() { FOps.clear(); }
    int Count(TDrawOpKind kind) const;
    // The colour of the last FillRect that covers device point p.
    std::optional<TColor> FillColorAt(TPoint p) const;
    // The last text operation that drew exactly `text`, or null.
    const TDrawOp* FindText(StringView text) const;
    // True when a focus rectangle was drawn exactly on device rectangle r.
    bool HasFocusRect(const TRect& r) const;

    // The raster's pixel at device (x, y). Raises EInvalidOperation without a
    // raster and EArgumentOutOfRangeException outside the device.
    TColor Pixel(int x, int y) const;

protected:
    TRect DeviceBounds() const override { return TRect{0, 0, FSize.cx, FSize.cy}; }

    void DoFillRect(const TRect& r, TColor color) override;
    void DoFrameRect(const TRect& r, const TStroke& stroke) override;
    void DoPolyline(std::span<const TPoint> points, const TStroke& stroke) override;
    void DoPolygon(std::span<const TPoint> points, std::optional<TColor> fill, std::optional<TStroke> stroke) override;
    void DoRoundRect(const TRect& r, TSize corner, std::optional<TColor> fill, std::optional<TStroke> stroke) override;
    void DoTextRun(TPoint at, StringView run, const TFont& font, TReadingDirection direction,
                   std::optional<TColor> background) override;
    void DoFocusRect(const TRect& r) override;
    void DoDrawBitmap(const TRect& r, const TBitmap& bitmap, std::optional<TColor> transparent) override;

private:
    // Appends an operation with Bounds, Rect and Clip filled in.
    TDrawOp& Record(TDrawOpKind kind, const TRect& bounds);
    // Raster painting; each does nothing without a raster.
    void Plot(int x, int y, std::uint32_t argb);
    void Fill(const TRect& r, std::uint32_t argb);
    void Line(TPoint from, TPoint to, const TStroke& stroke);
    void Glyphs(TPoint at, StringView run, const TFont& font, TReadingDirection direction);

    TSize FSize;
    THeadlessTextLayout FLayout;
    std::vector<TDrawOp> FOps;
    std::vector<std::uint32_t> FPixels;  // empty without a raster
};

}  // namespace zelan
