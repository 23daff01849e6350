// A setting manager on a data module styling the controls of every form:
// the forms refer to it as "Shared.Styles", whether the module is loaded
// before them or after; a reference that never resolves is shown to the user.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "controls/SmartCheckBox_ZEL_UNT.h"
#include "controls/SmartLabel_ZEL_UNT.h"
#include "controls/SmartMemo_ZEL_UNT.h"
#include "framework/classes/DataModule.h"
#include "framework/classes/FormData.h"
#include "framework/classes/GlobalRoots.h"
#include "framework/stdctrls/Edit.h"
#include "tests/SmartTestSupport.h"

namespace zelan::ui_test {
namespace {

using SmartLabel_ZEL_UNT::TSmartLabel_ZEL;
using SmartMemo_ZEL_UNT::TSmartMemo_ZEL;
using SmartSettingManager_ZEL_UNT::TSmartSettingManager_ZEL;

// Module data shared by every test; the forms reach its manager as "Shared.Styles", the module
// name followed by the component name. The EditStyle colours are what the memo shows when loaded
// (clCream) and when focused (clAqua), and the LabelStyle font is what a styled label takes. Each
// Read builds a new module instance.
constexpr std::string_view SharedData = R"(object Shared: TDataModule
  object Styles: TSmartSettingManager_ZEL
    EditStyle.Color = clCream
    EditStyle.FocusedColor = clAqua
    LabelStyle.Font.Name = 'Shared'
    LabelStyle.Font.Height = -20
    LabelStyle.Font.Color = clGreen
  end
end)";

// A form with an edit first in tab order and a memo styled by `manager`;
// `label` adds a styled label before them.
std::string FormWithMemo(const std::string& name, const std::string& manager, bool label = false) {
    // Empty unless label is set; the label is written before Other and Notes, so it is read first
    // and carries the same manager reference.
    const std::string title =
        label ? "  object Title: TSmartLabel_ZEL\n    Caption = 'Notes'\n    SettingManager = " + manager + "\n  end\n"
              : "";
    // Notes has its own Color of clRed. A memo whose reference has not resolved stays red, and a
    // manager applied to it turns it clCream.
    return "object " + name + ": TForm\n" + title + "  object Other: TEdit\n    Top = 100\n  end\n" +
           "  object Notes: TSmartMemo_ZEL\n    Color = clRed\n    SettingManager = " + manager + "\n  end\nend\n";
}

// Read takes ownership of what ReadComponent builds. Destroying the pointer frees the form or
// module, which the test of the module going first relies on.
class SharedStylesTest : public UiTest {
protected:
    // Returns null when nothing was read or the object is of another class; the tests check the
    // result with ASSERT_NE before using it.
    template <class T>
    std::unique_ptr<T> Read(std::string_view data) {
        return std::unique_ptr<T>(dynamic_cast<T*>(ReadComponent(data)));
    }
    // Null if the form has no component named Notes, or it is not a memo; callers dereference the
    // result directly, so it relies on FormWithMemo's data.
    static TSmartMemo_ZEL* Notes(TComponent* form) { return dynamic_cast<TSmartMemo_ZEL*>(form->FindComponent(u"Notes")); }
};

// The module is read first, so each form's reference resolves while that form loads, and both
// memos point at the same manager instance.
TEST_F(SharedStylesTest, AModuleLoadedFirstStylesTheControlsOfEveryForm) {
    auto shared = Read<TDataModule>(SharedData);
    ASSERT_NE(shared, nullptr);
    auto* styles = dynamic_cast<TSmartSettingManager_ZEL*>(shared->FindComponent(u"Styles"));
    auto first = Read<TForm>(FormWithMemo("First", "Shared.Styles"));
    auto second = Read<TForm>(FormWithMemo("Second", "Shared.Styles"));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    for (TForm* form : {first.get(), second.get()}) {
        // Names the form in any failure inside the loop.
        SCOPED_TRACE(Utf8(form->Name()));
        TSmartMemo_ZEL* notes = Notes(form);
        EXPECT_EQ(notes->GetSettingManager(), styles);
        EXPECT_EQ(notes->GetColor(), clCream) << "styled when loaded";
        form->Show();
        notes->SetFocus();
        EXPECT_EQ(notes->GetColor(), clAqua) << "and when focused";
    }
    // Writing the form keeps the reference as qualified text, not as a resolved object.
    EXPECT_NE(WriteComponent(first.get()).find("SettingManager = Shared.Styles"), std::string::npos);
    // The module goes first: the forms' controls let go of its manager.
    shared.reset();
    // Both forms are checked, so every referring control must be cleared, not only the one read
    // first.
    EXPECT_EQ(Notes(first.get())->GetSettingManager(), nullptr);
    EXPECT_EQ(Notes(second.get())->GetSettingManager(), nullptr);
}

// The form loads while no "Shared" module exists, so the reference waits and the memo keeps its
// own clRed.
TEST_F(SharedStylesTest, AModuleLoadedAfterTheFormsStylesThemAtOnceAndAtFocusChanges) {
    auto form = Read<TForm>(FormWithMemo("First", "Shared.Styles"));
    ASSERT_NE(form, nullptr);
    TSmartMemo_ZEL* notes = Notes(form.get());
    EXPECT_EQ(notes->GetSettingManager(), nullptr);
    EXPECT_EQ(notes->GetColor(), clRed);

    // Reading the module resolves the waiting reference at once, and the load-time colour is
    // applied then.
    auto shared = Read<TDataModule>(SharedData);
    EXPECT_EQ(notes->GetSettingManager(), shared->FindComponent(u"Styles"));
    EXPECT_EQ(notes->GetColor(), clCream) << "the style of loading, when the manager arrives";
    form->Show();
    notes->SetFocus();
    EXPECT_EQ(notes->GetColor(), clAqua);
    // Other takes the focus, so the memo loses it and goes back from clAqua to the loading colour.
    dynamic_cast<TWinControl*>(form->FindComponent(u"Other"))->SetFocus();
    EXPECT_EQ(notes->GetColor(), clCream);
}

TEST_F(SharedStylesTest, BothLoadOrdersStyleTheControlsAlike) {
    struct Case {
        const char* Name;
        bool ModuleFirst;
        bool MemoFocused;  // the form shows with the memo focused (before the module, when it loads later)
    };
    // The four cases cover both load orders, each with and without the memo focused before the
    // module loads.
    const Case cases[] = {
        {"module first", true, false},
        {"module later", false, false},
        {"module first, memo focused", true, true},
        {"module later, memo focused meanwhile", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Declared outside both branches, so whichever order the case uses fills it before the
        // check below.
        std::unique_ptr<TDataModule> shared;
        if (c.ModuleFirst) shared = Read<TDataModule>(SharedData);
        auto form = Read<TForm>(FormWithMemo("First", "Shared.Styles", true));
        ASSERT_NE(form, nullptr);
        if (c.MemoFocused) {
            form->Show();
            Notes(form.get())->SetFocus();
        }
        if (!c.ModuleFirst) shared = Read<TDataModule>(SharedData);
        ASSERT_NE(shared, nullptr);

        const auto* title = dynamic_cast<TSmartLabel_ZEL*>(form->FindComponent(u"Title"));
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->GetSettingManager(), shared->FindComponent(u"Styles"));
        EXPECT_EQ(title->GetFont()->GetName(), u"Shared") << "the label takes the manager's label font";
        EXPECT_EQ(title->GetFont()->GetHeight(), -20);
        EXPECT_EQ(title->GetFont()->GetColor(), clGreen);
        // In the focused cases the focus colour must win, even when the memo took the focus before
        // its manager existed.
        EXPECT_EQ(Notes(form.get())->GetColor(), c.MemoFocused ? clAqua : clCream);
        // The form is freed first; afterwards no reference may be left listed as pending.
        form.reset();
        EXPECT_TRUE(PendingReferences().empty());
    }
}

// Check boxes handing the manager to their linked labels: one label comes
// before its check box in the data, one after.
constexpr std::string_view LinkedLabels = R"(object Linked: TForm
  object BeforeLabel: TSmartLabel_ZEL
    Caption = 'before'
  end
  object First: TSmartCheckBox_ZEL
    LabelControl = BeforeLabel
    SettingManager = Shared.Styles
  end
  object Second: TSmartCheckBox_ZEL
    Top = 30
    LabelControl = AfterLabel
    SettingManager = Shared.Styles
  end
  object AfterLabel: TSmartLabel_ZEL
    Top = 30
    Caption = 'after'
  end
end)";

