#pragma once
// The window system of the unit tests: no screen, a clock that moves only
// when the test moves it, and a record of everything the framework asked
// for (windows, paints, beeps, message boxes, the clipboard).
//
//     THeadlessWindowSystem ws;           // installs itself; uninstalled when it goes
//     auto* form = new TForm(nullptr);
//     form->Show();
//     ws.Click(edit, 5, 5);               // the mouse, in the control's client coordinates
//     ws.TypeText(u"12");                 // key down, character, key up for each code unit
//     ws.AdvanceTime(400);                // timers due meanwhile run at their due times
//
// Input goes through the application's one input dispatcher, exactly as a
// real backend's does; after each event the posted messages are delivered,
// as a message loop would before the next event.
//
// Defaults: a 1024 x 768 screen, the cursor at (0, 0), the clock at 0, an
// empty clipboard. Text metrics are THeadlessTextLayout's; windows paint into
// THeadlessCanvas.

#include <algorithm>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "framework/backends/headless/HeadlessCanvas.h"
#include "framework/backends/headless/HeadlessTextLayout.h"
#include "framework/ui/Forms.h"
#include "framework/ui/Platform.h"

namespace zelan {

class THeadlessWindowSystem;

// A window that exists only as a record.
class THeadlessWindow : public INativeWindow {
public:
    THeadlessWindow(THeadlessWindowSystem& system, IWindowHost& host, const TNativeWindowParams& params);
    ~THeadlessWindow() override;

    void SetParams(const TNativeWindowParams& params) override;
    void SetBounds(const TRect& bounds) override;
    void Show(bool activate) override;
    void Hide() override;
    void Activate() override;
    void Invalidate(const TRect& rect) override;
    void Update() override;
    void SetCursorShape(int cursor) override { FCursor = cursor; }

    IWindowHost& Host() const { return FHost; }
    const TNativeWindowParams& Params() const { return FParams; }
    bool Visible() const { return FVisible; }
    int ActivateRequests() const { return FActivateRequests; }
    int Cursor() const { return FCursor; }
    // The union of what was invalidated since the last paint (empty when none).
    const TRect& InvalidRect() const { return FInvalid; }
    // Paints the whole client area now into a fresh canvas and returns it.
    THeadlessCanvas& Paint(THeadlessRaster raster = hrNone);
    // The canvas of the last paint (by Paint or Update), or null.
    THeadlessCanvas* LastPaint() const { return FLastPaint.get(); }
    int PaintCount() const { return FPaintCount; }

private:
    THeadlessCanvas& PaintRect(TRect rect, THeadlessRaster raster);

    THeadlessWindowSystem& FSystem;
    IWindowHost& FHost;
    TNativeWindowParams FParams;
    bool FVisible = false;
    int FActivateRequests = 0;
    int FCursor = 0;
    TRect FInvalid;
    std::unique_ptr<THeadlessCanvas> FLastPaint;
    int FPaintCount = 0;
};

struct THeadlessMessageBox {
    String Text;
    String Caption;
    UINT Flags = 0;
};

class THeadlessWindowSystem : public IWindowSystem {
public:
    // Installs itself as the window system.
    THeadlessWindowSystem();
    // Uninstalls itself.
    ~THeadlessWindowSystem() override;
    THeadlessWindowSystem(const THeadlessWindowSystem&) = delete;
    THeadlessWindowSystem& operator=(const THeadlessWindowSystem&) = delete;

    // ---- IWindowSystem
    std::unique_ptr<INativeWindow> CreateNativeWindow(IWindowHost& host, const TNativeWindowParams& params) override;
    ITextLayout& TextLayout() override { return FLayout; }
    std::unique_ptr<TCanvas> CreateCanvas(TSize size) override;
    std::int64_t TickCount() override { return FNow; }
    void ScheduleTimers(std::int64_t tick) override { FTimerRequest = tick; }
    void WakeUp() override { ++FWakeUps; }
    void Run() override;
    void Quit() override { FQuitRequested = true; }
    String ClipboardText() override { return FClipboard; }
    void SetClipboardText(const String& text) override { FClipboard = text; }
    void Beep(UINT type) override { FBeeps.push_back(type); }
    int MessageBox(const String& text, const String& caption, UINT flags) override;
    TSize ScreenSize() override { return FScreen; }
    TRect WorkAreaAt(TPoint point) override;
    TPoint CursorPos() override { return FCursor; }
    void SetCursorPos(TPoint pos) override { FCursor = pos; }

