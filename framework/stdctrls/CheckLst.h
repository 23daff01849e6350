#pragma once
// List boxes: TCustomListBox shows a list of items, one of them current
// (ItemIndex), in rows of a fixed height, scrolled so the current item stays
// in view; TCheckListBox adds a check box to every item.
//
// The user changes ItemIndex with a press on an item or with Up, Down (Left
// and Right count as Up and Down), Page Up, Page Down, Home and End; each
// such change runs Click (OnClick). Code writing ItemIndex runs nothing.
//
// A check list toggles an item's box when the left button goes down on the
// box, or when Space is typed (KeyPress, before OnKeyPress sees the key) on
// the current item; OnClickCheck runs after the toggle. A press on the text
// of an item makes it current without toggling it, as the classic check
// list does. The boxes sit at the left edge, or at the right edge in
// right-to-left alignment.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "framework/classes/Strings.h"
#include "framework/stdctrls/CheckBox.h"
#include "framework/stdctrls/ControlTypes.h"
#include "framework/ui/Controls.h"
#include "framework/stdctrls/ScrollBox.h"

namespace zelan {

// How far an item's text keeps from its row's ends (and from the focus
// rectangle drawn on them); a combo box's face keeps its text as far in.
constexpr int ListItemTextMargin = 3;

ZELAN_ENUM(TListBoxStyle, std::uint8_t, lbStandard, lbOwnerDrawFixed)
ZELAN_ENUM(TOwnerDrawStateItem, std::uint8_t, odSelected, odFocused, odDisabled, odChecked)
using TOwnerDrawState = TSet<TOwnerDrawStateItem>;
// Paints item `Index` of an owner-drawn list in `Rect` (the control's client
// coordinates) on the control's canvas, whose brush and font colours are
// already those of the item's state.
using TDrawItemEvent = std::function<void(TWinControl* Control, int Index, TRect Rect, TOwnerDrawState State)>;

// Told about every change of a TItemStrings, with the index it happened at.
class IItemsObserver {
public:
    virtual void ItemInserted(int index) = 0;
    virtual void ItemDeleted(int index) = 0;
    virtual void ItemsCleared() = 0;
    virtual void ItemChanged(int index) = 0;

protected:
    ~IItemsObserver() = default;
};

// The items of a list control: lines with an object each and a check state
// each, which a check list shows. The objects are the caller's unless the
// ownership is loOwnsObjects: then the list deletes the object of every
// line it deletes, clears or gives another object, and those left when it
// is destroyed (so an owning list must not be filled by Assign from a list
// that keeps the same objects).
class TItemStrings : public TStrings {
    ZELAN_CLASS(TItemStrings, TStrings)

public:
    explicit TItemStrings(IItemsObserver& observer) : FObserver(observer) {}
    ~TItemStrings() override;

    TListOwnership Ownership() const { return FOwnership; }
    void SetOwnership(TListOwnership value) { FOwnership = value; }

    int Count() const override { return static_cast<int>(FItems.size()); }
    void Put(int index, const String& s) override;
    void PutObject(int index, TObject* object) override;
    void InsertObject(int index, const String& s, TObject* object) override;
    void Delete(int index) override;
    void Clear() override;

    // Raise EStringListError outside 0..Count()-1.
    TCheckBoxState State(int index) const;
    void SetState(int index, TCheckBoxState value);

protected:
    String Get(int index) const override;
    TObject* GetObject(int index) const override;

private:
    struct TItem {
        String S;
        TObject* Object = nullptr;
        TCheckBoxState State = cbUnchecked;
    };
    const TItem& At(int index) const;
    TItem& At(int index);

    void Release(TObject* object) const;

    IItemsObserver& FObserver;
    std::vector<TItem> FItems;
    TListOwnership FOwnership = loReferences;
};

// Paints a plain scroll bar into `bar`: the track, and the thumb at
// `position` of `range` with `page` of it in view. Nothing but the track
// when everything is in view.
void PaintScrollBar(TCanvas& canvas, const TRect& bar, TScrollBarKind kind, int position, int page, int range);

// The thumb PaintScrollBar paints (its whole breadth); empty when everything
// is in view.
TRect ScrollThumbRect(const TRect& bar, TScrollBarKind kind, int position, int page, int range);

// Dragging the thumb of a plain scroll bar with the mouse: a press on the
// thumb starts it, and every move gives the position the thumb is dragged
// to, which the control scrolls to at once (the thumb and the content follow
// the mouse).
class TThumbDrag {
public:
    // Starts a drag and returns true when `p` lies on the thumb.
    bool Press(const TRect& bar, TScrollBarKind kind, int position, int page, int range, TPoint p);
    bool Dragging() const { return FDragging; }
    // The position for the mouse at `p`, within 0 .. range - page.
    int PositionAt(const TRect& bar, TScrollBarKind kind, int page, int range, TPoint p) const;
    void End() { FDragging = false; }

private:
    bool FDragging = false;
    int FGrip = 0;  // where on the thumb it was taken
};

class TCustomListBox : public TCustomControl, public IItemsObserver {
    ZELAN_COMPONENT(TCustomListBox, TCustomControl)

public:
    // 121 x 97, tab stop, window colour, single border, rows 16 pixels high.
    explicit TCustomListBox(TComponent* AOwner);
    ~TCustomListBox() override;

