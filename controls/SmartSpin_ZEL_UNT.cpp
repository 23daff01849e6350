/*
 * Implements the three spin classes. TTimerSpeedButton arms a timer on a press, and each expiry
 * clicks it again while it stays down and captured. TSpinButton makes two of them as children,
 * sends their clicks to OnUpClick or OnDownClick, and moves the focus to FocusControl on a left
 * press. TSpinEdit owns one pair whose FocusControl is the edit itself, and it steps its text-held
 * value through UpClick and DownClick, which the pair, the arrow keys and the wheel all call.
 * Layout runs from the constructor, WMSize and CreateWnd through LayoutForSize and SetEditRect,
 * which reads the pair's left edge.
 */
#include "controls/SmartSpin_ZEL_UNT.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "framework/classes/ClassRegistry.h"
#include "framework/classes/Resources.h"
#include "framework/rtl/SysUtils.h"
#include "framework/graphics/Canvas.h"
#include "framework/ui/Forms.h"
#include "framework/ui/Input.h"
#include "framework/ui/SystemMetrics.h"
#include "framework/ui/Timer.h"
#include "framework/ui/VirtualKeys.h"

namespace zelan::SmartSpin_ZEL_UNT {

ZELAN_IMPLEMENT_CLASS(TTimerSpeedButton)
ZELAN_IMPLEMENT_CLASS(TSpinButton)
ZELAN_IMPLEMENT_CLASS(TSpinEdit)

namespace {

constexpr int InitRepeatPause = 400;  // ms from the press to the first repeat
constexpr int RepeatPause = 100;      // ms between repeats
// AdjustSize widens the pair to at least this; the spin edit's own 15-wide pair meets it exactly.
constexpr int MinButtonWidth = 15;
constexpr int FocusRectInset = 3;
constexpr int ButtonGap = 2;  // between the spin edit's text and its buttons

// `value` brought into the range of int: stepping stops at the limits.
int Saturate(std::int64_t value) {
    // Callers add in 64 bits first: with Value 2147483647 and Increment 1 the sum 2147483648
    // clamps back to 2147483647, so stepping never wraps round to a negative number.
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

// ---- TTimerSpeedButton -------------------------------------------------------------

TTimerSpeedButton::TTimerSpeedButton(TComponent* AOwner) : TSpeedButton(AOwner) {}

// A button never pressed with tbAllowTimer has a null timer, and deleting null does nothing.
TTimerSpeedButton::~TTimerSpeedButton() { delete FRepeatTimer; }

void TTimerSpeedButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    // Held across the inherited press, whose OnMouseDown may destroy the button; if it did, no
    // member is touched afterwards.
    TControlRef<TTimerSpeedButton> self(this);
    inherited::MouseDown(Button, Shift, X, Y);
    if (!self || !FTimeBtnState.Contains(tbAllowTimer)) return;
    // Made on the first press and reused afterwards, so later presses only re-arm it.
    if (FRepeatTimer == nullptr) FRepeatTimer = new TTimer(this);
    FRepeatTimer->SetOnTimer([this](TObject* Sender) { TimerExpired(Sender); });
    // Reset on each press: TimerExpired lowers the interval to 100 ms, so without this a second
    // press would first repeat after 100 ms.
    FRepeatTimer->SetInterval(InitRepeatPause);
    FRepeatTimer->SetEnabled(true);
}

void TTimerSpeedButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TControlRef<TTimerSpeedButton> self(this);
    inherited::MouseUp(Button, Shift, X, Y);
    // The timer is null when the button was never pressed with tbAllowTimer; the check avoids
    // touching it then.
    if (self && FRepeatTimer != nullptr) FRepeatTimer->SetEnabled(false);
}

void TTimerSpeedButton::TimerExpired(TObject*) {
    // Switched before the checks, so even an expiry that does not click moves the timer to the 100
    // ms pace.
    FRepeatTimer->SetInterval(RepeatPause);
    // When the button is not drawn down or has lost the capture, this tick clicks nothing; the
    // timer keeps running until MouseUp stops it.
    if (State() != bsDown || !MouseCapture()) return;
    TControlRef<TTimerSpeedButton> self(this);
    try {
        Click();
    } catch (...) {
        // Stopping the timer keeps a failing click from raising again every 100 ms; this is
        // skipped if the click destroyed the button.
        if (self) FRepeatTimer->SetEnabled(false);
        throw;
    }
}

void TTimerSpeedButton::Paint() {
    inherited::Paint();
    if (!FTimeBtnState.Contains(tbFocusRect)) return;
    TRect r = ClientRect();
    InflateRect(r, -FocusRectInset, -FocusRectInset);
    // The rectangle follows the face's one-pixel shift while the button is pressed.
    if (State() == bsDown) r = Offset(r, 1, 1);
    Canvas()->DrawFocusRect(r);
}

// ---- TSpinButton -------------------------------------------------------------------

TSpinButton::TSpinButton(TComponent* AOwner) : TWinControl(AOwner) {
    // No frame: the framework draws every control in the flat, themed look.
    SetControlStyle((ControlStyle() - TControlStyle{csAcceptsControls, csSetCaption}) | TControlStyle{csOpaque});
    // Both halves must exist before SetBounds below, since AdjustSize does nothing while either
    // one is null.
    FUpButton = CreateButton();
    FDownButton = CreateButton();
    SetUpGlyph(nullptr);
    SetDownGlyph(nullptr);
    // Goes through the overridden SetBounds, so the halves are laid out at once: for 20 x 25 the
    // up half is 12 high at 0, and the down half starts at 11 and is 14 high.
    SetBounds(GetLeft(), GetTop(), 20, 25);
    // The up half starts as the one Space clicks and that shows the focus rectangle.
    FFocusedButton = FUpButton;
}

void TSpinButton::DefineProperties(TPropertyDefiner<TSpinButton>& p) {
    // Stored only when the glyph differs from the built-in arrow, so form data keeps custom
    // bitmaps only.
    p.Object(u"UpGlyph", &TSpinButton::GetUpGlyph).Stored([](const TSpinButton& b) {
        return !HasBuiltInGlyph(*b.FUpButton, UpGlyphName);
    });
    p.Object(u"DownGlyph", &TSpinButton::GetDownGlyph).Stored([](const TSpinButton& b) {
        return !HasBuiltInGlyph(*b.FDownButton, DownGlyphName);
    });
    p.Property(u"UpNumGlyphs", &TSpinButton::GetUpNumGlyphs, &TSpinButton::SetUpNumGlyphs).Default(1);
    p.Property(u"DownNumGlyphs", &TSpinButton::GetDownNumGlyphs, &TSpinButton::SetDownNumGlyphs).Default(1);
    p.Property(u"FocusControl", &TSpinButton::GetFocusControl, &TSpinButton::SetFocusControl);
    p.Property(u"OnUpClick", &TSpinButton::GetOnUpClick, &TSpinButton::SetOnUpClick);
    p.Property(u"OnDownClick", &TSpinButton::GetOnDownClick, &TSpinButton::SetOnDownClick);
}

TTimerSpeedButton* TSpinButton::CreateButton() {
    auto* button = new TTimerSpeedButton(this);
    button->SetOnClick([this](TObject* Sender) { BtnClick(Sender); });
    button->SetOnMouseDown([this](TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) {
        BtnMouseDown(Sender, Button, Shift, X, Y);
    });
    button->SetVisible(true);
    button->SetEnabled(true);
    // Each half auto-repeats; tbFocusRect is added to it only by the focus handling.
    button->SetTimeBtnState(tbAllowTimer);
    button->SetParent(this);
    return button;
}

void TSpinButton::SetGlyph(TTimerSpeedButton& button, TBitmap* value, StringView builtIn) {
    if (value != nullptr) {
        button.SetGlyph(value);
        return;
    }
    // The built-in arrow is loaded into the existing glyph bitmap, NumGlyphs goes back to one
    // image, and Invalidate repaints the half with it.
    button.GetGlyph()->LoadFromResourceName(ThisModule(), builtIn);
    button.SetNumGlyphs(1);
    button.Invalidate();
}

bool TSpinButton::HasBuiltInGlyph(const TTimerSpeedButton& button, StringView name) {
    TBitmap builtIn;
    // The resource is loaded again on each call; the glyph counts as built-in only when width,
    // height and every pixel match.
    builtIn.LoadFromResourceName(ThisModule(), name);
    const TBitmap& glyph = *button.GetGlyph();
    return glyph.GetWidth() == builtIn.GetWidth() && glyph.GetHeight() == builtIn.GetHeight() &&
           glyph.Pixels() == builtIn.Pixels();
}

void TSpinButton::GetChildren(const std::function<void(TComponent*)>&, TComponent*) {}

void TSpinButton::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    // The size is adjusted before the inherited call: SetBounds(x, y, 10, 25) stores 15 x 25.
    AdjustSize(AWidth, AHeight);
    inherited::SetBounds(ALeft, ATop, AWidth, AHeight);
}

