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
    FPosition = std::clamp(value, 0, MaxPosition());
    FControl.ApplyScroll();
}

int TControlScrollBar::GetRange() const { return FControl.ContentLength(FKind, PageSize()); }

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

bool TControlScrollBar::IsReversed() const { return FKind == sbHorizontal && FControl.RightToLeft(); }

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

const TScrollingWinControl::TAxisRange& TScrollingWinControl::AutoRange(TScrollBarKind kind) const {
    // While form data is read the children come and go too often to keep.
    if (ComponentState().Contains(csReading)) FAutoRanges.reset();
    if (!FAutoRanges) FAutoRanges = std::array<TAxisRange, 2>{MeasureAxis(sbHorizontal), MeasureAxis(sbVertical)};
    return (*FAutoRanges)[kind];
}

int TScrollingWinControl::ContentLength(TScrollBarKind kind, int page) const {
    if (!FAutoScroll) return ScrollBar(kind).FRange;
    const TAxisRange& range = AutoRange(kind);
    if (kind == sbVertical || !RightToLeft()) return range.Length();
    // The page itself, what reaches further left, and what overhangs it.
    const std::int64_t length = std::int64_t{range.Overhang} + std::max(page, range.Length());
    return static_cast<int>(std::min<std::int64_t>(length, 4 * std::int64_t{MaxCoordinate}));
}

int TScrollingWinControl::Overhang() const {
    return FAutoScroll && RightToLeft() ? AutoRange(sbHorizontal).Overhang : 0;
}

TScrollingWinControl::TChildReach TScrollingWinControl::ReachOf(const TControl& c, TScrollBarKind kind) const {
    if (c.Parent() != this || !c.GetVisible()) return {};
    const TAxisView v = ViewOf(c, kind);
    const TAlign align = c.GetAlign();
    // Measured with the scroll taken off, from the inside of the border.
    if (kind == sbVertical || !RightToLeft()) {
        // A child held to the far edge only moves with the page, so it sets no reach.
        const bool reaches = align == v.Near || (align == alNone && (v.NearAnchor || !v.FarAnchor));
        if (!reaches) return {};
        const int scroll = kind == sbHorizontal ? FScroll.X + FBarShift : FScroll.Y;
        return {v.Start + v.Extent - scroll - BorderSize(), -1};
    }
    // Across in right-to-left alignment, from the page's right edge, which a
    // bar at the left does not move: an unaligned child reaches leftwards
    // unless held to the left edge only, and past the right edge unless held
    // to the right edge only (aligned blocks are counted by their sizes).
    if (align != alNone) return {};
    const int start = v.Start - FScroll.X;
    const int rightEdge = GetWidth() - BorderSize();
    TChildReach reach;
    if (v.FarAnchor || !v.NearAnchor) reach.Reach = rightEdge - start;
    if (v.NearAnchor || !v.FarAnchor) reach.Overhang = start + v.Extent - rightEdge;
    return reach;
}

TScrollingWinControl::TAxisRange TScrollingWinControl::MeasureAxis(TScrollBarKind kind) const {
    TAxisRange range;
    // Right-to-left, the blocks aligned to the right edge lie from the
    // content's right end and those aligned to the left beyond the reach.
    const bool mirrored = kind == sbHorizontal && RightToLeft();
    for (int i = 0; i < ControlCount(); ++i) {
        const TControl& c = *Controls(i);
        const TChildReach reach = ReachOf(c, kind);
        if (reach.Reach > range.Reach) {
            range.Reach = reach.Reach;
            range.Farthest = &c;
        }
        if (reach.Overhang > range.Overhang) {
            range.Overhang = reach.Overhang;
            range.Overhanging = &c;
        }
        const TAxisView v = ViewOf(c, kind);
        if (!c.GetVisible()) continue;
        if (c.GetAlign() == (mirrored ? v.Near : v.Far)) range.FarBlocks += v.Extent;
        if (mirrored && c.GetAlign() == v.Far) range.NearBlocks += v.Extent;
    }
    return range;
}

