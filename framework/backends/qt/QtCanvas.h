#pragma once
// TCanvas on a QPainter: the canvas that puts the controls on the screen (a
// window's backing store) or into an image (screenshots, the benchmark).
//
// Shapes are drawn without antialiasing where the classic canvas is exact to
// the pixel (rectangles, frames, lines, polygons: a 1-pixel line leaves its end
// point out, as LineTo does) and with antialiasing where curves would
// otherwise look jagged (round rectangles and ellipses, whose outline lies
// inside their rectangle). The focus rectangle inverts every other pixel of
// its border, so drawing it twice removes it. Bitmaps are scaled by nearest
// neighbour; their transparent colour is left out.

#include <QImage>
#include <QPainter>

#include <memory>

#include "framework/backends/qt/QtTextLayout.h"
#include "framework/graphics/Canvas.h"

namespace zelan {

class TQtCanvas : public TCanvas {
    ZELAN_CLASS(TQtCanvas, TCanvas)

public:
    // Paints on `device`, whose top-left `size` pixels are the canvas; the
    // device and the layout must outlive the canvas. A null device or an
    // empty size makes a canvas that measures text and paints nothing.
    TQtCanvas(QPaintDevice* device, TSize size, TQtTextLayout& layout);
    // A canvas on an image of its own, `size` large, white at first.
    TQtCanvas(TSize size, TQtTextLayout& layout);
    ~TQtCanvas() override;

    ITextLayout& TextLayout() override { return FLayout; }

    // The canvas's own image (the second constructor), else null. Finish
    // painting (End) before reading it from outside.
    const QImage* Image() const { return FImage.get(); }
    // Ends painting: the device may be read or flushed afterwards, and
    // nothing more is drawn.
    void End();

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
    // Readies the painter for the next primitive: the canvas's clip, no
    // antialiasing unless `antialias`. False when there is nothing to paint on.
    bool Prepare(bool antialias = false);
    void SetStroke(const std::optional<TStroke>& stroke);
    void SetFill(const std::optional<TColor>& fill);

    std::unique_ptr<QImage> FImage;  // before FPainter: the painter paints on it
    QPainter FPainter;
    TSize FSize;
    TQtTextLayout& FLayout;
    TRect FAppliedClip;
};

}  // namespace zelan
