#pragma once
// Forms (the top-level windows), the application with its message queue and
// timers, the screen and the mouse.
//
// A form gets its window from the window system when it is first shown.
// Activation follows the window system's rule: showing a form activates it;
// hiding (or freeing) the active form activates the most recently active
// visible form; a press on an inactive form activates it first. Deactivation
// runs the old form's OnDeactivate before the new form's OnActivate, and the
// new form then gives the keyboard focus back to its active control (entry
// events run only when that control changes).
//
// Closing: Close asks OnCloseQuery, then OnClose with the action the form
// proposes (caHide; caFree for nothing); caHide hides, caFree releases,
// caMinimize hides (there is no task bar to minimise to), caNone keeps the
// form. A close request (WM_CLOSE) posted to the form's handle closes it
// after the event being handled. Release frees the form the same way: after
// the current message, from the queue.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "framework/classes/FormData.h"
#include "framework/ui/Controls.h"
#include "framework/ui/Input.h"
#include "framework/ui/Platform.h"
#include "framework/ui/ScrollingWinControl.h"

namespace zelan {

ZELAN_ENUM(TFormBorderStyle, std::uint8_t, bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow)
ZELAN_ENUM(TFormStyle, std::uint8_t, fsNormal, fsStayOnTop)
// Which window a form stays above: none (pmNone), the active form when it is
// shown (pmAuto), or PopupParent (pmExplicit).
ZELAN_ENUM(TPopupMode, std::uint8_t, pmNone, pmAuto, pmExplicit)

class THintController;
struct THintInfo;
// The application's last word on a hint (Hint.h): rewrite it, or refuse (CanShow = false).
using TShowHintEvent = std::function<void(String& HintStr, bool& CanShow, THintInfo& HintInfo)>;

// A form scrolls its content when it does not fit (AutoScroll, on by
// default; see ScrollingWinControl.h), the vertical bar at the left when its
// alignment is right to left.
class TCustomForm : public TScrollingWinControl, public IWindowHost {
    ZELAN_COMPONENT(TCustomForm, TScrollingWinControl)

public:
    // A form without form data: hidden, 320 x 240, colour clBtnFace.
    explicit TCustomForm(TComponent* AOwner);
    // Raises OnDestroy (the derived classes' destructors have run by then),
    // then frees the children and the window.
    ~TCustomForm() override;
    static void DefineProperties(TPropertyDefiner<TCustomForm>& p);

    const String& GetCaption() const { return GetText(); }
    void SetCaption(const String& value);
    TFormBorderStyle GetBorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TFormBorderStyle value);
    TFormStyle GetFormStyle() const { return FFormStyle; }
    void SetFormStyle(TFormStyle value);
    TPopupMode GetPopupMode() const { return FPopupMode; }
    void SetPopupMode(TPopupMode value) { FPopupMode = value; }
    TCustomForm* GetPopupParent() const { return FPopupParent.Get(); }
    // Also sets PopupMode to pmExplicit (pmNone for null).
    void SetPopupParent(TCustomForm* value);
    // The form's OnKeyDown, OnKeyPress and OnKeyUp see keys before its controls.
    bool GetKeyPreview() const { return FKeyPreview; }
    void SetKeyPreview(bool value) { FKeyPreview = value; }
    // Adds CS_* flags to the window's class style (CS_DROPSHADOW for a
    // drop-down); applied to the window at once when it exists.
    void AddWindowClassStyle(UINT style);
    // Cuts the window to the polygon `outline` (client coordinates); an empty
    // outline gives the whole rectangle back. Applied at once when the window
    // exists.
    void SetWindowShape(std::vector<TPoint> outline);
    // False for a form whose window has WS_EX_NOACTIVATE (balloons and other
    // tips): showing it or pressing on it leaves the active form and the
    // focus where they are, and it is never handed the activation.
    bool Activates() const { return (WindowParams().ExStyle & WS_EX_NOACTIVATE) == 0; }

