/*
 * Maps Qt key events, modifiers, mouse buttons and cursor values onto the framework's classic
 * virtual keys, shift states, typed characters, mouse buttons and cursor shapes. VirtualKeyOf
 * tries its sources in a fixed order: function keys, the named-key table, keypad keys when Qt
 * flags the keypad, Latin letters and digits, the physical X key code, the US punctuation table,
 * and last VK_PACKET for other text. CharactersOf takes that virtual key to decide what a press
 * types, so callers compute the virtual key first and pass it on. The tables are constant and
 * searched linearly.
 */
#include "framework/backends/qt/QtInput.h"

#include <QGuiApplication>

#include <array>
#include <utility>

#include "framework/backends/qt/QtConvert.h"
#include "framework/ui/Controls.h"
#include "framework/ui/VirtualKeys.h"

namespace zelan {
namespace {

// The US layout's punctuation keys, the classic VK_OEM_ codes.
constexpr Word VK_OEM_1 = 0xBA;       // ; :
constexpr Word VK_OEM_PLUS = 0xBB;    // = +
constexpr Word VK_OEM_COMMA = 0xBC;   // , <
constexpr Word VK_OEM_MINUS = 0xBD;   // - _
constexpr Word VK_OEM_PERIOD = 0xBE;  // . >
constexpr Word VK_OEM_2 = 0xBF;       // / ?
constexpr Word VK_OEM_3 = 0xC0;       // ` ~
constexpr Word VK_OEM_4 = 0xDB;       // [ {
constexpr Word VK_OEM_5 = 0xDC;       // \ |
constexpr Word VK_OEM_6 = 0xDD;       // ] }
constexpr Word VK_OEM_7 = 0xDE;       // ' "

using TKeyPair = std::pair<int, Word>;

// Shift+Tab arrives as Key_Backtab and still counts as VK_TAB; Return and the keypad's Enter both
// give VK_RETURN, and Meta and left Super both give VK_LWIN.
constexpr std::array NamedKeys{
    TKeyPair{Qt::Key_Backspace, VK_BACK},   TKeyPair{Qt::Key_Tab, VK_TAB},
    TKeyPair{Qt::Key_Backtab, VK_TAB},      TKeyPair{Qt::Key_Clear, VK_CLEAR},
    TKeyPair{Qt::Key_Return, VK_RETURN},    TKeyPair{Qt::Key_Enter, VK_RETURN},
    TKeyPair{Qt::Key_Shift, VK_SHIFT},      TKeyPair{Qt::Key_Control, VK_CONTROL},
    TKeyPair{Qt::Key_Alt, VK_MENU},         TKeyPair{Qt::Key_AltGr, VK_RMENU},
    TKeyPair{Qt::Key_Pause, VK_PAUSE},      TKeyPair{Qt::Key_CapsLock, VK_CAPITAL},
    TKeyPair{Qt::Key_Escape, VK_ESCAPE},    TKeyPair{Qt::Key_Space, VK_SPACE},
    TKeyPair{Qt::Key_PageUp, VK_PRIOR},     TKeyPair{Qt::Key_PageDown, VK_NEXT},
    TKeyPair{Qt::Key_End, VK_END},          TKeyPair{Qt::Key_Home, VK_HOME},
    TKeyPair{Qt::Key_Left, VK_LEFT},        TKeyPair{Qt::Key_Up, VK_UP},
    TKeyPair{Qt::Key_Right, VK_RIGHT},      TKeyPair{Qt::Key_Down, VK_DOWN},
    TKeyPair{Qt::Key_Select, VK_SELECT},    TKeyPair{Qt::Key_Execute, VK_EXECUTE},
    TKeyPair{Qt::Key_Print, VK_SNAPSHOT},   TKeyPair{Qt::Key_Insert, VK_INSERT},
    TKeyPair{Qt::Key_Delete, VK_DELETE},    TKeyPair{Qt::Key_Help, VK_HELP},
    TKeyPair{Qt::Key_Meta, VK_LWIN},        TKeyPair{Qt::Key_Super_L, VK_LWIN},
    TKeyPair{Qt::Key_Super_R, VK_RWIN},     TKeyPair{Qt::Key_Menu, VK_APPS},
    TKeyPair{Qt::Key_NumLock, VK_NUMLOCK},  TKeyPair{Qt::Key_ScrollLock, VK_SCROLL},
};

// Consulted only when Qt sets KeypadModifier, so keypad Plus, Minus and Asterisk match here before
// the same Qt keys reach the punctuation table; the keypad Comma also gives VK_DECIMAL.
constexpr std::array KeypadKeys{
    TKeyPair{Qt::Key_Asterisk, VK_MULTIPLY}, TKeyPair{Qt::Key_Plus, VK_ADD},
    TKeyPair{Qt::Key_Minus, VK_SUBTRACT},    TKeyPair{Qt::Key_Slash, VK_DIVIDE},
    TKeyPair{Qt::Key_Period, VK_DECIMAL},    TKeyPair{Qt::Key_Comma, VK_DECIMAL},
};

// Punctuation, shifted or not, and the shifted digits, on the US layout.
constexpr std::array PunctuationKeys{
    TKeyPair{Qt::Key_Semicolon, VK_OEM_1},     TKeyPair{Qt::Key_Colon, VK_OEM_1},
    TKeyPair{Qt::Key_Equal, VK_OEM_PLUS},      TKeyPair{Qt::Key_Plus, VK_OEM_PLUS},
    TKeyPair{Qt::Key_Comma, VK_OEM_COMMA},     TKeyPair{Qt::Key_Less, VK_OEM_COMMA},
    TKeyPair{Qt::Key_Minus, VK_OEM_MINUS},     TKeyPair{Qt::Key_Underscore, VK_OEM_MINUS},
    TKeyPair{Qt::Key_Period, VK_OEM_PERIOD},   TKeyPair{Qt::Key_Greater, VK_OEM_PERIOD},
    TKeyPair{Qt::Key_Slash, VK_OEM_2},         TKeyPair{Qt::Key_Question, VK_OEM_2},
    TKeyPair{Qt::Key_QuoteLeft, VK_OEM_3},     TKeyPair{Qt::Key_AsciiTilde, VK_OEM_3},
    TKeyPair{Qt::Key_BracketLeft, VK_OEM_4},   TKeyPair{Qt::Key_BraceLeft, VK_OEM_4},
    TKeyPair{Qt::Key_Backslash, VK_OEM_5},     TKeyPair{Qt::Key_Bar, VK_OEM_5},
    TKeyPair{Qt::Key_BracketRight, VK_OEM_6},  TKeyPair{Qt::Key_BraceRight, VK_OEM_6},
    TKeyPair{Qt::Key_Apostrophe, VK_OEM_7},    TKeyPair{Qt::Key_QuoteDbl, VK_OEM_7},
    TKeyPair{Qt::Key_Exclam, '1'},             TKeyPair{Qt::Key_At, '2'},
    TKeyPair{Qt::Key_NumberSign, '3'},         TKeyPair{Qt::Key_Dollar, '4'},
    TKeyPair{Qt::Key_Percent, '5'},            TKeyPair{Qt::Key_AsciiCircum, '6'},
    TKeyPair{Qt::Key_Ampersand, '7'},          TKeyPair{Qt::Key_Asterisk, '8'},
    TKeyPair{Qt::Key_ParenLeft, '9'},          TKeyPair{Qt::Key_ParenRight, '0'},
};

// The keys of the main block by X11 key code (evdev code + 8), whatever
// layout is active: the rows 1..0, Q..P, A..L and Z..M and their punctuation.
constexpr std::array XKeyCodes{
    TKeyPair{10, '1'}, TKeyPair{11, '2'}, TKeyPair{12, '3'}, TKeyPair{13, '4'}, TKeyPair{14, '5'},
    TKeyPair{15, '6'}, TKeyPair{16, '7'}, TKeyPair{17, '8'}, TKeyPair{18, '9'}, TKeyPair{19, '0'},
    TKeyPair{20, VK_OEM_MINUS}, TKeyPair{21, VK_OEM_PLUS},
    TKeyPair{24, 'Q'}, TKeyPair{25, 'W'}, TKeyPair{26, 'E'}, TKeyPair{27, 'R'}, TKeyPair{28, 'T'},
    TKeyPair{29, 'Y'}, TKeyPair{30, 'U'}, TKeyPair{31, 'I'}, TKeyPair{32, 'O'}, TKeyPair{33, 'P'},
    TKeyPair{34, VK_OEM_4}, TKeyPair{35, VK_OEM_6},
    TKeyPair{38, 'A'}, TKeyPair{39, 'S'}, TKeyPair{40, 'D'}, TKeyPair{41, 'F'}, TKeyPair{42, 'G'},
    TKeyPair{43, 'H'}, TKeyPair{44, 'J'}, TKeyPair{45, 'K'}, TKeyPair{46, 'L'},
    TKeyPair{47, VK_OEM_1}, TKeyPair{48, VK_OEM_7}, TKeyPair{49, VK_OEM_3}, TKeyPair{51, VK_OEM_5},
    TKeyPair{52, 'Z'}, TKeyPair{53, 'X'}, TKeyPair{54, 'C'}, TKeyPair{55, 'V'}, TKeyPair{56, 'B'},
    TKeyPair{57, 'N'}, TKeyPair{58, 'M'},
    TKeyPair{59, VK_OEM_COMMA}, TKeyPair{60, VK_OEM_PERIOD}, TKeyPair{61, VK_OEM_2},
};

// Returns the first match; 0 means no entry, which callers test as false, so no table may map a
// key to 0.
template <std::size_t N>
Word Lookup(const std::array<TKeyPair, N>& table, int key) {
    for (const TKeyPair& entry : table)
        if (entry.first == key) return entry.second;
    return 0;
}

// What Ctrl with the key types on the classic keyboard: the letters give
// #1..#26, '[', '\\' and ']' #27..#29, Enter #10 and Backspace #127.
String ControlCharacterOf(Word virtualKey) {
    // Letters map by their offset from 'A': 'C' (0x43) gives 0x43 - 0x41 + 1 = 3, the character of
    // Ctrl+C.
    if (virtualKey >= 'A' && virtualKey <= 'Z') return String(1, static_cast<Char>(virtualKey - 'A' + 1));
    switch (virtualKey) {
        case VK_OEM_4: return String(1, Char{0x1B});
        case VK_OEM_5: return String(1, Char{0x1C});
        case VK_OEM_6: return String(1, Char{0x1D});
        case VK_RETURN: return String(1, Char{0x0A});
        case VK_BACK: return String(1, Char{0x7F});
        // Any other virtual key, such as a digit, delivers nothing with Ctrl.
        default: return String();
    }
}

}  // namespace

Word VirtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers, unsigned xKeyCode, bool typesText) {
    // F1..F24 are contiguous in both Qt and the VK_ codes, so the offset carries over: Key_F5 is 4
    // past Key_F1 and gives VK_F1 + 4.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return static_cast<Word>(VK_F1 + (qtKey - Qt::Key_F1));
    // Named keys are checked before the keypad test, so keypad keys Qt reports as Key_Home,
    // Key_End and so on give the named codes.
    if (Word named = Lookup(NamedKeys, qtKey)) return named;
    if (modifiers.testFlag(Qt::KeypadModifier)) {
        // Keypad 7 arriving as Key_7 with KeypadModifier gives VK_NUMPAD0 + 7.
        if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return static_cast<Word>(VK_NUMPAD0 + (qtKey - Qt::Key_0));
        if (Word keypad = Lookup(KeypadKeys, qtKey)) return keypad;
    }
    // Qt's codes for A..Z and 0..9 equal their upper-case ASCII values, which are also the virtual
    // keys, so they pass through unchanged.
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return static_cast<Word>(qtKey);
    // Reached only for keys outside Latin letters and digits: a Persian letter on the A key has X
    // key code 38 and gives 'A', and Shift+1 (Key_Exclam) on code 10 gives '1'; with xKeyCode 0
    // nothing matches and the search goes on.
    if (Word physical = Lookup(XKeyCodes, static_cast<int>(xKeyCode))) return physical;
    // Without a key code, US punctuation and shifted digits map by the character Qt reports, so
    // Key_Exclam still gives '1'.
    if (Word punctuation = Lookup(PunctuationKeys, qtKey)) return punctuation;
    // A key with text but no match gives VK_PACKET; a key without text gives 0.
    return typesText ? VK_PACKET : 0;
}

