/*
 * Implements the recording canvas. Each Do* override first calls Record, which appends a TDrawOp
 * with the shape's bounds, the device clip in force and their intersection, then fills in the
 * fields of that kind, and only then paints the raster. Plot, Fill, Line and Glyphs return at once
 * when FPixels is empty, and Plot and Fill clip to DeviceClipRect, so the log and the pixels obey
 * the same clip. FPixels holds ARGB words row by row, pixel (x, y) at index y * width + x.
 * FillColorAt and FindText search the log newest first, so later drawing wins.
 */
#include "framework/backends/headless/HeadlessCanvas.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <cstdlib>

#include "framework/classes/ClassRegistry.h"
#include "framework/rtl/Exceptions.h"
#include "framework/graphics/Bitmap.h"

namespace zelan {

ZELAN_IMPLEMENT_CLASS(THeadlessCanvas)

namespace {

// Every raster pixel starts as this value.
constexpr std::uint32_t OpaqueWhite = 0xFFFFFFFFu;
// Keeps the colour bytes and drops alpha. The focus rectangle XORs with it so alpha is kept, and
// bitmaps compare their transparent key with it so alpha is ignored.
constexpr std::uint32_t RgbMask = 0x00FFFFFFu;

// True when the centre of pixel (x, y) lies inside the rectangle r whose
// corners are quarters of an ellipse of size `corner`.
bool InsideRoundRect(const TRect& r, TSize corner, int x, int y) {
    // Radii are half the corner size, capped at half the rectangle so opposite corners cannot
    // cross: a 10x10 corner on a rectangle 6 wide gives rx = 3.
    double rx = std::min(corner.cx, r.Width()) / 2.0;
    double ry = std::min(corner.cy, r.Height()) / 2.0;
    double px = x + 0.5;
    double py = y + 0.5;
    if (px < r.Left || px > r.Right || py < r.Top || py > r.Bottom) return false;
    // A zero corner makes a plain rectangle, so every pixel that passes the bounds test is inside.
    if (rx <= 0 || ry <= 0) return true;
    // The centre of the corner ellipse nearest to the pixel.
    double cx = std::clamp(px, r.Left + rx, r.Right - rx);
    double cy = std::clamp(py, r.Top + ry, r.Bottom - ry);
    // Example: r = {0,0,10,10}, corner 4x4, so rx = ry = 2. Pixel (0,0) has centre (0.5,0.5),
    // clamped to (2,2), giving dx = dy = -0.75 and a sum of 1.125 > 1, so the corner pixel is cut
    // off. Away from the corners, the clamp returns the centre itself and the sum is 0.
    double dx = (px - cx) / rx;
    double dy = (py - cy) / ry;
    return dx * dx + dy * dy <= 1.0;
}

// True when the centre of pixel (x, y) lies inside the polygon, even-odd rule.
bool InsidePolygon(std::span<const TPoint> points, int x, int y) {
    double px = x + 0.5;
    double py = y + 0.5;
    bool inside = false;
    // j trails i and starts at the last vertex, so each edge, the closing edge from last to first
    // included, is tested once.
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const TPoint a = points[i];
        const TPoint b = points[j];
        // Skips edges that do not straddle the horizontal line through the pixel centre. This also
        // skips horizontal edges, so the division below never divides by zero.
        if ((a.Y > py) == (b.Y > py)) continue;
        double crossX = a.X + (py - a.Y) * (b.X - a.X) / double(b.Y - a.Y);
        // Each crossing right of the centre toggles the flag; an odd count means inside.
        if (px < crossX) inside = !inside;
    }
    return inside;
}

// Decodes the whole code point at `start`, a surrogate pair included, and reports Unicode white
// space. Glyphs uses it to leave blanks unpainted.
bool IsBlankCluster(StringView run, std::size_t start) {
    UChar32 c;
    U16_GET(run.data(), 0, start, run.size(), c);
    return u_isUWhiteSpace(c);
}

// Takes the font's values at draw time, so the operation keeps the attributes used for this run
// whatever happens to the font later.
TFontSnapshot Snapshot(const TFont& font) {
    return TFontSnapshot{font.GetName(), font.GetHeight(), font.GetStyle(), font.GetCharset(), font.GetColor()};
}

}  // namespace

