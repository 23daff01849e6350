// A real Qt window on the offscreen platform, driven by Qt's own key, mouse,
// wheel, focus and close events: what the framework sees must be what a
// user's hands did.

#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWheelEvent>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/backends/qt/QtMessageBox.h"
#include "framework/backends/qt/QtWindow.h"
#include "framework/rtl/Exceptions.h"
#include "framework/stdctrls/ComboBox.h"
#include "framework/stdctrls/Edit.h"
#include "framework/ui/Forms.h"
#include "framework/ui/Timer.h"
#include "framework/ui/VirtualKeys.h"
#include "tests/qt/QtTestSupport.h"

namespace zelan {
namespace {

using qttest::ProcessEvents;
using qttest::System;

class QtWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        Form = new TForm(nullptr);
        Form->SetBounds(100, 100, 420, 140);
        Latin = MakeEdit(Bounds(10, 10, 180, 24), u"");
        Persian = MakeEdit(Bounds(200, 10, 210, 24), u"کتاب فروشی ملی");
        Persian->SetBiDiMode(bdRightToLeft);
        Form->Show();
        ProcessEvents(20);
    }
    void TearDown() override {
        delete Form;
        ProcessEvents();
    }

    TEdit* MakeEdit(const TRect& bounds, const String& text) {
        auto* edit = new TEdit(Form);
        edit->SetParent(Form);
        edit->SetBoundsRect(bounds);
        edit->SetText(text);
        return edit;
    }

    QWindow* Window(TCustomForm* form) const {
        auto* native = dynamic_cast<TQtNativeWindow*>(form->NativeWindow());
        return native != nullptr ? native->Window() : nullptr;
    }
    QWindow* Window() const { return Window(Form); }

    void Send(QEvent& event) { QCoreApplication::sendEvent(Window(), &event); }
    static void Send(QWindow* window, QEvent& event) { QCoreApplication::sendEvent(window, &event); }

    void Key(int key, const QString& text = QString(), Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        Send(press);
        QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
        Send(release);
    }

    // A click at `pos` (form client coordinates), far enough in time from the
    // last one not to make a double click.
    void Click(QPoint pos, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        Clock += 1000;
        // The window, not the form: the press may free the form.
        QWindow* window = Window();
        const QPoint global = window->mapToGlobal(pos);
        QMouseEvent press(QEvent::MouseButtonPress, pos, global, Qt::LeftButton, Qt::LeftButton, modifiers);
        press.setTimestamp(Clock);
        Send(window, press);
        QMouseEvent release(QEvent::MouseButtonRelease, pos, global, Qt::LeftButton, Qt::NoButton, modifiers);
        release.setTimestamp(Clock + 50);
        Send(window, release);
    }

    // Where `edit`'s client point lies in the form.
    static QPoint InForm(TControl* edit, int x, int y) { return QPoint(edit->GetLeft() + x, edit->GetTop() + y); }

    TForm* Form = nullptr;
    TEdit* Latin = nullptr;
    TEdit* Persian = nullptr;
    quint64 Clock = 0;
};

// A form larger than a picture may be gets a window of the largest size,
// and rendering it whole is refused before anything is allocated.
TEST_F(QtWindowTest, AHugeFormIsCutToTheImageLimit) {
    Form->SetBounds(0, 0, 100000, 100000);
    ProcessEvents(20);
    EXPECT_LE(Window()->width(), MaxImageSide);
    EXPECT_LE(Window()->height(), MaxImageSide);
    EXPECT_THROW(System().Render(*Form, TSize{100000, 100000}), EInvalidOperation);
    EXPECT_THROW(System().CreateCanvas(TSize{MaxImageSide + 1, 1}), EInvalidOperation);
    EXPECT_EQ(System().Render(*Form, TSize{MaxImageSide, 16}).width(), MaxImageSide);
}