Word VirtualKeyOf(const QKeyEvent& event) {
    // X11 and Wayland report XKB key codes; elsewhere the scan code means
    // something else.
    const QString platform = QGuiApplication::platformName();
    // Any platform name beginning with "wayland" counts, not only an exact one.
    const bool xkb = platform == u"xcb" || platform.startsWith(u"wayland");
    // Elsewhere 0 is passed, which no XKeyCodes entry matches, so the lookup falls through to the
    // character-based tables.
    unsigned xKeyCode = xkb ? event.nativeScanCode() : 0;
    // typesText is true when Qt reports any text for the key, which selects VK_PACKET over 0 at
    // the end of the chain.
    return VirtualKeyOf(event.key(), event.modifiers(), xKeyCode, !event.text().isEmpty());
}

// Modifiers other than Shift, Ctrl and Alt and buttons other than left, right and middle leave no
// trace in the result.
TShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) {
    TShiftState shift;
    if (modifiers.testFlag(Qt::ShiftModifier)) shift.Include(ssShift);
    if (modifiers.testFlag(Qt::ControlModifier)) shift.Include(ssCtrl);
    if (modifiers.testFlag(Qt::AltModifier)) shift.Include(ssAlt);
    if (buttons.testFlag(Qt::LeftButton)) shift.Include(ssLeft);
    if (buttons.testFlag(Qt::RightButton)) shift.Include(ssRight);
    if (buttons.testFlag(Qt::MiddleButton)) shift.Include(ssMiddle);
    return shift;
}

