/*
 * Implements the base control and its helpers: margins, references that null themselves when a
 * control dies, the form-data property table, tree membership, checked and clamped bounds,
 * anchoring, inherited appearance, and message and mouse handling. Setters store a field, then
 * announce the change with a CM_ message through Perform. Perform goes to FWindowProc, then
 * WndProc, then Dispatch and finally the numbered handler; anything unlisted falls to
 * DefaultHandler, which passes wheel and context-menu messages up to the parent. Every bounds
 * change funnels through SetBounds, which repaints, keeps the anchor origin, reports the size and
 * asks the parent to realign. Any call that can run host code is followed by a TControlRef check,
 * because that code may free the control.
 */
#include "framework/ui/Controls.h"

#include <algorithm>

#include "framework/classes/ClassRegistry.h"
#include "framework/ui/Forms.h"
#include "framework/ui/Input.h"
#include "framework/ui/Menus.h"
#include "framework/rtl/Exceptions.h"
#include "framework/rtl/SysUtils.h"

namespace zelan {

ZELAN_IMPLEMENT_CLASS(TMargins)
ZELAN_IMPLEMENT_CLASS(TPadding)
ZELAN_IMPLEMENT_CLASS(TControl)

// ---- TMargins ---------------------------------------------------------------

void TMargins::DefineProperties(TPropertyDefiner<TMargins>& p) {
    // The default of 3 on each side matches what the public TMargins constructor stores.
    p.Property(u"Left", &TMargins::GetLeft, &TMargins::SetLeft).Default(3);
    p.Property(u"Top", &TMargins::GetTop, &TMargins::SetTop).Default(3);
    p.Property(u"Right", &TMargins::GetRight, &TMargins::SetRight).Default(3);
    p.Property(u"Bottom", &TMargins::GetBottom, &TMargins::SetBottom).Default(3);
}

void TPadding::DefineProperties(TPropertyDefiner<TPadding>& p) {
    // TPadding reuses the four inherited sides under the same names, only with a default of 0,
    // matching what its own constructor stores.
    for (const char16_t* side : {u"Left", u"Top", u"Right", u"Bottom"}) p.Republish<int>(side).Default(0);
}

void TMargins::Assign(TPersistent* Source) {
    // The cast accepts a TMargins or a TPadding. Going through SetBounds applies the range check
    // and raises a single change event for all four sides; any other source type goes to the
    // inherited Assign.
    if (auto* other = dynamic_cast<TMargins*>(Source)) {
        SetBounds(other->FLeft, other->FTop, other->FRight, other->FBottom);
        return;
    }
    inherited::Assign(Source);
}

namespace {

// Raises the error form data reports when `value` lies outside low..MaxCoordinate.
int CheckedCoordinate(int value, int low, const char16_t* what) {
    // The value is returned unchanged so callers can wrap it in place. For example, Width -1 with
    // low 0 raises "Width -1 is out of range (0..16777216)", since MaxCoordinate is 1 << 24.
    if (value < low || value > MaxCoordinate)
        throw EArgumentOutOfRangeException(String(what) + u" " + IntToStr(value) + u" is out of range (" +
                                           IntToStr(low) + u".." + IntToStr(MaxCoordinate) + u")");
    return value;
}

// The silent counterpart used by code-driven SetBounds: a width of -5 becomes 0, and a left of
// 20000000 becomes 16777216.
int ClampCoordinate(int value, int low) { return std::clamp(value, low, MaxCoordinate); }

}  // namespace

void TMargins::SetBounds(int left, int top, int right, int bottom) {
    // All four sides are checked before any is stored, so a refused call leaves the margins as
    // they were.
    for (const int side : {left, top, right, bottom}) CheckedCoordinate(side, -MaxCoordinate, u"Margin");
    // No change event when nothing differs.
    if (left == FLeft && top == FTop && right == FRight && bottom == FBottom) return;
    FLeft = left;
    FTop = top;
    FRight = right;
    FBottom = bottom;
    Changed();
}

// `side` is a reference to one of the four fields; the range check runs before anything is
// written.
void TMargins::SetSide(int& side, int value) {
    CheckedCoordinate(value, -MaxCoordinate, u"Margin");
    if (side == value) return;
    side = value;
    Changed();
}

void TMargins::Changed() {
    // TControl's constructor installs MarginsChanged here; a standalone TMargins without a handler
    // just stores.
    if (FOnChange) FOnChange(this);
}

// ---- References that null themselves --------------------------------------------

void detail::TControlWatch::Watch(TControl* control) {
    // Unlinking first keeps each watch on at most one control's list. A control whose destruction
    // has begun is not watched, so FControl stays null and the reference reads null at once.
    Unlink();
    if (control == nullptr || control->Destroying()) return;
    TLiveness& life = control->FAlive;
    FControl = control;
    // Pushes this watch at the head of the control's doubly linked list, so the newest watch comes
    // first.
    FNext = life.FWatches;
    if (FNext != nullptr) FNext->FPrev = this;
    life.FWatches = this;
}

// Removal in constant time. With no predecessor this watch is the head, so the control's list head
// moves on to the successor. A watch already detached by End has FControl null and returns at
// once.
void detail::TControlWatch::Unlink() {
    if (FControl == nullptr) return;
    if (FPrev != nullptr)
        FPrev->FNext = FNext;
    else
        FControl->FAlive.FWatches = FNext;
    if (FNext != nullptr) FNext->FPrev = FPrev;
    FControl = nullptr;
    FPrev = FNext = nullptr;
}

void TLiveness::End() {
    // Setting FEnded first makes any Watch from here on refuse the control.
    FEnded = true;
    // Detaches every watch and nulls its control, so each TControlRef reads null. The destructor
    // calls End again, and then the list is already empty.
    while (FWatches != nullptr) {
        detail::TControlWatch* watch = FWatches;
        FWatches = watch->FNext;
        watch->FControl = nullptr;
        watch->FPrev = watch->FNext = nullptr;
    }
}

// ---- TControl: life and properties -------------------------------------------

TControl::TControl(TComponent* AOwner)
    : TComponent(AOwner) {
    // The default procedure calls the virtual WndProc, so subclass overrides are reached;
    // SetWindowProc can replace this lambda.
    FWindowProc = [this](TMessage& m) { WndProc(m); };
    // Any change to the font object reaches FontChanged, which turns ParentFont off.
    FFont.SetOnChange([this](TObject* sender) { FontChanged(sender); });
    FMargins.SetOnChange([this](TObject* sender) { MarginsChanged(sender); });
}

TControl::~TControl() {
    // References are nulled before anything else, so handlers reached while the control leaves its
    // parent already see it as gone.
    FAlive.End();
    if (FParent != nullptr) FParent->RemoveControl(this);
}

void TControl::DefineProperties(TPropertyDefiner<TControl>& p) {
    // Left and Top go to form data unscrolled, so a scrolled parent does not bake its scroll
    // position into the stored layout.
    p.Property(u"Left", &TControl::GetUnscrolledLeft, &TControl::SetLeftChecked);
    p.Property(u"Top", &TControl::GetUnscrolledTop, &TControl::SetTopChecked);
    p.Property(u"Width", &TControl::GetWidth, &TControl::SetWidthChecked);
    p.Property(u"Height", &TControl::GetHeight, &TControl::SetHeightChecked);
    p.Property(u"Align", &TControl::GetAlign, &TControl::SetAlign).Default(alNone);
    p.Property(u"AlignWithMargins", &TControl::GetAlignWithMargins, &TControl::SetAlignWithMargins).Default(false);
    p.Property(u"Anchors", &TControl::GetAnchors, &TControl::SetAnchors).Default(TAnchors{akLeft, akTop});
    // No default: a control that does not follow its parent stores its mode
    // whatever it is, or it would read back with the parent's.
    p.Property(u"BiDiMode", &TControl::GetBiDiMode, &TControl::SetBiDiMode)
        .Stored([](const TControl& c) { return !c.GetParentBiDiMode(); });
    // Left out when it is the usual window colour, unless the parent has
    // another: reading gives a control its parent's colour before
    // ParentColor = False, so only a written colour brings its own back.
    p.Color(u"Color", &TControl::GetColor, &TControl::SetColor)
        .Stored([](const TControl& c) {
            // A colour taken from the parent is never written.
            if (c.GetParentColor()) return false;
            const bool parentDiffers = c.Parent() != nullptr && c.Parent()->GetColor() != c.GetColor();
            // Trace: an own colour of clWindow under a parent of the same colour gives false;
            // under a parent with another colour it gives true.
            return c.GetColor() != clWindow || parentDiffers;
        });
    p.Property(u"Cursor", &TControl::GetCursor, &TControl::SetCursor).Default(crDefault);
    p.Property(u"Enabled", &TControl::GetEnabled, &TControl::SetEnabled).Default(true);
    // The font is written only when it does not follow the parent's.
    p.Object(u"Font", &TControl::GetFont).Stored([](const TControl& c) { return !c.GetParentFont(); });
    p.Property(u"Hint", &TControl::GetHint, &TControl::SetHint).Default(String());
    p.Object(u"Margins", &TControl::GetMargins);
    p.Property(u"ParentBiDiMode", &TControl::GetParentBiDiMode, &TControl::SetParentBiDiMode).Default(true);
    p.Property(u"ParentColor", &TControl::GetParentColor, &TControl::SetParentColor).Default(true);
    p.Property(u"ParentFont", &TControl::GetParentFont, &TControl::SetParentFont).Default(true);
    p.Property(u"ParentShowHint", &TControl::GetParentShowHint, &TControl::SetParentShowHint).Default(true);
    p.Property(u"PopupMenu", &TControl::GetPopupMenu, &TControl::SetPopupMenu);
    p.Property(u"ShowHint", &TControl::GetShowHint, &TControl::SetShowHint)
        .Default(false)
        .Stored([](const TControl& c) { return !c.GetParentShowHint(); });
    p.Property(u"Visible", &TControl::GetVisible, &TControl::SetVisible).Default(true);
    p.Property(u"OnClick", &TControl::GetOnClick, &TControl::SetOnClick);
    p.Property(u"OnDblClick", &TControl::GetOnDblClick, &TControl::SetOnDblClick);
    p.Property(u"OnMouseDown", &TControl::GetOnMouseDown, &TControl::SetOnMouseDown);
    p.Property(u"OnMouseMove", &TControl::GetOnMouseMove, &TControl::SetOnMouseMove);
    p.Property(u"OnMouseUp", &TControl::GetOnMouseUp, &TControl::SetOnMouseUp);
    p.Property(u"OnMouseWheel", &TControl::GetOnMouseWheel, &TControl::SetOnMouseWheel);
    p.Property(u"OnMouseWheelDown", &TControl::GetOnMouseWheelDown, &TControl::SetOnMouseWheelDown);
    p.Property(u"OnMouseWheelUp", &TControl::GetOnMouseWheelUp, &TControl::SetOnMouseWheelUp);
    p.Property(u"OnResize", &TControl::GetOnResize, &TControl::SetOnResize);
}

// ---- Tree -------------------------------------------------------------------

void TControl::SetParent(TWinControl* value) {
    // Setting the same parent does nothing. The cycle check runs before the old parent lets go, so
    // a refused call leaves the tree unchanged. FParent is not written here: RemoveControl and
    // InsertControl are left to change it.
    if (FParent == value) return;
    if (value == this || (value != nullptr && value->IsChildOf(this)))
        throw EInvalidOperation(u"Control '" + Name() + u"' can't have itself as a parent");
    if (FParent != nullptr) FParent->RemoveControl(this);
    if (value != nullptr) value->InsertControl(this);
}

TCustomForm* TControl::ParentForm() const { return GetParentForm(this); }

// Walks up from the parent, so a control is not a child of itself, and a null `control` gives
// false.
bool TControl::IsChildOf(const TControl* control) const {
    for (const TWinControl* p = FParent; p != nullptr; p = p->FParent)
        if (p == control) return true;
    return false;
}

void TControl::BringToFront() {
    // Without a parent there is no sibling order, and nothing happens.
    if (FParent != nullptr) FParent->SetZOrder(this, true);
}

void TControl::SendToBack() {
    if (FParent != nullptr) FParent->SetZOrder(this, false);
}

TComponent* TControl::GetParentComponent() const { return FParent; }

void TControl::SetParentComponent(TComponent* Value) {
    // A non-TWinControl or a null value is ignored, so form data can attach a control but never
    // detach it.
    if (auto* parent = dynamic_cast<TWinControl*>(Value)) SetParent(parent);
}

// Climbs to the root and returns it only when it is a form; a form given directly returns itself.
TCustomForm* GetParentForm(const TControl* control) {
    const TControl* top = control;
    while (top != nullptr && top->Parent() != nullptr) top = top->Parent();
    return const_cast<TCustomForm*>(dynamic_cast<const TCustomForm*>(top));
}

// ---- Bounds -----------------------------------------------------------------

int TControl::GetUnscrolledLeft() const { return FLeft - (FParent != nullptr ? FParent->ScrollOffset().X : 0); }
// Trace: form data Left 100 under a parent with ScrollOffset X of -30 stores FLeft 70, and reading
// gives back 70 - (-30) = 100.
int TControl::GetUnscrolledTop() const { return FTop - (FParent != nullptr ? FParent->ScrollOffset().Y : 0); }

void TControl::SetLeftChecked(int value) {
    // The check applies to the unscrolled value form data gave; the scrolled sum is then clamped
    // inside SetBounds.
    CheckedCoordinate(value, -MaxCoordinate, u"Left");
    SetLeft(value + (FParent != nullptr ? FParent->ScrollOffset().X : 0));
}

void TControl::SetTopChecked(int value) {
    CheckedCoordinate(value, -MaxCoordinate, u"Top");
    SetTop(value + (FParent != nullptr ? FParent->ScrollOffset().Y : 0));
}
// Sizes have a lower limit of 0, so a negative Width from form data raises rather than being
// clamped.
void TControl::SetWidthChecked(int value) { SetWidth(CheckedCoordinate(value, 0, u"Width")); }
void TControl::SetHeightChecked(int value) { SetHeight(CheckedCoordinate(value, 0, u"Height")); }

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    // Code-driven values are clamped, never refused, keeping every later sum within int range.
    ALeft = ClampCoordinate(ALeft, -MaxCoordinate);
    ATop = ClampCoordinate(ATop, -MaxCoordinate);
    AWidth = ClampCoordinate(AWidth, 0);
    AHeight = ClampCoordinate(AHeight, 0);
    const bool moved = ALeft != FLeft || ATop != FTop;
    const bool sized = AWidth != FWidth || AHeight != FHeight;
    // An unchanged rectangle sends no messages, runs no Resize and asks for no realignment.
    if (!moved && !sized) return;
    // The old area is invalidated in the parent before the fields move; the Invalidate further
    // down covers the new area.
    if (FParent != nullptr && FVisible) FParent->InvalidateRect(BoundsRect());
    FLeft = ALeft;
    FTop = ATop;
    FWidth = AWidth;
    FHeight = AHeight;
    // A change from outside becomes the new anchor origin. While ApplyAnchors runs, the origin is
    // kept, so successive parent sizes are all measured from the same base.
    if (!FAnchoring) UpdateAnchorOrigin();
    Invalidate();
    // From here on, messages and Resize run host code that may free the control.
    TControlRef<TControl> self(this);
    if (FWindowed) {
        // A windowed control learns of a move through WM_MOVE and of a size through WM_SIZE
        // carrying its client size, each packed as two 16-bit halves.
        if (moved) Perform(WM_MOVE, 0, MakeLParam(std::uint16_t(FLeft), std::uint16_t(FTop)));
        if (sized && self) Perform(WM_SIZE, 0, MakeLParam(std::uint16_t(ClientWidth()), std::uint16_t(ClientHeight())));
    } else if (sized && !ComponentState().Contains(csLoading)) {
        Resize();
    }
    // During anchoring the parent is already laying out, so no further alignment is requested.
    if (self && !FAnchoring) RequestAlign();
}

