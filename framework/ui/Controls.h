#pragma once
// The controls tree: TControl (anything visible with bounds), TWinControl
// (a control that can hold children, take the keyboard focus and has a window
// handle), TGraphicControl (windowless, painted by its parent) and
// TCustomControl (windowed and painted through a canvas).
//
// Messages. Every control receives its messages through Perform, which calls
// the replaceable WindowProc (by default WndProc). WndProc hands the message
// to Dispatch, which calls the handler for its number (WMKeyDown, CMEnter ...
// below); a message nobody handles, or one a handler passes on, reaches
// DefaultHandler, which stands for the native window procedure. A control
// intercepts a message by overriding its handler (and calling inherited where
// it wants the default), or from outside by replacing WindowProc and calling
// the saved one for what it does not handle.
//
// Events. The virtual operations (KeyDown, KeyPress, KeyUp, MouseDown,
// MouseMove, MouseUp, Click, DblClick, DoEnter, DoExit, DoMouseWheel,
// Change, Resize) are where a control's own behaviour goes; the base versions
// raise the host's events (OnKeyDown ...). A subclass therefore chooses the
// order: its own logic before calling inherited means the host's handler sees
// the result (a key the control consumed arrives as 0); its own logic after
// inherited means the host's handler runs first and may consume the key.
//
// Coordinates. A control's Left and Top are in its parent's client
// coordinates; a form's are screen coordinates of its client area. A
// control's client area starts at its top-left corner and is ClientRect
// large; AdjustClientRect narrows the part children are aligned in.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "framework/classes/Component.h"
#include "framework/classes/Enums.h"
#include "framework/classes/Events.h"
#include "framework/graphics/GraphicsObjects.h"
#include "framework/ui/Messages.h"
#include "framework/graphics/Types.h"
#include "framework/rtl/Colors.h"

namespace zelan {

template <class T>
class TPropertyDefiner;
class TCanvas;
class TControl;
class TWinControl;
class TCustomForm;
class TInputDispatcher;
class TPopupMenu;

ZELAN_ENUM(TAlign, std::uint8_t, alNone, alTop, alBottom, alLeft, alRight, alClient)
ZELAN_ENUM(TAnchorKind, std::uint8_t, akLeft, akTop, akRight, akBottom)
using TAnchors = TSet<TAnchorKind>;
ZELAN_ENUM(TBiDiMode, std::uint8_t, bdLeftToRight, bdRightToLeft, bdRightToLeftNoAlign, bdRightToLeftReadingOnly)

// What a control class is: fixed by the class, read by the framework.
ZELAN_ENUM(TControlStyleItem, std::uint8_t,
           csAcceptsControls,   // may be the parent of other controls in form data
           csCaptureMouse,      // a press captures the mouse until the release
           csClickEvents,       // a press and release over the control is a Click
           csSetCaption,        // a new name is copied into an empty caption at design time
           csOpaque,            // paints its whole client area: no background fill before Paint
           csDoubleClicks,      // a second quick press is a double click, not a new press
           csNoStdEvents,       // key and mouse messages raise no On... events
           csParentBackground)  // shows its parent's background instead of its colour
using TControlStyle = TSet<TControlStyleItem>;

// What a control is doing now.
ZELAN_ENUM(TControlStateItem, std::uint8_t,
           csLButtonDown,      // the left button went down on the control and is not up yet
           csClicked,          // a press that a release over the control makes a Click
           csAlignmentNeeded)  // a realignment waits for EnableAlign
using TControlState = TSet<TControlStateItem>;

// Mouse cursor shapes, the classic numbers.
using TCursor = std::int16_t;
constexpr TCursor crDefault = 0, crNone = -1, crArrow = -2, crCross = -3, crIBeam = -4, crSizeNESW = -6,
                  crSizeNS = -7, crSizeNWSE = -8, crSizeWE = -9, crUpArrow = -10, crHourGlass = -11, crDrag = -12,
                  crNoDrop = -13, crHSplit = -14, crVSplit = -15, crNo = -18, crAppStart = -19, crHelp = -20,
                  crHandPoint = -21, crSizeAll = -22;

// What CreateWnd asks of the window system; CreateParams fills it.
struct TCreateParams {
    String Caption;
    DWORD Style = 0;
    DWORD ExStyle = 0;
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
    // The owner of a top-level window, or the parent of a child window.
    HWND WndParent = NullHandle;
    struct {
        UINT style = 0;  // CS_* flags; CS_DROPSHADOW gives a drop-down its shadow
    } WindowClass;
};

// Geometry limit. A control's Left and Top stay within -MaxCoordinate ..
// MaxCoordinate and its Width and Height within 0 .. MaxCoordinate, margins
// and padding within -MaxCoordinate .. MaxCoordinate, so the sums layout and
// painting make of a few of them never overflow. Code that asks for more is
// clamped to the limit (a negative size to 0); form data that gives more, or
// a negative Width or Height, is refused (EArgumentOutOfRangeException, which
// the reader reports with its line and column).
constexpr int MaxCoordinate = 1 << 24;

// Space kept around a control aligned with AlignWithMargins (default 3 on
// each side), raising OnChange when a side changes. A side beyond
// MaxCoordinate either way raises EArgumentOutOfRangeException.
class TMargins : public TPersistent {
    ZELAN_CLASS(TMargins, TPersistent)

public:
    TMargins() : TMargins(3) {}
    static void DefineProperties(TPropertyDefiner<TMargins>& p);

