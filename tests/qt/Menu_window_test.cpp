// A pop-up menu with a sub-menu in real X windows (run under xvfb-run): the
// pointer resting on an item opens its sub-menu in a window of its own beside
// the menu, a press on that window leaves the activation with the menu, and a
// click there chooses. The mouse and keys are the X server's own (xdotool).

#include <QGuiApplication>
#include <QWindow>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "framework/backends/qt/QtWindow.h"
#include "framework/ui/Forms.h"
#include "framework/ui/Menus.h"
#include "tests/qt/QtTestSupport.h"

namespace zelan {
namespace {

using qttest::ProcessEvents;

QWindow* WindowOf(TCustomForm* form) {
    auto* native = form != nullptr ? dynamic_cast<TQtNativeWindow*>(form->NativeWindow()) : nullptr;
    return native != nullptr ? native->Window() : nullptr;
}

void XDo(const std::string& arguments) {
    ASSERT_EQ(std::system(("xdotool " + arguments).c_str()), 0) << "xdotool " << arguments;
    ProcessEvents(150);
}

void XMove(TPoint screen) { XDo("mousemove " + std::to_string(screen.X) + " " + std::to_string(screen.Y)); }

template <class F>
void WaitFor(F done) {
    for (int i = 0; i < 100 && !done(); ++i) ProcessEvents(20);
}

class MenuWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != QStringLiteral("xcb"))
            GTEST_SKIP() << "needs an X display: run under xvfb-run with QT_QPA_PLATFORM=xcb";
        Form = new TForm(nullptr);
        Form->SetBounds(100, 100, 300, 200);
        Menu = new TPopupMenu(Form);
        File = AddItem(Menu->Items(), u"File");
        AddItem(AddItem(File, u"One"), u"Nested");
        Two = AddItem(File, u"Two");
        Two->SetOnClick([this](TObject*) { ++Clicks; });
        AddItem(Menu->Items(), u"Close");
        Form->Show();
        WaitFor([this] { return QGuiApplication::focusWindow() == WindowOf(Form); });
    }
    void TearDown() override {
        delete Form;
        ProcessEvents();
    }

    TMenuItem* AddItem(TMenuItem* parent, const char16_t* caption) {
        auto* item = new TMenuItem(Form);
        item->SetCaption(caption);
        parent->Add(item);
        return item;
    }

    // The centre of `item` on the screen, in the window of `level`.
    TPoint ScreenCentre(int level, TMenuItem* item) const {
        return Menu->MenuForm(level)->ClientToScreen(CenterPoint(Menu->ItemRect(item)));
    }

    TForm* Form = nullptr;
    TPopupMenu* Menu = nullptr;
    TMenuItem* File = nullptr;
    TMenuItem* Two = nullptr;
    int Clicks = 0;
};

TEST_F(MenuWindowTest, ThePointerOpensASubMenuWhoseClickChoosesWithoutMovingTheActivation) {
    Menu->Popup(200, 200);
    WaitFor([this] { return QGuiApplication::focusWindow() == WindowOf(Menu->MenuForm(0)); });
    ASSERT_EQ(QGuiApplication::focusWindow(), WindowOf(Menu->MenuForm(0))) << "the menu has the keyboard";

    XMove(ScreenCentre(0, File));
    WaitFor([this] { return Menu->OpenLevels() == 2; });
    ASSERT_EQ(Menu->OpenLevels(), 2) << "the pause opened the sub-menu";
    QWindow* sub = WindowOf(Menu->MenuForm(1));
    ASSERT_NE(sub, nullptr);
    EXPECT_TRUE(sub->isVisible());
    EXPECT_EQ(sub->geometry().left(), WindowOf(Menu->MenuForm(0))->geometry().right() + 1) << "beside the menu";

    // Across to Two (one row down in the sub-menu) and a press there.
    XMove(ScreenCentre(1, Two));
    EXPECT_EQ(Menu->Highlighted(1), Two);
    EXPECT_EQ(Menu->Highlighted(0), File) << "File stays highlighted";
    XDo("mousedown 1");
    EXPECT_EQ(Menu->OpenLevels(), 2) << "a press on the sub-menu closes nothing";
    EXPECT_EQ(QGuiApplication::focusWindow(), WindowOf(Menu->MenuForm(0))) << "nor moves the focus";
    EXPECT_EQ(Screen->ActiveForm(), Menu->MenuForm(0));
    XDo("mouseup 1");
    WaitFor([this] { return Menu->OpenLevels() == 0; });
    EXPECT_EQ(Menu->OpenLevels(), 0);
    EXPECT_EQ(Clicks, 1);
}

}  // namespace
}  // namespace zelan