// The base client area is the whole bounds; overrides narrow it.
TRect TControl::ClientRect() const { return TRect{0, 0, FWidth, FHeight}; }

// Keeps the non-client difference: width 100 with client width 90, asked for 120, gives width 130.
void TControl::SetClientWidth(int value) { SetWidth(FWidth - ClientWidth() + value); }

void TControl::SetClientHeight(int value) { SetHeight(FHeight - ClientHeight() + value); }

TPoint TControl::ClientOrigin() const {
    // The root's own position serves as its client origin; each level below adds its Left and Top.
    if (FParent == nullptr) return TPoint{FLeft, FTop};
    const TPoint p = FParent->ClientOrigin();
    return TPoint{p.X + FLeft, p.Y + FTop};
}

TPoint TControl::ClientToScreen(TPoint p) const {
    const TPoint o = ClientOrigin();
    return TPoint{p.X + o.X, p.Y + o.Y};
}

TPoint TControl::ScreenToClient(TPoint p) const {
    const TPoint o = ClientOrigin();
    return TPoint{p.X - o.X, p.Y - o.Y};
}

// ---- Alignment and anchors ----------------------------------------------------

void TControl::SetAlign(TAlign value) {
    if (FAlign == value) return;
    FAlign = value;
    // Leaving alignment keeps the bounds the alignment gave, as the new anchor origin.
    if (value == alNone) UpdateAnchorOrigin();
    // Calls Realign rather than RequestAlign because the new value may be alNone, and
    // AlignControl's default realigns only for an aligned child.
    if (FParent != nullptr) FParent->Realign();
}

