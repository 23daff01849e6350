// The test driver's input: every event goes through the application's input
// dispatcher, then the posted messages are delivered.

#include "framework/backends/headless/HeadlessWindowSystem.h"
#include "framework/rtl/Exceptions.h"

namespace zelan {

namespace {

// Every event goes to the application's dispatcher, never straight to a control.
TInputDispatcher& Input() { return Application->Input(); }

// The character a key types with these modifiers, or 0 for none.
Char CharOfKey(Word key, TShiftState shift) {
    // Alt combinations type nothing.
    if (shift.Contains(ssAlt)) return 0;
    if (key >= u'A' && key <= u'Z') {
        // Ctrl+letter gives control codes 1 to 26: Ctrl+A is 1, Ctrl+Z is 26.
        if (shift.Contains(ssCtrl)) return static_cast<Char>(key - u'A' + 1);
        // The letter key codes are upper case; without Shift, key 'A' types 'a'.
        return static_cast<Char>(shift.Contains(ssShift) ? key : key - u'A' + u'a');
    }
    // Ctrl with any other key types nothing, so Ctrl+F12 sends no character.
    if (shift.Contains(ssCtrl)) return 0;
    // Shift does not change digits; shifted symbols are not modelled.
    if (key >= u'0' && key <= u'9') return static_cast<Char>(key);
    // Numpad digits type the same characters as the top row: VK_NUMPAD0 + 3 gives '3'.
    if (key >= VK_NUMPAD0 && key <= VK_NUMPAD9) return static_cast<Char>(u'0' + key - VK_NUMPAD0);
    switch (key) {
        case VK_BACK: return u'\b';
        case VK_TAB: return u'\t';
        case VK_RETURN: return u'\r';
        case VK_ESCAPE: return 27;
        case VK_SPACE: return u' ';
        case VK_ADD: return u'+';
        case VK_SUBTRACT: return u'-';
        case VK_MULTIPLY: return u'*';
        case VK_DIVIDE: return u'/';
        case VK_DECIMAL: return u'.';
        default: return 0;
    }
}

// The key that types `ch`, and whether Shift is needed.
Word KeyOfChar(Char ch, bool& shifted) {
    // Only upper-case letters need Shift; they and the digits are their own key codes.
    shifted = ch >= u'A' && ch <= u'Z';
    if (shifted || (ch >= u'0' && ch <= u'9')) return ch;
    if (ch >= u'a' && ch <= u'z') return static_cast<Word>(ch - u'a' + u'A');
    switch (ch) {
        case u' ': return VK_SPACE;
        case u'\r': return VK_RETURN;
        case u'\t': return VK_TAB;
        case u'\b': return VK_BACK;
        // Punctuation, '+' and non-Latin letters such as Persian ones map to VK_PACKET. TypeText
        // still delivers the character itself through KeyChar.
        default: return VK_PACKET;
    }
}

}  // namespace

// Processes posted messages after each event, so its effects are visible before the next call.
void THeadlessWindowSystem::Delivered() { Application->ProcessMessages(); }

void THeadlessWindowSystem::KeyDown(Word key, TShiftState shift) {
    Input().KeyDown(key, shift);
    Delivered();
}

void THeadlessWindowSystem::KeyUp(Word key, TShiftState shift) {
    Input().KeyUp(key, shift);
    Delivered();
}

void THeadlessWindowSystem::KeyChar(Char ch) {
    Input().KeyChar(ch);
    Delivered();
}

void THeadlessWindowSystem::PressKey(Word key, TShiftState shift) {
    KeyDown(key, shift);
    // Keys that type nothing, such as VK_DOWN or F12, send only down and up.
    if (const Char ch = CharOfKey(key, shift); ch != 0) KeyChar(ch);
    KeyUp(key, shift);
}

void THeadlessWindowSystem::TypeText(StringView text) {
    // Sends each UTF-16 code unit separately, so a surrogate pair arrives as two KeyChar calls.
    // KeyChar is always sent, even for VK_PACKET.
    for (const Char ch : text) {
        bool shifted = false;
        const Word key = KeyOfChar(ch, shifted);
        const TShiftState shift = shifted ? TShiftState{ssShift} : TShiftState{};
        KeyDown(key, shift);
        KeyChar(ch);
        KeyUp(key, shift);
    }
}

// Throws unless the control sits on a form that has a window. It maps the control-relative point
// to screen coordinates, then into the form's client area, and records the screen point as the
// cursor.
TCustomForm& THeadlessWindowSystem::Locate(TControl* control, int x, int y, TPoint& formPos) {
    TCustomForm* form = GetParentForm(control);
    if (form == nullptr || WindowOf(form) == nullptr)
        throw EInvalidOperation(u"The control is not on a form with a window");
    const TPoint screen = control->ClientToScreen(TPoint{x, y});
    FCursor = screen;
    formPos = form->ScreenToClient(screen);
    return *form;
}

void THeadlessWindowSystem::MouseDown(TControl* control, int x, int y, TMouseButton button, TShiftState shift) {
    TPoint pos;
    TCustomForm& form = Locate(control, x, y, pos);
    Input().MouseDown(form, button, shift, pos);
    Delivered();
}

void THeadlessWindowSystem::MouseMove(TControl* control, int x, int y, TShiftState shift) {
    TPoint pos;
    TCustomForm& form = Locate(control, x, y, pos);
    Input().MouseMove(form, shift, pos);
    Delivered();
}

void THeadlessWindowSystem::MouseUp(TControl* control, int x, int y, TMouseButton button, TShiftState shift) {
    TPoint pos;
    TCustomForm& form = Locate(control, x, y, pos);
    Input().MouseUp(form, button, shift, pos);
    Delivered();
}

void THeadlessWindowSystem::Click(TControl* control, int x, int y, TMouseButton button, TShiftState shift) {
    // The form is located once: the press may free `control` (a pop-up's
    // button that closes it), and the release then lands where it was.
    TPoint pos;
    TCustomForm& form = Locate(control, x, y, pos);
    // Checked after each step, so no later event reaches a form that an earlier step's messages
    // destroyed. The move first gives the form the pointer position before the press.
    TControlRef<TCustomForm> formRef(&form);
    Input().MouseMove(form, shift, pos);
    Delivered();
    if (!formRef) return;
    Input().MouseDown(form, button, shift, pos);
    Delivered();
    if (!formRef) return;
    Input().MouseUp(form, button, shift, pos);
    Delivered();
}

void THeadlessWindowSystem::DblClick(TControl* control, int x, int y) {
    TPoint pos;
    TCustomForm& form = Locate(control, x, y, pos);
    TControlRef<TCustomForm> formRef(&form);
    // The second press carries ssDouble, as a real double-click does; the releases carry no
    // modifiers.
    for (const TShiftState press : {TShiftState{}, TShiftState{ssDouble}}) {
        if (!formRef) return;
        Input().MouseDown(form, mbLeft, press, pos);
        Delivered();
        if (!formRef) return;
        Input().MouseUp(form, mbLeft, {}, pos);
        Delivered();
    }
}

void THeadlessWindowSystem::Wheel(TControl* control, int x, int y, int delta, TShiftState shift, TWheelAxis axis) {
    TPoint pos;
    TCustomForm& form = Locate(control, x, y, pos);
    Input().MouseWheel(form, shift, delta, pos, axis);
    Delivered();
}

// Dispatches no mouse event. It only moves the cursor and tells the active form, if any, that it
// lost activation.
void THeadlessWindowSystem::ClickOutside(TPoint screenPos) {
    FCursor = screenPos;
    if (TCustomForm* active = Screen->ActiveForm()) active->WindowActivationChanged(false);
    Delivered();
}

}  // namespace zelan
