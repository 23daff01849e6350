/*
 * Keeps one process-wide list of open drop-downs, ordered so that each entry is nested in the one
 * before it, and runs opening and closing of every host against that list. Open closes the entries
 * this host is not nested in, places the pop-up form, appends the host and shows the form. Close
 * first closes every entry after this one, then removes it, latches the current press, hides the
 * form and raises OnCloseUp. The static hooks called by the framework scan the list and close
 * hosts. After any call that can run handlers, a weak copy of FAlive tells whether the host still
 * exists.
 */
#include "framework/ui/DropDown.h"

#include <algorithm>

#include "framework/ui/Forms.h"
#include "framework/ui/Platform.h"

namespace zelan {

namespace {

// The open drop-downs, in the order they opened: a chain, each nested in the
// one before it.
std::vector<TDropDown*>& OpenList() {
    // Built on first use, so the list exists before any host opens.
    static std::vector<TDropDown*> list;
    return list;
}

void Forget(TDropDown* host) {
    auto& list = OpenList();
    // Erase-remove drops every occurrence of the host, and does nothing when it is absent.
    list.erase(std::remove(list.begin(), list.end(), host), list.end());
}

// The token is a weak copy of a host's FAlive, so it expires once that host is destroyed.
bool Alive(const std::weak_ptr<const bool>& token) { return !token.expired(); }

}  // namespace

// The pop-up form: borderless, shadowed, on top, and never active.
class TDropDownForm : public TCustomForm {
public:
    // No owner component is given, so the host's destructor deletes the form unless something else
    // frees it first.
    explicit TDropDownForm(TDropDown& host) : TCustomForm(nullptr), FHost(&host) {
        SetBorderStyle(bsNone);
        SetFormStyle(fsStayOnTop);
        AddWindowClassStyle(CS_DROPSHADOW);
    }

    // Freed from outside the host (the forms swept at the end of a program):
    // the host forgets it, without events.
    ~TDropDownForm() override {
        // The host destructor nulls FHost before deleting, so this call only runs when something
        // other than the host frees the form.
        if (FHost != nullptr) FHost->FormGone();
    }

    TDropDown* FHost;

protected:
    void CreateParams(TCreateParams& Params) override {
        TCustomForm::CreateParams(Params);
        // Added after the base parameters, so showing the pop-up never takes the activation from
        // the owner's form.
        Params.ExStyle |= WS_EX_NOACTIVATE;
    }