// In both orders, both check boxes and both linked labels must end with the module's manager. Only
// the label read after its check box takes the manager's label font, and the other keeps its own
// font.
TEST_F(SharedStylesTest, LinkedLabelsTakeTheManagerAlikeInBothLoadOrders) {
    for (const bool moduleFirst : {true, false}) {
        SCOPED_TRACE(moduleFirst ? "module first" : "module later");
        std::unique_ptr<TDataModule> shared;
        if (moduleFirst) shared = Read<TDataModule>(SharedData);
        auto form = Read<TForm>(LinkedLabels);
        ASSERT_NE(form, nullptr);
        if (!moduleFirst) shared = Read<TDataModule>(SharedData);
        // Taken after the module is read in either order, so it names the instance the references
        // resolved to.
        const TComponent* styles = shared->FindComponent(u"Styles");
        const auto* before = dynamic_cast<TSmartLabel_ZEL*>(form->FindComponent(u"BeforeLabel"));
        const auto* after = dynamic_cast<TSmartLabel_ZEL*>(form->FindComponent(u"AfterLabel"));
        ASSERT_TRUE(before != nullptr && after != nullptr);
        for (const char16_t* box : {u"First", u"Second"})
            EXPECT_EQ(dynamic_cast<SmartCheckBox_ZEL_UNT::TSmartCheckBox_ZEL*>(form->FindComponent(box))
                          ->GetSettingManager(),
                      styles);
        EXPECT_EQ(before->GetSettingManager(), styles);
        EXPECT_EQ(after->GetSettingManager(), styles);
        EXPECT_EQ(after->GetFont()->GetName(), u"Shared") << "read after its check box: styled at its loading";
        EXPECT_EQ(before->GetFont()->GetName(), u"Zelan") << "read before it: its loading had passed";
    }
}

// "Missing" is not a component of the module. Nothing is reported while no "Shared" module exists,
// since it may still load. Reading the module then yields one error box naming form, component and
// property in the form "First.Notes.SettingManager: ..." with an OK button, and the reference
// leaves the pending list.
TEST_F(SharedStylesTest, AReferenceThatNeverResolvesIsShownInAMessageBox) {
    auto form = Read<TForm>(FormWithMemo("First", "Shared.Missing"));
    ASSERT_TRUE(WS.MessageBoxes().empty());
    auto shared = Read<TDataModule>(SharedData);
    ASSERT_EQ(WS.MessageBoxes().size(), 1u);
    EXPECT_EQ(WS.MessageBoxes()[0].Text, u"First.Notes.SettingManager: Shared has no component Missing");
    EXPECT_EQ(WS.MessageBoxes()[0].Flags, MB_OK | MB_ICONERROR);
    EXPECT_TRUE(PendingReferences().empty()) << "reported, so no longer listed";
}

}  // namespace
}  // namespace zelan::ui_test