    // ---- Clock

    // Moves the clock `ms` forward. Every timer due within that time runs at
    // its due time (the clock stands there meanwhile), in due order, and the
    // posted messages are delivered after each; the clock ends at now + ms.
    void AdvanceTime(std::int64_t ms);
    // Moves the clock without running anything, as a busy real loop would:
    // the next RunDueTimers finds the timers late.
    void SkipTime(std::int64_t ms) { FNow += std::max<std::int64_t>(ms, 0); }
    // The last ScheduleTimers request (-1: none).
    std::int64_t TimerRequest() const { return FTimerRequest; }
    int WakeUps() const { return FWakeUps; }
    bool QuitRequested() const { return FQuitRequested; }

    // ---- Screen

    void SetScreenSize(TSize size) { FScreen = size; }
    // Displays side by side, each its work area in screen coordinates; none
    // (the default): one display, the whole screen size.
    void SetWorkAreas(std::vector<TRect> areas) { FWorkAreas = std::move(areas); }

    // ---- Recorded services

    // Every MessageBeep type in order (MB_OK: the default beep).
    const std::vector<UINT>& Beeps() const { return FBeeps; }
    int BeepCount() const { return static_cast<int>(FBeeps.size()); }
    int BeepCount(UINT type) const;
    const std::vector<THeadlessMessageBox>& MessageBoxes() const { return FMessageBoxes; }
    // The answers the next message boxes give, in order. Without one a box
    // answers with its first button (IDOK, IDYES, IDABORT or IDRETRY).
    void QueueMessageBoxAnswer(int id) { FAnswers.push_back(id); }

    // ---- Windows

    const std::vector<THeadlessWindow*>& Windows() const { return FWindows; }
    // The window of `form`, or null while it has none.
    THeadlessWindow* WindowOf(const TCustomForm* form) const;
    // Paints the whole of `form`'s window; raises EInvalidOperation when it has none.
    THeadlessCanvas& Paint(const TCustomForm* form, THeadlessRaster raster = hrNone);

    // ---- Input: through the input dispatcher, then the posted messages.
    // Mouse positions are in `control`'s client coordinates; the cursor moves
    // there first.

    void KeyDown(Word key, TShiftState shift = {});
    void KeyUp(Word key, TShiftState shift = {});
    void KeyChar(Char ch);
    // Key down, the character the key types (if any), key up.
    void PressKey(Word key, TShiftState shift = {});
    // Each code unit as key down, character, key up: letters, digits, space,
    // Enter (CR), Tab and Backspace with their own keys (capitals with
    // Shift), everything else with VK_PACKET.
    void TypeText(StringView text);

    void MouseDown(TControl* control, int x, int y, TMouseButton button = mbLeft, TShiftState shift = {});
    void MouseMove(TControl* control, int x, int y, TShiftState shift = {});
    void MouseUp(TControl* control, int x, int y, TMouseButton button = mbLeft, TShiftState shift = {});
    // Move, press, release.
    void Click(TControl* control, int x, int y, TMouseButton button = mbLeft, TShiftState shift = {});
    // Move, press, release, press with ssDouble, release.
    void DblClick(TControl* control, int x, int y);
    void Wheel(TControl* control, int x, int y, int delta, TShiftState shift = {},
               TWheelAxis axis = TWheelAxis::Vertical);
    // A press outside every window of the application: the active form is
    // deactivated, as the window system does when another program is clicked.
    void ClickOutside(TPoint screenPos);

private:
    friend class THeadlessWindow;

    // The form under `control` and the point in that form's client coordinates.
    TCustomForm& Locate(TControl* control, int x, int y, TPoint& formPos);
    void Delivered();

    THeadlessTextLayout FLayout;
    std::int64_t FNow = 0;
    std::int64_t FTimerRequest = -1;
    int FWakeUps = 0;
    bool FQuitRequested = false;
    String FClipboard;
    std::vector<UINT> FBeeps;
    std::vector<THeadlessMessageBox> FMessageBoxes;
    std::deque<int> FAnswers;
    TSize FScreen{1024, 768};
    std::vector<TRect> FWorkAreas;
    TPoint FCursor;
    std::vector<THeadlessWindow*> FWindows;
};

}  // namespace zelan
