#pragma once
// One top-level window on Qt: a QWindow with a backing store that the
// framework's form paints into through TQtCanvas, and whose Qt events go to
// the input dispatcher and to the form (IWindowHost).
//
// Kinds of window, from the parameters the form asks for:
//   - a framed form: Qt::Window (Sizeable), with a fixed size for Single,
//     Dialog (Qt::Dialog) and ToolWindow (Qt::Tool);
//   - a frameless form (Frame None) shown with activation: a pop-up,
//     Qt::Tool | Qt::FramelessWindowHint, placed in screen coordinates and
//     kept with the window that had the focus when it opened;
//   - a frameless form shown without activation: a balloon, Qt::ToolTip,
//     which never takes the focus;
//   - StayOnTop adds Qt::WindowStaysOnTopHint. Qt has no portable drop
//     shadow or mirrored frame, so DropShadow and RightToLeftLayout change
//     nothing here.
//
// Input. A key press is KeyDown with the virtual key, then one KeyChar per
// UTF-16 unit of the text it types; a release is KeyUp (auto-repeat releases
// are dropped, so a held key repeats KeyDown and KeyChar and ends with one
// KeyUp). A second press of the same button within the platform's
// double-click time and distance carries ssDouble; Qt's own double-click
// event is ignored. The wheel gives a vertical and a horizontal delta, 120 a
// notch, positive away from the user and to the right. Gaining and losing
// the focus window are activation and deactivation; while an activation the
// framework asked for is on its way, the focus reports of other windows are
// stale and dropped (TQtWindowSystem::AcceptActivation). The close button asks
// the form (WindowCloseRequested); the window stays until the form decides.
// The window accepts input methods: the text one commits goes to the focused
// control as typed characters (TInputDispatcher::CommitText); the text being
// composed is left to the input method's own window.
//
// Lifetime. The form may destroy its window from inside one of the window's
// own events (a click that frees the form). The window is then detached from
// its form and deleted once the event has returned.

#include <QBackingStore>
#include <QWindow>

class QInputMethodEvent;
class QInputMethodQueryEvent;

#include <optional>

#include "framework/classes/Events.h"
#include "framework/ui/Platform.h"

namespace zelan {

class TQtWindowSystem;

class TQtWindow final : public QWindow {
public:
    TQtWindow(IWindowHost& host, TQtWindowSystem& system, const TNativeWindowParams& params);
    ~TQtWindow() override;

    // The form is gone: every later event is ignored.
    void Detach() { FHost = nullptr; }
    // True while one of the window's events is being handled.
    bool InEvent() const { return FEventDepth > 0; }

    void ApplyParams(const TNativeWindowParams& params);
    // The client area in screen coordinates.
    void SetClientBounds(const TRect& bounds);
    void ShowWindow(bool activate);
    void HideWindow();
    // Asks the window system to make this the focus window.
    void RequestActivation();
    void Invalidate(const QRect& rect);
    // Paints the invalidated part now, when the window is on the screen.
    void PaintPending();

protected:
    bool event(QEvent* event) override;
    void exposeEvent(QExposeEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // The last press, to tell a double click.
    struct TPress {
        TMouseButton Button = mbLeft;
        QPoint Pos;
        quint64 Time = 0;
    };

    // Runs `call` with the form, unless the window is detached; counts as
    // being inside an event and shows an exception to the user.
    template <class F>
    void WithHost(F&& call);
    void Paint(const QRegion& region);
    void ReportBounds();
    Qt::WindowFlags FlagsFor(bool activate) const;
    void ApplySizeLimits();
    bool IsDoubleClick(TMouseButton button, const QMouseEvent& event);
    void AnswerInputMethodQuery(QInputMethodQueryEvent& event);
    void InputMethodCommit(QInputMethodEvent& event);

    IWindowHost* FHost;
    TQtWindowSystem& FSystem;
    TNativeWindowParams FParams;
    QBackingStore FStore;
    QRegion FDirty;
    int FEventDepth = 0;
    std::optional<TPress> FLastPress;
};

// The framework's handle on a TQtWindow.
class TQtNativeWindow final : public INativeWindow {
public:
    TQtNativeWindow(IWindowHost& host, TQtWindowSystem& system, const TNativeWindowParams& params);
    ~TQtNativeWindow() override;

    void SetParams(const TNativeWindowParams& params) override { FWindow->ApplyParams(params); }
    void SetBounds(const TRect& bounds) override { FWindow->SetClientBounds(bounds); }
    void Show(bool activate) override { FWindow->ShowWindow(activate); }
    void Hide() override { FWindow->HideWindow(); }
    void Activate() override;
    void Invalidate(const TRect& rect) override;
    void Update() override { FWindow->PaintPending(); }
    void SetCursorShape(int cursor) override;

    TQtWindow* Window() const { return FWindow; }

private:
    TQtWindow* FWindow;
};

}  // namespace zelan