THeadlessCanvas::THeadlessCanvas(TSize size, THeadlessRaster raster) : FSize(size) {
    // With hrNone, FPixels stays empty, which Pixel and every raster helper test. The width is
    // widened to size_t before multiplying.
    if (raster == hrKeepPixels) FPixels.assign(static_cast<std::size_t>(size.cx) * size.cy, OpaqueWhite);
}

// ---- Queries

int THeadlessCanvas::Count(TDrawOpKind kind) const {
    return static_cast<int>(
        std::count_if(FOps.begin(), FOps.end(), [kind](const TDrawOp& op) { return op.Kind == kind; }));
}

// Only FillRect operations count, so text backgrounds and shape brushes never answer. The clipped
// Rect is tested, so a fill hidden by its clip does not cover p.
std::optional<TColor> THeadlessCanvas::FillColorAt(TPoint p) const {
    for (auto op = FOps.rbegin(); op != FOps.rend(); ++op)
        if (op->Kind == TDrawOpKind::FillRect && PtInRect(op->Rect, p)) return op->Fill;
    return std::nullopt;
}

// Matches the whole recorded run only; text drawn in several runs will not match its joined
// string.
const TDrawOp* THeadlessCanvas::FindText(StringView text) const {
    for (auto op = FOps.rbegin(); op != FOps.rend(); ++op)
        if (op->Kind == TDrawOpKind::Text && op->Text == text) return &*op;
    return nullptr;
}

// Compares the unclipped Bounds, so a partly clipped focus rectangle still matches its full
// rectangle.
bool THeadlessCanvas::HasFocusRect(const TRect& r) const {
    return std::any_of(FOps.begin(), FOps.end(),
                       [&r](const TDrawOp& op) { return op.Kind == TDrawOpKind::FocusRect && op.Bounds == r; });
}

TColor THeadlessCanvas::Pixel(int x, int y) const {
    if (FPixels.empty()) throw EInvalidOperation(u"The canvas keeps no pixels");
    if (!PtInRect(DeviceBounds(), TPoint{x, y})) throw EArgumentOutOfRangeException(u"Pixel outside the canvas");
    return ArgbToColor(FPixels[static_cast<std::size_t>(y) * FSize.cx + x]);
}

// ---- Recording

TDrawOp& THeadlessCanvas::Record(TDrawOpKind kind, const TRect& bounds) {
    // The returned reference lives only until the next emplace_back, so callers fill it in at
    // once. The clip is read now, and Rect is bounds intersected with it.
    TDrawOp& op = FOps.emplace_back();
    op.Kind = kind;
    op.Bounds = bounds;
    op.Clip = DeviceClipRect();
    IntersectRect(op.Rect, bounds, op.Clip);
    return op;
}

void THeadlessCanvas::DoFillRect(const TRect& r, TColor color) {
    Record(TDrawOpKind::FillRect, r).Fill = color;
    // The operation is logged even without a raster; Fill then does nothing.
    Fill(r, ColorToArgb(color));
}

void THeadlessCanvas::DoFrameRect(const TRect& r, const TStroke& stroke) {
    Record(TDrawOpKind::FrameRect, r).Stroke = stroke;
    const std::uint32_t argb = ColorToArgb(stroke.Color);
    const int w = stroke.Width;
    // Four bands of pen width inside r: top, bottom, left, right. For r = {0,0,10,10} and width 2,
    // that is rows 0-1 and 8-9 and columns 0-1 and 8-9; the corners are painted twice in the same
    // colour.
    Fill(TRect{r.Left, r.Top, r.Right, r.Top + w}, argb);
    Fill(TRect{r.Left, r.Bottom - w, r.Right, r.Bottom}, argb);
    Fill(TRect{r.Left, r.Top, r.Left + w, r.Bottom}, argb);
    Fill(TRect{r.Right - w, r.Top, r.Right, r.Bottom}, argb);
}

void THeadlessCanvas::DoPolyline(std::span<const TPoint> points, const TStroke& stroke) {
    TDrawOp& op = Record(TDrawOpKind::Polyline, StrokeBounds(points, stroke.Width));
    op.Stroke = stroke;
    op.Points.assign(points.begin(), points.end());
    // Line leaves out each segment's end, where the next segment starts, so the polyline's last
    // point is never painted.
    for (std::size_t i = 1; i < points.size(); ++i) Line(points[i - 1], points[i], stroke);
}