void TScrollingWinControl::TakeIn(const TControl& c) {
    if (!FAutoRanges) return;
    // One measure of the range and the child that sets it: false when that
    // child came back, so all must be measured again.
    const auto take = [&c](int value, int& best, const TControl*& who) {
        if (value > best) {
            best = value;
            who = &c;
        }
        return who != &c || value >= best;
    };
    for (TScrollBarKind kind : {sbHorizontal, sbVertical}) {
        TAxisRange& range = (*FAutoRanges)[kind];
        const TChildReach reach = ReachOf(c, kind);
        if (!take(reach.Reach, range.Reach, range.Farthest) ||
            !take(reach.Overhang, range.Overhang, range.Overhanging)) {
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
    // A right-to-left content's length depends on the page it is measured for.
    const auto overflows = [this](const TControlScrollBar& bar, int page) {
        return bar.FVisible && ContentLength(bar.FKind, page) > page;
    };
    TBarsShown shown;
    shown.Vert = overflows(vert, height);
    shown.Horz = overflows(horz, width - (shown.Vert ? ScrollBarSize : 0));
    // The horizontal bar takes height, which may now be too little.
    if (shown.Horz && !shown.Vert) shown.Vert = overflows(vert, height - ScrollBarSize);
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
    const bool barAtLeft = RightToLeft() && BarsShown().Vert;
    return TPoint{border + (barAtLeft ? ScrollBarSize : 0), border};
}

TRect TScrollingWinControl::ContentRect() const {
    const TPoint origin = ContentOrigin();
    const TRect client = ClientRect();
    return Bounds(origin.X, origin.Y, client.Width(), client.Height());
}

TPoint TScrollingWinControl::ScrollOffset() const { return TPoint{FBarShift + FScroll.X, FScroll.Y}; }

int TScrollingWinControl::BarShiftWanted() const { return RightToLeft() && BarsShown().Vert ? ScrollBarSize : 0; }

TPoint TScrollingWinControl::ScrollWanted() const {
    const int horz = FHorzScrollBar->FPosition;
    return TPoint{RightToLeft() ? horz - Overhang() : -horz, -FVertScrollBar->FPosition};
}

void TScrollingWinControl::ApplyScroll() {
    const TPoint wanted = ScrollWanted();
    FOverhang = Overhang();
    if (wanted == FScroll) return;
    const int dx = wanted.X - FScroll.X;
    const int dy = wanted.Y - FScroll.Y;
    // Measured before the offset changes and kept while the children follow
    // it, the range stays what it was: scrolling changes none.
    if (FAutoScroll) AutoRange(sbHorizontal);
    FScroll = wanted;
    ScrollBy(dx, dy);
}

void TScrollingWinControl::AdjustClientRect(TRect& Rect) const {
    inherited::AdjustClientRect(Rect);
    // Aligned children fill the whole scrolled content, not only the page.
    const int border = BorderSize();
    const int width = std::max(FHorzScrollBar->GetRange(), Rect.Width());
    const int height = std::max(FVertScrollBar->GetRange(), Rect.Height());
    const int top = border + FScroll.Y;
    const int left = border + FBarShift + FScroll.X;
    if (!RightToLeft()) {
        Rect = Bounds(left, top, width, height);
        return;
    }
    // Right-to-left the content ends at the page's right edge plus the
    // overhang the children's offset holds.
    const int right = left + FOverhang + Rect.Width();
    Rect = TRect{right - width, top, right, top + height};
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
    UpdateScrollBars();
    if (LayoutStale()) Realign();
}

void TScrollingWinControl::AlignControls(TRect& Rect) {
    LayOut(Rect);
    // A bar that came or went changes the client area the children were
    // laid out in, and a new overhang the content's right end: once more
    // for the new ones (a bar changes the other's need at most once more,
    // and the overhang once for each).
    for (int pass = 0; pass < 3; ++pass) {
        UpdateScrollBars();
        if (!LayoutStale()) return;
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
    FLaidOut = CurrentBasis();
    {
        TFlagScope aligning(FAligning);
        inherited::AlignControls(Rect);
    }
    FAutoRanges.reset();
}

void TScrollingWinControl::UpdateScrollBars() {
    if (FUpdatingBars || ComponentState().Contains(csReading)) return;
    TFlagScope updating(FUpdatingBars);
    // The content starts beside a bar at the left.
    const int shift = BarShiftWanted();
    if (shift != FBarShift) {
        const int delta = shift - FBarShift;
        if (FAutoScroll) AutoRange(sbHorizontal);
        FBarShift = shift;
        ScrollBy(delta, 0);
        // Measured from the page's right edge, every child moved.
        FAutoRanges.reset();
    }
    FHorzScrollBar->Clamp();
    FVertScrollBar->Clamp();
}

void TScrollingWinControl::Loaded() {
    FAutoRanges.reset();
    // The children read stand where the data put them, for the client size
    // the content they make gives (their anchors start from it), at their
    // unscrolled places.
    inherited::Loaded();
    FLaidOut.Bars = BarsShown();
    UpdateScrollBars();
    if (LayoutStale()) Realign();
}

void TScrollingWinControl::CMBiDiModeChanged(TMessage& Message) {
    inherited::CMBiDiModeChanged(Message);
    // The vertical bar changes sides and the content its start.
    FAutoRanges.reset();
    Realign();
    Invalidate();
}

void TScrollingWinControl::ScrollBy(int dx, int dy) {
    if (dx == 0 && dy == 0) return;
    // The children keep the client size they were laid out for, so their
    // anchors follow a bar that came meanwhile at the next layout.
    FFrozenBars = FLaidOut.Bars;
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
    // How far the content must move towards its start: the far edge into
    // view first, then the near edge, which wins when the control is larger
    // than the page. Right-to-left, the start is the right edge.
    const auto distance = [](int start, int end, int viewStart, int viewEnd) {
        int d = end > viewEnd ? end - viewEnd : 0;
        if (start - d < viewStart) d = start - viewStart;
        return d;
    };
    const int dx = RightToLeft() ? distance(-r.Right, -r.Left, -view.Right, -view.Left)
                                 : distance(r.Left, r.Right, view.Left, view.Right);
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
        const int x = RightToLeft() ? border : border + client.Width();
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
    const int along = MulDiv(length - thumb, std::min(sb.FPosition, maxPosition), maxPosition);
    const int offset = sb.IsReversed() ? length - thumb - along : along;
    return horz ? Bounds(bar.Left + offset, bar.Top, thumb, ScrollBarSize)
                : Bounds(bar.Left, bar.Top + offset, ScrollBarSize, thumb);
}

int TScrollingWinControl::PositionAtThumb(TScrollBarKind kind, int offset) const {
    const TRect bar = ScrollBarRect(kind);
    const TRect thumb = ThumbRect(kind);
    const int travel = kind == sbHorizontal ? bar.Width() - thumb.Width() : bar.Height() - thumb.Height();
    if (travel <= 0) return 0;
    const TControlScrollBar& sb = ScrollBar(kind);
    const int maxPosition = sb.MaxPosition();
    if (sb.IsReversed()) offset = travel - offset;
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
        const int towards = (along < thumbStart) != sb.IsReversed() ? -1 : 1;
        if (!FPress.Dragging) sb.SetPosition(sb.FPosition + towards * sb.PageSize());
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
    // A wheel turned away from the user goes back towards position 0; a
    // tilt to the right shows what lies to the right.
    const int pixels = MulDiv(WheelDelta, WheelScrollLines * bar.FIncrement, WHEEL_DELTA);
    bar.SetPosition(bar.FPosition + (vertical || bar.IsReversed() ? -pixels : pixels));
    return true;
}

}  // namespace zelan
