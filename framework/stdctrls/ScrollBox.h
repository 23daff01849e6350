#pragma once
// Scrolling containers. TScrollingWinControl shows a window onto children
// that may reach beyond it, with a vertical and a horizontal scroll bar;
// TScrollBox is the one published for forms, with a border.
//
// Scrolling moves the children: at position (h, v) every child lies h pixels
// left of and v pixels above where it lies at (0, 0), so a child's Left and
// Top are always where it shows. Form data stores them that way too, with the
// positions beside them.
//
// Range. With AutoScroll (the default) each bar's range is the far edge of
// the children at position 0: the right edges of the unaligned and alLeft
// children (not of those anchored to the right only) plus the widths of the
// alRight children, and the same downwards with alTop and alBottom. Writing
// a range turns AutoScroll off and keeps that range.
//
// A bar shows while it is Visible and its range exceeds the page (the client
// width or height it scrolls); a shown bar narrows the client area, which may
// make the other bar necessary. The vertical bar lies at the right edge, or
// at the left edge in right-to-left alignment, and aligned children keep
// clear of it; the bars and the border are painted over the children.
//
// Positions stay within 0 .. range - page; a change of size or of the
// children's alignment pulls them back inside.
//
// Mouse wheel. WM_MOUSEWHEEL first raises the host's wheel events
// (DoMouseWheel); when none of them handled it, MouseWheelScroll decides;
// WM_MOUSEHWHEEL goes to MouseWheelScroll directly. A message that neither
// used goes on to the parent. The default MouseWheelScroll: with Ctrl or Alt
// held nothing scrolls (the parent may zoom); otherwise the vertical wheel
// scrolls the vertical bar, or the horizontal bar while Shift is held, and a
// horizontal tilt scrolls the horizontal bar, three increments per notch
// (WHEEL_DELTA) and in proportion for finer wheels. Turning the wheel away
// from the user shows what lies above (or, with Shift, to the left); a tilt
// to the right shows what lies to the right. A bar that is not shown does
// not scroll and leaves the message to the parent. A subclass changes these
// rules by overriding MouseWheelScroll, or the message handlers themselves.
//
// The mouse on a bar: a press on the thumb drags it, the thumb and the
// content following the mouse; a press on the track beside the thumb
// scrolls one page towards the press.

#include <memory>
#include <optional>

#include "framework/stdctrls/ControlTypes.h"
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

    // Pixels the content is scrolled by. Writing clamps to 0 .. MaxPosition
    // and moves the children (while loading it only stores the value: the
    // children read after it are already where that position puts them).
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

private:
    friend class TScrollingWinControl;

    // Pulls the position back within 0 .. MaxPosition, also while loading.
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
    static void DefineProperties(TPropertyDefiner<TScrollingWinControl>& p);

    TControlScrollBar* GetHorzScrollBar() const { return FHorzScrollBar.get(); }
    TControlScrollBar* GetVertScrollBar() const { return FVertScrollBar.get(); }
    TControlScrollBar& ScrollBar(TScrollBarKind kind) const;
    bool GetAutoScroll() const { return FAutoScroll; }
    void SetAutoScroll(bool value);

    // The part of the control that shows content: the whole control less its
    // border and the bars that are shown.
    TRect ClientRect() const override;
    // Moves every child by (dx, dy) pixels, as scrolling does.
    void ScrollBy(int dx, int dy);

    // Where a shown bar lies (client coordinates); empty when it is hidden.
    TRect ScrollBarRect(TScrollBarKind kind) const;
    // The thumb of a shown bar; empty when the bar is hidden.
    TRect ThumbRect(TScrollBarKind kind) const;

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

    void AdjustClientRect(TRect& Rect) const override;
    void AlignControls(TRect& Rect) override;
    // The background fills everything inside the border (the bars are
    // painted over it), also beside a vertical bar at the left.
    void PaintWindow(TCanvas& canvas) override;
    void PaintControl(TCanvas& canvas) override;
    void Loaded() override;

private:
    friend class TControlScrollBar;

    struct TBarsShown {
        bool Horz = false;
        bool Vert = false;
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
    // The far edge of the children along one axis, at position 0.
    int CalcAutoRange(TScrollBarKind kind) const;
    // The top-left corner of the content area in client coordinates.
    TPoint ContentOrigin() const;
    bool VertBarAtLeft() const { return UseRightToLeftAlignment(); }
    void UpdateScrollBars();
    // Starts a thumb drag or pages; false when `p` is on no shown bar.
    bool PressBar(TPoint p);
    void DragThumb(TPoint p);
    // The position the thumb would give if its start lay `offset` pixels
    // into its track.
    int PositionAtThumb(TScrollBarKind kind, int offset) const;
    void PaintScrollBars(TCanvas& canvas) const;

    std::unique_ptr<TControlScrollBar> FHorzScrollBar;
    std::unique_ptr<TControlScrollBar> FVertScrollBar;
    bool FAutoScroll = true;
    bool FUpdatingBars = false;
    // While children move by a scroll the bars are as they were before:
    // scrolling changes no range.
    std::optional<TBarsShown> FFrozenBars;
    TBarPress FPress;
};

class TScrollBox : public TScrollingWinControl {
    ZELAN_COMPONENT(TScrollBox, TScrollingWinControl)

public:
    // 185 x 41 with a single border.
    explicit TScrollBox(TComponent* AOwner);
    static void DefineProperties(TPropertyDefiner<TScrollBox>& p);

    // bsNone or bsSingle (a one-pixel border); other values count as bsSingle.
    TBorderStyle GetBorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle value);

protected:
    int BorderSize() const override { return FBorderStyle == bsNone ? 0 : 1; }

private:
    TBorderStyle FBorderStyle = bsSingle;
};

}  // namespace zelan
