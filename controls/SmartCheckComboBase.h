#pragma once
// What the two check combos share: a combo whose face shows the ticked items
// of a drop-down check list joined by a delimiter (or a placeholder while
// none is ticked), with the same selection as a number, Value, the sum of 2
// to the power of each ticked item's index.
//
// Two texts. The display text is what the face (a label over it) shows; it
// equals EmptySelection while nothing is chosen. The selection text (Text)
// is the display text, or "" while the placeholder shows. The selection text
// is kept beside the check flags, not rebuilt from them: a tick appends its
// item, an untick removes it and keeps the order of the rest, SetValue
// rebuilds it from the highest index down. It never grows to 256 characters:
// an item that would take it there is refused with the room message in a
// modal box, and its tick is taken back so that flags, text and Value agree.
//
// Writing Text only changes what the face shows (and what later ticks work
// on); it ticks nothing. CheckedCount counts the user's successful ticks
// minus successful unticks since construction; nothing else changes it.
//
// The drop-down (see SmartDropDownCombo.h) holds the check list, as wide as
// the combo and DropDownCount rows of 18 pixels high (at least 5). While it
// shows, Up, Down, PageUp, PageDown, Home and End move the list's current
// entry and Space ticks it; Esc, Tab, F4 or a press elsewhere close it.

#include <memory>

#include "controls/SmartDropDownCombo.h"
#include "framework/classes/Strings.h"
#include "framework/stdctrls/CheckLst.h"
#include "style/StyledControl.h"

namespace zelan {

class TSmartCheckComboBase : public TStyledControl<TSmartDropDownCombo> {
    ZELAN_COMPONENT(TSmartCheckComboBase, TStyledControl<TSmartDropDownCombo>)

public:
    // The most characters the selection text may reach (it stays below).
    static constexpr int TextRoom = 256;
    // The rows of the drop-down: at least this many.
    static constexpr int MinDropDownRows = 5;
    // The height of a row of the drop-down list.
    static constexpr int ListItemHeight = 18;

    ~TSmartCheckComboBase() override;

    // The placeholder a new combo shows while nothing is chosen.
    static String DefaultEmptySelection();

    int GetCheckedCount() const { return FCheckedCount; }
    TStrings* GetItems() const { return FItems.get(); }
    // Assigns a copy, which clears every flag and the text.
    void SetItems(TStrings* Value) { FItems->Assign(Value); }
    // Removes all items and their flags.
    void Clear() override;

    bool GetChecked(int Index) const { return FListBox->GetChecked(Index); }
    // Sets the flag and adds or removes the item's text; no OnChange.
    void SetChecked(int Index, bool Value);

    String GetText() const;
    // Shows Value (or the placeholder for ""), raises OnEditValueChanged.
    void SetText(const String& Value);
    Extended GetValue() const;
    // Ticks exactly the items whose bits Value holds. Refuses (raising
    // Exception, nothing changed) a value above the one with every item ticked.
    void SetValue(Extended Value);

    const String& GetEmptySelection() const { return FEmptySelection; }
    void SetEmptySelection(const String& Value) { FEmptySelection = Value; }
    Char GetDlimiter() const { return FDlimiter; }
    void SetDlimiter(Char Value) { FDlimiter = Value; }
    const TNotifyEvent& GetOnEditValueChanged() const { return FOnEditValueChanged; }
    void SetOnEditValueChanged(TNotifyEvent Value) { FOnEditValueChanged = std::move(Value); }

    // The drop-down's check list, which holds the flags.
    TCheckListBox* ListBox() const { return FListBox; }

    // ---- The delimited selection text (exact comparison, case and all).
    bool PartExist(const String& Item, const String& List) const;
    String RemovePart(const String& Item, const String& List) const;
    // Appends Item unless it is there already; refuses with the room message
    // when the text would reach TextRoom characters.
    bool Add(const String& Item, String& List);
    bool Remove(const String& Item, String& List) const;

    // The check list's check-click handler: the user ticked or unticked the
    // current entry.
    void ToggleOnOff(TObject* Sender);

protected:
    // `roomMessageId`: the package string-table entry of the room message.
    TSmartCheckComboBase(TComponent* AOwner, int roomMessageId);

    // Publishes the check combo's properties, in their order; each class
    // calls it from its own DefineProperties.
    template <class T>
    static void PublishCheckCombo(TPropertyDefiner<T>& p);

    void DoEnter() override;
    void DoExit() override;
    void KeyPress(Char& Key) override;
    void ShowDropDown() override;
    void BiDiModeApplied(TBiDiMode Value) override;
    void ApplyLoadedStyle(TSmartSettingManager_ZEL& Manager) override;
    void ApplyFocusedStyle(TSmartSettingManager_ZEL& Manager) override;
    void ApplyUnfocusedStyle(TSmartSettingManager_ZEL& Manager) override;

private:
    void ItemsChange(TObject* Sender);
    void ShowRoomMessage();
    String DisplayText() const { return FaceLabel()->GetCaption(); }
    bool HasItem(int Index) const { return Index >= 0 && Index < FListBox->GetItems()->Count(); }

    String FOldValue;
    std::unique_ptr<TStringList> FItems;
    TCheckListBox* FListBox = nullptr;
    int FCheckedCount = 0;
    String FEmptySelection;
    Char FDlimiter = u'|';
    TNotifyEvent FOnEditValueChanged;
    int FRoomMessageId;
};

template <class T>
void TSmartCheckComboBase::PublishCheckCombo(TPropertyDefiner<T>& p) {
    p.Object(u"Items", &T::GetItems);
    p.template Republish<TBiDiMode>(u"BiDiMode").Default(bdRightToLeft);
    // The placeholder and the delimiter come before the texts they shape, so
    // a text rebuilt from Value while loading uses the stored delimiter.
    p.Property(u"EmptySelection", &T::GetEmptySelection, &T::SetEmptySelection).Default(DefaultEmptySelection());
    p.Property(u"Dlimiter", &T::GetDlimiter, &T::SetDlimiter).Default(Char{u'|'});
    p.Property(u"Text", &T::GetText, &T::SetText).Default(String());
    p.Property(u"Value", &T::GetValue, &T::SetValue).Default(Extended{0});
    p.Property(u"DropDownCount", &T::GetDropDownCount, &T::SetDropDownCount).Default(8);
    PublishSettingManager(p);
    p.Property(u"OnEditValueChanged", &T::GetOnEditValueChanged, &T::SetOnEditValueChanged);
    p.Property(u"OnChange", &T::GetOnChange, &T::SetOnChange);
    p.Property(u"OnDropDown", &T::GetOnDropDown, &T::SetOnDropDown);
    p.Property(u"OnCloseUp", &T::GetOnCloseUp, &T::SetOnCloseUp);
}

}  // namespace zelan