void THeadlessCanvas::DoPolygon(std::span<const TPoint> points, std::optional<TColor> fill,
                                std::optional<TStroke> stroke) {
    // Without a pen the bounds are the points' own extent.
    TDrawOp& op = Record(TDrawOpKind::Polygon, StrokeBounds(points, stroke ? stroke->Width : 0));
    op.Fill = fill;
    op.Stroke = stroke;
    op.Points.assign(points.begin(), points.end());
    // The operation is logged before the raster check, so tests without pixels still see it.
    if (FPixels.empty()) return;
    if (fill) {
        const std::uint32_t argb = ColorToArgb(*fill);
        // Only pixels in the clipped bounding box are tested, by their centres.
        for (int y = op.Rect.Top; y < op.Rect.Bottom; ++y)
            for (int x = op.Rect.Left; x < op.Rect.Right; ++x)
                if (InsidePolygon(points, x, y)) Plot(x, y, argb);
    }
    // The modulo closes the outline from the last point back to the first. It is drawn after the
    // fill, so it covers the fill's edge.
    if (stroke)
        for (std::size_t i = 0; i < points.size(); ++i) Line(points[i], points[(i + 1) % points.size()], *stroke);
}

void THeadlessCanvas::DoRoundRect(const TRect& r, TSize corner, std::optional<TColor> fill,
                                  std::optional<TStroke> stroke) {
    TDrawOp& op = Record(TDrawOpKind::RoundRect, r);
    op.Corner = corner;
    op.Fill = fill;
    op.Stroke = stroke;
    if (FPixels.empty()) return;
    // A pixel is edge when any of its four neighbours falls outside the shape, so the outline is
    // one pixel wide whatever the pen width. With a fill and no pen, edge pixels take the fill;
    // with a pen and no fill, the inside stays as it was.
    for (int y = op.Rect.Top; y < op.Rect.Bottom; ++y)
        for (int x = op.Rect.Left; x < op.Rect.Right; ++x) {
            if (!InsideRoundRect(r, corner, x, y)) continue;
            bool edge = !InsideRoundRect(r, corner, x - 1, y) || !InsideRoundRect(r, corner, x + 1, y) ||
                        !InsideRoundRect(r, corner, x, y - 1) || !InsideRoundRect(r, corner, x, y + 1);
            if (edge && stroke)
                Plot(x, y, ColorToArgb(stroke->Color));
            else if (fill)
                Plot(x, y, ColorToArgb(*fill));
        }
}

void THeadlessCanvas::DoTextRun(TPoint at, StringView run, const TFont& font, TReadingDirection direction,
                                std::optional<TColor> background) {
    // `at` is the box's top-left corner. The width is the run's summed advances and the height is
    // one line.
    TRect box = Bounds(at.X, at.Y, FLayout.TextWidth(font, run), FLayout.Metrics(font).LineHeight());
    TDrawOp& op = Record(TDrawOpKind::Text, box);
    op.Fill = background;
    op.Text = String(run);
    op.Font = Snapshot(font);
    op.Direction = direction;
    // The background goes first so the glyph blocks land on top of it.
    if (background) Fill(box, ColorToArgb(*background));
    Glyphs(at, run, font, direction);
}

void THeadlessCanvas::DoFocusRect(const TRect& r) {
    Record(TDrawOpKind::FocusRect, r);
    if (FPixels.empty()) return;
    TRect clip;
    // Returns when r lies wholly outside the clip. The XOR below writes FPixels directly, so it
    // must clip here itself.
    if (!IntersectRect(clip, r, DeviceClipRect())) return;
    for (int y = clip.Top; y < clip.Bottom; ++y)
        for (int x = clip.Left; x < clip.Right; ++x) {
            // Only border pixels with an even x + y flip. XOR makes the operation its own inverse,
            // so a second identical call restores the pixels.
            bool border = x == r.Left || x == r.Right - 1 || y == r.Top || y == r.Bottom - 1;
            if (border && (x + y) % 2 == 0) FPixels[static_cast<std::size_t>(y) * FSize.cx + x] ^= RgbMask;
        }
}

