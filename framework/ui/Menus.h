#pragma once
// Pop-up menus: TMenuItem (a caption, a shortcut shown beside it, enabled,
// checked, visible, OnClick; the caption "-" is a separator line) and
// TPopupMenu, which shows its items in a pop-up window at a screen point.
//
// Form data. A pop-up menu is a non-visual component of its form; its items
// are written inside it, as objects of their own owned by the form:
//     object EditMenu: TPopupMenu
//       object CopyItem: TMenuItem
//         Caption = 'Copy'
//         ShortCut = 16451
//         OnClick = CopyClick
//       end
//     end
// A control names its menu in its PopupMenu property.
//
// Showing. A right-button release over a control, the Menu key or Shift+F10
// on the focused control send it WM_CONTEXTMENU (LParam: the screen point,
// or -1 from the keyboard). A control with a PopupMenu whose AutoPopup is on
// pops it up there (from the keyboard: below the control, at its reading
// start); a control without one passes the message to its parent, except a
// text control, which shows its standard menu (Edit.h).
//
// The window. Popup(X, Y) runs OnPopup, then shows the visible items in a
// borderless pop-up form with the keyboard focus: its top-left corner at the
// point, or its top-right corner in right-to-left reading (captions on the
// right, shortcuts on the left), kept within the work area of the display
// holding the point (above the point when there is no room below, on its
// other side when there is no room on the reading side). Up and Down move the highlight over the items that
// are not separators (round at the ends), Home and End to the first and last;
// Enter or Space choose the highlighted item, a character chooses the item
// whose caption marks it with "&"; Esc closes. The pointer highlights the
// item under it; a release of either button on an item chooses it. A press
// outside closes the menu (it loses the activation). Choosing closes the menu
// first, then runs the item's Click (OnClick) if it is enabled; a disabled
// item or a separator cannot be chosen.
//
// Sub-menus. An item holding visible items shows an arrow at its end and
// opens them in a sub-menu beside its menu, the first row level with the
// item: on the right, or on the left under right-to-left reading (the other
// side when the work area ends first). Choosing it (Enter, Space, its "&"
// character, a release on it) opens the sub-menu instead of running OnClick,
// from the keyboard with its first item highlighted; so does Right (Left
// under right-to-left reading). Left (Right under right-to-left reading) and
// Esc close the deepest sub-menu only. Resting the pointer on an item for
// SubMenuDelay milliseconds opens its sub-menu, or closes the sub-menu of
// another item of that level. A sub-menu never takes the activation: the
// keys stay with the menu, which hands them to the deepest open level.
// Choosing an item in any level closes them all, then runs its Click; so
// does a press outside them all.

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/classes/Component.h"
#include "framework/classes/Properties.h"
#include "framework/ui/Controls.h"

namespace zelan {

class TCustomForm;
class TMenuForm;
class TMenuView;
class TTimer;

// A key with its modifiers, as menus show and store it: the virtual key in
// the low byte, and the flags below.
using TShortCut = Word;
constexpr TShortCut scShift = 0x2000;
constexpr TShortCut scCtrl = 0x4000;
constexpr TShortCut scAlt = 0x8000;
constexpr TShortCut scNone = 0;

TShortCut ShortCut(Word key, TShiftState shift);
// "Ctrl+Z", "Shift+F10", "Del": English key names, as desktops show them.
String ShortCutToText(TShortCut shortCut);

class TMenuItem : public TComponent {
    ZELAN_COMPONENT(TMenuItem, TComponent)

public:
    explicit TMenuItem(TComponent* AOwner);
    // Frees the items below it and leaves its parent.
    ~TMenuItem() override;
    static void DefineProperties(TPropertyDefiner<TMenuItem>& p);

    const String& GetCaption() const { return FCaption; }
    void SetCaption(const String& value) { FCaption = value; }
    bool GetChecked() const { return FChecked; }
    void SetChecked(bool value) { FChecked = value; }
    bool GetEnabled() const { return FEnabled; }
    void SetEnabled(bool value) { FEnabled = value; }
    bool GetVisible() const { return FVisible; }
    void SetVisible(bool value) { FVisible = value; }
    TShortCut GetShortCut() const { return FShortCut; }
    void SetShortCut(TShortCut value) { FShortCut = value; }
    const TNotifyEvent& GetOnClick() const { return FOnClick; }
    void SetOnClick(TNotifyEvent value) { FOnClick = std::move(value); }

    // A separator line: the caption "-".
    bool IsLine() const { return FCaption == u"-"; }
    // Raises OnClick when enabled.
    virtual void Click();

    int Count() const { return static_cast<int>(FItems.size()); }
    TMenuItem* Items(int index) const;
    TMenuItem* Parent() const { return FParent; }
    // Takes `item` from its old parent; it stays owned by its owner.
    void Add(TMenuItem* item) { Insert(Count(), item); }
    void Insert(int index, TMenuItem* item);
    void Remove(TMenuItem* item);
    int IndexOf(const TMenuItem* item) const;
    // Frees every item below this one.
    void Clear();

