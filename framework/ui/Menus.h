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
// right, shortcuts on the left), kept on the screen (above the point when
// there is no room below). Up and Down move the highlight over the items that
// are not separators (round at the ends), Home and End to the first and last;
// Enter or Space choose the highlighted item, a character chooses the item
// whose caption marks it with "&"; Esc closes. The pointer highlights the
// item under it; a release of either button on an item chooses it. A press
// outside closes the menu (it loses the activation). Choosing closes the menu
// first, then runs the item's Click (OnClick) if it is enabled; a disabled
// item or a separator cannot be chosen.

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/classes/Component.h"
#include "framework/classes/Properties.h"
#include "framework/ui/Controls.h"

namespace zelan {

class TCustomForm;
class TMenuForm;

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

    // Shows the menu at screen point (X, Y) (see the top of the file).
    virtual void Popup(int X, int Y);
    // Hides the menu window, if it shows.
    void CloseMenu();

    // ---- The open menu, for tests and keyboard drivers

    // The menu window while it shows, else null.
    TCustomForm* MenuForm() const;
    // The visible items in the order shown, separators included.
    std::vector<TMenuItem*> ShownItems() const;
    // The highlighted item of the open menu, or null.
    TMenuItem* Highlighted() const;
    // Where `item` shows, in the menu window's client coordinates (empty
    // when it does not show).
    TRect ItemRect(const TMenuItem* item) const;

    void GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) override;

protected:
    // Raises OnPopup.
    virtual void DoPopup();

private:
    friend class TMenuView;

    // The menu closed, then `item` was chosen.
    void Choose(TMenuItem* item);

    std::unique_ptr<TMenuItem> FItems;
    bool FAutoPopup = true;
    TBiDiMode FBiDiMode = bdLeftToRight;
    bool FParentBiDiMode = true;
    TComponentRef<TControl> FPopupComponent{this};
    TMenuForm* FForm = nullptr;  // owned by the menu, made on the first Popup
    TNotifyEvent FOnPopup;
};

}  // namespace zelan
