#include "framework/ui/Menus.h"

#include <algorithm>
#include <array>
#include <utility>

#include "framework/classes/ClassRegistry.h"
#include "framework/graphics/Canvas.h"
#include "framework/ui/Forms.h"
#include "framework/ui/Input.h"

namespace zelan {

ZELAN_IMPLEMENT_CLASS(TMenuItem)
ZELAN_IMPLEMENT_CLASS(TPopupMenu)

namespace {

// Geometry of the menu window.
constexpr int Border = 1;
constexpr int RowPadding = 3;      // above and below a caption
constexpr int SeparatorHeight = 7;
constexpr int CheckColumn = 20;    // the check mark's column at the reading start
constexpr int ShortCutGap = 24;    // between the caption and its shortcut
constexpr int EndMargin = 12;      // after the shortcut
constexpr int MinimumWidth = 120;

using TKeyName = std::pair<Word, const char16_t*>;
constexpr std::array KeyNames{
    TKeyName{VK_BACK, u"Backspace"}, TKeyName{VK_TAB, u"Tab"},     TKeyName{VK_RETURN, u"Enter"},
    TKeyName{VK_ESCAPE, u"Esc"},     TKeyName{VK_SPACE, u"Space"}, TKeyName{VK_PRIOR, u"PgUp"},
    TKeyName{VK_NEXT, u"PgDn"},      TKeyName{VK_END, u"End"},     TKeyName{VK_HOME, u"Home"},
    TKeyName{VK_LEFT, u"Left"},      TKeyName{VK_UP, u"Up"},       TKeyName{VK_RIGHT, u"Right"},
    TKeyName{VK_DOWN, u"Down"},      TKeyName{VK_INSERT, u"Ins"},  TKeyName{VK_DELETE, u"Del"},
};

String KeyName(Word key) {
    for (const auto& [vk, name] : KeyNames)
        if (vk == key) return name;
    if (key >= VK_F1 && key <= VK_F1 + 23) return u"F" + IntToStr(key - VK_F1 + 1);
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) return String(1, static_cast<Char>(key));
    return String();
}

// The character a caption marks with "&" ("&&" is a plain "&"), or 0.
Char Accelerator(StringView caption) {
    for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != u'&') continue;
        if (caption[i + 1] != u'&') return caption[i + 1];
        ++i;
    }
    return 0;
}

Char FoldCase(Char c) { return c >= u'a' && c <= u'z' ? static_cast<Char>(c - u'a' + u'A') : c; }

}  // namespace

TShortCut ShortCut(Word key, TShiftState shift) {
    TShortCut result = key & 0xFF;
    if (shift.Contains(ssShift)) result |= scShift;
    if (shift.Contains(ssCtrl)) result |= scCtrl;
    if (shift.Contains(ssAlt)) result |= scAlt;
    return result;
}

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

void TMenuItem::Click() {
    if (FEnabled && FOnClick) FOnClick(this);
}

TMenuItem* TMenuItem::Items(int index) const {
    if (index < 0 || index >= Count())
        throw EListError(u"List index out of bounds (" + IntToStr(index) + u")");
    return FItems[static_cast<std::size_t>(index)];
}

int TMenuItem::IndexOf(const TMenuItem* item) const {
    const auto found = std::find(FItems.begin(), FItems.end(), item);
    return found == FItems.end() ? -1 : static_cast<int>(found - FItems.begin());
}

void TMenuItem::Insert(int index, TMenuItem* item) {
    if (item == nullptr || item == this) return;
    if (item->FParent != nullptr) item->FParent->Remove(item);
    index = std::clamp(index, 0, Count());
    FItems.insert(FItems.begin() + index, item);
    item->FParent = this;
}

void TMenuItem::Remove(TMenuItem* item) {
    const int index = IndexOf(item);
    if (index < 0) return;
    FItems.erase(FItems.begin() + index);
    item->FParent = nullptr;
}

void TMenuItem::Clear() {
    while (!FItems.empty()) delete FItems.back();  // each leaves the list itself
}