    // ---- Form data: items sit inside their menu or parent item.
    bool HasParent() const override { return true; }
    TComponent* GetParentComponent() const override;
    void SetParentComponent(TComponent* Value) override;
    void GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) override;

private:
    friend class TPopupMenu;

    String FCaption;
    bool FChecked = false;
    bool FEnabled = true;
    bool FVisible = true;
    TShortCut FShortCut = scNone;
    TNotifyEvent FOnClick;
    TMenuItem* FParent = nullptr;
    std::vector<TMenuItem*> FItems;
    class TPopupMenu* FMenu = nullptr;  // set on a menu's root item
};

class TPopupMenu : public TComponent {
    ZELAN_COMPONENT(TPopupMenu, TComponent)

public:
    explicit TPopupMenu(TComponent* AOwner);
    ~TPopupMenu() override;
    static void DefineProperties(TPropertyDefiner<TPopupMenu>& p);

    // The root item: the menu's items are its children.
    TMenuItem* Items() const { return FItems.get(); }
    // Whether WM_CONTEXTMENU on a control pops the menu up.
    bool GetAutoPopup() const { return FAutoPopup; }
    void SetAutoPopup(bool value) { FAutoPopup = value; }
    // The reading direction of the menu window; with ParentBiDiMode the
    // menu takes the mode of the control it pops up for.
    TBiDiMode GetBiDiMode() const { return FBiDiMode; }
    void SetBiDiMode(TBiDiMode value);
    bool GetParentBiDiMode() const { return FParentBiDiMode; }
    void SetParentBiDiMode(bool value) { FParentBiDiMode = value; }
    bool IsRightToLeft() const { return FBiDiMode != bdLeftToRight; }
    // The control that popped the menu up last (null when none, or freed).
    TControl* PopupComponent() const { return FPopupComponent.Get(); }
    void SetPopupComponent(TControl* value);
    const TNotifyEvent& GetOnPopup() const { return FOnPopup; }
    void SetOnPopup(TNotifyEvent value) { FOnPopup = std::move(value); }

    // How long the pointer rests on an item before its sub-menu opens.
    static constexpr int SubMenuDelay = 400;

    // Shows the menu at screen point (X, Y) (see the top of the file).
    virtual void Popup(int X, int Y);
    // Where a menu `size` large popped up at `at` goes within the work area
    // `work`: beside the point on the reading side, else on the other side;
    // below it, else above; then moved inside the area.
    static TRect PlacePopup(TPoint at, TSize size, const TRect& work, bool rightToLeft);
    // Hides the menu window and its sub-menus, if they show.
    void CloseMenu();

    // ---- The open menu, for tests and keyboard drivers

    // How many windows show: 0 (closed), 1 (the menu), 2 with a sub-menu ...
    int OpenLevels() const;
    // The window of `level` (0: the menu, 1: its open sub-menu ...) while it
    // shows, else null.
    TCustomForm* MenuForm(int level = 0) const;
    // The menu's visible items in the order shown, separators included.
    std::vector<TMenuItem*> ShownItems() const { return ShownItems(*FItems); }
    // The visible items below `parent` (its sub-menu's rows).
    static std::vector<TMenuItem*> ShownItems(const TMenuItem& parent);
    // The highlighted item of `level`, or null.
    TMenuItem* Highlighted(int level = 0) const;
    // Where `item` shows, in the client coordinates of the window of its
    // level (empty when it does not show).
    TRect ItemRect(const TMenuItem* item) const;

    void GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) override;

protected:
    // Raises OnPopup.
    virtual void DoPopup();

private:
    friend class TMenuView;
    friend class TMenuForm;

    // The menu closed, then `item` was chosen.
    void Choose(TMenuItem* item);
    // The window of `level`, made on first use (owned by the menu).
    TMenuForm* LevelForm(int level);
    TMenuForm* OpenForm(int level) const;
    // Opens `item`'s sub-menu beside `level`, closing any other below it.
    void OpenSubMenu(int level, TMenuItem* item, bool highlightFirst);
    // Where a sub-menu `size` large goes beside the window `parent` (screen
    // coordinates) for an item whose top is at `itemTop`.
    TRect PlaceSubMenu(const TRect& parent, int itemTop, TSize size) const;
    // Hides the windows of `from` and the levels below it.
    void CloseLevels(int from);
    // The view of the deepest open level, which the keys go to.
    TMenuView* DeepestView() const;
    // The pointer highlighted `item` (null: none) on `level`.
    void Hovered(int level, TMenuItem* item);
    void StopSubMenuTimer();
    void SubMenuTimerFired();

    std::unique_ptr<TMenuItem> FItems;
    bool FAutoPopup = true;
    TBiDiMode FBiDiMode = bdLeftToRight;
    bool FParentBiDiMode = true;
    TComponentRef<TControl> FPopupComponent{this};
    std::vector<TControlRef<TMenuForm>> FForms;  // by level
    TComponentRef<TTimer> FSubMenuTimer{this};
    int FPendingLevel = 0;                  // the item the timer waits on
    TMenuItem* FPendingItem = nullptr;
    TNotifyEvent FOnPopup;
};

}  // namespace zelan