    // Copies the four sides of another TMargins (or TPadding), one change event.
    void Assign(TPersistent* Source) override;

    int GetLeft() const { return FLeft; }
    int GetTop() const { return FTop; }
    int GetRight() const { return FRight; }
    int GetBottom() const { return FBottom; }
    void SetLeft(int value) { SetSide(FLeft, value); }
    void SetTop(int value) { SetSide(FTop, value); }
    void SetRight(int value) { SetSide(FRight, value); }
    void SetBottom(int value) { SetSide(FBottom, value); }
    void SetBounds(int left, int top, int right, int bottom);

    const TNotifyEvent& OnChange() const { return FOnChange; }
    void SetOnChange(TNotifyEvent value) { FOnChange = std::move(value); }

protected:
    explicit TMargins(int side) : FLeft(side), FTop(side), FRight(side), FBottom(side) {}

private:
    void SetSide(int& side, int value);
    void Changed();

    int FLeft;
    int FTop;
    int FRight;
    int FBottom;
    TNotifyEvent FOnChange;
};

// Space a container keeps free inside its client area when it aligns its
// children (default 0 on each side).
class TPadding : public TMargins {
    ZELAN_CLASS(TPadding, TMargins)

public:
    TPadding() : TMargins(0) {}
    static void DefineProperties(TPropertyDefiner<TPadding>& p);
};

class TLiveness;

namespace detail {
// A reference to a control that the control nulls when its destruction
// begins. The control links its references through themselves (as a
// component does its TComponentRefs), so watching a control costs no block
// of its own, and copies link themselves in as well.
class TControlWatch {
public:
    TControlWatch() = default;
    TControlWatch(const TControlWatch& other) { Watch(other.FControl); }
    TControlWatch& operator=(const TControlWatch& other) {
        if (this != &other) Watch(other.FControl);
        return *this;
    }
    ~TControlWatch() { Unlink(); }

protected:
    // Null, or a control whose destruction has not begun.
    TControl* Watched() const { return FControl; }
    // Drops the old control; takes `control` unless its destruction has begun.
    void Watch(TControl* control);

private:
    friend class zelan::TLiveness;
    void Unlink();

    TControl* FControl = nullptr;
    TControlWatch* FPrev = nullptr;
    TControlWatch* FNext = nullptr;
};
}  // namespace detail

// Whether a control still lives, as its references see it: they are nulled
// when it ends.
class TLiveness {
public:
    TLiveness() = default;
    TLiveness(const TLiveness&) = delete;
    TLiveness& operator=(const TLiveness&) = delete;
    ~TLiveness() { End(); }

    bool Ended() const { return FEnded; }
    void End();

private:
    friend class detail::TControlWatch;
    detail::TControlWatch* FWatches = nullptr;  // newest first
    bool FEnded = false;
};

// A reference to a control that reads as null once the control is destroyed.
// The input dispatcher and the forms hold their receivers this way, so a
// handler may free any control, even the one it was called for.
template <class T = TControl>
class TControlRef : private detail::TControlWatch {
public:
    TControlRef() = default;
    TControlRef(T* control) { Set(control); }
    T* Get() const { return static_cast<T*>(Watched()); }
    void Set(T* control) { Watch(control); }
    operator T*() const { return Get(); }
    T* operator->() const { return Get(); }
};

class TControl : public TComponent {
    ZELAN_COMPONENT(TControl, TComponent)

public:
    using TWindowProc = std::function<void(TMessage&)>;

    explicit TControl(TComponent* AOwner);
    ~TControl() override;
    static void DefineProperties(TPropertyDefiner<TControl>& p);

    // ---- Place in the tree

    TWinControl* Parent() const { return FParent; }
    // Moves the control into `value`'s children (or out of the tree with
    // null). Raises EInvalidOperation when `value` is the control itself or
    // one of its own children.
    virtual void SetParent(TWinControl* value);
    // The form the control lies on, or null.
    TCustomForm* ParentForm() const;
    // True when `this` lies (at any depth) inside `control`'s children.
    bool IsChildOf(const TControl* control) const;
    // Puts the control above (last painted, first hit) or below its siblings.
    void BringToFront();
    void SendToBack();