void TSpinButton::AdjustSize(int& W, int& H) {
    // Form data may set the width before the height: Loaded lays out once
    // everything is read.
    if (FUpButton == nullptr || FDownButton == nullptr || ComponentState().Contains(csReading)) return;
    W = std::max(W, MinButtonWidth);
    FUpButton->SetBounds(0, 0, W, H / 2);
    // For H 17 the up half is 8 high at 0 and the down half starts at 7 and is 10 high, so the
    // halves overlap by one row.
    FDownButton->SetBounds(0, FUpButton->GetHeight() - 1, W, H - FUpButton->GetHeight() + 1);
}

void TSpinButton::ApplyAdjustedSize() {
    int w = GetWidth();
    int h = GetHeight();
    AdjustSize(w, h);
    // The comparison ends the chain: SetBounds raises WMSize, which comes back here and then finds
    // nothing to change.
    if (w != GetWidth() || h != GetHeight()) SetBounds(GetLeft(), GetTop(), w, h);
}

void TSpinButton::Loaded() {
    inherited::Loaded();
    // AdjustSize skipped every SetBounds while csReading was set, so the halves are placed here
    // once.
    ApplyAdjustedSize();
}

void TSpinButton::WMSize(TMessage& Message) {
    TControlRef<TSpinButton> self(this);
    inherited::WMSize(Message);
    // Stops if a handler in the inherited size handling destroyed the pair.
    if (!self) return;
    ApplyAdjustedSize();
    Message.Result = 0;
}

