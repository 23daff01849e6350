/*
 * Builds pop-up menus: a tree of TMenuItem nodes under a root item that TPopupMenu owns, shown as
 * one borderless TMenuForm per open level, each holding a TMenuView that lists that level's
 * visible items. Popup fills and places level 0. OpenSubMenu, reached from the keyboard, a click
 * or the hover timer, fills and places the next level beside its parent item, and CloseLevels
 * hides a level together with every level below it. Only level 0 takes activation and the keyboard
 * focus, so its view passes each key and character on to the deepest open view, while the pointer
 * acts on whichever view it is over. Choosing an item closes every level before its Click runs.
 */
#include "framework/ui/Menus.h"

#include <algorithm>
#include <array>
#include <utility>

#include "framework/classes/ClassRegistry.h"
#include "framework/graphics/Canvas.h"
#include "framework/ui/Forms.h"
#include "framework/ui/Input.h"
#include "framework/ui/Platform.h"
#include "framework/ui/Timer.h"

namespace zelan {

ZELAN_IMPLEMENT_CLASS(TMenuItem)
ZELAN_IMPLEMENT_CLASS(TPopupMenu)

namespace {

// Geometry of the menu window.
constexpr int Border = 1;
// Row heights come from these constants: a caption row is the font's text height plus twice this
// padding, and a separator row is a fixed height.
constexpr int RowPadding = 3;      // above and below a caption
constexpr int SeparatorHeight = 7;
constexpr int CheckColumn = 20;    // the check mark's column at the reading start
constexpr int ShortCutGap = 24;    // between the caption and its shortcut
constexpr int EndMargin = 12;      // after the shortcut
constexpr int MinimumWidth = 120;

using TKeyName = std::pair<Word, const char16_t*>;
// Names for the keys a shortcut can show that are not a letter, a digit or a function key; a
// linear search is enough for this short table.
constexpr std::array KeyNames{
    TKeyName{VK_BACK, u"Backspace"}, TKeyName{VK_TAB, u"Tab"},     TKeyName{VK_RETURN, u"Enter"},
    TKeyName{VK_ESCAPE, u"Esc"},     TKeyName{VK_SPACE, u"Space"}, TKeyName{VK_PRIOR, u"PgUp"},
    TKeyName{VK_NEXT, u"PgDn"},      TKeyName{VK_END, u"End"},     TKeyName{VK_HOME, u"Home"},
    TKeyName{VK_LEFT, u"Left"},      TKeyName{VK_UP, u"Up"},       TKeyName{VK_RIGHT, u"Right"},
    TKeyName{VK_DOWN, u"Down"},      TKeyName{VK_INSERT, u"Ins"},  TKeyName{VK_DELETE, u"Del"},
};

// Returns an empty string for a key it cannot name, and ShortCutToText then shows no shortcut at
// all.
String KeyName(Word key) {
    for (const auto& [vk, name] : KeyNames)
        if (vk == key) return name;
    // Covers F1 through F24: a key of VK_F1 + 4 is named "F5".
    if (key >= VK_F1 && key <= VK_F1 + 23) return u"F" + IntToStr(key - VK_F1 + 1);
    // Letters and digits name themselves, because their virtual-key codes equal their ASCII codes.
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) return String(1, static_cast<Char>(key));
    return String();
}

// The character a caption marks with "&" ("&&" is a plain "&"), or 0.
Char Accelerator(StringView caption) {
    // Stops one short of the end, so a trailing lone "&" marks nothing. For "Save &As" this
    // returns 'A'; for "R&&D" it returns 0.
    for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != u'&') continue;
        // A doubled "&" is skipped as a pair, so the character after it is never read as the mark.
        if (caption[i + 1] != u'&') return caption[i + 1];
        ++i;
    }
    return 0;
}

// Folds only ASCII lowercase letters, which is enough to compare an accelerator with a typed
// letter in either case.
Char FoldCase(Char c) { return c >= u'a' && c <= u'z' ? static_cast<Char>(c - u'a' + u'A') : c; }

}  // namespace

TShortCut ShortCut(Word key, TShiftState shift) {
    // Only the low byte of the key is kept, and the modifier flags are added above it.
    TShortCut result = key & 0xFF;
    if (shift.Contains(ssShift)) result |= scShift;
    if (shift.Contains(ssCtrl)) result |= scCtrl;
    if (shift.Contains(ssAlt)) result |= scAlt;
    return result;
}

// The prefix order is always Shift, Ctrl, Alt, so ShortCut('S', Ctrl and Shift) reads
// "Shift+Ctrl+S".
String ShortCutToText(TShortCut shortCut) {
    const String name = KeyName(static_cast<Word>(shortCut & 0xFF));
    if (name.empty()) return String();
    String text;
    if (shortCut & scShift) text += u"Shift+";
    if (shortCut & scCtrl) text += u"Ctrl+";
    if (shortCut & scAlt) text += u"Alt+";
    return text + name;
}