void THeadlessCanvas::DoDrawBitmap(const TRect& r, const TBitmap& bitmap, std::optional<TColor> transparent) {
    TDrawOp& op = Record(TDrawOpKind::Bitmap, r);
    op.BitmapSize = TSize{bitmap.GetWidth(), bitmap.GetHeight()};
    op.Transparent = transparent;
    if (FPixels.empty()) return;
    const auto& source = bitmap.Pixels();
    // Without a transparent colour the key is never read, because of the `transparent &&` test
    // below.
    const std::uint32_t key = transparent ? ColorToArgb(*transparent) & RgbMask : 0;
    for (int y = op.Rect.Top; y < op.Rect.Bottom; ++y)
        for (int x = op.Rect.Left; x < op.Rect.Right; ++x) {
            // Nearest neighbour, measured from r rather than the clipped Rect, so clipping does
            // not shift the image. A bitmap 4 wide drawn 8 wide maps x - Left = 5 to sx = 5*4/8 =
            // 2. 64-bit keeps the product from overflowing.
            int sx = static_cast<int>(std::int64_t{x - r.Left} * bitmap.GetWidth() / r.Width());
            int sy = static_cast<int>(std::int64_t{y - r.Top} * bitmap.GetHeight() / r.Height());
            std::uint32_t argb = source[static_cast<std::size_t>(sy) * bitmap.GetWidth() + sx];
            if ((argb >> 24) == 0 || (transparent && (argb & RgbMask) == key)) continue;
            Plot(x, y, argb);
        }
}

// ---- Raster

void THeadlessCanvas::Plot(int x, int y, std::uint32_t argb) {
    // Points outside the clip are dropped without notice.
    if (FPixels.empty() || !PtInRect(DeviceClipRect(), TPoint{x, y})) return;
    FPixels[static_cast<std::size_t>(y) * FSize.cx + x] = argb;
}

// Fills the clipped rectangle row by row, clip.Width() words per row.
void THeadlessCanvas::Fill(const TRect& r, std::uint32_t argb) {
    TRect clip;
    if (FPixels.empty() || !IntersectRect(clip, r, DeviceClipRect())) return;
    for (int y = clip.Top; y < clip.Bottom; ++y)
        std::fill_n(FPixels.begin() + static_cast<std::ptrdiff_t>(y) * FSize.cx + clip.Left, clip.Width(), argb);
}

// Bresenham from `from` to `to`, `to` itself left out as the classic pen does.
void THeadlessCanvas::Line(TPoint from, TPoint to, const TStroke& stroke) {
    if (FPixels.empty()) return;
    const std::uint32_t argb = ColorToArgb(stroke.Color);
    // Centres the pen square on the point: width 3 gives offset 1 and covers p-1..p+1, while width
    // 2 gives offset 0, so the square grows right and down.
    const int offset = (stroke.Width - 1) / 2;
    int dx = std::abs(to.X - from.X);
    int dy = -std::abs(to.Y - from.Y);
    int sx = from.X < to.X ? 1 : -1;
    int sy = from.Y < to.Y ? 1 : -1;
    // The error term combines x and y distance. A step moves x when doubled >= dy and y when
    // doubled <= dx, both on a diagonal. The loop stops on reaching `to`, so when from == to
    // nothing is painted.
    int error = dx + dy;
    TPoint p = from;
    while (p != to) {
        Fill(Bounds(p.X - offset, p.Y - offset, stroke.Width, stroke.Width), argb);
        int doubled = 2 * error;
        if (doubled >= dy) {
            error += dy;
            p.X += sx;
        }
        if (doubled <= dx) {
            error += dx;
            p.Y += sy;
        }
    }
}

void THeadlessCanvas::Glyphs(TPoint at, StringView run, const TFont& font, TReadingDirection direction) {
    if (FPixels.empty()) return;
    const std::uint32_t argb = ColorToArgb(font.GetColor());
    const TFontMetrics metrics = FLayout.Metrics(font);
    for (const auto& glyph : FLayout.Place(font, run, direction)) {
        // glyph.Left is the visual position from Place. Each block is one pixel narrower than its
        // advance, leaving a gap between neighbours, and spans from the internal leading down to
        // the ascent.
        if (glyph.Advance > 1 && !IsBlankCluster(run, glyph.Start))
            Fill(TRect{at.X + glyph.Left, at.Y + metrics.InternalLeading, at.X + glyph.Left + glyph.Advance - 1,
                       at.Y + metrics.Ascent},
                 argb);
    }
}

}  // namespace zelan