    // ---- Bounds

    int GetLeft() const { return FLeft; }
    int GetTop() const { return FTop; }
    int GetWidth() const { return FWidth; }
    int GetHeight() const { return FHeight; }
    void SetLeft(int value) { SetBounds(value, FTop, FWidth, FHeight); }
    void SetTop(int value) { SetBounds(FLeft, value, FWidth, FHeight); }
    void SetWidth(int value) { SetBounds(FLeft, FTop, value, FHeight); }
    void SetHeight(int value) { SetBounds(FLeft, FTop, FWidth, value); }
    // Left and Top as form data stores them: where the control lies when
    // its parent is not scrolled (the parent's ScrollOffset taken off).
    int GetUnscrolledLeft() const;
    int GetUnscrolledTop() const;
    // What form data sets: unscrolled Left and Top, and Width and Height,
    // each beyond the geometry limit (or a negative size) raising
    // EArgumentOutOfRangeException.
    void SetLeftChecked(int value);
    void SetTopChecked(int value);
    void SetWidthChecked(int value);
    void SetHeightChecked(int value);
    // All bounds setters end here: an override sees (and may adjust) every
    // change. Negative sizes are stored as 0. A change of size runs Resize
    // and, for a container, realigns its children.
    virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
    TRect BoundsRect() const { return Bounds(FLeft, FTop, FWidth, FHeight); }
    void SetBoundsRect(const TRect& r) { SetBounds(r.Left, r.Top, r.Width(), r.Height()); }

    // The client area in client coordinates: (0, 0, ClientWidth, ClientHeight).
    virtual TRect ClientRect() const;
    int ClientWidth() const { return ClientRect().Width(); }
    int ClientHeight() const { return ClientRect().Height(); }
    void SetClientWidth(int value);
    void SetClientHeight(int value);
    // The screen position of the client area's top-left corner.
    virtual TPoint ClientOrigin() const;
    TPoint ClientToScreen(TPoint p) const;
    TPoint ScreenToClient(TPoint p) const;
    // A point of this control's client area in its parent's client
    // coordinates, and back.
    TPoint ClientToParent(TPoint p) const { return TPoint{p.X + FLeft, p.Y + FTop}; }
    TPoint ParentToClient(TPoint p) const { return TPoint{p.X - FLeft, p.Y - FTop}; }

    // ---- Alignment

    TAlign GetAlign() const { return FAlign; }
    void SetAlign(TAlign value);
    TAnchors GetAnchors() const { return FAnchors; }
    void SetAnchors(TAnchors value);
    TMargins* GetMargins() const { return &FMargins; }
    void SetMargins(TMargins* value) { FMargins.Assign(value); }
    bool GetAlignWithMargins() const { return FAlignWithMargins; }
    void SetAlignWithMargins(bool value);

    // ---- Appearance and state

    bool GetVisible() const { return FVisible; }
    virtual void SetVisible(bool value);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    // True when the control and all its parents are visible.
    bool Showing() const;
    bool GetEnabled() const { return FEnabled; }
    virtual void SetEnabled(bool value);

    TColor GetColor() const { return FColor; }
    void SetColor(TColor value);
    bool GetParentColor() const { return FParentColor; }
    void SetParentColor(bool value);
    // Writing Font copies the given font's attributes (ParentFont then turns off).
    TFont* GetFont() const { return &FFont; }
    void SetFont(TFont* value) { FFont.Assign(value); }
    bool GetParentFont() const { return FParentFont; }
    void SetParentFont(bool value);

    TBiDiMode GetBiDiMode() const { return FBiDiMode; }
    virtual void SetBiDiMode(TBiDiMode value);
    bool GetParentBiDiMode() const { return FParentBiDiMode; }
    void SetParentBiDiMode(bool value);
    // Text reads right to left: any mode but bdLeftToRight.
    bool UseRightToLeftReading() const { return FBiDiMode != bdLeftToRight; }
    // Alignment is mirrored: bdRightToLeft only.
    bool UseRightToLeftAlignment() const { return FBiDiMode == bdRightToLeft; }

    // The menu a right click (or the Menu key) pops up over the control
    // (Menus.h); null: the parent's, or a text control's standard menu.
    TPopupMenu* GetPopupMenu() const;
    void SetPopupMenu(TPopupMenu* value);
    const String& GetHint() const { return FHint; }
    void SetHint(const String& value) { FHint = value; }
    bool GetShowHint() const { return FShowHint; }
    void SetShowHint(bool value);
    bool GetParentShowHint() const { return FParentShowHint; }
    void SetParentShowHint(bool value);
    TCursor GetCursor() const { return FCursor; }
    void SetCursor(TCursor value);