// ---- TMenuItem ----------------------------------------------------------------------------

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner) {}

TMenuItem::~TMenuItem() {
    // Deleting the children first means each child's destructor unlinks it from this item while
    // this item is still whole; this item then leaves its own parent.
    Clear();
    if (FParent != nullptr) FParent->Remove(this);
}

void TMenuItem::DefineProperties(TPropertyDefiner<TMenuItem>& p) {
    p.Property(u"Caption", &TMenuItem::GetCaption, &TMenuItem::SetCaption).Default(String());
    p.Property(u"Checked", &TMenuItem::GetChecked, &TMenuItem::SetChecked).Default(false);
    p.Property(u"Enabled", &TMenuItem::GetEnabled, &TMenuItem::SetEnabled).Default(true);
    p.Property(u"ShortCut", &TMenuItem::GetShortCut, &TMenuItem::SetShortCut).Default(scNone);
    p.Property(u"Visible", &TMenuItem::GetVisible, &TMenuItem::SetVisible).Default(true);
    p.Property(u"OnClick", &TMenuItem::GetOnClick, &TMenuItem::SetOnClick);
}

// A disabled item ignores Click even when it is called directly, not only when chosen from a menu.
void TMenuItem::Click() {
    if (FEnabled && FOnClick) FOnClick(this);
}

// Throws on a bad index, unlike IndexOf and Remove, which signal or ignore an item that is not
// found.
TMenuItem* TMenuItem::Items(int index) const {
    if (index < 0 || index >= Count())
        throw EListError(u"List index out of bounds (" + IntToStr(index) + u")");
    return FItems[static_cast<std::size_t>(index)];
}

int TMenuItem::IndexOf(const TMenuItem* item) const {
    const auto found = std::find(FItems.begin(), FItems.end(), item);
    return found == FItems.end() ? -1 : static_cast<int>(found - FItems.begin());
}

// A null item, or the item itself, is ignored. An item that already has a parent is moved rather
// than shared, so each item sits in at most one list.
void TMenuItem::Insert(int index, TMenuItem* item) {
    if (item == nullptr || item == this) return;
    if (item->FParent != nullptr) item->FParent->Remove(item);
    // The index is clamped after the item is taken out of its old list, so Insert(-5) puts it
    // first and Insert(1000) puts it last.
    index = std::clamp(index, 0, Count());
    FItems.insert(FItems.begin() + index, item);
    item->FParent = this;
}

// An item that is not in this list is ignored, and its parent link is left as it is.
void TMenuItem::Remove(TMenuItem* item) {
    const int index = IndexOf(item);
    if (index < 0) return;
    FItems.erase(FItems.begin() + index);
    item->FParent = nullptr;
}

// Deletes from the back; each deleted child's destructor removes it from FItems, and that shortens
// the list until it is empty.
void TMenuItem::Clear() {
    while (!FItems.empty()) delete FItems.back();  // each leaves the list itself
}

// The root item, which has FMenu set, is hidden from streaming: its direct children report the
// menu as their parent instead.
TComponent* TMenuItem::GetParentComponent() const {
    if (FParent == nullptr) return nullptr;
    if (FParent->FMenu != nullptr) return FParent->FMenu;
    return FParent;
}

// A parent that is neither a pop-up menu nor a menu item leaves the item unattached.
void TMenuItem::SetParentComponent(TComponent* Value) {
    if (auto* menu = dynamic_cast<TPopupMenu*>(Value))
        menu->Items()->Add(this);
    else if (auto* item = dynamic_cast<TMenuItem*>(Value))
        item->Add(this);
}

// Reports only direct children owned by `root`; deeper items are reached through their own
// parent's GetChildren.
void TMenuItem::GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) {
    for (TMenuItem* item : FItems)
        if (item->Owner() == root) proc(item);
}

// ---- The menu windows ---------------------------------------------------------------------

namespace {

// An item whose visible items open beside it as a sub-menu.
bool OpensSubMenu(const TMenuItem& item) {
    // Hidden children do not count, so an item whose children are all invisible acts as a plain
    // item and shows no arrow.
    for (int i = 0; i < item.Count(); ++i)
        if (item.Items(i)->GetVisible()) return true;
    return false;
}

}  // namespace

