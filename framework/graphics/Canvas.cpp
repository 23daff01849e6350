/*
 * Implements the device-independent half of the canvas. Logical coordinates become device pixels
 * by adding the origin. The clip is a stack of device rectangles, each intersected with the one
 * below it. Any shape whose bounds miss the clip is dropped before a backend primitive is called.
 * Pen and brush become an optional stroke and fill, where a clear one is absent. Text goes through
 * prefix stripping, line splitting or wrapping, ellipsis, measuring and alignment before each line
 * reaches DoTextRun through Run. TClipGuard and TCanvasScope tie PushClipRect and PopClipRect to a
 * C++ scope, so pushes and pops must nest.
 */
#include "framework/graphics/Canvas.h"

#include <algorithm>

#include "framework/classes/ClassRegistry.h"
#include "framework/rtl/Exceptions.h"
#include "framework/graphics/Bitmap.h"

namespace zelan {

ZELAN_IMPLEMENT_CLASS(TCanvas)

namespace {

// Text with its "&" prefixes resolved.
struct TPrefixedText {
    String Text;
    std::optional<std::size_t> Underline;  // the code unit a single "&" marked (the last one wins)
};

// For example, "&Save && E&xit" becomes "Save & Exit" with Underline 8 (the x). The first "&S" set
// it to 0, but the later "&x" overwrote it, and "&&" keeps one "&" without marking anything.
TPrefixedText StripPrefix(StringView text) {
    TPrefixedText result;
    result.Text.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'&') {
            if (++i == text.size()) break;  // a trailing "&" marks nothing and shows nothing
            if (text[i] != u'&') result.Underline = result.Text.size();
        }
        result.Text += text[i];
    }
    return result;
}

// One line of DrawText output, ready to place.
struct TLaidLine {
    String Text;
    int Width = 0;
    std::optional<std::size_t> Underline;
};

// The lines DrawText shows for `text` in a rectangle `width` wide: prefixes
// resolved, broken and cut as the flags say, and measured.
std::vector<TLaidLine> LayOutText(ITextLayout& layout, const TFont& font, StringView text, int width,
                                  TTextFormat flags) {
    // With DT_NOPREFIX the text is kept verbatim, "&" included, and nothing is underlined.
    TPrefixedText shown = (flags & DT_NOPREFIX) ? TPrefixedText{String(text), std::nullopt} : StripPrefix(text);
    // DT_SINGLELINE takes the whole text as one line even if it holds line breaks. Otherwise
    // DT_WORDBREAK wraps to the width, and without it the text is split only at line breaks.
    std::vector<TTextLine> lines = (flags & DT_SINGLELINE)  ? std::vector{TTextLine{0, shown.Text.size()}}
                                   : (flags & DT_WORDBREAK) ? WrapLines(layout, font, shown.Text, width)
                                                            : SplitLines(shown.Text);
    std::vector<TLaidLine> laid;
    for (TTextLine line : lines) {
        TLaidLine& out = laid.emplace_back();
        out.Text = shown.Text.substr(line.Start, line.Length);
        // Underline indexes the stripped text, so only the line containing it keeps it, rebased:
        // index 8 on a line starting at 5 becomes 3.
        if (shown.Underline && *shown.Underline >= line.Start && *shown.Underline < line.Start + line.Length)
            out.Underline = *shown.Underline - line.Start;
        if (flags & DT_END_ELLIPSIS) {
            String fitted = EndEllipsis(layout, font, out.Text, width);
            // The ellipsis takes the place of what was cut, underline included.
            bool cut = fitted != out.Text;
            // When the text was cut, every code unit from fitted.size() minus the ellipsis length
            // onward is ellipsis, so an underline index there no longer points at a shown
            // character.
            if (cut && out.Underline && *out.Underline >= fitted.size() - EllipsisText.size()) out.Underline.reset();
            out.Text = std::move(fitted);
        }
        // The width is measured after any ellipsis, so alignment uses the text actually shown.
        out.Width = layout.TextWidth(font, out.Text);
    }
    return laid;
}