void TSpinButton::Notification(TComponent* AComponent, TOperation Operation) {
    inherited::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FFocusControl.Get()) FFocusControl = nullptr;
}

void TSpinButton::BtnClick(TObject* Sender) {
    // Any sender other than the up half counts as the down half.
    if (Sender == FUpButton) {
        if (FOnUpClick) FOnUpClick(this);
    } else if (FOnDownClick) {
        FOnDownClick(this);
    }
}

void TSpinButton::BtnMouseDown(TObject* Sender, TMouseButton Button, TShiftState, int, int) {
    // Right and middle presses change neither the focused half nor the focus.
    if (Button != mbLeft) return;
    SetFocusBtn(static_cast<TTimerSpeedButton*>(Sender));
    TWinControl* focusControl = FFocusControl.Get();
    // FocusControl takes the focus only when it is a tab stop that can be focused and does not
    // already have it; otherwise the pair takes the focus itself if it is a tab stop. For the spin
    // edit the focus therefore goes to the edit.
    if (focusControl != nullptr && focusControl->GetTabStop() && focusControl->CanFocus() && !focusControl->Focused())
        focusControl->SetFocus();
    else if (GetTabStop() && !Focused() && CanFocus())
        SetFocus();
}

void TSpinButton::SetFocusBtn(TTimerSpeedButton* Btn) {
    if (!GetTabStop() || !CanFocus() || Btn == FFocusedButton) return;
    // The old half's rectangle is cleared and FFocusedButton is updated even when the pair has no
    // focus, so WMSetFocus later draws on the new half.
    FFocusedButton->SetTimeBtnState(FFocusedButton->GetTimeBtnState() - tbFocusRect);
    FFocusedButton->Invalidate();
    FFocusedButton = Btn;
    if (!Focused()) return;
    FFocusedButton->SetTimeBtnState(FFocusedButton->GetTimeBtnState() | tbFocusRect);
    Invalidate();
}