void TControl::SetAnchors(TAnchors value) {
    if (FAnchors == value) return;
    FAnchors = value;
    // The current bounds and parent size become the base later anchor passes measure from.
    UpdateAnchorOrigin();
    // A scrolling parent counts children by their anchors.
    RequestAlign();
}

void TControl::SetAlignWithMargins(bool value) {
    if (FAlignWithMargins == value) return;
    FAlignWithMargins = value;
    RequestAlign();
}

void TControl::MarginsChanged(TObject*) {
    // Margins only affect layout when the control aligns with them.
    if (FAlignWithMargins) RequestAlign();
}

void TControl::RequestAlign() {
    // A control without a parent has no layout to update.
    if (FParent != nullptr) FParent->AlignControl(this);
}

void TControl::UpdateAnchorOrigin() {
    FAnchorBounds = BoundsRect();
    // Without a parent the recorded parent size is zero.
    FAnchorParentSize = FParent == nullptr ? TSize{} : TSize{FParent->ClientWidth(), FParent->ClientHeight()};
}

namespace {

// One axis of the anchor rule: the new start and extent of a control whose
// start and extent were `start`, `extent` when its parent was `oldSize` long.
std::pair<int, int> AnchorAxis(bool nearEdge, bool farEdge, int start, int extent, int oldSize, int newSize) {
    // Trace with start 10, extent 50 and parent 200 to 260 (delta 60): both edges give (10, 110);
    // only the far edge gives (70, 50); neither edge gives (40, 50).
    const int delta = newSize - oldSize;
    if (farEdge) return nearEdge ? std::pair{start, extent + delta} : std::pair{start + delta, extent};
    // Neither edge anchored keeps the control centred by moving it half the change; integer
    // division truncates, so a delta of -5 moves it by -2.
    if (!nearEdge) return {start + delta / 2, extent};
    return {start, extent};
}

}  // namespace