    TControlStyle ControlStyle() const { return FControlStyle; }
    void SetControlStyle(TControlStyle value) { FControlStyle = value; }
    TControlState ControlState() const { return FControlState; }

    // ---- Painting

    // Marks the control's area for painting at the next paint of its window.
    virtual void Invalidate();
    // Paints what is invalid in the control's window now.
    virtual void Update();
    // Invalidate, then Update.
    virtual void Repaint();

    // ---- Messages

    // Sends a message through WindowProc and returns its Result.
    LRESULT Perform(UINT Msg, WPARAM WParam = 0, LPARAM LParam = 0);
    LRESULT Perform(TMessage& Message);
    const TWindowProc& WindowProc() const { return FWindowProc; }
    // Replaces the window procedure; keep the previous one to pass messages on.
    void SetWindowProc(TWindowProc value) { FWindowProc = std::move(value); }

    // True while the control holds the mouse capture.
    bool MouseCapture() const;
    void SetMouseCapture(bool value);

    // ---- The parent hook of form data

    bool HasParent() const override { return true; }
    TComponent* GetParentComponent() const override;
    // Makes `Value` the parent when it is a TWinControl; anything else is ignored.
    void SetParentComponent(TComponent* Value) override;

    // ---- Events

    const TNotifyEvent& GetOnClick() const { return Handlers().OnClick; }
    void SetOnClick(TNotifyEvent value) { EditHandlers().OnClick = std::move(value); }
    const TNotifyEvent& GetOnDblClick() const { return Handlers().OnDblClick; }
    void SetOnDblClick(TNotifyEvent value) { EditHandlers().OnDblClick = std::move(value); }
    const TMouseEvent& GetOnMouseDown() const { return Handlers().OnMouseDown; }
    void SetOnMouseDown(TMouseEvent value) { EditHandlers().OnMouseDown = std::move(value); }
    const TMouseMoveEvent& GetOnMouseMove() const { return Handlers().OnMouseMove; }
    void SetOnMouseMove(TMouseMoveEvent value) { EditHandlers().OnMouseMove = std::move(value); }
    const TMouseEvent& GetOnMouseUp() const { return Handlers().OnMouseUp; }
    void SetOnMouseUp(TMouseEvent value) { EditHandlers().OnMouseUp = std::move(value); }
    const TMouseWheelEvent& GetOnMouseWheel() const { return Handlers().OnMouseWheel; }
    void SetOnMouseWheel(TMouseWheelEvent value) { EditHandlers().OnMouseWheel = std::move(value); }
    const TMouseWheelUpDownEvent& GetOnMouseWheelDown() const { return Handlers().OnMouseWheelDown; }
    void SetOnMouseWheelDown(TMouseWheelUpDownEvent value) { EditHandlers().OnMouseWheelDown = std::move(value); }
    const TMouseWheelUpDownEvent& GetOnMouseWheelUp() const { return Handlers().OnMouseWheelUp; }
    void SetOnMouseWheelUp(TMouseWheelUpDownEvent value) { EditHandlers().OnMouseWheelUp = std::move(value); }
    const TNotifyEvent& GetOnResize() const { return Handlers().OnResize; }
    void SetOnResize(TNotifyEvent value) { EditHandlers().OnResize = std::move(value); }
    // Raised by Change; published by the controls that have a value to change.
    const TNotifyEvent& GetOnChange() const { return Handlers().OnChange; }
    void SetOnChange(TNotifyEvent value) { EditHandlers().OnChange = std::move(value); }

protected:
    friend class detail::TControlWatch;
    friend class TWinControl;
    friend class TInputDispatcher;

    // The text or caption; a class with one publishes it under its own name.
    const String& GetText() const { return FText; }
    // Stores the text and sends CM_TEXTCHANGED when it differs.
    void SetText(const String& value);

    void SetControlState(TControlState value) { FControlState = value; }

    // ---- Message handling

    // The default window procedure: Dispatch.
    virtual void WndProc(TMessage& Message);
    // Calls the handler of Message.Msg, or DefaultHandler when there is none.
    virtual void Dispatch(TMessage& Message);
    // What a message nobody handles gets: the native behaviour. The base
    // passes unhandled wheel messages to the parent, as the native window
    // procedure does, and leaves the rest with Result 0.
    virtual void DefaultHandler(TMessage& Message);