// Shift is ignored: Ctrl+Up steps the same way as Up.
void TSpinButton::KeyDown(Word& Key, TShiftState) {
    switch (Key) {
        case VK_UP:
            SetFocusBtn(FUpButton);
            // Click raises OnClick and so BtnClick, which reaches OnUpClick with the pair as
            // sender.
            FUpButton->Click();
            break;
        case VK_DOWN:
            SetFocusBtn(FDownButton);
            FDownButton->Click();
            break;
        case VK_SPACE: FFocusedButton->Click(); break;
        default: break;
    }
}

// Without DLGC_WANTARROWS the dialog handling would keep Up and Down for itself, and KeyDown would
// never see them.
void TSpinButton::WMGetDlgCode(TMessage& Message) { Message.Result = DLGC_WANTARROWS; }

void TSpinButton::WMSetFocus(TMessage& Message) {
    FFocusedButton->SetTimeBtnState(FFocusedButton->GetTimeBtnState() | tbFocusRect);
    FFocusedButton->Invalidate();
    inherited::WMSetFocus(Message);
}

void TSpinButton::WMKillFocus(TMessage& Message) {
    FFocusedButton->SetTimeBtnState(FFocusedButton->GetTimeBtnState() - tbFocusRect);
    FFocusedButton->Invalidate();
    inherited::WMKillFocus(Message);
}

// ---- TSpinEdit ---------------------------------------------------------------------

TSpinEdit::TSpinEdit(TComponent* AOwner) : TCustomEdit(AOwner) {
    // Multi-line from the start, as CreateParams makes the window: the
    // formatting rectangle applies before any window exists.
    SetDefaultLines(TEditLines::Multi);
    // The text is a number: "-7" reads as one in a right-to-left edit too.
    SetNumericLayout(true);
    // Owned by the edit, which the destructor relies on, and parented to it. Because the edit is
    // the pair's FocusControl, a press on the pair keeps the focus in the edit.
    FButton = new TSpinButton(this);
    // LayoutForSize keeps this 15-pixel width and sets only the pair's left, top and height.
    FButton->SetBounds(FButton->GetLeft(), FButton->GetTop(), 15, 17);
    FButton->SetVisible(true);
    FButton->SetParent(this);
    FButton->SetFocusControl(this);
    FButton->SetOnUpClick([this](TObject* Sender) { UpClick(Sender); });
    FButton->SetOnDownClick([this](TObject* Sender) { DownClick(Sender); });
    // FIncrement and FEditorEnabled already hold these values from their initializers, so setting
    // the text before them reads nothing stale.
    SetText(u"0");
    SetControlStyle(ControlStyle() - TControlStyle{csSetCaption, csParentBackground});
    FIncrement = 1;
    FEditorEnabled = true;
    // The size the edit was made with reached only the base class's size
    // handling; the pair is placed now.
    LayoutForSize();
}

TSpinEdit::~TSpinEdit() {
    // The pair is an owned component: the inherited destruction frees it.
    FButton = nullptr;
}

void TSpinEdit::DefineProperties(TPropertyDefiner<TSpinEdit>& p) {
    DefineEditProperties(p);
    p.Property(u"AutoSelect", &TSpinEdit::GetAutoSelect, &TSpinEdit::SetAutoSelect).Default(true);
    p.Property(u"EditorEnabled", &TSpinEdit::GetEditorEnabled, &TSpinEdit::SetEditorEnabled).Default(true);
    p.Property(u"Increment", &TSpinEdit::GetIncrement, &TSpinEdit::SetIncrement).Default(1);
    p.Property(u"MaxValue", &TSpinEdit::GetMaxValue, &TSpinEdit::SetMaxValue);
    p.Property(u"MinValue", &TSpinEdit::GetMinValue, &TSpinEdit::SetMinValue);
    p.Property(u"Value", &TSpinEdit::GetValue, &TSpinEdit::SetValue);
}