TEST_F(QtWindowTest, KeysArriveInTheClassicOrderWithTheirCodes) {
    std::vector<std::string> log;
    Latin->SetOnKeyDown([&](TObject*, Word& key, TShiftState) { log.push_back("down " + std::to_string(key)); });
    Latin->SetOnKeyPress([&](TObject*, Char& ch) { log.push_back("press " + std::to_string(int(ch))); });
    Latin->SetOnKeyUp([&](TObject*, Word& key, TShiftState) { log.push_back("up " + std::to_string(key)); });
    Click(InForm(Latin, 5, 5));

    Key(Qt::Key_A, QStringLiteral("a"));
    Key(Qt::Key_B, QStringLiteral("B"), Qt::ShiftModifier);
    Key(0x0634, QString(QChar(0x0634)));  // a Persian letter: no X key code offscreen
    Key(Qt::Key_Backspace, QStringLiteral("\b"));

    // Qt reports Shift only as a modifier of the B key here, not as a key.
    const std::vector<std::string> expected{
        "down 65",  "press 97",   "up 65",   // a
        "down 66",  "press 66",   "up 66",   // Shift+B
        "down 231", "press 1588", "up 231",  // VK_PACKET, sheen
        "down 8",   "press 8",    "up 8"};   // Backspace
    EXPECT_EQ(log, expected);
    EXPECT_EQ(Latin->GetText(), u"aB");
}

TEST_F(QtWindowTest, AClickPlacesTheCaretInsideRightToLeftText) {
    const String text = Persian->GetText();
    const int width = System().QtTextLayout().TextWidth(*Persian->GetFont(), text);
    // The text keeps to the right edge (border and margin inside it).
    const int right = Persian->GetWidth() - 3;
    std::vector<int> carets;
    for (int fraction : {1, 2, 3}) {
        Click(InForm(Persian, right - width * fraction / 4, 12));
        carets.push_back(Persian->GetSelStart());
        EXPECT_EQ(Persian->GetSelLength(), 0);
    }
    // Further left is further into the text.
    EXPECT_GT(carets[0], 0);
    EXPECT_GT(carets[1], carets[0]);
    EXPECT_GT(carets[2], carets[1]);
    EXPECT_LT(carets[2], int(text.size()));

    Key(0x0627, QString(QChar(0x0627)));  // alef
    const std::size_t at = std::size_t(carets[2]);
    EXPECT_EQ(Persian->GetText(), text.substr(0, at) + u"\u0627" + text.substr(at));
}

// What the window shows now, from its backing store.
QImage OnScreen(QWindow* window) { return window->screen()->grabWindow(window->winId()).toImage(); }

TEST_F(QtWindowTest, TheCaretBlinksInTheWindowOnQtsClock) {
    Click(InForm(Latin, 5, 5));
    ASSERT_TRUE(Latin->Focused());
    const QRect edit(Latin->GetLeft(), Latin->GetTop(), Latin->GetWidth(), Latin->GetHeight());
    // Lets Qt run timers and paint until the caret has shown `shown` long
    // enough to be on the screen (the caret watch looks every 50 ms), then
    // takes what the window shows.
    auto until = [&](bool shown) {
        for (int attempt = 0; attempt < 20; ++attempt) {
            while (Latin->CaretShowing() != shown) ProcessEvents(5);
            ProcessEvents(120);
            if (Latin->CaretShowing() == shown) return OnScreen(Window()).copy(edit);
        }
        return QImage();
    };
    QImage on = until(true);
    QImage off = until(false);
    QImage onAgain = until(true);
    EXPECT_NE(on, off) << "the caret comes and goes on the screen";
    EXPECT_EQ(on, onAgain);
}

