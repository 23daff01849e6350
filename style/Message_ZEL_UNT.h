#pragma once
// Balloon messages: short validation messages that point at a control, beep
// and go by themselves after a while, without taking the focus or blocking
// input. Each message gets its own balloon window and its own one-shot
// timer; there is no queue, and several messages may be visible at once.
//
// A balloon is a borderless, stay-on-top form that never takes the
// activation (WS_EX_NOACTIVATE), laid out right to left and cut to its
// outline: a rounded body with a stem whose tip is the anchor point. Hiding
// a balloon (its timer, CloseTooltipMessage, its owner window going away)
// also destroys it, after the message being handled, so a message leaves
// nothing behind.

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/ui/Forms.h"
#include "framework/ui/Timer.h"

namespace zelan::Message_ZEL_UNT {

// The icon of a balloon's title. The icon shown is the value modulo 4;
// mitNoSound shows no icon and, alone of all values, makes no sound.
enum TMessageIconType : std::uint8_t { mitNone, mitInformation, mitWarning, mitError, mitNoSound };

// Button sets of a message box; offered to hosts, no operation here takes one.
enum TMessageButtons : std::uint8_t {
    MBS_Default,
    MBS_OK,
    MBS_OKCANCEL,
    MBS_YESNO,
    MBS_YESNOCANCEL,
    MBS_RETRYCANCEL,
    MBS_ABORTRETRYIGNORE
};

// The look of every balloon, in pixels.
namespace Balloon {
inline constexpr int MaxTextWidth = 300;  // the text wraps at this width
inline constexpr int MarginLeft = 2;      // around the title and text, inside the padding
inline constexpr int MarginTop = 0;
inline constexpr int MarginRight = 2;
inline constexpr int MarginBottom = 2;
inline constexpr int Padding = 7;        // between the border and the margins
inline constexpr int IconSize = 16;
inline constexpr int IconGap = 6;        // between the icon and the title
inline constexpr int TitleGap = 4;       // between the title row and the text
inline constexpr int CornerRadius = 6;
inline constexpr int StemHeight = 16;
inline constexpr int StemWidth = 16;
inline constexpr int StemInset = 16;     // from the body's right edge to the stem's tip
inline constexpr int StemOffsetX = 20;   // the tip lies this far right of the anchor's X
}  // namespace Balloon

// What a balloon shows and where it points.
struct TBalloonContent {
    TMessageIconType Icon = mitNone;  // mitNone ... mitError
    String Title;
    String Text;
    TColor TipColor = clInfoBk;
    TColor TextColor = clInfoText;
    // The stem's tip, in screen coordinates.
    TPoint Anchor;
};

// The window of one balloon message. Made by ShowTooltipMessageA; hosts and
// tests find it by its window handle.
class TToolTipBalloon : public TCustomForm {
    ZELAN_COMPONENT(TToolTipBalloon, TCustomForm)

public:
    // A balloon owned by the application, laid out for `content` and not yet
    // shown. `toolId` is kept as given; `ownerWindow` (a window handle, or
    // NullHandle) names the window the balloon belongs to: the form that
    // holds it becomes the balloon's popup parent, and its destruction hides
    // and destroys the balloon.
    TToolTipBalloon(const TBalloonContent& content, HWND toolId, HWND ownerWindow);
    ~TToolTipBalloon() override;

    const TBalloonContent& Content() const { return FContent; }
    HWND ToolId() const { return FToolId; }
    HWND OwnerWindow() const { return FOwnerWindow; }
    // The text as laid out: one string per line, none wider than
    // Balloon::MaxTextWidth unless a single word is.
    const std::vector<String>& TextLines() const { return FTextLines; }
    // The rounded body (the window without its stem), client coordinates.
    const TRect& Body() const { return FBody; }
    // Where the title's icon is painted, client coordinates; empty without one.
    const TRect& IconRect() const { return FIconRect; }
    // True when the stem points up from the top edge (the balloon hangs
    // below its anchor); false when it points down.
    bool StemOnTop() const { return FStemOnTop; }

    // Hides the balloon and frees it after the message being handled. Safe to
    // call more than once.
    void Dismiss();

protected:
    void CreateParams(TCreateParams& Params) override;
    void Paint() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    // Measures the content and places the body, the stem and the window on
    // the screen; sets the window's outline.
    void Layout();
    void PaintIcon(TCanvas& canvas, const TRect& r) const;
    std::vector<TPoint> Outline() const;

