/*
 * Implements a scrolling single-choice list box and its check-box variant. TItemStrings holds the
 * items (text, optional object and check state), deletes the objects when it owns them, and
 * reports each change to its list box through ItemInserted, ItemDeleted, ItemChanged and
 * ItemsCleared. TCustomListBox keeps FItemIndex and FTopIndex consistent with those changes,
 * scrolls with the keyboard, wheel and its own painted scroll bar, and paints the visible rows
 * through the virtual TextRect and DrawItem. TThumbDrag and ScrollThumbRect share the thumb
 * geometry between painting and dragging. TCheckListBox reserves a check column in each row and
 * toggles item states from a click in that column or from Space.
 */
#include "framework/stdctrls/CheckLst.h"

#include <algorithm>

#include "framework/classes/ClassRegistry.h"
#include "framework/graphics/Canvas.h"
#include "framework/stdctrls/ScrollBox.h"

namespace zelan {

ZELAN_IMPLEMENT_CLASS(TItemStrings)
ZELAN_IMPLEMENT_CLASS(TCustomListBox)
ZELAN_IMPLEMENT_CLASS(TListBox)
ZELAN_IMPLEMENT_CLASS(TCheckListBox)

namespace {

// Gap in pixels on each side of a check box within its row.
constexpr int CheckMargin = 2;
// Rows scrolled per WHEEL_DELTA unit of wheel movement.
constexpr int WheelRows = 3;

// Shared by TListBox and TCheckListBox so both publish the same list properties with the same
// defaults.
template <class T>
void DefineListBoxProperties(TPropertyDefiner<T>& p) {
    p.Property(u"BorderStyle", &T::GetBorderStyle, &T::SetBorderStyle).Default(bsSingle);
    p.Property(u"ItemHeight", &T::GetItemHeight, &T::SetItemHeight).Default(16);
    p.Object(u"Items", &T::GetItems);
    p.template Republish<bool>(u"ParentColor").Default(false);
    p.Property(u"Style", &T::GetStyle, &T::SetStyle).Default(lbStandard);
    p.template Republish<bool>(u"TabStop").Default(true);
    p.Property(u"OnDrawItem", &T::GetOnDrawItem, &T::SetOnDrawItem);
}

}  // namespace

// ---- TItemStrings ---------------------------------------------------------------------

TItemStrings::~TItemStrings() {
    for (const TItem& item : FItems) Release(item.Object);
}

void TItemStrings::Release(TObject* object) const {
    // With any other ownership the objects stay with the caller.
    if (FOwnership == loOwnsObjects) delete object;
}

const TItemStrings::TItem& TItemStrings::At(int index) const {
    if (index < 0 || index >= Count()) IndexError(index);
    return FItems[static_cast<std::size_t>(index)];
}

TItemStrings::TItem& TItemStrings::At(int index) {
    // Reuses the const overload so both overloads get the same index check.
    return const_cast<TItem&>(static_cast<const TItemStrings&>(*this).At(index));
}

String TItemStrings::Get(int index) const { return At(index).S; }
TObject* TItemStrings::GetObject(int index) const { return At(index).Object; }
TCheckBoxState TItemStrings::State(int index) const { return At(index).State; }

void TItemStrings::Put(int index, const String& s) {
    At(index).S = s;
    FObserver.ItemChanged(index);
}

void TItemStrings::PutObject(int index, TObject* object) {
    TObject*& slot = At(index).Object;
    // Assigning the object already in the slot keeps it; a different object releases the old one
    // first, which deletes it when the list owns its objects.
    if (slot != object) Release(slot);
    slot = object;
}

void TItemStrings::SetState(int index, TCheckBoxState value) {
    TItem& item = At(index);
    if (item.State == value) return;
    item.State = value;
    FObserver.ItemChanged(index);
}

void TItemStrings::InsertObject(int index, const String& s, TObject* object) {
    if (index < 0 || index > Count()) IndexError(index);
    // New items start unchecked. An index equal to Count() appends.
    FItems.insert(FItems.begin() + index, TItem{s, object, cbUnchecked});
    FObserver.ItemInserted(index);
}

void TItemStrings::Delete(int index) {
    // At checks the index before erase, and the object is released after the item is gone from the
    // list.
    TObject* object = At(index).Object;
    FItems.erase(FItems.begin() + index);
    Release(object);
    FObserver.ItemDeleted(index);
}

void TItemStrings::Clear() {
    if (FItems.empty()) return;
    // The list is emptied before any object is released, and observers get a single ItemsCleared
    // instead of one deletion per item.
    std::vector<TItem> items;
    items.swap(FItems);
    for (const TItem& item : items) Release(item.Object);
    FObserver.ItemsCleared();
}

// ---- Scroll bar painting ------------------------------------------------------------------

TRect ScrollThumbRect(const TRect& bar, TScrollBarKind kind, int position, int page, int range) {
    // No thumb when everything fits. Example: track 100, page 10, range 40 gives a thumb of
    // MulDiv(100, 10, 40) = 25 (when MinThumbSize is not larger), and position 10 gives offset
    // MulDiv(75, 10, 30) = 25.
    if (page <= 0 || range <= page) return {};
    const bool vertical = kind == sbVertical;
    const int track = vertical ? bar.Height() : bar.Width();
    const int thumb = std::min(track, std::max(TScrollingWinControl::MinThumbSize, MulDiv(track, page, range)));
    const int offset = MulDiv(track - thumb, std::clamp(position, 0, range - page), range - page);
    return vertical ? Rect(bar.Left, bar.Top + offset, bar.Right, bar.Top + offset + thumb)
                    : Rect(bar.Left + offset, bar.Top, bar.Left + offset + thumb, bar.Bottom);
}

void PaintScrollBar(TCanvas& canvas, const TRect& bar, TScrollBarKind kind, int position, int page, int range) {
    canvas.Brush()->SetStyle(bsSolid);
    canvas.Brush()->SetColor(clBtnFace);
    canvas.FillRect(bar);
    const TRect thumb = ScrollThumbRect(bar, kind, position, page, range);
    // An empty thumb rectangle means the bar shows only its track.
    if (IsRectEmpty(thumb)) return;
    canvas.Brush()->SetColor(clBtnShadow);
    canvas.FillRect(kind == sbVertical ? Inflated(thumb, -2, 0) : Inflated(thumb, 0, -2));
}

bool TThumbDrag::Press(const TRect& bar, TScrollBarKind kind, int position, int page, int range, TPoint p) {
    const TRect thumb = ScrollThumbRect(bar, kind, position, page, range);
    FDragging = PtInRect(thumb, p);
    // FGrip keeps the distance from the thumb's leading edge to the press point, so the thumb does
    // not jump under the pointer when the drag starts.
    if (FDragging) FGrip = kind == sbVertical ? p.Y - thumb.Top : p.X - thumb.Left;
    return FDragging;
}

int TThumbDrag::PositionAt(const TRect& bar, TScrollBarKind kind, int page, int range, TPoint p) const {
    // Position 0 is passed only to get the thumb's size, which does not depend on position.
    const TRect thumb = ScrollThumbRect(bar, kind, 0, page, range);
    const bool vertical = kind == sbVertical;
    const int travel = vertical ? bar.Height() - thumb.Height() : bar.Width() - thumb.Width();
    if (travel <= 0) return 0;
    const int offset = (vertical ? p.Y - bar.Top : p.X - bar.Left) - FGrip;
    // Example: bar from y 0, 100 high, thumb 25, grip 5, pointer at y 55: offset 50 maps to
    // MulDiv(50, 30, 75) = 20 for page 10 and range 40.
    return std::clamp(MulDiv(offset, range - page, travel), 0, range - page);
}

// ---- TCustomListBox -----------------------------------------------------------------------

TCustomListBox::TCustomListBox(TComponent* AOwner)
    : TCustomControl(AOwner), FItems(std::make_unique<TItemStrings>(*this)) {
    SetControlStyle(TControlStyle{csCaptureMouse, csDoubleClicks, csOpaque});
    SetBounds(0, 0, 121, 97);
    SetTabStop(true);
    // ParentColor off keeps the clWindow set on the next line instead of taking the parent's
    // colour.
    SetParentColor(false);
    SetColor(clWindow);
}

TCustomListBox::~TCustomListBox() = default;

void TListBox::DefineProperties(TPropertyDefiner<TListBox>& p) { DefineListBoxProperties(p); }

void TCustomListBox::SetItemIndex(int value) {
    // Any out-of-range value, for instance 5 with three items, clears the choice to -1.
    if (value < 0 || value >= Count()) value = -1;
    if (FItemIndex == value) return;
    FItemIndex = value;
    ScrollIntoView();
    Invalidate();
}

void TCustomListBox::SetItemHeight(int value) {
    // At least 1, because VisibleRows and ItemAtPos divide by the item height.
    value = std::max(1, value);
    if (FItemHeight == value) return;
    FItemHeight = value;
    ClampTopIndex();
    Invalidate();
}

void TCustomListBox::SetStyle(TListBoxStyle value) {
    if (FStyle == value) return;
    FStyle = value;
    Invalidate();
}

void TCustomListBox::SetBorderStyle(TBorderStyle value) {
    if (FBorderStyle == value) return;
    FBorderStyle = value;
    Invalidate();
}

void TCustomListBox::SetTopIndex(int value) {
    FTopIndex = value;
    ClampTopIndex();
    Invalidate();
}

// Example: 20 items and 5 visible rows keep FTopIndex within 0 to 15. With fewer items than rows
// it is always 0.
void TCustomListBox::ClampTopIndex() { FTopIndex = std::clamp(FTopIndex, 0, std::max(0, Count() - VisibleRows())); }

int TCustomListBox::VisibleRows() const {
    TRect inner = ClientRect();
    if (FBorderStyle != bsNone) InflateRect(inner, -1, -1);
    // Example: a 97-high client with a border leaves 95 pixels, or 5 rows of 16. At least 1 row is
    // reported even when the client is too small for one.
    return std::max(1, inner.Height() / FItemHeight);
}

TRect TCustomListBox::ItemsArea() const {
    TRect area = ClientRect();
    if (FBorderStyle != bsNone) InflateRect(area, -1, -1);
    // The scroll bar strip is taken from the right side, or from the left in right-to-left
    // alignment.
    if (!ScrollBarShown()) return area;
    if (UseRightToLeftAlignment())
        area.Left += TScrollingWinControl::ScrollBarSize;
    else
        area.Right -= TScrollingWinControl::ScrollBarSize;
    return area;
}

TRect TCustomListBox::ItemRect(int index) const {
    const TRect area = ItemsArea();
    const int top = area.Top + (index - FTopIndex) * FItemHeight;
    return Rect(area.Left, top, area.Right, top + FItemHeight);
}

TRect TCustomListBox::ScrollBarRect() const {
    // The bar is the inner strip that ItemsArea left over, or an empty rectangle when no bar is
    // shown.
    if (!ScrollBarShown()) return {};
    TRect bar = ClientRect();
    if (FBorderStyle != bsNone) InflateRect(bar, -1, -1);
    const TRect area = ItemsArea();
    if (UseRightToLeftAlignment())
        bar.Right = area.Left;
    else
        bar.Left = area.Right;
    return bar;
}

int TCustomListBox::ItemAtPos(TPoint p) const {
    const TRect area = ItemsArea();
    if (!area.Contains(p)) return -1;
    // A point below the last item, or outside the items area, gives -1.
    const int index = FTopIndex + (p.Y - area.Top) / FItemHeight;
    return index < Count() ? index : -1;
}

void TCustomListBox::ScrollIntoView() {
    if (FItemIndex < 0) return;
    const int rows = VisibleRows();
    if (FItemIndex < FTopIndex) FTopIndex = FItemIndex;
    // Example: 5 visible rows, FTopIndex 0 and item 7 chosen make FTopIndex 3, so item 7 is the
    // bottom row.
    if (FItemIndex >= FTopIndex + rows) FTopIndex = FItemIndex - rows + 1;
    ClampTopIndex();
}

// ---- Item changes ----------------------------------------------------------------------------

void TCustomListBox::ItemInserted(int index) {
    // An insertion at or above the chosen item shifts its index, so the same item stays chosen. -1
    // stays -1.
    if (FItemIndex >= index) ++FItemIndex;
    Invalidate();
}

void TCustomListBox::ItemDeleted(int index) {
    // Deleting the chosen item leaves nothing chosen; deleting one above it shifts its index down
    // by one.
    if (FItemIndex == index)
        FItemIndex = -1;
    else if (FItemIndex > index)
        --FItemIndex;
    ClampTopIndex();
    Invalidate();
}

void TCustomListBox::ItemsCleared() {
    FItemIndex = -1;
    FTopIndex = 0;
    Invalidate();
}

void TCustomListBox::ItemChanged(int) { Invalidate(); }

// ---- User input -------------------------------------------------------------------------------

void TCustomListBox::SelectByUser(int index) {
    const int before = FItemIndex;
    // Out-of-range indexes clear the choice as SetItemIndex does. OnClick fires only when the
    // choice actually changed.
    SetItemIndex(index);
    ScrollIntoView();
    Invalidate();
    if (FItemIndex != before) Click();
}

void TCustomListBox::MoveBy(int delta) {
    if (Count() == 0) return;
    // With nothing chosen, any key movement chooses the first item. Otherwise the target is
    // clamped to the list, so Home and End pass plus or minus Count().
    SelectByUser(FItemIndex < 0 ? 0 : std::clamp(FItemIndex + delta, 0, Count() - 1));
}

void TCustomListBox::DefaultHandler(TMessage& Message) {
    switch (Message.Msg) {
        case WM_GETDLGCODE:
            // Asks the dialog to leave arrow keys and characters to the list instead of using them
            // for navigation.
            Message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS;
            return;
        case WM_KEYDOWN: {
            // A page moves one row less than fits, keeping one row in view, but always at least
            // one.
            const int page = std::max(1, VisibleRows() - 1);
            switch (static_cast<Word>(Message.WParam)) {
                case VK_UP:
                case VK_LEFT: MoveBy(-1); return;
                case VK_DOWN:
                case VK_RIGHT: MoveBy(1); return;
                case VK_PRIOR: MoveBy(-page); return;
                case VK_NEXT: MoveBy(page); return;
                case VK_HOME: MoveBy(-Count()); return;
                case VK_END: MoveBy(Count()); return;
                default: break;
            }
            break;
        }
        default:
            break;
    }
    inherited::DefaultHandler(Message);
}

void TCustomListBox::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TControlRef<TCustomListBox> self(this);
    if (Button == mbLeft) {
        const int index = ItemAtPos(Point(X, Y));
        if (index >= 0) {
            SelectByUser(index);
        } else if (ScrollBarShown() && PtInRect(ScrollBarRect(), Point(X, Y))) {
            const TRect bar = ScrollBarRect();
            const int rows = VisibleRows();
            // Press starts a drag when the point is on the thumb; it returns false for the track
            // beside it.
            if (!FThumbDrag.Press(bar, sbVertical, FTopIndex, rows, Count(), Point(X, Y))) {
                // A press on the track beside the thumb pages towards it.
                const TRect thumb = ScrollThumbRect(bar, sbVertical, FTopIndex, rows, Count());
                SetTopIndex(FTopIndex + (Y < thumb.Top ? -rows : rows));
            }
        }
    }
    // SelectByUser may raise OnClick, which can free the list, so the inherited handler runs only
    // if it still exists.
    if (self) inherited::MouseDown(Button, Shift, X, Y);
}

