// The styled combo box: when OnEditValueChange runs, value strings that
// follow their items, the silent read-only switch, the setting manager's
// colours and form data.

#include "controls/SmartComboBox_ZEL_UNT.h"

#include <gtest/gtest.h>

#include "framework/ui/VirtualKeys.h"
#include "tests/SmartTestSupport.h"

namespace zelan::ui_test {
namespace {

using SmartComboBox_ZEL_UNT::TSmartComboBox_ZEL;

// Other comes first in tab order, so it has the focus when the form shows.
constexpr std::string_view ComboForm = R"(object ComboForm: TForm
  object Other: TEdit
    Top = 100
  end
  object City: TSmartComboBox_ZEL
    Items.Strings = (
      'a'
      'b'
      'c'
      'd')
    ItemIndex = 0
    SettingManager = Styles
    OnEditValueChange = CityChanged
  end
  object Styles: TSmartSettingManager_ZEL
    EditStyle.Color = clCream
    EditStyle.FocusedColor = clAqua
  end
end)";

// The form is read in the constructor with CityChanged bound to the counter. Every test therefore
// starts with City on item 'a' at index 0 and with Styles' colours.
class SmartComboBoxTest : public UiTest {
protected:
    SmartComboBoxTest() {
        Handlers.Add<TNotifyEvent>(u"CityChanged", [this](TObject*) { ++Changes; });
        ComboForm_ = ReadForm(ComboForm, TReadMode::Running, &Handlers);
        City = Named<TSmartComboBox_ZEL>(ComboForm_, u"City");
    }

    THandlerTable Handlers;
    TForm* ComboForm_ = nullptr;
    TSmartComboBox_ZEL* City = nullptr;
    int Changes = 0;
};

// A box made in code gets the house font name and height.
TEST_F(SmartComboBoxTest, NewBoxHasTheHouseFont) { ExpectHouseFont(*new TSmartComboBox_ZEL(Form), u"Zelan", -13); }

TEST_F(SmartComboBoxTest, EveryTypedChangeRaisesTheEventOnce) {
    // Select-all and then typing replaces 'a' with "x", then makes "xy", with one event per
    // keystroke. Backspace removes the y and raises a third event.
    City->SetFocus();
    City->SelectAll();
    WS.TypeText(u"x");
    WS.TypeText(u"y");
    EXPECT_EQ(Changes, 2);
    WS.PressKey(VK_BACK);
    EXPECT_EQ(City->GetText(), u"x");
    EXPECT_EQ(Changes, 3);
}

TEST_F(SmartComboBoxTest, FocusEntryResetsTheComparisonAndExitRaisesNothing) {
    // Entry takes the current text as the comparison base. The exit after a change by code
    // therefore raises nothing more, and neither does a second entry and exit with nothing typed.
    City->SetFocus();
    City->SetText(u"typed by code");  // a change: raises once
    EXPECT_EQ(Changes, 1);
    Named<TWinControl>(ComboForm_, u"Other")->SetFocus();
    City->SetFocus();
    Named<TWinControl>(ComboForm_, u"Other")->SetFocus();
    EXPECT_EQ(Changes, 1);
}

TEST_F(SmartComboBoxTest, ItemIndexWritesCompareWithTheIndexAtLoading) {
    // Two index writes that differ raise two events. Writing 0 raises none, because 0 is the index
    // loading ended with, even though the index was 3 just before.
    City->SetItemIndex(2);
    City->SetItemIndex(3);
    EXPECT_EQ(Changes, 2);
    City->SetItemIndex(0);  // the index loading ended with
    EXPECT_EQ(Changes, 2);
}

TEST_F(SmartComboBoxTest, ValueStringsFollowTheirItems) {
    // InsertItem stores a value string with its item. An item added without one, or no selection
    // at all, gives an empty SelectedValue.
    auto* box = new TSmartComboBox_ZEL(Form);
    box->SetParent(Form);
    box->InsertItem(u"Tehran", u"021");
    box->GetItems()->Add(u"no value");
    box->InsertItem(u"Shiraz", u"071");
    EXPECT_EQ(box->SelectedValue(), u"");  // nothing selected
    box->SetItemIndex(0);
    EXPECT_EQ(box->SelectedValue(), u"021");
    box->SetItemIndex(1);
    EXPECT_EQ(box->SelectedValue(), u"");
    // Deleting and inserting items before Shiraz keeps its value with it.
    box->GetItems()->Delete(0);
    box->GetItems()->Insert(0, u"first");
    box->GetItems()->Insert(0, u"second");
    box->SetItemIndex(box->GetItems()->IndexOf(u"Shiraz"));
    EXPECT_EQ(box->SelectedValue(), u"071");
    // After Clear the values start over: Tabriz at index 0 gets its own value.
    box->GetItems()->Clear();
    box->InsertItem(u"Tabriz", u"041");
    box->SetItemIndex(0);
    EXPECT_EQ(box->SelectedValue(), u"041");
}

TEST_F(SmartComboBoxTest, ReadOnlySilentlyRefusesEditsButNotPicks) {
    // Read-only refuses typing, Delete, Backspace, Ctrl+X, Ctrl+V and the cut and paste messages
    // alike. The text stays 'a', the clipboard keeps its text, no beep sounds and no event runs.
    City->SetReadOnly(true);
    City->SetFocus();
    City->SelectAll();
    WS.SetClipboardText(u"pasted");
    WS.TypeText(u"z");
    WS.PressKey(VK_DELETE);
    WS.PressKey(VK_BACK);
    WS.PressKey('X', TShiftState{ssCtrl});
    WS.PressKey('V', TShiftState{ssCtrl});
    City->Perform(WM_CUT);
    City->Perform(WM_PASTE);
    EXPECT_EQ(City->GetText(), u"a");
    EXPECT_EQ(WS.ClipboardText(), u"pasted");
    EXPECT_EQ(WS.BeepCount(), 0);
    EXPECT_EQ(Changes, 0);

    int onChange = 0;
    City->SetOnChange([&](TObject*) { ++onChange; });
    WS.PressKey(VK_DOWN);  // a pick from the list still works
    // The pick moves to 'b' and raises OnChange and the edit-value event once each.
    EXPECT_EQ(City->GetText(), u"b");
    EXPECT_EQ(onChange, 1);
    EXPECT_EQ(Changes, 1);
}

TEST_F(SmartComboBoxTest, ManagerColoursAtLoadingAndFocus) {
    // Styles' EditStyle colours apply from loading on: Color while City is unfocused, and
    // FocusedColor only while it has the focus.
    EXPECT_EQ(City->GetColor(), clCream);
    City->SetFocus();
    EXPECT_EQ(City->GetColor(), clAqua);
    Named<TWinControl>(ComboForm_, u"Other")->SetFocus();
    EXPECT_EQ(City->GetColor(), clCream);
}

TEST_F(SmartComboBoxTest, ReadOnlyRoundTripsThroughFormData) {
    // ReadOnly is written out as a property, so the setting survives form data.
    City->SetReadOnly(true);
    const std::string data = WriteComponent(ComboForm_);
    EXPECT_NE(data.find("ReadOnly = True"), std::string::npos) << data;
}

}  // namespace
}  // namespace zelan::ui_test
