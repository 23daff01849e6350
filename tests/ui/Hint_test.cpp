// Hover hints on the virtual clock: the pause, hiding, following the mouse
// from control to control, ParentShowHint, the customisation hooks, the
// window's place and reading direction, and no timer while nothing is pending.

#include "framework/ui/Hint.h"

#include <functional>

#include "tests/ui/UiTestSupport.h"

namespace zelan::ui_test {
namespace {

// A probe that answers CM_HINTSHOW through a function of the test's.
class THintProbe : public TProbe {
public:
    using TProbe::TProbe;
    std::function<void(THintInfo&, LRESULT&)> OnHint;
    // Writes the pointer's x into its Hint as the mouse moves, as a date edit
    // spells the date under the mouse.
    bool HintFollowsMouse = false;

protected:
    void CMHintShow(TMessage& Message) override {
        if (OnHint) OnHint(*reinterpret_cast<THintInfo*>(Message.LParam), Message.Result);
    }
    void MouseMove(TShiftState Shift, int X, int Y) override {
        if (HintFollowsMouse) SetHint(u"x=" + IntToStr(X));
        TProbe::MouseMove(Shift, X, Y);
    }
};

class HintTest : public UiTest {
protected:
    HintTest() {
        Form->SetShowHint(true);
        A = AddHinted(u"A", TRect{10, 10, 110, 31}, u"Save the invoice");
        B = AddHinted(u"B", TRect{10, 60, 110, 81}, u"Print it");
        Plain = AddHinted(u"Plain", TRect{10, 110, 110, 131}, u"never shown");
        Plain->SetShowHint(false);
    }
    ~HintTest() override {
        Application->SetOnShowHint(nullptr);
        Application->SetHintPause(500);
        Application->SetHintHidePause(2500);
        Application->SetShowHint(true);
        Application->Hints().MouseLeft();
    }

    THintProbe* AddHinted(const char16_t* name, TRect bounds, const String& hint, TWinControl* parent = nullptr) {
        auto* probe = new THintProbe(Form);
        probe->SetName(name);
        probe->SetBoundsRect(bounds);
        probe->SetParent(parent != nullptr ? parent : Form);
        probe->SetHint(hint);
        return probe;
    }

    static THintWindow* Shown() { return Application->Hints().Window(); }
    static String ShownText() { return Shown() != nullptr ? Shown()->HintText() : u"(none)"; }

