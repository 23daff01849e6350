#pragma once
// The combo box: a text with a list of items (each with an object of the
// caller's) to pick it from.
//
// Styles. csDropDown: editable text (the edit of Edit.h) with an arrow that
// drops the list down; csSimple: editable text alone, the items reached with
// Up and Down; csDropDownList: no editable text, the face shows the current
// item, a press anywhere on it drops the list down and a typed character
// picks the next item starting with it.
//
// ItemIndex and the text. Writing ItemIndex (code, form data) shows that
// item's text (no item: the empty text) and runs no event. Writing Text in
// the editable styles, or typing, makes ItemIndex the first item whose text
// is exactly the new text, or -1; in csDropDownList writing Text picks the
// item with that text (letter case of ASCII letters ignored), or none.
//
// A user's pick (a click on a list item, Enter in the list, Up or Down on
// the face, a first letter in csDropDownList) that makes another item
// current runs, in this order: the text becomes the item's, Click
// (OnClick), Select (OnSelect), Change (OnChange, when the text changed).
// A pick from the open list then closes it (CloseUp comes last).
//
// The drop-down. DroppedDown := true (F4, Alt+Down or Alt+Up on the face, a
// press on the arrow) first runs DropDown (OnDropDown); then, unless a
// handler closed it again or UseListPopup is off, the combo's own list opens
// on the framework's drop-down host (DropDown.h): below the combo, or above
// it without room, inside the work area, right-aligned under right-to-left
// reading, as wide as the combo, DropDownCount rows high at most, with the
// current item selected. The keyboard focus stays in the combo: Up, Down,
// PageUp and PageDown move the list's highlight, which follows the pointer
// too, and typing goes on in the combo (the highlight follows the text).
// Enter or a click on an item picks it and closes; F4, Alt+Up or Alt+Down
// close with the highlighted item picked; Esc, a press on the arrow or
// outside, the focus leaving the combo and the application's deactivation
// close without a pick, and the press that closed it does not reopen it.
// Closing runs CloseUp (OnCloseUp). With UseListPopup off (a control that
// opens a drop-down of its own from OnDropDown) dropping down runs DropDown
// and then CloseUp at once, and DroppedDown reads false again.
//
// Colours of the list. Before it paints, the list sends WM_CTLCOLORLISTBOX
// to the combo with LParam pointing at a TCtlColorListBox that holds the
// list's window and colours; the combo's own handling fills in its Color
// and its font's colour and sets Result to 1. A subclass (or a replaced
// WindowProc) that answers differently changes the colours the list paints
// with.

#include <cstdint>
#include <memory>

#include "framework/stdctrls/CheckLst.h"
#include "framework/stdctrls/Edit.h"
#include "framework/ui/DropDown.h"

namespace zelan {

ZELAN_ENUM(TComboBoxStyle, std::uint8_t, csDropDown, csSimple, csDropDownList)

// What WM_CTLCOLORLISTBOX carries (LParam points at it).
struct TCtlColorListBox {
    HWND List = NullHandle;        // the list asking
    TColor Color = clWindow;       // the background of the items
    TColor TextColor = clWindowText;  // the text of the items
};

class TComboListBox;

class TCustomComboBox : public TCustomEdit, public IItemsObserver {
    ZELAN_COMPONENT(TCustomComboBox, TCustomEdit)

public:
    // The width of the arrow button.
    static constexpr int ArrowWidth = 17;

    // 145 x 21, csDropDown, 8 rows, rows 16 pixels high.
    explicit TCustomComboBox(TComponent* AOwner);
    // Closes the list without events; its drop-down frees it.
    ~TCustomComboBox() override;

    TComboBoxStyle GetStyle() const { return FStyle; }
    void SetStyle(TComboBoxStyle value);
    TStrings* GetItems() const { return FItems.get(); }
    // Copies the lines and objects of `value`; ItemIndex becomes -1.
    void SetItems(TStrings* value) { FItems->Assign(value); }
    int GetItemIndex() const { return FItemIndex; }
    // Shows item `value` (outside the items: none and the empty text); no
    // event. Virtual so a subclass can follow every write.
    virtual void SetItemIndex(int value);
    // Hides TCustomEdit's to keep ItemIndex in step (see the top of the file).
    void SetText(const String& value);
    // Rows the list shows at most (at least 1).
    int GetDropDownCount() const { return FDropDownCount; }
    void SetDropDownCount(int value) { FDropDownCount = value < 1 ? 1 : value; }
    // The height of a row of the list.
    int GetItemHeight() const { return FItemHeight; }
    void SetItemHeight(int value) { FItemHeight = value < 1 ? 1 : value; }
    bool GetDroppedDown() const { return FDroppedDown; }
    void SetDroppedDown(bool value);
    // Whether dropping down opens the combo's own list (see the top of the file).
    bool GetUseListPopup() const { return FUseListPopup; }
    void SetUseListPopup(bool value) { FUseListPopup = value; }