    // The control that has (or gets, when the form is activated) the focus.
    TWinControl* GetActiveControl() const { return FActiveControl.Get(); }
    // Raises EInvalidOperation when `value` is not on this form or cannot
    // take the focus (except while loading).
    void SetActiveControl(TWinControl* value);
    // The control that received the last entry event, or null.
    TWinControl* FocusedControl() const { return FFocusedControl.Get(); }
    // True while this is the active form.
    bool Active() const { return FActive; }

    // Activates the form (raises EInvalidOperation when it is hidden or disabled).
    void SetFocus() override;
    // Show makes the form visible and active (OnShow, then activation).
    void Show();
    // OnHide, then the window goes; the next form becomes active.
    void Hide();
    void Close();
    // OnCloseQuery's answer (true without a handler).
    virtual bool CloseQuery();
    // Frees the form after the message being handled now.
    void Release();

    // Moves the focus to `Control` (null: the form itself): CM_EXIT to the
    // old focused control and its parents up to the first parent the two
    // share, then CM_ENTER from below that parent down to `Control`. Returns
    // false when a handler moved the focus elsewhere meanwhile.
    bool SetFocusedControl(TWinControl* Control);
    // Forgets `Control` (and what it holds) as the active and focused
    // control. `Removing`: it leaves the form, no exit events run.
    void DefocusControl(TWinControl* Control, bool Removing);

    // ---- IWindowHost
    void WindowPaint(TCanvas& canvas, const TRect& dirty) override;
    void WindowBoundsChanged(const TRect& bounds) override;
    void WindowActivationChanged(bool active) override;
    void WindowCloseRequested() override;

    // Paints the window's invalid part now.
    void Update() override;
    // Showing a form creates its window and activates it; hiding hands the
    // activation on. While loading, only the flag is stored.
    void SetVisible(bool value) override;
    // Moves the window too.
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

    // The window-system window while the handle exists, else null.
    INativeWindow* NativeWindow() const { return FNativeWindow.get(); }
    // As TCustomControl::Canvas: the window's canvas during Paint.
    TCanvas* Canvas() const { return FCanvas.Get(); }

    // ---- Events
    const TNotifyEvent& GetOnActivate() const { return FOnActivate; }
    void SetOnActivate(TNotifyEvent value) { FOnActivate = std::move(value); }
    const TNotifyEvent& GetOnDeactivate() const { return FOnDeactivate; }
    void SetOnDeactivate(TNotifyEvent value) { FOnDeactivate = std::move(value); }
    const TCloseEvent& GetOnClose() const { return FOnClose; }
    void SetOnClose(TCloseEvent value) { FOnClose = std::move(value); }
    const TCloseQueryEvent& GetOnCloseQuery() const { return FOnCloseQuery; }
    void SetOnCloseQuery(TCloseQueryEvent value) { FOnCloseQuery = std::move(value); }
    const TNotifyEvent& GetOnShow() const { return FOnShow; }
    void SetOnShow(TNotifyEvent value) { FOnShow = std::move(value); }
    const TNotifyEvent& GetOnHide() const { return FOnHide; }
    void SetOnHide(TNotifyEvent value) { FOnHide = std::move(value); }
    const TNotifyEvent& GetOnCreate() const { return FOnCreate; }
    void SetOnCreate(TNotifyEvent value) { FOnCreate = std::move(value); }
    const TNotifyEvent& GetOnDestroy() const { return FOnDestroy; }
    void SetOnDestroy(TNotifyEvent value) { FOnDestroy = std::move(value); }

protected:
    friend class TScreen;

    // Reads form data into this form (its class must be the data's), then
    // raises OnCreate. A form class with a form file calls it from its
    // constructor.
    void ReadFormData(std::string_view data, const TReadOptions& options = {});

    void InvalidateRect(const TRect& rect) override;
    // What the form paints itself, over its background and under its children.
    virtual void Paint() {}
    void PaintWindow(TCanvas& canvas) override;

    void Dispatch(TMessage& Message) override;
    void CreateParams(TCreateParams& Params) override;
    void CreateWnd() override;
    void DestroyWnd() override;

    virtual void WMClose(TMessage& Message);
    virtual void WMActivate(TMessage& Message);
    // Tab and the arrows move the focus; the rest is offered to the controls.
    void CMDialogKey(TMessage& Message) override;