// Pops the clip it pushed when the scope ends, including when drawing throws.
class TClipGuard {
public:
    TClipGuard(TCanvas& canvas, const TRect& r) : FCanvas(canvas) { canvas.PushClipRect(r); }
    ~TClipGuard() { FCanvas.PopClipRect(); }
    TClipGuard(const TClipGuard&) = delete;
    TClipGuard& operator=(const TClipGuard&) = delete;

private:
    TCanvas& FCanvas;
};

int AlignedX(const TRect& r, int width, TTextFormat flags) {
    // DT_CENTER is tested first, so it wins over DT_RIGHT. For example, r.Left 10, width 100 and
    // text 40 give 10 + 30 = 40. Text wider than r gives a negative offset, so it starts left of
    // r.
    if (flags & DT_CENTER) return r.Left + (r.Width() - width) / 2;
    if (flags & DT_RIGHT) return r.Right - width;
    return r.Left;
}

// Vertical placement applies to single-line text only, as the classic call has it.
int AlignedY(const TRect& r, int lineHeight, TTextFormat flags) {
    // Multi-line text always starts at r.Top.
    if (!(flags & DT_SINGLELINE)) return r.Top;
    if (flags & DT_VCENTER) return r.Top + (r.Height() - lineHeight) / 2;
    if (flags & DT_BOTTOM) return r.Bottom - lineHeight;
    return r.Top;
}

}  // namespace

TRect StrokeBounds(std::span<const TPoint> points, int penWidth) {
    // A pen 3 wide adds 1 pixel on each side (3 / 2 = 1), and a 1-pixel pen adds nothing.
    return Inflated(PointsBounds(points), penWidth / 2, penWidth / 2);
}

// ---- Origin and clip

TRect TCanvas::ClipRect() const { return Offset(DeviceClipRect(), -FOrigin.X, -FOrigin.Y); }

void TCanvas::PushClipRect(const TRect& r) {
    TRect clip;
    // The rectangle is converted with the origin in force now, so later origin changes do not move
    // it, and the result can only narrow the current clip.
    IntersectRect(clip, DeviceClipRect(), ToDevice(r));
    FClips.push_back(clip);
}

void TCanvas::PopClipRect() {
    // An unmatched pop throws instead of emptying the stack.
    if (FClips.empty()) throw EInvalidOperation(u"Canvas clip stack is empty");
    FClips.pop_back();
}

std::vector<TPoint> TCanvas::ToDevice(std::span<const TPoint> points) const {
    std::vector<TPoint> result;
    result.reserve(points.size());
    for (TPoint p : points) result.push_back(ToDevice(p));
    return result;
}

bool TCanvas::Visible(const TRect& deviceBounds) const {
    TRect overlap;
    // Only the result of IntersectRect matters; overlap is discarded.
    return IntersectRect(overlap, deviceBounds, DeviceClipRect());
}

std::optional<TColor> TCanvas::BrushFill() const {
    // A clear brush yields no fill, so callers skip filling altogether.
    if (FBrush.IsClear()) return std::nullopt;
    return FBrush.GetColor();
}

std::optional<TStroke> TCanvas::PenStroke() const {
    if (FPen.IsClear()) return std::nullopt;
    return TStroke{FPen.GetColor(), FPen.GetWidth(), FPen.GetStyle()};
}

// ---- Shapes

void TCanvas::FillRect(const TRect& r) {
    auto fill = BrushFill();
    TRect device = ToDevice(r);
    if (fill && Visible(device)) DoFillRect(device, *fill);
}

void TCanvas::FrameRect(const TRect& r) {
    auto fill = BrushFill();
    TRect device = ToDevice(r);
    // The frame uses the brush colour, 1 pixel wide and solid, not the pen.
    if (fill && Visible(device)) DoFrameRect(device, TStroke{*fill, 1, psSolid});
}