TComponent* TMenuItem::GetParentComponent() const {
    if (FParent == nullptr) return nullptr;
    if (FParent->FMenu != nullptr) return FParent->FMenu;
    return FParent;
}

void TMenuItem::SetParentComponent(TComponent* Value) {
    if (auto* menu = dynamic_cast<TPopupMenu*>(Value))
        menu->Items()->Add(this);
    else if (auto* item = dynamic_cast<TMenuItem*>(Value))
        item->Add(this);
}

void TMenuItem::GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) {
    for (TMenuItem* item : FItems)
        if (item->Owner() == root) proc(item);
}

// ---- The menu window ---------------------------------------------------------------------

// The items of an open menu, painted and driven by keys and the pointer.
class TMenuView : public TCustomControl {
public:
    TMenuView(TComponent* AOwner, TPopupMenu& menu) : TCustomControl(AOwner), FMenu(&menu) {
        SetAlign(alClient);
        SetTabStop(true);
    }

    // Takes the menu's items as they are now and returns the size they need.
    TSize Prepare() {
        FRows = FMenu->ShownItems();
        FHighlight = -1;
        int captions = 0;
        int shortCuts = 0;
        for (TMenuItem* item : FRows) {
            if (item->IsLine()) continue;
            TRect r{};
            Canvas()->DrawText(item->GetCaption(), r, DT_CALCRECT | DT_SINGLELINE);
            captions = std::max(captions, r.Width());
            shortCuts = std::max(shortCuts, Canvas()->TextWidth(ShortCutToText(item->GetShortCut())));
        }
        const int gap = shortCuts > 0 ? ShortCutGap : 0;
        const int width = std::max(MinimumWidth, 2 * Border + CheckColumn + captions + gap + shortCuts + EndMargin);
        int height = 2 * Border;
        for (TMenuItem* item : FRows) height += RowHeight(*item);
        return TSize{width, height};
    }

    TMenuItem* Highlighted() const {
        return FHighlight >= 0 && FHighlight < static_cast<int>(FRows.size()) ? FRows[FHighlight] : nullptr;
    }

    TRect RowRect(int row) const {
        int top = Border;
        for (int i = 0; i < row; ++i) top += RowHeight(*FRows[static_cast<std::size_t>(i)]);
        return Rect(Border, top, GetWidth() - Border, top + RowHeight(*FRows[static_cast<std::size_t>(row)]));
    }

    int RowOf(const TMenuItem* item) const {
        const auto found = std::find(FRows.begin(), FRows.end(), item);
        return found == FRows.end() ? -1 : static_cast<int>(found - FRows.begin());
    }

protected:
    void WMGetDlgCode(TMessage& Message) override {
        Message.Result = DLGC_WANTALLKEYS | DLGC_WANTARROWS | DLGC_WANTTAB;
    }

    void KeyDown(Word& Key, TShiftState Shift) override {
        TControlRef<TMenuView> self(this);
        TCustomControl::KeyDown(Key, Shift);
        if (!self) return;
        switch (Key) {
            case VK_UP: MoveHighlight(-1); break;
            case VK_DOWN: MoveHighlight(1); break;
            case VK_HOME: FHighlight = -1; MoveHighlight(1); break;
            case VK_END: FHighlight = static_cast<int>(FRows.size()); MoveHighlight(-1); break;
            case VK_RETURN:
            case VK_SPACE: ChooseRow(FHighlight); break;
            case VK_ESCAPE:
            case VK_F10:
            case VK_MENU: FMenu->CloseMenu(); break;
            default: break;
        }
    }

    void KeyPress(Char& Key) override {
        TControlRef<TMenuView> self(this);
        TCustomControl::KeyPress(Key);
        if (!self || Key <= u' ') return;
        for (std::size_t row = 0; row < FRows.size(); ++row) {
            if (FoldCase(Accelerator(FRows[row]->GetCaption())) != FoldCase(Key)) continue;
            ChooseRow(static_cast<int>(row));
            return;
        }
    }