    virtual void Activate();
    virtual void Deactivate();
    virtual void DoShow();
    virtual void DoHide();
    virtual void DoClose(TCloseAction& Action);
    virtual void DoCreate();
    virtual void DoDestroy();

private:
    void SetActive(bool value);
    TNativeWindowParams NativeParams() const;
    void UpdateNativeParams();

    TFormBorderStyle FBorderStyle = bsSizeable;
    TFormStyle FFormStyle = fsNormal;
    TPopupMode FPopupMode = pmNone;
    TComponentRef<TCustomForm> FPopupParent{this};
    bool FKeyPreview = false;
    UINT FExtraClassStyle = 0;
    std::vector<TPoint> FWindowShape;
    bool FActive = false;
    // The window is on the screen (Visible may be set while loading before it is).
    bool FShowing = false;
    TControlRef<TWinControl> FActiveControl;
    TControlRef<TWinControl> FFocusedControl;
    std::uint64_t FFocusMoves = 0;
    std::unique_ptr<INativeWindow> FNativeWindow;
    TControlCanvas FCanvas;

    TNotifyEvent FOnActivate;
    TNotifyEvent FOnDeactivate;
    TCloseEvent FOnClose;
    TCloseQueryEvent FOnCloseQuery;
    TNotifyEvent FOnShow;
    TNotifyEvent FOnHide;
    TNotifyEvent FOnCreate;
    TNotifyEvent FOnDestroy;
};

// The form class form files name.
class TForm : public TCustomForm {
    ZELAN_COMPONENT(TForm, TCustomForm)

public:
    explicit TForm(TComponent* AOwner) : TCustomForm(AOwner) {}
};

// The display and the forms on it.
class TScreen : public TComponent {
    ZELAN_COMPONENT(TScreen, TComponent)

public:
    explicit TScreen(TComponent* AOwner) : TComponent(AOwner) {}

    // The size of the primary display (0 x 0 without a window system).
    int Width() const;
    int Height() const;
    TCustomForm* ActiveForm() const { return FActiveForm.Get(); }
    // The focused control of the active form, or null.
    TWinControl* ActiveControl() const;
    // Forms in activation order: the active (or last active) form first.
    int FormCount() const { return static_cast<int>(FForms.size()); }
    // Raises EListError outside 0..FormCount()-1.
    TCustomForm* Forms(int index) const;

    // Makes `form` (null: none) the active form: WM_ACTIVATE (WA_INACTIVE)
    // to the old one, then WM_ACTIVATE to the new one, which takes the focus.
    void SetActiveForm(TCustomForm* form, WPARAM how = WA_ACTIVE);

private:
    friend class TCustomForm;

    void AddForm(TCustomForm* form);
    void RemoveForm(TCustomForm* form);
    // The form a hidden or freed active form hands the activation to.
    TCustomForm* NextActiveForm(const TCustomForm* leaving) const;

    std::vector<TCustomForm*> FForms;
    TControlRef<TCustomForm> FActiveForm;
};

// The mouse pointer.
class TMouse {
public:
    // The cursor in screen coordinates (0, 0 without a window system).
    TPoint CursorPos() const;
    void SetCursorPos(TPoint pos);
};

// The application: the posted-message queue, the timers on the
// application's clock, the input dispatcher and the modal services.
class TApplication : public TComponent {
    ZELAN_COMPONENT(TApplication, TComponent)

public:
    using TTimerId = std::uint64_t;

    explicit TApplication(TComponent* AOwner);
    ~TApplication() override;

    // ---- Forms and the loop

    // Creates a form of class `formClass` owned by the application; the
    // first one becomes the main form.
    TCustomForm* CreateForm(TComponentClass formClass);
    TCustomForm* MainForm() const { return FMainForm.Get(); }
    // Shows the main form and runs the window system's loop until Terminate.
    void Run();
    // Ends Run; closing the main form does this too.
    void Terminate();
    bool Terminated() const { return FTerminated; }
    // The application's name, the caption of its message boxes.
    const String& Title() const { return FTitle; }
    void SetTitle(const String& value) { FTitle = value; }

    // ---- Posted messages

