#pragma once
// The real window system: IWindowSystem on Qt 6 Gui. One QWindow per
// top-level form (QtWindow.h), painting through QPainter (QtCanvas.h), text
// shaped and ordered by Qt (QtTextLayout.h), Qt's events turned into the
// framework's input order, Qt's timers driving the application's clock.
//
//   TickCount       a QElapsedTimer started with the window system
//   ScheduleTimers  one single-shot precise QTimer that runs RunDueTimers
//   WakeUp          one queued call of ProcessMessages, however many posts
//                   come before it runs
//   Run / Quit      QGuiApplication::exec / exit; a Quit before Run makes
//                   the next Run return at once
//   Clipboard       QGuiApplication::clipboard(), text only
//   Beep            the X server's bell under X11, counted (BeepCount)
//   MessageBox      QtMessageBox.h, counted (MessageBoxCount)
//   Screen, cursor  the primary QScreen, QCursor
//
// The caret. An edit draws its caret as a function of the application's
// clock, so the screen shows a blink only if the edit is repainted when its
// caret comes and goes. Every 50 ms the window system looks at the focused
// edit and invalidates it when CaretShowing() changed since the last look,
// whatever timers the edit keeps itself.
//
// Exceptions raised by the framework while it handles a Qt event do not
// cross Qt's event loop: Guarded shows them in a message box, as a classic
// application does with an unhandled exception.

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>

#include "framework/backends/qt/QtEnvironment.h"
#include "framework/backends/qt/QtTextLayout.h"
#include "framework/ui/Controls.h"
#include "framework/ui/Platform.h"

namespace zelan {

class TQtWindowSystem final : public IWindowSystem {
public:
    // Starts Qt (after PrepareQtEnvironment(display)) unless a
    // QGuiApplication exists already; then that one is used as it is. Qt
    // keeps `argc` and `argv`: they must outlive the window system.
    TQtWindowSystem(int& argc, char** argv, TQtDisplay display = TQtDisplay::ScreenIfAvailable);
    // Uninstalls itself if it is installed and, when it started Qt, shuts
    // Qt down. The forms must be gone by then: their windows are Qt's.
    ~TQtWindowSystem() override;
    TQtWindowSystem(const TQtWindowSystem&) = delete;
    TQtWindowSystem& operator=(const TQtWindowSystem&) = delete;

    // ---- IWindowSystem
    std::unique_ptr<INativeWindow> CreateNativeWindow(IWindowHost& host, const TNativeWindowParams& params) override;
    ITextLayout& TextLayout() override { return FLayout; }
    std::unique_ptr<TCanvas> CreateCanvas(TSize size) override;
    std::int64_t TickCount() override { return FClock.elapsed(); }
    void ScheduleTimers(std::int64_t tick) override;
    void WakeUp() override;
    void Run() override;
    void Quit() override;
    String ClipboardText() override;
    void SetClipboardText(const String& text) override;
    void Beep(UINT type) override;
    int MessageBox(const String& text, const String& caption, UINT flags) override;
    TSize ScreenSize() override;
    TRect WorkAreaAt(TPoint point) override;
    TPoint CursorPos() override;
    void SetCursorPos(TPoint pos) override;

    // ---- Beyond the interface

    TQtTextLayout& QtTextLayout() { return FLayout; }
    // Paints `host`'s client area, `size` large, into a new image now, as its
    // window would show it (the window need not exist or be visible).
    QImage Render(IWindowHost& host, TSize size);
    // Beeps and message boxes so far, for tests on the offscreen platform,
    // where neither makes a sound or waits for a user.
    int BeepCount() const { return FBeepCount; }
    UINT LastBeepType() const { return FLastBeepType; }
    int MessageBoxCount() const { return FMessageBoxCount; }
    // Runs `call`, one Qt event's worth of framework work, and shows an
    // exception it raises in a message box instead of letting it through.
    void Guarded(const std::function<void()>& call) noexcept;

    // Activation reaches the screen after a round trip. Once the framework
    // asked for `window`, another window's gain of the focus that arrives
    // before `window`'s (or within a second) is a stale report:
    // AcceptActivation says false for it.
    void ActivationRequested(const QWindow* window);
    bool AcceptActivation(const QWindow* window);
    // A window is deleted; nothing waits for it any more.
    void WindowGone(const QWindow* window);

private:
    void WatchCaret();
    void ShowError(const String& message) noexcept;

    std::unique_ptr<QGuiApplication> FOwnApplication;  // first: everything below needs it
    TQtTextLayout FLayout;
    QElapsedTimer FClock;
    QObject FContext;  // receives the queued wake-ups; dropping it drops them
    QTimer FTimers;
    QTimer FCaretWatch;
    TControlRef<TWinControl> FCaretControl;
    bool FCaretShown = false;
    const QWindow* FPendingActivation = nullptr;  // compared, never used
    std::int64_t FPendingSince = 0;
    bool FWakePending = false;
    bool FQuitRequested = false;
    int FBeepCount = 0;
    UINT FLastBeepType = 0;
    int FMessageBoxCount = 0;
};

}  // namespace zelan
