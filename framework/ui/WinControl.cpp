/*
 * Implements windowed controls. Each one holds its children in z-order (last on top) and its
 * windowed children in a tab list, and takes a counted handle registered in a handle-to-control
 * table, so FindControl can map a handle back. Creating a handle creates the handles of the
 * windowed children in tab order; destroying it takes them down unless the parent itself is being
 * destroyed. Layout goes through Realign, which only marks alignment as needed while it is held,
 * and otherwise applies anchors and then docks aligned children kind by kind. Key messages pass
 * the parent form's preview, then the control's handlers, then DefaultHandler unless the key was
 * zeroed.
 */
#include <algorithm>
#include <bit>
#include <cstdint>
#include <tuple>
#include <vector>

#include "framework/classes/ClassRegistry.h"
#include "framework/ui/Controls.h"
#include "framework/ui/Forms.h"
#include "framework/ui/Input.h"
#include "framework/rtl/Exceptions.h"
#include "framework/rtl/SysUtils.h"

namespace zelan {

ZELAN_IMPLEMENT_CLASS(TWinControl)

namespace {

// Handle -> control: one flat table with linear probing, so making and
// destroying a window allocates nothing and touches one slot and its
// neighbours. Handles count up, so they are scattered over the slots
// (Fibonacci hashing) rather than packed into one long run.
class THandleMap {
public:
    // Probes from the handle's home slot up to the first free slot. Erase closes gaps, so every
    // entry lies in the unbroken run that starts at its home.
    TWinControl* Find(HWND handle) const {
        // An empty table may have no slots at all, and probing would then index an empty vector.
        if (FCount == 0) return nullptr;
        for (std::size_t i = Home(handle); FSlots[i].Control != nullptr; i = Next(i))
            if (FSlots[i].Handle == handle) return FSlots[i].Control;
        return nullptr;
    }
    // `handle` is new.
    void Insert(HWND handle, TWinControl* control) {
        // Grows before the table passes half full, so every probe meets a free slot. The first
        // insert grows from no slots to 64; the 33rd grows 64 slots to 128.
        if (2 * (FCount + 1) > FSlots.size()) Grow();
        Place({handle, control});
        ++FCount;
    }
    void Erase(HWND handle) {
        if (FCount == 0) return;
        std::size_t i = Home(handle);
        while (FSlots[i].Control != nullptr && FSlots[i].Handle != handle) i = Next(i);
        // The probe reached a free slot, so the handle is not in the table.
        if (FSlots[i].Control == nullptr) return;
        // No tombstones: move back each later slot of the run whose home lies
        // at or before the freed one.
        for (std::size_t j = Next(i); FSlots[j].Control != nullptr; j = Next(j)) {
            const std::size_t home = Home(FSlots[j].Handle);
            // An entry may stay where it is when its home lies cyclically in (i, j]: the gap at i
            // does not cut it off from its home. With 64 slots, i=62 and j=1 after wrapping: home
            // 63 stays, while home 61 must move back into 62.
            const bool stays = i <= j ? (i < home && home <= j) : (i < home || home <= j);
            if (stays) continue;
            // The entry moves into the gap, and its old slot becomes the gap that later entries
            // may fill.
            FSlots[i] = FSlots[j];
            i = j;
        }
        // The last gap left in the run is freed.
        FSlots[i] = TSlot{};
        --FCount;
    }

private:
    struct TSlot {
        HWND Handle = NullHandle;
        TWinControl* Control = nullptr;  // null: free
    };
    std::size_t Home(HWND handle) const {
        // Keeps the top log2(size) bits of the product, so handles that count up spread over the
        // slots. With 64 slots FShift is 58, so homes range from 0 to 63.
        return static_cast<std::size_t>((static_cast<std::uint64_t>(handle) * 0x9E3779B97F4A7C15ull) >> FShift);
    }
    // Wraps past the last slot; this relies on the size being a power of two.
    std::size_t Next(std::size_t i) const { return (i + 1) & (FSlots.size() - 1); }
    void Place(TSlot slot) {
        std::size_t i = Home(slot.Handle);
        while (FSlots[i].Control != nullptr) i = Next(i);
        FSlots[i] = slot;
    }
    void Grow() {
        // The new, empty vector is swapped in, and each old entry is placed again under the new
        // shift.
        std::vector<TSlot> old(FSlots.empty() ? 64 : 2 * FSlots.size());
        old.swap(FSlots);
        // For 128 slots countr_zero gives 7, so the shift is 57.
        FShift = 64 - std::countr_zero(FSlots.size());
        for (const TSlot& slot : old)
            if (slot.Control != nullptr) Place(slot);
    }