void TCanvas::Rectangle(const TRect& r) {
    auto fill = BrushFill();
    auto stroke = PenStroke();
    TRect device = ToDevice(r);
    // The fill is drawn before the outline so the outline stays on top.
    if (!Visible(device)) return;
    if (fill) DoFillRect(device, *fill);
    if (stroke) DoFrameRect(device, *stroke);
}

void TCanvas::RoundRect(const TRect& r, int cornerWidth, int cornerHeight) {
    auto fill = BrushFill();
    auto stroke = PenStroke();
    TRect device = ToDevice(r);
    if ((fill || stroke) && Visible(device)) DoRoundRect(device, TSize{cornerWidth, cornerHeight}, fill, stroke);
}

// Corners as large as r turn the round rectangle into an ellipse.
void TCanvas::Ellipse(const TRect& r) { RoundRect(r, r.Width(), r.Height()); }

void TCanvas::LineTo(int x, int y) {
    const TPoint line[] = {FPenPos, TPoint{x, y}};
    // With a clear pen Polyline draws nothing, but PenPos still moves to (x, y).
    Polyline(line);
    FPenPos = line[1];
}

void TCanvas::Polygon(std::span<const TPoint> points) {
    auto fill = BrushFill();
    auto stroke = PenStroke();
    // Fewer than 2 points draw nothing. The bounds add the pen width, or nothing when only a fill
    // is drawn.
    if (points.size() < 2 || !(fill || stroke)) return;
    auto device = ToDevice(points);
    if (Visible(StrokeBounds(device, stroke ? stroke->Width : 0))) DoPolygon(device, fill, stroke);
}

void TCanvas::Polyline(std::span<const TPoint> points) {
    auto stroke = PenStroke();
    if (points.size() < 2 || !stroke) return;
    auto device = ToDevice(points);
    if (Visible(StrokeBounds(device, stroke->Width))) DoPolyline(device, *stroke);
}

void TCanvas::DrawFocusRect(const TRect& r) {
    TRect device = ToDevice(r);
    if (Visible(device)) DoFocusRect(device);
}

// ---- Text

int TCanvas::TextWidth(StringView text) { return TextLayout().TextWidth(FFont, text); }

// The text is ignored; the font's line height is the same for any string.
int TCanvas::TextHeight(StringView text) { return TextLayout().Metrics(FFont).LineHeight(); }

TSize TCanvas::TextExtent(StringView text) { return TSize{TextWidth(text), TextHeight(text)}; }

void TCanvas::TextOut(int x, int y, StringView text) {
    Run(x, y, text, FTextDirection, BrushFill(), std::nullopt);
    // PenPos moves right by the width of the unshaped text; y is unchanged.
    FPenPos = TPoint{x + TextWidth(text), y};
}

void TCanvas::TextRect(const TRect& r, int x, int y, StringView text) {
    // The clip is pushed before the fill, so the fill is clipped too. The text is then drawn
    // without a background because r is already filled.
    TClipGuard clip(*this, r);
    FillRect(r);
    Run(x, y, text, FTextDirection, std::nullopt, std::nullopt);
}

void TCanvas::Run(int x, int y, StringView source, TReadingDirection direction, std::optional<TColor> background,
                  std::optional<std::size_t> underline) {
    if (source.empty()) return;
    // Copied only when digits are shaped: most runs are painted as they are.
    String shaped;
    StringView text = source;
    // The text is copied and shaped only for right-to-left runs when native digit shapes are on.
    if (NativeDigitShapes() && direction == TReadingDirection::RightToLeft) {
        shaped = ShapeDigits(source, direction);
        text = shaped;
    }
    ITextLayout& layout = TextLayout();
    TFontMetrics metrics = layout.Metrics(FFont);
    // The whole line box is converted to device pixels and tested against the clip before anything
    // is drawn.
    TRect box = ToDevice(Bounds(x, y, layout.TextWidth(FFont, text), metrics.LineHeight()));
    if (!Visible(box)) return;
    DoTextRun(TPoint{box.Left, box.Top}, text, FFont, direction, background);
    if (!underline) return;
    auto carets = layout.CaretPositions(FFont, text, direction);
    // The underline runs to the next caret stop, so a character spanning several code units is
    // covered whole. min and max keep it ordered when right-to-left carets decrease.
    std::size_t end = *underline + 1;
    while (!IsCaretStop(text, end)) ++end;
    int from = std::min(carets[*underline], carets[end]);
    int to = std::max(carets[*underline], carets[end]);
    // The underline sits 1 pixel below the baseline (top + ascent).
    int baseline = box.Top + metrics.Ascent + 1;
    const TPoint line[] = {TPoint{box.Left + from, baseline}, TPoint{box.Left + to, baseline}};
    // A zero-width span draws no underline.
    if (to > from) DoPolyline(line, TStroke{FFont.GetColor(), 1, psSolid});
}