    THintProbe* A;
    THintProbe* B;
    THintProbe* Plain;
};

TEST_F(HintTest, ShowsAfterThePauseBelowThePointerWithoutTakingTheFocus) {
    A->SetFocus();
    WS.MouseMove(A, 5, 5);
    EXPECT_EQ(Application->NextTimerDue(), 500);
    WS.AdvanceTime(499);
    EXPECT_EQ(Shown(), nullptr);
    WS.AdvanceTime(1);
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(ShownText(), u"Save the invoice");
    EXPECT_FALSE(Shown()->RightToLeftText());
    // The pointer is at (115, 65) on the screen: the hint's top-left 20 pixels below it.
    const TRect bounds = Shown()->BoundsRect();
    EXPECT_EQ(bounds.Left, 115);
    EXPECT_EQ(bounds.Top, 85);
    THeadlessWindow* window = WS.WindowOf(Shown());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->ActivateRequests(), 0);
    EXPECT_EQ(window->Params().Frame, TWindowFrame::None);
    EXPECT_EQ(Screen->ActiveForm(), Form);
    EXPECT_EQ(FocusedName(), "A");
    // It hides by itself after the hide pause, and then nothing is scheduled.
    WS.AdvanceTime(2499);
    EXPECT_NE(Shown(), nullptr);
    WS.AdvanceTime(1);
    EXPECT_EQ(Shown(), nullptr);
    EXPECT_FALSE(window->Visible());
    EXPECT_EQ(Application->NextTimerDue(), -1);
    // Resting on: no new hint until the mouse goes elsewhere.
    WS.MouseMove(A, 6, 6);
    WS.AdvanceTime(5000);
    EXPECT_EQ(Shown(), nullptr);
}

TEST_F(HintTest, NothingRunsOnTheClockWithoutAHintToShow) {
    WS.MouseMove(Plain, 5, 5);
    EXPECT_EQ(Application->NextTimerDue(), -1);
    WS.MouseMove(Form, 300, 250);  // the form has ShowHint but no hint: one pause, then nothing
    WS.AdvanceTime(600);
    EXPECT_EQ(Shown(), nullptr);
    EXPECT_EQ(Application->NextTimerDue(), -1);
    Application->SetShowHint(false);
    WS.MouseMove(A, 5, 5);
    EXPECT_EQ(Application->NextTimerDue(), -1);
    WS.AdvanceTime(1000);
    EXPECT_EQ(Shown(), nullptr);
}

TEST_F(HintTest, APressAKeyOrLeavingHidesItUntilTheMouseGoesElsewhere) {
    struct TCase {
        const char* name;
        std::function<void()> act;
    };
    const TCase cases[] = {
        {"press",
         [this] {
             WS.MouseDown(A, 5, 5);
             WS.MouseUp(A, 5, 5);
         }},
        {"key", [this] { WS.PressKey(VK_SHIFT); }},
        {"leave", [this] { Application->Input().MouseLeave(*Form); }},
        {"deactivation", [this] { WS.ClickOutside(TPoint{900, 700}); }},
    };
    for (const TCase& c : cases) {
        Form->Show();
        WS.MouseMove(B, 5, 5);
        WS.MouseMove(A, 5, 5);
        WS.AdvanceTime(500);
        ASSERT_NE(Shown(), nullptr) << c.name;
        c.act();
        EXPECT_EQ(Shown(), nullptr) << c.name;
        EXPECT_EQ(Application->NextTimerDue(), -1) << c.name;
        WS.AdvanceTime(1000);
        EXPECT_EQ(Shown(), nullptr) << c.name;
    }
    // Pressed away, the same control's hint comes back only after a visit elsewhere.
    WS.MouseMove(A, 7, 7);
    WS.AdvanceTime(1000);
    EXPECT_EQ(Shown(), nullptr);
    WS.MouseMove(B, 5, 5);
    WS.MouseMove(A, 5, 5);
    WS.AdvanceTime(500);
    EXPECT_EQ(ShownText(), u"Save the invoice");
}

TEST_F(HintTest, FollowsTheMouseToTheNextControlAfterTheShortPause) {
    WS.MouseMove(A, 5, 5);
    WS.AdvanceTime(500);
    ASSERT_EQ(ShownText(), u"Save the invoice");
    WS.MouseMove(B, 5, 5);
    EXPECT_EQ(Shown(), nullptr);
    WS.AdvanceTime(49);
    EXPECT_EQ(Shown(), nullptr);
    WS.AdvanceTime(1);
    EXPECT_EQ(ShownText(), u"Print it");
    EXPECT_EQ(Shown()->BoundsRect().Top, 50 + 65 + 20);
    // Without a hint showing, the next control waits the whole pause.
    Application->CancelHint();
    WS.MouseMove(A, 5, 5);
    WS.AdvanceTime(50);
    EXPECT_EQ(Shown(), nullptr);
    WS.AdvanceTime(450);
    EXPECT_EQ(ShownText(), u"Save the invoice");
}

TEST_F(HintTest, ParentShowHintAndTheParentsText) {
    TWinControl* panel = AddPanel(u"Panel", Form, TRect{150, 10, 350, 200});
    panel->SetHint(u"The panel's hint");
    THintProbe* inside = AddHinted(u"Inside", TRect{10, 10, 80, 31}, u"", panel);
    EXPECT_TRUE(inside->GetShowHint());  // from the form through the panel
    WS.MouseMove(inside, 5, 5);
    WS.AdvanceTime(500);
    EXPECT_EQ(ShownText(), u"The panel's hint");
    Application->Hints().MouseLeft();
    panel->SetShowHint(false);
    EXPECT_FALSE(inside->GetShowHint());
    WS.MouseMove(inside, 5, 5);
    WS.AdvanceTime(1000);
    EXPECT_EQ(Shown(), nullptr);
    inside->SetShowHint(true);
    WS.MouseMove(A, 5, 5);
    WS.MouseMove(inside, 5, 5);
    WS.AdvanceTime(500);
    EXPECT_EQ(ShownText(), u"The panel's hint");
}

TEST_F(HintTest, RightToLeftAndSeveralLines) {
    A->SetBiDiMode(bdRightToLeft);
    A->SetHint(u"\u0630\u062E\u06CC\u0631\u0647\r\n\u0686\u0627\u067E");
    WS.MouseMove(A, 90, 5);
    WS.AdvanceTime(500);
    ASSERT_NE(Shown(), nullptr);
    EXPECT_TRUE(Shown()->RightToLeftText());
    EXPECT_EQ(Shown()->GetBiDiMode(), bdRightToLeft);
    // The right edge at the pointer (x = 100 + 10 + 90).
    EXPECT_EQ(Shown()->BoundsRect().Right, 200);
    const int twoLines = Shown()->GetHeight();
    B->SetBiDiMode(bdRightToLeft);
    B->SetHint(u"\u0686\u0627\u067E");
    WS.MouseMove(B, 90, 5);
    WS.AdvanceTime(50);
    ASSERT_NE(Shown(), nullptr);
    EXPECT_GT(twoLines, Shown()->GetHeight());
    const int lineHeight = twoLines - Shown()->GetHeight();
    EXPECT_EQ(Shown()->GetHeight(), lineHeight + 6);  // one line, the margins and the border
    // Painted right to left, right-aligned inside the margin, in the hint font on clInfoBk.
    THeadlessCanvas& canvas = WS.Paint(Shown());
    const TDrawOp* text = canvas.FindText(u"\u0686\u0627\u067E");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Direction, TReadingDirection::RightToLeft);
    EXPECT_EQ(text->Bounds.Right, Shown()->GetWidth() - 5);
    EXPECT_EQ(canvas.FillColorAt(TPoint{2, 2}), clInfoBk);
}