    void DoHide() override {
        // DoHide runs OnHide, which may free the form, so FHost is read only while the reference
        // is still valid.
        TControlRef<TDropDownForm> self(this);
        TCustomForm::DoHide();
        // When Close hides the form, FOpen is already false, so FormHidden does nothing and Close
        // does not run twice.
        if (self && FHost != nullptr) FHost->FormHidden();
    }
};

// ---- Life -------------------------------------------------------------------------------------

TDropDown::TDropDown(TWinControl& owner)
    : FOwner(&owner), FRoutedKeys{VK_UP, VK_DOWN, VK_PRIOR, VK_NEXT, VK_RETURN} {}

TDropDown::~TDropDown() {
    // Cleared before the form is deleted, so the hide that follows finds nothing to close and
    // nothing in the list points at a dying host.
    FOpen = false;
    Forget(this);
    if (TDropDownForm* form = FForm.Get()) {
        // Nulled so that the form's destructor does not call FormGone on this host.
        form->FHost = nullptr;
        delete form;
    }
}

TCustomForm* TDropDown::Form() {
    // The form is made lazily; content created with Form() as its owner forces it into being.
    if (FForm.Get() == nullptr) FForm.Set(new TDropDownForm(*this));
    return FForm.Get();
}

void TDropDown::SetContent(TWinControl* content) {
    // The old content is detached only while it is still on this pop-up and is being replaced; it
    // is never freed here.
    if (TWinControl* old = FContent.Get(); old != nullptr && old != content && old->Parent() == FForm.Get())
        old->SetParent(nullptr);
    FContent = content;
    if (content == nullptr) return;
    content->SetAlign(alClient);
    content->SetParent(Form());
}

// ---- Opening and closing ----------------------------------------------------------------------

bool TDropDown::Latched() const {
    const std::uint64_t press = Application->Input().CurrentPress();
    // A press id of 0 means no press is in progress, so a latch can only match the press during
    // which the host closed.
    return press != 0 && press == FLatchPress;
}

bool TDropDown::Open(TSize size) {
    TWinControl* owner = FOwner.Get();
    if (owner == nullptr || !owner->Showing() || Latched()) return false;
    // Copied before any Close runs, because an OnCloseUp handler may free this host.
    std::weak_ptr<const bool> alive = FAlive;
    // Drop-downs this one is not nested in close first.
    if (!FOpen) {
        // Iterated over a copy, because each Close changes the live list.
        const auto open = OpenList();
        for (auto it = open.rbegin(); it != open.rend(); ++it) {
            TDropDown* other = *it;
            // Skips entries that an earlier Close in this loop already removed along with their
            // nested ones.
            if (std::find(OpenList().begin(), OpenList().end(), other) == OpenList().end()) continue;
            // A drop-down whose pop-up does not hold this owner is not an ancestor in the chain,
            // so it closes.
            if (other->FForm.Get() == nullptr || !other->FForm->ContainsControl(owner)) other->Close(dcCancel);
            if (!Alive(alive)) return false;
        }
        // Read again because a close handler may have freed or hidden the owner.
        owner = FOwner.Get();
        if (owner == nullptr || !owner->Showing()) return false;
    }
    TCustomForm* form = Form();
    form->SetBiDiMode(owner->GetBiDiMode());
    form->SetPopupParent(GetParentForm(owner));
    const TPoint origin = owner->ClientToScreen(TPoint{0, 0});
    // The anchor is the owner's rectangle in screen coordinates; the work area is the one at its
    // centre.
    const TRect anchor = zelan::Bounds(origin.X, origin.Y, owner->GetWidth(), owner->GetHeight());
    const TRect workArea =
        WindowSystem().WorkAreaAt(TPoint{origin.X + owner->GetWidth() / 2, origin.Y + owner->GetHeight() / 2});
    FBounds = Place(anchor, size, workArea, owner->UseRightToLeftReading(), FAbove);
    form->SetBoundsRect(FBounds);
    // Re-opening an open host only moves and resizes the form; its place in the list stays the
    // same.
    if (!FOpen) {
        FOpen = true;
        OpenList().push_back(this);
    }
    form->Show();
    // Show can run handlers, so the result is false if they freed or closed the host.
    return Alive(alive) && FOpen;
}

void TDropDown::Close(TDropDownCloseReason reason) {
    if (!FOpen) return;
    // Cleared first, so a re-entrant Close, including the one reached through hiding the form,
    // returns at once.
    FOpen = false;
    // Drop-downs opened from this one's pop-up close first, for the same reason.
    auto& open = OpenList();
    std::weak_ptr<const bool> alive = FAlive;
    // Every entry after this one is nested in it and closes innermost first, with the same reason.
    while (!open.empty() && open.back() != this) {
        open.back()->Close(reason);
        if (!Alive(alive)) return;
    }
    Forget(this);
    // Only a nonzero press is recorded, so a close outside a press leaves the previous latch value
    // in place.
    if (const std::uint64_t press = Application->Input().CurrentPress(); press != 0) FLatchPress = press;
    if (TDropDownForm* form = FForm.Get(); form != nullptr && form->GetVisible()) form->Hide();
    // OnCloseUp is skipped when the host was freed while the form was hiding.
    if (Alive(alive) && FOnCloseUp) FOnCloseUp(reason);
}

void TDropDown::FormGone() {
    // The form is already gone, so no hide happens and OnCloseUp is not raised.
    FOpen = false;
    Forget(this);
}

void TDropDown::FormHidden() {
    if (FOpen) Close(dcCancel);
}

TRect TDropDown::Place(const TRect& anchor, TSize size, const TRect& workArea, bool rightAligned, bool& above) {
    const int roomBelow = workArea.Bottom - anchor.Bottom;
    const int roomAbove = anchor.Top - workArea.Top;
    int top = anchor.Bottom;
    above = false;
    // Example: the work area spans 0 to 768 and the anchor 680 to 700, so roomBelow is 68 and
    // roomAbove is 680. A height of 200 goes above, with top 480.
    if (size.cy > roomBelow && (size.cy <= roomAbove || roomAbove > roomBelow)) {
        above = true;
        top = anchor.Top - size.cy;
    }
    // The max is applied last, so a pop-up taller than the work area starts at workArea.Top.
    top = std::max(workArea.Top, std::min(top, workArea.Bottom - size.cy));
    // Right to left: the right edges line up. With anchor.Right 300 and cx 120, left is 180, then
    // clamped like top.
    int left = rightAligned ? anchor.Right - size.cx : anchor.Left;
    left = std::max(workArea.Left, std::min(left, workArea.Right - size.cx));
    return zelan::Bounds(left, top, size.cx, size.cy);
}

// ---- Keys -------------------------------------------------------------------------------------

bool TDropDown::Routes(Word key) const {
    return std::find(FRoutedKeys.begin(), FRoutedKeys.end(), key) != FRoutedKeys.end();
}

bool TDropDown::RouteKey(Word key, TShiftState shift) {
    TWinControl* content = FContent.Get();
    if (!FOpen || content == nullptr) return false;
    // Bit 29 of WM_KEYDOWN key data is the context code (Alt held); the 1 is the repeat count.
    constexpr LPARAM KeyDataAlt = LPARAM{1} << 29;
    content->Perform(WM_KEYDOWN, key, 1 | (shift.Contains(ssAlt) ? KeyDataAlt : 0));
    return true;
}

bool TDropDown::RouteChar(Char ch) {
    TWinControl* content = FContent.Get();
    if (!FOpen || content == nullptr) return false;
    // The lParam of 1 is the repeat count.
    content->Perform(WM_CHAR, ch, 1);
    return true;
}

// ---- The framework's calls --------------------------------------------------------------------

TDropDown* TDropDown::Innermost() { return OpenList().empty() ? nullptr : OpenList().back(); }

bool TDropDown::Holds(const TControl* control) const {
    if (control == nullptr) return false;
    const TWinControl* owner = FOwner.Get();
    // A press on the owner or its children counts as held.
    if (owner != nullptr && owner->ContainsControl(control)) return true;
    // Its own pop-up and those of the drop-downs opened after it (nested in it).
    const auto& open = OpenList();
    // Searching from this host's position covers its own pop-up and every later, nested one; when
    // the host is absent the loop does not run.
    for (auto it = std::find(open.begin(), open.end(), this); it != open.end(); ++it)
        if (TDropDownForm* form = (*it)->FForm.Get(); form != nullptr && form->ContainsControl(control)) return true;
    return false;
}

bool TDropDown::PreviewKey(TWinControl* target, Word key, TShiftState shift) {
    const auto& open = OpenList();
    // Innermost first, and only the first host whose owner holds the target decides; the scan
    // stops there.
    for (auto it = open.rbegin(); it != open.rend(); ++it) {
        TDropDown* host = *it;
        const TWinControl* owner = host->FOwner.Get();
        if (owner == nullptr || !owner->ContainsControl(target)) continue;
        if (key == VK_ESCAPE && !shift.Contains(ssAlt) && !shift.Contains(ssCtrl)) {
            host->Close(dcCancel);
            return true;
        }
        // Alt keys and unrouted keys return false, so they reach the owner as usual.
        return !shift.Contains(ssAlt) && host->Routes(key) && host->RouteKey(key, shift);
    }
    return false;
}

void TDropDown::PressStarting(TCustomForm& form, TPoint pos) {
    if (OpenList().empty()) return;
    // The hit control is found once, before any close, so every pass tests the same press.
    TControlRef<TControl> pressed(form.FindControlAt(pos));
    // The outermost first: closing it takes the nested ones with it.
    while (!OpenList().empty()) {
        TDropDown* outer = nullptr;
        // The first host that does not hold the control is the outermost one to close; closing it
        // closes the later, nested ones as well.
        for (TDropDown* host : OpenList())
            if (!host->Holds(pressed.Get())) {
                outer = host;
                break;
            }
        // Every remaining host holds the press, so the press is inside the chain.
        if (outer == nullptr) return;
        outer->Close(dcPressOutside);
    }
}

void TDropDown::FocusMoving(const TWinControl* from, const TWinControl* to) {
    if (from == nullptr) return;
    for (;;) {
        TDropDown* leaving = nullptr;
        for (TDropDown* host : OpenList()) {
            const TWinControl* owner = host->FOwner.Get();
            // The focus leaves the owner for a control outside it; a null `to` means the form
            // itself takes the focus.
            if (owner != nullptr && owner->ContainsControl(from) && (to == nullptr || !owner->ContainsControl(to))) {
                leaving = host;
                break;
            }
        }
        if (leaving == nullptr) return;
        // The scan starts over, because the close, and any handler it runs, change the list.
        leaving->Close(dcFocusLost);
    }
}

void TDropDown::ActivationMoving(const TCustomForm* from, const TCustomForm* to) {
    for (;;) {
        TDropDown* leaving = nullptr;
        for (TDropDown* host : OpenList()) {
            const TWinControl* owner = host->FOwner.Get();
            // With no form active, every host closes; otherwise hosts with no owner, or whose
            // owner's form is losing the activation, close.
            if (to == nullptr || owner == nullptr || GetParentForm(owner) == from) {
                leaving = host;
                break;
            }
        }
        if (leaving == nullptr) return;
        leaving->Close(to == nullptr ? dcDeactivate : dcFocusLost);
    }
}

}  // namespace zelan