    virtual void WMLButtonDown(TMessage& Message);
    virtual void WMLButtonUp(TMessage& Message);
    virtual void WMLButtonDblClk(TMessage& Message);
    virtual void WMRButtonDown(TMessage& Message);
    virtual void WMRButtonUp(TMessage& Message);
    virtual void WMRButtonDblClk(TMessage& Message);
    virtual void WMMButtonDown(TMessage& Message);
    virtual void WMMButtonUp(TMessage& Message);
    virtual void WMMButtonDblClk(TMessage& Message);
    virtual void WMMouseMove(TMessage& Message);
    virtual void WMMouseWheel(TMessage& Message);
    virtual void WMMouseHWheel(TMessage& Message);
    virtual void WMCancelMode(TMessage& Message);
    // Pops PopupMenu up (AutoPopup on) or passes on to DefaultHandler, which
    // hands the message to the parent.
    virtual void WMContextMenu(TMessage& Message);
    // Where a menu asked for by WM_CONTEXTMENU shows, in screen coordinates.
    TPoint ContextMenuPoint(const TMessage& Message) const;
    virtual void CMEnabledChanged(TMessage& Message);
    virtual void CMVisibleChanged(TMessage& Message);
    virtual void CMTextChanged(TMessage& Message);
    virtual void CMFontChanged(TMessage& Message);
    virtual void CMColorChanged(TMessage& Message);
    virtual void CMParentFontChanged(TMessage& Message);
    virtual void CMParentColorChanged(TMessage& Message);
    virtual void CMBiDiModeChanged(TMessage& Message);
    virtual void CMParentBiDiModeChanged(TMessage& Message);
    virtual void CMParentShowHintChanged(TMessage& Message);
    virtual void CMShowHintChanged(TMessage& Message);
    virtual void CMMouseEnter(TMessage& Message);
    virtual void CMMouseLeave(TMessage& Message);
    // The hint is about to show: LParam is its THintInfo* (Hint.h) to rewrite; Result 1 refuses it.
    virtual void CMHintShow(TMessage& Message);

    // ---- Behaviour (base versions raise the events)

    virtual void Click();
    virtual void DblClick();
    virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void MouseMove(TShiftState Shift, int X, int Y);
    virtual void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
    // OnMouseWheel, then (when that left it unhandled) OnMouseWheelDown or
    // OnMouseWheelUp by the delta's sign. Returns true when handled; an
    // unhandled wheel message goes on to the parent.
    virtual bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos);
    virtual bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos);
    virtual bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos);
    virtual void Change();
    virtual void Resize();
    void Loaded() override;

    // The state the control's painting starts from: its font and colour on
    // the canvas, the pen reset.
    void PrepareCanvas(TCanvas& canvas) const;
    // Paints the control at the canvas's origin; TGraphicControl and
    // TCustomControl forward to their Paint.
    virtual void PaintControl(TCanvas& canvas);

    // The rectangle to invalidate in the parent's client coordinates.
    virtual void InvalidateRect(const TRect& rect);
    // Asks the parent to realign its children after a change of this one.
    void RequestAlign();

private:
    friend class TCustomForm;

    // Applies the parent's font, colour, bidi mode and hint flag where the
    // Parent... flags say so.
    void InheritFromParent();
    void FontChanged(TObject* Sender);
    void MarginsChanged(TObject* Sender);
    // The mouse message handlers share these.
    void DoMouseDown(TMessage& Message, TMouseButton Button, TShiftState Shift);
    void DoMouseUp(TMessage& Message, TMouseButton Button);
    void ButtonDown(TMessage& Message, TMouseButton Button, bool isDouble);
    void ButtonUp(TMessage& Message, TMouseButton Button);
    // Anchors: the bounds the control had when its parent had `FAnchorParentSize`.
    void UpdateAnchorOrigin();
    void ApplyAnchors(TSize parentSize);

    TWinControl* FParent = nullptr;
    bool FWindowed = false;  // a TWinControl
    int FLeft = 0;
    int FTop = 0;
    int FWidth = 0;
    int FHeight = 0;
    TRect FAnchorBounds;
    TSize FAnchorParentSize;
    bool FAnchoring = false;
    TAlign FAlign = alNone;
    TAnchors FAnchors{akLeft, akTop};
    // Sub-objects live inside the control (a block less each to make and
    // free); the const getters hand them out for changing, as properties do.
    mutable TMargins FMargins;
    bool FAlignWithMargins = false;
    bool FVisible = true;
    bool FEnabled = true;
    TColor FColor = clWindow;
    bool FParentColor = true;
    mutable TFont FFont;
    bool FParentFont = true;
    TBiDiMode FBiDiMode = bdLeftToRight;
    bool FParentBiDiMode = true;
    String FHint;
    TComponentRef<TPopupMenu> FPopupMenu{this};
    bool FShowHint = false;
    bool FParentShowHint = true;
    TCursor FCursor = crDefault;
    String FText;
    TControlStyle FControlStyle{csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
    TControlState FControlState;
    TWindowProc FWindowProc;
    TLiveness FAlive;

    // The event handlers, in a block of their own made when the first is
    // set: most controls have none, and a large form is made and freed
    // faster without them in every control.
    struct THandlers {
        TNotifyEvent OnClick;
        TNotifyEvent OnDblClick;
        TMouseEvent OnMouseDown;
        TMouseMoveEvent OnMouseMove;
        TMouseEvent OnMouseUp;
        TMouseWheelEvent OnMouseWheel;
        TMouseWheelUpDownEvent OnMouseWheelDown;
        TMouseWheelUpDownEvent OnMouseWheelUp;
        TNotifyEvent OnResize;
        TNotifyEvent OnChange;
    };
    THandlerBlock<THandlers> FHandlers;
    // The handlers, all empty while none was set.
    const THandlers& Handlers() const { return FHandlers.Get(); }
    THandlers& EditHandlers() { return FHandlers.Edit(); }

    // True once the control's destruction has begun.
    bool Destroying() const { return FAlive.Ended(); }
    // True while the owner is being destroyed: it frees this control next.
    bool GoingWithOwner() const { return Owner() != nullptr && Owner()->ComponentState().Contains(csDestroying); }
};