void TControl::ApplyAnchors(TSize parentSize) {
    // The usual left-top anchoring needs no adjustment and costs no SetBounds.
    if (FAnchors == TAnchors{akLeft, akTop}) return;
    const TRect& b = FAnchorBounds;
    const auto [left, width] = AnchorAxis(FAnchors.Contains(akLeft), FAnchors.Contains(akRight), b.Left, b.Width(),
                                          FAnchorParentSize.cx, parentSize.cx);
    const auto [top, height] = AnchorAxis(FAnchors.Contains(akTop), FAnchors.Contains(akBottom), b.Top, b.Height(),
                                          FAnchorParentSize.cy, parentSize.cy);
    // The flag stops SetBounds from resetting the anchor origin and from asking the parent to
    // realign while the parent lays out.
    FAnchoring = true;
    try {
        SetBounds(left, top, width, height);
    } catch (...) {
        // Cleared on failure too, or later user-driven changes would stop updating the origin.
        FAnchoring = false;
        throw;
    }
    FAnchoring = false;
}

// ---- Visibility, enabling, colour, font, bidi, hints ---------------------------

void TControl::SetVisible(bool value) {
    if (FVisible == value) return;
    // The old area is invalidated while FVisible is still true, since InvalidateRect ignores a
    // hidden control. When the control is being shown, the Invalidate after the message covers it.
    if (FParent != nullptr && FVisible) FParent->InvalidateRect(BoundsRect());
    FVisible = value;
    TControlRef<TControl> self(this);
    // A handler of this message may free the control, so nothing after it runs unless the
    // reference is still set.
    Perform(CM_VISIBLECHANGED, value ? 1 : 0);
    if (!self) return;
    Invalidate();
    RequestAlign();
}