    // The open list's pop-up form and list box; null while the list is closed.
    TCustomForm* ListForm() const;
    TCustomListBox* ListBox() const;
    // The arrow button in client coordinates; empty in csSimple.
    TRect ArrowRect() const;

    const TNotifyEvent& GetOnDropDown() const { return FOnDropDown; }
    void SetOnDropDown(TNotifyEvent value) { FOnDropDown = std::move(value); }
    const TNotifyEvent& GetOnCloseUp() const { return FOnCloseUp; }
    void SetOnCloseUp(TNotifyEvent value) { FOnCloseUp = std::move(value); }
    const TNotifyEvent& GetOnSelect() const { return FOnSelect; }
    void SetOnSelect(TNotifyEvent value) { FOnSelect = std::move(value); }

protected:
    friend class TComboListBox;
    friend class TComboListBox;

    // Raise OnDropDown, OnCloseUp and OnSelect.
    virtual void DropDown();
    virtual void CloseUp();
    virtual void Select();

    // ---- IItemsObserver: ItemIndex stays on its item.
    void ItemInserted(int index) override;
    void ItemDeleted(int index) override;
    void ItemsCleared() override;
    void ItemChanged(int index) override;

    // WM_CTLCOLORLISTBOX, Alt+Down / Alt+Up, presses on the face, and the
    // clipboard refused in csDropDownList.
    void DefaultHandler(TMessage& Message) override;
    void TypeChar(Char ch) override;
    bool EditKey(Word key, TShiftState shift) override;
    // csDropDownList has no text to edit: its standard menu offers copy only.
    bool EditableByUser() const override { return Editable() && inherited::EditableByUser(); }
    void TextChanged() override;
    TRect DefaultEditRect() const override;
    void Paint() override;

private:
    bool HasArrow() const { return FStyle != csSimple; }
    bool Editable() const { return FStyle != csDropDownList; }
    // Shows item `index`'s text without running Change.
    void ShowItem(int index);
    // The user picked item `index`: the events of a pick when it differs.
    // Returns false when a handler freed the combo.
    bool PickByUser(int index);
    // The index of the next item starting with `ch` after the current one.
    int NextItemStartingWith(Char ch) const;
    // F4, Alt+Up, Alt+Down: opens, or closes with the highlighted item picked.
    void ToggleList();
    void OpenList();
    // Hides the list and runs the events: a pick of `pick` (-1: none), then CloseUp.
    void CloseList(int pick);
    // The drop-down host closed the list (Esc, a press outside, focus, activation).
    void ListHidden();
    // The open list's highlight goes to ItemIndex.
    void FollowInList();
    // The events of a closed list: the pick of `pick` (-1: none), then CloseUp.
    void ListClosed(int pick);
    void PaintArrow(TCanvas& canvas);
    void PaintFace(TCanvas& canvas);

    std::unique_ptr<TItemStrings> FItems;
    TComboBoxStyle FStyle = csDropDown;
    int FItemIndex = -1;
    int FDropDownCount = 8;
    int FItemHeight = 16;
    bool FDroppedDown = false;
    bool FUseListPopup = true;
    bool FShowingItem = false;
    TDropDown FDropDown;
    TControlRef<TComboListBox> FList;  // on the drop-down, made at the first opening
    TNotifyEvent FOnDropDown;
    TNotifyEvent FOnCloseUp;
    TNotifyEvent FOnSelect;
};

class TComboBox : public TCustomComboBox {
    ZELAN_COMPONENT(TComboBox, TCustomComboBox)

public:
    explicit TComboBox(TComponent* AOwner) : TCustomComboBox(AOwner) {}
    static void DefineProperties(TPropertyDefiner<TComboBox>& p);
};

}  // namespace zelan