// The items of one level of an open menu (the menu's own, or an item's in a
// sub-menu), painted and driven by keys and the pointer. Only the first
// level's view has the keyboard focus; it hands the keys to the deepest
// open level.
class TMenuView : public TCustomControl {
public:
    // alClient makes the view fill its menu form, and TabStop lets it hold the keyboard focus.
    TMenuView(TComponent* AOwner, TPopupMenu& menu, int level) : TCustomControl(AOwner), FMenu(&menu), FLevel(level) {
        SetAlign(alClient);
        SetTabStop(true);
    }

    // Takes `parent`'s visible items as they are now and returns the size they need.
    TSize Prepare(TMenuItem& parent) {
        // Stores a snapshot of the visible items; later changes to the items are not picked up
        // until the next Prepare.
        FParentItem = &parent;
        FRows = TPopupMenu::ShownItems(parent);
        FHighlight = -1;
        int captions = 0;
        int shortCuts = 0;
        for (TMenuItem* item : FRows) {
            if (item->IsLine()) continue;
            TRect r{};
            // The caption is measured with the same prefix handling it is painted with, so an "&"
            // takes no width of its own.
            Canvas()->DrawText(item->GetCaption(), r, DT_CALCRECT | DT_SINGLELINE);
            captions = std::max(captions, r.Width());
            shortCuts = std::max(shortCuts, Canvas()->TextWidth(ShortCutToText(item->GetShortCut())));
        }
        const int gap = shortCuts > 0 ? ShortCutGap : 0;
        // Example: the widest caption 80 and the widest shortcut 40 give 2 + 20 + 80 + 24 + 40 +
        // 12 = 178. With no shortcuts and a caption of 60, the sum 94 is raised to 120.
        const int width = std::max(MinimumWidth, 2 * Border + CheckColumn + captions + gap + shortCuts + EndMargin);
        // Example: a text height of 15 makes a caption row 21 high, so three items and one
        // separator need 2 + 63 + 7 = 72.
        int height = 2 * Border;
        for (TMenuItem* item : FRows) height += RowHeight(*item);
        return TSize{width, height};
    }

    TMenuItem* ParentItem() const { return FParentItem; }

    TMenuItem* Highlighted() const {
        // A highlight of -1, or one left past the rows by the End key on a menu made only of
        // separators, yields no item.
        return FHighlight >= 0 && FHighlight < static_cast<int>(FRows.size()) ? FRows[FHighlight] : nullptr;
    }

    // Sums the heights of every row above this one, so `row` must be a valid index; the rectangle
    // is in the view's client coordinates.
    TRect RowRect(int row) const {
        int top = Border;
        for (int i = 0; i < row; ++i) top += RowHeight(*FRows[static_cast<std::size_t>(i)]);
        return Rect(Border, top, GetWidth() - Border, top + RowHeight(*FRows[static_cast<std::size_t>(row)]));
    }

    int RowOf(const TMenuItem* item) const {
        const auto found = std::find(FRows.begin(), FRows.end(), item);
        return found == FRows.end() ? -1 : static_cast<int>(found - FRows.begin());
    }

    void HighlightItem(const TMenuItem* item) {
        // An item that is not in this level gets row -1, which clears the highlight.
        if (const int row = RowOf(item); row != FHighlight) SetHighlight(row);
    }

    // The first item that is not a separator.
    void HighlightFirst() {
        // Starting from -1, a forward step lands on row 0, or on the first non-separator row after
        // it.
        FHighlight = -1;
        MoveHighlight(1);
    }

    // A key for this level (the deepest open one).
    void LevelKey(Word key) {
        // In right-to-left menus the arrow keys swap roles, so the key pointing toward the side
        // where sub-menus open is the one that opens them.
        const bool rtl = FMenu->IsRightToLeft();
        const Word openKey = rtl ? VK_LEFT : VK_RIGHT;
        const Word closeKey = rtl ? VK_RIGHT : VK_LEFT;
        if (key == openKey) {
            if (TMenuItem* item = Highlighted(); item != nullptr && item->GetEnabled() && OpensSubMenu(*item))
                FMenu->OpenSubMenu(FLevel, item, true);
            return;
        }
        if (key == closeKey) {
            // The first level has no parent to close back to, so its close key does nothing.
            if (FLevel > 0) FMenu->CloseLevels(FLevel);
            return;
        }
        switch (key) {
            case VK_UP: MoveHighlight(-1); break;
            case VK_DOWN: MoveHighlight(1); break;
            case VK_HOME: HighlightFirst(); break;
            // Starting one past the end, a backward step of a list of 4 gives (4 - 1 + 4) % 4 = 3,
            // the last row, or the nearest non-separator row above it.
            case VK_END: FHighlight = static_cast<int>(FRows.size()); MoveHighlight(-1); break;
            case VK_RETURN:
            // Space is handled here as a key, which is why KeyPress ignores the space character.
            case VK_SPACE: ChooseRow(FHighlight, true); break;
            // Escape on a sub-menu closes only that level and the levels below it; on the first
            // level it closes the whole menu, and the pending hover timer stops too.
            case VK_ESCAPE: FMenu->CloseLevels(FLevel); break;
            case VK_F10:
            // F10 and Alt close the whole menu from any level.
            case VK_MENU: FMenu->CloseMenu(); break;
            default: break;
        }
    }

