// The styled memo: its house font and the setting manager's edit colours
// after loading (in the form designer too), at focus entry and at focus
// exit, after the host's OnEnter / OnExit; a manager freed first; form data.

#include "controls/SmartMemo_ZEL_UNT.h"

#include <gtest/gtest.h>

#include <vector>

#include "framework/stdctrls/Edit.h"
#include "tests/SmartTestSupport.h"

namespace zelan::ui_test {
namespace {

using SmartMemo_ZEL_UNT::TSmartMemo_ZEL;
using SmartSettingManager_ZEL_UNT::TSmartSettingManager_ZEL;

// Other comes first in tab order, so it has the focus when the form shows.
constexpr std::string_view MemoForm = R"(object MemoForm: TForm
  object Other: TEdit
    Top = 100
  end
  object Notes: TSmartMemo_ZEL
    Color = clRed
    SettingManager = Styles
    OnEnter = NotesEnter
    OnExit = NotesExit
  end
  object Styles: TSmartSettingManager_ZEL
    EditStyle.Color = clCream
    EditStyle.FocusedColor = clAqua
  end
end)";

class SmartMemoTest : public UiTest {
protected:
    SmartMemoTest() {
        // The host's handlers note the colour they see.
        Handlers.Add<TNotifyEvent>(u"NotesEnter", [this](TObject* s) { Seen.push_back(ColorOf(s)); });
        Handlers.Add<TNotifyEvent>(u"NotesExit", [this](TObject* s) { Seen.push_back(ColorOf(s)); });
    }
    static TColor ColorOf(TObject* sender) { return dynamic_cast<TControl*>(sender)->GetColor(); }

    TForm* Read(TReadMode mode = TReadMode::Running) { return ReadForm(MemoForm, mode, &Handlers); }

    THandlerTable Handlers;
    std::vector<TColor> Seen;
};

TEST_F(SmartMemoTest, NewMemoHasTheHouseFont) { ExpectHouseFont(*new TSmartMemo_ZEL(Form), u"Zelan", -13); }

TEST_F(SmartMemoTest, TakesTheEditColourWhenLoadedAlsoWhileDesigning) {
    for (TReadMode mode : {TReadMode::Running, TReadMode::Designing}) {
        SCOPED_TRACE(mode == TReadMode::Running ? "running" : "designing");
        TForm* form = Read(mode);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(Named<TSmartMemo_ZEL>(form, u"Notes")->GetColor(), clCream);
        delete form;
    }
}

TEST_F(SmartMemoTest, FocusEntryAndExitColourAfterTheHostsHandlers) {
    TForm* form = Read();
    ASSERT_NE(form, nullptr);
    auto* notes = Named<TSmartMemo_ZEL>(form, u"Notes");
    auto* styles = Named<TSmartSettingManager_ZEL>(form, u"Styles");
    notes->SetFocus();
    EXPECT_EQ(notes->GetColor(), clAqua);
    // A change of the manager shows at the next moment the memo reads it.
    styles->GetEditStyle()->SetColor(clMoneyGreen);
    EXPECT_EQ(notes->GetColor(), clAqua);
    WS.PressKey(VK_TAB);
    EXPECT_EQ(notes->GetColor(), clMoneyGreen);
    EXPECT_EQ(Seen, (std::vector<TColor>{clCream, clAqua})) << "OnEnter and OnExit see the colour before";
}

TEST_F(SmartMemoTest, WithoutAManagerOrAfterItIsFreedTheColourStays) {
    TForm* form = Read();
    ASSERT_NE(form, nullptr);
    auto* notes = Named<TSmartMemo_ZEL>(form, u"Notes");
    delete Named<TSmartSettingManager_ZEL>(form, u"Styles");
    EXPECT_EQ(notes->GetSettingManager(), nullptr);
    notes->SetFocus();
    WS.PressKey(VK_TAB);
    EXPECT_EQ(notes->GetColor(), clCream);
    EXPECT_EQ(Seen.size(), 2u);
}

TEST_F(SmartMemoTest, RoundTripsThroughFormData) {
    TForm* form = Read();
    ASSERT_NE(form, nullptr);
    auto* notes = Named<TSmartMemo_ZEL>(form, u"Notes");
    notes->GetLines()->Add(u"تحویل در محل");
    // The reader without handlers: drop the host's.
    notes->SetEventHandlerName(u"OnEnter", String());
    notes->SetEventHandlerName(u"OnExit", String());
    notes->SetOnEnter(nullptr);
    notes->SetOnExit(nullptr);
    TForm* read = ReadBack(form);
    ASSERT_NE(read, nullptr);
    auto* copy = Named<TSmartMemo_ZEL>(read, u"Notes");
    EXPECT_EQ(copy->GetLines()->Text(), notes->GetLines()->Text());
    EXPECT_EQ(copy->GetSettingManager(), Named<TSmartSettingManager_ZEL>(read, u"Styles"));
    EXPECT_EQ(copy->GetColor(), clCream);
}

}  // namespace
}  // namespace zelan::ui_test