    void MouseMove(TShiftState Shift, int X, int Y) override {
        const int row = RowAt(Y);
        if (row != FHighlight && (row < 0 || !FRows[static_cast<std::size_t>(row)]->IsLine())) SetHighlight(row);
        TCustomControl::MouseMove(Shift, X, Y);
    }

    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override {
        TControlRef<TMenuView> self(this);
        TCustomControl::MouseUp(Button, Shift, X, Y);
        if (self && Button != mbMiddle && PtInRect(ClientRect(), Point(X, Y))) ChooseRow(RowAt(Y));
    }

    void Paint() override {
        TCanvas& canvas = *Canvas();
        const TRect client = ClientRect();
        canvas.Brush()->SetStyle(bsSolid);
        canvas.Brush()->SetColor(clMenu);
        canvas.FillRect(client);
        canvas.Brush()->SetColor(clBtnShadow);
        canvas.FrameRect(client);
        for (std::size_t row = 0; row < FRows.size(); ++row) PaintRow(canvas, static_cast<int>(row));
    }

private:
    int RowHeight(const TMenuItem& item) const {
        if (item.IsLine()) return SeparatorHeight;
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
        Invalidate();
    }

    // The next row that is not a separator, `step` rows at a time, round at the ends.
    void MoveHighlight(int step) {
        const int count = static_cast<int>(FRows.size());
        int row = FHighlight;
        for (int tries = 0; tries < count; ++tries) {
            row = (row + step + count) % count;
            if (!FRows[static_cast<std::size_t>(row)]->IsLine()) {
                SetHighlight(row);
                return;
            }
        }
    }

    void ChooseRow(int row) {
        if (row < 0 || row >= static_cast<int>(FRows.size())) return;
        TMenuItem* item = FRows[static_cast<std::size_t>(row)];
        if (item->IsLine() || !item->GetEnabled()) return;
        FMenu->Choose(item);
    }

    void PaintRow(TCanvas& canvas, int row) {
        const TMenuItem& item = *FRows[static_cast<std::size_t>(row)];
        const TRect r = RowRect(row);
        if (item.IsLine()) {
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
        const TColor text = !item.GetEnabled() ? clGrayText : highlighted ? clHighlightText : clMenuText;
        if (item.GetChecked()) PaintCheck(canvas, r, rtl, text);
        canvas.Brush()->SetStyle(bsClear);
        canvas.Font()->SetColor(text);
        TRect captionBox = rtl ? Rect(r.Left + EndMargin, r.Top, r.Right - CheckColumn, r.Bottom)
                               : Rect(r.Left + CheckColumn, r.Top, r.Right - EndMargin, r.Bottom);
        TTextFormat flags = DT_SINGLELINE | DT_VCENTER | (rtl ? DT_RIGHT | DT_RTLREADING : DT_LEFT);
        canvas.DrawText(item.GetCaption(), captionBox, flags);
        const String shortCut = ShortCutToText(item.GetShortCut());
        if (shortCut.empty()) return;
        TTextFormat shortCutFlags = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | (rtl ? DT_LEFT : DT_RIGHT);
        canvas.DrawText(shortCut, captionBox, shortCutFlags);
    }

    static void PaintCheck(TCanvas& canvas, const TRect& r, bool rtl, TColor color) {
        const int cx = rtl ? r.Right - CheckColumn / 2 : r.Left + CheckColumn / 2;
        const int cy = (r.Top + r.Bottom) / 2;
        const TPoint mark[] = {Point(cx - 4, cy), Point(cx - 1, cy + 3), Point(cx + 5, cy - 3)};
        canvas.Pen()->SetColor(color);
        canvas.Pen()->SetWidth(2);
        canvas.Polyline(mark);
        canvas.Pen()->SetWidth(1);
    }

    TPopupMenu* FMenu;
    std::vector<TMenuItem*> FRows;
    int FHighlight = -1;
};

// The borderless pop-up the view lives in; it closes itself when it loses
// the activation (a press elsewhere).
class TMenuForm : public TCustomForm {
public:
    explicit TMenuForm(TPopupMenu& menu) : TCustomForm(&menu) {
        SetBorderStyle(bsNone);
        AddWindowClassStyle(CS_DROPSHADOW);
        View = new TMenuView(this, menu);
        View->SetParent(this);
        SetActiveControl(View);
    }

