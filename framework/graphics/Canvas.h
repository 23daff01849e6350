#pragma once
// The abstract drawing surface every control paints through. The canvas owns
// the drawing state (pen, brush, font, pen position, origin, clip stack) and
// all layout rules (text alignment, word wrap, ellipsis, prefix underlines);
// a backend implements only the few primitives at the bottom, in device
// pixels. So the headless backend and the real one place everything alike.
//
// Coordinates: callers work in logical pixels; Origin() is where logical
// (0, 0) lies on the device. The clip is a stack of rectangles, each the
// intersection of the one below and the rectangle pushed. Controls paint
// their children through one canvas by moving the origin and narrowing the
// clip (TCanvasScope).
//
// Colours reach the backend as the caller gave them (system colours
// included); the backend resolves them with ColorToRGB when it puts pixels
// on the screen.

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "framework/graphics/GraphicsObjects.h"
#include "framework/graphics/TextLayout.h"
#include "framework/graphics/Types.h"

namespace zelan {

class TBitmap;

// DrawText format flags, with their classic values.
using TTextFormat = unsigned;
constexpr TTextFormat DT_TOP = 0x0;
constexpr TTextFormat DT_LEFT = 0x0;
constexpr TTextFormat DT_CENTER = 0x1;
constexpr TTextFormat DT_RIGHT = 0x2;
constexpr TTextFormat DT_VCENTER = 0x4;  // single-line text only
constexpr TTextFormat DT_BOTTOM = 0x8;   // single-line text only
constexpr TTextFormat DT_WORDBREAK = 0x10;
constexpr TTextFormat DT_SINGLELINE = 0x20;
constexpr TTextFormat DT_NOCLIP = 0x100;
constexpr TTextFormat DT_CALCRECT = 0x400;
constexpr TTextFormat DT_NOPREFIX = 0x800;
constexpr TTextFormat DT_END_ELLIPSIS = 0x8000;
constexpr TTextFormat DT_RTLREADING = 0x20000;

// An outline as a backend draws it.
struct TStroke {
    TColor Color = clBlack;
    int Width = 1;
    TPenStyle Style = psSolid;  // never psClear: a clear pen yields no stroke at all
    friend bool operator==(const TStroke&, const TStroke&) = default;
};

// The pixels a pen `penWidth` wide may touch along the points (a line
// centred on them); points must not be empty.
TRect StrokeBounds(std::span<const TPoint> points, int penWidth);

class TCanvas : public TPersistent {
    ZELAN_CLASS(TCanvas, TPersistent)

public:
    TFont* Font() const { return &FFont; }
    TPen* Pen() const { return &FPen; }
    TBrush* Brush() const { return &FBrush; }
    // Copy the attributes of `value` into the canvas's own object.
    void SetFont(TFont* value) { FFont.Assign(value); }
    void SetPen(TPen* value) { FPen.Assign(value); }
    void SetBrush(TBrush* value) { FBrush.Assign(value); }

    // The reading direction of TextOut and TextRect (DrawText takes it from
    // DT_RTLREADING instead).
    TReadingDirection TextDirection() const { return FTextDirection; }
    void SetTextDirection(TReadingDirection value) { FTextDirection = value; }

    TPoint PenPos() const { return FPenPos; }
    void SetPenPos(TPoint value) { FPenPos = value; }

    // ---- Origin and clip

    // Where logical (0, 0) lies in device pixels.
    TPoint Origin() const { return FOrigin; }
    void SetOrigin(TPoint value) { FOrigin = value; }
    // The current clip in logical coordinates.
    TRect ClipRect() const;
    // Narrows the clip to its intersection with `r` (logical) until the
    // matching PopClipRect.
    void PushClipRect(const TRect& r);
    // Raises EInvalidOperation when nothing was pushed.
    void PopClipRect();

    // ---- Shapes. Rectangles exclude their right and bottom edges.

    // Fills with the brush (a clear brush fills nothing).
    void FillRect(const TRect& r);
    // A one-pixel border inside r in the brush colour.
    void FrameRect(const TRect& r);
    // Fills r with the brush, then outlines it with the pen inside r.
    void Rectangle(const TRect& r);
    void Rectangle(int left, int top, int right, int bottom) { Rectangle(TRect{left, top, right, bottom}); }
    // A rectangle whose corners are quarters of an ellipse cornerWidth x
    // cornerHeight.
    void RoundRect(const TRect& r, int cornerWidth, int cornerHeight);
    void Ellipse(const TRect& r);
    void MoveTo(int x, int y) { FPenPos = TPoint{x, y}; }
    // A pen line from PenPos to (x, y), that end excluded; PenPos moves there.
    void LineTo(int x, int y);
    // Closed, filled with the brush and outlined with the pen.
    void Polygon(std::span<const TPoint> points);
    // Open, with the pen.
    void Polyline(std::span<const TPoint> points);
    // The dotted focus rectangle; drawing it twice at the same place removes it.
    void DrawFocusRect(const TRect& r);