void TSpinEdit::GetChildren(const std::function<void(TComponent*)>&, TComponent*) {}

// ---- Value

int TSpinEdit::GetValue() const {
    int value = 0;
    // Text that does not parse gives FMinValue without clamping: with limits 5 and 10, the text
    // "abc" reads as 5, and the text "3" reads as 3 until the next clamp.
    return TryReadInt(GetText(), value) ? value : FMinValue;
}

void TSpinEdit::SetValue(int value) { SetText(IntToStr(CheckValue(value))); }

int TSpinEdit::CheckValue(int NewValue) const {
    // Equal limits, the default 0 and 0 included, mean no range at all.
    if (FMinValue == FMaxValue) return NewValue;
    // The lower limit is tested first: with MinValue 10 and MaxValue 5, a value of 3 gives 10 and
    // a value of 12 gives 5.
    if (NewValue < FMinValue) return FMinValue;
    if (NewValue > FMaxValue) return FMaxValue;
    return NewValue;
}

void TSpinEdit::UpClick(TObject*) {
    // Keys, the wheel and the pair all come here, so read-only blocks stepping from every source;
    // EditorEnabled does not block it.
    if (GetReadOnly())
        Beep();
    else
        SetValue(Saturate(std::int64_t{GetValue()} + FIncrement));
}

void TSpinEdit::DownClick(TObject*) {
    if (GetReadOnly())
        Beep();
    else
        SetValue(Saturate(std::int64_t{GetValue()} - FIncrement));
}

// ---- Keyboard and clipboard

bool TSpinEdit::IsValidChar(Char Key) {
    // The filter covers codes 0 to 255, so a separator above 255 cannot be typed.
    const Char separator = FormatSettings().DecimalSeparator;
    // Key < 32 lets control keys such as Backspace or Ctrl+C through; Enter (13) is refused, so it
    // beeps instead of adding a line to the multi-line edit.
    const bool accepted = Key == u'+' || Key == u'-' || (Key >= u'0' && Key <= u'9') ||
                          (separator <= 255 && Key == separator) || (Key < 32 && Key != 13);
    if (!accepted) return false;
    // With the editor disabled even digits fail here; only control keys other than Backspace (8)
    // remain, so Ctrl+C still reaches the edit.
    return FEditorEnabled || (Key < 32 && Key != 8);
}

void TSpinEdit::KeyDown(Word& Key, TShiftState Shift) {
    TControlRef<TSpinEdit> self(this);
    // Key is not cleared after the step; an edit destroyed by a step's OnChange skips the
    // inherited handling.
    if (Key == VK_UP)
        UpClick(this);
    else if (Key == VK_DOWN)
        DownClick(this);
    if (self) inherited::KeyDown(Key, Shift);
}

bool TSpinEdit::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) {
    TControlRef<TSpinEdit> self(this);
    // The host's events only: the edit's own wheel scrolls lines, which a
    // one-line number has none of.
    if (TControl::DoMouseWheel(Shift, WheelDelta, MousePos)) return true;
    if (!self || !Focused()) return false;
    // Two turns of 60 add up to 120, which gives one UpClick and a rest of 0; a turn of -200 gives
    // one DownClick and keeps -80.
    FWheelRest += WheelDelta;
    // self is checked again before each step because a step's OnChange may destroy the edit.
    while (self && FWheelRest >= WHEEL_DELTA) {
        FWheelRest -= WHEEL_DELTA;
        UpClick(this);
    }
    while (self && FWheelRest <= -WHEEL_DELTA) {
        FWheelRest += WHEEL_DELTA;
        DownClick(this);
    }
    // The turn counts as handled even when no full notch was reached, so the parent does not
    // scroll.
    return true;
}