void TCustomListBox::MouseMove(TShiftState Shift, int X, int Y) {
    if (FThumbDrag.Dragging())
        SetTopIndex(FThumbDrag.PositionAt(ScrollBarRect(), sbVertical, VisibleRows(), Count(), Point(X, Y)));
    inherited::MouseMove(Shift, X, Y);
}

void TCustomListBox::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    // Ends the drag, so MouseMove stops scrolling once the left button is released.
    if (Button == mbLeft) FThumbDrag.End();
    inherited::MouseUp(Button, Shift, X, Y);
}

bool TCustomListBox::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) {
    TControlRef<TCustomListBox> self(this);
    // An OnMouseWheel handler that handles the wheel, or frees the list, stops the default
    // scrolling.
    if (inherited::DoMouseWheel(Shift, WheelDelta, MousePos)) return true;
    if (!self) return false;
    // Example: WheelDelta 120 (one notch up, with WHEEL_DELTA 120) gives -3, so the list scrolls
    // three rows towards the top. SetTopIndex clamps the result.
    SetTopIndex(FTopIndex - WheelDelta * WheelRows / WHEEL_DELTA);
    return true;
}

// ---- Painting ---------------------------------------------------------------------------------

void TCustomListBox::ListColors(TColor& color, TColor& textColor) {
    color = GetColor();
    // Disabled lists draw their text grey whatever the font colour.
    textColor = GetEnabled() ? GetFont()->GetColor() : clGrayText;
}