    // ---- Text, in the canvas's font

    int TextWidth(StringView text);
    // The line height of the font.
    int TextHeight(StringView text);
    TSize TextExtent(StringView text);
    // One line whose box has its top-left corner at (x, y), on the brush
    // colour unless the brush is clear. PenPos moves to the end of the text.
    void TextOut(int x, int y, StringView text);
    // One line at (x, y), clipped to r; r is first filled with the brush
    // unless the brush is clear.
    void TextRect(const TRect& r, int x, int y, StringView text);
    // Lays text out in r by the DT_ flags and draws it, clipped to r unless
    // DT_NOCLIP. Without DT_NOPREFIX "&x" underlines x and "&&" shows "&".
    // Without DT_SINGLELINE CR/LF start new lines; DT_WORDBREAK also wraps at
    // spaces. DT_END_ELLIPSIS ends every line that does not fit with "...".
    // DT_CALCRECT draws nothing and sets r's right and bottom to enclose the
    // text. Returns the height of the text.
    int DrawText(StringView text, TRect& r, TTextFormat flags);

    // ---- Bitmaps

    // At (x, y), actual size; the bitmap's transparent colour is left out
    // when the bitmap is Transparent.
    void Draw(int x, int y, const TBitmap& bitmap);
    // Scaled to r, transparency as Draw.
    void StretchDraw(const TRect& r, const TBitmap& bitmap);

    // The text-layout service of this canvas's backend.
    virtual ITextLayout& TextLayout() = 0;

protected:
    TCanvas() = default;

    // The device area: the clip before anything is pushed.
    virtual TRect DeviceBounds() const = 0;
    // The current clip in device pixels; primitives leave everything outside
    // it untouched.
    TRect DeviceClipRect() const { return FClips.empty() ? DeviceBounds() : FClips.back(); }

    // ---- Backend primitives, in device pixels. The canvas calls them only
    // when the shape's bounds meet the clip.

    virtual void DoFillRect(const TRect& r, TColor color) = 0;
    // A border `stroke.Width` pixels wide inside r.
    virtual void DoFrameRect(const TRect& r, const TStroke& stroke) = 0;
    // Straight segments through the points, the last point excluded.
    virtual void DoPolyline(std::span<const TPoint> points, const TStroke& stroke) = 0;
    // At least one of fill and stroke is present.
    virtual void DoPolygon(std::span<const TPoint> points, std::optional<TColor> fill,
                           std::optional<TStroke> stroke) = 0;
    // An ellipse is the round rectangle whose corners are the size of r.
    virtual void DoRoundRect(const TRect& r, TSize corner, std::optional<TColor> fill,
                             std::optional<TStroke> stroke) = 0;
    // One line of text in `font`, its box's top-left corner at `at`, laid out
    // by the layout service in `direction`; on `background` when present.
    virtual void DoTextRun(TPoint at, StringView run, const TFont& font, TReadingDirection direction,
                           std::optional<TColor> background) = 0;
    virtual void DoFocusRect(const TRect& r) = 0;
    // The whole bitmap scaled to r, pixels of `transparent` left out.
    virtual void DoDrawBitmap(const TRect& r, const TBitmap& bitmap, std::optional<TColor> transparent) = 0;

private:
    TRect ToDevice(TRect r) const { return Offset(r, FOrigin.X, FOrigin.Y); }
    TPoint ToDevice(TPoint p) const { return TPoint{p.X + FOrigin.X, p.Y + FOrigin.Y}; }
    std::vector<TPoint> ToDevice(std::span<const TPoint> points) const;
    bool Visible(const TRect& deviceBounds) const;
    std::optional<TColor> BrushFill() const;
    std::optional<TStroke> PenStroke() const;
    // Draws one line of text at logical (x, y) with the prefix underline
    // under code unit `underline` when present.
    void Run(int x, int y, StringView text, TReadingDirection direction, std::optional<TColor> background,
             std::optional<std::size_t> underline);

    // Inside the canvas, as every canvas has them; the const getters hand
    // them out for changing.
    mutable TFont FFont;
    mutable TPen FPen;
    mutable TBrush FBrush;
    TPoint FPenPos;
    TPoint FOrigin;
    TReadingDirection FTextDirection = TReadingDirection::LeftToRight;
    std::vector<TRect> FClips;  // device pixels
};

// Paints a child through its parent's canvas: while it lives, logical (0, 0)
// is the top-left corner of `bounds` (given in the current logical
// coordinates) and the clip is narrowed to `bounds`. The destructor restores
// both.
class TCanvasScope {
public:
    TCanvasScope(TCanvas& canvas, const TRect& bounds);
    ~TCanvasScope();
    TCanvasScope(const TCanvasScope&) = delete;
    TCanvasScope& operator=(const TCanvasScope&) = delete;

private:
    TCanvas& FCanvas;
    TPoint FSavedOrigin;
};

}  // namespace zelan
