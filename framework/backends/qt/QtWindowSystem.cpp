/*
 * Implements the window system on Qt Gui: it starts Qt unless an application already exists,
 * creates windows and canvases, and drives the application from Qt's event loop. Its one
 * single-shot timer runs the due application timers, a queued call runs ProcessMessages, and a 50
 * ms watch repaints the focused edit when its caret appears or disappears. Each callback runs
 * through Guarded, which turns a framework exception into an error box. The windows report
 * activation requests and focus gains here, so focus reports that arrive while another window's
 * activation is under way can be dropped.
 */
#include "framework/backends/qt/QtWindowSystem.h"

#include <QClipboard>
#include <QCursor>
#include <QScreen>
#include <qguiapplication_platform.h>

#ifdef ZELAN_QT_XCB_BELL
#include <xcb/xcb.h>
#endif

#include "framework/backends/qt/QtCanvas.h"
#include "framework/backends/qt/QtConvert.h"
#include "framework/backends/qt/QtMessageBox.h"
#include "framework/backends/qt/QtWindow.h"
#include "framework/rtl/Exceptions.h"
#include "framework/stdctrls/Edit.h"
#include "framework/ui/Forms.h"

namespace zelan {
namespace {

// How often the focused edit's caret is looked at: a tenth of its blink.
constexpr int CaretWatchMs = 50;

// How long an activation request may take to come back from the window manager.
constexpr std::int64_t ActivationRoundTripMs = 1000;

std::unique_ptr<QGuiApplication> StartQt(int& argc, char** argv, TQtDisplay display) {
    // Returns null when a QGuiApplication exists, so FOwnApplication stays empty and the
    // destructor leaves that application running.
    if (QGuiApplication::instance() != nullptr) return nullptr;
    PrepareQtEnvironment(display);
    auto application = std::make_unique<QGuiApplication>(argc, argv);
    // Forms decide when the program ends, not the last window closing.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    return application;
}

// Qt Gui has no beep of its own; under X11 the server's bell is the system
// sound. Other platforms (Wayland, offscreen) stay silent.
void RingBell() {
#ifdef ZELAN_QT_XCB_BELL
    // The interface is null off X11, and then no bell rings.
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr) return;
    xcb_bell(x11->connection(), 0);
    xcb_flush(x11->connection());
#endif
}

}  // namespace

TQtWindowSystem::TQtWindowSystem(int& argc, char** argv, TQtDisplay display)
    : FOwnApplication(StartQt(argc, argv, display)) {
    // TickCount counts milliseconds from here.
    FClock.start();
    FTimers.setSingleShot(true);
    FTimers.setTimerType(Qt::PreciseTimer);
    // FContext is the context object: the timer callbacks and queued wake-ups run only while it
    // exists.
    QObject::connect(&FTimers, &QTimer::timeout, &FContext, [this] {
        Guarded([] { Application->RunDueTimers(); });
    });
    QObject::connect(&FCaretWatch, &QTimer::timeout, &FContext, [this] { Guarded([this] { WatchCaret(); }); });
    FCaretWatch.start(CaretWatchMs);
}

TQtWindowSystem::~TQtWindowSystem() {
    // Uninstalls itself only if it is the installed window system.
    if (WindowSystemInstalled() && &WindowSystem() == this) SetWindowSystem(nullptr);
    FTimers.stop();
    FCaretWatch.stop();
    // Windows whose forms went away inside their own events wait here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Drops the cached fonts and layouts while the Qt application still exists.
    FLayout.Clear();
}

void TQtWindowSystem::ShowError(const String& message) noexcept {
    try {
        // With no Application, the box has an empty caption.
        MessageBox(message, Application != nullptr ? Application->Title() : String(), MB_OK | MB_ICONERROR);
    } catch (...) {
        // Nothing is left to tell the user with.
    }
}

void TQtWindowSystem::Guarded(const std::function<void()>& call) noexcept {
    try {
        call();
    } catch (const Exception& error) {
        ShowError(error.Message());
    } catch (const std::exception& error) {
        ShowError(Utf8ToString(error.what()));
    }
}

// ---- Windows and painting

void TQtWindowSystem::ActivationRequested(const QWindow* window) {
    FPendingActivation = window;
    FPendingSince = TickCount();
}

