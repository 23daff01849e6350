#pragma once
// Scrolling containers. TScrollingWinControl shows a window onto children
// that may reach beyond it, with a vertical and a horizontal scroll bar. It
// is the base of every form (TCustomForm) and of the scroll box
// (framework/stdctrls/ScrollBox.h).
//
// Scrolling moves the children, so a child's Left and Top always say where
// it shows. Vertically, and horizontally in left-to-right alignment, the
// content starts at the near edge (left, top): at position (h, v) every
// child lies h pixels left of and v pixels above its unscrolled place, and
// position 0 shows the content's left and top edges.
//
// Right-to-left alignment (UseRightToLeftAlignment) mirrors the horizontal
// axis: the content starts at the right edge. Position 0 shows the content's
// right end with the thumb at the right end of the bar; position h shows
// what lies h pixels further left, every child lying h pixels right of where
// it lies at 0. When children reach past the page's right edge by an
// overhang (see Range), the content's right end lies that far right of the
// page's, so at position h a child lies (h - overhang) pixels right of its
// unscrolled place. While the vertical bar shows at the left the children
// lie one bar's width further right, as the content starts beside the bar;
// children anchored to the right stay where they were (the narrower page
// moves them back left), and what that pushes past the left edge becomes
// horizontal range: nothing stays hidden under the bar.
//
// ScrollOffset is how far the children lie from their unscrolled places
// (bar, scroll and overhang together): their places when nothing is scrolled
// and no bar lies at the left, in the page they were laid out for. Form data
// stores the unscrolled places and the bars' positions beside them; the
// children are read at those places and moved once the control is loaded,
// so data written from a scrolled control reads back scrolled the same way.
//
// Range. With AutoScroll (the default) each bar's range is the length of the
// content. Downwards, and across in left-to-right alignment, it is the far
// edge of the children at position 0: the bottom (right) edges of the
// unaligned and alTop (alLeft) children, not of those anchored to the far
// edge only, which move with the page, plus the heights (widths) of the
// alBottom (alRight) children; what lies above or left of the content's
// start is not reached. Across in right-to-left alignment it is measured
// from the page's right edge, which a bar at the left does not move: the
// content always holds the page; leftwards it reaches as far as the left
// edge of the unaligned children not anchored to the left only, or as the
// alRight children laid from the content's right end, plus the widths of
// the alLeft children; rightwards it holds the overhang, how far the
// unaligned children not anchored to the right only reach past the page's
// right edge. A child anchored to the left only and lying left of the page
// is not reached (the mirror of left-to-right). Children anchored both left
// and right stretch with the page and overflow it in neither direction. Writing a range turns
// AutoScroll off and keeps that range (in right-to-left alignment the
// content then ends at the page's right edge).
//
// A bar shows while it is Visible and its range exceeds the page (the client
// width or height it scrolls); a shown bar narrows the client area, which may
// make the other bar necessary. The vertical bar lies at the right edge, or
// at the left edge in right-to-left alignment, and aligned children keep
// clear of it; the bars are painted over the children. A change of a child
// (bounds, visibility, alignment, anchors, insertion, removal) or of the
// control's size updates the bars at once; children that follow the client
// size (aligned or anchored) are laid out again when a bar comes or goes.
//
// Positions stay within 0 .. range - page; a change of size or of the
// children pulls them back inside.
//
// Mouse wheel. WM_MOUSEWHEEL first raises the host's wheel events
// (DoMouseWheel); when none of them handled it, MouseWheelScroll decides;
// WM_MOUSEHWHEEL goes to MouseWheelScroll directly. A message that neither
// used goes on to the parent. The default MouseWheelScroll: with Ctrl or Alt
// held nothing scrolls (the parent may zoom); otherwise the vertical wheel
// scrolls the vertical bar, or the horizontal bar while Shift is held, and a
// horizontal tilt scrolls the horizontal bar, three increments per notch
// (WHEEL_DELTA) and in proportion for finer wheels. Turning the wheel away
// from the user goes back towards position 0: it shows what lies above, or
// with Shift what lies before in the reading order (to the left, or to the
// right in right-to-left alignment); a tilt to the right shows what lies to
// the right. A bar that is not shown does not scroll and leaves the message
// to the parent. A subclass changes these rules by overriding
// MouseWheelScroll, or the message handlers themselves.
//
// The mouse on a bar: a press on the thumb drags it, the thumb and the
// content following the mouse; a press on the track beside the thumb
// scrolls one page towards the press (the thumb lies where the view lies in
// the content, in either alignment). The bars (and a border) belong to the
// control itself: a child lying under them never gets the mouse there.
//
// Focus. When a control inside takes the focus, every scrolling control
// holding it scrolls it into view (ScrollInView), the innermost first.

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "framework/ui/Controls.h"
#include "framework/ui/Input.h"