    // A character for this level: the item it marks with "&".
    void LevelChar(Char key) {
        // Only the first row whose marked character matches is tried: if that row is disabled,
        // nothing happens and no later row is searched.
        for (std::size_t row = 0; row < FRows.size(); ++row) {
            if (FoldCase(Accelerator(FRows[row]->GetCaption())) != FoldCase(key)) continue;
            ChooseRow(static_cast<int>(row), true);
            return;
        }
    }

protected:
    void WMGetDlgCode(TMessage& Message) override {
        // Claiming Tab, the arrows, Enter and Esc keeps the dispatcher from turning them into
        // dialog keys for the menu form, so they reach KeyDown.
        Message.Result = DLGC_WANTALLKEYS | DLGC_WANTARROWS | DLGC_WANTTAB;
    }

    void KeyDown(Word& Key, TShiftState Shift) override {
        // The base KeyDown raises OnKeyDown, which may free this view; the reference reads null
        // afterwards, and the view is then left alone.
        TControlRef<TMenuView> self(this);
        TCustomControl::KeyDown(Key, Shift);
        if (!self || Key == 0) return;
        // Only the first level has the focus, so the key is handed to the deepest open view; a
        // handler that zeroed the key stops it before this step.
        if (TMenuView* deepest = FMenu->DeepestView()) deepest->LevelKey(Key);
    }

    void KeyPress(Char& Key) override {
        TControlRef<TMenuView> self(this);
        TCustomControl::KeyPress(Key);
        // Control characters and the space are skipped: Enter, Esc and Space are already handled
        // as keys in KeyDown.
        if (!self || Key <= u' ') return;
        if (TMenuView* deepest = FMenu->DeepestView()) deepest->LevelChar(Key);
    }

    void MouseMove(TShiftState Shift, int X, int Y) override {
        const int row = RowAt(Y);
        // Moving over a separator keeps the old highlight. Moving off every row, onto the border
        // for example, clears it and reports no item to Hovered.
        if (row != FHighlight && (row < 0 || !FRows[static_cast<std::size_t>(row)]->IsLine())) {
            SetHighlight(row);
            FMenu->Hovered(FLevel, Highlighted());
        }
        TCustomControl::MouseMove(Shift, X, Y);
    }

    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override {
        TControlRef<TMenuView> self(this);
        TCustomControl::MouseUp(Button, Shift, X, Y);
        // The left and right buttons choose the row under the pointer, but only when the release
        // lands inside the view; the middle button never chooses.
        if (self && Button != mbMiddle && PtInRect(ClientRect(), Point(X, Y))) ChooseRow(RowAt(Y), false);
    }

    void Paint() override {
        TCanvas& canvas = *Canvas();
        const TRect client = ClientRect();
        canvas.Brush()->SetStyle(bsSolid);
        canvas.Brush()->SetColor(clMenu);
        canvas.FillRect(client);
        canvas.Brush()->SetColor(clBtnShadow);
        // FrameRect draws the one-pixel border in the brush colour, which matches the Border
        // constant used in the row geometry.
        canvas.FrameRect(client);
        for (std::size_t row = 0; row < FRows.size(); ++row) PaintRow(canvas, static_cast<int>(row));
    }

private:
    int RowHeight(const TMenuItem& item) const {
        if (item.IsLine()) return SeparatorHeight;
        // Every caption row has the same height, taken from the current font, whatever its caption
        // is.
        return Canvas()->TextHeight(u"") + 2 * RowPadding;
    }

    int RowAt(int y) const {
        for (std::size_t row = 0; row < FRows.size(); ++row) {
            const TRect r = RowRect(static_cast<int>(row));
            if (y >= r.Top && y < r.Bottom) return static_cast<int>(row);
        }
        return -1;
    }

    void SetHighlight(int row) {
        FHighlight = row;
        // Each change of highlight repaints the whole view.
        Invalidate();
    }

    // The next row that is not a separator, `step` rows at a time, round at the ends.
    void MoveHighlight(int step) {
        const int count = static_cast<int>(FRows.size());
        int row = FHighlight;
        for (int tries = 0; tries < count; ++tries) {
            // Wraps at both ends: with 4 rows and the highlight on row 3, a forward step gives (3
            // + 1 + 4) % 4 = 0. The loop makes at most one round, so a level of only separators
            // changes nothing.
            row = (row + step + count) % count;
            if (!FRows[static_cast<std::size_t>(row)]->IsLine()) {
                SetHighlight(row);
                return;
            }
        }
    }