    std::vector<TSlot> FSlots;  // a power of two in size, at most half full
    int FShift = 64;            // 64 - log2(size)
    std::size_t FCount = 0;
};

// Never destroyed, so controls that outlive static destruction still find it.
THandleMap& HandleMap() {
    static auto* map = new THandleMap;
    return *map;
}

// Handles are never reused, so a stale one finds nothing.
HWND NewHandle() {
    static std::uintptr_t last = 0;
    // Counting starts at 1. Every call returns a handle never returned before.
    return HWND{++last};
}

// The children as they are now, held so that a handler freeing one is noticed.
std::vector<TControlRef<TControl>> Snapshot(const std::vector<TControl*>& controls) {
    return {controls.begin(), controls.end()};
}

}  // namespace

TWinControl* FindControl(HWND handle) {
    // The null handle is never registered, so it is answered without a lookup.
    if (handle == NullHandle) return nullptr;
    return HandleMap().Find(handle);
}

// ---- Life and properties -------------------------------------------------------

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {
    // Being windowed puts the control into its parent's tab list and lets the parent create its
    // handle.
    FWindowed = true;
    // Padding bounds the area that aligned children share, so any change to it realigns them.
    FPadding.SetOnChange([this](TObject*) { Realign(); });
}

TWinControl::~TWinControl() {
    FAlive.End();
    // The control leaves its parent first, so the parent's tab list, focus and layout forget it
    // before the control's handle goes.
    if (FParent != nullptr) FParent->RemoveControl(this);
    DestroyHandle();
    // A child goes with its parent. When its owner is this control or is
    // going too, the owner frees it, in one sweep without the removal
    // notifications that freeing each one alone would send to the whole tree.
    while (!FControls.empty()) {
        // Taking the last child first matches RemoveControl's search from the end.
        TControl* child = FControls.back();
        RemoveControl(child);
        const TComponent* owner = child->Owner();
        // A child owned by this control, or by an owner that is being destroyed, is left for that
        // owner to free. Unowned children and children of other owners are deleted here.
        if (owner != this && (owner == nullptr || !owner->ComponentState().Contains(csDestroying))) delete child;
    }
}

void TWinControl::DefineProperties(TPropertyDefiner<TWinControl>& p) {
    p.Object(u"Padding", &TWinControl::GetPadding);
    p.Property(u"TabOrder", &TWinControl::GetTabOrder, &TWinControl::SetTabOrder).Default(-1);
    p.Property(u"TabStop", &TWinControl::GetTabStop, &TWinControl::SetTabStop).Default(false);
    p.Property(u"OnEnter", &TWinControl::GetOnEnter, &TWinControl::SetOnEnter);
    p.Property(u"OnExit", &TWinControl::GetOnExit, &TWinControl::SetOnExit);
    p.Property(u"OnKeyDown", &TWinControl::GetOnKeyDown, &TWinControl::SetOnKeyDown);
    p.Property(u"OnKeyPress", &TWinControl::GetOnKeyPress, &TWinControl::SetOnKeyPress);
    p.Property(u"OnKeyUp", &TWinControl::GetOnKeyUp, &TWinControl::SetOnKeyUp);
}

void TWinControl::Loaded() {
    inherited::Loaded();
    // A tab order read after the parent finished loading is applied at once; otherwise the
    // parent's own Loaded applies it together with the siblings.
    if (FPendingTabOrder >= 0 && FParent != nullptr && !FParent->ComponentState().Contains(csLoading)) {
        const int order = std::exchange(FPendingTabOrder, -1);
        SetTabOrder(order);
    }
    // Then this control's windowed children take their pending orders in one sort.
    ApplyPendingTabOrders();
    // Children read with the form stand where the data put them, for the size
    // the data gave; children the control made itself (not loading) were
    // placed for its size then, so their anchors follow the loaded size.
    for (TControl* c : FControls)
        if (c->ComponentState().Contains(csLoading)) c->UpdateAnchorOrigin();
    Realign();
}

// ---- Children -------------------------------------------------------------------

TControl* TWinControl::Controls(int index) const {
    // Valid indexes run from 0 to ControlCount()-1; any other index raises EListError.
    if (index < 0 || index >= ControlCount())
        throw EListError(u"List index out of bounds (" + IntToStr(index) + u")");
    return FControls[static_cast<std::size_t>(index)];
}

bool TWinControl::ContainsControl(const TControl* control) const {
    // A control contains itself; null is contained by nothing.
    return control != nullptr && (control == this || control->IsChildOf(this));
}

void TWinControl::InsertControl(TControl* control) {
    control->FParent = this;
    FControls.push_back(control);
    // A new windowed child joins the end of the tab list, so it tabs last.
    if (control->FWindowed) FTabList.push_back(static_cast<TWinControl*>(control));
    TControlRef<TControl> ref(control);
    // InheritFromParent can run handlers that free the child; the ref notices this and the
    // remaining steps are skipped.
    control->InheritFromParent();
    if (!ref) return;
    // The child gets a window only if the parent already has one. Otherwise the parent's CreateWnd
    // creates it later.
    if (control->FWindowed && HandleAllocated()) static_cast<TWinControl*>(control)->CreateHandle();
    control->UpdateAnchorOrigin();
    control->Invalidate();
    control->RequestAlign();
}

void TWinControl::RemoveControl(TControl* control) {
    // Children usually go last first: search from the end.
    const auto it = std::find(FControls.rbegin(), FControls.rend(), control);
    if (it == FControls.rend()) return;
    // A parent on its way out, alone or with its owner (which frees it next),
    // is neither repainted nor realigned for the children it loses.
    const bool going = Destroying() || GoingWithOwner();
    if (control->FVisible && !going) InvalidateRect(control->BoundsRect());
    if (control->FWindowed) {
        auto* w = static_cast<TWinControl*>(control);
        TCustomForm* form = ParentForm();
        // The form drops focus from the leaving window, unless the form itself is going.
        if (form != nullptr && !form->Destroying()) form->DefocusControl(w, true);
        // next(rit).base() turns the reverse match into the forward iterator of the same element.
        // Windowed children are always in the tab list, since InsertControl put them there.
        FTabList.erase(std::next(std::find(FTabList.rbegin(), FTabList.rend(), w)).base());
        // A window cannot live without its parent's.
        if (!w->Destroying()) w->DestroyHandle();
    }
    // Searched again rather than reusing the earlier iterator, which the calls in between could
    // have invalidated.
    FControls.erase(std::next(std::find(FControls.rbegin(), FControls.rend(), control)).base());
    control->FParent = nullptr;
    // AlignControl realigns only for aligned children or children with margins.
    if (!going) AlignControl(control);
}

void TWinControl::SetZOrder(TControl* control, bool topmost) {
    // The control must be a child. Topmost rotates it to the end, so it is drawn last and hit
    // first; otherwise it moves to the front. For example, [A,B,C] with B topmost gives [A,C,B],
    // and with B at the bottom gives [B,A,C].
    auto it = std::find(FControls.begin(), FControls.end(), control);
    if (topmost)
        std::rotate(it, it + 1, FControls.end());
    else
        std::rotate(FControls.begin(), it, it + 1);
    control->Invalidate();
}

TControl* TWinControl::ControlAtPos(TPoint pos, bool allowDisabled, bool allowWinControls) const {
    // Windowed children lie above the windowless ones; the last child is on top.
    for (bool windowed : {true, false}) {
        // With allowWinControls false, only windowless children can be found.
        if (windowed && !allowWinControls) continue;
        for (auto it = FControls.rbegin(); it != FControls.rend(); ++it) {
            const TControl* c = *it;
            if (c->FWindowed == windowed && c->FVisible && (allowDisabled || c->FEnabled) &&
                PtInRect(c->BoundsRect(), pos))
                return *it;
        }
    }
    return nullptr;
}

TControl* TWinControl::FindControlAt(TPoint pos) {
    TControl* c = ControlAtPos(pos, false);
    // A point over no visible, enabled child belongs to this control.
    if (c == nullptr) return this;
    // Recurses into a windowed child with the point converted to that child's client coordinates,
    // so the deepest control under the point is returned.
    if (c->FWindowed) return static_cast<TWinControl*>(c)->FindControlAt(c->ParentToClient(pos));
    return c;
}

void TWinControl::Broadcast(TMessage& Message) {
    for (const auto& child : Snapshot(FControls)) {
        if (TControl* c = child.Get()) c->Perform(Message);
        // A child that sets a nonzero Result stops the broadcast, and the children after it never
        // see the message.
        if (Message.Result != 0) return;
    }
}

void TWinControl::NotifyChildren(UINT Msg) {
    for (const auto& child : Snapshot(FControls))
        if (TControl* c = child.Get()) c->Perform(Msg);
}

void TWinControl::GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) {
    TComponent::GetChildren(proc, root);
    // Only children owned by the streaming root are reported, in z-order, after whatever the base
    // class reports.
    for (TControl* c : FControls)
        if (c->Owner() == root) proc(c);
}