TEST_F(HintTest, NoRoomBelowThePointerPutsItAbove) {
    Form->SetBounds(100, 730, 400, 38);
    WS.MouseMove(A, 5, 5);
    WS.AdvanceTime(500);
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(Shown()->BoundsRect().Bottom, 745);  // the pointer's y
}

TEST_F(HintTest, TheControlAndTheApplicationMayRewriteOrRefuse) {
    A->OnHint = [](THintInfo& info, LRESULT&) { info.HintStr += u" (F2)"; };
    String seen;
    Application->SetOnShowHint([&](String& text, bool& canShow, THintInfo& info) {
        seen = text;
        EXPECT_EQ(info.HintControl, A);
        text = u"[" + text + u"]";
        canShow = info.HintControl != B;
    });
    WS.MouseMove(A, 5, 5);
    WS.AdvanceTime(500);
    EXPECT_EQ(seen, u"Save the invoice (F2)");
    EXPECT_EQ(ShownText(), u"[Save the invoice (F2)]");
    Application->SetOnShowHint(nullptr);
    A->OnHint = [](THintInfo&, LRESULT& result) { result = 1; };
    WS.MouseMove(B, 5, 5);
    WS.MouseMove(A, 5, 5);
    WS.AdvanceTime(1000);
    EXPECT_EQ(Shown(), nullptr);
    // The hide time from the control.
    A->OnHint = [](THintInfo& info, LRESULT&) { info.HideTimeout = 100; };
    WS.MouseMove(B, 5, 5);
    WS.MouseMove(A, 5, 5);
    WS.AdvanceTime(500);
    ASSERT_NE(Shown(), nullptr);
    WS.AdvanceTime(100);
    EXPECT_EQ(Shown(), nullptr);
}

TEST_F(HintTest, AHintWrittenOnMouseMoveFollowsTheMouse) {
    A->HintFollowsMouse = true;
    WS.MouseMove(A, 5, 5);
    WS.AdvanceTime(500);
    EXPECT_EQ(ShownText(), u"x=5");
    WS.MouseMove(A, 42, 5);
    EXPECT_EQ(ShownText(), u"x=42");
    // The settings: a longer pause, no hiding.
    Application->SetHintPause(800);
    Application->SetHintHidePause(0);
    WS.MouseMove(B, 5, 5);
    Application->CancelHint();
    WS.MouseMove(A, 5, 5);
    WS.AdvanceTime(799);
    EXPECT_EQ(Shown(), nullptr);
    WS.AdvanceTime(1);
    EXPECT_EQ(ShownText(), u"x=5");
    EXPECT_EQ(Application->NextTimerDue(), -1);
    WS.AdvanceTime(60000);
    EXPECT_NE(Shown(), nullptr);
}

}  // namespace
}  // namespace zelan::ui_test