class TWinControl : public TControl {
    ZELAN_COMPONENT(TWinControl, TControl)

public:
    explicit TWinControl(TComponent* AOwner);
    // Frees its handle and the children it still holds: those owned by this
    // control, or by an owner that is being freed too, are left to that
    // owner; the others are freed here.
    ~TWinControl() override;
    static void DefineProperties(TPropertyDefiner<TWinControl>& p);

    // ---- Children, in z-order (first painted first; the last is on top)

    int ControlCount() const { return static_cast<int>(FControls.size()); }
    // Raises EListError outside 0..ControlCount()-1.
    TControl* Controls(int index) const;
    // True for the control itself and everything inside it.
    bool ContainsControl(const TControl* control) const;
    // The topmost visible child whose bounds hold `pos` (client
    // coordinates), skipping disabled children unless `allowDisabled`;
    // windowed children lie above windowless ones. Null when none does.
    TControl* ControlAtPos(TPoint pos, bool allowDisabled, bool allowWinControls = true) const;
    // The deepest visible, enabled control under `pos` (client coordinates),
    // or this control itself when no child is there (or the point lies on a
    // part that is the control's own, as a scroll bar).
    virtual TControl* FindControlAt(TPoint pos);
    // How far scrolling has moved the children from the places form data
    // gives them; (0, 0) for a control that does not scroll.
    virtual TPoint ScrollOffset() const { return TPoint{}; }

    // ---- Focus and tab order

    // True when the control and every parent up to its form are visible and
    // enabled (the form itself need not be showing yet).
    virtual bool CanFocus() const;
    // True when this control has the keyboard focus.
    bool Focused() const;
    // Makes the control its form's active control; when the form is active
    // the control gets the keyboard focus now (exit events on the old one,
    // then entry events on this one). Raises EInvalidOperation "Cannot focus
    // a disabled or invisible window" when CanFocus is false.
    virtual void SetFocus();
    // Position among the parent's windowed children in tab order; -1 without
    // a parent. Writing moves the control there (clamped to the list).
    int GetTabOrder() const;
    void SetTabOrder(int value);
    bool GetTabStop() const { return FTabStop; }
    void SetTabStop(bool value) { FTabStop = value; }
    // Every windowed control inside this one, in tab order, depth first.
    void GetTabOrderList(std::vector<TWinControl*>& list) const;
    // The control after (or before) `current` in tab order that can take the
    // focus (and has TabStop when `checkTabStop`; is a direct child when
    // `checkParent`), wrapping around; null when none qualifies.
    TWinControl* FindNextControl(TWinControl* current, bool goForward, bool checkTabStop, bool checkParent) const;
    // Focuses the next control (TabStop ones only when `checkTabStop`;
    // arrow keys move among siblings with checkTabStop false).
    void SelectNext(TWinControl* current, bool goForward, bool checkTabStop);

    // ---- Window handle

    // The handle, created on first use (CreateHandle); not null afterwards.
    HWND Handle();
    HWND Handle() const { return FHandle; }
    bool HandleAllocated() const { return FHandle != NullHandle; }
    void HandleNeeded();
    // Destroys and creates the handle again; every property survives, only
    // the handle number changes. Does nothing while no handle exists.
    void RecreateWnd();
    // The window a parentless control is embedded in (a window of another
    // toolkit, or a form's owner); NullHandle when none.
    HWND ParentWindow() const { return FParentWindow; }
    void SetParentWindow(HWND value) { FParentWindow = value; }

    // ---- Layout

    TPadding* GetPadding() const { return &FPadding; }
    void SetPadding(TPadding* value) { FPadding.Assign(value); }
    // While alignment is disabled, changes only mark the children for a
    // realignment that EnableAlign runs. Form data holds it while it is read
    // and loaded, and aligns each container once at the end.
    void DisableAlign() { ++FAlignLevel; }
    void EnableAlign();
    void Realign();
    // True while Realign only marks the need: alignment disabled or under
    // way, the control loading or being destroyed.
    bool AlignmentHeld() const;