// ---- Focus and tab order -----------------------------------------------------------

bool TWinControl::CanFocus() const {
    const TCustomForm* form = ParentForm();
    if (form == nullptr) return false;
    // Every control from this one up to the form, the form excluded, must be visible and enabled.
    for (const TControl* c = this; c != form; c = c->FParent)
        if (!c->FVisible || !c->FEnabled) return false;
    return true;
}

bool TWinControl::Focused() const {
    const TCustomForm* form = ParentForm();
    if (form == nullptr || !form->Active()) return false;
    // A form counts as focused when it has no focused control of its own, hence the comparison
    // with null when this control is the form.
    return form->FocusedControl() == (form == this ? nullptr : this);
}

void TWinControl::SetFocus() {
    TCustomForm* form = ParentForm();
    if (form == nullptr) throw EInvalidOperation(u"Control '" + Name() + u"' has no parent window");
    if (!CanFocus()) throw EInvalidOperation(u"Cannot focus a disabled or invisible window");
    // SetActiveControl may run enter and exit handlers that free the form, so the ref is checked
    // before the form is made active on the screen.
    TControlRef<TCustomForm> ref(form);
    form->SetActiveControl(this);
    if (ref && !form->Active() && form->GetVisible() && form->Activates()) Screen->SetActiveForm(form);
}

