#pragma once
// Window messages: the numbers, the record that carries one, and the flags
// the messages pack into their parameters. The values are the classic ones, so
// code written against the classic message set reads the same here.
//
// Parameter layout of the messages the framework sends:
//   WM_KEYDOWN / WM_KEYUP / WM_SYSKEYDOWN / WM_SYSKEYUP
//       WParam = virtual key code; LParam = key data (repeat count 1 in bits
//       0-15, KF_ALTDOWN-style context bit 29 while Alt is held, bit 30 when
//       the key was already down, bit 31 on key up).
//   WM_CHAR / WM_SYSCHAR
//       WParam = the UTF-16 code unit; a handler may replace or zero it.
//   WM_LBUTTONDOWN ... WM_MOUSEMOVE
//       WParam = MK_* flags; LParam = the point in the receiver's client
//       coordinates, PointToLParam.
//   WM_MOUSEWHEEL / WM_MOUSEHWHEEL
//       WParam = MakeWParam(MK_* key-state word, signed delta, 120 a notch);
//       LParam = the point in screen coordinates.
//   WM_ACTIVATE
//       WParam = WA_ACTIVE, WA_CLICKACTIVE or WA_INACTIVE.
//   WM_CONTEXTMENU
//       LParam = the screen point (PointToLParam), or -1 when the keyboard
//       asked (the Menu key, Shift+F10); Result non-zero once a menu showed.
//   WM_SIZE
//       LParam = MakeLParam(client width, client height).
//   WM_TIMER
//       WParam = the timer's id.
//   CM_DIALOGKEY / CM_WANTSPECIALKEY
//       WParam = virtual key code; a non-zero Result claims the key.

#include <cstdint>

#include "framework/classes/Types.h"

