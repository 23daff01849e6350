/*
 * Implements the test window system and its windows, which exist only as records. Each window adds
 * itself to the system's window list on construction and removes itself on destruction. Invalidate
 * grows a pending rectangle, and Update or Paint hands a new canvas to the host's WindowPaint and
 * keeps it as the last paint. The system installs itself when it is constructed, records beeps and
 * message boxes, and moves a clock that only AdvanceTime and SkipTime change, running the
 * application's timers and posted messages along the way.
 */
#include "framework/backends/headless/HeadlessWindowSystem.h"

#include <algorithm>

#include "framework/rtl/Exceptions.h"

namespace zelan {

// ---- THeadlessWindow ------------------------------------------------------------------

THeadlessWindow::THeadlessWindow(THeadlessWindowSystem& system, IWindowHost& host, const TNativeWindowParams& params)
    : FSystem(system), FHost(host), FParams(params) {
    // The list holds raw pointers, so the destructor must erase this again or Windows() would hand
    // out a dangling one.
    FSystem.FWindows.push_back(this);
}

THeadlessWindow::~THeadlessWindow() {
    auto& list = FSystem.FWindows;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void THeadlessWindow::SetParams(const TNativeWindowParams& params) { FParams = params; }

void THeadlessWindow::SetBounds(const TRect& bounds) { FParams.Bounds = bounds; }

void THeadlessWindow::Show(bool activate) {
    FVisible = true;
    if (activate) ++FActivateRequests;
}

void THeadlessWindow::Hide() { FVisible = false; }

void THeadlessWindow::Activate() { ++FActivateRequests; }

void THeadlessWindow::Invalidate(const TRect& rect) { FInvalid = UnionRect(FInvalid, rect); }

// Paints only when something was invalidated since the last paint.
void THeadlessWindow::Update() {
    if (!IsRectEmpty(FInvalid)) PaintRect(FInvalid, hrNone);
}

THeadlessCanvas& THeadlessWindow::Paint(THeadlessRaster raster) {
    return PaintRect(TRect{0, 0, FParams.Bounds.Width(), FParams.Bounds.Height()}, raster);
}

THeadlessCanvas& THeadlessWindow::PaintRect(TRect rect, THeadlessRaster raster) {
    // The canvas always covers the whole client area; `rect` only tells the host which part to
    // paint.
    auto canvas = std::make_unique<THeadlessCanvas>(TSize{FParams.Bounds.Width(), FParams.Bounds.Height()}, raster);
    // Cleared before the host paints, so anything the host invalidates while painting is kept for
    // the next Update.
    FInvalid = TRect{};
    ++FPaintCount;
    FHost.WindowPaint(*canvas, rect);
    // Replacing the last paint destroys the previous canvas, so a reference returned by an earlier
    // paint is only good until the next one.
    FLastPaint = std::move(canvas);
    return *FLastPaint;
}

// ---- THeadlessWindowSystem --------------------------------------------------------------

THeadlessWindowSystem::THeadlessWindowSystem() { SetWindowSystem(this); }

THeadlessWindowSystem::~THeadlessWindowSystem() {
    // Uninstalls only while this is still the installed system, so a system installed later stays
    // in place.
    if (WindowSystemInstalled() && &WindowSystem() == this) SetWindowSystem(nullptr);
}

std::unique_ptr<INativeWindow> THeadlessWindowSystem::CreateNativeWindow(IWindowHost& host,
                                                                         const TNativeWindowParams& params) {
    return std::make_unique<THeadlessWindow>(*this, host, params);
}

std::unique_ptr<TCanvas> THeadlessWindowSystem::CreateCanvas(TSize size) {
    return std::make_unique<THeadlessCanvas>(size);
}

void THeadlessWindowSystem::Run() { Application->ProcessMessages(); }

int THeadlessWindowSystem::MessageBox(const String& text, const String& caption, UINT flags) {
    FMessageBoxes.push_back(THeadlessMessageBox{text, caption, flags});
    // Queued answers come first, oldest first, whatever buttons the box has.
    if (!FAnswers.empty()) {
        const int answer = FAnswers.front();
        FAnswers.pop_front();
        return answer;
    }
    // The low four bits select the button set, e.g. MB_YESNOCANCEL | MB_ICONQUESTION answers
    // IDYES.
    switch (flags & 0xF) {
        case MB_ABORTRETRYIGNORE: return IDABORT;
        case MB_YESNO:
        case MB_YESNOCANCEL: return IDYES;
        case MB_RETRYCANCEL: return IDRETRY;
        default: return IDOK;
    }
}

TRect THeadlessWindowSystem::WorkAreaAt(TPoint point) {
    if (FWorkAreas.empty()) return IWindowSystem::WorkAreaAt(point);
    // The area holding the point, else the nearest one.
    const TRect* best = &FWorkAreas.front();
    // -1 means no area has been measured yet.
    long long bestDistance = -1;
    for (const TRect& area : FWorkAreas) {
        // Right and Bottom are exclusive, so the last column is Right - 1: for an area from 0 to
        // 1024 and X = 1100, dx = 77. Inside an area the distance is 0, and the strict < below
        // keeps the first such area.
        const long long dx = std::max({area.Left - point.X, 0, point.X - (area.Right - 1)});
        const long long dy = std::max({area.Top - point.Y, 0, point.Y - (area.Bottom - 1)});
        const long long distance = dx * dx + dy * dy;
        if (bestDistance < 0 || distance < bestDistance) {
            best = &area;
            bestDistance = distance;
        }
    }
    return *best;
}

int THeadlessWindowSystem::BeepCount(UINT type) const {
    return static_cast<int>(std::count(FBeeps.begin(), FBeeps.end(), type));
}

void THeadlessWindowSystem::AdvanceTime(std::int64_t ms) {
    // A negative `ms` counts as 0.
    const std::int64_t end = FNow + std::max<std::int64_t>(ms, 0);
    // Delivers pending messages first, so timers they start are already scheduled.
    Application->ProcessMessages();
    // A negative due time means no timer is pending. With timers at 150 and 300 and
    // AdvanceTime(400) from 0, the clock stands at 150, then 300, then ends at 400. A repeating
    // timer every 150 ms would next fall at 450 and would not run.
    for (std::int64_t due = Application->NextTimerDue(); due >= 0 && due <= end; due = Application->NextTimerDue()) {
        // A timer made late by SkipTime runs at the current time, so the clock never goes back.
        FNow = std::max(FNow, due);
        Application->RunDueTimers();
        Application->ProcessMessages();
    }
    FNow = end;
}

THeadlessWindow* THeadlessWindowSystem::WindowOf(const TCustomForm* form) const {
    // Null when the form has no native window or its window comes from another backend.
    return form != nullptr ? dynamic_cast<THeadlessWindow*>(form->NativeWindow()) : nullptr;
}

THeadlessCanvas& THeadlessWindowSystem::Paint(const TCustomForm* form, THeadlessRaster raster) {
    THeadlessWindow* window = WindowOf(form);
    if (window == nullptr) throw EInvalidOperation(u"The form has no window to paint");
    return window->Paint(raster);
}

}  // namespace zelan
