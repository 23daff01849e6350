#pragma once
// Hover hints: the small window that tells what a control is for.
//
// When the mouse comes to rest on a control whose ShowHint is on (ShowHint,
// or its parent's through ParentShowHint) and the application's ShowHint is
// on, the hint shows after Application->HintPause() milliseconds (500), or
// HintShortPause() (50) when another control's hint was showing as the mouse
// came. It hides after HintHidePause() (2500; 0: never), when the mouse goes
// to another control (whose hint then follows) or leaves the window, and on
// any mouse press or key; hidden so, it does not come back until the mouse
// goes to another control. Nothing runs on the clock unless a hint is about
// to show or showing.
//
// The text: the control's Hint, else the first non-empty Hint of its
// parents; several lines with CR/LF. Before showing, the control receives
// CM_HINTSHOW (LParam: THintInfo*; it may rewrite the text, the place or the
// hide time, and refuse with Result 1), then the application's OnShowHint
// runs. While the hint shows, each mouse move over the control asks again, so
// a control that rewrites its Hint (or answers CM_HINTSHOW differently) as the
// mouse moves over it (a date edit spelling the date under the mouse) has the
// shown text follow.
//
// The window: a borderless, non-activating pop-up (a tool-tip window on Qt),
// just below the mouse pointer, inside the work area of its display (above
// the pointer when there is no room below); in the hint font (Persian
// capable), on clInfoBk, right-aligned and read right to left when the
// control reads right to left, its right edge then at the pointer.

#include <cstdint>
#include <functional>

#include "framework/graphics/Canvas.h"
#include "framework/ui/Forms.h"

namespace zelan {

struct THintInfo {
    TControl* HintControl = nullptr;
    // The mouse pointer, screen coordinates.
    TPoint CursorPos;
    // Where the hint window goes: its top-left corner (top-right when the
    // text reads right to left), screen coordinates. Kept inside the work area.
    TPoint HintPos;
    // Lines wider than this wrap at spaces.
    int HintMaxWidth = 0;
    String HintStr;
    // Milliseconds before the hint hides by itself; 0: it stays.
    int HideTimeout = 0;
    bool RightToLeft = false;
};

class THintWindow : public TCustomForm {
    ZELAN_COMPONENT(THintWindow, TCustomForm)

public:
    explicit THintWindow(TComponent* AOwner);

    // The client size `text` needs, its lines wrapped at `maxWidth`.
    TSize CalcHintSize(const String& text, int maxWidth, bool rightToLeft);
    // Shows `text` in `bounds` (screen coordinates) without taking the activation.
    void ActivateHint(const TRect& bounds, const String& text, bool rightToLeft);
    const String& HintText() const { return FText; }
    bool RightToLeftText() const { return FRightToLeft; }

protected:
    void CreateParams(TCreateParams& Params) override;
    void Paint() override;

private:
    TTextFormat TextFlags() const;

    String FText;
    bool FRightToLeft = false;
    int FMaxWidth = 0;
};

// The application's hint state (Application->Hints()); the input dispatcher
// and the screen report to it.
class THintController {
public:
    THintController() = default;
    ~THintController();
    THintController(const THintController&) = delete;
    THintController& operator=(const THintController&) = delete;

    // The hint window while a hint shows, else null.
    THintWindow* Window() const;
    // The control whose hint is pending or showing.
    TControl* HintControl() const { return FControl.Get(); }
    // True while a hint waits for its pause.
    bool Pending() const { return FTimer != 0 && !FShowing; }

    // ---- Reported by the framework.

    // The mouse moved; `control` is the control now under it (null: none).
    void MouseMoved(TControl* control);
    // The mouse left the windows of the application.
    void MouseLeft();
    // A press, a key, or the application's deactivation: the hint hides and
    // stays hidden until the mouse goes to another control.
    void Cancel();

private:
    void StartTimer(int ms, bool show);
    void StopTimer();
    void ShowNow();
    void Hide();
    // The hint for FControl now, or false when there is none to show.
    bool Ask(THintInfo& info);
    void Present(const THintInfo& info);

    TControlRef<TControl> FControl;
    TControlRef<THintWindow> FWindow;
    std::uint64_t FTimer = 0;
    bool FShowing = false;
};

}  // namespace zelan
