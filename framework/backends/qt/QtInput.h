#pragma once
// Translation of Qt's input into the framework's terms: virtual key codes,
// the modifier set, the characters a key types, mouse buttons and cursor
// shapes. The window feeds the results to the one input dispatcher.

#include <QKeyEvent>

#include <optional>

#include "framework/classes/Events.h"
#include "framework/rtl/SysUtils.h"

namespace zelan {

// The virtual key of a key event. Named keys map to their VK_ codes, keypad
// keys to VK_NUMPAD0.. and VK_MULTIPLY.., Latin letters and digits to their
// upper-case ASCII codes. A letter of another layout (Persian: Qt reports the
// Persian letter) gets the code of the key it sits on, read from the X key
// code under X11 and Wayland, as the classic keyboard does; so Ctrl+A is
// Ctrl with 'A' under any layout. Punctuation gets the US
// layout's VK_OEM_ codes. A key that types text but has no code gets
// VK_PACKET; anything else 0.
Word VirtualKeyOf(const QKeyEvent& event);
// The same from the event's parts; `xKeyCode` is the X11 key code, 0 when
// not known.
Word VirtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers, unsigned xKeyCode, bool typesText);

// Shift, Ctrl and Alt from the modifiers, ssLeft / ssRight / ssMiddle from
// the buttons held.
TShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons = Qt::NoButton);

// The characters a key press delivers as WM_CHAR code units. A plain or
// shifted key types the layout's text, except Delete, which types nothing on
// the classic keyboard. With Ctrl or Alt held nothing of the layout is typed
// (under a Persian layout Ctrl+A must not type «ش»): Ctrl alone with a letter
// key, '[', '\\', ']', Enter or Backspace delivers the classic control
// character of its virtual key (Ctrl+A is #1 under any layout), any other
// combination nothing. `virtualKey` is the key's VirtualKeyOf.
String CharactersOf(const QString& text, int qtKey, Qt::KeyboardModifiers modifiers, Word virtualKey);
String CharactersOf(const QKeyEvent& event, Word virtualKey);

std::optional<TMouseButton> MouseButtonOf(Qt::MouseButton button);

// The Qt cursor for a crXxx value; unknown values give the arrow.
Qt::CursorShape CursorShapeOf(int cursor);

}  // namespace zelan
