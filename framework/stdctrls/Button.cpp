/*
 * Turns mouse and Space-key input into button presses and clicks. TButtonControl keeps three
 * flags, FPressed for the pushed look, FMouseTracking for a left press in progress and FSpaceDown
 * for a held Space, and raises the abstract ButtonClicked when a press ends as a click. Focus
 * loss, cancel mode and disabling clear these flags. TButton maps ButtonClicked to Click, takes
 * Enter and Esc through CMDialogKey when it is the focused, Default or Cancel button, and paints a
 * flat face whose frame and focus rectangle follow the focus.
 */
#include "framework/stdctrls/Button.h"

#include "framework/classes/ClassRegistry.h"
#include "framework/ui/Input.h"

namespace zelan {

ZELAN_IMPLEMENT_CLASS(TButtonControl)
ZELAN_IMPLEMENT_CLASS(TButton)

// ---- TButtonControl

TButtonControl::TButtonControl(TComponent* AOwner) : TCustomControl(AOwner) {
    // Clicks come from ButtonClicked, and a quick second press is a press.
    TControlStyle style = ControlStyle();
    style.Exclude(csClickEvents);
    style.Exclude(csDoubleClicks);
    // csOpaque is added because each Paint here fills the whole client rectangle first.
    SetControlStyle(style | TControlStyle{csOpaque});
    SetTabStop(true);
}

void TButtonControl::DefineProperties(TPropertyDefiner<TButtonControl>& p) {
    p.Property(u"Caption", &TButtonControl::GetCaption, &TButtonControl::SetCaption).Default(String());
    p.Republish<bool>(u"TabStop").Default(true);
}

// Repaints only when UpdateField reports that the value changed, so repeated mouse moves over the
// button cause no redraws.
void TButtonControl::SetPressed(bool value) { if (UpdateField(FPressed, value)) Invalidate(); }

void TButtonControl::CancelPress() {
    FMouseTracking = false;
    FSpaceDown = false;
    SetPressed(false);
}

void TButtonControl::WMLButtonDown(TMessage& Message) {
    TControlRef<TControl> self(this);
    // SetFocus can run handlers that free this control, so the reference is checked before any
    // field is touched. CanFocus lets a press focus the button even with TabStop off.
    if (!Focused() && CanFocus()) SetFocus();
    if (!self) return;
    FMouseTracking = true;
    SetPressed(true);
    inherited::WMLButtonDown(Message);
}

void TButtonControl::WMLButtonUp(TMessage& Message) {
    // Computed before FMouseTracking is cleared: a click needs a press that started here and a
    // release inside the client area.
    const bool clicked = FMouseTracking && PtInRect(ClientRect(), LParamToPoint(Message.LParam));
    FMouseTracking = false;
    // Stays pushed if Space is still held, so the keyboard press keeps its look.
    SetPressed(FSpaceDown);
    TControlRef<TControl> self(this);
    if (clicked) ButtonClicked();
    // ButtonClicked runs before OnMouseUp and may free the control; the inherited handler runs
    // only if it still exists.
    if (self) inherited::WMLButtonUp(Message);
}

void TButtonControl::WMMouseMove(TMessage& Message) {
    // While tracking, the pushed look follows the pointer: off when it leaves the button, on again
    // when it returns.
    if (FMouseTracking) SetPressed(PtInRect(ClientRect(), LParamToPoint(Message.LParam)));
    inherited::WMMouseMove(Message);
}

void TButtonControl::WMCancelMode(TMessage& Message) {
    CancelPress();
    inherited::WMCancelMode(Message);
}

void TButtonControl::WMSetFocus(TMessage& Message) {
    inherited::WMSetFocus(Message);
    Invalidate();
}

void TButtonControl::WMKillFocus(TMessage& Message) {
    inherited::WMKillFocus(Message);
    // A Space released elsewhere clicks nothing.
    FSpaceDown = false;
    // A mouse press in progress keeps the button pushed; the Invalidate after this repaints it
    // without its focus rectangle.
    SetPressed(FMouseTracking);
    Invalidate();
}

void TButtonControl::CMEnabledChanged(TMessage& Message) {
    // Disabling mid-press drops both kinds of press, so a later release clicks nothing.
    if (!GetEnabled()) CancelPress();
    inherited::CMEnabledChanged(Message);
}

void TButtonControl::KeyDown(Word& Key, TShiftState Shift) {
    // The inherited KeyDown runs first so OnKeyDown may change or clear Key. Alt+Space is left
    // alone and does not press the button.
    inherited::KeyDown(Key, Shift);
    if (Key != VK_SPACE || Shift.Contains(ssAlt)) return;
    FSpaceDown = true;
    SetPressed(true);
}

void TButtonControl::KeyUp(Word& Key, TShiftState Shift) {
    // Read before the inherited call, because an OnKeyUp handler may change Key. A release with no
    // tracked Space down, such as after a focus loss, does nothing.
    const bool wasSpace = Key == VK_SPACE;
    inherited::KeyUp(Key, Shift);
    if (!wasSpace || !FSpaceDown) return;
    FSpaceDown = false;
    SetPressed(false);
    // A host handler that consumed the key release cancels the click.
    if (Key == VK_SPACE) ButtonClicked();
}

TRect TButtonControl::PaintCaption(TCanvas& canvas, const TRect& r, TTextFormat flags) {
    flags = DrawTextBiDiModeFlags(*this, flags);
    PrepareCaption(canvas, *this);
    TRect extent = r;
    // DT_CALCRECT only measures: `extent` gets the text's size and nothing is drawn. Example: r 67
    // wide, text 40 wide, centred, gives x = r.Left + 13.
    canvas.DrawText(GetCaption(), extent, flags | DT_CALCRECT);
    TRect drawn = r;
    canvas.DrawText(GetCaption(), drawn, flags);
    // Where DrawText put the text, for the focus rectangle around it.
    const int width = extent.Width();
    const int height = extent.Height();
    const int x = (flags & DT_CENTER) ? r.Left + (r.Width() - width) / 2
                  : (flags & DT_RIGHT) ? r.Right - width
                                       : r.Left;
    const int y = (flags & DT_VCENTER) ? r.Top + (r.Height() - height) / 2 : r.Top;
    return Bounds(x, y, width, height);
}

// ---- TButton

TButton::TButton(TComponent* AOwner) : TButtonControl(AOwner) {
    // clBtnFace matches the published default of Color.
    SetColor(clBtnFace);
    SetBounds(0, 0, 75, 25);
}

void TButton::DefineProperties(TPropertyDefiner<TButton>& p) {
    p.Property(u"Cancel", &TButton::GetCancel, &TButton::SetCancel).Default(false);
    p.Republish<TColor>(u"Color").Default(clBtnFace);
    p.Property(u"Default", &TButton::GetDefault, &TButton::SetDefault).Default(false);
}

void TButton::SetDefault(bool value) { if (UpdateField(FDefault, value)) Invalidate(); }

void TButton::Click() { inherited::Click(); }

bool TButton::OwnsEnter() const {
    // A focused button always owns Enter. A default button owns it unless focus is on another
    // TButton, or when there is no parent form.
    if (Focused()) return true;
    if (!FDefault) return false;
    const TCustomForm* form = ParentForm();
    return form == nullptr || dynamic_cast<TButton*>(form->FocusedControl()) == nullptr;
}

void TButton::CMDialogKey(TMessage& Message) {
    const Word key = static_cast<Word>(Message.WParam);
    // Any held Shift, Ctrl or Alt leaves the key to the inherited handler.
    const bool plain = (KeyboardStateToShiftState() & TShiftState{ssShift, ssCtrl, ssAlt}).Empty();
    const bool mine = (key == VK_RETURN && OwnsEnter()) || (key == VK_ESCAPE && FCancel);
    if (plain && mine && CanFocus()) {
        // Result 1 marks the dialog key as handled. CanFocus keeps a hidden or disabled button
        // from taking it.
        Message.Result = 1;
        Click();
        return;
    }
    inherited::CMDialogKey(Message);
}

void TButton::Paint() {
    TCanvas& canvas = *Canvas();
    const TRect client = ClientRect();
    canvas.Brush()->SetStyle(bsSolid);
    // The pressed face is lighter, and the caption below shifts by one pixel right and down.
    canvas.Brush()->SetColor(Pressed() ? cl3DLight : GetColor());
    canvas.FillRect(client);
    // The button Enter would click wears the accent colour.
    const bool accent = GetEnabled() && (Focused() || FDefault);
    canvas.Brush()->SetColor(accent ? clHighlight : clBtnShadow);
    canvas.FrameRect(client);
    TRect text = Inflated(client, -4, -2);
    if (Pressed()) OffsetRect(text, 1, 1);
    PaintCaption(canvas, text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (Focused()) canvas.DrawFocusRect(Inflated(client, -3, -3));
}

}  // namespace zelan