    TBalloonContent FContent;
    HWND FToolId;
    HWND FOwnerWindow;
    // Compared only: the owner form, to know it when it is destroyed.
    TCustomForm* FOwnerForm = nullptr;
    std::unique_ptr<TFont> FTitleFont;
    std::vector<String> FTextLines;
    int FTitleHeight = 0;
    int FLineHeight = 0;
    TRect FBody;
    TRect FContentRect;
    TRect FIconRect;
    TPoint FStemTip;  // client coordinates
    std::vector<TPoint> FOutline;
    int FStemBaseLeft = 0;
    int FStemBaseRight = 0;
    bool FStemOnTop = true;
    bool FDismissed = false;
};

// A one-shot timer that closes a balloon. It has no owner (ShowTooltipMessageA
// hands it to its balloon, so a balloon that goes first takes its timer
// along) and frees itself when it has fired, so it is always made with new.
class TToolTipTimer : public TTimer {
    ZELAN_COMPONENT(TToolTipTimer, TTimer)

public:
    // Fires once after AInterval milliseconds; 0 never fires (intervals
    // beyond the timer's range are clamped to it).
    explicit TToolTipTimer(unsigned AInterval);
    // As above, closing the balloon whose window is ToolTipHWnd.
    TToolTipTimer(unsigned AInterval, HWND ToolTipHWnd);

    HWND ToolTipHWnd() const { return FToolTipHWnd; }
    // Its own OnTimer: CloseTooltipMessage(FToolTipHWnd), then the timer frees itself.
    void TimerTimer(TObject* Sender);

private:
    HWND FToolTipHWnd = NullHandle;
};

// Shows a balloon message.
//   ToolId       identifier of the tool, kept by the balloon
//   OwnerWindow  window the balloon belongs to (NullHandle: none)
//   DisplayTime  milliseconds until the balloon goes; 0: until CloseTooltipMessage
//   IconType     the title's icon as TMessageIconType, taken modulo 4 (the
//                Euclidean remainder, so never negative); every value but
//                mitNoSound (4) plays the exclamation sound (MB_ICONEXCLAMATION)
//   Title        zero-terminated code page 1256 bytes, or null for none; no
//                title, no title row (and so no icon). StringToCp1256 makes
//                these bytes with the best fit; the overload below takes UTF-16.
//   Text         the message, wrapped at Balloon::MaxTextWidth pixels
//   TipColor, TextColor   background, and text and border colour
//   X, Y, Height the anchor: the stem's tip lies at (X + 20, Y + Height),
//                each sum wrapped to 16 bits and read as a screen coordinate
//                the way window messages carry points (signed halves)
// The balloon shows on top of everything without taking the activation, so
// the focus stays where it is. Raises EInvalidOperation when no window
// system is installed.
void ShowTooltipMessageA(HWND ToolId, HWND OwnerWindow, unsigned DisplayTime, int IconType, const char* Title,
                         const String& Text, TColor TipColor, TColor TextColor, int Reserved, std::uint16_t X,
                         std::uint16_t Y, std::uint16_t Height);

// The same with a UTF-16 title (empty: no title row), giving the balloon's
// window handle, which CloseTooltipMessage takes: a balloon shown with
// DisplayTime 0 stays until its caller closes it through this handle.
HWND ShowTooltipMessageA(HWND ToolId, HWND OwnerWindow, unsigned DisplayTime, int IconType, const String& Title,
                         const String& Text, TColor TipColor, TColor TextColor, int Reserved, std::uint16_t X,
                         std::uint16_t Y, std::uint16_t Height);

// A balloon under `control`, for hosts: 3000 ms, silver with black text,
// pointing 20 pixels right of the control's left client edge at its bottom.
// The handles go in the opposite order from the package's own callers: the
// control's ParentWindow as the tool, the control's window as the owner.
// Raises EArgumentException when `control` is null.
void ShowTooltipMessage(TWinControl* control, TMessageIconType iconType, const char* title, const String& text);
// The same with a UTF-16 title, giving the balloon's window handle.
HWND ShowTooltipMessage(TWinControl* control, TMessageIconType iconType, const String& title, const String& text);

// Hides the balloon whose window is `toolTipHandle` and frees it after the
// message being handled. A handle of no balloon (gone already, or never one)
// is ignored.
void CloseTooltipMessage(HWND toolTipHandle);

}  // namespace zelan::Message_ZEL_UNT