    // An item with a sub-menu opens it (from the keyboard with its first
    // item highlighted); any other enabled item is chosen.
    void ChooseRow(int row, bool fromKeyboard) {
        // An out-of-range row, such as -1 from a release outside the rows, is ignored, and so are
        // separators and disabled items.
        if (row < 0 || row >= static_cast<int>(FRows.size())) return;
        TMenuItem* item = FRows[static_cast<std::size_t>(row)];
        if (item->IsLine() || !item->GetEnabled()) return;
        // An item with visible children is never chosen; it only opens its sub-menu. A pointer
        // opens it with no row highlighted, a key with its first row highlighted.
        if (OpensSubMenu(*item)) {
            SetHighlight(row);
            FMenu->OpenSubMenu(FLevel, item, fromKeyboard);
            return;
        }
        FMenu->Choose(item);
    }

    void PaintRow(TCanvas& canvas, int row) {
        const TMenuItem& item = *FRows[static_cast<std::size_t>(row)];
        const TRect r = RowRect(row);
        if (item.IsLine()) {
            // The separator is a one-pixel line through the middle of its row, drawn 2 pixels in
            // from each side.
            const int y = r.Top + SeparatorHeight / 2;
            canvas.Brush()->SetColor(clBtnShadow);
            canvas.FillRect(Rect(r.Left + 2, y, r.Right - 2, y + 1));
            return;
        }
        const bool rtl = FMenu->IsRightToLeft();
        const bool highlighted = row == FHighlight;
        if (highlighted) {
            canvas.Brush()->SetStyle(bsSolid);
            canvas.Brush()->SetColor(clHighlight);
            canvas.FillRect(r);
        }
        // A disabled item is grey even when highlighted; otherwise the highlight picks the
        // highlight text colour.
        const TColor text = !item.GetEnabled() ? clGrayText : highlighted ? clHighlightText : clMenuText;
        if (item.GetChecked()) PaintCheck(canvas, r, rtl, text);
        if (OpensSubMenu(item)) PaintSubMenuArrow(canvas, r, rtl, text);
        canvas.Brush()->SetStyle(bsClear);
        canvas.Font()->SetColor(text);
        // The check column is kept at the reading start and the end margin at the other side,
        // mirrored for right-to-left menus.
        TRect captionBox = rtl ? Rect(r.Left + EndMargin, r.Top, r.Right - CheckColumn, r.Bottom)
                               : Rect(r.Left + CheckColumn, r.Top, r.Right - EndMargin, r.Bottom);
        TTextFormat flags = DT_SINGLELINE | DT_VCENTER | (rtl ? DT_RIGHT | DT_RTLREADING : DT_LEFT);
        canvas.DrawText(item.GetCaption(), captionBox, flags);
        const String shortCut = ShortCutToText(item.GetShortCut());
        if (shortCut.empty()) return;
        // The shortcut shares the caption's box but is aligned to the opposite end, and its text
        // is drawn without "&" handling.
        TTextFormat shortCutFlags = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | (rtl ? DT_LEFT : DT_RIGHT);
        canvas.DrawText(shortCut, captionBox, shortCutFlags);
    }

    static void PaintCheck(TCanvas& canvas, const TRect& r, bool rtl, TColor color) {
        // The mark is centred in the check column at the reading start: 10 pixels in from that
        // edge.
        const int cx = rtl ? r.Right - CheckColumn / 2 : r.Left + CheckColumn / 2;
        const int cy = (r.Top + r.Bottom) / 2;
        const TPoint mark[] = {Point(cx - 4, cy), Point(cx - 1, cy + 3), Point(cx + 5, cy - 3)};
        canvas.Pen()->SetColor(color);
        // The pen is set back to width 1 afterwards, so later drawing on this canvas is not
        // affected.
        canvas.Pen()->SetWidth(2);
        canvas.Polyline(mark);
        canvas.Pen()->SetWidth(1);
    }

    // A small triangle at the row's end, pointing the way the sub-menu opens.
    static void PaintSubMenuArrow(TCanvas& canvas, const TRect& r, bool rtl, TColor color) {
        const int cx = rtl ? r.Left + EndMargin / 2 : r.Right - EndMargin / 2;
        const int cy = (r.Top + r.Bottom) / 2;
        const int d = rtl ? -1 : 1;
        // The direction factor flips the triangle; left to right, its tip is at cx + 2, pointing
        // toward where the sub-menu opens.
        const TPoint arrow[] = {Point(cx - 2 * d, cy - 4), Point(cx + 2 * d, cy), Point(cx - 2 * d, cy + 4)};
        canvas.Brush()->SetStyle(bsSolid);
        canvas.Brush()->SetColor(color);
        canvas.Pen()->SetColor(color);
        canvas.Polygon(arrow);
    }