namespace zelan {

ZELAN_ENUM(TScrollBarKind, std::uint8_t, sbHorizontal, sbVertical)

class TScrollingWinControl;

// One scroll bar of a scrolling control: a sub-object of it, published as
// HorzScrollBar or VertScrollBar.
class TControlScrollBar : public TPersistent {
    ZELAN_CLASS(TControlScrollBar, TPersistent)

public:
    TControlScrollBar(TScrollingWinControl& control, TScrollBarKind kind) : FControl(control), FKind(kind) {}
    static void DefineProperties(TPropertyDefiner<TControlScrollBar>& p);

    TScrollBarKind Kind() const { return FKind; }

    // Pixels the content is scrolled by from its start (see above). Writing
    // clamps to 0 .. MaxPosition and moves the children (while form data is
    // read it only stores the value: the children are moved once loaded).
    int GetPosition() const { return FPosition; }
    void SetPosition(int value);
    // The length of the content along the bar (see AutoScroll above).
    int GetRange() const;
    // Stores the range (negative counts as 0) and turns AutoScroll off.
    void SetRange(int value);
    // Pixels of one step; at least 1 (8 by default).
    int GetIncrement() const { return FIncrement; }
    void SetIncrement(int value);
    // When off the bar never shows, though the content can still be scrolled
    // from code.
    bool GetVisible() const { return FVisible; }
    void SetVisible(bool value);
    // Kept for form data: dragging the thumb always scrolls while the mouse
    // moves, the thumb and the content following it.
    bool GetTracking() const { return FTracking; }
    void SetTracking(bool value) { FTracking = value; }

    // True when the bar is shown now.
    bool IsScrollBarVisible() const;
    // The part of the range in view: the client width or height.
    int PageSize() const;
    // The largest position: range - page, at least 0.
    int MaxPosition() const;
    // True when a growing position shows what lies further left: the
    // horizontal bar in right-to-left alignment.
    bool IsReversed() const;

private:
    friend class TScrollingWinControl;

    // Pulls the position back within 0 .. MaxPosition and moves the
    // children where it and the content say.
    void Clamp() { MoveTo(FPosition); }
    // Scrolls to `value` clamped.
    void MoveTo(int value);

    TScrollingWinControl& FControl;
    TScrollBarKind FKind;
    int FPosition = 0;
    int FRange = 0;
    int FIncrement = 8;
    bool FVisible = true;
    bool FTracking = false;
};

class TScrollingWinControl : public TWinControl {
    ZELAN_COMPONENT(TScrollingWinControl, TWinControl)

public:
    // The thickness of a scroll bar, in pixels.
    static constexpr int ScrollBarSize = 17;
    // The shortest thumb, however long the range.
    static constexpr int MinThumbSize = 8;
    // Increments one wheel notch scrolls.
    static constexpr int WheelScrollLines = 3;

    explicit TScrollingWinControl(TComponent* AOwner);
    ~TScrollingWinControl() override;
    static void DefineProperties(TPropertyDefiner<TScrollingWinControl>& p);

    TControlScrollBar* GetHorzScrollBar() const { return FHorzScrollBar.get(); }
    TControlScrollBar* GetVertScrollBar() const { return FVertScrollBar.get(); }
    TControlScrollBar& ScrollBar(TScrollBarKind kind) const;
    bool GetAutoScroll() const { return FAutoScroll; }
    void SetAutoScroll(bool value);

    // The part of the control that shows content: the whole control less its
    // border and the bars that are shown.
    TRect ClientRect() const override;
    // Moves every child by (dx, dy) pixels, as scrolling does; the bars'
    // positions stay.
    void ScrollBy(int dx, int dy);
    // Scrolls as little as it takes to show `AControl` (a control anywhere
    // inside this one): its far edge, then its near edge (left, top) in view.
    void ScrollInView(const TControl* AControl);
    // How far the children lie from their unscrolled places now.
    TPoint ScrollOffset() const override;

    // Where a shown bar lies (client coordinates); empty when it is hidden.
    TRect ScrollBarRect(TScrollBarKind kind) const;
    // The thumb of a shown bar; empty when the bar is hidden.
    TRect ThumbRect(TScrollBarKind kind) const;
    // Points on the bars and the border are the control's own.
    TControl* FindControlAt(TPoint pos) override;

protected:
    // The width of the border on each side; 0 here.
    virtual int BorderSize() const { return 0; }
    // What an unused wheel message does (see above). `WheelDelta` is the
    // signed delta of the message, `Shift` its key-state word with Alt added.
    // Returns true when it scrolled.
    virtual bool MouseWheelScroll(TWheelAxis Axis, TShiftState Shift, int WheelDelta);

    void WMMouseWheel(TMessage& Message) override;
    void WMMouseHWheel(TMessage& Message) override;
    // Presses on a bar, and the moves and the release that follow, are the
    // bar's: they raise no mouse events and no click.
    void WMLButtonDown(TMessage& Message) override;
    void WMLButtonUp(TMessage& Message) override;
    void WMMouseMove(TMessage& Message) override;
    void WMCancelMode(TMessage& Message) override;
    void CMBiDiModeChanged(TMessage& Message) override;

