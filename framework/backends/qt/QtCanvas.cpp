/*
 * Draws the canvas primitives with a QPainter. Each Do method calls Prepare first, which does
 * nothing and returns false without an active painter, and otherwise sets the canvas's clip,
 * reapplying it only when it changed. The method then sets pen and brush and draws. Rectangles and
 * frames are filled bands so their edges are exact. Round rectangles are antialiased, text goes
 * through the shared TQtTextLayout, and the focus rectangle XORs a checkerboard of dots. Bitmaps
 * are drawn from a QImage laid over their pixel buffer.
 */
#include "framework/backends/qt/QtCanvas.h"

#include <QPolygon>

#include "framework/backends/qt/QtConvert.h"
#include "framework/classes/ClassRegistry.h"
#include "framework/graphics/Bitmap.h"

namespace zelan {

ZELAN_IMPLEMENT_CLASS(TQtCanvas)

namespace {

// psSolid and any value not listed draw a solid line.
Qt::PenStyle QtPenStyle(TPenStyle style) {
    switch (style) {
        case psDash: return Qt::DashLine;
        case psDot: return Qt::DotLine;
        case psClear: return Qt::NoPen;
        case psSolid: break;
    }
    return Qt::SolidLine;
}

QPolygon ToQPolygon(std::span<const TPoint> points) {
    QPolygon polygon;
    polygon.reserve(static_cast<qsizetype>(points.size()));
    for (TPoint p : points) polygon.append(QPoint(p.X, p.Y));
    return polygon;
}

// The bitmap's pixels as an image, sharing them while nothing is left out.
QImage BitmapImage(const TBitmap& bitmap, std::optional<TColor> transparent) {
    // The image reads the bitmap's buffer in place (4 bytes a pixel, rows width * 4 apart), so it
    // is only valid while the bitmap lives unchanged.
    QImage view(reinterpret_cast<const uchar*>(bitmap.Pixels().data()), bitmap.GetWidth(), bitmap.GetHeight(),
                bitmap.GetWidth() * 4, QImage::Format_ARGB32);
    if (!transparent) return view;
    // The copy is needed because the view is read-only on the bitmap's memory; only RGB is
    // compared, and a match becomes 0, fully transparent.
    QImage image = view.copy();
    const QRgb key = ColorToArgb(*transparent) & RGB_MASK;
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((row[x] & RGB_MASK) == key) row[x] = 0;
    }
    return image;
}

}  // namespace

TQtCanvas::TQtCanvas(QPaintDevice* device, TSize size, TQtTextLayout& layout) : FSize(size), FLayout(layout) {
    // Without begin the painter stays inactive, so every primitive is skipped.
    if (device != nullptr && size.cx > 0 && size.cy > 0) FPainter.begin(device);
}

TQtCanvas::TQtCanvas(TSize size, TQtTextLayout& layout) : FSize(size), FLayout(layout) {
    if (size.cx <= 0 || size.cy <= 0) return;
    // RGB32 carries no alpha channel; the image starts white.
    FImage = std::make_unique<QImage>(size.cx, size.cy, QImage::Format_RGB32);
    FImage->fill(Qt::white);
    FPainter.begin(FImage.get());
}

TQtCanvas::~TQtCanvas() { End(); }

void TQtCanvas::End() {
    // The isActive check lets End run again from the destructor after an explicit End.
    if (FPainter.isActive()) FPainter.end();
}

bool TQtCanvas::Prepare(bool antialias) {
    if (!FPainter.isActive()) return false;
    TRect clip = DeviceClipRect();
    // The clip is also applied when the painter has none yet, as on the first primitive.
    if (clip != FAppliedClip || !FPainter.hasClipping()) {
        FPainter.setClipRect(ToQRect(clip));
        FAppliedClip = clip;
    }
    // Set on every call, so antialiasing from a round rectangle does not carry into the next exact
    // primitive.
    FPainter.setRenderHint(QPainter::Antialiasing, antialias);
    return true;
}

void TQtCanvas::SetStroke(const std::optional<TStroke>& stroke) {
    if (!stroke) {
        FPainter.setPen(Qt::NoPen);
        return;
    }
    QPen pen(ToQColor(stroke->Color));
    pen.setWidth(stroke->Width);
    pen.setStyle(QtPenStyle(stroke->Style));
    // A flat cap leaves the end point of a 1-pixel line out, as LineTo does.
    pen.setCapStyle(Qt::FlatCap);
    // Miter joins keep polyline and polygon corners square.
    pen.setJoinStyle(Qt::MiterJoin);
    FPainter.setPen(pen);
}

void TQtCanvas::SetFill(const std::optional<TColor>& fill) {
    FPainter.setBrush(fill ? QBrush(ToQColor(*fill)) : QBrush(Qt::NoBrush));
}