    TPopupMenu* FMenu;
    int FLevel;
    TMenuItem* FParentItem = nullptr;
    std::vector<TMenuItem*> FRows;
    int FHighlight = -1;
};

// The borderless pop-up a level's view lives in. The first level takes the
// activation and closes itself when it loses it (a press elsewhere); a
// sub-menu never takes it (the first level keeps the keyboard) and stays on
// top.
class TMenuForm : public TCustomForm {
public:
    // The menu is the form's owner, so the forms go when the menu goes.
    TMenuForm(TPopupMenu& menu, int level) : TCustomForm(&menu), FMenu(&menu), FLevel(level) {
        SetBorderStyle(bsNone);
        // Sub-menus stay on top, so the level they hang from cannot cover them.
        if (level > 0) SetFormStyle(fsStayOnTop);
        AddWindowClassStyle(CS_DROPSHADOW);
        View = new TMenuView(this, menu, level);
        View->SetParent(this);
        SetActiveControl(View);
    }

    TMenuView* View;

protected:
    void CreateParams(TCreateParams& Params) override {
        TCustomForm::CreateParams(Params);
        // A sub-menu that took the activation would deactivate level 0, and level 0 closes itself
        // on deactivation.
        if (FLevel > 0) Params.ExStyle |= WS_EX_NOACTIVATE;
    }

    void Deactivate() override {
        TCustomForm::Deactivate();
        // The close is posted, so it runs after the deactivation has returned, and only when the
        // form is still shown; deactivating a hidden form does nothing.
        if (GetVisible()) PostMessage(Handle(), WM_CLOSE);
    }

    // Levels below this one go with it.
    void DoHide() override {
        TControlRef<TMenuForm> self(this);
        TCustomForm::DoHide();
        // OnHide may free this form, so the deeper levels are closed only while it still exists.
        if (self) FMenu->CloseLevels(FLevel + 1);
    }

private:
    TPopupMenu* FMenu;
    int FLevel;
};

// ---- TPopupMenu ---------------------------------------------------------------------------

TPopupMenu::TPopupMenu(TComponent* AOwner) : TComponent(AOwner), FItems(std::make_unique<TMenuItem>(nullptr)) {
    // Marking the root item tells its children, through GetParentComponent, that the menu is their
    // streaming parent.
    FItems->FMenu = this;
}

// The windows and the timer go with the owned components, the items with the root item.
TPopupMenu::~TPopupMenu() { CloseMenu(); }

void TPopupMenu::DefineProperties(TPropertyDefiner<TPopupMenu>& p) {
    p.Property(u"AutoPopup", &TPopupMenu::GetAutoPopup, &TPopupMenu::SetAutoPopup).Default(true);
    // BiDiMode is written out only when it is not taken from the pop-up component.
    p.Property(u"BiDiMode", &TPopupMenu::GetBiDiMode, &TPopupMenu::SetBiDiMode)
        .Stored([](const TPopupMenu& m) { return !m.GetParentBiDiMode(); });
    p.Property(u"ParentBiDiMode", &TPopupMenu::GetParentBiDiMode, &TPopupMenu::SetParentBiDiMode).Default(true);
    p.Property(u"OnPopup", &TPopupMenu::GetOnPopup, &TPopupMenu::SetOnPopup);
}

void TPopupMenu::SetBiDiMode(TBiDiMode value) {
    FBiDiMode = value;
    // Setting the mode explicitly stops it following the pop-up component.
    FParentBiDiMode = false;
}

void TPopupMenu::SetPopupComponent(TControl* value) {
    FPopupComponent.Set(value);
    // While ParentBiDiMode is on, the menu copies the component's mode at the moment it is
    // assigned.
    if (value != nullptr && FParentBiDiMode) FBiDiMode = value->GetBiDiMode();
}

void TPopupMenu::GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) {
    FItems->GetChildren(proc, root);
}

void TPopupMenu::DoPopup() {
    if (FOnPopup) FOnPopup(this);
}

std::vector<TMenuItem*> TPopupMenu::ShownItems(const TMenuItem& parent) {
    std::vector<TMenuItem*> shown;
    for (int i = 0; i < parent.Count(); ++i)
        if (parent.Items(i)->GetVisible()) shown.push_back(parent.Items(i));
    return shown;
}

