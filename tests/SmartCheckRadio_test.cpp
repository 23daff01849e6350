// The styled check box and radio button: their house font, clicks on the
// linked label (a check box toggles, a radio button only checks), enabled
// and visible state passed to the label, the setting manager handed to a
// label without one, what is wired only at loading, partners freed first,
// and form data.

#include <gtest/gtest.h>

#include <string>

#include "controls/SmartCheckBox_ZEL_UNT.h"
#include "controls/SmartRadioButton_ZEL_UNT.h"
#include "tests/SmartTestSupport.h"

namespace zelan::ui_test {
namespace {

using SmartCheckBox_ZEL_UNT::TSmartCheckBox_ZEL;
using SmartLabel_ZEL_UNT::TSmartLabel_ZEL;
using SmartRadioButton_ZEL_UNT::TSmartRadioButton_ZEL;
using SmartSettingManager_ZEL_UNT::TSmartSettingManager_ZEL;

// Each check control sits at the left, its label to its right. BeforeLabel
// comes before its check box, so it is loaded first.
constexpr std::string_view LinkedForm = R"(object LinkForm: TForm
  Width = 400
  Height = 200
  object BeforeLabel: TSmartLabel_ZEL
    Left = 40
    Top = 100
    Caption = 'پیش از'
  end
  object Agree: TSmartCheckBox_ZEL
    Left = 10
    Top = 10
    Width = 20
    LabelControl = AgreeLabel
    SettingManager = Styles
  end
  object AgreeLabel: TSmartLabel_ZEL
    Left = 40
    Top = 10
    Caption = 'ارسال پیامک'
    OnClick = LabelClicked
  end
  object Cash: TSmartRadioButton_ZEL
    Left = 10
    Top = 40
    Width = 20
    Checked = True
    LabelControl = CashLabel
    SettingManager = Styles
  end
  object CashLabel: TSmartLabel_ZEL
    Left = 40
    Top = 40
    Caption = 'نقدی'
    SettingManager = Own
  end
  object Cheque: TSmartRadioButton_ZEL
    Left = 10
    Top = 70
    Width = 20
    LabelControl = ChequeLabel
  end
  object ChequeLabel: TSmartLabel_ZEL
    Left = 40
    Top = 70
    Caption = 'چک'
  end
  object Late: TSmartCheckBox_ZEL
    Left = 10
    Top = 100
    Width = 20
    LabelControl = BeforeLabel
    SettingManager = Styles
  end
  object Styles: TSmartSettingManager_ZEL
    LabelStyle.Font.Name = 'Nazli'
  end
  object Own: TSmartSettingManager_ZEL
  end
end)";

class SmartCheckRadioTest : public UiTest {
protected:
    SmartCheckRadioTest() {
        // The name matches the form data's OnClick = LabelClicked, so AgreeLabel starts with this
        // handler. The counter shows whether that handler ever runs.
        Handlers.Add<TNotifyEvent>(u"LabelClicked", [this](TObject*) { ++OldLabelHandlerCalls; });
    }

    // Running is the default mode. The designing read is used to show that the manager hand-over
    // also happens then.
    TForm* Read(TReadMode mode = TReadMode::Running) { return ReadForm(LinkedForm, mode, &Handlers); }