void TCustomListBox::Paint() {
    TCanvas& canvas = *Canvas();
    TColor color = clWindow;
    TColor textColor = clWindowText;
    ListColors(color, textColor);
    const TRect client = ClientRect();
    canvas.Brush()->SetStyle(bsSolid);
    canvas.Brush()->SetColor(color);
    canvas.FillRect(client);
    if (FBorderStyle != bsNone) {
        // In the highlight colour while focused, as an edit's.
        canvas.Brush()->SetColor(Focused() ? clHighlight : clBtnShadow);
        canvas.FrameRect(client);
    }
    const TRect area = ItemsArea();
    // Rows are clipped to the items area, so the extra partly visible row cannot draw over the
    // border or scroll bar.
    canvas.PushClipRect(area);
    // One row past those that fit fully is painted, so a partly visible bottom row is drawn too.
    const int last = std::min(Count(), FTopIndex + VisibleRows() + 1);
    // The focus rectangle marks the chosen item, or the first in view while
    // none is chosen (an empty list's first row), so a list entered by Tab
    // shows that it has the focus.
    const int focusIndex = FItemIndex >= 0 ? FItemIndex : FTopIndex;
    if (Count() == 0 && Focused()) canvas.DrawFocusRect(TextRect(ItemRect(0)));
    for (int i = FTopIndex; i < last; ++i) {
        const TRect row = ItemRect(i);
        TOwnerDrawState state;
        if (i == FItemIndex) state.Include(odSelected);
        if (i == focusIndex && Focused()) state.Include(odFocused);
        if (!GetEnabled()) state.Include(odDisabled);
        const bool selected = state.Contains(odSelected);
        canvas.Brush()->SetStyle(bsSolid);
        canvas.Brush()->SetColor(selected ? clHighlight : color);
        canvas.Font()->SetColor(selected ? clHighlightText : textColor);
        // Only the text part of the row is highlighted; TCheckListBox's check column keeps the
        // list colour.
        canvas.FillRect(TextRect(row));
        DrawItem(canvas, i, row, state);
        if (state.Contains(odFocused)) canvas.DrawFocusRect(TextRect(row));
    }
    canvas.PopClipRect();
    if (!ScrollBarShown()) return;
    PaintScrollBar(canvas, ScrollBarRect(), sbVertical, FTopIndex, VisibleRows(), Count());
}