int TWinControl::GetTabOrder() const {
    if (FParent == nullptr) return -1;
    const auto& list = FParent->FTabList;
    // The position in the parent's tab list, where every windowed child is kept.
    return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

void TWinControl::SetTabOrder(int value) {
    // While form data is read the siblings may not exist yet; the parent's
    // Loaded puts everyone in place.
    if (ComponentState().Contains(csReading)) {
        FPendingTabOrder = value;
        return;
    }
    if (FParent == nullptr) return;
    auto& list = FParent->FTabList;
    const int count = static_cast<int>(list.size());
    // Out-of-range values, -1 included, move the control to the end. With 3 siblings, 7 becomes 2.
    if (value < 0 || value >= count) value = count - 1;
    list.erase(std::find(list.begin(), list.end(), this));
    // After the erase the list holds count-1 entries, so inserting at any value up to count-1
    // stays in range.
    list.insert(list.begin() + value, this);
}

void TWinControl::ApplyPendingTabOrders() {
    std::vector<std::tuple<int, int, TWinControl*>> keyed;
    for (int i = 0; i < static_cast<int>(FTabList.size()); ++i) {
        TWinControl* c = FTabList[static_cast<std::size_t>(i)];
        // The key is the pending order if one was read, else the current index; the index breaks
        // ties. For example, A (pending 2), B (none, index 1) and C (pending 0) give keys (2,0),
        // (1,1) and (0,2), so the order becomes C, B, A.
        keyed.emplace_back(c->FPendingTabOrder >= 0 ? c->FPendingTabOrder : i, i, c);
        c->FPendingTabOrder = -1;
    }
    std::sort(keyed.begin(), keyed.end());
    for (std::size_t i = 0; i < keyed.size(); ++i) FTabList[i] = std::get<2>(keyed[i]);
}

void TWinControl::GetTabOrderList(std::vector<TWinControl*>& list) const {
    // Depth first: each child comes before its own windowed descendants, giving the order Tab
    // walks through the whole subtree.
    for (TWinControl* c : FTabList) {
        list.push_back(c);
        c->GetTabOrderList(list);
    }
}

TWinControl* TWinControl::FindNextControl(TWinControl* current, bool goForward, bool checkTabStop,
                                          bool checkParent) const {
    std::vector<TWinControl*> list;
    GetTabOrderList(list);
    const int count = static_cast<int>(list.size());
    if (count == 0) return nullptr;
    int start = static_cast<int>(std::find(list.begin(), list.end(), current) - list.begin());
    // When current is not in the list, going forward starts at the last entry so the first step
    // lands on index 0, and going backward starts at 0 so the first step lands on the last entry.
    if (start == count) start = goForward ? count - 1 : 0;
    int i = start;
    do {
        // Steps cyclically. The start itself is tested last, and after a full lap with no match
        // the result is null.
        i = goForward ? (i + 1) % count : (i + count - 1) % count;
        TWinControl* c = list[static_cast<std::size_t>(i)];
        if (c->CanFocus() && (!checkTabStop || c->FTabStop) && (!checkParent || c->FParent == this)) return c;
    } while (i != start);
    return nullptr;
}

void TWinControl::SelectNext(TWinControl* current, bool goForward, bool checkTabStop) {
    // Without the tab-stop check, only direct children qualify, because checkParent is passed as
    // the opposite of checkTabStop.
    if (TWinControl* next = FindNextControl(current, goForward, checkTabStop, !checkTabStop)) next->SetFocus();
}

// ---- Handle ------------------------------------------------------------------------

HWND TWinControl::Handle() {
    // Creates the handle on first request.
    HandleNeeded();
    return FHandle;
}

void TWinControl::HandleNeeded() {
    if (!HandleAllocated()) CreateHandle();
}

void TWinControl::CreateHandle() {
    if (!HandleAllocated()) CreateWnd();
}

void TWinControl::DestroyHandle() {
    if (HandleAllocated()) DestroyWnd();
}

void TWinControl::RecreateWnd() {
    // Only a control that already has a handle is recreated.
    if (!HandleAllocated()) return;
    DestroyHandle();
    CreateHandle();
}

void TWinControl::CreateParams(TCreateParams& Params) {
    Params.Caption = GetText();
    // Every windowed control is a clipping child. Tab stop, visibility and enabled state are
    // mirrored as style bits.
    Params.Style = WS_CHILD | WS_CLIPSIBLINGS;
    if (FTabStop) Params.Style |= WS_TABSTOP;
    if (FVisible) Params.Style |= WS_VISIBLE;
    if (!FEnabled) Params.Style |= WS_DISABLED;
    if (UseRightToLeftReading()) Params.ExStyle |= WS_EX_RTLREADING;
    if (UseRightToLeftAlignment()) Params.ExStyle |= WS_EX_RIGHT | WS_EX_LEFTSCROLLBAR;
    Params.X = FLeft;
    Params.Y = FTop;
    Params.Width = FWidth;
    Params.Height = FHeight;
    // A control without a parent control is parented to FParentWindow.
    Params.WndParent = FParent != nullptr ? FParent->FHandle : FParentWindow;
    Params.WindowClass.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
}

void TWinControl::CreateWnd() {
    TCreateParams params;
    CreateParams(params);
    // The parameters are kept in FWindowParams, and the control takes a fresh handle registered
    // for FindControl.
    FWindowParams = params;
    FHandle = NewHandle();
    HandleMap().Insert(FHandle, this);
    // Children are created after the parent's handle exists, so their CreateParams read it as
    // WndParent.
    for (TWinControl* child : FTabList) child->CreateHandle();
}

void TWinControl::DestroyWnd() {
    // A control being destroyed takes each child's window down as it lets
    // the child go: one sweep over the children, not two.
    if (!Destroying())
        for (TWinControl* child : FTabList) child->DestroyHandle();
    HandleMap().Erase(FHandle);
    FHandle = NullHandle;
}

// ---- Layout ----------------------------------------------------------------------

void TWinControl::EnableAlign() {
    // Calls nest. Only the call that brings the level to zero runs a realign that was asked for
    // meanwhile, and calls made at zero are ignored.
    if (FAlignLevel > 0) --FAlignLevel;
    if (FAlignLevel == 0 && FControlState.Contains(csAlignmentNeeded)) Realign();
}

bool TWinControl::AlignmentHeld() const {
    return FAlignLevel > 0 || Destroying() || ComponentState().Contains(csLoading);
}

void TWinControl::Realign() {
    // While form data is read and loaded (every child's Loaded would align
    // all its siblings again), LoadCompleted aligns once.
    if (AlignmentHeld()) {
        FControlState.Include(csAlignmentNeeded);
        return;
    }
    AlignNow();
}

void TWinControl::LoadCompleted() {
    inherited::LoadCompleted();
    // After load, aligns once if a Realign was deferred and nothing else holds alignment.
    if (FAlignLevel == 0 && FControlState.Contains(csAlignmentNeeded)) AlignNow();
}

void TWinControl::AlignNow() {
    TRect r = ClientRect();
    // The area aligned children share is the client rectangle as AdjustClientRect leaves it, less
    // the padding.
    AdjustClientRect(r);
    r.Left += FPadding.GetLeft();
    r.Top += FPadding.GetTop();
    r.Right -= FPadding.GetRight();
    r.Bottom -= FPadding.GetBottom();
    // The raised level makes a Realign reached while children are placed only set the flag, which
    // is cleared when aligning ends. If aligning throws, the level is restored and the flag stays
    // set.
    ++FAlignLevel;
    try {
        AlignControls(r);
    } catch (...) {
        --FAlignLevel;
        throw;
    }
    --FAlignLevel;
    FControlState.Exclude(csAlignmentNeeded);
}

void TWinControl::AlignControls(TRect& Rect) {
    // Children moved by a handler meanwhile are held by reference; the lists
    // are reused from kind to kind, as aligning runs on every change.
    std::vector<TControlRef<TControl>> refs;
    // The client size is taken before any child moves, so every anchored child is placed against
    // the same size.
    const TSize client{ClientWidth(), ClientHeight()};
    for (TControl* c : FControls)
        if (c->FAlign == alNone && c->FAnchors != TAnchors{akLeft, akTop}) refs.emplace_back(c);
    for (const auto& ref : refs)
        if (TControl* c = ref.Get(); c != nullptr && c->FAlign == alNone) c->ApplyAnchors(client);

    // Each kind in its classic turn; within a kind, by the current position
    // from the edge it is aligned to (ties keep the z-order).
    const auto key = [](const TControl* c, TAlign a) {
        switch (a) {
            case alTop: return c->FTop;
            // The bottom and right kinds use the negated far edge, so the child nearest that edge
            // sorts first. Bottoms at 300 and 250 give keys -300 and -250, so the one at 300 is
            // docked first.
            case alBottom: return -(c->FTop + c->FHeight);
            case alLeft: return c->FLeft;
            case alRight: return -(c->FLeft + c->FWidth);
            default: return 0;
        }
    };
    std::vector<TControl*> list;
    for (TAlign a : {alTop, alBottom, alLeft, alRight, alClient}) {
        list.clear();
        for (TControl* c : FControls)
            if (c->FAlign == a && c->FVisible) list.push_back(c);
        if (list.empty()) continue;
        const auto before = [&](TControl* x, TControl* y) { return key(x, a) < key(y, a); };
        // Aligned once, a kind stays in order: sorting is then only a check.
        if (!std::is_sorted(list.begin(), list.end(), before)) std::stable_sort(list.begin(), list.end(), before);
        // Held by reference again, since placing one child can run handlers that free another.
        refs.assign(list.begin(), list.end());
        for (const auto& ref : refs)
            if (TControl* c = ref.Get()) PlaceAligned(c, a, Rect);
    }
}

void TWinControl::AlignControl(TControl* AControl) {
    // Free children without margins never change their siblings' layout, so they cause no realign.
    if (AControl->FAlign != alNone || AControl->FAlignWithMargins) Realign();
}

namespace {

// An edge of the space left for aligned controls, kept inside the geometry
// limit however many controls take their share of it.
int Edge(std::int64_t value) {
    // Sums are taken in 64 bits and clamped, so many heights and margins cannot overflow int.
    return static_cast<int>(std::clamp<std::int64_t>(value, -MaxCoordinate, MaxCoordinate));
}

}  // namespace

void TWinControl::PlaceAligned(TControl* c, TAlign align, TRect& r) {
    TRect m;
    if (c->FAlignWithMargins) {
        const TMargins& mg = c->FMargins;
        m = TRect{mg.GetLeft(), mg.GetTop(), mg.GetRight(), mg.GetBottom()};
    }
    // The space left for a child docked at the top, at the bottom or as client, never negative.
    const int width = std::max(r.Width() - m.Left - m.Right, 0);
    const int height = std::max(r.Height() - m.Top - m.Bottom, 0);
    switch (align) {
        case alTop:
            // For example, with r.Top 0, top margin 2, bottom margin 3 and height 20, the child
            // sits at y=2 and the remaining area starts at 25.
            c->SetBounds(r.Left + m.Left, r.Top + m.Top, width, c->FHeight);
            r.Top = Edge(std::int64_t{r.Top} + m.Top + c->FHeight + m.Bottom);
            break;
        case alBottom:
            // For example, with r.Bottom 400, margins 2 and 3, and height 20, the child sits at
            // y=377 and the remaining area ends at 375.
            c->SetBounds(r.Left + m.Left, r.Bottom - m.Bottom - c->FHeight, width, c->FHeight);
            r.Bottom = Edge(std::int64_t{r.Bottom} - m.Top - c->FHeight - m.Bottom);
            break;
        case alLeft:
            c->SetBounds(r.Left + m.Left, r.Top + m.Top, c->FWidth, height);
            r.Left = Edge(std::int64_t{r.Left} + m.Left + c->FWidth + m.Right);
            break;
        case alRight:
            c->SetBounds(r.Right - m.Right - c->FWidth, r.Top + m.Top, c->FWidth, height);
            r.Right = Edge(std::int64_t{r.Right} - m.Left - c->FWidth - m.Right);
            break;
        default:
            // The client kind fills what remains and leaves r unchanged, so several client
            // children overlap.
            c->SetBounds(r.Left + m.Left, r.Top + m.Top, width, height);
            break;
    }
}

// ---- Messages -----------------------------------------------------------------------

void TWinControl::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
        case WM_KEYDOWN: WMKeyDown(Message); break;
        case WM_KEYUP: WMKeyUp(Message); break;
        case WM_CHAR: WMChar(Message); break;
        case WM_SYSKEYDOWN: WMSysKeyDown(Message); break;
        case WM_SYSKEYUP: WMSysKeyUp(Message); break;
        case WM_SYSCHAR: WMSysChar(Message); break;
        case WM_GETDLGCODE: WMGetDlgCode(Message); break;
        case WM_SETFOCUS: WMSetFocus(Message); break;
        case WM_KILLFOCUS: WMKillFocus(Message); break;
        case WM_CUT: WMCut(Message); break;
        case WM_COPY: WMCopy(Message); break;
        case WM_PASTE: WMPaste(Message); break;
        case WM_CLEAR: WMClear(Message); break;
        case WM_SIZE: WMSize(Message); break;
        case WM_MOVE: WMMove(Message); break;
        case WM_TIMER: WMTimer(Message); break;
        case CM_ENTER: CMEnter(Message); break;
        case CM_EXIT: CMExit(Message); break;
        case CM_DIALOGKEY: CMDialogKey(Message); break;
        case CM_WANTSPECIALKEY: CMWantSpecialKey(Message); break;
        default: TControl::Dispatch(Message); break;
    }
}

