/*
 * Implements the combo box and its drop-down list. ShowItem keeps the text in step with ItemIndex,
 * and FShowingItem stops TextChanged from searching the items again while it does so. Every user
 * pick goes through PickByUser, which runs Click, Select and Change and uses a TControlRef to
 * check after each handler that the combo still exists. SetDroppedDown and ToggleList open the
 * list, and CloseList (our own close) and ListHidden (the host's close) both end in ListClosed.
 * ListClosed runs the pick and then CloseUp. TComboListBox lives on the drop-down's form and hands
 * Enter and clicks back to the combo as picks.
 */
#include "framework/stdctrls/ComboBox.h"

#include <algorithm>

#include "framework/classes/ClassRegistry.h"
#include "framework/graphics/Canvas.h"
#include "framework/ui/Forms.h"
#include "framework/ui/Input.h"

namespace zelan {

ZELAN_IMPLEMENT_CLASS(TCustomComboBox)
ZELAN_IMPLEMENT_CLASS(TComboBox)

// ---- The drop-down list ------------------------------------------------------------------

// The list on the combo's drop-down: it asks its combo for colours, follows
// the mouse, and hands a click on an item and the routed Enter to the combo
// as picks. The keyboard focus stays in the combo, which routes the list's
// keys to it.
class TComboListBox : public TCustomListBox {
public:
    // FCombo is a TControlRef that is tested before each use, so the list does not call into a
    // combo that has been freed.
    TComboListBox(TComponent* AOwner, TCustomComboBox& combo) : TCustomListBox(AOwner), FCombo(&combo) {
        SetBorderStyle(bsSingle);
    }

protected:
    // Starts from the list's own colours and lets the combo's WM_CTLCOLORLISTBOX handling
    // overwrite them in the request. Without a combo, the request keeps the base colours.
    void ListColors(TColor& color, TColor& textColor) override {
        TCustomListBox::ListColors(color, textColor);
        TCtlColorListBox request{Handle(), color, textColor};
        if (FCombo) FCombo->Perform(WM_CTLCOLORLISTBOX, 0, reinterpret_cast<LPARAM>(&request));
        color = request.Color;
        textColor = request.TextColor;
    }

    // The combo routes Enter here as WM_KEYDOWN. It picks the highlighted item, and with no
    // highlight (-1) CloseList cancels. The list's own key handling never sees Enter.
    void DefaultHandler(TMessage& Message) override {
        if (Message.Msg == WM_KEYDOWN && static_cast<Word>(Message.WParam) == VK_RETURN) {
            Close(GetItemIndex());
            return;
        }
        TCustomListBox::DefaultHandler(Message);
    }

    // SetItemIndex runs no event, so the highlight follows the pointer without picking. A pointer
    // below the last item (-1) leaves the highlight where it was.
    void MouseMove(TShiftState Shift, int X, int Y) override {
        const int index = ItemAtPos(Point(X, Y));
        if (index >= 0) SetItemIndex(index);
        TCustomListBox::MouseMove(Shift, X, Y);
    }

    // A handler run by the base MouseUp may free the list, so self is checked first. Only a
    // left-button release over an item picks; a release elsewhere leaves the list open.
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override {
        TControlRef<TComboListBox> self(this);
        TCustomListBox::MouseUp(Button, Shift, X, Y);
        if (!self || Button != mbLeft) return;
        const int index = ItemAtPos(Point(X, Y));
        if (index >= 0) Close(index);
    }

private:
    // A pick of -1 makes CloseList close with dcCancel and run no pick.
    void Close(int pick) {
        if (FCombo) FCombo->CloseList(pick);
    }