String CharactersOf(const QString& text, int qtKey, Qt::KeyboardModifiers modifiers, Word virtualKey) {
    // Alt is tested before Ctrl, so Ctrl+Alt combinations type nothing rather than a control
    // character.
    if (modifiers.testFlag(Qt::AltModifier)) return String();
    // The layout's text is ignored; the virtual key alone picks the control character, which keeps
    // Ctrl+A at #1 under a Persian layout.
    if (modifiers.testFlag(Qt::ControlModifier)) return ControlCharacterOf(virtualKey);
    // Whatever text Qt attaches to Delete is dropped.
    if (qtKey == Qt::Key_Delete) return String();
    return FromQString(text);
}

String CharactersOf(const QKeyEvent& event, Word virtualKey) {
    return CharactersOf(event.text(), event.key(), event.modifiers(), virtualKey);
}

// Any button but left, right and middle gives an empty result, which callers must handle.
std::optional<TMouseButton> MouseButtonOf(Qt::MouseButton button) {
    switch (button) {
        case Qt::LeftButton: return mbLeft;
        case Qt::RightButton: return mbRight;
        case Qt::MiddleButton: return mbMiddle;
        default: return std::nullopt;
    }
}

// crNoDrop and crNo share the forbidden cursor; values without a case, known or not, fall to the
// arrow.
Qt::CursorShape CursorShapeOf(int cursor) {
    switch (cursor) {
        case crNone: return Qt::BlankCursor;
        case crCross: return Qt::CrossCursor;
        case crIBeam: return Qt::IBeamCursor;
        case crSizeNESW: return Qt::SizeBDiagCursor;
        case crSizeNS: return Qt::SizeVerCursor;
        case crSizeNWSE: return Qt::SizeFDiagCursor;
        case crSizeWE: return Qt::SizeHorCursor;
        case crUpArrow: return Qt::UpArrowCursor;
        case crHourGlass: return Qt::WaitCursor;
        case crDrag: return Qt::DragMoveCursor;
        case crNoDrop:
        case crNo: return Qt::ForbiddenCursor;
        case crHSplit: return Qt::SplitHCursor;
        case crVSplit: return Qt::SplitVCursor;
        case crAppStart: return Qt::BusyCursor;
        case crHelp: return Qt::WhatsThisCursor;
        case crHandPoint: return Qt::PointingHandCursor;
        case crSizeAll: return Qt::SizeAllCursor;
        default: return Qt::ArrowCursor;
    }
}

}  // namespace zelan