    TMenuView* View;

protected:
    void Deactivate() override {
        TCustomForm::Deactivate();
        if (GetVisible()) PostMessage(Handle(), WM_CLOSE);
    }
};

// ---- TPopupMenu ---------------------------------------------------------------------------

TPopupMenu::TPopupMenu(TComponent* AOwner) : TComponent(AOwner), FItems(std::make_unique<TMenuItem>(nullptr)) {
    FItems->FMenu = this;
}

// The window goes with the owned components, the items with the root item.
TPopupMenu::~TPopupMenu() { CloseMenu(); }

void TPopupMenu::DefineProperties(TPropertyDefiner<TPopupMenu>& p) {
    p.Property(u"AutoPopup", &TPopupMenu::GetAutoPopup, &TPopupMenu::SetAutoPopup).Default(true);
    p.Property(u"BiDiMode", &TPopupMenu::GetBiDiMode, &TPopupMenu::SetBiDiMode)
        .Stored([](const TPopupMenu& m) { return !m.GetParentBiDiMode(); });
    p.Property(u"ParentBiDiMode", &TPopupMenu::GetParentBiDiMode, &TPopupMenu::SetParentBiDiMode).Default(true);
    p.Property(u"OnPopup", &TPopupMenu::GetOnPopup, &TPopupMenu::SetOnPopup);
}

void TPopupMenu::SetBiDiMode(TBiDiMode value) {
    FBiDiMode = value;
    FParentBiDiMode = false;
}

void TPopupMenu::SetPopupComponent(TControl* value) {
    FPopupComponent.Set(value);
    if (value != nullptr && FParentBiDiMode) FBiDiMode = value->GetBiDiMode();
}

void TPopupMenu::GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) {
    FItems->GetChildren(proc, root);
}

void TPopupMenu::DoPopup() {
    if (FOnPopup) FOnPopup(this);
}

std::vector<TMenuItem*> TPopupMenu::ShownItems() const {
    std::vector<TMenuItem*> shown;
    for (TMenuItem* item : FItems->FItems)
        if (item->GetVisible()) shown.push_back(item);
    return shown;
}

void TPopupMenu::Popup(int X, int Y) {
    DoPopup();
    if (ShownItems().empty()) return;
    if (FForm == nullptr) FForm = new TMenuForm(*this);
    FForm->SetBiDiMode(FBiDiMode);
    const TSize size = FForm->View->Prepare();
    int left = IsRightToLeft() ? X - size.cx : X;
    int top = Y + size.cy > Screen->Height() ? Y - size.cy : Y;
    left = std::clamp(left, 0, std::max(0, Screen->Width() - size.cx));
    top = std::max(0, top);
    FForm->SetBoundsRect(Bounds(left, top, size.cx, size.cy));
    FForm->SetActiveControl(FForm->View);
    FForm->Show();
}

void TPopupMenu::CloseMenu() {
    if (FForm != nullptr && FForm->GetVisible()) FForm->Hide();
}

TCustomForm* TPopupMenu::MenuForm() const { return FForm != nullptr && FForm->GetVisible() ? FForm : nullptr; }

TMenuItem* TPopupMenu::Highlighted() const { return MenuForm() != nullptr ? FForm->View->Highlighted() : nullptr; }

TRect TPopupMenu::ItemRect(const TMenuItem* item) const {
    if (MenuForm() == nullptr) return TRect{};
    const int row = FForm->View->RowOf(item);
    return row < 0 ? TRect{} : FForm->View->RowRect(row);
}

void TPopupMenu::Choose(TMenuItem* item) {
    CloseMenu();
    item->Click();
}

}  // namespace zelan