namespace zelan {

using UINT = std::uint32_t;
using DWORD = std::uint32_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

// A window handle: an opaque number, non-zero while the window exists and
// never reused while the process runs, so a stale handle finds nothing.
enum class HWND : std::uintptr_t {};
constexpr HWND NullHandle = HWND{0};

struct TMessage {
    UINT Msg = 0;
    WPARAM WParam = 0;
    LPARAM LParam = 0;
    LRESULT Result = 0;
};

// --- parameter packing -------------------------------------------------------

constexpr std::uint16_t LoWord(std::uintptr_t v) { return static_cast<std::uint16_t>(v & 0xFFFF); }
constexpr std::uint16_t HiWord(std::uintptr_t v) { return static_cast<std::uint16_t>((v >> 16) & 0xFFFF); }
constexpr WPARAM MakeWParam(std::uint16_t lo, std::uint16_t hi) { return WPARAM(lo) | (WPARAM(hi) << 16); }
constexpr LPARAM MakeLParam(std::uint16_t lo, std::uint16_t hi) {
    return static_cast<LPARAM>(static_cast<std::int32_t>(std::uint32_t(lo) | (std::uint32_t(hi) << 16)));
}
// The signed wheel delta of a WM_MOUSEWHEEL / WM_MOUSEHWHEEL WParam.
constexpr int WheelDeltaOf(WPARAM w) { return static_cast<std::int16_t>(HiWord(w)); }
// The MK_* key-state word of a mouse message's WParam.
constexpr std::uint16_t KeyStateOf(WPARAM w) { return LoWord(w); }
// Coordinates travel as two signed 16-bit halves, as they always have.
constexpr LPARAM PointToLParam(TPoint p) {
    return MakeLParam(static_cast<std::uint16_t>(p.X), static_cast<std::uint16_t>(p.Y));
}
constexpr TPoint LParamToPoint(LPARAM l) {
    const auto u = static_cast<std::uintptr_t>(l);
    return TPoint{static_cast<std::int16_t>(LoWord(u)), static_cast<std::int16_t>(HiWord(u))};
}

// --- window messages ---------------------------------------------------------

constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_MOVE = 0x0003;
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_ACTIVATE = 0x0006;
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_ENABLE = 0x000A;
constexpr UINT WM_SETTEXT = 0x000C;
constexpr UINT WM_GETTEXT = 0x000D;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_ERASEBKGND = 0x0014;
constexpr UINT WM_SHOWWINDOW = 0x0018;
constexpr UINT WM_CANCELMODE = 0x001F;
constexpr UINT WM_SETCURSOR = 0x0020;
constexpr UINT WM_CONTEXTMENU = 0x007B;
constexpr UINT WM_GETDLGCODE = 0x0087;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_SYSKEYDOWN = 0x0104;
constexpr UINT WM_SYSKEYUP = 0x0105;
constexpr UINT WM_SYSCHAR = 0x0106;
constexpr UINT WM_TIMER = 0x0113;
constexpr UINT WM_HSCROLL = 0x0114;
constexpr UINT WM_VSCROLL = 0x0115;
constexpr UINT WM_CTLCOLORLISTBOX = 0x0134;
constexpr UINT WM_MOUSEFIRST = 0x0200;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;
constexpr UINT WM_RBUTTONDBLCLK = 0x0206;
constexpr UINT WM_MBUTTONDOWN = 0x0207;
constexpr UINT WM_MBUTTONUP = 0x0208;
constexpr UINT WM_MBUTTONDBLCLK = 0x0209;
constexpr UINT WM_MOUSEWHEEL = 0x020A;
constexpr UINT WM_MOUSEHWHEEL = 0x020E;
constexpr UINT WM_MOUSELAST = 0x020E;
constexpr UINT WM_CUT = 0x0300;
constexpr UINT WM_COPY = 0x0301;
constexpr UINT WM_PASTE = 0x0302;
constexpr UINT WM_CLEAR = 0x0303;
constexpr UINT WM_UNDO = 0x0304;
constexpr UINT WM_USER = 0x0400;
constexpr UINT WM_APP = 0x8000;

// --- control messages: notifications among the framework's own controls -----

constexpr UINT CM_BASE = 0xB000;
constexpr UINT CM_ACTIVATE = CM_BASE + 0;
constexpr UINT CM_DEACTIVATE = CM_BASE + 1;
constexpr UINT CM_ENABLEDCHANGED = CM_BASE + 3;
constexpr UINT CM_COLORCHANGED = CM_BASE + 4;
constexpr UINT CM_FONTCHANGED = CM_BASE + 5;
constexpr UINT CM_CURSORCHANGED = CM_BASE + 6;
constexpr UINT CM_PARENTFONTCHANGED = CM_BASE + 8;
constexpr UINT CM_PARENTCOLORCHANGED = CM_BASE + 9;
constexpr UINT CM_SHOWHINTCHANGED = CM_BASE + 11;
constexpr UINT CM_PARENTSHOWHINTCHANGED = CM_BASE + 12;
constexpr UINT CM_TEXTCHANGED = CM_BASE + 18;
constexpr UINT CM_MOUSEENTER = CM_BASE + 19;
constexpr UINT CM_MOUSELEAVE = CM_BASE + 20;
constexpr UINT CM_VISIBLECHANGED = CM_BASE + 22;
constexpr UINT CM_ENTER = CM_BASE + 23;
constexpr UINT CM_EXIT = CM_BASE + 24;
constexpr UINT CM_DIALOGKEY = CM_BASE + 30;
constexpr UINT CM_RELEASE = CM_BASE + 33;
constexpr UINT CM_WANTSPECIALKEY = CM_BASE + 36;
// LParam: the THintInfo* of the hint about to show (Hint.h); Result 1 refuses it.
constexpr UINT CM_HINTSHOW = CM_BASE + 48;
constexpr UINT CM_BIDIMODECHANGED = CM_BASE + 60;
constexpr UINT CM_PARENTBIDIMODECHANGED = CM_BASE + 61;

// --- WM_GETDLGCODE answers ---------------------------------------------------

constexpr LRESULT DLGC_WANTARROWS = 0x0001;
constexpr LRESULT DLGC_WANTTAB = 0x0002;
constexpr LRESULT DLGC_WANTALLKEYS = 0x0004;
constexpr LRESULT DLGC_WANTMESSAGE = 0x0004;
constexpr LRESULT DLGC_HASSETSEL = 0x0008;
constexpr LRESULT DLGC_WANTCHARS = 0x0080;

// --- mouse key-state word ----------------------------------------------------

constexpr std::uint16_t MK_LBUTTON = 0x0001;
constexpr std::uint16_t MK_RBUTTON = 0x0002;
constexpr std::uint16_t MK_SHIFT = 0x0004;
constexpr std::uint16_t MK_CONTROL = 0x0008;
constexpr std::uint16_t MK_MBUTTON = 0x0010;

constexpr int WHEEL_DELTA = 120;

// --- WM_ACTIVATE -------------------------------------------------------------

constexpr WPARAM WA_INACTIVE = 0;
constexpr WPARAM WA_ACTIVE = 1;
constexpr WPARAM WA_CLICKACTIVE = 2;

// --- window styles (TCreateParams) -------------------------------------------

constexpr DWORD WS_OVERLAPPED = 0x00000000;
constexpr DWORD WS_TABSTOP = 0x00010000;
constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
constexpr DWORD WS_THICKFRAME = 0x00040000;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_HSCROLL = 0x00100000;
constexpr DWORD WS_VSCROLL = 0x00200000;
constexpr DWORD WS_DLGFRAME = 0x00400000;
constexpr DWORD WS_BORDER = 0x00800000;
constexpr DWORD WS_CAPTION = 0x00C00000;
constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
constexpr DWORD WS_CLIPSIBLINGS = 0x04000000;
constexpr DWORD WS_DISABLED = 0x08000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_POPUP = 0x80000000;

constexpr DWORD WS_EX_DLGMODALFRAME = 0x00000001;
constexpr DWORD WS_EX_TOPMOST = 0x00000008;
constexpr DWORD WS_EX_TOOLWINDOW = 0x00000080;
constexpr DWORD WS_EX_WINDOWEDGE = 0x00000100;
constexpr DWORD WS_EX_CLIENTEDGE = 0x00000200;
constexpr DWORD WS_EX_RIGHT = 0x00001000;
constexpr DWORD WS_EX_RTLREADING = 0x00002000;
constexpr DWORD WS_EX_LEFTSCROLLBAR = 0x00004000;
constexpr DWORD WS_EX_LAYOUTRTL = 0x00400000;
// Never the active window: shown and pressed without taking the activation.
constexpr DWORD WS_EX_NOACTIVATE = 0x08000000;

// Window-class styles.
constexpr UINT CS_VREDRAW = 0x0001;
constexpr UINT CS_HREDRAW = 0x0002;
constexpr UINT CS_DBLCLKS = 0x0008;
constexpr UINT CS_DROPSHADOW = 0x00020000;

// --- message boxes and beeps -------------------------------------------------

constexpr UINT MB_OK = 0x00000000;
constexpr UINT MB_OKCANCEL = 0x00000001;
constexpr UINT MB_ABORTRETRYIGNORE = 0x00000002;
constexpr UINT MB_YESNOCANCEL = 0x00000003;
constexpr UINT MB_YESNO = 0x00000004;
constexpr UINT MB_RETRYCANCEL = 0x00000005;
constexpr UINT MB_ICONHAND = 0x00000010;
constexpr UINT MB_ICONERROR = 0x00000010;
constexpr UINT MB_ICONQUESTION = 0x00000020;
constexpr UINT MB_ICONEXCLAMATION = 0x00000030;
constexpr UINT MB_ICONWARNING = 0x00000030;
constexpr UINT MB_ICONASTERISK = 0x00000040;
constexpr UINT MB_ICONINFORMATION = 0x00000040;
constexpr UINT MB_RIGHT = 0x00080000;
constexpr UINT MB_RTLREADING = 0x00100000;

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

}  // namespace zelan