bool TControl::Showing() const {
    // Walks up to the root; every level must be visible, the root included.
    for (const TControl* c = this; c != nullptr; c = c->FParent)
        if (!c->FVisible) return false;
    return true;
}

void TControl::SetEnabled(bool value) {
    if (FEnabled == value) return;
    FEnabled = value;
    Perform(CM_ENABLEDCHANGED);
}

void TControl::SetColor(TColor value) {
    // Setting a colour, even an equal one, turns ParentColor off. CMParentColorChanged relies on
    // this order and sets the flag back afterwards.
    if (FColor == value) {
        FParentColor = false;
        return;
    }
    FColor = value;
    FParentColor = false;
    Perform(CM_COLORCHANGED);
}

void TControl::SetParentColor(bool value) {
    if (FParentColor == value) return;
    FParentColor = value;
    // Turning the flag on pulls the parent's colour at once; turning it off keeps the current
    // colour.
    if (value && FParent != nullptr) Perform(CM_PARENTCOLORCHANGED);
}

void TControl::SetParentFont(bool value) {
    if (FParentFont == value) return;
    FParentFont = value;
    if (value && FParent != nullptr) Perform(CM_PARENTFONTCHANGED);
}

void TControl::FontChanged(TObject*) {
    // Every font change, including a copy of the parent's font, turns ParentFont off;
    // CMParentFontChanged restores the flag.
    FParentFont = false;
    Perform(CM_FONTCHANGED);
}

void TControl::SetBiDiMode(TBiDiMode value) {
    // Cleared before the equality test, so even an unchanged mode marks the control as having its
    // own.
    FParentBiDiMode = false;
    if (FBiDiMode == value) return;
    FBiDiMode = value;
    Perform(CM_BIDIMODECHANGED);
}

void TControl::SetParentBiDiMode(bool value) {
    if (FParentBiDiMode == value) return;
    FParentBiDiMode = value;
    if (value && FParent != nullptr) Perform(CM_PARENTBIDIMODECHANGED);
}

void TControl::SetShowHint(bool value) {
    // Same rule as BiDiMode: an explicit value stops following the parent.
    FParentShowHint = false;
    if (FShowHint == value) return;
    FShowHint = value;
    Perform(CM_SHOWHINTCHANGED);
}

void TControl::SetParentShowHint(bool value) {
    if (FParentShowHint == value) return;
    FParentShowHint = value;
    if (value && FParent != nullptr) Perform(CM_PARENTSHOWHINTCHANGED);
}

void TControl::SetCursor(TCursor value) {
    if (FCursor == value) return;
    FCursor = value;
    Perform(CM_CURSORCHANGED);
}

void TControl::SetText(const String& value) {
    if (FText == value) return;
    FText = value;
    Perform(CM_TEXTCHANGED);
}

void TControl::InheritFromParent() {
    if (FParent == nullptr) return;
    // Each message may run an override that frees the control, so the reference is checked before
    // every send.
    TControlRef<TControl> self(this);
    for (UINT msg : {CM_PARENTCOLORCHANGED, CM_PARENTFONTCHANGED, CM_PARENTBIDIMODECHANGED, CM_PARENTSHOWHINTCHANGED}) {
        if (!self) return;
        Perform(msg);
    }
}

void TControl::Loaded() {
    // After form data is read, controls still following their parent take its colour, font, bidi
    // mode and hint flag.
    inherited::Loaded();
    InheritFromParent();
}

