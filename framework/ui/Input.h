#pragma once
// The input dispatcher: the one road every key and mouse event takes, from
// the headless test driver and from a real backend alike. It turns raw input
// into the classic message order and keeps the keyboard state, the mouse
// capture and the control under the mouse.
//
// Keys (to the focused control of the active form, or to that form itself):
//   1. KeyDown updates the keyboard state. For Tab, the arrows, Enter and Esc
//      the focused control is asked whether it wants the key: CM_WANTSPECIALKEY,
//      then WM_GETDLGCODE (DLGC_WANTTAB, DLGC_WANTARROWS, DLGC_WANTALLKEYS for
//      Enter and Esc). When it does not, the form gets CM_DIALOGKEY: Tab and
//      Shift+Tab move the focus in tab order (not with Ctrl or Alt held), an
//      arrow moves it to the next (Right, Down) or previous (Left, Up) focusable
//      sibling, and Enter and Esc are offered to the form's controls (a default
//      or cancel button claims them). A dialog key that was claimed goes no
//      further, and the character it would produce is dropped.
//   2. Otherwise the focused control gets WM_KEYDOWN (WM_SYSKEYDOWN with Alt
//      held, or for F10): the form's OnKeyDown first when its KeyPreview is on,
//      then the control's KeyDown, which raises its OnKeyDown. Zeroing the key
//      stops it at that step.
//   3. KeyChar delivers WM_CHAR the same way (KeyPress, OnKeyPress).
//   4. KeyUp delivers WM_KEYUP and updates the keyboard state.
// Mouse (the window's client coordinates):
//   - A press on a form that is not active first activates it, which
//     deactivates the active form (its OnDeactivate runs), then the press
//     reaches its target.
//   - The target is the control holding the mouse capture, otherwise the
//     deepest visible and enabled control under the point (a disabled
//     control's press goes to its parent). It receives the message in its own
//     client coordinates. A left press on a windowed control with TabStop
//     that can take the focus focuses it first (its DoEnter sees the left
//     button down: GetKeyState(VK_LBUTTON) < 0).
//   - Controls with csCaptureMouse capture the mouse on a press and release
//     it on the release; a release over the pressed control (inside its
//     client rectangle) is a Click.
//   - Moving the mouse gives the window the cursor of the control under it
//     (or of its nearest parent with one).
//   - The wheel goes to the windowed control under the point (or the
//     capture): WM_MOUSEWHEEL or WM_MOUSEHWHEEL with the key-state word and
//     the delta; an unhandled one goes on to the parent.
// A receiver freed by a handler is never touched again: every receiver is
// held through a TControlRef while its messages run.

#include <array>
#include <cstdint>

#include "framework/classes/Events.h"
#include "framework/ui/Controls.h"
#include "framework/ui/Messages.h"
#include "framework/ui/VirtualKeys.h"

namespace zelan {

class IWindowHost;

enum class TWheelAxis : std::uint8_t { Vertical, Horizontal };

class TInputDispatcher {
public:
    TInputDispatcher() = default;
    TInputDispatcher(const TInputDispatcher&) = delete;
    TInputDispatcher& operator=(const TInputDispatcher&) = delete;

    // ---- Keyboard. `shift` is the modifier set the window system reports
    // with the event; it overrides the remembered state of Shift, Ctrl and Alt.

    // Returns true when the key was used as a dialog key (the character that
    // follows it is then dropped).
    bool KeyDown(Word key, TShiftState shift);
    void KeyUp(Word key, TShiftState shift);
    // A character produced by the last key down (or by an input method).
    // With NativeDigitInput a Persian or Arabic-Indic digit arrives as the
    // ASCII digit.
    void KeyChar(Char ch);
    // Text an input method committed: each code unit as a KeyChar, to the
    // control focused now, through its key filter as typed characters are.
    void CommitText(StringView text);

    // Native digit input (off by default): a typed Persian (U+06F0..U+06F9) or
    // Arabic-Indic (U+0660..U+0669) digit reaches the control as the ASCII
    // digit, so number-only controls take the digits of a Persian keyboard.
    bool NativeDigitInput() const { return FNativeDigitInput; }
    void SetNativeDigitInput(bool value) { FNativeDigitInput = value; }

    // ---- Mouse, in the client coordinates of `window`. A double click is
    // reported as the second press with ssDouble in `shift`.

    void MouseDown(IWindowHost& window, TMouseButton button, TShiftState shift, TPoint pos);
    void MouseMove(IWindowHost& window, TShiftState shift, TPoint pos);
    void MouseUp(IWindowHost& window, TMouseButton button, TShiftState shift, TPoint pos);
    // `delta` in wheel units: WHEEL_DELTA (120) per notch, positive away from
    // the user (vertical) or to the right (horizontal).
    void MouseWheel(IWindowHost& window, TShiftState shift, int delta, TPoint pos, TWheelAxis axis);
    // The mouse left the window.
    void MouseLeave(IWindowHost& window);

    // ---- State

    // High bit set (negative) while the key or button is down.
    std::int16_t GetKeyState(int vk) const;
    // Shift, Ctrl, Alt and the mouse buttons now down.
    TShiftState ShiftState() const;
    TControl* CaptureControl() const { return FCapture.Get(); }
    void SetCaptureControl(TControl* control);
    // The control the mouse was last over.
    TControl* MouseControl() const { return FMouseControl.Get(); }
    // The number of the mouse press being handled, from its press to the end
    // of its release (Click included); 0 between presses. Each press has its own.
    std::uint64_t CurrentPress() const { return FPressing ? FPressSerial : 0; }
    // Forgets keys held, the capture and the mouse control.
    void Reset();

private:
    void SetKey(int vk, bool down);
    void SyncModifiers(TShiftState shift);
    // The control that receives the keyboard: the focused control of the
    // active form, or the form.
    TWinControl* KeyTarget() const;
    bool HandleDialogKey(TWinControl* target, Word key);
    TControl* MouseTarget(TCustomForm& form, TPoint pos) const;
    void TrackMouseControl(TControl* control);
    void SendMouse(TControl* target, TCustomForm& form, UINT msg, TPoint formPos);

    std::array<std::uint8_t, 256> FKeys{};
    bool FDropChar = false;
    bool FNativeDigitInput = false;
    TControlRef<TControl> FCapture;
    TControlRef<TControl> FMouseControl;
    // The control the last press went to; a release elsewhere cancels its click.
    TControlRef<TControl> FPressed;
    std::uint64_t FPressSerial = 0;
    bool FPressing = false;
};

// The MK_* flags of a mouse message for `shift`.
std::uint16_t ShiftStateToKeys(TShiftState shift);
// The shift state of a mouse message's MK_* flags, Alt from the keyboard state.
TShiftState KeysToShiftState(std::uint16_t keys);
// The modifiers for a key message: Shift and Ctrl from the keyboard state,
// Alt from the key data (bit 29) as well.
TShiftState KeyDataToShiftState(LPARAM keyData);

// The keyboard state as the dispatched events left it (Application->Input()).
std::int16_t GetKeyState(int vk);
TShiftState KeyboardStateToShiftState();
TControl* GetCaptureControl();
void SetCaptureControl(TControl* control);

}  // namespace zelan
