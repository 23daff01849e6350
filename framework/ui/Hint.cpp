/*
 * Hover hints: THintWindow is a borderless, stay-on-top form that cannot take the activation, and
 * it measures and paints wrapped hint text. THintController drives it from the mouse reports it
 * receives. A move to a new control starts a show timer; ShowNow then calls Ask, which sends
 * CM_HINTSHOW and runs OnShowHint. Present measures the text, places the window through
 * TDropDown::Place and shows it, and a hide timer follows. The controller's state is FControl,
 * FShowing and FTimer. Its window is created on first use with no owner and is deleted by the
 * controller's destructor.
 */
#include "framework/ui/Hint.h"

#include <algorithm>

#include "framework/classes/ClassRegistry.h"
#include "framework/ui/DropDown.h"
#include "framework/ui/Platform.h"

namespace zelan {

ZELAN_IMPLEMENT_CLASS(THintWindow)

namespace {

// Text inset from the window's edge (inside the one-pixel border).
constexpr int MarginX = 4;
constexpr int MarginY = 2;
// The hint goes this far below the pointer's hot spot, clear of the arrow.
constexpr int CursorHeight = 20;

// The first non-empty Hint from `control` up its parents.
String HintOf(const TControl* control) {
    // Walks up the parent chain. The empty String it returns when no control in the chain has a
    // Hint makes Ask report that there is nothing to show.
    for (const TControl* c = control; c != nullptr; c = c->Parent())
        if (!c->GetHint().empty()) return c->GetHint();
    return String();
}

}  // namespace

// ---- THintWindow ----------------------------------------------------------------------------

THintWindow::THintWindow(TComponent* AOwner) : TCustomForm(AOwner) {
    SetBorderStyle(bsNone);
    SetFormStyle(fsStayOnTop);
    SetColor(clInfoBk);
    // A face the hosts have, with Persian letters (the fonts file maps it).
    TFont* font = GetFont();
    font->SetName(u"Tahoma");
    font->SetHeight(-12);
    font->SetCharset(ARABIC_CHARSET);
    font->SetColor(clInfoText);
}

void THintWindow::CreateParams(TCreateParams& Params) {
    inherited::CreateParams(Params);
    // With WS_EX_NOACTIVATE, Activates() is false, so showing the hint or pressing on it leaves
    // the active form and the focus where they are.
    Params.ExStyle |= WS_EX_NOACTIVATE;
}

TTextFormat THintWindow::TextFlags() const {
    // DT_NOPREFIX shows an '&' as itself, and DT_WORDBREAK wraps the lines at the rectangle's
    // width.
    return DT_NOPREFIX | DT_WORDBREAK | (FRightToLeft ? DT_RIGHT | DT_RTLREADING : DT_LEFT);
}

TSize THintWindow::CalcHintSize(const String& text, int maxWidth, bool rightToLeft) {
    // Stored before measuring so that the measurement uses the same alignment and reading order as
    // Paint will.
    FRightToLeft = rightToLeft;
    TCanvas* canvas = Canvas();
    canvas->Font()->Assign(GetFont());
    // The width left for text is maxWidth minus the margin and the border on both sides, e.g. 1920
    // - 2 * (4 + 1) = 1910. It is clamped to 1 so that a tiny maxWidth still gives a positive
    // width.
    TRect r{0, 0, std::max(maxWidth - 2 * (MarginX + 1), 1), 0};
    // DT_CALCRECT only measures: it sets r to the extent of the wrapped text and draws nothing.
    canvas->DrawText(text, r, TextFlags() | DT_CALCRECT);
    // Adds the margins and borders back: text measuring 100 x 15 gives a window of 110 x 21.
    return TSize{r.Width() + 2 * (MarginX + 1), r.Height() + 2 * (MarginY + 1)};
}

void THintWindow::ActivateHint(const TRect& bounds, const String& text, bool rightToLeft) {
    // Text and direction are stored before the bounds change so that any repaint already shows the
    // new hint.
    FText = text;
    FRightToLeft = rightToLeft;
    SetBiDiMode(rightToLeft ? bdRightToLeft : bdLeftToRight);
    SetBoundsRect(bounds);
    // Needed when the text changes but the size does not, because then the resize alone would not
    // repaint.
    Invalidate();
    if (!GetVisible()) Show();
}

void THintWindow::Paint() {
    TCanvas* canvas = Canvas();
    const TRect client = ClientRect();
    canvas->Brush()->SetColor(clInfoBk);
    canvas->FillRect(client);
    canvas->Brush()->SetColor(clWindowFrame);
    // FrameRect draws with the brush, which is why the brush colour is switched to clWindowFrame
    // for the one-pixel border.
    canvas->FrameRect(client);
    canvas->Brush()->SetStyle(bsClear);
    canvas->Font()->Assign(GetFont());
    // The same inset that CalcHintSize added, so the text wraps exactly as it was measured.
    TRect text = Inflated(client, -(MarginX + 1), -(MarginY + 1));
    canvas->DrawText(FText, text, TextFlags());
}

// ---- THintController --------------------------------------------------------------------------

THintController::~THintController() {
    // The timer callbacks capture this, so the timer must stop before the controller goes. The
    // window has no owner, so it is deleted here.
    StopTimer();
    delete FWindow.Get();
}

THintWindow* THintController::Window() const {
    THintWindow* window = FWindow.Get();
    // Null whenever FShowing is false, even if the window is still visible.
    return FShowing && window != nullptr && window->GetVisible() ? window : nullptr;
}

void THintController::StartTimer(int ms, bool show) {
    StopTimer();
    if (show) {
        // Application timers are periodic, so ShowNow stops this one first. The 1 ms floor means a
        // pause of 0 still shows the hint from the clock, after the current event.
        FTimer = Application->StartTimer(std::max(ms, 1), [this] { ShowNow(); });
    } else if (ms > 0) {
        FTimer = Application->StartTimer(ms, [this] {
            Hide();
            StopTimer();
        });
    }
}

void THintController::StopTimer() {
    if (FTimer == 0) return;
    Application->StopTimer(FTimer);
    FTimer = 0;
}

void THintController::Hide() {
    FShowing = false;
    if (THintWindow* window = FWindow.Get(); window != nullptr && window->GetVisible()) window->Hide();
}

void THintController::MouseMoved(TControl* control) {
    THintWindow* window = FWindow.Get();
    // The hint window itself is no control to hint about.
    if (control != nullptr && window != nullptr && window->ContainsControl(control)) return;
    if (control == FControl.Get()) {
        // A control may rewrite its hint as the mouse moves over it.
        if (!FShowing) return;
        THintInfo info;
        // The control has withdrawn its hint. FControl is kept, so the hint stays away until the
        // mouse reaches another control.
        if (!Ask(info)) {
            Hide();
            StopTimer();
        } else if (window != nullptr && (info.HintStr != window->HintText() || info.RightToLeft != window->RightToLeftText())) {
            Present(info);
        }
        return;
    }
    // Read before Hide clears FShowing. Coming from a showing hint, the pause is HintShortPause
    // (50) instead of HintPause (500).
    const bool wasShowing = FShowing;
    Hide();
    StopTimer();
    // Set even when hints are off, so later moves over the same control return early.
    FControl = control;
    if (control == nullptr || !control->GetShowHint() || !Application->GetShowHint()) return;
    StartTimer(wasShowing ? Application->GetHintShortPause() : Application->GetHintPause(), true);
}

void THintController::MouseLeft() {
    Hide();
    StopTimer();
    FControl = nullptr;
}

// FControl is kept, which stops moves over the same control from bringing the hint back.
void THintController::Cancel() {
    Hide();
    StopTimer();
}

bool THintController::Ask(THintInfo& info) {
    TControl* control = FControl.Get();
    if (control == nullptr || !control->Showing() || !control->GetShowHint() || !Application->GetShowHint())
        return false;
    info.HintControl = control;
    info.CursorPos = Mouse->CursorPos();
    // CursorHeight (20) pixels below the hot spot.
    info.HintPos = TPoint{info.CursorPos.X, info.CursorPos.Y + CursorHeight};
    // Lines wrap at the width of the work area of the display under the pointer.
    info.HintMaxWidth = WindowSystem().WorkAreaAt(info.CursorPos).Width();
    info.HintStr = HintOf(control);
    info.HideTimeout = Application->GetHintHidePause();
    info.RightToLeft = control->UseRightToLeftReading();
    // The CM_HINTSHOW handler or OnShowHint may free the control; ref tells whether it still
    // exists.
    TControlRef<TControl> ref(control);
    if (control->Perform(CM_HINTSHOW, 0, reinterpret_cast<LPARAM>(&info)) != 0 || !ref) return false;
    bool canShow = true;
    if (const TShowHintEvent& handler = Application->GetOnShowHint()) handler(info.HintStr, canShow, info);
    // A hint whose text was emptied by a handler is not shown.
    return canShow && ref && !info.HintStr.empty();
}

void THintController::Present(const THintInfo& info) {
    THintWindow* window = FWindow.Get();
    if (window == nullptr) {
        // Ownerless; the controller's destructor deletes it.
        window = new THintWindow(nullptr);
        FWindow.Set(window);
    }
    const TSize size = window->CalcHintSize(info.HintStr, info.HintMaxWidth, info.RightToLeft);
    // Below the pointer, above it when there is no room: the drop-down's rule
    // with the pointer's height as the owner.
    const TRect anchor{info.HintPos.X, info.HintPos.Y - CursorHeight, info.HintPos.X, info.HintPos.Y};
    bool above = false;
    const TRect bounds =
        TDropDown::Place(anchor, size, WindowSystem().WorkAreaAt(info.CursorPos), info.RightToLeft, above);
    // Set before ActivateHint so Window() reports the hint as shown.
    FShowing = true;
    window->ActivateHint(bounds, info.HintStr, info.RightToLeft);
}

void THintController::ShowNow() {
    StopTimer();
    THintInfo info;
    if (!Ask(info)) return;
    Present(info);
    // Uses info.HideTimeout, which the CM_HINTSHOW handler may have changed.
    StartTimer(info.HideTimeout, false);
}

}  // namespace zelan