// ---- Painting requests ----------------------------------------------------------

void TControl::Invalidate() { InvalidateRect(ClientRect()); }

void TControl::InvalidateRect(const TRect& rect) {
    // A hidden or parentless control marks nothing; this control's own Visible is checked, not its
    // parents'.
    if (!FVisible || FParent == nullptr) return;
    // Moves the rectangle by the control's position into the parent's client coordinates before
    // handing it on.
    FParent->InvalidateRect(Offset(rect, FLeft, FTop));
}

void TControl::Update() {
    // Painting is done through the form; a control not on a form paints nothing now.
    if (TCustomForm* form = ParentForm()) form->Update();
}

void TControl::Repaint() {
    Invalidate();
    Update();
}

// ---- Messages -----------------------------------------------------------------

LRESULT TControl::Perform(UINT Msg, WPARAM WParam, LPARAM LParam) {
    // Result starts at 0, which is what an unhandled message returns.
    TMessage m{Msg, WParam, LParam, 0};
    FWindowProc(m);
    return m.Result;
}

LRESULT TControl::Perform(TMessage& Message) {
    FWindowProc(Message);
    return Message.Result;
}

void TControl::WndProc(TMessage& Message) { Dispatch(Message); }

// Messages not listed here go to DefaultHandler; TWinControl overrides Dispatch with its own set.
void TControl::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
        case WM_LBUTTONDOWN: WMLButtonDown(Message); break;
        case WM_LBUTTONUP: WMLButtonUp(Message); break;
        case WM_LBUTTONDBLCLK: WMLButtonDblClk(Message); break;
        case WM_RBUTTONDOWN: WMRButtonDown(Message); break;
        case WM_RBUTTONUP: WMRButtonUp(Message); break;
        case WM_RBUTTONDBLCLK: WMRButtonDblClk(Message); break;
        case WM_MBUTTONDOWN: WMMButtonDown(Message); break;
        case WM_MBUTTONUP: WMMButtonUp(Message); break;
        case WM_MBUTTONDBLCLK: WMMButtonDblClk(Message); break;
        case WM_MOUSEMOVE: WMMouseMove(Message); break;
        case WM_MOUSEWHEEL: WMMouseWheel(Message); break;
        case WM_MOUSEHWHEEL: WMMouseHWheel(Message); break;
        case WM_CANCELMODE: WMCancelMode(Message); break;
        case WM_CONTEXTMENU: WMContextMenu(Message); break;
        case CM_ENABLEDCHANGED: CMEnabledChanged(Message); break;
        case CM_VISIBLECHANGED: CMVisibleChanged(Message); break;
        case CM_TEXTCHANGED: CMTextChanged(Message); break;
        case CM_FONTCHANGED: CMFontChanged(Message); break;
        case CM_COLORCHANGED: CMColorChanged(Message); break;
        case CM_PARENTFONTCHANGED: CMParentFontChanged(Message); break;
        case CM_PARENTCOLORCHANGED: CMParentColorChanged(Message); break;
        case CM_BIDIMODECHANGED: CMBiDiModeChanged(Message); break;
        case CM_PARENTBIDIMODECHANGED: CMParentBiDiModeChanged(Message); break;
        case CM_PARENTSHOWHINTCHANGED: CMParentShowHintChanged(Message); break;
        case CM_SHOWHINTCHANGED: CMShowHintChanged(Message); break;
        case CM_MOUSEENTER: CMMouseEnter(Message); break;
        case CM_MOUSELEAVE: CMMouseLeave(Message); break;
        case CM_HINTSHOW: CMHintShow(Message); break;
        default: DefaultHandler(Message); break;
    }
}

void TControl::DefaultHandler(TMessage& Message) {
    // The native window procedure hands a wheel or context-menu message
    // nobody used to the parent.
    const bool toParent =
        Message.Msg == WM_MOUSEWHEEL || Message.Msg == WM_MOUSEHWHEEL || Message.Msg == WM_CONTEXTMENU;
    // Forwarding through the parent's Perform lets the parent's WindowProc and handlers see the
    // message, and it keeps climbing until someone handles it or the root is reached.
    if (toParent && FParent != nullptr)
        Message.Result = FParent->Perform(Message.Msg, Message.WParam, Message.LParam);
}

TPopupMenu* TControl::GetPopupMenu() const { return FPopupMenu.Get(); }
// FPopupMenu is a component reference, so GetPopupMenu reads null when none was set.
void TControl::SetPopupMenu(TPopupMenu* value) { FPopupMenu.Set(value); }

TPoint TControl::ContextMenuPoint(const TMessage& Message) const {
    // From the keyboard: below the control, at the side its text starts.
    if (Message.LParam == -1) return ClientToScreen(Point(UseRightToLeftAlignment() ? GetWidth() : 0, GetHeight()));
    return LParamToPoint(Message.LParam);
}