void TCustomListBox::DrawItem(TCanvas& canvas, int index, const TRect& row, TOwnerDrawState state) {
    const TRect text = TextRect(row);
    // An owner-drawn list without an OnDrawItem handler falls back to the plain text drawing
    // below.
    if (FStyle == lbOwnerDrawFixed && FOnDrawItem) {
        FOnDrawItem(this, index, text, state);
        return;
    }
    // DT_NOPREFIX shows ampersands in item text literally.
    TRect r = Inflated(text, -ListItemTextMargin, 0);
    canvas.Brush()->SetStyle(bsClear);
    canvas.DrawText(FItems->Strings(index), r,
                    DrawTextBiDiModeFlags(*this, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_LEFT));
}

// ---- TCheckListBox ----------------------------------------------------------------------------

void TCheckListBox::DefineProperties(TPropertyDefiner<TCheckListBox>& p) {
    DefineListBoxProperties(p);
    p.Property(u"AllowGrayed", &TCheckListBox::GetAllowGrayed, &TCheckListBox::SetAllowGrayed).Default(false);
    p.Property(u"OnClickCheck", &TCheckListBox::GetOnClickCheck, &TCheckListBox::SetOnClickCheck);
}

TRect TCheckListBox::CheckRect(const TRect& row) const {
    const int top = row.Top + (row.Height() - CheckSize) / 2;
    // Centred vertically in the row, CheckMargin from the leading edge: the left edge, or the
    // right edge in right-to-left alignment.
    const int left = UseRightToLeftAlignment() ? row.Right - CheckMargin - CheckSize : row.Left + CheckMargin;
    return Bounds(left, top, CheckSize, CheckSize);
}