    void AlignControl(TControl* AControl) override;
    void AdjustClientRect(TRect& Rect) const override;
    void AlignControls(TRect& Rect) override;
    // The background fills everything inside the border (the bars are
    // painted over it), also beside a vertical bar at the left.
    void PaintWindow(TCanvas& canvas) override;
    // The control, its children, then the bars over them.
    void PaintControl(TCanvas& canvas) override;
    void PaintScrollBars(TCanvas& canvas) const;
    void Loaded() override;

private:
    friend class TControlScrollBar;

    struct TBarsShown {
        bool Horz = false;
        bool Vert = false;
        bool operator==(const TBarsShown&) const = default;
    };
    // A press on a bar, until its release.
    struct TBarPress {
        bool Pressed = false;
        bool Dragging = false;  // on the thumb
        TScrollBarKind Kind = sbVertical;
        int Grip = 0;      // where on the thumb it was taken
        int Position = 0;  // where the dragged thumb says
    };

    TBarsShown BarsShown() const;
    // The content along one axis, measured from where it starts (the page's
    // right edge across in right-to-left alignment): the farthest reach of a
    // child, the sizes of the children aligned to the far edge; right-to-left
    // also the sizes of the alRight children, which lie from the content's
    // right end, and how far children reach past the page's right edge.
    struct TAxisRange {
        int Reach = 0;
        std::int64_t FarBlocks = 0;  // any number of children: summed wide
        std::int64_t NearBlocks = 0;
        const TControl* Farthest = nullptr;  // the child that reaches farthest
        int Overhang = 0;
        const TControl* Overhanging = nullptr;  // the child that overhangs most
        // From the page's near edge: kept within four times the geometry
        // limit, so sums with it stay in range.
        int Length() const {
            const std::int64_t length = std::max<std::int64_t>(Reach, NearBlocks - Overhang) + FarBlocks;
            return static_cast<int>(std::min<std::int64_t>(length, 4 * std::int64_t{MaxCoordinate}));
        }
    };
    // How far one child reaches (-1: not at all) and overhangs (-1: it may not).
    struct TChildReach {
        int Reach = -1;
        int Overhang = -1;
    };
    // The measures AutoScroll gives, kept between changes of the children.
    const TAxisRange& AutoRange(TScrollBarKind kind) const;
    // The content's length along `kind` for a page `page` long.
    int ContentLength(TScrollBarKind kind, int page) const;
    // How far the content reaches past the page's right edge (right-to-left),
    // as the children measure now.
    int Overhang() const;
    TChildReach ReachOf(const TControl& c, TScrollBarKind kind) const;
    TAxisRange MeasureAxis(TScrollBarKind kind) const;
    // Updates the kept range for a change of one unaligned child.
    void TakeIn(const TControl& c);
    // The inherited alignment for the current basis, then the range
    // measured afresh.
    void LayOut(TRect& Rect);
    // The top-left corner of the content area in client coordinates.
    TPoint ContentOrigin() const;
    // The part of the control the children show in (client coordinates).
    TRect ContentRect() const;
    // The vertical bar at the left and the horizontal axis mirrored.
    bool RightToLeft() const { return UseRightToLeftAlignment(); }
    // The children's offset for a vertical bar at the left, as the bars are now.
    int BarShiftWanted() const;
    // The children's offset the positions and the overhang call for.
    TPoint ScrollWanted() const;
    // Moves the children by what ScrollWanted changed.
    void ApplyScroll();
    // What the children are laid out for: the bars (the client size) and
    // the overhang (the content's right end).
    struct TLayoutBasis {
        TBarsShown Bars;
        int Overhang = 0;
        bool operator==(const TLayoutBasis&) const = default;
    };
    TLayoutBasis CurrentBasis() const { return {BarsShown(), FOverhang}; }
    // True when the children were laid out for other bars or overhang.
    bool LayoutStale() const { return CurrentBasis() != FLaidOut; }
    // Clamps the positions and moves the children beside a bar at the left
    // and where the positions say (the caller lays them out again when that
    // left them stale).
    void UpdateScrollBars();
    // Starts a thumb drag or pages; false when `p` is on no shown bar.
    bool PressBar(TPoint p);
    void DragThumb(TPoint p);
    // The position the thumb would give if its start lay `offset` pixels
    // into its track.
    int PositionAtThumb(TScrollBarKind kind, int offset) const;

    std::unique_ptr<TControlScrollBar> FHorzScrollBar;
    std::unique_ptr<TControlScrollBar> FVertScrollBar;
    bool FAutoScroll = true;
    bool FUpdatingBars = false;
    bool FAligning = false;
    mutable std::optional<std::array<TAxisRange, 2>> FAutoRanges;
    // How far the children are moved right for a vertical bar at the left.
    int FBarShift = 0;
    // How far the positions (and the overhang) have moved the children.
    TPoint FScroll;
    // The overhang the children's offset holds.
    int FOverhang = 0;
    // What the children were last laid out for.
    TLayoutBasis FLaidOut;
    // While children move by a scroll the bars are as they were before:
    // scrolling changes no range.
    std::optional<TBarsShown> FFrozenBars;
    TBarPress FPress;
};

}  // namespace zelan