void TControl::WMContextMenu(TMessage& Message) {
    TPopupMenu* menu = FPopupMenu.Get();
    // No menu, or one that does not pop up by itself, passes the request towards the parent.
    if (menu == nullptr || !menu->GetAutoPopup()) {
        DefaultHandler(Message);
        return;
    }
    const TPoint at = ContextMenuPoint(Message);
    // The menu learns its control before it shows, so its handlers can see which control asked.
    menu->SetPopupComponent(this);
    menu->Popup(at.X, at.Y);
    // A Result of 1 marks the request as taken, so it climbs no further.
    Message.Result = 1;
}

bool TControl::MouseCapture() const { return GetCaptureControl() == this; }

void TControl::SetMouseCapture(bool value) {
    // Changes capture only when the state differs, so releasing without holding it leaves another
    // control's capture alone.
    if (MouseCapture() == value) return;
    SetCaptureControl(value ? this : nullptr);
}

// ---- Mouse messages -----------------------------------------------------------

void TControl::WMLButtonDown(TMessage& Message) { ButtonDown(Message, mbLeft, false); }
void TControl::WMLButtonUp(TMessage& Message) { ButtonUp(Message, mbLeft); }
void TControl::WMLButtonDblClk(TMessage& Message) { ButtonDown(Message, mbLeft, true); }
void TControl::WMRButtonDown(TMessage& Message) { ButtonDown(Message, mbRight, false); }
void TControl::WMRButtonUp(TMessage& Message) { ButtonUp(Message, mbRight); }
void TControl::WMRButtonDblClk(TMessage& Message) { ButtonDown(Message, mbRight, true); }
void TControl::WMMButtonDown(TMessage& Message) { ButtonDown(Message, mbMiddle, false); }
void TControl::WMMButtonUp(TMessage& Message) { ButtonUp(Message, mbMiddle); }
void TControl::WMMButtonDblClk(TMessage& Message) { ButtonDown(Message, mbMiddle, true); }

void TControl::ButtonDown(TMessage& Message, TMouseButton Button, bool isDouble) {
    TControlRef<TControl> self(this);
    // Default handling runs first, and the control may be gone afterwards.
    DefaultHandler(Message);
    if (!self) return;
    if (FControlStyle.Contains(csCaptureMouse)) SetMouseCapture(true);
    if (Button == mbLeft) {
        FControlState.Include(csLButtonDown);
        if (FControlStyle.Contains(csClickEvents)) {
            // A double click raises DblClick but sets no csClicked, so its release produces no
            // Click.
            if (isDouble) {
                DblClick();
                if (!self) return;
            } else {
                FControlState.Include(csClicked);
            }
        }
    }
    // ssDouble is added to the shift state only for the double-click press.
    DoMouseDown(Message, Button, isDouble ? TShiftState{ssDouble} : TShiftState{});
}

void TControl::ButtonUp(TMessage& Message, TMouseButton Button) {
    TControlRef<TControl> self(this);
    DefaultHandler(Message);
    // Every step below depends on the control still existing after default handling.
    if (!self) return;
    if (FControlStyle.Contains(csCaptureMouse)) SetMouseCapture(false);
    if (Button == mbLeft) {
        FControlState.Exclude(csLButtonDown);
        if (FControlState.Contains(csClicked)) {
            FControlState.Exclude(csClicked);
            // A click needs the release inside the client area: with ClientRect (0, 0, 50, 20), a
            // release at (60, 5) gives no Click.
            if (PtInRect(ClientRect(), LParamToPoint(Message.LParam))) {
                Click();
                if (!self) return;
            }
        }
    }
    DoMouseUp(Message, Button);
    // The right button's release asks for the context menu, after OnMouseUp.
    if (self && Button == mbRight)
        Perform(WM_CONTEXTMENU, 0, PointToLParam(ClientToScreen(LParamToPoint(Message.LParam))));
}

void TControl::DoMouseDown(TMessage& Message, TMouseButton Button, TShiftState Shift) {
    // csNoStdEvents suppresses the On... events; the state changes in ButtonDown still happen.
    if (FControlStyle.Contains(csNoStdEvents)) return;
    const TPoint p = LParamToPoint(Message.LParam);
    // Button and key flags from WParam merge with the extra shift passed in.
    MouseDown(Button, KeysToShiftState(KeyStateOf(Message.WParam)) | Shift, p.X, p.Y);
}

void TControl::DoMouseUp(TMessage& Message, TMouseButton Button) {
    if (FControlStyle.Contains(csNoStdEvents)) return;
    const TPoint p = LParamToPoint(Message.LParam);
    MouseUp(Button, KeysToShiftState(KeyStateOf(Message.WParam)), p.X, p.Y);
}

void TControl::WMMouseMove(TMessage& Message) {
    if (FControlStyle.Contains(csNoStdEvents)) return;
    const TPoint p = LParamToPoint(Message.LParam);
    MouseMove(KeysToShiftState(KeyStateOf(Message.WParam)), p.X, p.Y);
}