TRect TCheckListBox::TextRect(const TRect& row) const {
    TRect text = row;
    // Reserves CheckSize plus a margin on each side, the column that CheckRect centres the box in.
    if (UseRightToLeftAlignment())
        text.Right -= CheckSize + 2 * CheckMargin;
    else
        text.Left += CheckSize + 2 * CheckMargin;
    return text;
}

void TCheckListBox::ToggleClickCheck(int index) {
    // An out-of-range index, including -1 when nothing is chosen, or a disabled list ignores the
    // toggle. The order of states matches TCustomCheckBox::Toggle.
    if (index < 0 || index >= Count() || !GetEnabled()) return;
    switch (GetState(index)) {
        case cbUnchecked: SetState(index, FAllowGrayed ? cbGrayed : cbChecked); break;
        case cbChecked: SetState(index, cbUnchecked); break;
        case cbGrayed: SetState(index, cbChecked); break;
    }
    // OnClickCheck fires after the state has been set.
    ClickCheck();
}

void TCheckListBox::ClickCheck() {
    if (FOnClickCheck) FOnClickCheck(this);
}

void TCheckListBox::KeyPress(Char& Key) {
    TControlRef<TCheckListBox> self(this);
    if (Key == u' ') ToggleClickCheck(GetItemIndex());
    // An OnClickCheck handler may free the list, so the inherited KeyPress runs only if it still
    // exists.
    if (self) inherited::KeyPress(Key);
}