void TWinControl::DefaultHandler(TMessage& Message) {
    // Native controls that take the keyboard focus take it on a left press.
    if ((Message.Msg == WM_LBUTTONDOWN || Message.Msg == WM_LBUTTONDBLCLK) && FTabStop && !Focused() && CanFocus()) {
        SetFocus();
        return;
    }
    // The Menu key and Shift+F10 ask for the context menu.
    const auto key = static_cast<Word>(Message.WParam);
    const bool menuKey = Message.Msg == WM_KEYDOWN && key == VK_APPS;
    // GetKeyState is negative while the key is held down.
    const bool shiftF10 = Message.Msg == WM_SYSKEYDOWN && key == VK_F10 && GetKeyState(VK_SHIFT) < 0;
    if (menuKey || shiftF10) {
        // A position of -1 marks the request as coming from the keyboard, the usual Win32
        // convention.
        Message.Result = Perform(WM_CONTEXTMENU, 0, -1);
        return;
    }
    TControl::DefaultHandler(Message);
}

void TWinControl::KeyMessage(TMessage& Message, bool (TWinControl::*step)(TMessage&)) {
    TControlRef<TWinControl> self(this);
    // Default handling runs only when the step did not consume the message and the control
    // survived its handlers.
    if (!(this->*step)(Message) && self) DefaultHandler(Message);
}