TMenuForm* TPopupMenu::LevelForm(int level) {
    // Grows the list on first use of a level, so the index is always valid below.
    if (static_cast<int>(FForms.size()) <= level) FForms.resize(static_cast<std::size_t>(level) + 1);
    TControlRef<TMenuForm>& form = FForms[static_cast<std::size_t>(level)];
    // A form that was freed reads as null through its reference and is created again.
    if (form.Get() == nullptr) form.Set(new TMenuForm(*this, level));
    TMenuForm* result = form.Get();
    // The menu's current mode is passed to the form each time it is handed out, so a changed
    // BiDiMode reaches windows that already exist.
    result->SetBiDiMode(FBiDiMode);
    return result;
}

TMenuForm* TPopupMenu::OpenForm(int level) const {
    if (level < 0 || level >= static_cast<int>(FForms.size())) return nullptr;
    TMenuForm* form = FForms[static_cast<std::size_t>(level)].Get();
    // A form that exists but is hidden counts as closed.
    return form != nullptr && form->GetVisible() ? form : nullptr;
}

void TPopupMenu::Popup(int X, int Y) {
    // OnPopup runs before the visible items are checked, so a handler can show or hide items; when
    // none stays visible, no window opens.
    DoPopup();
    if (ShownItems().empty()) return;
    // Sub-menus left from an earlier popup are closed, while level 0 is reused and refilled.
    CloseLevels(1);
    TMenuForm* form = LevelForm(0);
    const TSize size = form->View->Prepare(*FItems);
    const TPoint at{X, Y};
    form->SetBoundsRect(PlacePopup(at, size, WindowSystem().WorkAreaAt(at), IsRightToLeft()));
    form->SetActiveControl(form->View);
    form->Show();
}

void TPopupMenu::OpenSubMenu(int level, TMenuItem* item, bool highlightFirst) {
    StopSubMenuTimer();
    TMenuForm* parent = OpenForm(level);
    if (parent == nullptr) return;
    // The sub-menu that is already open for this item is kept; a keyboard request only moves its
    // highlight to its first row.
    if (TMenuForm* open = OpenForm(level + 1); open != nullptr && open->View->ParentItem() == item) {
        if (highlightFirst) open->View->HighlightFirst();
        return;
    }
    CloseLevels(level + 1);
    const int row = parent->View->RowOf(item);
    // When the item is not a row of the parent level, or has no visible children, any deeper level
    // has been closed and nothing opens.
    if (row < 0 || !OpensSubMenu(*item)) return;
    parent->View->HighlightItem(item);
    TMenuForm* form = LevelForm(level + 1);
    const TSize size = form->View->Prepare(*item);
    // The item's top edge in screen coordinates; the new level is aligned to it.
    const TPoint itemTop = parent->View->ClientToScreen(TPoint{0, parent->View->RowRect(row).Top});
    form->SetBoundsRect(PlaceSubMenu(parent->BoundsRect(), itemTop.Y, size));
    if (highlightFirst) form->View->HighlightFirst();
    form->Show();
}

TRect TPopupMenu::PlacePopup(TPoint at, TSize size, const TRect& work, bool rightToLeft) {
    // Example, left to right: a point of (900, 100), a size of 200x150 and a work area of
    // 0,0-1000,800 give left 900, which overflows, so left becomes 700 and top stays 100.
    int left = rightToLeft ? at.X - size.cx : at.X;
    // No room on the reading side of the point: the other side.
    if (!rightToLeft && left + size.cx > work.Right) left = at.X - size.cx;
    if (rightToLeft && left < work.Left) left = at.X;
    // A menu that does not fit below the point opens above it.
    int top = at.Y + size.cy > work.Bottom ? at.Y - size.cy : at.Y;
    // Larger than the area: its start (top, reading side) shows.
    left = rightToLeft ? std::min(std::max(left, work.Left), work.Right - size.cx)
                       : std::max(std::min(left, work.Right - size.cx), work.Left);
    // The top is clamped last, so a menu taller than the work area starts at the area's top.
    top = std::max(work.Top, std::min(top, work.Bottom - size.cy));
    return Bounds(left, top, size.cx, size.cy);
}

TRect TPopupMenu::PlaceSubMenu(const TRect& parent, int itemTop, TSize size) const {
    const TRect work = WindowSystem().WorkAreaAt(TPoint{parent.Left, itemTop});
    const bool rtl = IsRightToLeft();
    // The sub-menu opens against the parent's edge on the reading side, and flips to the other
    // side when that side has no room.
    int left = rtl ? parent.Left - size.cx : parent.Right;
    // No room on the reading side: the other side of the parent.
    if (!rtl && left + size.cx > work.Right) left = parent.Left - size.cx;
    if (rtl && left < work.Left) left = parent.Right;
    // Clamping to the left edge last keeps the left edge on screen when the sub-menu is wider than
    // the work area.
    left = std::max(work.Left, std::min(left, work.Right - size.cx));
    // The view's first row begins one Border below the form's top, so an item top of 300 places
    // the form at 299.
    int top = itemTop - Border;  // the first row level with the item
    top = std::max(work.Top, std::min(top, work.Bottom - size.cy));
    return Bounds(left, top, size.cx, size.cy);
}

