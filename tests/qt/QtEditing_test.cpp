// The editing services on the Qt backend: text an input method commits, the
// pop-up menu as a real window, and caret order in mixed Persian, digit and
// Latin text, compared with the headless layout's bidi order.

#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

#include "framework/backends/headless/HeadlessTextLayout.h"
#include "framework/backends/qt/QtWindow.h"
#include "framework/graphics/GraphicsObjects.h"
#include "framework/stdctrls/Edit.h"
#include "framework/ui/Forms.h"
#include "framework/ui/Menus.h"
#include "tests/qt/QtTestSupport.h"

namespace zelan {
namespace {

using qttest::ProcessEvents;
using qttest::System;

const String Salam = u"\u0633\u0644\u0627\u0645";                // سلام
const String PersianDigits = u"\u06F1\u06F2\u06F3";              // ۱۲۳
const String Ketab = u"\u06A9\u062A\u0627\u0628";                // کتاب

class QtEditingTest : public ::testing::Test {
protected:
    void SetUp() override {
        Form = new TForm(nullptr);
        Form->SetBounds(300, 100, 420, 100);
        Edit = new TEdit(Form);
        Edit->SetParent(Form);
        Edit->SetBounds(10, 10, 300, 24);
        Edit->SetBiDiMode(bdRightToLeft);
        Form->Show();
        ProcessEvents(20);
        Edit->SetFocus();
    }
    void TearDown() override {
        delete Form;
        ProcessEvents();
    }

    QWindow* Window() const { return dynamic_cast<TQtNativeWindow*>(Form->NativeWindow())->Window(); }

    static std::vector<QWindow*> OtherWindows(QWindow* except) {
        std::vector<QWindow*> windows;
        for (QWindow* w : QGuiApplication::topLevelWindows())
            if (w != except && w->isVisible()) windows.push_back(w);
        return windows;
    }

    TForm* Form = nullptr;
    TEdit* Edit = nullptr;
};

TEST_F(QtEditingTest, TheWindowTakesInputMethodsAndTheirTextIsTyped) {
    QInputMethodQueryEvent query(Qt::ImEnabled);
    QCoreApplication::sendEvent(Window(), &query);
    EXPECT_TRUE(query.value(Qt::ImEnabled).toBool());

    std::vector<Char> pressed;
    Edit->SetOnKeyPress([&](TObject*, Char& key) {
        pressed.push_back(key);
        if (key == u'x') key = 0;  // the host's filter
    });
    QInputMethodEvent preedit(QString::fromUtf16(Salam.c_str()), {});
    QCoreApplication::sendEvent(Window(), &preedit);
    EXPECT_EQ(Edit->GetText(), u"") << "text being composed is not typed";

    QInputMethodEvent commit;
    commit.setCommitString(QString::fromUtf16((Salam + u"x").c_str()));
    QCoreApplication::sendEvent(Window(), &commit);
    EXPECT_EQ(Edit->GetText(), Salam);
    EXPECT_EQ(pressed.size(), 5u) << "each committed character went through OnKeyPress";
}

TEST_F(QtEditingTest, TheStandardMenuIsARealPopUpWindow) {
    Edit->SetText(Salam);
    const QPoint at(100, 20);
    const QPoint global = Window()->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Window(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::RightButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Window(), &release);
    ProcessEvents(20);
    TPopupMenu* menu = Edit->StandardMenu();
    ASSERT_NE(menu->MenuForm(), nullptr);
    auto popups = OtherWindows(Window());
    ASSERT_EQ(popups.size(), 1u);
    QWindow* popup = popups.front();
    EXPECT_TRUE(popup->flags().testFlag(Qt::FramelessWindowHint));
    // Right to left: the menu's right edge at the pointer.
    EXPECT_EQ(popup->geometry().right() + 1, global.x());
    EXPECT_EQ(popup->geometry().top(), global.y());

    // The keys go to the menu: select all, chosen from the end.
    QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier);
    QCoreApplication::sendEvent(popup, &end);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QCoreApplication::sendEvent(popup, &enter);
    ProcessEvents(20);
    EXPECT_EQ(menu->MenuForm(), nullptr);
    EXPECT_TRUE(OtherWindows(Window()).empty());
    EXPECT_EQ(Edit->GetSelText(), Salam);