void TCheckListBox::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TControlRef<TCheckListBox> self(this);
    // The inherited handler chooses the item first. A press on the row outside its text rectangle,
    // which is the check column, then also toggles it.
    inherited::MouseDown(Button, Shift, X, Y);
    if (!self || Button != mbLeft) return;
    const int index = ItemAtPos(Point(X, Y));
    if (index >= 0 && !TextRect(ItemRect(index)).Contains(Point(X, Y))) ToggleClickCheck(index);
}

void TCheckListBox::DrawItem(TCanvas& canvas, int index, const TRect& row, TOwnerDrawState state) {
    inherited::DrawItem(canvas, index, row, state);
    // Drawn after the row's text and background, so the box sits on top in the reserved column.
    PaintCheck(canvas, CheckRect(row), GetState(index));
}

// Flat boxes: a checked one is filled with the highlight colour and ticked
// in the highlight text colour, so it reads the same on a selected row.
void TCheckListBox::PaintCheck(TCanvas& canvas, const TRect& box, TCheckBoxState state) const {
    const bool enabled = GetEnabled();
    canvas.Pen()->SetStyle(psSolid);
    canvas.Pen()->SetWidth(1);
    canvas.Pen()->SetColor(enabled ? clBtnShadow : clGrayText);
    canvas.Brush()->SetStyle(bsSolid);
    // Checked boxes use the highlight colour as their fill, disabled ones the button face.
    canvas.Brush()->SetColor(state == cbChecked && enabled ? clHighlight : enabled ? clWindow : clBtnFace);
    canvas.Rectangle(box);
    if (state == cbGrayed) {
        canvas.Brush()->SetColor(clGrayText);
        canvas.FillRect(Inflated(box, -3, -3));
    } else if (state == cbChecked) {
        canvas.Pen()->SetColor(enabled ? clHighlightText : clGrayText);
        canvas.Pen()->SetWidth(2);
        // The tick's right end is placed from box.Right, so it follows the box's width.
        const TPoint tick[] = {Point(box.Left + 3, box.Top + 7), Point(box.Left + 5, box.Top + 9),
                               Point(box.Right - 3, box.Top + 4)};
        canvas.Polyline(tick);
    }
}

}  // namespace zelan
