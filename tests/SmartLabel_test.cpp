// The styled label: its own house font, the setting manager's label font
// taken when it is loaded (in the form designer too) and never later, and
// form data.

#include "controls/SmartLabel_ZEL_UNT.h"

#include <gtest/gtest.h>

#include "tests/SmartTestSupport.h"

namespace zelan::ui_test {
namespace {

using SmartLabel_ZEL_UNT::TSmartLabel_ZEL;
using SmartSettingManager_ZEL_UNT::TSmartSettingManager_ZEL;

// The manager comes after the label: references are resolved before any
// component is told it is loaded.
constexpr std::string_view StyledLabelForm = R"(object StyledForm: TForm
  Font.Name = 'Homa'
  object Title: TSmartLabel_ZEL
    Caption = 'شماره فاکتور'
    SettingManager = Styles
  end
  object Plain: TSmartLabel_ZEL
    Top = 30
    Caption = 'تاریخ'
  end
  object Styles: TSmartSettingManager_ZEL
    LabelStyle.Font.Height = -20
    LabelStyle.Font.Name = 'Nazli'
    LabelStyle.Font.Style = [fsBold, fsUnderline]
  end
end)";

class SmartLabelTest : public UiTest {};

TEST_F(SmartLabelTest, KeepsItsOwnHouseFontOnAParentAndIsTransparent) {
    auto* label = new TSmartLabel_ZEL(Form);
    Form->GetFont()->SetName(u"Homa");
    label->SetParent(Form);
    ExpectHouseFont(*label, u"Zelan", -13);
    EXPECT_TRUE(label->GetTransparent());
}

TEST_F(SmartLabelTest, TakesTheManagersLabelFontWhenLoadedAlsoWhileDesigning) {
    for (TReadMode mode : {TReadMode::Running, TReadMode::Designing}) {
        SCOPED_TRACE(mode == TReadMode::Running ? "running" : "designing");
        TForm* form = ReadForm(StyledLabelForm, mode);
        ASSERT_NE(form, nullptr);
        auto* title = Named<TSmartLabel_ZEL>(form, u"Title");
        auto* styles = Named<TSmartSettingManager_ZEL>(form, u"Styles");
        EXPECT_TRUE(title->GetFont()->SameAs(*styles->GetLabelStyle()->GetFont()));
        if (mode == TReadMode::Running) {
            // Sized by the font it took, as a label given that font in code is.
            TSmartLabel_ZEL sized(form);
            sized.SetCaption(title->GetCaption());
            sized.SetFont(styles->GetLabelStyle()->GetFont());
            EXPECT_EQ(title->BoundsRect().Width(), sized.GetWidth());
            EXPECT_EQ(title->GetHeight(), sized.GetHeight());
        }
        ExpectHouseFont(*Named<TSmartLabel_ZEL>(form, u"Plain"), u"Zelan", -13);

        // The manager never tells a loaded label about a change.
        styles->GetLabelStyle()->GetFont()->SetName(u"Titr");
        EXPECT_EQ(title->GetFont()->GetName(), u"Nazli");
        delete form;
    }
}

TEST_F(SmartLabelTest, WritingTheManagerOnlyStoresIt) {
    auto* styles = new TSmartSettingManager_ZEL(Form);
    styles->GetLabelStyle()->GetFont()->SetName(u"Nazli");
    auto* label = new TSmartLabel_ZEL(Form);
    label->SetSettingManager(styles);
    EXPECT_EQ(label->GetSettingManager(), styles);
    EXPECT_EQ(label->GetFont()->GetName(), u"Zelan");
}

TEST_F(SmartLabelTest, ClearEmptiesTheCaption) {
    auto* label = new TSmartLabel_ZEL(Form);
    label->SetCaption(u"مبلغ");
    label->Clear();
    EXPECT_EQ(label->GetCaption(), u"");
}

TEST_F(SmartLabelTest, RoundTripsThroughFormData) {
    TForm* form = ReadForm(StyledLabelForm);
    ASSERT_NE(form, nullptr);
    TForm* read = ReadBack(form);
    ASSERT_NE(read, nullptr);
    auto* title = Named<TSmartLabel_ZEL>(read, u"Title");
    EXPECT_EQ(title->GetSettingManager(), Named<TSmartSettingManager_ZEL>(read, u"Styles"));
    EXPECT_EQ(title->GetCaption(), u"شماره فاکتور");
    EXPECT_TRUE(title->GetFont()->SameAs(*Named<TSmartLabel_ZEL>(form, u"Title")->GetFont()));
}

}  // namespace
}  // namespace zelan::ui_test
