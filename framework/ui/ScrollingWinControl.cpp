#include "framework/ui/ScrollingWinControl.h"

#include <algorithm>
#include <vector>

#include "framework/classes/ClassRegistry.h"
#include "framework/graphics/Canvas.h"

namespace zelan {

ZELAN_IMPLEMENT_CLASS(TControlScrollBar)
ZELAN_IMPLEMENT_CLASS(TScrollingWinControl)

namespace {

// Sets a flag for the life of the guard.
class TFlagScope {
public:
    explicit TFlagScope(bool& flag) : FFlag(flag), FSaved(flag) { FFlag = true; }
    ~TFlagScope() { FFlag = FSaved; }
    TFlagScope(const TFlagScope&) = delete;
    TFlagScope& operator=(const TFlagScope&) = delete;

private:
    bool& FFlag;
    bool FSaved;
};

}  // namespace

// ---- TControlScrollBar

void TControlScrollBar::DefineProperties(TPropertyDefiner<TControlScrollBar>& p) {
    p.Property(u"Increment", &TControlScrollBar::GetIncrement, &TControlScrollBar::SetIncrement).Default(8);
    p.Property(u"Position", &TControlScrollBar::GetPosition, &TControlScrollBar::SetPosition).Default(0);
    p.Property(u"Range", &TControlScrollBar::GetRange, &TControlScrollBar::SetRange)
        .Default(0)
        .Stored([](const TControlScrollBar& b) { return !b.FControl.GetAutoScroll(); });
    p.Property(u"Tracking", &TControlScrollBar::GetTracking, &TControlScrollBar::SetTracking).Default(false);
    p.Property(u"Visible", &TControlScrollBar::GetVisible, &TControlScrollBar::SetVisible).Default(true);
}

void TControlScrollBar::SetPosition(int value) {
    if (FControl.ComponentState().Contains(csReading)) {
        FPosition = std::max(value, 0);
        return;
    }
    MoveTo(value);
}

void TControlScrollBar::MoveTo(int value) {
    value = std::clamp(value, 0, MaxPosition());
    if (value == FPosition) return;
    const int delta = FPosition - value;
    // The children move after the position so that, once they are placed,
    // the range measured from them is the same as before.
    FPosition = value;
    if (FKind == sbHorizontal)
        FControl.ScrollBy(delta, 0);
    else
        FControl.ScrollBy(0, delta);
}

int TControlScrollBar::GetRange() const { return FControl.FAutoScroll ? FControl.AutoRange(FKind) : FRange; }

void TControlScrollBar::SetRange(int value) {
    FRange = std::max(value, 0);
    FControl.FAutoScroll = false;
    FControl.Realign();
    FControl.Invalidate();
}

void TControlScrollBar::SetIncrement(int value) { FIncrement = std::max(value, 1); }

void TControlScrollBar::SetVisible(bool value) {
    if (FVisible == value) return;
    FVisible = value;
    FControl.Realign();
    FControl.Invalidate();
}

bool TControlScrollBar::IsScrollBarVisible() const {
    const auto shown = FControl.BarsShown();
    return FKind == sbHorizontal ? shown.Horz : shown.Vert;
}

int TControlScrollBar::PageSize() const {
    return FKind == sbHorizontal ? FControl.ClientWidth() : FControl.ClientHeight();
}

int TControlScrollBar::MaxPosition() const { return std::max(GetRange() - PageSize(), 0); }

// ---- TScrollingWinControl: ranges and layout

TScrollingWinControl::TScrollingWinControl(TComponent* AOwner)
    : TWinControl(AOwner),
      FHorzScrollBar(std::make_unique<TControlScrollBar>(*this, sbHorizontal)),
      FVertScrollBar(std::make_unique<TControlScrollBar>(*this, sbVertical)) {}

TScrollingWinControl::~TScrollingWinControl() = default;

void TScrollingWinControl::DefineProperties(TPropertyDefiner<TScrollingWinControl>& p) {
    p.Property(u"AutoScroll", &TScrollingWinControl::GetAutoScroll, &TScrollingWinControl::SetAutoScroll)
        .Default(true);
    p.Object(u"HorzScrollBar", &TScrollingWinControl::GetHorzScrollBar);
    p.Object(u"VertScrollBar", &TScrollingWinControl::GetVertScrollBar);
}

TControlScrollBar& TScrollingWinControl::ScrollBar(TScrollBarKind kind) const {
    return kind == sbHorizontal ? *FHorzScrollBar : *FVertScrollBar;
}

void TScrollingWinControl::SetAutoScroll(bool value) {
    if (FAutoScroll == value) return;
    FAutoScroll = value;
    FAutoRanges.reset();
    // Leaving AutoScroll starts from no range rather than from a stale one.
    if (!value) FHorzScrollBar->FRange = FVertScrollBar->FRange = 0;
    Realign();
    Invalidate();
}

namespace {

// One axis of a child's bounds and alignment, so both ranges share one rule.
struct TAxisView {
    int Start;
    int Extent;
    TAlign Near;  // alLeft or alTop
    TAlign Far;   // alRight or alBottom
    bool NearAnchor;
    bool FarAnchor;
};

TAxisView ViewOf(const TControl& c, TScrollBarKind kind) {
    const TAnchors a = c.GetAnchors();
    if (kind == sbHorizontal)
        return {c.GetLeft(), c.GetWidth(), alLeft, alRight, a.Contains(akLeft), a.Contains(akRight)};
    return {c.GetTop(), c.GetHeight(), alTop, alBottom, a.Contains(akTop), a.Contains(akBottom)};
}

}  // namespace

int TScrollingWinControl::AutoRange(TScrollBarKind kind) const {
    // While form data is read the children come and go too often to keep.
    if (ComponentState().Contains(csReading)) return MeasureAxis(kind).Length();
    if (!FAutoRanges) FAutoRanges = std::array<TAxisRange, 2>{MeasureAxis(sbHorizontal), MeasureAxis(sbVertical)};
    return (*FAutoRanges)[kind].Length();
}

int TScrollingWinControl::ReachOf(const TControl& c, TScrollBarKind kind) const {
    if (c.Parent() != this || !c.GetVisible()) return -1;
    const TAxisView v = ViewOf(c, kind);
    const TAlign align = c.GetAlign();
    // A child held to the far edge only moves with the page, so it sets no reach.
    const bool reaches = align == v.Near || (align == alNone && (v.NearAnchor || !v.FarAnchor));
    if (!reaches) return -1;
    // Measured from the inside of the border, at position 0 and without a
    // bar at the left.
    const int shift = ScrollBar(kind).FPosition - BorderSize() - (kind == sbHorizontal ? FBarShift : 0);
    return v.Start + v.Extent + shift;
}

TScrollingWinControl::TAxisRange TScrollingWinControl::MeasureAxis(TScrollBarKind kind) const {
    TAxisRange range;
    for (int i = 0; i < ControlCount(); ++i) {
        const TControl& c = *Controls(i);
        if (const int reach = ReachOf(c, kind); reach > range.Reach) {
            range.Reach = reach;
            range.Farthest = &c;
        }
        if (c.GetVisible() && c.GetAlign() == ViewOf(c, kind).Far) range.FarBlocks += ViewOf(c, kind).Extent;
    }
    return range;
}

void TScrollingWinControl::TakeIn(const TControl& c) {
    if (!FAutoRanges) return;
    for (TScrollBarKind kind : {sbHorizontal, sbVertical}) {
        TAxisRange& range = (*FAutoRanges)[kind];
        const int reach = ReachOf(c, kind);
        if (reach > range.Reach) {
            range.Reach = reach;
            range.Farthest = &c;
        } else if (range.Farthest == &c && reach < range.Reach) {
            // The farthest child came back: measure all again when asked.
            FAutoRanges.reset();
            return;
        }
    }
}

TScrollingWinControl::TBarsShown TScrollingWinControl::BarsShown() const {
    if (FFrozenBars) return *FFrozenBars;
    // The children read so far are not the content yet.
    if (ComponentState().Contains(csReading)) return {};
    const int border = 2 * BorderSize();
    const int width = std::max(GetWidth() - border, 0);
    const int height = std::max(GetHeight() - border, 0);
    const TControlScrollBar& horz = *FHorzScrollBar;
    const TControlScrollBar& vert = *FVertScrollBar;
    const int horzRange = horz.FVisible ? horz.GetRange() : 0;
    const int vertRange = vert.FVisible ? vert.GetRange() : 0;
    TBarsShown shown;
    shown.Vert = vert.FVisible && vertRange > height;
    shown.Horz = horz.FVisible && horzRange > width - (shown.Vert ? ScrollBarSize : 0);
    // The horizontal bar takes height, which may now be too little.
    if (shown.Horz && !shown.Vert) shown.Vert = vert.FVisible && vertRange > height - ScrollBarSize;
    return shown;
}

TRect TScrollingWinControl::ClientRect() const {
    const TBarsShown shown = BarsShown();
    const int border = 2 * BorderSize();
    const int width = GetWidth() - border - (shown.Vert ? ScrollBarSize : 0);
    const int height = GetHeight() - border - (shown.Horz ? ScrollBarSize : 0);
    return TRect{0, 0, std::max(width, 0), std::max(height, 0)};
}

TPoint TScrollingWinControl::ContentOrigin() const {
    const int border = BorderSize();
    const bool barAtLeft = VertBarAtLeft() && BarsShown().Vert;
    return TPoint{border + (barAtLeft ? ScrollBarSize : 0), border};
}

TRect TScrollingWinControl::ContentRect() const {
    const TPoint origin = ContentOrigin();
    const TRect client = ClientRect();
    return Bounds(origin.X, origin.Y, client.Width(), client.Height());
}

TPoint TScrollingWinControl::ScrollOffset() const {
    return TPoint{FBarShift - FHorzScrollBar->FPosition, -FVertScrollBar->FPosition};
}

int TScrollingWinControl::BarShiftWanted() const {
    return VertBarAtLeft() && BarsShown().Vert ? ScrollBarSize : 0;
}

void TScrollingWinControl::AdjustClientRect(TRect& Rect) const {
    inherited::AdjustClientRect(Rect);
    // Aligned children fill the whole scrolled content, not only the page.
    const int border = BorderSize();
    Rect = Bounds(border + FBarShift - FHorzScrollBar->FPosition, border - FVertScrollBar->FPosition,
                  std::max(FHorzScrollBar->GetRange(), Rect.Width()), std::max(FVertScrollBar->GetRange(), Rect.Height()));
}

void TScrollingWinControl::AlignControl(TControl* AControl) {
    // A scroll moves every child and changes no range; while the children
    // are laid out the range is measured once, afterwards.
    if (FFrozenBars) return;
    if (FAligning) return inherited::AlignControl(AControl);
    const bool aligned = AControl->GetAlign() != alNone || AControl->GetAlignWithMargins();
    if (aligned || ComponentState().Contains(csReading)) {
        FAutoRanges.reset();
        return Realign();
    }
    // One child moved: the range follows it at once, and only a bar that
    // came or went lays the children out again.
    TakeIn(*AControl);
    const TBarsShown before = FLaidOutBars;
    UpdateScrollBars();
    if (FLaidOutBars != before) Realign();
}

void TScrollingWinControl::AlignControls(TRect& Rect) {
    LayOut(Rect);
    // A bar that came or went changes the client area the children were
    // laid out in: once more for the new one (a bar changes the other's
    // need at most once more).
    for (int pass = 0; pass < 2; ++pass) {
        const TBarsShown before = FLaidOutBars;
        UpdateScrollBars();
        if (FLaidOutBars == before) return;
        Invalidate();
        Rect = ClientRect();
        AdjustClientRect(Rect);
        const TPadding& padding = *GetPadding();
        Rect = TRect{Rect.Left + padding.GetLeft(), Rect.Top + padding.GetTop(), Rect.Right - padding.GetRight(),
                     Rect.Bottom - padding.GetBottom()};
        LayOut(Rect);
    }
}

void TScrollingWinControl::LayOut(TRect& Rect) {
    {
        TFlagScope aligning(FAligning);
        inherited::AlignControls(Rect);
    }
    FAutoRanges.reset();
}

void TScrollingWinControl::UpdateScrollBars() {
    if (FUpdatingBars || ComponentState().Contains(csReading)) return;
    TFlagScope updating(FUpdatingBars);
    FHorzScrollBar->Clamp();
    FVertScrollBar->Clamp();
    // The content starts beside a bar at the left.
    const int shift = BarShiftWanted();
    if (shift != FBarShift) {
        const int delta = shift - FBarShift;
        FBarShift = shift;
        ScrollBy(delta, 0);
    }
    FLaidOutBars = BarsShown();
}

void TScrollingWinControl::Loaded() {
    FAutoRanges.reset();
    inherited::Loaded();
    UpdateScrollBars();
}

void TScrollingWinControl::CMBiDiModeChanged(TMessage& Message) {
    inherited::CMBiDiModeChanged(Message);
    // The vertical bar changes sides.
    Realign();
    Invalidate();
}

void TScrollingWinControl::ScrollBy(int dx, int dy) {
    if (dx == 0 && dy == 0) return;
    FFrozenBars = BarsShown();
    std::vector<TControlRef<TControl>> children;
    for (int i = 0; i < ControlCount(); ++i) children.emplace_back(Controls(i));
    try {
        for (const auto& ref : children)
            if (TControl* c = ref.Get()) c->SetBounds(c->GetLeft() + dx, c->GetTop() + dy, c->GetWidth(), c->GetHeight());
    } catch (...) {
        FFrozenBars.reset();
        throw;
    }
    FFrozenBars.reset();
    Invalidate();
}

void TScrollingWinControl::ScrollInView(const TControl* AControl) {
    if (AControl == nullptr || AControl == this || !AControl->IsChildOf(this)) return;
    TRect r = AControl->BoundsRect();
    for (const TWinControl* p = AControl->Parent(); p != this; p = p->Parent()) r = Offset(r, p->GetLeft(), p->GetTop());
    const TRect view = ContentRect();
    // The far edge into view first, then the near edge, which wins when the
    // control is larger than the page.
    const auto distance = [](int start, int end, int viewStart, int viewEnd) {
        int d = end > viewEnd ? end - viewEnd : 0;
        if (start - d < viewStart) d = start - viewStart;
        return d;
    };
    const int dx = distance(r.Left, r.Right, view.Left, view.Right);
    const int dy = distance(r.Top, r.Bottom, view.Top, view.Bottom);
    if (dx != 0) FHorzScrollBar->SetPosition(FHorzScrollBar->FPosition + dx);
    if (dy != 0) FVertScrollBar->SetPosition(FVertScrollBar->FPosition + dy);
}

TControl* TScrollingWinControl::FindControlAt(TPoint pos) {
    if (!PtInRect(ContentRect(), pos)) return this;
    return inherited::FindControlAt(pos);
}

// ---- Bars

TRect TScrollingWinControl::ScrollBarRect(TScrollBarKind kind) const {
    const TBarsShown shown = BarsShown();
    const int border = BorderSize();
    const TRect client = ClientRect();
    if (kind == sbVertical) {
        if (!shown.Vert) return {};
        const int x = VertBarAtLeft() ? border : border + client.Width();
        return Bounds(x, border, ScrollBarSize, client.Height());
    }
    if (!shown.Horz) return {};
    return Bounds(ContentOrigin().X, border + client.Height(), client.Width(), ScrollBarSize);
}

TRect TScrollingWinControl::ThumbRect(TScrollBarKind kind) const {
    const TRect bar = ScrollBarRect(kind);
    if (IsRectEmpty(bar)) return {};
    const TControlScrollBar& sb = ScrollBar(kind);
    const bool horz = kind == sbHorizontal;
    const int length = horz ? bar.Width() : bar.Height();
    const int maxPosition = std::max(sb.MaxPosition(), 1);
    const int thumb = std::clamp(MulDiv(length, sb.PageSize(), std::max(sb.GetRange(), 1)),
                                 std::min(MinThumbSize, length), length);
    const int offset = MulDiv(length - thumb, std::min(sb.FPosition, maxPosition), maxPosition);
    return horz ? Bounds(bar.Left + offset, bar.Top, thumb, ScrollBarSize)
                : Bounds(bar.Left, bar.Top + offset, ScrollBarSize, thumb);
}

int TScrollingWinControl::PositionAtThumb(TScrollBarKind kind, int offset) const {
    const TRect bar = ScrollBarRect(kind);
    const TRect thumb = ThumbRect(kind);
    const int travel = kind == sbHorizontal ? bar.Width() - thumb.Width() : bar.Height() - thumb.Height();
    if (travel <= 0) return 0;
    const int maxPosition = ScrollBar(kind).MaxPosition();
    return std::clamp(MulDiv(offset, maxPosition, travel), 0, maxPosition);
}

bool TScrollingWinControl::PressBar(TPoint p) {
    for (TScrollBarKind kind : {sbVertical, sbHorizontal}) {
        if (!PtInRect(ScrollBarRect(kind), p)) continue;
        TControlScrollBar& sb = ScrollBar(kind);
        const TRect thumb = ThumbRect(kind);
        const bool horz = kind == sbHorizontal;
        const int along = horz ? p.X : p.Y;
        const int thumbStart = horz ? thumb.Left : thumb.Top;
        FPress = TBarPress{true, PtInRect(thumb, p), kind, along - thumbStart, sb.FPosition};
        if (!FPress.Dragging) sb.SetPosition(sb.FPosition + (along < thumbStart ? -1 : 1) * sb.PageSize());
        return true;
    }
    return false;
}

void TScrollingWinControl::DragThumb(TPoint p) {
    const TRect bar = ScrollBarRect(FPress.Kind);
    const bool horz = FPress.Kind == sbHorizontal;
    const int offset = (horz ? p.X - bar.Left : p.Y - bar.Top) - FPress.Grip;
    FPress.Position = PositionAtThumb(FPress.Kind, offset);
    // The thumb and the content follow the mouse while it drags.
    ScrollBar(FPress.Kind).SetPosition(FPress.Position);
}

void TScrollingWinControl::WMLButtonDown(TMessage& Message) {
    if (!PressBar(LParamToPoint(Message.LParam))) return inherited::WMLButtonDown(Message);
    SetMouseCapture(true);
}

void TScrollingWinControl::WMMouseMove(TMessage& Message) {
    if (!FPress.Pressed) return inherited::WMMouseMove(Message);
    if (FPress.Dragging) DragThumb(LParamToPoint(Message.LParam));
}

void TScrollingWinControl::WMLButtonUp(TMessage& Message) {
    if (!FPress.Pressed) return inherited::WMLButtonUp(Message);
    const TBarPress press = FPress;
    FPress = TBarPress{};
    SetMouseCapture(false);
    if (press.Dragging) ScrollBar(press.Kind).SetPosition(press.Position);
}

void TScrollingWinControl::WMCancelMode(TMessage& Message) {
    FPress = TBarPress{};
    inherited::WMCancelMode(Message);
}

void TScrollingWinControl::PaintWindow(TCanvas& canvas) {
    if (ControlStyle().Contains(csOpaque)) return;
    if (ControlStyle().Contains(csParentBackground) && Parent() != nullptr) return;
    PrepareCanvas(canvas);
    canvas.FillRect(Inflated(Bounds(0, 0, GetWidth(), GetHeight()), -BorderSize(), -BorderSize()));
}

void TScrollingWinControl::PaintControl(TCanvas& canvas) {
    inherited::PaintControl(canvas);
    PaintScrollBars(canvas);
}

void TScrollingWinControl::PaintScrollBars(TCanvas& canvas) const {
    canvas.Brush()->SetStyle(bsSolid);
    for (TScrollBarKind kind : {sbVertical, sbHorizontal}) {
        const TRect bar = ScrollBarRect(kind);
        if (IsRectEmpty(bar)) continue;
        canvas.Brush()->SetColor(cl3DLight);
        canvas.FillRect(bar);
        canvas.Brush()->SetColor(clBtnShadow);
        canvas.FillRect(Inflated(ThumbRect(kind), kind == sbVertical ? -3 : 0, kind == sbHorizontal ? -3 : 0));
    }
    const TRect vert = ScrollBarRect(sbVertical);
    const TRect horz = ScrollBarRect(sbHorizontal);
    if (!IsRectEmpty(vert) && !IsRectEmpty(horz)) {
        canvas.Brush()->SetColor(clBtnFace);
        canvas.FillRect(TRect{vert.Left, horz.Top, vert.Right, horz.Bottom});
    }
}

// ---- Wheel

void TScrollingWinControl::WMMouseWheel(TMessage& Message) {
    TControlRef<TControl> self(this);
    const TShiftState shift = KeysToShiftState(KeyStateOf(Message.WParam));
    const int delta = WheelDeltaOf(Message.WParam);
    const bool used = DoMouseWheel(shift, delta, LParamToPoint(Message.LParam)) ||
                      (self && MouseWheelScroll(TWheelAxis::Vertical, shift, delta));
    if (!self) return;
    if (used)
        Message.Result = 1;
    else
        DefaultHandler(Message);
}

void TScrollingWinControl::WMMouseHWheel(TMessage& Message) {
    const TShiftState shift = KeysToShiftState(KeyStateOf(Message.WParam));
    if (MouseWheelScroll(TWheelAxis::Horizontal, shift, WheelDeltaOf(Message.WParam)))
        Message.Result = 1;
    else
        inherited::WMMouseHWheel(Message);
}

bool TScrollingWinControl::MouseWheelScroll(TWheelAxis Axis, TShiftState Shift, int WheelDelta) {
    if (Shift.Contains(ssCtrl) || Shift.Contains(ssAlt)) return false;
    const bool vertical = Axis == TWheelAxis::Vertical;
    TControlScrollBar& bar = vertical && !Shift.Contains(ssShift) ? *FVertScrollBar : *FHorzScrollBar;
    if (!bar.IsScrollBarVisible()) return false;
    // A wheel turned away from the user goes back; a tilt to the right goes on.
    const int pixels = MulDiv(WheelDelta, WheelScrollLines * bar.FIncrement, WHEEL_DELTA);
    bar.SetPosition(bar.FPosition + (vertical ? -pixels : pixels));
    return true;
}

}  // namespace zelan
