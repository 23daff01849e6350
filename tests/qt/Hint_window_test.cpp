// A hover hint in a real X window (run under xvfb-run): the X server's own
// pointer rests on an edit, and after the pause a tool-tip window shows its
// hint on the screen without taking the focus; a key hides it.

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWindow>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "framework/backends/qt/QtWindow.h"
#include "framework/stdctrls/Edit.h"
#include "framework/ui/Forms.h"
#include "framework/ui/Hint.h"
#include "tests/qt/QtTestSupport.h"

namespace zelan {
namespace {

using qttest::ProcessEvents;

QWindow* QtWindowOf(TCustomForm* form) {
    auto* native = dynamic_cast<TQtNativeWindow*>(form->NativeWindow());
    return native != nullptr ? native->Window() : nullptr;
}

template <class F>
void WaitFor(F done, int ms) {
    for (int waited = 0; waited < ms && !done(); waited += 20) ProcessEvents(20);
}

TEST(HintWindowTest, ShowsAfterThePauseAsAToolTipAndHidesOnAKey) {
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
        GTEST_SKIP() << "needs an X display: run under xvfb-run with QT_QPA_PLATFORM=xcb";
    auto* form = new TForm(nullptr);
    form->SetBounds(100, 100, 420, 200);
    form->SetShowHint(true);
    auto* edit = new TEdit(form);
    edit->SetParent(form);
    edit->SetBoundsRect(Bounds(10, 10, 180, 24));
    edit->SetBiDiMode(bdRightToLeft);
    edit->SetHint(u"\u0634\u0645\u0627\u0631\u0647 \u0641\u0627\u06A9\u062A\u0648\u0631\r\nInvoice number");
    form->Show();
    edit->SetFocus();
    WaitFor([&] { return QGuiApplication::focusWindow() == QtWindowOf(form); }, 2000);
    ASSERT_EQ(QGuiApplication::focusWindow(), QtWindowOf(form));

    const TPoint over = edit->ClientToScreen(TPoint{150, 12});
    ASSERT_EQ(std::system(("xdotool mousemove " + std::to_string(over.X) + " " + std::to_string(over.Y)).c_str()), 0);
    ProcessEvents(200);
    EXPECT_EQ(Application->Hints().Window(), nullptr);  // still in the pause
    WaitFor([] { return Application->Hints().Window() != nullptr; }, 2000);
    THintWindow* hint = Application->Hints().Window();
    ASSERT_NE(hint, nullptr);
    ProcessEvents(200);
    QWindow* window = QtWindowOf(hint);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->type(), Qt::ToolTip);
    EXPECT_EQ(QGuiApplication::focusWindow(), QtWindowOf(form));
    EXPECT_TRUE(edit->Focused());
    // Right to left: the hint's right edge at the pointer, below it.
    EXPECT_EQ(hint->BoundsRect().Right, over.X);
    EXPECT_GT(hint->BoundsRect().Top, over.Y);

    // On the screen: the hint's colour inside its frame, and dark text in it.
    const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    const TRect r = hint->BoundsRect();
    const TColor info = ColorToRGB(clInfoBk);
    const QRgb background = qRgb(GetRValue(info), GetGValue(info), GetBValue(info));
    EXPECT_EQ(screen.pixel(r.Left + 2, r.Top + 2) & 0xFFFFFF, background & 0xFFFFFF);
    EXPECT_GT(qttest::InkCount(screen, QRect(r.Left + 3, r.Top + 3, r.Width() - 6, r.Height() - 6), background), 50);
    if (const char* out = std::getenv("ZELAN_HINT_SCREENSHOT")) screen.save(QString::fromLocal8Bit(out));

    ASSERT_EQ(std::system("xdotool key Shift_L"), 0);
    WaitFor([] { return Application->Hints().Window() == nullptr; }, 1000);
    EXPECT_EQ(Application->Hints().Window(), nullptr);
    EXPECT_FALSE(window->isVisible());
    delete form;
    ProcessEvents();
}

}  // namespace
}  // namespace zelan
