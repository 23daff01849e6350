#pragma once
// The styled combo box: the house font, the setting manager's edit colours,
// items that carry a hidden value string beside their text, a read-only
// switch that silently swallows typing, Delete, cut and paste (picks from
// the list, the arrows and the mouse still change the selection), and
// OnEditValueChange, raised when the text or the item index really changed.
//
// When OnEditValueChange runs. Each change of the text (typing, a pick) is
// compared with the text at the last comparison point: loading, focus entry
// and every change. A write of ItemIndex by code or form data is compared
// with the index the box had when loading finished, so every write that
// differs from it raises the event. Focus exit raises nothing.

#include <optional>
#include <vector>

#include "framework/stdctrls/ComboBox.h"
#include "style/StyledControl.h"

namespace zelan::SmartComboBox_ZEL_UNT {

class TSmartComboBox_ZEL : public TStyledControl<TComboBox> {
    ZELAN_COMPONENT(TSmartComboBox_ZEL, TStyledControl<TComboBox>)

public:
    // Font "Zelan", 13 pixels, bold, Arabic character set, window text, not
    // the parent's.
    explicit TSmartComboBox_ZEL(TComponent* AOwner);
    static void DefineProperties(TPropertyDefiner<TSmartComboBox_ZEL>& p);

    // Appends an item showing `Name` that carries its own copy of `Value`.
    void InsertItem(const String& Name, const String& Value);
    // The value string of the selected item; empty when none is selected or
    // the item was added without one.
    String SelectedValue() const;

    // Hides the edit's read-only switch: this one swallows without a beep.
    bool GetReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value) { FReadOnly = Value; }
    const TNotifyEvent& GetOnEditValueChange() const { return FOnEditValueChange; }
    void SetOnEditValueChange(TNotifyEvent Value) { FOnEditValueChange = std::move(Value); }

    void SetItemIndex(int Value) override;

protected:
    void Change() override;
    void Loaded() override;
    void DoEnter() override;
    void KeyDown(Word& Key, TShiftState Shift) override;
    void KeyPress(Char& Key) override;
    void WndProc(TMessage& Message) override;

    void ApplyLoadedStyle(TSmartSettingManager_ZEL& Manager) override;
    void ApplyFocusedStyle(TSmartSettingManager_ZEL& Manager) override;
    void ApplyUnfocusedStyle(TSmartSettingManager_ZEL& Manager) override;

    // The value strings follow their items through every change of the list.
    void ItemInserted(int index) override;
    void ItemDeleted(int index) override;
    void ItemsCleared() override;

private:
    void RaiseEditValueChange();

    // One entry per item, beside the items rather than in their object slots,
    // which stay the host's.
    std::vector<std::optional<String>> FValues;

    String FOldValue;
    int FOldItemIndex = -1;
    bool FReadOnly = false;
    TNotifyEvent FOnEditValueChange;
};

}  // namespace zelan::SmartComboBox_ZEL_UNT