    TControlRef<TCustomComboBox> FCombo;
};

// ---- TCustomComboBox ------------------------------------------------------------------------

TCustomComboBox::TCustomComboBox(TComponent* AOwner)
    : TCustomEdit(AOwner), FItems(std::make_unique<TItemStrings>(*this)), FDropDown(*this) {
    // A combo's OnClick means a pick, not every press on it.
    SetControlStyle(ControlStyle() - TControlStyle{csClickEvents});
    // Only the size changes (145 x 21); the position stays as it is.
    SetBounds(GetLeft(), GetTop(), 145, 21);
    // Closed by the host (Esc, a press outside, the focus or the activation gone): no pick.
    FDropDown.SetOnCloseUp([this](TDropDownCloseReason) { ListHidden(); });
}

TCustomComboBox::~TCustomComboBox() = default;

// ItemIndex is kept only within the items (SetItemIndex), so it needs Items filled first. Text is
// not stored for csDropDownList, where ShowItem derives it from ItemIndex.
void TComboBox::DefineProperties(TPropertyDefiner<TComboBox>& p) {
    p.Property(u"Style", &TComboBox::GetStyle, &TComboBox::SetStyle).Default(csDropDown);
    p.Object(u"Items", &TComboBox::GetItems);
    p.Property(u"ItemIndex", &TComboBox::GetItemIndex, &TComboBox::SetItemIndex).Default(-1);
    p.Property(u"Text", &TComboBox::GetText, &TComboBox::SetText)
        .Default(String())
        .Stored([](const TComboBox& c) { return c.GetStyle() != csDropDownList; });
    p.Property(u"DropDownCount", &TComboBox::GetDropDownCount, &TComboBox::SetDropDownCount).Default(8);
    p.Property(u"ItemHeight", &TComboBox::GetItemHeight, &TComboBox::SetItemHeight).Default(16);
    p.Property(u"MaxLength", &TComboBox::GetMaxLength, &TComboBox::SetMaxLength).Default(0);
    p.Republish<bool>(u"ParentColor").Default(false);
    p.Republish<bool>(u"TabStop").Default(true);
    p.Property(u"OnChange", &TComboBox::GetOnChange, &TComboBox::SetOnChange);
    p.Property(u"OnDropDown", &TComboBox::GetOnDropDown, &TComboBox::SetOnDropDown);
    p.Property(u"OnCloseUp", &TComboBox::GetOnCloseUp, &TComboBox::SetOnCloseUp);
    p.Property(u"OnSelect", &TComboBox::GetOnSelect, &TComboBox::SetOnSelect);
}

// Switching to csDropDownList re-shows the current item. Typed text that matched no item
// (ItemIndex -1) therefore becomes the empty text.
void TCustomComboBox::SetStyle(TComboBoxStyle value) {
    if (FStyle == value) return;
    FStyle = value;
    if (FStyle == csDropDownList) ShowItem(FItemIndex);
    Invalidate();
}

TCustomForm* TCustomComboBox::ListForm() const {
    TCustomListBox* list = ListBox();
    return list != nullptr ? GetParentForm(list) : nullptr;
}

TCustomListBox* TCustomComboBox::ListBox() const { return FDropDown.IsOpen() ? FList.Get() : nullptr; }

void TCustomComboBox::FollowInList() {
    if (TCustomListBox* list = ListBox()) list->SetItemIndex(FItemIndex);
}

// ---- Items and the text -----------------------------------------------------------------------

void TCustomComboBox::SetItemIndex(int value) {
    // When ItemIndex is already -1, writing -1 returns here. Text typed in an editable style is
    // then kept rather than cleared.
    if (value < 0 || value >= FItems->Count()) value = -1;
    if (value == FItemIndex) return;
    ShowItem(value);
}

void TCustomComboBox::ShowItem(int index) {
    FItemIndex = index;
    // The guard stops TextChanged from searching the items. Without it, showing item 3 with text
    // "a" while item 1 is also "a" would move ItemIndex to 1.
    TFlagGuard guard(FShowingItem);
    EditModel().SetText(index >= 0 ? FItems->Strings(index) : String());
    EditModel().SelectAll();
    SelectionChanged();
    FollowInList();
}

// In csDropDownList, a text that no item has gives IndexOf -1. This clears the face unless
// ItemIndex was already -1.
void TCustomComboBox::SetText(const String& value) {
    if (FStyle == csDropDownList) {
        SetItemIndex(FItems->IndexOf(value));
        return;
    }
    inherited::SetText(value);
}

void TCustomComboBox::TextChanged() {
    // A linear search for the first exact match. With items "x", "y", "x", typing "x" gives
    // ItemIndex 0.
    if (!FShowingItem) {
        const auto& items = *FItems;
        FItemIndex = -1;
        for (int i = 0; i < items.Count() && FItemIndex < 0; ++i)
            if (items.Strings(i) == GetText()) FItemIndex = i;
        FollowInList();
    }
    inherited::TextChanged();
}

void TCustomComboBox::ItemInserted(int index) {
    // Keeps ItemIndex on its item: current 2 with an insert at 2 becomes 3. A -1 never shifts,
    // because indexes are at least 0.
    if (FItemIndex >= index) ++FItemIndex;
}

void TCustomComboBox::ItemDeleted(int index) {
    // Deleting the current item clears the text and runs no event.
    if (FItemIndex == index)
        ShowItem(-1);
    else if (FItemIndex > index)
        --FItemIndex;
}

void TCustomComboBox::ItemsCleared() {
    if (FItemIndex >= 0) ShowItem(-1);
}

void TCustomComboBox::ItemChanged(int index) {
    if (index == FItemIndex) ShowItem(index);
}

bool TCustomComboBox::PickByUser(int index) {
    // -1 and the current item run no events and count as success. Change runs only when the text
    // really differs, which it does not when both items have the same text. The false returns tell
    // callers not to touch the freed combo.
    if (index < 0 || index == FItemIndex) return true;
    const String before = GetText();
    ShowItem(index);
    TControlRef<TCustomComboBox> self(this);
    Click();
    if (!self) return false;
    Select();
    if (!self) return false;
    if (GetText() != before) Change();
    return self.Get() != nullptr;
}

int TCustomComboBox::NextItemStartingWith(Char ch) const {
    const int count = FItems->Count();
    const String key = LowerCase(StringView(&ch, 1));
    // The search begins just after the current item and wraps around. With count 4 and current 2
    // it checks 3, 0, 1, 2; with current -1 it begins at 0. With no items the loop does not run,
    // and the result is -1.
    for (int step = 1; step <= count; ++step) {
        const int i = (FItemIndex + step + count) % count;
        const String item = FItems->Strings(i);
        if (!item.empty() && LowerCase(StringView(item).substr(0, 1)) == key) return i;
    }
    return -1;
}

// ---- Events ------------------------------------------------------------------------------------

void TCustomComboBox::DropDown() {
    if (FOnDropDown) FOnDropDown(this);
}

void TCustomComboBox::CloseUp() {
    if (FOnCloseUp) FOnCloseUp(this);
}

void TCustomComboBox::Select() {
    if (FOnSelect) FOnSelect(this);
}

// ---- Dropping down ---------------------------------------------------------------------------

void TCustomComboBox::SetDroppedDown(bool value) {
    // FDroppedDown is set before DropDown, so an OnDropDown handler can close it again through
    // SetDroppedDown(false). The check after DropDown then stops the opening.
    if (value == FDroppedDown || (value && !HasArrow())) return;
    if (!value) {
        CloseList(-1);
        return;
    }
    FDroppedDown = true;
    TControlRef<TCustomComboBox> self(this);
    DropDown();
    if (!self || !FDroppedDown) return;
    if (FUseListPopup)
        OpenList();
    else
        CloseList(-1);
}

void TCustomComboBox::ToggleList() {
    // Closing picks whatever the list highlights, which may be -1 (no pick).
    if (FDroppedDown)
        CloseList(FList ? FList->GetItemIndex() : -1);
    else
        SetDroppedDown(true);
}

// The list is made once on the drop-down's form and kept. Each opening copies the font, bidi mode,
// row height, items and ItemIndex into it.
void TCustomComboBox::OpenList() {
    TComboListBox* list = FList.Get();
    if (list == nullptr) {
        list = new TComboListBox(FDropDown.Form(), *this);
        FList.Set(list);
        FDropDown.SetContent(list);
    }
    FDropDown.Form()->SetFont(GetFont());
    list->SetBiDiMode(GetBiDiMode());
    list->SetItemHeight(FItemHeight);
    list->SetItems(FItems.get());
    list->SetItemIndex(FItemIndex);
    // For example, 3 items with DropDownCount 8 give 3 rows and 3*16+2 = 50 pixels. No items still
    // give 1 row, and 20 items give 8.
    const int rows = std::clamp(FItems->Count(), 1, FDropDownCount);
    // Refused (the press that just closed it, or the combo not showing): closed again.
    if (!FDropDown.Open(TSize{GetWidth(), rows * FItemHeight + 2})) ListHidden();  // + the list's border
}

// FDroppedDown is cleared before the host closes. ListHidden, if the host reports this close, then
// returns at once and runs no events a second time.
void TCustomComboBox::CloseList(int pick) {
    if (!FDroppedDown) return;
    FDroppedDown = false;
    TControlRef<TCustomComboBox> self(this);
    FDropDown.Close(pick >= 0 ? dcAccept : dcCancel);
    if (self) ListClosed(pick);
}

void TCustomComboBox::ListHidden() {
    if (!FDroppedDown) return;
    FDroppedDown = false;
    ListClosed(-1);
}

// The repaint shows the arrow's closed colour and the face's highlight again. CloseUp runs only
// when the combo survived the pick's handlers.
void TCustomComboBox::ListClosed(int pick) {
    Invalidate();
    if (PickByUser(pick)) CloseUp();
}

// ---- The native combo -------------------------------------------------------------------------

void TCustomComboBox::DefaultHandler(TMessage& Message) {
    switch (Message.Msg) {
        case WM_CTLCOLORLISTBOX: {
            auto* request = reinterpret_cast<TCtlColorListBox*>(Message.LParam);
            request->Color = GetColor();
            request->TextColor = GetFont()->GetColor();
            Message.Result = 1;
            return;
        }
        // With Alt held, Up and Down arrive as WM_SYSKEYDOWN; EditKey ignores Alt keys.
        case WM_SYSKEYDOWN: {
            const auto key = static_cast<Word>(Message.WParam);
            if (key == VK_DOWN || key == VK_UP) {
                ToggleList();
                return;
            }
            break;
        }
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            // Calls TCustomControl's handler and skips TCustomEdit's, so the combo gains focus but
            // places no caret. In csDropDownList a press anywhere toggles the list; in the other
            // styles only a press on the arrow does.
            if (FStyle == csDropDownList || ArrowRect().Contains(LParamToPoint(Message.LParam))) {
                // Take the focus as every windowed control does, but place no caret.
                TControlRef<TCustomComboBox> self(this);
                TCustomControl::DefaultHandler(Message);
                if (self) SetDroppedDown(!FDroppedDown);
                return;
            }
            break;
        case WM_PASTE:
        case WM_CUT:
        case WM_CLEAR:
            // In csDropDownList, paste, cut and clear are swallowed; copy still reaches the edit.
            if (!Editable()) return;
            break;
        default:
            break;
    }
    inherited::DefaultHandler(Message);
}

bool TCustomComboBox::EditKey(Word key, TShiftState shift) {
    if (shift.Contains(ssAlt)) return false;
    const int count = FItems->Count();
    switch (key) {
        case VK_F4:
            ToggleList();
            return true;
        case VK_UP:
        case VK_DOWN:
            // From no item, both keys pick item 0. At the last item Down clamps to the same index,
            // and PickByUser then runs nothing. The keys are consumed even without items.
            if (count > 0)
                PickByUser(FItemIndex < 0 ? 0 : std::clamp(FItemIndex + (key == VK_UP ? -1 : 1), 0, count - 1));
            return true;
        default:
            break;
    }
    // The editable styles give every other key to the edit; only csDropDownList handles Home and
    // End itself.
    if (Editable()) return inherited::EditKey(key, shift);
    if (count > 0 && (key == VK_HOME || key == VK_END)) {
        PickByUser(key == VK_HOME ? 0 : count - 1);
        return true;
    }
    return false;
}

void TCustomComboBox::TypeChar(Char ch) {
    // Enter belongs to the form (its default button); the combo does not beep at it.
    if (ch == u'\r') return;
    if (Editable()) {
        inherited::TypeChar(ch);
        return;
    }
    // Control characters and DEL are ignored. No matching item gives -1, which PickByUser ignores.
    if (ch >= 0x20 && ch != 0x7F) PickByUser(NextItemStartingWith(ch));
}

// ---- Painting ---------------------------------------------------------------------------------

TRect TCustomComboBox::ArrowRect() const {
    if (!HasArrow()) return TRect{};
    TRect r = ClientRect();
    // Keeps the arrow inside the 1-pixel border, at the right edge, or at the left edge under
    // right-to-left alignment.
    if (GetBorderStyle() != bsNone) InflateRect(r, -1, -1);
    if (UseRightToLeftAlignment())
        r.Right = r.Left + ArrowWidth;
    else
        r.Left = r.Right - ArrowWidth;
    return r;
}

// Narrows the text area by the arrow's width so the text does not run under the arrow.
TRect TCustomComboBox::DefaultEditRect() const {
    TRect r = inherited::DefaultEditRect();
    if (!HasArrow()) return r;
    if (UseRightToLeftAlignment())
        r.Left += ArrowWidth;
    else
        r.Right -= ArrowWidth;
    return r;
}

void TCustomComboBox::Paint() {
    TCanvas& canvas = *Canvas();
    PaintFrame(canvas);
    if (Editable())
        PaintText(canvas);
    else
        PaintFace(canvas);
    if (HasArrow()) PaintArrow(canvas);
}

// The face of csDropDownList: the current item, highlighted while focused,
// its text clear of the highlight's ends by a list item's margin.
void TCustomComboBox::PaintFace(TCanvas& canvas) {
    const TRect r = EditRect();
    // There is no highlight while the list is down, where the list shows the highlight. The fill
    // leaves out the top and bottom pixel rows.
    const bool highlighted = Focused() && !FDroppedDown;
    canvas.Brush()->SetStyle(bsSolid);
    canvas.Brush()->SetColor(highlighted ? clHighlight : GetColor());
    canvas.FillRect(Rect(r.Left, r.Top + 1, r.Right, r.Bottom - 1));
    canvas.Font()->SetColor(highlighted ? clHighlightText : TextColor());
    canvas.Brush()->SetStyle(bsClear);
    TRect text = Inflated(r, -ListItemTextMargin, 0);
    canvas.DrawText(GetText(), text, DrawTextBiDiModeFlags(*this, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_LEFT));
}

void TCustomComboBox::PaintArrow(TCanvas& canvas) {
    const TRect r = ArrowRect();
    canvas.Brush()->SetStyle(bsSolid);
    canvas.Brush()->SetColor(FDroppedDown ? cl3DLight : clBtnFace);
    canvas.FillRect(r);
    const TPoint c = CenterPoint(r);
    // A downward triangle 8 pixels wide and 4 high around the centre. Brush and pen share the ink,
    // so it is drawn solid.
    const TPoint arrow[] = {Point(c.X - 4, c.Y - 2), Point(c.X + 4, c.Y - 2), Point(c.X, c.Y + 2)};
    const TColor ink = GetEnabled() ? clWindowText : clGrayText;
    canvas.Brush()->SetColor(ink);
    canvas.Pen()->SetColor(ink);
    canvas.Pen()->SetWidth(1);
    canvas.Polygon(arrow);
}

}  // namespace zelan
