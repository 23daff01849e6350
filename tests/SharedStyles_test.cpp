// A setting manager on a data module styling the controls of every form:
// the forms refer to it as "Shared.Styles", whether the module is loaded
// before them or after; a reference that never resolves is shown to the user.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "controls/SmartMemo_ZEL_UNT.h"
#include "framework/classes/DataModule.h"
#include "framework/classes/FormData.h"
#include "framework/classes/GlobalRoots.h"
#include "framework/stdctrls/Edit.h"
#include "tests/SmartTestSupport.h"

namespace zelan::ui_test {
namespace {

using SmartMemo_ZEL_UNT::TSmartMemo_ZEL;
using SmartSettingManager_ZEL_UNT::TSmartSettingManager_ZEL;

constexpr std::string_view SharedData = R"(object Shared: TDataModule
  object Styles: TSmartSettingManager_ZEL
    EditStyle.Color = clCream
    EditStyle.FocusedColor = clAqua
  end
end)";

// A form with an edit first in tab order and a memo styled by `manager`.
std::string FormWithMemo(const std::string& name, const std::string& manager) {
    return "object " + name + ": TForm\n  object Other: TEdit\n    Top = 100\n  end\n" +
           "  object Notes: TSmartMemo_ZEL\n    Color = clRed\n    SettingManager = " + manager + "\n  end\nend\n";
}

class SharedStylesTest : public UiTest {
protected:
    template <class T>
    std::unique_ptr<T> Read(std::string_view data) {
        return std::unique_ptr<T>(dynamic_cast<T*>(ReadComponent(data)));
    }
    static TSmartMemo_ZEL* Notes(TComponent* form) { return dynamic_cast<TSmartMemo_ZEL*>(form->FindComponent(u"Notes")); }
};

TEST_F(SharedStylesTest, AModuleLoadedFirstStylesTheControlsOfEveryForm) {
    auto shared = Read<TDataModule>(SharedData);
    ASSERT_NE(shared, nullptr);
    auto* styles = dynamic_cast<TSmartSettingManager_ZEL*>(shared->FindComponent(u"Styles"));
    auto first = Read<TForm>(FormWithMemo("First", "Shared.Styles"));
    auto second = Read<TForm>(FormWithMemo("Second", "Shared.Styles"));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    for (TForm* form : {first.get(), second.get()}) {
        SCOPED_TRACE(Utf8(form->Name()));
        TSmartMemo_ZEL* notes = Notes(form);
        EXPECT_EQ(notes->GetSettingManager(), styles);
        EXPECT_EQ(notes->GetColor(), clCream) << "styled when loaded";
        form->Show();
        notes->SetFocus();
        EXPECT_EQ(notes->GetColor(), clAqua) << "and when focused";
    }
    EXPECT_NE(WriteComponent(first.get()).find("SettingManager = Shared.Styles"), std::string::npos);
    // The module goes first: the forms' controls let go of its manager.
    shared.reset();
    EXPECT_EQ(Notes(first.get())->GetSettingManager(), nullptr);
    EXPECT_EQ(Notes(second.get())->GetSettingManager(), nullptr);
}

TEST_F(SharedStylesTest, AModuleLoadedAfterTheFormsStylesThemFromTheNextFocusChange) {
    auto form = Read<TForm>(FormWithMemo("First", "Shared.Styles"));
    ASSERT_NE(form, nullptr);
    TSmartMemo_ZEL* notes = Notes(form.get());
    EXPECT_EQ(notes->GetSettingManager(), nullptr);
    EXPECT_EQ(notes->GetColor(), clRed);

    auto shared = Read<TDataModule>(SharedData);
    EXPECT_EQ(notes->GetSettingManager(), shared->FindComponent(u"Styles"));
    form->Show();
    notes->SetFocus();
    EXPECT_EQ(notes->GetColor(), clAqua);
    dynamic_cast<TWinControl*>(form->FindComponent(u"Other"))->SetFocus();
    EXPECT_EQ(notes->GetColor(), clCream);
}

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
