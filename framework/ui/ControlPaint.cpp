// The painting pass: a window paints its controls through one canvas, each
// at its own origin and clipped to its bounds; a windowed control paints its
// background and itself, then its windowless children and then its windowed
// children, each list in z-order.

#include "framework/classes/ClassRegistry.h"
#include "framework/graphics/Canvas.h"
#include "framework/ui/Controls.h"
#include "framework/ui/Platform.h"

namespace zelan {

ZELAN_IMPLEMENT_CLASS(TGraphicControl)
ZELAN_IMPLEMENT_CLASS(TCustomControl)

// ---- TControlCanvas -------------------------------------------------------------

TControlCanvas::TControlCanvas() = default;
TControlCanvas::~TControlCanvas() = default;

TCanvas* TControlCanvas::Get() const {
    if (FPaint != nullptr) return FPaint;
    // Outside a paint, a zero-size canvas is made once and kept, so text can be measured, as
    // CaptionSize does.
    if (FMeasure == nullptr) FMeasure = WindowSystem().CreateCanvas(TSize{});
    return FMeasure.get();
}

// The previous canvas is restored on return and on a throw, so nested paints unwind correctly.
void TControlCanvas::PaintWith(TCanvas& canvas, const std::function<void()>& paint) {
    TCanvas* saved = FPaint;
    FPaint = &canvas;
    try {
        paint();
    } catch (...) {
        FPaint = saved;
        throw;
    }
    FPaint = saved;
}

// ---- TControl ---------------------------------------------------------------------

void TControl::PrepareCanvas(TCanvas& canvas) const {
    // Every control starts from these defaults on the shared canvas, so settings from the previous
    // control never carry over.
    canvas.SetFont(&FFont);
    canvas.Brush()->SetColor(FColor);
    canvas.Brush()->SetStyle(bsSolid);
    canvas.Pen()->SetColor(clBlack);
    canvas.Pen()->SetWidth(1);
    canvas.Pen()->SetStyle(psSolid);
    canvas.SetPenPos(TPoint{});
    canvas.SetTextDirection(UseRightToLeftReading() ? TReadingDirection::RightToLeft : TReadingDirection::LeftToRight);
}

void TControl::PaintControl(TCanvas&) {}

// ---- TWinControl --------------------------------------------------------------------

void TWinControl::PaintControl(TCanvas& canvas) {
    PaintWindow(canvas);
    PaintChildren(canvas, canvas.ClipRect());
}

void TWinControl::PaintWindow(TCanvas& canvas) {
    // An opaque control covers its whole area itself, so the erase is skipped.
    if (FControlStyle.Contains(csOpaque)) return;
    // The classic background erase: a control showing its parent's
    // background leaves the parent's paint in place.
    if (FControlStyle.Contains(csParentBackground) && FParent != nullptr) return;
    PrepareCanvas(canvas);
    canvas.FillRect(ClientRect());
}

void TWinControl::PaintChildren(TCanvas& canvas, const TRect& dirty) {
    // Windowless children are painted first, so windowed ones always end up on top. Children
    // outside the dirty rectangle are skipped.
    for (bool windowed : {false, true}) {
        // The loop walks a snapshot of references, so a Paint that adds or removes controls does
        // not disturb it, and destroyed ones read null.
        for (const auto& ref : std::vector<TControlRef<TControl>>(FControls.begin(), FControls.end())) {
            TControl* c = ref.Get();
            TRect overlap;
            if (c == nullptr || c->FWindowed != windowed || !c->FVisible ||
                !IntersectRect(overlap, c->BoundsRect(), dirty))
                continue;
            TCanvasScope scope(canvas, c->BoundsRect());
            c->PrepareCanvas(canvas);
            c->PaintControl(canvas);
        }
    }
}

// ---- TGraphicControl / TCustomControl --------------------------------------------------

TGraphicControl::TGraphicControl(TComponent* AOwner) : TControl(AOwner) {}

TCanvas* TGraphicControl::Canvas() const { return FCanvas.Get(); }

void TGraphicControl::PaintControl(TCanvas& canvas) {
    FCanvas.PaintWith(canvas, [this] { Paint(); });
}

TCustomControl::TCustomControl(TComponent* AOwner) : TWinControl(AOwner) {}

TCanvas* TCustomControl::Canvas() const { return FCanvas.Get(); }

void TCustomControl::WMSetFocus(TMessage& Message) {
    // Repaints after the focus changes, so the focus look follows.
    inherited::WMSetFocus(Message);
    Invalidate();
}

void TCustomControl::WMKillFocus(TMessage& Message) {
    inherited::WMKillFocus(Message);
    Invalidate();
}

void TCustomControl::PaintWindow(TCanvas& canvas) {
    TWinControl::PaintWindow(canvas);
    // Prepared again so Paint starts from the defaults whether or not the erase ran; the children
    // are painted afterwards by PaintControl.
    PrepareCanvas(canvas);
    FCanvas.PaintWith(canvas, [this] { Paint(); });
}

}  // namespace zelan
