// The drop-down host in a real X window (run under xvfb-run): showing the
// pop-up, pressing on it and typing never move the window system's focus away
// from the owner's window, and the owner's form is never deactivated. The
// mouse and the keys are the X server's own (xdotool), not Qt events made up
// by the test.

#include <QGuiApplication>
#include <QWindow>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "framework/backends/qt/QtWindow.h"
#include "framework/stdctrls/CheckLst.h"
#include "framework/stdctrls/Edit.h"
#include "framework/ui/DropDown.h"
#include "framework/ui/Forms.h"
#include "tests/qt/QtTestSupport.h"

namespace zelan {
namespace {

using qttest::ProcessEvents;

QWindow* WindowOf(TCustomForm* form) {
    auto* native = dynamic_cast<TQtNativeWindow*>(form->NativeWindow());
    return native != nullptr ? native->Window() : nullptr;
}

// Runs xdotool with `arguments`, then lets Qt take the events in.
void XDo(const std::string& arguments) {
    ASSERT_EQ(std::system(("xdotool " + arguments).c_str()), 0) << "xdotool " << arguments;
    ProcessEvents(150);
}

void XClick(TPoint screen) {
    XDo("mousemove " + std::to_string(screen.X) + " " + std::to_string(screen.Y) + " click 1");
}

class DropDownWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != QStringLiteral("xcb"))
            GTEST_SKIP() << "needs an X display: run under xvfb-run with QT_QPA_PLATFORM=xcb";
        Form = new TForm(nullptr);
        Form->SetBounds(100, 100, 420, 200);
        Owner = MakeEdit(Bounds(10, 10, 180, 24));
        Other = MakeEdit(Bounds(10, 150, 180, 24));
        Form->SetOnActivate([this](TObject*) { ++Activations; });
        Form->SetOnDeactivate([this](TObject*) { ++Deactivations; });
        Form->Show();
        Owner->SetFocus();
        WaitFor([this] { return QGuiApplication::focusWindow() == WindowOf(Form); });
        Host = std::make_unique<TDropDown>(*Owner);
        List = new TListBox(Host->Form());
        for (const char16_t* item : {u"یک", u"دو", u"سه", u"چهار", u"پنج"}) List->GetItems()->Add(item);
        Host->SetContent(List);
        Host->SetOnCloseUp([this](TDropDownCloseReason why) { Reasons.push_back(why); });
        Activations = 0;
    }
    void TearDown() override {
        Host.reset();
        delete Form;
        ProcessEvents();
    }

    TEdit* MakeEdit(const TRect& bounds) {
        auto* edit = new TEdit(Form);
        edit->SetParent(Form);
        edit->SetBoundsRect(bounds);
        return edit;
    }

    template <class F>
    static void WaitFor(F done) {
        for (int i = 0; i < 100 && !done(); ++i) ProcessEvents(20);
    }

    // The focus is where it was: Qt's focus window, the active form, the owner.
    void ExpectFocusInOwner(const char* when) {
        EXPECT_EQ(QGuiApplication::focusWindow(), WindowOf(Form)) << when;
        EXPECT_EQ(Screen->ActiveForm(), Form) << when;
        EXPECT_TRUE(Owner->Focused()) << when;
        EXPECT_EQ(Deactivations, 0) << when;
        EXPECT_EQ(Activations, 0) << when;
    }

    TForm* Form = nullptr;
    TEdit* Owner = nullptr;
    TEdit* Other = nullptr;
    TListBox* List = nullptr;
    std::unique_ptr<TDropDown> Host;
    std::vector<TDropDownCloseReason> Reasons;
    int Activations = 0;
    int Deactivations = 0;
};

TEST_F(DropDownWindowTest, TheFocusStaysInTheOwnerThroughShowPressAndKeys) {
    ASSERT_TRUE(Host->Open(TSize{180, 100}));
    ProcessEvents(300);
    QWindow* popup = WindowOf(Host->Form());
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_TRUE(popup->flags().testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_EQ(popup->geometry(), QRect(110, 134, 180, 100));
    ExpectFocusInOwner("after showing");

    // A real press on the second row of the list.
    XClick(Host->Form()->ClientToScreen(TPoint{20, 24}));
    ProcessEvents(200);
    EXPECT_EQ(List->GetItemIndex(), 1);
    EXPECT_TRUE(Host->IsOpen());
    ExpectFocusInOwner("after a press on the pop-up");

    // Keys typed go to the owner's window; Down is routed to the list.
    XDo("key Down");
    EXPECT_EQ(List->GetItemIndex(), 2);
    XDo("type a");
    EXPECT_EQ(Owner->GetText(), u"a");
    ExpectFocusInOwner("after typing");

    XDo("key Escape");
    EXPECT_FALSE(Host->IsOpen());
    EXPECT_FALSE(popup->isVisible());
    ASSERT_EQ(Reasons.size(), 1U);
    EXPECT_EQ(Reasons[0], dcCancel);
    ExpectFocusInOwner("after Esc");
}

TEST_F(DropDownWindowTest, APressOnAnotherControlClosesItAndFocusesThatControl) {
    ASSERT_TRUE(Host->Open(TSize{180, 100}));
    ProcessEvents(200);
    XClick(Other->ClientToScreen(TPoint{20, 10}));
    EXPECT_FALSE(Host->IsOpen());
    ASSERT_EQ(Reasons.size(), 1U);
    EXPECT_EQ(Reasons[0], dcPressOutside);
    EXPECT_TRUE(Other->Focused());
    EXPECT_EQ(Deactivations, 0);
}

}  // namespace
}  // namespace zelan
