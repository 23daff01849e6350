/*
 * Keeps a list of value strings in step with the combo's items through the item hooks, and blocks
 * editing input while ReadOnly is set. OnEditValueChange is raised by comparing the text with
 * FOldValue, which is refreshed at loading, focus entry and each change. It is also raised by
 * comparing the item index with FOldItemIndex, which is set only at loading. The style hooks map
 * the manager's edit colours to the background.
 */
#include "controls/SmartComboBox_ZEL_UNT.h"

#include "controls/HouseFont.h"
#include "framework/classes/ClassRegistry.h"
#include "framework/ui/VirtualKeys.h"

namespace zelan::SmartComboBox_ZEL_UNT {

ZELAN_IMPLEMENT_CLASS(TSmartComboBox_ZEL)

TSmartComboBox_ZEL::TSmartComboBox_ZEL(TComponent* AOwner) : inherited(AOwner) { SetHouseFont(*this, u"Zelan", -13); }

void TSmartComboBox_ZEL::DefineProperties(TPropertyDefiner<TSmartComboBox_ZEL>& p) {
    PublishSettingManager(p);
    p.Property(u"ReadOnly", &TSmartComboBox_ZEL::GetReadOnly, &TSmartComboBox_ZEL::SetReadOnly).Default(false);
    p.Property(u"OnEditValueChange", &TSmartComboBox_ZEL::GetOnEditValueChange,
               &TSmartComboBox_ZEL::SetOnEditValueChange);
}

void TSmartComboBox_ZEL::InsertItem(const String& Name, const String& Value) {
    const int index = GetItems()->Add(Name);
    // Add has already run ItemInserted, which made an empty slot at `index`, so this write stays
    // in range.
    FValues[static_cast<std::size_t>(index)] = Value;
}

String TSmartComboBox_ZEL::SelectedValue() const {
    const int index = GetItemIndex();
    // An index of -1, or one outside the slots, gives an empty string.
    if (index < 0 || index >= static_cast<int>(FValues.size())) return {};
    return FValues[static_cast<std::size_t>(index)].value_or(String());
}

void TSmartComboBox_ZEL::ItemInserted(int index) {
    FValues.insert(FValues.begin() + index, std::nullopt);
    inherited::ItemInserted(index);
}

void TSmartComboBox_ZEL::ItemDeleted(int index) {
    FValues.erase(FValues.begin() + index);
    inherited::ItemDeleted(index);
}

void TSmartComboBox_ZEL::ItemsCleared() {
    FValues.clear();
    inherited::ItemsCleared();
}

void TSmartComboBox_ZEL::RaiseEditValueChange() {
    if (FOnEditValueChange) FOnEditValueChange(this);
}

void TSmartComboBox_ZEL::Change() {
    TControlRef<TSmartComboBox_ZEL> self(this);
    inherited::Change();
    if (self.Get() == nullptr) return;
    // FOldValue is refreshed whether or not the event fires, so the next change compares with this
    // text.
    const bool changed = GetText() != FOldValue;
    FOldValue = GetText();
    if (changed) RaiseEditValueChange();
}

void TSmartComboBox_ZEL::SetItemIndex(int Value) {
    inherited::SetItemIndex(Value);
    // FOldItemIndex is never refreshed here, so writing the same differing index twice raises the
    // event twice.
    if (GetItemIndex() != FOldItemIndex) RaiseEditValueChange();
}

void TSmartComboBox_ZEL::Loaded() {
    inherited::Loaded();
    FOldValue = GetText();
    FOldItemIndex = GetItemIndex();
}

void TSmartComboBox_ZEL::DoEnter() {
    TControlRef<TSmartComboBox_ZEL> self(this);
    inherited::DoEnter();
    if (self.Get() != nullptr) FOldValue = GetText();
}

void TSmartComboBox_ZEL::KeyDown(Word& Key, TShiftState Shift) {
    // A zeroed key is ignored by the inherited handling.
    if (FReadOnly && Key == VK_DELETE) Key = 0;
    inherited::KeyDown(Key, Shift);
}

void TSmartComboBox_ZEL::KeyPress(Char& Key) {
    if (FReadOnly) Key = 0;
    inherited::KeyPress(Key);
}

void TSmartComboBox_ZEL::WndProc(TMessage& Message) {
    // Returning without the inherited call drops the message.
    if (FReadOnly && (Message.Msg == WM_CUT || Message.Msg == WM_PASTE)) return;
    inherited::WndProc(Message);
}

void TSmartComboBox_ZEL::ApplyLoadedStyle(TSmartSettingManager_ZEL& Manager) {
    SetColor(Manager.GetEditStyle()->GetColor());
}

void TSmartComboBox_ZEL::ApplyFocusedStyle(TSmartSettingManager_ZEL& Manager) {
    SetColor(Manager.GetEditStyle()->GetFocusedColor());
}

void TSmartComboBox_ZEL::ApplyUnfocusedStyle(TSmartSettingManager_ZEL& Manager) {
    SetColor(Manager.GetEditStyle()->GetColor());
}

}  // namespace zelan::SmartComboBox_ZEL_UNT
