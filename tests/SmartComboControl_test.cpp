// The combo control: adopting the hosted control at run time (not while
// designing), the drop-down's size from the designed size and
// DropDownWidth, toggling, no drop-down without a hosted control, Text and
// its event, Enabled, and form data written while the control is adopted.

#include "controls/SmartComboControl_ZEL_UNT.h"

#include <gtest/gtest.h>

#include "framework/stdctrls/Panel.h"
#include "framework/ui/VirtualKeys.h"
#include "tests/SmartTestSupport.h"

namespace zelan::ui_test {
namespace {

using SmartComboControl_ZEL_UNT::TSmartComboControl_ZEL;

// Picker names the panel as its Control. Other gives the focus somewhere to go, so Picker's focus
// exit can be tested.
constexpr std::string_view HostForm = R"(object HostForm: TForm
  Width = 600
  Height = 400
  object Other: TEdit
    Top = 200
  end
  object Picker: TSmartComboControl_ZEL
    Left = 10
    Top = 10
    Width = 150
    Control = Options
    OnEditValueChanged = PickerChanged
  end
  object Options: TPanel
    Left = 300
    Top = 40
    Width = 300
    Height = 120
  end
end)";

class ComboControlTest : public UiTest {
protected:
    // Each Read registers PickerChanged before reading, so the form data's OnEditValueChanged
    // binds to the Changes counter.
    TForm* Read(TReadMode mode = TReadMode::Running) {
        Handlers.Add<TNotifyEvent>(u"PickerChanged", [this](TObject*) { ++Changes; });
        return ReadForm(HostForm, mode, &Handlers);
    }

    THandlerTable Handlers;
    int Changes = 0;
};

TEST_F(ComboControlTest, AdoptsTheControlAtRunTimeButNotWhileDesigning) {
    // Read while designing, the panel stays on the form. Read at run time, it is moved onto the
    // drop-down host's form, which starts closed.
    TForm* designed = Read(TReadMode::Designing);
    EXPECT_EQ(Named<TPanel>(designed, u"Options")->Parent(), designed);
    delete designed;

    TForm* form = Read();
    auto* picker = Named<TSmartComboControl_ZEL>(form, u"Picker");
    auto* options = Named<TPanel>(form, u"Options");
    EXPECT_EQ(options->Parent(), picker->DropDownHost().Form());
    EXPECT_FALSE(picker->DropDownHost().IsOpen());
}

TEST_F(ComboControlTest, DropDownSizeComesFromTheDesignedSize) {
    TForm* form = Read();
    auto* picker = Named<TSmartComboControl_ZEL>(form, u"Picker");
    // A DropDownWidth of 0 gives the picker's own 150, while 1 and 500 both give the panel's
    // designed 300. In each case the height is the panel's 120.
    for (auto [dropDownWidth, width] : {std::pair{0, 150}, std::pair{1, 300}, std::pair{500, 300}}) {
        picker->SetDropDownWidth(dropDownWidth);
        picker->DropDown_CB(picker);
        ASSERT_TRUE(picker->DropDownHost().IsOpen());
        EXPECT_EQ(picker->DropDownHost().Form()->ClientWidth(), width) << dropDownWidth;
        EXPECT_EQ(picker->DropDownHost().Form()->ClientHeight(), 120);
        picker->DropDown_CB(picker);
        EXPECT_FALSE(picker->DropDownHost().IsOpen());
        // Closed, the panel has its designed size again (not the drop-down's).
        EXPECT_EQ(Named<TPanel>(form, u"Options")->GetWidth(), 300);
    }
}

TEST_F(ComboControlTest, APressOnTheFaceTogglesAndKeysReachTheHostedControl) {
    TForm* form = Read();
    auto* picker = Named<TSmartComboControl_ZEL>(form, u"Picker");
    // A press on the face opens the list while the focus stays on the picker. A second press
    // closes it, F4 reopens it, and Deactivate closes it from code.
    WS.Click(picker, 70, 14);
    ASSERT_TRUE(picker->DropDownHost().IsOpen());
    EXPECT_EQ(Screen->ActiveControl(), picker);  // the focus stays on the face
    WS.Click(picker, 70, 14);
    EXPECT_FALSE(picker->DropDownHost().IsOpen());
    picker->SetFocus();
    WS.PressKey(VK_F4);
    EXPECT_TRUE(picker->DropDownHost().IsOpen());
    picker->Deactivate();
    EXPECT_FALSE(picker->DropDownHost().IsOpen());
}

TEST_F(ComboControlTest, WithoutAHostedControlNothingOpens) {
    // A picker made in code has no Control, so DropDown_CB opens nothing.
    auto* picker = new TSmartComboControl_ZEL(Form);
    picker->SetParent(Form);
    picker->DropDown_CB(picker);
    EXPECT_FALSE(picker->DropDownHost().IsOpen());
}

TEST_F(ComboControlTest, TextChangesRaiseTheEventOnlyAtFocusExit) {
    TForm* form = Read();
    auto* picker = Named<TSmartComboControl_ZEL>(form, u"Picker");
    picker->SetText(u"x");  // by itself: no event
    EXPECT_EQ(Changes, 0);
    // Focus entry records the text, and the exit raises the event only if the text differs.
    // Changing it to "y" raises once; writing "y" again raises nothing.
    picker->SetFocus();
    picker->SetText(u"y");
    Named<TWinControl>(form, u"Other")->SetFocus();
    EXPECT_EQ(Changes, 1);
    picker->SetFocus();
    picker->SetText(u"y");
    Named<TWinControl>(form, u"Other")->SetFocus();
    EXPECT_EQ(Changes, 1);
}

TEST_F(ComboControlTest, EnabledIsAlwaysWrittenAndReachesTheLabel) {
    // Disabling reaches the face label, and Enabled = True is written out even though it is the
    // default.
    auto* picker = new TSmartComboControl_ZEL(Form);
    picker->SetName(u"Fresh");
    picker->SetParent(Form);
    EXPECT_TRUE(picker->GetEnabled());
    picker->SetEnabled(false);
    EXPECT_FALSE(picker->FaceLabel()->GetEnabled());
    picker->SetEnabled(true);
    const std::string data = WriteComponent(Form);
    EXPECT_NE(data.find("Enabled = True"), std::string::npos) << data;
}

TEST_F(ComboControlTest, FormWrittenAtRunTimeReadsBackTheSame) {
    TForm* form = Read();
    auto* picker = Named<TSmartComboControl_ZEL>(form, u"Picker");
    // Written after one open and close, the panel is still written as a child entry. The copy
    // adopts it again with its 300 × 120 size, and writing the copy yields the same text.
    picker->DropDown_CB(picker);  // opened once and closed again
    picker->DropDown_CB(picker);
    const std::string first = WriteComponent(form);
    EXPECT_NE(first.find("object Options: TPanel"), std::string::npos) << first;
    TForm* copy = ReadForm(first, TReadMode::Running, &Handlers);
    ASSERT_NE(copy, nullptr);
    auto* options = Named<TPanel>(copy, u"Options");
    EXPECT_EQ(options->Parent(), Named<TSmartComboControl_ZEL>(copy, u"Picker")->DropDownHost().Form());
    EXPECT_EQ(options->GetWidth(), 300);
    EXPECT_EQ(options->GetHeight(), 120);
    EXPECT_EQ(WriteComponent(copy), first);
}

}  // namespace
}  // namespace zelan::ui_test