void TWinControl::WMKeyDown(TMessage& Message) { KeyMessage(Message, &TWinControl::DoKeyDown); }
void TWinControl::WMSysKeyDown(TMessage& Message) { KeyMessage(Message, &TWinControl::DoKeyDown); }
void TWinControl::WMKeyUp(TMessage& Message) { KeyMessage(Message, &TWinControl::DoKeyUp); }
void TWinControl::WMSysKeyUp(TMessage& Message) { KeyMessage(Message, &TWinControl::DoKeyUp); }
void TWinControl::WMChar(TMessage& Message) { KeyMessage(Message, &TWinControl::DoKeyPress); }
void TWinControl::WMSysChar(TMessage& Message) { KeyMessage(Message, &TWinControl::DoKeyPress); }

bool TWinControl::PreviewedByForm(TMessage& Message, bool (TWinControl::*step)(TMessage&)) {
    TCustomForm* form = ParentForm();
    if (form == nullptr || form == this || !form->GetKeyPreview()) return false;
    TControlRef<TWinControl> self(this);
    // The form runs the same step first; the message counts as handled when the form consumed it
    // or a handler freed this control.
    return (static_cast<TWinControl*>(form)->*step)(Message) || !self;
}

bool TWinControl::DoKeyDown(TMessage& Message) {
    return KeyStep(Message, &TWinControl::DoKeyDown, &TWinControl::KeyDown);
}