void TQtCanvas::DoFillRect(const TRect& r, TColor color) {
    if (Prepare()) FPainter.fillRect(ToQRect(r), ToQColor(color));
}

void TQtCanvas::DoFrameRect(const TRect& r, const TStroke& stroke) {
    if (!Prepare()) return;
    const QColor color = ToQColor(stroke.Color);
    // The band width is clamped to the rect's sides. For r = (0,0,10,8) with width 2, the top band
    // is rows 0-1, the bottom rows 6-7, and the side bands columns 0-1 and 8-9 over rows 2-5.
    const int w = std::min({stroke.Width, r.Width(), r.Height()});
    FPainter.fillRect(QRect(r.Left, r.Top, r.Width(), w), color);
    FPainter.fillRect(QRect(r.Left, r.Bottom - w, r.Width(), w), color);
    FPainter.fillRect(QRect(r.Left, r.Top + w, w, r.Height() - 2 * w), color);
    FPainter.fillRect(QRect(r.Right - w, r.Top + w, w, r.Height() - 2 * w), color);
}

void TQtCanvas::DoPolyline(std::span<const TPoint> points, const TStroke& stroke) {
    if (!Prepare()) return;
    SetStroke(stroke);
    FPainter.drawPolyline(ToQPolygon(points));
}

void TQtCanvas::DoPolygon(std::span<const TPoint> points, std::optional<TColor> fill, std::optional<TStroke> stroke) {
    if (!Prepare()) return;
    SetStroke(stroke);
    SetFill(fill);
    // Odd-even filling leaves the overlap of a self-intersecting polygon unfilled.
    FPainter.drawPolygon(ToQPolygon(points), Qt::OddEvenFill);
}

void TQtCanvas::DoRoundRect(const TRect& r, TSize corner, std::optional<TColor> fill, std::optional<TStroke> stroke) {
    if (!Prepare(true)) return;
    SetStroke(stroke);
    SetFill(fill);
    // The outline is centred on a path half a pen inside r, so it stays in r.
    const double inset = stroke ? stroke->Width / 2.0 : 0.0;
    QRectF path = QRectF(ToQRect(r)).adjusted(inset, inset, -inset, -inset);
    // The radius is half the corner size less the inset, never below 0: corner 10 with a 2-pixel
    // pen gives inset 1 and radius 4.
    const double rx = std::max(0.0, corner.cx / 2.0 - inset);
    const double ry = std::max(0.0, corner.cy / 2.0 - inset);
    FPainter.drawRoundedRect(path, rx, ry, Qt::AbsoluteSize);
}

void TQtCanvas::DoTextRun(TPoint at, StringView run, const TFont& font, TReadingDirection direction,
                          std::optional<TColor> background) {
    if (!Prepare()) return;
    if (background) {
        TFontMetrics metrics = FLayout.Metrics(font);
        // The background box spans the run's measured width and one line height from `at`.
        FPainter.fillRect(QRect(at.X, at.Y, FLayout.TextWidth(font, run), metrics.LineHeight()), ToQColor(*background));
    }
    FPainter.setPen(ToQColor(font.GetColor()));
    FLayout.Draw(FPainter, at, run, font, direction);
}

void TQtCanvas::DoFocusRect(const TRect& r) {
    if (!Prepare()) return;
    QPolygon dots;
    auto dot = [&dots](int x, int y) {
        // Only pixels with an even x + y are taken, so the pattern is the same on every call and a
        // second XOR restores the pixels.
        if ((x + y) % 2 == 0) dots.append(QPoint(x, y));
    };
    for (int x = r.Left; x < r.Right; ++x) {
        dot(x, r.Top);
        // A one-pixel-high rect skips its bottom row, which is its top row, since inverting it
        // twice would cancel out.
        if (r.Bottom - 1 > r.Top) dot(x, r.Bottom - 1);
    }
    // The vertical loop skips the corners that the horizontal loop has already dotted.
    for (int y = r.Top + 1; y < r.Bottom - 1; ++y) {
        dot(r.Left, y);
        if (r.Right - 1 > r.Left) dot(r.Right - 1, y);
    }
    FPainter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    // XOR with white inverts each dot; pen width 0 draws single pixels.
    FPainter.setPen(QPen(Qt::white, 0));
    FPainter.drawPoints(dots);
    // Restores normal blending for the primitives that follow.
    FPainter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void TQtCanvas::DoDrawBitmap(const TRect& r, const TBitmap& bitmap, std::optional<TColor> transparent) {
    if (!Prepare()) return;
    // Nearest-neighbour scaling keeps bitmap pixels sharp.
    FPainter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    FPainter.drawImage(ToQRect(r), BitmapImage(bitmap, transparent));
}

}  // namespace zelan
