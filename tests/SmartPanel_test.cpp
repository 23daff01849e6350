// The styled panel: its construction settings, a setting manager that the
// panel, the scroll box and the advanced button only store, and form data.

#include "controls/SmartPanel_ZEL_UNT.h"

#include <gtest/gtest.h>

#include <string>

#include "controls/SmartAdvButton_ZEL_UNT.h"
#include "controls/SmartScrollBox_ZEL_UNT.h"
#include "tests/SmartTestSupport.h"

namespace zelan::ui_test {
namespace {

using SmartPanel_ZEL_UNT::TSmartPanel_ZEL;
using SmartSettingManager_ZEL_UNT::TSmartSettingManager_ZEL;

class SmartPanelTest : public UiTest {};

// The form is made cream first; with ParentColor true the panel reports clCream as its own Color,
// and with ParentBackground false the panel fills its area itself rather than leaving the form's
// background to show through.
TEST_F(SmartPanelTest, NewPanelHasTheHouseFontAndShowsItsParentsColour) {
    Form->SetColor(clCream);
    auto* panel = new TSmartPanel_ZEL(Form);
    panel->SetParent(Form);
    // The panel's house font differs from the Zelan, -13 font that the label and memo tests
    // expect.
    ExpectHouseFont(*panel, u"Rorura", -16);
    EXPECT_EQ(panel->GetCaption(), u"");
    EXPECT_FALSE(panel->GetParentBackground());
    EXPECT_TRUE(panel->GetParentColor());
    EXPECT_EQ(panel->GetColor(), clCream);

    // The whole form is painted headlessly, OnForm gives the panel's bounds in form coordinates,
    // and the pixel at their centre is sampled.
    const THeadlessCanvas& canvas = WS.Paint(Form);
    const TRect r = OnForm(*panel);
    EXPECT_EQ(canvas.FillColorAt(TPoint{r.Left + r.Width() / 2, r.Top + r.Height() / 2}), clCream)
        << "the panel paints its own background";
}

// The same control with and without a manager that differs from every
// default: nothing of the manager may show.
TEST_F(SmartPanelTest, PanelScrollBoxAndAdvancedButtonOnlyStoreTheManager) {
    // StaticClass values let one loop body cover all three types, and each class name is spliced
    // into the form text below.
    const TClass classes[] = {TSmartPanel_ZEL::StaticClass(),
                              SmartScrollBox_ZEL_UNT::TSmartScrollBox_ZEL::StaticClass(),
                              SmartAdvButton_ZEL_UNT::TSmartAdvButton_ZEL::StaticClass()};
    for (TClass cls : classes) {
        const std::string name = Utf8(cls->ClassName());
        SCOPED_TRACE(name);
        // Builds the same form text with or without the SettingManager line, so the two forms
        // differ only in that reference; every manager value set here differs from the defaults,
        // so anything the subject took from it would make the two Subjects differ.
        auto data = [&name](bool withManager) {
            return "object StoreForm: TForm\n  object Subject: " + name + "\n" +
                   (withManager ? "    SettingManager = Styles\n" : "") +
                   "  end\n"
                   "  object Styles: TSmartSettingManager_ZEL\n"
                   "    EditStyle.Color = clRed\n"
                   "    EditStyle.FocusedColor = clLime\n"
                   "    LabelStyle.Font.Name = 'Nazli'\n"
                   "    FormStyle.ContentColor = clBlue\n"
                   "  end\n"
                   "end";
        };
        TForm* plain = ReadForm(data(false));
        TForm* styled = ReadForm(data(true));
        ASSERT_TRUE(plain != nullptr && styled != nullptr);
        // TWinControl is the common base that gives SetFocus, GetColor and GetFont for all three
        // classes.
        auto* subject = dynamic_cast<TWinControl*>(styled->FindComponent(u"Subject"));
        auto* reference = dynamic_cast<TWinControl*>(plain->FindComponent(u"Subject"));
        // GetPropText shows the reference was read and resolved to the component named Styles.
        EXPECT_EQ(GetPropText(subject, u"SettingManager"), u"Styles");
        // Both subjects are focused, so a FocusedColor taken from the manager would show in the
        // colour comparison.
        subject->SetFocus();
        reference->SetFocus();
        EXPECT_EQ(subject->GetColor(), reference->GetColor());
        EXPECT_TRUE(subject->GetFont()->SameAs(*reference->GetFont()));
        // Deleting each form frees the components it owns.
        delete plain;
        delete styled;
    }
}

// The form is built in code rather than from text, then written and read back by ReadBack.
TEST_F(SmartPanelTest, RoundTripsThroughFormData) {
    auto* styles = new TSmartSettingManager_ZEL(Form);
    styles->SetName(u"Styles");
    auto* panel = new TSmartPanel_ZEL(Form);
    panel->SetName(u"Totals");
    panel->SetParent(Form);
    panel->SetCaption(u"جمع کل");
    panel->SetSettingManager(styles);
    // A non-default font height makes the font comparison check that the panel's own font was
    // written.
    panel->GetFont()->SetHeight(-20);

    TForm* read = ReadBack(Form);
    ASSERT_NE(read, nullptr);
    auto* copy = Named<TSmartPanel_ZEL>(read, u"Totals");
    EXPECT_EQ(copy->GetCaption(), u"جمع کل");
    EXPECT_EQ(copy->GetSettingManager(), Named<TSmartSettingManager_ZEL>(read, u"Styles"));
    // The copy's font is compared with the original panel's font, not with anything from the
    // manager.
    EXPECT_TRUE(copy->GetFont()->SameAs(*panel->GetFont()));
    // The ParentBackground setting made at construction still holds after reading.
    EXPECT_FALSE(copy->GetParentBackground());
}

}  // namespace
}  // namespace zelan::ui_test