    THandlerTable Handlers;
    int OldLabelHandlerCalls = 0;
};

TSmartLabel_ZEL* Label(TForm* form, const char16_t* name) { return Named<TSmartLabel_ZEL>(form, name); }

// Checked of a check box or a radio button, by name.
bool IsChecked(TForm* form, const char16_t* name) {
    // Named gives null here for a name that is not a check box, so the lookup falls through to the
    // radio button.
    if (auto* box = Named<TSmartCheckBox_ZEL>(form, name)) return box->GetChecked();
    return Named<TSmartRadioButton_ZEL>(form, name)->GetChecked();
}

// Made in code with Form as owner, both kinds get the same house font name and height.
TEST_F(SmartCheckRadioTest, NewCheckControlsHaveTheirHouseFont) {
    ExpectHouseFont(*new TSmartCheckBox_ZEL(Form), u"Rorura", -16);
    ExpectHouseFont(*new TSmartRadioButton_ZEL(Form), u"Rorura", -16);
}

TEST_F(SmartCheckRadioTest, ALabelClickTogglesTheCheckBoxAndOnlyChecksTheRadioButton) {
    // An enabled check box flips either way, and a disabled one keeps its state. A radio button is
    // checked by the click and stays checked if it already was, and a disabled one stays
    // unchecked.
    const struct {
        const char16_t* Control;
        const char16_t* Label;
        bool CheckedBefore;
        bool Enabled;
        bool CheckedAfter;
    } cases[] = {
        {u"Agree", u"AgreeLabel", false, true, true},
        {u"Agree", u"AgreeLabel", true, true, false},
        {u"Agree", u"AgreeLabel", true, false, true},
        {u"Cheque", u"ChequeLabel", false, true, true},
        {u"Cash", u"CashLabel", true, true, true},
        {u"Cheque", u"ChequeLabel", false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf8(c.Control) + (c.CheckedBefore ? " checked" : " unchecked") +
                     (c.Enabled ? " enabled" : " disabled"));
        // A fresh form for each case, so no state carries over. It is deleted at the end of the
        // iteration.
        TForm* form = Read();
        ASSERT_NE(form, nullptr);
        // Cast to TWinControl so that SetEnabled works for both kinds, then to each concrete class
        // to set the starting check.
        auto* control = dynamic_cast<TWinControl*>(form->FindComponent(c.Control));
        if (auto* box = dynamic_cast<TSmartCheckBox_ZEL*>(control)) box->SetChecked(c.CheckedBefore);
        if (auto* radio = dynamic_cast<TSmartRadioButton_ZEL*>(control)) radio->SetChecked(c.CheckedBefore);
        control->SetEnabled(c.Enabled);
        // The label stays clickable, so the control's own test decides.
        Label(form, c.Label)->SetEnabled(true);

        WS.Click(Label(form, c.Label), 3, 3);
        EXPECT_EQ(IsChecked(form, c.Control), c.CheckedAfter);
        if (c.Control == std::u16string_view(u"Cheque") && c.CheckedAfter) {
            EXPECT_FALSE(IsChecked(form, u"Cash")) << "checking one radio button unchecks its group";
        }
        delete form;
    }
    // AgreeLabel was clicked in three cases, yet the handler named in the form data never ran.
    EXPECT_EQ(OldLabelHandlerCalls, 0) << "loading replaces the label's own click handler";
}

TEST_F(SmartCheckRadioTest, DisablingOrHidingReachesTheLinkedLabel) {
    TForm* form = Read();
    ASSERT_NE(form, nullptr);
    auto* agree = Named<TSmartCheckBox_ZEL>(form, u"Agree");
    auto* cash = Named<TSmartRadioButton_ZEL>(form, u"Cash");
    TSmartLabel_ZEL* agreeLabel = Label(form, u"AgreeLabel");

    // The control's Enabled and Visible reach its label in both directions, and a disabled label
    // lets no click through to toggle the box.
    agree->SetEnabled(false);
    cash->SetVisible(false);
    EXPECT_FALSE(agreeLabel->GetEnabled());
    EXPECT_FALSE(Label(form, u"CashLabel")->GetVisible());
    WS.Click(agreeLabel, 3, 3);
    EXPECT_FALSE(agree->GetChecked()) << "a disabled label takes no clicks";

    agree->SetEnabled(true);
    cash->SetVisible(true);
    EXPECT_TRUE(agreeLabel->GetEnabled());
    EXPECT_TRUE(Label(form, u"CashLabel")->GetVisible());
}

TEST_F(SmartCheckRadioTest, ALabelWithoutAManagerGetsTheControlsAlsoWhileDesigning) {
    // Both modes must give the same hand-over. A label with no manager gets its control's, a label
    // with its own keeps it, and a control with none hands nothing over.
    for (TReadMode mode : {TReadMode::Running, TReadMode::Designing}) {
        SCOPED_TRACE(mode == TReadMode::Running ? "running" : "designing");
        TForm* form = Read(mode);
        ASSERT_NE(form, nullptr);
        auto* styles = Named<TSmartSettingManager_ZEL>(form, u"Styles");
        EXPECT_EQ(Label(form, u"AgreeLabel")->GetSettingManager(), styles);
        EXPECT_EQ(Label(form, u"CashLabel")->GetSettingManager(), Named<TSmartSettingManager_ZEL>(form, u"Own"))
            << "a label's own manager stays";
        EXPECT_EQ(Label(form, u"ChequeLabel")->GetSettingManager(), nullptr) << "a radio button without one";
        // A label loaded after its check box reads the manager it was handed;
        // one loaded before only stores it.
        EXPECT_EQ(Label(form, u"AgreeLabel")->GetFont()->GetName(), u"Nazli");
        EXPECT_EQ(Label(form, u"BeforeLabel")->GetSettingManager(), styles);
        EXPECT_EQ(Label(form, u"BeforeLabel")->GetFont()->GetName(), u"Zelan");
        delete form;
    }
}

TEST_F(SmartCheckRadioTest, OnlyLoadingWiresTheLabel) {
    // Wiring happens only while loading. A new label linked to the loaded Agree afterwards, and a
    // label linked to a box made in code, both leave a click on that label without effect on the
    // box.
    TForm* form = Read();
    ASSERT_NE(form, nullptr);
    auto* agree = Named<TSmartCheckBox_ZEL>(form, u"Agree");
    auto* later = new TSmartLabel_ZEL(form);
    later->SetBounds(40, 150, 60, 17);
    later->SetParent(form);
    agree->SetLabelControl(later);
    WS.Click(later, 3, 3);
    EXPECT_FALSE(agree->GetChecked()) << "a label linked after loading is not wired";

    auto* inCode = new TSmartCheckBox_ZEL(Form);
    auto* inCodeLabel = new TSmartLabel_ZEL(Form);
    inCodeLabel->SetBounds(40, 10, 60, 17);
    inCodeLabel->SetParent(Form);
    inCode->SetBounds(10, 10, 20, 17);
    inCode->SetParent(Form);
    inCode->SetLabelControl(inCodeLabel);
    WS.Click(inCodeLabel, 3, 3);
    EXPECT_FALSE(inCode->GetChecked()) << "a check box made in code is never loaded";
}

TEST_F(SmartCheckRadioTest, APartnerFreedFirstIsNeverTouched) {
    TForm* form = Read();
    ASSERT_NE(form, nullptr);
    auto* agree = Named<TSmartCheckBox_ZEL>(form, u"Agree");
    // Freeing the label clears the box's LabelControl, so the Enabled and Visible writes that
    // follow have no label to pass to.
    delete Label(form, u"AgreeLabel");
    EXPECT_EQ(agree->GetLabelControl(), nullptr);
    agree->SetEnabled(false);
    agree->SetVisible(false);

    TSmartLabel_ZEL* chequeLabel = Label(form, u"ChequeLabel");
    // The reverse order: the radio button is freed first. A click on its orphaned label must not
    // change Cash, which is still checked from the form data.
    delete Named<TSmartRadioButton_ZEL>(form, u"Cheque");
    WS.Click(chequeLabel, 3, 3);
    EXPECT_TRUE(IsChecked(form, u"Cash")) << "the orphaned label's click does nothing";
}

TEST_F(SmartCheckRadioTest, RoundTripsThroughFormDataAndIsWiredAgain) {
    TForm* form = Read();
    ASSERT_NE(form, nullptr);
    // A label loaded before its check box holds a manager whose font it never
    // took; read back, it would take it: a different form.
    delete Named<TSmartCheckBox_ZEL>(form, u"Late");
    delete Label(form, u"BeforeLabel");
    // Agree is checked so the read-back form can show that its state survived.
    Named<TSmartCheckBox_ZEL>(form, u"Agree")->SetChecked(true);
    // ReadBack writes the form out and reads it again. After showing, Agree must be checked and
    // linked to the new AgreeLabel and to Styles. A click on that label unticks it, which shows
    // the wiring is done again at loading.
    TForm* read = ReadBack(form);
    ASSERT_NE(read, nullptr);
    read->Show();
    auto* agree = Named<TSmartCheckBox_ZEL>(read, u"Agree");
    EXPECT_TRUE(agree->GetChecked());
    EXPECT_EQ(agree->GetLabelControl(), Label(read, u"AgreeLabel"));
    EXPECT_EQ(agree->GetSettingManager(), Named<TSmartSettingManager_ZEL>(read, u"Styles"));
    EXPECT_EQ(Named<TSmartRadioButton_ZEL>(read, u"Cheque")->GetSettingManager(), nullptr);
    WS.Click(Label(read, u"AgreeLabel"), 3, 3);
    EXPECT_FALSE(agree->GetChecked());
}

}  // namespace
}  // namespace zelan::ui_test
