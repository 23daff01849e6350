#pragma once
// The window-system interface: everything the controls framework needs from
// the machine it runs on, and nothing more. A backend implements it (the
// headless one for tests, the Qt one for real windows) and installs it with
// SetWindowSystem; controls and their tests never include a backend header
// (only a test that installs the headless backend does).
//
// Who calls whom:
//   - The framework calls IWindowSystem and INativeWindow.
//   - The backend calls back through IWindowHost (one per native window: its
//     form), through TInputDispatcher (Application->Input()) for keys and the
//     mouse, and through TApplication::ProcessMessages / RunDueTimers when the
//     queue or a timer needs service.
// Everything happens on the user-interface thread; nothing here is locked.

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/ui/Messages.h"
#include "framework/graphics/Types.h"
#include "framework/rtl/UString.h"

namespace zelan {

class TCanvas;
class ITextLayout;
class INativeWindow;

// The frame a top-level window gets from the window system.
enum class TWindowFrame : std::uint8_t {
    Sizeable,    // caption and a resizable border
    Single,      // caption and a fixed border
    Dialog,      // caption, fixed border, no minimise/maximise
    ToolWindow,  // small caption, fixed border
    None,        // no caption and no border: pop-ups and drop-downs
};

struct TNativeWindowParams {
    // The client area in screen coordinates; the frame lies outside it.
    TRect Bounds;
    String Caption;
    TWindowFrame Frame = TWindowFrame::Sizeable;
    // Kept above every window that is not itself on top (WS_EX_TOPMOST).
    bool StayOnTop = false;
    // A shadow under the window (CS_DROPSHADOW), as drop-downs have.
    bool DropShadow = false;
    // Caption and frame buttons mirrored for right-to-left users (WS_EX_LAYOUTRTL).
    bool RightToLeftLayout = false;
    // The window this one belongs to and stays above (a pop-up's owner), or null.
    INativeWindow* Owner = nullptr;
    // The window's outline, a polygon in client coordinates; empty: the whole
    // client rectangle. Outside it the window neither paints nor takes input
    // (a balloon with its stem).
    std::vector<TPoint> Shape;
};

// What a native window reports to the framework. The framework's form
// implements it; a backend holds a reference for the life of the window.
class IWindowHost {
public:
    // Paint `dirty` (client coordinates, already clipped) through `canvas`,
    // whose logical (0, 0) is the client area's top-left corner.
    virtual void WindowPaint(TCanvas& canvas, const TRect& dirty) = 0;
    // The user or the window manager moved or resized the window; `bounds`
    // is the new client area in screen coordinates.
    virtual void WindowBoundsChanged(const TRect& bounds) = 0;
    // The window system activated or deactivated the window (for example a
    // click into another application). A report of the state the framework
    // already has is ignored, so a backend may echo the framework's own
    // Activate and Show requests.
    virtual void WindowActivationChanged(bool active) = 0;
    // The user asked the window to close (close button, Alt+F4).
    virtual void WindowCloseRequested() = 0;

protected:
    ~IWindowHost() = default;
};

// One top-level window of the window system. The framework owns it and
// destroys it with the form's window handle.
class INativeWindow {
public:
    virtual ~INativeWindow() = default;

    // Applies new parameters (bounds, caption, frame and styles) to the
    // existing window.
    virtual void SetParams(const TNativeWindowParams& params) = 0;
    virtual void SetBounds(const TRect& bounds) = 0;
    // Shows the window; `activate` also makes it the active window.
    virtual void Show(bool activate) = 0;
    virtual void Hide() = 0;
    virtual void Activate() = 0;
    // Asks for WindowPaint of `rect` (client coordinates) at the next paint.
    virtual void Invalidate(const TRect& rect) = 0;
    // Paints the invalidated part now, before returning.
    virtual void Update() = 0;
    // The mouse cursor shape over the window (a crXxx value of Controls.h).
    virtual void SetCursorShape(int cursor) = 0;
};

// The window system itself.
class IWindowSystem {
public:
    virtual ~IWindowSystem() = default;

    // ---- Windows and painting

    // A new, hidden top-level window reporting to `host`.
    virtual std::unique_ptr<INativeWindow> CreateNativeWindow(IWindowHost& host, const TNativeWindowParams& params) = 0;
    // The text metrics and caret positions of this window system.
    virtual ITextLayout& TextLayout() = 0;
    // A canvas bound to no window, `size` pixels large: for measuring text
    // outside painting and for drawing that reaches no screen.
    virtual std::unique_ptr<TCanvas> CreateCanvas(TSize size) = 0;

    // ---- Time and the message queue

    // Milliseconds on a monotonic clock with an arbitrary start. Timers run
    // on this clock only; nothing in the framework reads wall time for them.
    virtual std::int64_t TickCount() = 0;
    // Asks for Application->RunDueTimers() once TickCount() reaches `tick`.
    // A new request replaces the previous one; -1 cancels it.
    virtual void ScheduleTimers(std::int64_t tick) = 0;
    // A message was posted: arrange for Application->ProcessMessages() to run
    // soon, after the event being handled now.
    virtual void WakeUp() = 0;
    // Runs the event loop until Quit (Application->Run).
    virtual void Run() = 0;
    virtual void Quit() = 0;

    // ---- Services

    virtual String ClipboardText() = 0;
    virtual void SetClipboardText(const String& text) = 0;
    // Plays the system sound of `type`: MB_OK is the default beep,
    // MB_ICONEXCLAMATION, MB_ICONHAND ... their own sounds.
    virtual void Beep(UINT type) = 0;
    // A modal message box with MB_* buttons and icon; returns the IDxxx of
    // the button the user chose.
    virtual int MessageBox(const String& text, const String& caption, UINT flags) = 0;
    // The size of the primary display in pixels.
    virtual TSize ScreenSize() = 0;
    // The work area (the display less its panels) of the display holding
    // `point`, or of the nearest display; pop-ups stay inside it. By default
    // the whole primary display.
    virtual TRect WorkAreaAt(TPoint point) {
        (void)point;
        const TSize size = ScreenSize();
        return TRect{0, 0, size.cx, size.cy};
    }
    // The mouse cursor in screen coordinates.
    virtual TPoint CursorPos() = 0;
    virtual void SetCursorPos(TPoint pos) = 0;
};

// Installs the window system the framework uses from now on; null removes
// it. The caller keeps ownership and uninstalls it before destroying it.
// Installing or removing one resets the application's transient state (posted
// messages, timers' schedule, keyboard state, mouse capture).
void SetWindowSystem(IWindowSystem* system);
// The installed window system. Raises EInvalidOperation when there is none.
IWindowSystem& WindowSystem();
bool WindowSystemInstalled();

}  // namespace zelan