bool TWinControl::DoKeyUp(TMessage& Message) { return KeyStep(Message, &TWinControl::DoKeyUp, &TWinControl::KeyUp); }

bool TWinControl::KeyStep(TMessage& Message, bool (TWinControl::*step)(TMessage&),
                          void (TWinControl::*handler)(Word&, TShiftState)) {
    if (PreviewedByForm(Message, step)) return true;
    // With csNoStdEvents the handlers are skipped, and the key is left to DefaultHandler.
    if (FControlStyle.Contains(csNoStdEvents)) return false;
    Word key = static_cast<Word>(Message.WParam);
    (this->*handler)(key, KeyDataToShiftState(Message.LParam));
    Message.WParam = key;
    // Handlers may change the key. A key set to 0 is consumed and skips default handling.
    return key == 0;
}

bool TWinControl::DoKeyPress(TMessage& Message) {
    if (PreviewedByForm(Message, &TWinControl::DoKeyPress)) return true;
    if (FControlStyle.Contains(csNoStdEvents)) return false;
    Char key = static_cast<Char>(Message.WParam);
    KeyPress(key);
    Message.WParam = key;
    // As with keys, a character zeroed by the handler counts as consumed.
    return key == 0;
}

void TWinControl::KeyDown(Word& Key, TShiftState Shift) {
    if (const auto& handler = KeyHandlers().OnKeyDown) handler(this, Key, Shift);
}