bool TQtWindowSystem::AcceptActivation(const QWindow* window) {
    // Window A requested at tick 5000: B's focus report at 5300 is stale (false, A stays pending);
    // A's report at 5400 is accepted and clears it; B's report at 6200 is also accepted, since
    // 1200 >= 1000.
    const bool stale = FPendingActivation != nullptr && FPendingActivation != window &&
                       TickCount() - FPendingSince < ActivationRoundTripMs;
    if (!stale) FPendingActivation = nullptr;
    return !stale;
}

void TQtWindowSystem::WindowGone(const QWindow* window) {
    if (FPendingActivation == window) FPendingActivation = nullptr;
}

std::unique_ptr<INativeWindow> TQtWindowSystem::CreateNativeWindow(IWindowHost& host,
                                                                   const TNativeWindowParams& params) {
    return std::make_unique<TQtNativeWindow>(host, *this, params);
}

std::unique_ptr<TCanvas> TQtWindowSystem::CreateCanvas(TSize size) {
    return std::make_unique<TQtCanvas>(size, FLayout);
}

QImage TQtWindowSystem::Render(IWindowHost& host, TSize size) {
    TQtCanvas canvas(size, FLayout);
    TRect all{0, 0, size.cx, size.cy};
    host.WindowPaint(canvas, all);
    canvas.End();
    return canvas.Image() != nullptr ? *canvas.Image() : QImage();
}

void TQtWindowSystem::WatchCaret() {
    auto* edit = Screen != nullptr ? dynamic_cast<TCustomEdit*>(Screen->ActiveControl()) : nullptr;
    if (edit == nullptr) {
        FCaretControl = nullptr;
        return;
    }
    const bool shown = edit->CaretShowing();
    // Invalidates only when the focused edit changes or its caret state flips since the last look,
    // so a steady caret causes no repaints.
    if (FCaretControl.Get() == edit && FCaretShown == shown) return;
    FCaretControl = edit;
    FCaretShown = shown;
    edit->Invalidate();
}

// ---- Time and the message queue

void TQtWindowSystem::ScheduleTimers(std::int64_t tick) {
    if (tick < 0) {
        FTimers.stop();
        return;
    }
    // A due time already past fires at once; a far one is cut to the largest int of milliseconds.
    // A negative tick stops the timer.
    std::int64_t wait = std::max<std::int64_t>(0, tick - TickCount());
    FTimers.start(static_cast<int>(std::min<std::int64_t>(wait, std::numeric_limits<int>::max())));
}

void TQtWindowSystem::WakeUp() {
    // Only one wake-up is queued at a time. The flag is cleared before ProcessMessages runs, so
    // posts made during it queue another.
    if (FWakePending) return;
    FWakePending = true;
    QMetaObject::invokeMethod(
        &FContext,
        [this] {
            FWakePending = false;
            Guarded([] { Application->ProcessMessages(); });
        },
        Qt::QueuedConnection);
}

void TQtWindowSystem::Run() {
    // A Quit before Run skips exec. The flag is cleared afterwards, so the next Run runs normally.
    if (!FQuitRequested) QGuiApplication::exec();
    FQuitRequested = false;
}

void TQtWindowSystem::Quit() {
    FQuitRequested = true;
    QCoreApplication::exit(0);
}

// ---- Services

String TQtWindowSystem::ClipboardText() { return FromQString(QGuiApplication::clipboard()->text()); }

void TQtWindowSystem::SetClipboardText(const String& text) { QGuiApplication::clipboard()->setText(ToQString(text)); }

void TQtWindowSystem::Beep(UINT type) {
    // Counted and remembered even where no bell sounds.
    ++FBeepCount;
    FLastBeepType = type;
    RingBell();
}

int TQtWindowSystem::MessageBox(const String& text, const String& caption, UINT flags) {
    ++FMessageBoxCount;
    return RunQtMessageBox(FLayout, text, caption, flags);
}

TSize TQtWindowSystem::ScreenSize() {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return TSize{};
    QSize size = screen->geometry().size();
    return TSize{size.width(), size.height()};
}

TRect TQtWindowSystem::WorkAreaAt(TPoint point) {
    // A point off every screen falls back to the primary screen; with no screen at all, the result
    // is an empty rectangle.
    QScreen* screen = QGuiApplication::screenAt(QPoint(point.X, point.Y));
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return TRect{};
    return FromQRect(screen->availableGeometry());
}

TPoint TQtWindowSystem::CursorPos() { return FromQPoint(QCursor::pos()); }

void TQtWindowSystem::SetCursorPos(TPoint pos) { QCursor::setPos(QPoint(pos.X, pos.Y)); }

}  // namespace zelan