int TCanvas::DrawText(StringView text, TRect& r, TTextFormat flags) {
    ITextLayout& layout = TextLayout();
    std::vector<TLaidLine> lines = LayOutText(layout, FFont, text, r.Width(), flags);
    int lineHeight = layout.Metrics(FFont).LineHeight();
    // For example, 3 lines of a 16-pixel font give 48. Vertical alignment does not change this
    // value.
    int height = lineHeight * static_cast<int>(lines.size());
    // With DT_CALCRECT only r.Right and r.Bottom change, and the function returns before any clip
    // is pushed or text drawn.
    if (flags & DT_CALCRECT) {
        int widest = 0;
        for (const TLaidLine& line : lines) widest = std::max(widest, line.Width);
        r.Right = r.Left + widest;
        r.Bottom = r.Top + height;
        return height;
    }

    std::optional<TClipGuard> clip;
    // The guard is kept in an optional so the clip is popped on return only when it was pushed.
    if (!(flags & DT_NOCLIP)) clip.emplace(*this, r);
    auto direction = (flags & DT_RTLREADING) ? TReadingDirection::RightToLeft : TReadingDirection::LeftToRight;
    // Each line gets the brush colour as background unless the brush is clear.
    auto background = BrushFill();
    int y = AlignedY(r, lineHeight, flags);
    for (const TLaidLine& line : lines) {
        Run(AlignedX(r, line.Width, flags), y, line.Text, direction, background, line.Underline);
        y += lineHeight;
    }
    return height;
}

// ---- Bitmaps

void TCanvas::Draw(int x, int y, const TBitmap& bitmap) {
    // Drawing at actual size is a stretch to a rectangle of the bitmap's own size.
    StretchDraw(Bounds(x, y, bitmap.GetWidth(), bitmap.GetHeight()), bitmap);
}

void TCanvas::StretchDraw(const TRect& r, const TBitmap& bitmap) {
    TRect device = ToDevice(r);
    // An empty bitmap, an empty target or a target outside the clip draws nothing.
    if (bitmap.Empty() || IsRectEmpty(device) || !Visible(device)) return;
    std::optional<TColor> transparent;
    // The colour is read now, so in tmAuto it is the bitmap's current bottom-left pixel.
    if (bitmap.GetTransparent()) transparent = bitmap.GetTransparentColor();
    DoDrawBitmap(device, bitmap, transparent);
}

// ---- TCanvasScope

TCanvasScope::TCanvasScope(TCanvas& canvas, const TRect& bounds) : FCanvas(canvas), FSavedOrigin(canvas.Origin()) {
    // The clip is pushed before the origin moves, so bounds is read in the parent's coordinates.
    // Then the origin shifts by bounds' top-left: origin (10, 20) with bounds at (5, 5) becomes
    // (15, 25).
    canvas.PushClipRect(bounds);
    canvas.SetOrigin(TPoint{FSavedOrigin.X + bounds.Left, FSavedOrigin.Y + bounds.Top});
}

TCanvasScope::~TCanvasScope() {
    // Undoes the constructor in reverse order: origin first, then the clip.
    FCanvas.SetOrigin(FSavedOrigin);
    FCanvas.PopClipRect();
}

}  // namespace zelan
