#include "framework/stdctrls/ScrollBox.h"

#include <algorithm>
#include <vector>

#include "framework/classes/ClassRegistry.h"

namespace zelan {

ZELAN_IMPLEMENT_CLASS(TControlScrollBar)
ZELAN_IMPLEMENT_CLASS(TScrollingWinControl)
ZELAN_IMPLEMENT_CLASS(TScrollBox)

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
    if (FControl.ComponentState().Contains(csLoading)) {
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

int TControlScrollBar::GetRange() const { return FControl.FAutoScroll ? FControl.CalcAutoRange(FKind) : FRange; }

void TControlScrollBar::SetRange(int value) {
    FRange = std::max(value, 0);
    FControl.FAutoScroll = false;
    FControl.UpdateScrollBars();
    FControl.Invalidate();
}

void TControlScrollBar::SetIncrement(int value) { FIncrement = std::max(value, 1); }

void TControlScrollBar::SetVisible(bool value) {
    if (!UpdateField(FVisible, value)) return;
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
    if (!UpdateField(FAutoScroll, value)) return;
    // Leaving AutoScroll starts from no range rather than from a stale one.
    if (!value) FHorzScrollBar->FRange = FVertScrollBar->FRange = 0;
    Realign();
    UpdateScrollBars();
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

int TScrollingWinControl::CalcAutoRange(TScrollBarKind kind) const {
    // Measured from the inside of the border, at position 0.
    const int shift = ScrollBar(kind).FPosition - BorderSize();
    int reach = 0;
    int farBlocks = 0;
    for (int i = 0; i < ControlCount(); ++i) {
        const TControl& c = *Controls(i);
        if (!c.GetVisible()) continue;
        const TAxisView v = ViewOf(c, kind);
        const TAlign align = c.GetAlign();
        // A child held to the far edge only moves with the page, so it sets no reach.
        const bool reaches = align == v.Near || (align == alNone && (v.NearAnchor || !v.FarAnchor));
        if (reaches) reach = std::max(reach, v.Start + v.Extent + shift);
        if (align == v.Far) farBlocks += v.Extent;
    }
    return reach + farBlocks;
}

TScrollingWinControl::TBarsShown TScrollingWinControl::BarsShown() const {
    if (FFrozenBars) return *FFrozenBars;
    const int border = 2 * BorderSize();
    const int width = std::max(GetWidth() - border, 0);
    const int height = std::max(GetHeight() - border, 0);
    const TControlScrollBar& horz = *FHorzScrollBar;
    const TControlScrollBar& vert = *FVertScrollBar;
    const int horzRange = horz.GetRange();
    const int vertRange = vert.GetRange();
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

void TScrollingWinControl::AdjustClientRect(TRect& Rect) const {
    inherited::AdjustClientRect(Rect);
    // Aligned children fill the whole scrolled content, not only the page.
    const TPoint origin = ContentOrigin();
    Rect = Bounds(origin.X - FHorzScrollBar->FPosition, origin.Y - FVertScrollBar->FPosition,
                  std::max(FHorzScrollBar->GetRange(), Rect.Width()), std::max(FVertScrollBar->GetRange(), Rect.Height()));
}

void TScrollingWinControl::AlignControls(TRect& Rect) {
    inherited::AlignControls(Rect);
    UpdateScrollBars();
}

void TScrollingWinControl::UpdateScrollBars() {
    if (FUpdatingBars) return;
    TFlagGuard updating(FUpdatingBars);
    FHorzScrollBar->Clamp();
    FVertScrollBar->Clamp();
}

void TScrollingWinControl::Loaded() {
    inherited::Loaded();
    UpdateScrollBars();
}

void TScrollingWinControl::CMBiDiModeChanged(TMessage& Message) {
    inherited::CMBiDiModeChanged(Message);
    // The vertical bar changes sides.
    Realign();
}

void TScrollingWinControl::ScrollBy(int dx, int dy) {
    if (dx == 0 && dy == 0) return;
    FFrozenBars = BarsShown();
    std::vector<TControl*> children;
    for (int i = 0; i < ControlCount(); ++i) children.push_back(Controls(i));
    DisableAlign();
    for (TControl* c : children) c->SetBounds(c->GetLeft() + dx, c->GetTop() + dy, c->GetWidth(), c->GetHeight());
    FFrozenBars.reset();
    EnableAlign();
    Invalidate();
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
    TRect frame = Bounds(0, 0, GetWidth(), GetHeight());
    Frame3D(canvas, frame, clBtnShadow, clBtnShadow, BorderSize());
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

// ---- TScrollBox

TScrollBox::TScrollBox(TComponent* AOwner) : TScrollingWinControl(AOwner) {
    SetControlStyle(ControlStyle() | TControlStyle{csAcceptsControls});
    SetBounds(0, 0, 185, 41);
}

void TScrollBox::DefineProperties(TPropertyDefiner<TScrollBox>& p) {
    p.Property(u"BorderStyle", &TScrollBox::GetBorderStyle, &TScrollBox::SetBorderStyle).Default(bsSingle);
}

void TScrollBox::SetBorderStyle(TBorderStyle value) {
    value = value == bsNone ? bsNone : bsSingle;
    if (!UpdateField(FBorderStyle, value)) return;
    Realign();
    Invalidate();
}

}  // namespace zelan
