/*
 * The drop-down check list holds the flags, the face label holds the display text, and a delimited
 * selection text is edited item by item beside them. User ticks pass through ToggleOnOff, which
 * edits a copy of Text with Add or Remove, writes it back through SetText and then raises Change.
 * SetChecked, SetValue and ItemsChange edit the same text without raising Change. The four text
 * helpers never touch the flags, so each caller sets or takes back the tick itself.
 */
#include "controls/SmartCheckComboBase.h"

#include <cmath>

#include "framework/classes/ClassRegistry.h"
#include "framework/classes/Resources.h"
#include "framework/rtl/Exceptions.h"
#include "framework/ui/Forms.h"
#include "framework/ui/VirtualKeys.h"

namespace zelan {

ZELAN_IMPLEMENT_CLASS(TSmartCheckComboBase)

namespace {

const String EmptySelectionText = u"انتخاب کنید ...";
const String ValueTooLargeText = u"مقدار وارده بیشتر از حد مجاز است";

// The label's margin away from the arrow.
constexpr int NarrowMargin = 5;

// The characters of `s` from `from` (0-based), at most TextRoom of them.
String Tail(const String& s, std::size_t from) {
    // A start at or past the end gives an empty string, where substr would throw for a start
    // beyond the end.
    if (from >= s.size()) return {};
    return s.substr(from, TSmartCheckComboBase::TextRoom);
}

// The bit weight of index i as Extended; for example, i = 3 gives 8.
Extended PowerOfTwo(int i) { return static_cast<Extended>(std::pow(2.0f, static_cast<float>(i))); }

}  // namespace

String TSmartCheckComboBase::DefaultEmptySelection() { return EmptySelectionText; }

TSmartCheckComboBase::TSmartCheckComboBase(TComponent* AOwner, int roomMessageId)
    : inherited(AOwner, NarrowMargin),
      FItems(std::make_unique<TStringList>()),
      FEmptySelection(EmptySelectionText),
      FRoomMessageId(roomMessageId) {
    FItems->SetOnChange([this](TObject* sender) { ItemsChange(sender); });
    // The list is created with the drop-down host's form as its owner.
    FListBox = new TCheckListBox(DropDownHost().Form());
    FListBox->SetBorderStyle(bsNone);
    FListBox->SetStyle(lbOwnerDrawFixed);
    FListBox->SetItemHeight(ListItemHeight);
    FListBox->SetParentColor(true);
    FListBox->SetParentFont(true);
    FListBox->SetBiDiMode(GetBiDiMode());
    FListBox->SetOnClickCheck([this](TObject* sender) { ToggleOnOff(sender); });
    DropDownHost().SetContent(FListBox);
    DropDownHost().SetRoutedKeys({VK_UP, VK_DOWN, VK_PRIOR, VK_NEXT, VK_HOME, VK_END});
}

TSmartCheckComboBase::~TSmartCheckComboBase() = default;

// ---- The delimited selection text

bool TSmartCheckComboBase::PartExist(const String& Item, const String& List) const {
    // Only the first TextRoom characters are searched. For example, looking for "b" in "a|b": the
    // part "a" fails, then the rest "b" has no delimiter and matches.
    String rest = List.substr(0, TextRoom);
    if (Item == rest) return true;
    for (;;) {
        const std::size_t p = rest.find(FDlimiter);
        if (Item == rest.substr(0, p)) return true;
        if (p == String::npos) return false;
        rest = Tail(rest, p + 1);
    }
}

String TSmartCheckComboBase::RemovePart(const String& Item, const String& List) const {
    const String d(1, FDlimiter);
    const String wrapped = d + List + d;
    // Delimiters on both sides make only whole parts match, so "b" is not found in "ab|c".
    const std::size_t p = wrapped.find(d + Item + d);
    if (p == String::npos) return List;
    // Item was the first part; when it was the only part, the result is empty.
    if (p == 0) return Tail(List, Item.size() + 1);
    // The parts before Item with their delimiters, then those after it; the
    // closing delimiter goes.
    String result = wrapped.substr(1, p) + Tail(wrapped, p + Item.size() + 2);
    // For example, "a|b|c" without "b": the match is at 2, and "a|" plus "c|" gives "a|c|", which
    // is trimmed to "a|c".
    result.pop_back();
    return result;
}

bool TSmartCheckComboBase::Add(const String& Item, String& List) {
    // The room check comes before the others, so even a duplicate is refused for room. For
    // example, 250 characters plus a 5-character item and a delimiter reach 256.
    if (List.size() + Item.size() + 1 >= TextRoom) {
        ShowRoomMessage();
        return false;
    }
    if (List.empty()) {
        List = Item;
        return true;
    }
    // A duplicate returns false without a message; callers tell it apart from a room refusal by
    // calling PartExist.
    if (PartExist(Item, List)) return false;
    List += FDlimiter;
    List += Item;
    return true;
}

bool TSmartCheckComboBase::Remove(const String& Item, String& List) const {
    if (List.empty()) return false;
    String rest = RemovePart(Item, List);
    if (rest == List) return false;
    List = std::move(rest);
    return true;
}

void TSmartCheckComboBase::ShowRoomMessage() {
    Application->MessageBox(LoadResString(ThisModule(), FRoomMessageId), String(), MB_OK);
}

// ---- Texts, flags and the value

String TSmartCheckComboBase::GetText() const {
    const String& shown = DisplayText();
    // Any shown text equal to the placeholder reads as empty.
    return shown == FEmptySelection ? String() : shown;
}

void TSmartCheckComboBase::SetText(const String& Value) {
    // The event fires on every call, whether or not the text changed.
    FaceLabel()->SetCaption(Value.empty() && !FEmptySelection.empty() ? FEmptySelection : Value);
    if (FOnEditValueChanged) FOnEditValueChanged(this);
}

void TSmartCheckComboBase::ToggleOnOff(TObject* Sender) {
    const int k = FListBox->GetItemIndex();
    if (!HasItem(k)) return;
    const String item = FListBox->GetItems()->Strings(k);
    String text = GetText();
    if (FListBox->GetChecked(k)) {
        if (Add(item, text)) {
            ++FCheckedCount;
        } else if (!PartExist(item, text)) {
            FListBox->SetChecked(k, false);  // refused for room: the tick is taken back
        }
    } else if (Remove(item, text)) {
        --FCheckedCount;
    }
    // SetText may run a handler that destroys the combo, so Change runs only if the combo is still
    // alive.
    TControlRef<TSmartCheckComboBase> self(this);
    SetText(text);
    if (self.Get() != nullptr) Change();
}

// CheckedCount and OnChange stay untouched here.
void TSmartCheckComboBase::SetChecked(int Index, bool Value) {
    FListBox->SetChecked(Index, Value);
    const String item = FItems->Strings(Index);
    String text = GetText();
    if (Value) {
        if (!Add(item, text) && !PartExist(item, text)) FListBox->SetChecked(Index, false);
    } else {
        Remove(item, text);
    }
    SetText(text);
}

Extended TSmartCheckComboBase::GetValue() const {
    Extended sum = 0;
    // For example, items 0 and 2 ticked give 1 + 4 = 5.
    const int n = FListBox->GetItems()->Count();
    for (int i = 0; i < n; ++i)
        if (FListBox->GetChecked(i)) sum += PowerOfTwo(i);
    return sum;
}

void TSmartCheckComboBase::SetValue(Extended Value) {
    const int n = FListBox->GetItems()->Count();
    // Checked before anything changes, so a refused value leaves all as it was.
    if (Value > PowerOfTwo(n) - 1) throw Exception(ValueTooLargeText);
    // Together with the final SetText, this makes OnEditValueChanged fire twice.
    SetText(String());
    String text;
    // The loop works greedily from the top bit. For example, 5 with three items ticks item 2
    // (leaving 1), skips item 1 and ticks item 0, so the text lists item 2 before item 0. Any
    // fraction left below 1 is dropped.
    for (int i = n - 1; i >= 0; --i) {
        const Extended bit = PowerOfTwo(i);
        const bool on = Value >= bit;
        FListBox->SetChecked(i, on);
        if (!on) continue;
        Value -= bit;
        // An item refused for room stays unticked, so Value then reads lower than the value
        // written.
        if (!Add(FListBox->GetItems()->Strings(i), text)) FListBox->SetChecked(i, false);
    }
    SetText(text);
}

void TSmartCheckComboBase::ItemsChange(TObject* Sender) {
    // CheckedCount is not reset here.
    FListBox->GetItems()->Clear();
    SetText(String());
    FListBox->GetItems()->Assign(FItems.get());
    const int n = FListBox->GetItems()->Count();
    for (int i = 0; i < n; ++i) FListBox->SetChecked(i, false);
}

void TSmartCheckComboBase::Clear() {
    FItems->Clear();
    FListBox->GetItems()->Clear();
}

// ---- The drop-down

void TSmartCheckComboBase::ShowDropDown() {
    // For example, DropDownCount 3 gives 5 rows, so the list is 5 * 18 + 4 = 94 pixels high.
    const int rows = std::max(GetDropDownCount(), MinDropDownRows);
    DropDownHost().Form()->SetFont(GetFont());
    // A current entry is set so that the routed keys and Space have one to act on.
    if (FListBox->GetItemIndex() < 0 && FListBox->GetItems()->Count() > 0) FListBox->SetItemIndex(0);
    DropDownHost().Open(TSize{GetWidth(), rows * FListBox->GetItemHeight() + 4});
}

void TSmartCheckComboBase::BiDiModeApplied(TBiDiMode Value) {
    if (FListBox != nullptr) FListBox->SetBiDiMode(Value);
}

// ---- Focus, keys and styles

void TSmartCheckComboBase::DoEnter() {
    TControlRef<TSmartCheckComboBase> self(this);
    inherited::DoEnter();
    // DoExit compares the display text against this value.
    if (self.Get() != nullptr) FOldValue = DisplayText();
}

void TSmartCheckComboBase::DoExit() {
    TControlRef<TSmartCheckComboBase> self(this);
    inherited::DoExit();
    if (self.Get() != nullptr && DisplayText() != FOldValue && FOnEditValueChanged) FOnEditValueChanged(this);
}

void TSmartCheckComboBase::KeyPress(Char& Key) {
    // Space ticks the list's current entry while it shows.
    if (Key == u' ') DropDownHost().RouteChar(Key);
    inherited::KeyPress(Key);
}

void TSmartCheckComboBase::ApplyLoadedStyle(TSmartSettingManager_ZEL& Manager) {
    SetColor(Manager.GetEditStyle()->GetColor());
}

void TSmartCheckComboBase::ApplyFocusedStyle(TSmartSettingManager_ZEL& Manager) {
    SetColor(Manager.GetEditStyle()->GetFocusedColor());
    FListBox->SetColor(Manager.GetEditStyle()->GetFocusedColor());
}

void TSmartCheckComboBase::ApplyUnfocusedStyle(TSmartSettingManager_ZEL& Manager) {
    SetColor(Manager.GetEditStyle()->GetColor());
}

}  // namespace zelan
