/*
 * Holds the process-wide Application, Screen and Mouse objects and the services they give on top
 * of the installed window system. TScreen keeps its forms with the active one first, and
 * SetActiveForm deactivates the old form before activating the new one, giving up when a callback
 * on the way changes the outcome. TApplication keeps a first-in first-out queue of posted
 * messages, drained by ProcessMessages, and a timer list whose earliest due tick is passed to the
 * window system. WindowSystemChanged resets both when a new window system is installed, and the
 * classic free functions route to Application or to the control found for a handle.
 */
#include <algorithm>

#include "framework/classes/ClassRegistry.h"
#include "framework/classes/GlobalRoots.h"
#include "framework/ui/DropDown.h"
#include "framework/ui/Forms.h"
#include "framework/ui/Hint.h"
#include "framework/rtl/Exceptions.h"
#include "framework/rtl/SysUtils.h"

namespace zelan {

ZELAN_IMPLEMENT_CLASS(TScreen)
ZELAN_IMPLEMENT_CLASS(TApplication)

// Made once and never destroyed: forms a host leaves behind at exit keep a
// valid application and screen to unregister from.
TApplication* Application = new TApplication(nullptr);
TScreen* Screen = new TScreen(Application);
TMouse* Mouse = new TMouse;

// ---- TScreen -------------------------------------------------------------------------------

int TScreen::Width() const { return WindowSystemInstalled() ? WindowSystem().ScreenSize().cx : 0; }

int TScreen::Height() const { return WindowSystemInstalled() ? WindowSystem().ScreenSize().cy : 0; }

TWinControl* TScreen::ActiveControl() const {
    const TCustomForm* form = ActiveForm();
    return form != nullptr ? form->FocusedControl() : nullptr;
}

TCustomForm* TScreen::Forms(int index) const {
    // The message carries the bad index: Forms(3) with two forms reports 3.
    if (index < 0 || index >= FormCount()) throw EListError(u"List index out of bounds (" + IntToStr(index) + u")");
    return FForms[static_cast<std::size_t>(index)];
}

void TScreen::AddForm(TCustomForm* form) { FForms.push_back(form); }

void TScreen::RemoveForm(TCustomForm* form) {
    FForms.erase(std::remove(FForms.begin(), FForms.end(), form), FForms.end());
    // NextActiveForm skips the leaving form; if no other showing form can activate, the active
    // form becomes null and the hint is cancelled.
    if (form->FActive) {
        // The form is going: it hears nothing more; the next one takes over.
        form->FActive = false;
        SetActiveForm(NextActiveForm(form));
    }
}

TCustomForm* TScreen::NextActiveForm(const TCustomForm* leaving) const {
    // The list is kept in activation order, so the first match is the most recently active other
    // form that is showing and can activate.
    for (TCustomForm* f : FForms)
        if (f != leaving && f->FShowing && f->Activates()) return f;
    return nullptr;
}

void TScreen::SetActiveForm(TCustomForm* form, WPARAM how) {
    TCustomForm* old = FActiveForm.Get();
    // A pop-up that never activates (WS_EX_NOACTIVATE) is never the active form.
    if (old == form || (form != nullptr && !form->Activates())) return;
    // target tells whether the form outlived the drop-down and hint calls below; if it did not, or
    // those calls changed the active form, this activation is given up.
    TControlRef<TCustomForm> target(form);
    TDropDown::ActivationMoving(old, form);
    if (form == nullptr) Application->CancelHint();
    if (FActiveForm.Get() != old || (form != nullptr && !target)) return;
    FActiveForm = form;
    if (form != nullptr) {
        // Moved to the front, which keeps the list most-recent-first for NextActiveForm.
        FForms.erase(std::remove(FForms.begin(), FForms.end(), form), FForms.end());
        FForms.insert(FForms.begin(), form);
    }
    if (old != nullptr) {
        old->Perform(WM_ACTIVATE, WA_INACTIVE);
        // A deactivation handler may have activated something else meanwhile.
        if (FActiveForm.Get() != form) return;
    }
    if (TCustomForm* f = target.Get()) {
        if (f->NativeWindow() != nullptr) f->NativeWindow()->Activate();
        f->Perform(WM_ACTIVATE, how);
    }
}

// ---- TMouse --------------------------------------------------------------------------------

TPoint TMouse::CursorPos() const { return WindowSystemInstalled() ? WindowSystem().CursorPos() : TPoint{}; }

void TMouse::SetCursorPos(TPoint pos) {
    if (WindowSystemInstalled()) WindowSystem().SetCursorPos(pos);
}

// ---- TApplication: forms and loop -------------------------------------------------------------

TApplication::TApplication(TComponent* AOwner) : TComponent(AOwner) {
    // A reference in form data that can never resolve is shown, not dropped.
    SetUnresolvedReferenceHandler([](const TPendingReference& reference) {
        // With no window system there is nowhere to show the problem, so the handler returns
        // false; otherwise it shows an error box and returns true.
        if (!WindowSystemInstalled()) return false;
        WindowSystem().MessageBox(reference.Problem, u"Error", MB_OK | MB_ICONERROR);
        return true;
    });
}

TApplication::~TApplication() = default;

// ---- TApplication: hints ------------------------------------------------------------------------

THintController& TApplication::Hints() {
    // Created on first use; CancelHint never creates it.
    if (FHints == nullptr) FHints = std::make_unique<THintController>();
    return *FHints;
}

void TApplication::SetShowHint(bool value) {
    FShowHint = value;
    if (!value) CancelHint();
}

void TApplication::CancelHint() {
    if (FHints != nullptr) FHints->Cancel();
}

TCustomForm* TApplication::CreateForm(TComponentClass formClass) {
    // The application owns each form it creates. A class that is not a form is deleted before the
    // throw, and only the first form created becomes the main form.
    TComponent* made = formClass->Create(this);
    auto* form = dynamic_cast<TCustomForm*>(made);
    if (form == nullptr) {
        delete made;
        throw EInvalidOperation(formClass->ClassName() + u" is not a form class");
    }
    if (FMainForm.Get() == nullptr) FMainForm = form;
    return form;
}

void TApplication::Run() {
    if (TCustomForm* form = FMainForm.Get()) form->Show();
    // A Terminate called before Run, for example while forms were being created, keeps the loop
    // from starting.
    if (!FTerminated) WindowSystem().Run();
}

void TApplication::Terminate() {
    FTerminated = true;
    if (WindowSystemInstalled()) WindowSystem().Quit();
}

// ---- TApplication: posted messages ---------------------------------------------------------------

bool TApplication::PostMessage(HWND hWnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
    // Only handles that resolve to a control are queued. The window system is woken so the queue
    // gets drained.
    if (FindControl(hWnd) == nullptr) return false;
    FQueue.push_back(TPosted{hWnd, TMessage{Msg, WParam, LParam, 0}});
    if (WindowSystemInstalled()) WindowSystem().WakeUp();
    return true;
}

void TApplication::ProcessMessages() {
    while (!FQueue.empty()) {
        // Each entry is copied out before Perform, which may post more; those are handled in the
        // same call, because the loop runs until the queue is empty.
        TPosted posted = FQueue.front();
        FQueue.pop_front();
        // Handles are looked up again at delivery, so messages for controls gone since posting are
        // dropped.
        TWinControl* target = FindControl(posted.Window);
        if (target == nullptr) continue;
        // Release: the form is freed here, outside any of its own handlers.
        if (posted.Message.Msg == CM_RELEASE) {
            if (auto* form = dynamic_cast<TCustomForm*>(target)) delete form;
            continue;
        }
        target->Perform(posted.Message);
    }
}

// ---- TApplication: timers ---------------------------------------------------------------------------

std::int64_t TApplication::TickCount() const { return WindowSystemInstalled() ? WindowSystem().TickCount() : 0; }

TApplication::TTimerId TApplication::StartTimer(int intervalMs, std::function<void()> callback) {
    // Intervals below 1 ms become 1, and ids only grow: StartTimer(0) makes a timer due one tick
    // from now.
    const int interval = std::max(intervalMs, 1);
    const TTimerId id = FNextTimerId++;
    FTimers.push_back(TTimerEntry{id, TickCount() + interval, interval, std::move(callback)});
    ScheduleNextTimer();
    return id;
}

void TApplication::StopTimer(TTimerId id) {
    // An unknown id is ignored.
    const auto it = std::find_if(FTimers.begin(), FTimers.end(), [id](const TTimerEntry& e) { return e.Id == id; });
    if (it == FTimers.end()) return;
    FTimers.erase(it);
    ScheduleNextTimer();
}

TApplication::TTimerEntry* TApplication::FindTimer(TTimerId id) {
    const auto it = std::find_if(FTimers.begin(), FTimers.end(), [id](const TTimerEntry& e) { return e.Id == id; });
    return it == FTimers.end() ? nullptr : &*it;
}

void TApplication::RunDueTimers() {
    const std::int64_t now = TickCount();
    // The due timers are collected and sorted by due tick, then id, before any runs, so the oldest
    // runs first. Each is found again by id, because a callback may stop or start timers.
    std::vector<std::pair<std::int64_t, TTimerId>> due;
    for (const TTimerEntry& e : FTimers)
        if (e.Due <= now) due.emplace_back(e.Due, e.Id);
    std::sort(due.begin(), due.end());
    for (const auto& [when, id] : due) {
        TTimerEntry* e = FindTimer(id);
        if (e == nullptr || e->Due > now) continue;
        e->Due += e->Interval;
        // Missed ticks are not replayed: with interval 100, due 1000 and now 1350, the next due
        // tick 1100 is still past, so it becomes 1450.
        if (e->Due <= now) e->Due = now + e->Interval;
        // A copy: the callback may stop its own timer.
        const std::function<void()> callback = e->Callback;
        callback();
    }
    ScheduleNextTimer();
}

std::int64_t TApplication::NextTimerDue() const {
    // -1 means no timers at all; otherwise the result is the earliest due tick.
    std::int64_t next = -1;
    for (const TTimerEntry& e : FTimers)
        if (next < 0 || e.Due < next) next = e.Due;
    return next;
}

void TApplication::ScheduleNextTimer() {
    if (WindowSystemInstalled()) WindowSystem().ScheduleTimers(NextTimerDue());
}

// ---- TApplication: services ------------------------------------------------------------------------

int TApplication::MessageBox(const String& Text, const String& Caption, UINT Flags) {
    return WindowSystem().MessageBox(Text, Caption, Flags);
}

void TApplication::WindowSystemChanged() {
    // Posts to the old system are dropped, and every timer restarts a full interval from the new
    // clock.
    FQueue.clear();
    FInput.Reset();
    FTerminated = false;
    // The old clock means nothing to the new window system: count afresh.
    const std::int64_t now = TickCount();
    for (TTimerEntry& e : FTimers) e.Due = now + e.Interval;
    ScheduleNextTimer();
}

// ---- Classic entry points ------------------------------------------------------------------------------

bool PostMessage(HWND hWnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
    return Application->PostMessage(hWnd, Msg, WParam, LParam);
}

LRESULT SendMessage(HWND hWnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
    TWinControl* target = FindControl(hWnd);
    // Delivered at once through Perform; an unknown handle yields 0.
    return target != nullptr ? target->Perform(Msg, WParam, LParam) : 0;
}

void MessageBeep(UINT type) {
    if (WindowSystemInstalled()) WindowSystem().Beep(type);
}

void Beep() { MessageBeep(MB_OK); }

bool GetCursorPos(TPoint& pos) {
    pos = Mouse->CursorPos();
    // Without a window system pos is the origin and the result is false.
    return WindowSystemInstalled();
}

}  // namespace zelan
