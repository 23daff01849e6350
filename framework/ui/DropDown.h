#pragma once
// The drop-down host: the one pop-up mechanism for every control that drops
// something below itself (a list, a month calendar, a calculator, a grid).
//
//     TDropDown FDropDown{*this};                          // a member of the owner control
//     auto* grid = new TMyGrid(FDropDown.Form());          // the content, freed with the pop-up
//     FDropDown.SetContent(grid);
//     FDropDown.SetOnCloseUp([this](TDropDownCloseReason why) { ... });
//     FDropDown.Open(TSize{GetWidth(), 160});               // from the arrow's press, F4, Alt+Down ...
//
// The pop-up is a borderless, shadowed, stay-on-top form that never takes
// the activation (WS_EX_NOACTIVATE): while it shows, the owner keeps the
// keyboard focus and its form stays the active one, so typing goes on in the
// owner (a search edit filtering its grid).
//
// Placement. Below the owner; above it when the owner's work area (the
// display holding the owner's centre, IWindowSystem::WorkAreaAt) has no room
// below but room above; when neither side has room, on the side with more
// room, moved up or down to stay inside the work area. Left-aligned with the
// owner, right-aligned when the owner reads right to left; then moved
// sideways to stay inside the work area.
//
// Closing. The host closes the pop-up itself, raising OnCloseUp with the
// reason:
//   - dcCancel: Esc while the focus is in the owner (the key and its
//     character go no further), or Close(dcCancel) by code;
//   - dcPressOutside: a mouse press on anything but the pop-up, the owner
//     (and its children) and the pop-ups of drop-downs opened from inside
//     this one. The press then goes on to where it landed;
//   - dcFocusLost: the focus leaves the owner (Tab, a press on another
//     control, the owner hidden or disabled, another form activated);
//   - dcDeactivate: the application lost the activation (no form is active);
// and the owner closes it with Close(reason): dcAccept after a pick, dcCancel
// otherwise. A press on the owner does not close it: the owner decides (an
// arrow toggles, a click in the text may leave it open).
//
// The close latch. A drop-down closed while a mouse press is being handled
// (from its press to the end of its release, Click included) refuses Open
// until that press is over, so the press that closed it (on another control
// that would open it, or on the owner whose press handler closes it and whose
// click handler opens it) does not open it again.
//
// Keys. While the pop-up shows, the keys in RoutedKeys (Up, Down, PageUp,
// PageDown, Enter by default) pressed in the owner without Alt go to the
// content instead, as WM_KEYDOWN (its KeyDown and OnKeyDown run); the
// character Enter types is dropped. RouteKey and RouteChar send more by hand.
// Keys with Alt stay with the owner (Alt+Up / Alt+Down close by convention).
//
// Only one chain of drop-downs is open at a time: opening one closes (with
// dcCancel) every open one that it is not nested in (its owner is not on
// their pop-ups).

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "framework/classes/Enums.h"
#include "framework/ui/Controls.h"

namespace zelan {

class TCustomForm;
class TDropDownForm;

ZELAN_ENUM(TDropDownCloseReason, std::uint8_t, dcAccept, dcCancel, dcPressOutside, dcFocusLost, dcDeactivate)

using TDropDownCloseEvent = std::function<void(TDropDownCloseReason Reason)>;

class TDropDown {
public:
    // The host of `owner`'s pop-up; it lives as long as the owner (a member,
    // or freed before the owner).
    explicit TDropDown(TWinControl& owner);
    // Closes without OnCloseUp and frees the pop-up with its content.
    ~TDropDown();
    TDropDown(const TDropDown&) = delete;
    TDropDown& operator=(const TDropDown&) = delete;

    TWinControl* Owner() const { return FOwner.Get(); }
    // The pop-up form, made on first use: the owner of the content, and what
    // to give a colour. Its reading direction is the owner's at each Open.
    TCustomForm* Form();
    // Puts `content` on the pop-up, filling it (alClient). The pop-up frees it
    // with itself unless its owner component frees it first. Null removes
    // the current content from the pop-up (without freeing it).
    void SetContent(TWinControl* content);
    TWinControl* Content() const { return FContent.Get(); }

    // Shows the pop-up `size` large (its client area) at its place, or moves
    // and resizes it when it shows already. Returns false, showing nothing,
    // when the latch holds or the owner is not showing.
    bool Open(TSize size);
    // Hides the pop-up and raises OnCloseUp(reason); nothing when it is closed.
    void Close(TDropDownCloseReason reason);
    bool IsOpen() const { return FOpen; }
    // Where the pop-up shows (screen coordinates) while open; whether it went above.
    TRect Bounds() const { return FBounds; }
    bool DroppedAbove() const { return FAbove; }
    // True while a close during the current mouse press refuses Open.
    bool Latched() const;

    // Keys the host sends to the content while open (see the top of the file).
    const std::vector<Word>& GetRoutedKeys() const { return FRoutedKeys; }
    void SetRoutedKeys(std::vector<Word> keys) { FRoutedKeys = std::move(keys); }
    // Sends WM_KEYDOWN (RouteKey) or WM_CHAR (RouteChar) to the content;
    // false when closed or without content.
    bool RouteKey(Word key, TShiftState shift = {});
    bool RouteChar(Char ch);

    const TDropDownCloseEvent& GetOnCloseUp() const { return FOnCloseUp; }
    void SetOnCloseUp(TDropDownCloseEvent value) { FOnCloseUp = std::move(value); }

    // Where a pop-up `size` large goes for an owner at `anchor` (screen
    // coordinates) in `workArea`; `rightAligned` for an owner reading right
    // to left. `above` tells whether it went above the owner.
    static TRect Place(const TRect& anchor, TSize size, const TRect& workArea, bool rightAligned, bool& above);

    // The innermost open drop-down, or null.
    static TDropDown* Innermost();

    // ---- Called by the framework (the input dispatcher, forms and screen).

    // A key pressed while `target` has the focus; true when a drop-down took it.
    static bool PreviewKey(TWinControl* target, Word key, TShiftState shift);
    // A mouse press at `pos` (client coordinates of `form`) is about to be handled.
    static void PressStarting(TCustomForm& form, TPoint pos);
    // The focus is about to move from `from` to `to` (null: the form) on one form.
    static void FocusMoving(const TWinControl* from, const TWinControl* to);
    // The activation is about to move from `from` to `to` (null: no form).
    static void ActivationMoving(const TCustomForm* from, const TCustomForm* to);

private:
    friend class TDropDownForm;

    bool Routes(Word key) const;
    bool Holds(const TControl* control) const;
    // The pop-up was hidden from outside the host (a close request to its window).
    void FormHidden();
    void FormGone();

    TControlRef<TWinControl> FOwner;
    TControlRef<TDropDownForm> FForm;
    TControlRef<TWinControl> FContent;
    bool FOpen = false;
    bool FAbove = false;
    TRect FBounds;
    std::uint64_t FLatchPress = 0;
    std::vector<Word> FRoutedKeys;
    TDropDownCloseEvent FOnCloseUp;
    // Expires with the host, so a handler that frees it stops the caller.
    std::shared_ptr<const bool> FAlive = std::make_shared<const bool>(true);
};

}  // namespace zelan