    // The Menu key opens it again.
    QKeyEvent menuKey(QEvent::KeyPress, Qt::Key_Menu, Qt::NoModifier);
    QCoreApplication::sendEvent(Window(), &menuKey);
    ProcessEvents(20);
    EXPECT_NE(menu->MenuForm(), nullptr);
    menu->CloseMenu();
}

TEST_F(QtEditingTest, ASubMenuIsARealPopUpBesideItsItemThatLeavesTheKeysWithTheMenu) {
    auto* menu = new TPopupMenu(Form);
    auto* more = new TMenuItem(Form);
    more->SetCaption(u"More");
    menu->Items()->Add(more);
    auto* deep = new TMenuItem(Form);
    deep->SetCaption(u"Deep");
    int clicks = 0;
    deep->SetOnClick([&](TObject*) { ++clicks; });
    more->Add(deep);
    Edit->SetPopupMenu(menu);  // the edit reads right to left: so does its menu

    const QPoint at(200, 20);
    const QPoint global = Window()->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Window(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::RightButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Window(), &release);
    ProcessEvents(20);
    ASSERT_EQ(menu->OpenLevels(), 1);
    auto windows = OtherWindows(Window());
    ASSERT_EQ(windows.size(), 1u);
    QWindow* first = windows.front();

    // Left opens the sub-menu under right-to-left reading.
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QCoreApplication::sendEvent(first, &down);
    QKeyEvent left(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    QCoreApplication::sendEvent(first, &left);
    ProcessEvents(20);
    ASSERT_EQ(menu->OpenLevels(), 2);
    windows = OtherWindows(Window());
    ASSERT_EQ(windows.size(), 2u);
    QWindow* sub = windows.front() == first ? windows.back() : windows.front();
    EXPECT_TRUE(sub->flags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(sub->flags().testFlag(Qt::WindowDoesNotAcceptFocus)) << "the keys stay with the menu";
    EXPECT_EQ(sub->geometry().right() + 1, first->geometry().left()) << "on the menu's left";
    EXPECT_EQ(Screen->ActiveForm(), menu->MenuForm(0));

    // A click on the sub-menu's item chooses it and closes both windows.
    const TPoint centre = CenterPoint(menu->ItemRect(deep));
    const QPoint inSub(centre.X, centre.Y);
    QMouseEvent pick(QEvent::MouseButtonPress, inSub, sub->mapToGlobal(inSub), Qt::LeftButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(sub, &pick);
    QMouseEvent up(QEvent::MouseButtonRelease, inSub, sub->mapToGlobal(inSub), Qt::LeftButton, Qt::NoButton,
                   Qt::NoModifier);
    QCoreApplication::sendEvent(sub, &up);
    ProcessEvents(20);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(menu->OpenLevels(), 0);
    EXPECT_TRUE(OtherWindows(Window()).empty());
}

// The caret indices of `line` in the order they stand on the screen from
// left to right (ties in index order), by the given layout's caret positions.
std::vector<int> ScreenOrder(ITextLayout& layout, const TFont& font, StringView line, TReadingDirection direction) {
    const std::vector<int> carets = layout.CaretPositions(font, line, direction);
    std::vector<int> order(carets.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return carets[a] < carets[b]; });
    return order;
}

// The indices Left (or Right) visits from the line's right (or left) end.
std::vector<int> ArrowWalk(ITextLayout& layout, const TFont& font, StringView line, TReadingDirection direction,
                           bool toRight) {
    const std::vector<int> carets = layout.CaretPositions(font, line, direction);
    std::vector<int> walk{CaretStopAtEdge(line, carets, !toRight)};
    while (true) {
        const int next = CaretStopBeside(line, carets, walk.back(), toRight);
        if (next == walk.back()) return walk;
        walk.push_back(next);
    }
}

// The lines a Persian control shows: right-to-left paragraphs with digits and
// Latin words, and left-to-right ones without Persian. (Inside a
// left-to-right paragraph Qt places some carets of a Persian word at the
// run's far end; the controls lay Persian text out right to left.)
TEST(QtAndHeadlessLayouts, PutMixedTextInTheSameScreenOrder) {
    TFont font;
    font.SetName(u"Tahoma");
    font.SetHeight(-16);
    THeadlessTextLayout headless;
    ITextLayout& qt = System().QtTextLayout();
    struct Case {
        const char* Name;
        String Text;
        TReadingDirection Direction;
    };
    using enum TReadingDirection;
    const Case cases[] = {
        {"persian", Salam, RightToLeft},
        {"persian with ascii digits", Salam + u" 123", RightToLeft},
        {"persian with persian digits", Ketab + u" " + PersianDigits + u" " + Salam, RightToLeft},
        {"persian, digits and latin", Salam + u" 12 ab", RightToLeft},
        {"latin inside persian", Ketab + u" abc " + Salam, RightToLeft},
        {"digits inside latin", u"ab 12 cd", LeftToRight},
        {"latin alone, right to left", u"abc", RightToLeft},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(ScreenOrder(headless, font, c.Text, c.Direction), ScreenOrder(qt, font, c.Text, c.Direction));
        EXPECT_EQ(ArrowWalk(headless, font, c.Text, c.Direction, false),
                  ArrowWalk(qt, font, c.Text, c.Direction, false));
        EXPECT_EQ(ArrowWalk(headless, font, c.Text, c.Direction, true),
                  ArrowWalk(qt, font, c.Text, c.Direction, true));
    }
}

}  // namespace
}  // namespace zelan