    TStrings* GetItems() const { return FItems.get(); }
    // Copies the lines and objects of `value`.
    void SetItems(TStrings* value) { FItems->Assign(value); }
    // The current item, -1 for none.
    int GetItemIndex() const { return FItemIndex; }
    // An index outside the items means none (-1). Runs no event.
    virtual void SetItemIndex(int value);
    // The height of every row, at least 1.
    int GetItemHeight() const { return FItemHeight; }
    void SetItemHeight(int value);
    TListBoxStyle GetStyle() const { return FStyle; }
    void SetStyle(TListBoxStyle value);
    TBorderStyle GetBorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle value);
    // The first row in view; kept within 0 .. Count - VisibleRows.
    int GetTopIndex() const { return FTopIndex; }
    void SetTopIndex(int value);
    // Whole rows that fit in the client area inside the border.
    int VisibleRows() const;
    // The item at client point `p`, or -1.
    int ItemAtPos(TPoint p) const;
    // The row of item `index` in client coordinates (it may lie outside the view).
    TRect ItemRect(int index) const;
    int Count() const { return FItems->Count(); }
    void Clear() { FItems->Clear(); }

    const TDrawItemEvent& GetOnDrawItem() const { return FOnDrawItem; }
    void SetOnDrawItem(TDrawItemEvent value) { FOnDrawItem = std::move(value); }

protected:
    // ---- IItemsObserver: keep ItemIndex on its item and repaint.
    void ItemInserted(int index) override;
    void ItemDeleted(int index) override;
    void ItemsCleared() override;
    void ItemChanged(int index) override;

    void DefaultHandler(TMessage& Message) override;
    // A press on an item selects it; one on the scroll bar drags its thumb
    // or pages towards the press.
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) override;
    void Paint() override;

    // The user made `index` current: sets ItemIndex and runs Click when it changed.
    void SelectByUser(int index);
    // Scrolls so that ItemIndex is in view.
    void ScrollIntoView();
    // The client area inside the border and the scroll bar.
    TRect ItemsArea() const;
    // The part of a row the item's text takes (a check list keeps its box out of it).
    virtual TRect TextRect(const TRect& row) const { return row; }
    // Paints one row: the owner's OnDrawItem for lbOwnerDrawFixed, the text otherwise.
    virtual void DrawItem(TCanvas& canvas, int index, const TRect& row, TOwnerDrawState state);
    // The colours of the list and its text; the combo box's list asks its combo.
    virtual void ListColors(TColor& color, TColor& textColor);
    TItemStrings& ItemStrings() const { return *FItems; }

private:
    bool ScrollBarShown() const { return Count() > VisibleRows(); }
    // The scroll bar's rectangle (empty when it is not shown).
    TRect ScrollBarRect() const;
    void MoveBy(int delta);
    void ClampTopIndex();

    std::unique_ptr<TItemStrings> FItems;
    int FItemIndex = -1;
    int FItemHeight = 16;
    int FTopIndex = 0;
    TListBoxStyle FStyle = lbStandard;
    TBorderStyle FBorderStyle = bsSingle;
    TDrawItemEvent FOnDrawItem;
    TThumbDrag FThumbDrag;
};

class TListBox : public TCustomListBox {
    ZELAN_COMPONENT(TListBox, TCustomListBox)

public:
    explicit TListBox(TComponent* AOwner) : TCustomListBox(AOwner) {}
    static void DefineProperties(TPropertyDefiner<TListBox>& p);
};

class TCheckListBox : public TCustomListBox {
    ZELAN_COMPONENT(TCheckListBox, TCustomListBox)

public:
    // The side length of a box.
    static constexpr int CheckSize = 13;

    explicit TCheckListBox(TComponent* AOwner) : TCustomListBox(AOwner) {}
    static void DefineProperties(TPropertyDefiner<TCheckListBox>& p);

    // Raise EStringListError outside the items. Writing repaints and runs
    // no event.
    bool GetChecked(int index) const { return ItemStrings().State(index) == cbChecked; }
    void SetChecked(int index, bool value) { SetState(index, value ? cbChecked : cbUnchecked); }
    TCheckBoxState GetState(int index) const { return ItemStrings().State(index); }
    void SetState(int index, TCheckBoxState value) { ItemStrings().SetState(index, value); }
    // Whether a toggle passes through cbGrayed (unchecked, grayed, checked).
    bool GetAllowGrayed() const { return FAllowGrayed; }
    void SetAllowGrayed(bool value) { FAllowGrayed = value; }
    // The box of the row `row` (client coordinates).
    TRect CheckRect(const TRect& row) const;

    const TNotifyEvent& GetOnClickCheck() const { return FOnClickCheck; }
    void SetOnClickCheck(TNotifyEvent value) { FOnClickCheck = std::move(value); }

protected:
    // Toggles item `index` (unchecked -> grayed when allowed, or checked;
    // checked -> unchecked; grayed -> checked), then ClickCheck.
    void ToggleClickCheck(int index);
    // Raises OnClickCheck.
    virtual void ClickCheck();

    void KeyPress(Char& Key) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    TRect TextRect(const TRect& row) const override;
    void DrawItem(TCanvas& canvas, int index, const TRect& row, TOwnerDrawState state) override;

private:
    void PaintCheck(TCanvas& canvas, const TRect& box, TCheckBoxState state) const;

    bool FAllowGrayed = false;
    TNotifyEvent FOnClickCheck;
};

}  // namespace zelan