    // Queues the message for the window with handle `hWnd`; it is delivered
    // by ProcessMessages, after the event being handled. Returns false for a
    // handle no window has. A window that is gone by delivery time gets nothing.
    bool PostMessage(HWND hWnd, UINT Msg, WPARAM WParam = 0, LPARAM LParam = 0);
    // Delivers every queued message, including those posted meanwhile, in order.
    void ProcessMessages();
    int PendingMessageCount() const { return static_cast<int>(FQueue.size()); }

    // ---- Timers on the window system's clock

    // Calls `callback` every `intervalMs` milliseconds (at least 1) from now
    // on, until StopTimer. Returns the timer's id.
    TTimerId StartTimer(int intervalMs, std::function<void()> callback);
    // Stopping an unknown or stopped timer does nothing.
    void StopTimer(TTimerId id);
    // Runs every timer that is due now, once each, earliest first (timers due
    // at the same time in the order they were started). A periodic timer is
    // due again one interval after the time it was due; if that has passed
    // too, one interval after now (missed ticks are not made up).
    void RunDueTimers();
    // The clock time of the next timer, or -1 when none runs.
    std::int64_t NextTimerDue() const;
    // TickCount of the window system.
    std::int64_t TickCount() const;

    // ---- Services

    // A modal message box; returns the IDxxx of the chosen button.
    int MessageBox(const String& Text, const String& Caption, UINT Flags = MB_OK);
    TInputDispatcher& Input() { return FInput; }

    // ---- Hints (Hint.h)

    // Whether any hint shows at all (true).
    bool GetShowHint() const { return FShowHint; }
    void SetShowHint(bool value);
    // Milliseconds the mouse rests on a control before its hint shows (500).
    int GetHintPause() const { return FHintPause; }
    void SetHintPause(int value) { FHintPause = value < 0 ? 0 : value; }
    // The pause when another control's hint was showing as the mouse came (50).
    int GetHintShortPause() const { return FHintShortPause; }
    void SetHintShortPause(int value) { FHintShortPause = value < 0 ? 0 : value; }
    // Milliseconds a hint shows before it hides by itself (2500; 0: until the mouse goes).
    int GetHintHidePause() const { return FHintHidePause; }
    void SetHintHidePause(int value) { FHintHidePause = value < 0 ? 0 : value; }
    const TShowHintEvent& GetOnShowHint() const { return FOnShowHint; }
    void SetOnShowHint(TShowHintEvent value) { FOnShowHint = std::move(value); }
    THintController& Hints();
    // Hides the hint showing now (it stays hidden until the mouse goes to another control).
    void CancelHint();

    // Forgets queued messages, the timers' schedule on the old window system
    // and the input state; SetWindowSystem calls it.
    void WindowSystemChanged();

private:
    struct TPosted {
        HWND Window;
        TMessage Message;
    };
    struct TTimerEntry {
        TTimerId Id;
        std::int64_t Due;
        int Interval;
        std::function<void()> Callback;
    };

    void ScheduleNextTimer();
    TTimerEntry* FindTimer(TTimerId id);

    std::deque<TPosted> FQueue;
    std::vector<TTimerEntry> FTimers;
    TTimerId FNextTimerId = 1;
    TInputDispatcher FInput;
    TControlRef<TCustomForm> FMainForm;
    bool FTerminated = false;
    String FTitle;
    bool FShowHint = true;
    int FHintPause = 500;
    int FHintShortPause = 50;
    int FHintHidePause = 2500;
    TShowHintEvent FOnShowHint;
    std::unique_ptr<THintController> FHints;
};

extern TApplication* Application;
extern TScreen* Screen;
extern TMouse* Mouse;

// Classic entry points.
bool PostMessage(HWND hWnd, UINT Msg, WPARAM WParam = 0, LPARAM LParam = 0);
// Performs the message on the window with that handle; 0 when there is none.
LRESULT SendMessage(HWND hWnd, UINT Msg, WPARAM WParam = 0, LPARAM LParam = 0);
// Plays the system sound `type` (MB_OK: the default beep).
void MessageBeep(UINT type);
// The default beep.
void Beep();
bool GetCursorPos(TPoint& pos);

}  // namespace zelan