    // Sends `Message` to every child until one sets a non-zero Result.
    void Broadcast(TMessage& Message);

    void GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) override;

    // ---- Events

    const TNotifyEvent& GetOnEnter() const { return KeyHandlers().OnEnter; }
    void SetOnEnter(TNotifyEvent value) { EditKeyHandlers().OnEnter = std::move(value); }
    const TNotifyEvent& GetOnExit() const { return KeyHandlers().OnExit; }
    void SetOnExit(TNotifyEvent value) { EditKeyHandlers().OnExit = std::move(value); }
    const TKeyEvent& GetOnKeyDown() const { return KeyHandlers().OnKeyDown; }
    void SetOnKeyDown(TKeyEvent value) { EditKeyHandlers().OnKeyDown = std::move(value); }
    const TKeyPressEvent& GetOnKeyPress() const { return KeyHandlers().OnKeyPress; }
    void SetOnKeyPress(TKeyPressEvent value) { EditKeyHandlers().OnKeyPress = std::move(value); }
    const TKeyEvent& GetOnKeyUp() const { return KeyHandlers().OnKeyUp; }
    void SetOnKeyUp(TKeyEvent value) { EditKeyHandlers().OnKeyUp = std::move(value); }

protected:
    friend class TControl;
    friend class TCustomForm;

    void Dispatch(TMessage& Message) override;
    void DefaultHandler(TMessage& Message) override;
    void Loaded() override;
    // The alignment held while the form data loaded, once.
    void LoadCompleted() override;

    // ---- Keyboard: WM_KEYDOWN -> DoKeyDown -> (form preview) -> KeyDown -> OnKeyDown

    virtual void WMKeyDown(TMessage& Message);
    virtual void WMKeyUp(TMessage& Message);
    virtual void WMChar(TMessage& Message);
    virtual void WMSysKeyDown(TMessage& Message);
    virtual void WMSysKeyUp(TMessage& Message);
    virtual void WMSysChar(TMessage& Message);
    // The default answers 0: the control wants no dialog keys.
    virtual void WMGetDlgCode(TMessage& Message);
    virtual void WMSetFocus(TMessage& Message);
    virtual void WMKillFocus(TMessage& Message);
    // Clipboard requests reach DefaultHandler: text controls implement them there.
    virtual void WMCut(TMessage& Message);
    virtual void WMCopy(TMessage& Message);
    virtual void WMPaste(TMessage& Message);
    virtual void WMClear(TMessage& Message);
    virtual void WMSize(TMessage& Message);
    virtual void WMMove(TMessage& Message);
    virtual void WMTimer(TMessage& Message);
    virtual void CMEnter(TMessage& Message);
    virtual void CMExit(TMessage& Message);
    // Offers the key to the children (default and cancel buttons claim Enter and Esc).
    virtual void CMDialogKey(TMessage& Message);
    virtual void CMWantSpecialKey(TMessage& Message);
    // Children follow the parent's font, colour, bidi mode and hint flag;
    // a hidden or disabled control gives up the focus.
    void CMEnabledChanged(TMessage& Message) override;
    void CMVisibleChanged(TMessage& Message) override;
    void CMFontChanged(TMessage& Message) override;
    void CMColorChanged(TMessage& Message) override;
    void CMBiDiModeChanged(TMessage& Message) override;
    void CMShowHintChanged(TMessage& Message) override;

    // Return true when the key was consumed: by the form's key preview, or
    // by KeyDown / KeyPress / KeyUp setting it to 0.
    bool DoKeyDown(TMessage& Message);
    bool DoKeyPress(TMessage& Message);
    bool DoKeyUp(TMessage& Message);
    virtual void KeyDown(Word& Key, TShiftState Shift);
    virtual void KeyPress(Char& Key);
    virtual void KeyUp(Word& Key, TShiftState Shift);
    virtual void DoEnter();
    virtual void DoExit();

    // ---- Window

    // Fills in what the window asks of the window system. Overrides add
    // styles after calling inherited.
    virtual void CreateParams(TCreateParams& Params);
    // Creates the window from CreateParams, then the handles of the children.
    virtual void CreateWnd();
    // Destroys the window (after the children's).
    virtual void DestroyWnd();
    void CreateHandle();
    void DestroyHandle();
    // The parameters the current window was created with.
    const TCreateParams& WindowParams() const { return FWindowParams; }

    // Narrows the rectangle children are aligned in (borders, scroll bars).
    virtual void AdjustClientRect(TRect& Rect) const {}
    // Places the aligned and anchored children inside `Rect`.
    virtual void AlignControls(TRect& Rect);
    // A child's bounds, visibility or alignment changed, or it came or
    // went: the default realigns when the child is aligned.
    virtual void AlignControl(TControl* AControl);

    void PaintControl(TCanvas& canvas) override;
    // Paints the background and the control itself, before its children.
    virtual void PaintWindow(TCanvas& canvas);
    // Paints the visible children that meet `dirty` (client coordinates).
    void PaintChildren(TCanvas& canvas, const TRect& dirty);