void TWinControl::KeyPress(Char& Key) {
    if (const auto& handler = KeyHandlers().OnKeyPress) handler(this, Key);
}

void TWinControl::KeyUp(Word& Key, TShiftState Shift) {
    if (const auto& handler = KeyHandlers().OnKeyUp) handler(this, Key, Shift);
}

void TWinControl::WMGetDlgCode(TMessage& Message) { DefaultHandler(Message); }
void TWinControl::WMSetFocus(TMessage& Message) { DefaultHandler(Message); }
void TWinControl::WMKillFocus(TMessage& Message) { DefaultHandler(Message); }
void TWinControl::WMCut(TMessage& Message) { DefaultHandler(Message); }
void TWinControl::WMCopy(TMessage& Message) { DefaultHandler(Message); }
void TWinControl::WMPaste(TMessage& Message) { DefaultHandler(Message); }
void TWinControl::WMClear(TMessage& Message) { DefaultHandler(Message); }
void TWinControl::WMMove(TMessage& Message) { DefaultHandler(Message); }
void TWinControl::WMTimer(TMessage& Message) { DefaultHandler(Message); }
void TWinControl::CMWantSpecialKey(TMessage& Message) { DefaultHandler(Message); }

void TWinControl::WMSize(TMessage&) {
    TControlRef<TWinControl> self(this);
    Realign();
    // Resize is skipped while loading, and also when the realign's handlers freed the control.
    if (self && !ComponentState().Contains(csLoading)) Resize();
}

void TWinControl::CMEnter(TMessage&) { DoEnter(); }
void TWinControl::CMExit(TMessage&) { DoExit(); }

void TWinControl::DoEnter() {
    if (const auto& handler = KeyHandlers().OnEnter) handler(this);
}

void TWinControl::DoExit() {
    if (const auto& handler = KeyHandlers().OnExit) handler(this);
}

// A dialog key is offered to the children in turn until one of them sets Result.
void TWinControl::CMDialogKey(TMessage& Message) { Broadcast(Message); }

void TWinControl::CMEnabledChanged(TMessage& Message) {
    TControl::CMEnabledChanged(Message);
    TCustomForm* form = ParentForm();
    // A control that becomes disabled loses focus; the form itself is exempt.
    if (!FEnabled && form != nullptr && form != this) form->DefocusControl(this, false);
}

void TWinControl::CMVisibleChanged(TMessage& Message) {
    TControl::CMVisibleChanged(Message);
    TCustomForm* form = ParentForm();
    if (!FVisible && form != nullptr && form != this) form->DefocusControl(this, false);
}

void TWinControl::CMFontChanged(TMessage& Message) {
    TControl::CMFontChanged(Message);
    // Each child is told, so children that follow the parent's font can update.
    NotifyChildren(CM_PARENTFONTCHANGED);
}

void TWinControl::CMColorChanged(TMessage& Message) {
    TControl::CMColorChanged(Message);
    NotifyChildren(CM_PARENTCOLORCHANGED);
}

void TWinControl::CMBiDiModeChanged(TMessage& Message) {
    TControl::CMBiDiModeChanged(Message);
    NotifyChildren(CM_PARENTBIDIMODECHANGED);
}

void TWinControl::CMShowHintChanged(TMessage& Message) {
    TControl::CMShowHintChanged(Message);
    NotifyChildren(CM_PARENTSHOWHINTCHANGED);
}

}  // namespace zelan