void TPopupMenu::CloseLevels(int from) {
    // Only a full close stops the hover timer; closing deeper levels leaves it for the levels that
    // stay open.
    if (from <= 0) StopSubMenuTimer();
    // Hides from the deepest level up, so each form's DoHide finds the levels below it already
    // closed. A negative `from` counts as 0.
    for (int level = static_cast<int>(FForms.size()) - 1; level >= std::max(from, 0); --level)
        if (TMenuForm* form = OpenForm(level)) form->Hide();
}

void TPopupMenu::CloseMenu() { CloseLevels(0); }

TMenuView* TPopupMenu::DeepestView() const {
    // Returns the deepest visible sub-menu, or else level 0's view even when hidden; null only
    // when level 0 was never created or has been freed.
    for (int level = static_cast<int>(FForms.size()) - 1; level > 0; --level)
        if (TMenuForm* form = OpenForm(level)) return form->View;
    TMenuForm* first = FForms.empty() ? nullptr : FForms.front().Get();
    return first != nullptr ? first->View : nullptr;
}

void TPopupMenu::Hovered(int level, TMenuItem* item) {
    StopSubMenuTimer();
    // On the way into a sub-menu the pointer may have crossed other items of
    // the levels above: they highlight the items this level hangs from again.
    for (int above = level; above > 0; --above) {
        // Each open level re-highlights, in the level above it, the item it hangs from.
        TMenuForm* form = OpenForm(above);
        TMenuForm* parent = OpenForm(above - 1);
        if (form != nullptr && parent != nullptr) parent->View->HighlightItem(form->View->ParentItem());
    }
    // Leaving every row cancels a pending open or close without starting a new one.
    if (item == nullptr) return;
    // Hovering the item whose sub-menu is already open needs no timer.
    if (TMenuForm* open = OpenForm(level + 1); open != nullptr && open->View->ParentItem() == item) return;
    // After a pause the item's sub-menu opens, or an open one of another item closes.
    if (FSubMenuTimer.Get() == nullptr) {
        // Created on first hover and owned by the menu, so it is freed with the menu.
        auto* timer = new TTimer(this);
        timer->SetInterval(SubMenuDelay);
        timer->SetOnTimer([this](TObject*) { SubMenuTimerFired(); });
        FSubMenuTimer.Set(timer);
    }
    // Only the last hovered item is remembered; each hover replaces the pending one.
    FPendingLevel = level;
    FPendingItem = item;
    FSubMenuTimer->SetEnabled(true);
}

void TPopupMenu::StopSubMenuTimer() {
    if (TTimer* timer = FSubMenuTimer.Get()) timer->SetEnabled(false);
    FPendingItem = nullptr;
}

void TPopupMenu::SubMenuTimerFired() {
    // The pending values are copied before StopSubMenuTimer clears them, which also makes the
    // timer fire once per hover.
    TMenuItem* item = FPendingItem;
    const int level = FPendingLevel;
    StopSubMenuTimer();
    TMenuForm* form = OpenForm(level);
    // Nothing happens if the level has closed or the pointer has moved to another row since the
    // hover.
    if (item == nullptr || form == nullptr || form->View->Highlighted() != item) return;
    // A plain or disabled item closes the deeper level left open by a previously hovered item.
    if (item->GetEnabled() && OpensSubMenu(*item))
        OpenSubMenu(level, item, false);
    else
        CloseLevels(level + 1);
}

int TPopupMenu::OpenLevels() const {
    // Counts consecutive open levels from 0, stopping at the first closed one.
    int levels = 0;
    while (OpenForm(levels) != nullptr) ++levels;
    return levels;
}

TCustomForm* TPopupMenu::MenuForm(int level) const { return OpenForm(level); }

TMenuItem* TPopupMenu::Highlighted(int level) const {
    const TMenuForm* form = OpenForm(level);
    return form != nullptr ? form->View->Highlighted() : nullptr;
}

TRect TPopupMenu::ItemRect(const TMenuItem* item) const {
    // The rectangle is in the client coordinates of the view showing the item; an empty rectangle
    // means the item is not on any open level.
    for (int level = 0; const TMenuForm* form = OpenForm(level); ++level)
        if (const int row = form->View->RowOf(item); row >= 0) return form->View->RowRect(row);
    return TRect{};
}

void TPopupMenu::Choose(TMenuItem* item) {
    // The menu is closed before Click, so the item's OnClick runs with no menu window open.
    CloseMenu();
    item->Click();
}

}  // namespace zelan