void TSpinEdit::KeyPress(Char& Key) {
    if (!IsValidChar(Key)) {
        // A refused key is zeroed, so neither the inherited KeyPress nor the edit sees it.
        Key = 0;
        Beep();
    }
    if (Key != 0) inherited::KeyPress(Key);
}

bool TSpinEdit::AcceptUserText(const String& text) {
    // An empty text passes, since all_of over no characters is true.
    return std::all_of(text.begin(), text.end(), [this](Char c) { return IsValidChar(c); });
}

void TSpinEdit::WMPaste(TMessage& Message) {
    if (EditableByUser()) inherited::WMPaste(Message);
}

void TSpinEdit::WMCut(TMessage& Message) {
    if (EditableByUser()) inherited::WMCut(Message);
}

// ---- Focus

void TSpinEdit::CMEnter(TMessage& Message) {
    // A multi-line edit of the classic kind does not select on entry; this
    // one is multi-line only for its formatting rectangle.
    if (GetAutoSelect() && GetKeyState(VK_LBUTTON) >= 0) SelectAll();
    inherited::CMEnter(Message);
}

void TSpinEdit::CMExit(TMessage& Message) {
    TControlRef<TSpinEdit> self(this);
    inherited::CMExit(Message);
    if (!self) return;
    const int value = GetValue();
    // Text that does not parse reads as MinValue, which CheckValue keeps when MinValue is not
    // above MaxValue, so that text stays as typed; "15" with limits 0 and 10 becomes "10".
    if (CheckValue(value) != value) SetValue(value);
}

// ---- Layout

void TSpinEdit::CreateParams(TCreateParams& Params) {
    inherited::CreateParams(Params);
    // ES_MULTILINE makes EM_SETRECTNP take effect; WS_CLIPCHILDREN keeps the edit's painting off
    // the pair.
    Params.Style |= ES_MULTILINE | WS_CLIPCHILDREN;
}

void TSpinEdit::CreateWnd() {
    inherited::CreateWnd();
    // The formatting rectangle belongs to the window, so each newly made window needs it set
    // again.
    SetEditRect();
}

void TSpinEdit::SetEditRect() {
    // The one line centred as in a single-line edit; the edit keeps its
    // margins from the border inside this rectangle.
    const int top = std::max(0, (ClientHeight() - TextLineHeight()) / 2);
    // Depends on the pair's left edge, so LayoutForSize places the pair before calling this.
    const TRect r{0, top, FButton->GetLeft() - ButtonGap, ClientHeight()};
    // The NP form sets the rectangle without redrawing the edit.
    Perform(EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&r));
}

void TSpinEdit::CMFontChanged(TMessage& Message) {
    TControlRef<TSpinEdit> self(this);
    inherited::CMFontChanged(Message);
    // The check covers font changes that arrive before the pair is made.
    if (self && FButton != nullptr) SetEditRect();
}

int TSpinEdit::GetMinHeight() const {
    const int h = CharacterHeight(*GetFont());
    const int s = CharacterHeight(SystemFont());
    // With h 16, s 16 and a border of 1: 4 + 16 + 4 + 2 = 26.
    return 4 * GetSystemMetrics(SM_CYBORDER) + h + std::min(s, h) / 4 + 2;
}

void TSpinEdit::WMSize(TMessage& Message) {
    TControlRef<TSpinEdit> self(this);
    inherited::WMSize(Message);
    if (self) LayoutForSize();
}

void TSpinEdit::LayoutForSize() {
    const int minHeight = GetMinHeight();
    if (GetHeight() < minHeight) {
        // This branch places neither the pair nor the formatting rectangle.
        SetHeight(minHeight);
    } else if (FButton != nullptr) {
        // The flat frame's layout: the framework has no three-dimensional client edge.
        FButton->SetBounds(GetWidth() - FButton->GetWidth() - 1, 1, FButton->GetWidth(), GetHeight() - 3);
        SetEditRect();
    }
}

}  // namespace zelan::SmartSpin_ZEL_UNT
