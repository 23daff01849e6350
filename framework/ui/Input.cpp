/*
 * Translates keyboard and mouse reports from the window system into Windows-style messages
 * performed on controls. A 256-entry key-state table is refreshed from each event's shift state
 * and read by GetKeyState and ShiftState. Keys go to the active form's focused control, or to the
 * form itself. An open drop-down and dialog-key handling see them first, and the character that
 * follows a consumed key is dropped. Mouse events go to the capture control or to the control
 * under the pointer, with coordinates converted into that control's client space. Moves also track
 * mouse enter and leave and report to the hint controller. The free functions convert between MK_*
 * bits, key data and TShiftState.
 */
#include "framework/ui/Input.h"

#include <algorithm>
#include <utility>

#include "framework/ui/DropDown.h"
#include "framework/ui/Forms.h"
#include "framework/ui/Hint.h"
#include "framework/ui/Platform.h"

namespace zelan {

namespace {

// These are the Windows key-data bits of LPARAM: bit 29 is the context (Alt) bit, bit 30 the
// previous key state and bit 31 the transition (release) bit.
constexpr LPARAM KeyDataAlt = LPARAM{1} << 29;
constexpr LPARAM KeyDataWasDown = LPARAM{1} << 30;
constexpr LPARAM KeyDataRelease = LPARAM{1} << 31;

Word ButtonKey(TMouseButton button) {
    switch (button) {
        case mbRight: return VK_RBUTTON;
        case mbMiddle: return VK_MBUTTON;
        default: return VK_LBUTTON;
    }
}

enum class TPress { Down, DoubleDown, Up };

UINT ButtonMessage(TMouseButton button, TPress press) {
    // Relies on Windows message numbering, where up is down + 1 and double-click is down + 2, e.g.
    // WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK.
    const UINT base = button == mbLeft ? WM_LBUTTONDOWN : button == mbRight ? WM_RBUTTONDOWN : WM_MBUTTONDOWN;
    switch (press) {
        case TPress::Up: return base + 1;
        case TPress::DoubleDown: return base + 2;
        default: return base;
    }
}

// The dialog-code bit a control answers to keep `key` for itself, or 0 for
// keys that are never dialog keys.
LRESULT DialogCodeFor(Word key) {
    switch (key) {
        case VK_TAB: return DLGC_WANTTAB;
        case VK_LEFT:
        case VK_RIGHT:
        case VK_UP:
        case VK_DOWN: return DLGC_WANTARROWS;
        // Return, Esc, Execute and Cancel stay with a control only when it asks for all keys.
        case VK_RETURN:
        case VK_ESCAPE:
        case VK_EXECUTE:
        case VK_CANCEL: return DLGC_WANTALLKEYS;
        default: return 0;
    }
}

// The shape the pointer takes over `control`: its own cursor, or the first
// one set on a parent (crDefault when none is).
TCursor EffectiveCursor(const TControl* control) {
    for (const TControl* c = control; c != nullptr; c = c->Parent())
        if (c->GetCursor() != crDefault) return c->GetCursor();
    return crDefault;
}

// The system-key variants are what the window system sends while Alt (not
// AltGr, which is Ctrl+Alt) is held, and for F10.
bool IsSystemKey(TShiftState shift, Word key) {
    // Ctrl+Alt+Q is not a system key; F10 alone is.
    return (shift.Contains(ssAlt) && !shift.Contains(ssCtrl)) || key == VK_F10;
}

// A Persian or Arabic-Indic digit as its ASCII digit; anything else unchanged.
Char AsciiDigit(Char ch) {
    // Covers two ranges: U+06F0..U+06F9 (Persian) and U+0660..U+0669 (Arabic-Indic). For example,
    // U+06F3 becomes '3'.
    if (ch >= 0x06F0 && ch <= 0x06F9) return static_cast<Char>(u'0' + (ch - 0x06F0));
    if (ch >= 0x0660 && ch <= 0x0669) return static_cast<Char>(u'0' + (ch - 0x0660));
    return ch;
}

}  // namespace

// ---- Keyboard state ------------------------------------------------------------------

void TInputDispatcher::SetKey(int vk, bool down) { FKeys[static_cast<std::size_t>(vk & 0xFF)] = down ? 0x80 : 0; }

// The modifier entries are overwritten from every event's shift state, so a release missed
// elsewhere is corrected by the next event.
void TInputDispatcher::SyncModifiers(TShiftState shift) {
    SetKey(VK_SHIFT, shift.Contains(ssShift));
    SetKey(VK_CONTROL, shift.Contains(ssCtrl));
    SetKey(VK_MENU, shift.Contains(ssAlt));
}

std::int16_t TInputDispatcher::GetKeyState(int vk) const {
    // Windows convention: a negative value (high bit set) means down. The key is masked to 0..255,
    // so 0x110 reads entry 0x10.
    return (FKeys[static_cast<std::size_t>(vk & 0xFF)] & 0x80) != 0 ? std::int16_t{-128} : std::int16_t{0};
}

TShiftState TInputDispatcher::ShiftState() const {
    TShiftState s;
    if (GetKeyState(VK_SHIFT) < 0) s.Include(ssShift);
    if (GetKeyState(VK_CONTROL) < 0) s.Include(ssCtrl);
    if (GetKeyState(VK_MENU) < 0) s.Include(ssAlt);
    if (GetKeyState(VK_LBUTTON) < 0) s.Include(ssLeft);
    if (GetKeyState(VK_RBUTTON) < 0) s.Include(ssRight);
    if (GetKeyState(VK_MBUTTON) < 0) s.Include(ssMiddle);
    return s;
}

void TInputDispatcher::SetCaptureControl(TControl* control) { FCapture = control; }

// Clears the key table, the capture, mouse tracking and the press state. FPressSerial and
// FNativeDigitInput keep their values.
void TInputDispatcher::Reset() {
    FKeys.fill(0);
    FDropChar = false;
    FCapture = nullptr;
    FMouseControl = nullptr;
    FPressed = nullptr;
    FPressing = false;
}

// ---- Keys -------------------------------------------------------------------------------

TWinControl* TInputDispatcher::KeyTarget() const {
    // There is no key target without an active form.
    TCustomForm* form = Screen->ActiveForm();
    if (form == nullptr) return nullptr;
    TWinControl* focused = form->FocusedControl();
    return focused != nullptr ? focused : form;
}

bool TInputDispatcher::HandleDialogKey(TWinControl* target, Word key) {
    const LRESULT mask = DialogCodeFor(key);
    if (mask == 0) return false;
    TControlRef<TWinControl> ref(target);
    // A non-zero CM_WANTSPECIALKEY answer, or the matching DLGC_* bit from WM_GETDLGCODE, keeps
    // the key with the control. Either answer also stops dialog handling if the control was freed.
    if (target->Perform(CM_WANTSPECIALKEY, key) != 0 || !ref) return false;
    if ((target->Perform(WM_GETDLGCODE, key) & mask) != 0 || !ref) return false;
    TCustomForm* form = GetParentForm(target);
    // True only when the parent form consumes the key through CM_DIALOGKEY.
    return form != nullptr && form->Perform(CM_DIALOGKEY, key) != 0;
}

bool TInputDispatcher::KeyDown(Word key, TShiftState shift) {
    SyncModifiers(shift);
    // Any key hides the hint.
    Application->CancelHint();
    // Read before the key is marked down, to fill the previous-state bit; an auto-repeated key
    // arrives already down.
    const bool wasDown = GetKeyState(key) < 0;
    SetKey(key, true);
    // Cleared so a character left over from an earlier consumed key is not dropped against this
    // one.
    FDropChar = false;
    TWinControl* target = KeyTarget();
    if (target == nullptr) return false;
    TControlRef<TWinControl> ref(target);
    // An open drop-down of the focused control takes Esc and its routed keys.
    if (TDropDown::PreviewKey(target, key, shift) || HandleDialogKey(target, key)) {
        // The character this key would produce (e.g. Tab's or Enter's) must not reach the control
        // as WM_CHAR.
        FDropChar = true;
        return true;
    }
    if (!ref) return false;
    // Repeat count 1 in the low bits. With Alt held on a repeated key, data is 1 | 1 << 29 | 1 <<
    // 30.
    const LPARAM data = 1 | (shift.Contains(ssAlt) ? KeyDataAlt : 0) | (wasDown ? KeyDataWasDown : 0);
    target->Perform(IsSystemKey(shift, key) ? WM_SYSKEYDOWN : WM_KEYDOWN, key, data);
    return false;
}

void TInputDispatcher::KeyChar(Char ch) {
    // std::exchange clears the flag, so only one character is dropped.
    if (std::exchange(FDropChar, false)) return;
    if (FNativeDigitInput) ch = AsciiDigit(ch);
    TWinControl* target = KeyTarget();
    if (target == nullptr) return;
    const TShiftState shift = ShiftState();
    const LPARAM data = 1 | (shift.Contains(ssAlt) ? KeyDataAlt : 0);
    // Key 0 leaves only Alt-without-Ctrl to choose WM_SYSCHAR, since F10 never applies to
    // characters.
    target->Perform(IsSystemKey(shift, 0) ? WM_SYSCHAR : WM_CHAR, ch, data);
}

void TInputDispatcher::CommitText(StringView text) {
    // Composed text is never dropped by a key consumed earlier; each character then goes through
    // KeyChar.
    FDropChar = false;
    for (Char ch : text) KeyChar(ch);
}

void TInputDispatcher::KeyUp(Word key, TShiftState shift) {
    SyncModifiers(shift);
    SetKey(key, false);
    TWinControl* target = KeyTarget();
    if (target == nullptr) return;
    // A release always carries the previous-state and transition bits.
    const LPARAM data = 1 | KeyDataWasDown | KeyDataRelease | (shift.Contains(ssAlt) ? KeyDataAlt : 0);
    target->Perform(IsSystemKey(shift, key) ? WM_SYSKEYUP : WM_KEYUP, key, data);
}

// ---- Mouse -------------------------------------------------------------------------------

TControl* TInputDispatcher::MouseTarget(TCustomForm& form, TPoint pos) const {
    // While a control has the capture, it gets every mouse message whatever lies under the
    // pointer.
    if (TControl* capture = FCapture.Get()) return capture;
    return form.FindControlAt(pos);
}

void TInputDispatcher::SendMouse(TControl* target, TCustomForm& form, UINT msg, TPoint formPos) {
    // formPos is in form client coordinates: it goes to screen coordinates, then into the target's
    // client space.
    const TPoint client = target->ScreenToClient(form.ClientToScreen(formPos));
    target->Perform(msg, ShiftStateToKeys(ShiftState()), PointToLParam(client));
}

void TInputDispatcher::TrackMouseControl(TControl* control) {
    TControl* old = FMouseControl.Get();
    if (old == control) return;
    FMouseControl = control;
    // The CM_MOUSELEAVE handler may free the new control; ref keeps CM_MOUSEENTER from reaching it
    // then. Leave always runs before enter.
    TControlRef<TControl> ref(control);
    if (old != nullptr) old->Perform(CM_MOUSELEAVE);
    if (TControl* c = ref.Get()) c->Perform(CM_MOUSEENTER);
}

void TInputDispatcher::MouseDown(IWindowHost& window, TMouseButton button, TShiftState shift, TPoint pos) {
    auto* form = dynamic_cast<TCustomForm*>(&window);
    if (form == nullptr) return;
    SyncModifiers(shift);
    SetKey(ButtonKey(button), true);
    ++FPressSerial;
    FPressing = true;
    // A press hides the hint, as a key does.
    Application->CancelHint();
    TControlRef<TCustomForm> formRef(form);
    // Drop-downs the press lands outside of close before anything else.
    TDropDown::PressStarting(*form, pos);
    // Closing a drop-down may free this form.
    if (!formRef) return;
    // The press activates its window first, so an active pop-up hears of its
    // deactivation before the press lands.
    if (Screen->ActiveForm() != form && form->GetVisible() && form->Activates())
        Screen->SetActiveForm(form, WA_CLICKACTIVE);
    if (!formRef) return;
    TControl* target = MouseTarget(*form, pos);
    // A control without csDoubleClicks gets the second press of a double-click as a plain
    // button-down.
    const bool isDouble = shift.Contains(ssDouble) && target->ControlStyle().Contains(csDoubleClicks);
    // Remembered so that MouseUp can tell a release on another control.
    FPressed = target;
    SendMouse(target, *form, ButtonMessage(button, isDouble ? TPress::DoubleDown : TPress::Down), pos);
}

void TInputDispatcher::MouseUp(IWindowHost& window, TMouseButton button, TShiftState shift, TPoint pos) {
    auto* form = dynamic_cast<TCustomForm*>(&window);
    if (form == nullptr) return;
    SyncModifiers(shift);
    SetKey(ButtonKey(button), false);
    TControl* target = MouseTarget(*form, pos);
    if (TControl* pressed = FPressed.Get(); pressed != nullptr && pressed != target)
        pressed->FControlState.Exclude(csClicked);
    FPressed = nullptr;
    // Clears FPressing when MouseUp returns, after the up message, even if a handler throws.
    struct TPressEnd {
        bool& Pressing;
        ~TPressEnd() { Pressing = false; }
    } pressEnd{FPressing};
    SendMouse(target, *form, ButtonMessage(button, TPress::Up), pos);
}

void TInputDispatcher::MouseMove(IWindowHost& window, TShiftState shift, TPoint pos) {
    auto* form = dynamic_cast<TCustomForm*>(&window);
    if (form == nullptr) return;
    SyncModifiers(shift);
    TControlRef<TCustomForm> formRef(form);
    // Enter and leave follow the hit-tested control, not the capture, so they track the pointer
    // even during a capture.
    TrackMouseControl(form->FindControlAt(pos));
    if (!formRef) return;
    TControl* target = MouseTarget(*form, pos);
    // The pointer shape comes from the message target, so a capturing control keeps its cursor.
    if (INativeWindow* native = form->NativeWindow()) native->SetCursorShape(EffectiveCursor(target));
    SendMouse(target, *form, WM_MOUSEMOVE, pos);
    // After the control's own MouseMove, which may have rewritten its hint.
    Application->Hints().MouseMoved(FMouseControl.Get());
}

void TInputDispatcher::MouseLeave(IWindowHost& window) {
    auto* form = dynamic_cast<TCustomForm*>(&window);
    // Ignored for a form that does not hold the tracked control, e.g. when a move over another
    // form has already retracked it.
    if (form == nullptr || !form->ContainsControl(FMouseControl.Get())) return;
    TrackMouseControl(nullptr);
    Application->Hints().MouseLeft();
}

void TInputDispatcher::MouseWheel(IWindowHost& window, TShiftState shift, int delta, TPoint pos, TWheelAxis axis) {
    auto* form = dynamic_cast<TCustomForm*>(&window);
    if (form == nullptr) return;
    SyncModifiers(shift);
    TControl* target = MouseTarget(*form, pos);
    // Wheel messages go to windows: a windowless target's parent takes them.
    if (!target->FWindowed && target->Parent() != nullptr) target = target->Parent();
    // The delta is clamped to 16 bits: 40000 becomes 32767.
    const auto wheel = static_cast<std::int16_t>(std::clamp(delta, -32768, 32767));
    // The key flags go in the low word and the wheel delta in the high word.
    const WPARAM w = MakeWParam(ShiftStateToKeys(ShiftState()), static_cast<std::uint16_t>(wheel));
    target->Perform(axis == TWheelAxis::Vertical ? WM_MOUSEWHEEL : WM_MOUSEHWHEEL, w,
                    PointToLParam(form->ClientToScreen(pos)));
}

// ---- Free functions -------------------------------------------------------------------------

std::uint16_t ShiftStateToKeys(TShiftState shift) {
    std::uint16_t keys = 0;
    if (shift.Contains(ssShift)) keys |= MK_SHIFT;
    if (shift.Contains(ssCtrl)) keys |= MK_CONTROL;
    if (shift.Contains(ssLeft)) keys |= MK_LBUTTON;
    if (shift.Contains(ssRight)) keys |= MK_RBUTTON;
    if (shift.Contains(ssMiddle)) keys |= MK_MBUTTON;
    return keys;
}

TShiftState KeysToShiftState(std::uint16_t keys) {
    TShiftState s;
    if ((keys & MK_SHIFT) != 0) s.Include(ssShift);
    if ((keys & MK_CONTROL) != 0) s.Include(ssCtrl);
    if ((keys & MK_LBUTTON) != 0) s.Include(ssLeft);
    if ((keys & MK_RBUTTON) != 0) s.Include(ssRight);
    if ((keys & MK_MBUTTON) != 0) s.Include(ssMiddle);
    // MK_* has no Alt bit, so Alt comes from the key-state table.
    if (GetKeyState(VK_MENU) < 0) s.Include(ssAlt);
    return s;
}

TShiftState KeyDataToShiftState(LPARAM keyData) {
    TShiftState s;
    // Shift and Ctrl come from the key-state table; only Alt is read from the key data (bit 29).
    if (GetKeyState(VK_SHIFT) < 0) s.Include(ssShift);
    if (GetKeyState(VK_CONTROL) < 0) s.Include(ssCtrl);
    if ((keyData & KeyDataAlt) != 0) s.Include(ssAlt);
    return s;
}

// These free functions forward to the Application's dispatcher, so Application must exist before
// they are called.
std::int16_t GetKeyState(int vk) { return Application->Input().GetKeyState(vk); }
TShiftState KeyboardStateToShiftState() { return Application->Input().ShiftState(); }
TControl* GetCaptureControl() { return Application->Input().CaptureControl(); }
void SetCaptureControl(TControl* control) { Application->Input().SetCaptureControl(control); }

}  // namespace zelan