private:
    friend class TInputDispatcher;

    void InsertControl(TControl* control);
    void RemoveControl(TControl* control);
    void SetZOrder(TControl* control, bool topmost);
    // Forwards the change to the children that follow their parent.
    void NotifyChildren(UINT Msg);
    void ApplyPendingTabOrders();
    // Runs a key step (DoKeyDown ...) on the form first when it previews
    // keys; true when the form consumed the key or this control is gone.
    bool PreviewedByForm(TMessage& Message, bool (TWinControl::*step)(TMessage&));
    // A key message: `step`, then the default handling unless consumed.
    void KeyMessage(TMessage& Message, bool (TWinControl::*step)(TMessage&));
    // DoKeyDown and DoKeyUp: the preview, then `handler` with the key.
    bool KeyStep(TMessage& Message, bool (TWinControl::*step)(TMessage&),
                 void (TWinControl::*handler)(Word&, TShiftState));
    void PlaceAligned(TControl* control, TAlign align, TRect& rect);
    // Realign without asking whether alignment is held.
    void AlignNow();

    std::vector<TControl*> FControls;
    std::vector<TWinControl*> FTabList;
    int FPendingTabOrder = -1;
    bool FTabStop = false;
    HWND FHandle = NullHandle;
    HWND FParentWindow = NullHandle;
    TCreateParams FWindowParams;
    mutable TPadding FPadding;
    int FAlignLevel = 0;
    TSize FAlignedClientSize;

    // The focus and key handlers, in a block made when the first is set.
    struct TKeyHandlers {
        TNotifyEvent OnEnter;
        TNotifyEvent OnExit;
        TKeyEvent OnKeyDown;
        TKeyPressEvent OnKeyPress;
        TKeyEvent OnKeyUp;
    };
    THandlerBlock<TKeyHandlers> FKeyHandlers;
    const TKeyHandlers& KeyHandlers() const { return FKeyHandlers.Get(); }
    TKeyHandlers& EditKeyHandlers() { return FKeyHandlers.Edit(); }
};

// The canvas a self-painting control draws on: the window's canvas while
// the control paints, otherwise one of its own (made on first use) that
// measures text and paints nowhere.
class TControlCanvas {
public:
    TControlCanvas();
    ~TControlCanvas();
    TControlCanvas(const TControlCanvas&) = delete;
    TControlCanvas& operator=(const TControlCanvas&) = delete;

    TCanvas* Get() const;
    // Runs `paint` while Get() gives `canvas`.
    void PaintWith(TCanvas& canvas, const std::function<void()>& paint);

private:
    mutable std::unique_ptr<TCanvas> FMeasure;
    TCanvas* FPaint = nullptr;
};

// A windowless control: it has no handle and cannot take the focus; its
// parent paints it, at its bounds, in z-order before the windowed children.
class TGraphicControl : public TControl {
    ZELAN_COMPONENT(TGraphicControl, TControl)

public:
    explicit TGraphicControl(TComponent* AOwner);

    // During Paint: the window's canvas with the origin at this control's
    // top-left corner, clipped to its bounds, the control's font and colour
    // selected. At other times: a canvas that measures text and paints
    // nowhere.
    TCanvas* Canvas() const;

protected:
    virtual void Paint() {}
    void PaintControl(TCanvas& canvas) override;

private:
    TControlCanvas FCanvas;
};

// A windowed control that paints itself through a canvas.
class TCustomControl : public TWinControl {
    ZELAN_COMPONENT(TCustomControl, TWinControl)

public:
    explicit TCustomControl(TComponent* AOwner);

    // As TGraphicControl::Canvas.
    TCanvas* Canvas() const;

protected:
    virtual void Paint() {}
    void PaintWindow(TCanvas& canvas) override;
    // Repaint, so a control's focus cue comes and goes with the focus.
    void WMSetFocus(TMessage& Message) override;
    void WMKillFocus(TMessage& Message) override;

private:
    TControlCanvas FCanvas;
};

// The control holding window handle `handle`, or null when no window has
// that handle (it was never made or is destroyed).
TWinControl* FindControl(HWND handle);
// The form `control` lies on (the control itself when it is a form), or null.
TCustomForm* GetParentForm(const TControl* control);

}  // namespace zelan