void TControl::WMMouseWheel(TMessage& Message) {
    TControlRef<TControl> self(this);
    const TShiftState shift = KeysToShiftState(KeyStateOf(Message.WParam));
    // Only an unhandled wheel, on a control that still exists, climbs to the parent.
    if (!DoMouseWheel(shift, WheelDeltaOf(Message.WParam), LParamToPoint(Message.LParam)) && self)
        DefaultHandler(Message);
}

// The horizontal wheel has no event here and goes straight towards the parent.
void TControl::WMMouseHWheel(TMessage& Message) { DefaultHandler(Message); }

void TControl::WMCancelMode(TMessage& Message) {
    // Dropping capture and the pending click means a later release produces no Click.
    SetMouseCapture(false);
    FControlState.Exclude(csClicked);
    FControlState.Exclude(csLButtonDown);
}

// ---- Notifications ------------------------------------------------------------

void TControl::CMEnabledChanged(TMessage&) { Invalidate(); }
// Empty base handlers are hooks that subclasses override.
void TControl::CMVisibleChanged(TMessage&) {}
void TControl::CMTextChanged(TMessage&) { Invalidate(); }
void TControl::CMFontChanged(TMessage&) { Invalidate(); }
void TControl::CMColorChanged(TMessage&) { Invalidate(); }
void TControl::CMBiDiModeChanged(TMessage&) { Invalidate(); }
void TControl::CMMouseEnter(TMessage&) {}
void TControl::CMMouseLeave(TMessage&) {}
void TControl::CMHintShow(TMessage&) {}

void TControl::CMParentFontChanged(TMessage&) {
    // Only a control that follows its parent copies the parent's font.
    if (!FParentFont || FParent == nullptr) return;
    FFont.Assign(FParent->GetFont());
    // The copy above ran FontChanged, which turned the flag off; it is set again here.
    FParentFont = true;
}

void TControl::CMParentColorChanged(TMessage&) {
    if (!FParentColor || FParent == nullptr) return;
    // SetColor turned ParentColor off; the next line turns it back on.
    SetColor(FParent->FColor);
    FParentColor = true;
}

void TControl::CMParentBiDiModeChanged(TMessage&) {
    if (!FParentBiDiMode || FParent == nullptr) return;
    // Same pattern as colour: SetBiDiMode clears the flag, and it is restored here.
    SetBiDiMode(FParent->FBiDiMode);
    FParentBiDiMode = true;
}

void TControl::CMParentShowHintChanged(TMessage&) {
    if (!FParentShowHint || FParent == nullptr) return;
    // Same pattern: SetShowHint clears the flag, and it is restored here.
    SetShowHint(FParent->FShowHint);
    FParentShowHint = true;
}

void TControl::CMShowHintChanged(TMessage&) {}

// ---- Behaviour ----------------------------------------------------------------

void TControl::Click() {
    // When no handler was ever set, Handlers() gives an empty block, so the test is simply on an
    // empty function.
    if (const auto& handler = Handlers().OnClick) handler(this);
}

void TControl::DblClick() {
    if (const auto& handler = Handlers().OnDblClick) handler(this);
}

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (const auto& handler = Handlers().OnMouseDown) handler(this, Button, Shift, X, Y);
}

void TControl::MouseMove(TShiftState Shift, int X, int Y) {
    if (const auto& handler = Handlers().OnMouseMove) handler(this, Shift, X, Y);
}

void TControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (const auto& handler = Handlers().OnMouseUp) handler(this, Button, Shift, X, Y);
}

bool TControl::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) {
    // `handled` starts false and is set only by the host's handler.
    bool handled = false;
    TControlRef<TControl> self(this);
    if (const auto& handler = Handlers().OnMouseWheel) handler(this, Shift, WheelDelta, MousePos, handled);
    // A delta of 0 raises no up or down event. A handled wheel, or a control freed by the handler,
    // ends the call here.
    if (handled || !self || WheelDelta == 0) return handled;
    // A negative delta such as -3 goes to DoMouseWheelDown; a positive one goes to DoMouseWheelUp.
    return WheelDelta < 0 ? DoMouseWheelDown(Shift, MousePos) : DoMouseWheelUp(Shift, MousePos);
}

bool TControl::DoMouseWheelDown(TShiftState Shift, TPoint MousePos) {
    bool handled = false;
    if (const auto& handler = Handlers().OnMouseWheelDown) handler(this, Shift, MousePos, handled);
    // False when no handler is set, so the wheel goes on to the parent.
    return handled;
}

bool TControl::DoMouseWheelUp(TShiftState Shift, TPoint MousePos) {
    bool handled = false;
    if (const auto& handler = Handlers().OnMouseWheelUp) handler(this, Shift, MousePos, handled);
    return handled;
}

void TControl::Change() {
    if (const auto& handler = Handlers().OnChange) handler(this);
}

void TControl::Resize() {
    // Called from SetBounds for windowless controls after a size change, never while loading.
    if (const auto& handler = Handlers().OnResize) handler(this);
}

}  // namespace zelan