TEST_F(QtWindowTest, WheelsReachTheControlUnderThePointerWithTheirKeyState) {
    struct TWheel {
        UINT Msg;
        int Delta;
        std::uint16_t Keys;
    };
    std::vector<TWheel> wheels;
    TControl::TWindowProc inherited = Latin->WindowProc();
    Latin->SetWindowProc([&](TMessage& m) {
        if (m.Msg == WM_MOUSEWHEEL || m.Msg == WM_MOUSEHWHEEL)
            wheels.push_back(TWheel{m.Msg, WheelDeltaOf(m.WParam), KeyStateOf(m.WParam)});
        inherited(m);
    });
    QPoint pos = InForm(Latin, 20, 10);
    auto wheel = [&](QPoint angle, Qt::KeyboardModifiers modifiers) {
        QWheelEvent event(pos, Window()->mapToGlobal(pos), QPoint(), angle, Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        Send(event);
    };
    wheel(QPoint(0, 120), Qt::ControlModifier);
    wheel(QPoint(0, -240), Qt::NoModifier);
    wheel(QPoint(120, 0), Qt::ShiftModifier);  // tilted left

    ASSERT_EQ(wheels.size(), 3u);
    EXPECT_EQ(wheels[0].Msg, WM_MOUSEWHEEL);
    EXPECT_EQ(wheels[0].Delta, 120);
    EXPECT_EQ(wheels[0].Keys, MK_CONTROL);
    EXPECT_EQ(wheels[1].Delta, -240);
    EXPECT_EQ(wheels[1].Keys, 0);
    EXPECT_EQ(wheels[2].Msg, WM_MOUSEHWHEEL);
    EXPECT_EQ(wheels[2].Delta, -120);
    EXPECT_EQ(wheels[2].Keys, MK_SHIFT);
}

TEST_F(QtWindowTest, ClipboardKeysGoThroughQtsClipboard) {
    Click(InForm(Persian, 20, 12));
    Key(Qt::Key_A, QStringLiteral("\x01"), Qt::ControlModifier);
    Key(Qt::Key_C, QStringLiteral("\x03"), Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf16(Persian->GetText().c_str()));

    QGuiApplication::clipboard()->setText(QStringLiteral("12"));
    Click(InForm(Latin, 5, 5));
    Key(Qt::Key_V, QStringLiteral("\x16"), Qt::ControlModifier);
    EXPECT_EQ(Latin->GetText(), u"12");
}

TEST_F(QtWindowTest, ARefusedKeyBeeps) {
    Latin->SetReadOnly(true);
    Click(InForm(Latin, 5, 5));
    const int before = System().BeepCount();
    Key(Qt::Key_X, QStringLiteral("x"));
    EXPECT_EQ(System().BeepCount(), before + 1);
    EXPECT_EQ(System().LastBeepType(), MB_OK);
    EXPECT_EQ(Latin->GetText(), u"");
}

TEST_F(QtWindowTest, LosingTheFocusWindowDeactivatesAPopUp) {
    auto popup = std::make_unique<TForm>(nullptr);
    popup->SetBorderStyle(bsNone);
    popup->SetBounds(150, 160, 80, 60);
    int deactivations = 0;
    popup->SetOnDeactivate([&](TObject*) { ++deactivations; });
    popup->Show();
    ProcessEvents(20);
    ASSERT_EQ(Screen->ActiveForm(), popup.get());
    EXPECT_TRUE(Window(popup.get())->flags().testFlag(Qt::FramelessWindowHint));

    // The user clicks the main window: the window system moves the focus.
    Window()->requestActivate();
    ProcessEvents(20);
    EXPECT_EQ(deactivations, 1);
    EXPECT_EQ(Screen->ActiveForm(), Form);
}

// The visible top-level Qt windows other than `except`.
std::vector<QWindow*> OtherWindows(QWindow* except) {
    std::vector<QWindow*> windows;
    for (QWindow* w : QGuiApplication::topLevelWindows())
        if (w != except && w->isVisible()) windows.push_back(w);
    return windows;
}

TEST_F(QtWindowTest, AComboListIsAFramelessPopUpThatLeavesTheFocusInTheCombo) {
    auto* combo = new TComboBox(Form);
    combo->SetParent(Form);
    combo->SetBounds(10, 50, 150, 24);
    combo->SetStyle(csDropDownList);
    for (const char16_t* city : {u"تهران", u"اصفهان", u"شیراز"}) combo->GetItems()->Add(city);
    int closeUps = 0;
    combo->SetOnCloseUp([&](TObject*) { ++closeUps; });
    Click(InForm(combo, 30, 12));
    ProcessEvents(20);
    ASSERT_TRUE(combo->GetDroppedDown());
    auto popups = OtherWindows(Window());
    ASSERT_EQ(popups.size(), 1u);
    QWindow* list = popups.front();
    EXPECT_TRUE(list->flags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(list->flags().testFlag(Qt::WindowDoesNotAcceptFocus));
    // Placed in screen coordinates right under the combo.
    QPoint under = Window()->mapToGlobal(InForm(combo, 0, combo->GetHeight()));
    EXPECT_EQ(list->geometry().topLeft(), under);
    EXPECT_EQ(Screen->ActiveForm(), Form);
    EXPECT_TRUE(combo->Focused());

    // The keys typed in the form's window reach the list through the combo.
    Key(Qt::Key_Down);
    Key(Qt::Key_Return, QStringLiteral("\r"));
    ProcessEvents(20);
    EXPECT_FALSE(combo->GetDroppedDown());
    EXPECT_EQ(combo->GetItemIndex(), 0);
    EXPECT_EQ(closeUps, 1);

    // Another window taking the focus closes it.
    Click(InForm(combo, 30, 12));
    ProcessEvents(20);
    ASSERT_TRUE(combo->GetDroppedDown());
    auto other = std::make_unique<TForm>(nullptr);
    other->SetBounds(400, 400, 80, 60);
    other->Show();
    ProcessEvents(20);
    EXPECT_FALSE(combo->GetDroppedDown());
    EXPECT_EQ(closeUps, 2);
    other.reset();
    ProcessEvents(20);
    EXPECT_TRUE(OtherWindows(Window()).empty());
}

TEST_F(QtWindowTest, AFormMayFreeItselfInsideItsWindowsOwnEvent) {
    QPointer<QWindow> window = Window();
    Latin->SetOnMouseDown([this](TObject*, TMouseButton, TShiftState, int, int) {
        // This handler goes with the form: nothing of it is read afterwards.
        delete std::exchange(Form, nullptr);
    });
    Click(InForm(Latin, 5, 5));  // the release arrives at a window without a form
    EXPECT_EQ(Form, nullptr);
    ProcessEvents();
    EXPECT_TRUE(window.isNull()) << "deleted once its event was over";
}

TEST_F(QtWindowTest, TheCloseButtonAsksTheForm) {
    int asked = 0;
    Form->SetOnClose([&](TObject*, TCloseAction& action) {
        ++asked;
        action = caNone;
    });
    QCloseEvent close;
    Send(close);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(Window()->isVisible()) << "caNone keeps the form";
}

TEST_F(QtWindowTest, TimersAndPostedMessagesRunOnQtsLoop) {
    TTimer timer(nullptr);
    int ticks = 0;
    timer.SetInterval(20);
    timer.SetOnTimer([&](TObject*) { ++ticks; });
    int posted = 0;
    TControl::TWindowProc inherited = Form->WindowProc();
    Form->SetWindowProc([&](TMessage& m) {
        if (m.Msg == WM_USER) ++posted;
        inherited(m);
    });
    const std::int64_t start = Application->TickCount();
    ASSERT_TRUE(Application->PostMessage(Form->Handle(), WM_USER));
    EXPECT_EQ(posted, 0) << "delivered after the current event";

    ProcessEvents(150);
    EXPECT_EQ(posted, 1);
    EXPECT_GE(ticks, 2);
    EXPECT_GE(Application->TickCount() - start, 150);
}

// Answers the message box that opens next with `key`.
void AnswerNextBox(int key) {
    QTimer::singleShot(0, [key] {
        QWindow* box = QGuiApplication::modalWindow();
        ASSERT_NE(box, nullptr);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(box, &press);
    });
}

TEST_F(QtWindowTest, TheMessageBoxIsModalAndAnswersWithTheChosenButton) {
    const int before = System().MessageBoxCount();
    AnswerNextBox(Qt::Key_Escape);
    EXPECT_EQ(Application->MessageBox(u"ذخیره شود؟", u"فاکتور", MB_OKCANCEL | MB_RTLREADING), IDCANCEL);
    AnswerNextBox(Qt::Key_Return);
    EXPECT_EQ(Application->MessageBox(u"Replace?", u"Zelan", MB_YESNO | MB_ICONQUESTION), IDYES);
    EXPECT_EQ(System().MessageBoxCount(), before + 2);
    EXPECT_EQ(QGuiApplication::modalWindow(), nullptr);
}

TEST(QtMessageBoxTest, ButtonsArePersianInARightToLeftBox) {
    EXPECT_THAT(MessageBoxButtonCaptions(MB_OKCANCEL), ::testing::ElementsAre(u"OK", u"Cancel"));
    EXPECT_THAT(MessageBoxButtonCaptions(MB_OK | MB_RTLREADING),
                ::testing::ElementsAre(u"\u062A\u0623\u06CC\u06CC\u062F"));  // تأیید
    EXPECT_THAT(MessageBoxButtonCaptions(MB_YESNOCANCEL | MB_RTLREADING),
                ::testing::ElementsAre(u"\u0628\u0644\u0647", u"\u062E\u06CC\u0631",
                                       u"\u0644\u063A\u0648"));  // بله، خیر، لغو
    EXPECT_EQ(MessageBoxButtonCaptions(MB_ABORTRETRYIGNORE | MB_RTLREADING).size(), 3U);
    for (const String& caption : MessageBoxButtonCaptions(MB_ABORTRETRYIGNORE | MB_RTLREADING))
        EXPECT_GE(caption[0], 0x0600) << "Persian";
}

}  // namespace
}  // namespace zelan
