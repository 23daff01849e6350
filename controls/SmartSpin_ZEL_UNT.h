#pragma once
// The spin controls: an auto-repeating speed button, the up/down button pair
// built from two of them, and an integer edit with that pair at its right
// edge. The numeric edit uses the pair too.
//
// Auto-repeat. A press arms a timer on the application's clock: while the
// button is still drawn down and holds the mouse capture, it clicks 400 ms
// after the press and every 100 ms after that. The release over the button
// clicks once more, as any speed button does; a short press therefore clicks
// once, on release.
//
// Event order. TTimerSpeedButton runs the inherited pointer handling first
// (OnMouseDown, OnMouseUp, the release click) and arms or stops its timer
// afterwards. TSpinEdit steps on Up and Down before the inherited key
// handling (the host's OnKeyDown sees the key unchanged), filters characters
// before the inherited KeyPress (OnKeyPress sees only accepted ones), and
// clamps on focus exit after the inherited exit (OnExit sees the text as
// typed).

#include <cstdint>

#include "framework/classes/Component.h"
#include "framework/classes/Enums.h"
#include "framework/graphics/Bitmap.h"
#include "framework/ui/Controls.h"
#include "framework/stdctrls/Edit.h"
#include "framework/stdctrls/SpeedButton.h"

namespace zelan {
class TTimer;
}

namespace zelan::SmartSpin_ZEL_UNT {

ZELAN_ENUM(TTimeBtnStateItem, std::uint8_t,
           tbFocusRect,   // paint a focus rectangle over the button
           tbAllowTimer)  // click repeatedly while held down
using TTimeBtnState = TSet<TTimeBtnStateItem>;

// A speed button that keeps clicking while it is held down.
class TTimerSpeedButton : public TSpeedButton {
    ZELAN_COMPONENT(TTimerSpeedButton, TSpeedButton)

public:
    // TimeBtnState empty: no repeat, no focus rectangle.
    explicit TTimerSpeedButton(TComponent* AOwner);
    ~TTimerSpeedButton() override;

    TTimeBtnState GetTimeBtnState() const { return FTimeBtnState; }
    void SetTimeBtnState(TTimeBtnState value) { FTimeBtnState = value; }

protected:
    // The inherited press, then (with tbAllowTimer) the repeat timer armed
    // at 400 ms; the timer is made on the first press and kept.
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    // The inherited release (with its click over the button), then the timer stops.
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    // The inherited painting, then with tbFocusRect a dotted focus rectangle
    // 3 pixels inside the bounds, one pixel right and down while pressed.
    void Paint() override;

private:
    // The repeat: 100 ms from now on; a click while the button is down and
    // captures the mouse. A click that raises stops the timer and the
    // exception goes on.
    void TimerExpired(TObject* Sender);

    TTimer* FRepeatTimer = nullptr;  // owned; made on the first press
    TTimeBtnState FTimeBtnState;
};

// An up half above a down half, overlapping by one pixel. Pressing a half
// gives the focus to FocusControl (or to the pair itself when it is a tab
// stop); Up, Down and Space work while the pair has the focus, which the
// focused half then shows with a focus rectangle.
class TSpinButton : public TWinControl {
    ZELAN_COMPONENT(TSpinButton, TWinControl)

public:
    // 20 x 25, the built-in "SpinUp" and "SpinDown" glyphs, the up half focused.
    explicit TSpinButton(TComponent* AOwner);
    static void DefineProperties(TPropertyDefiner<TSpinButton>& p);

    // Applies AdjustSize to the size first: at least 15 wide, and the halves
    // laid out inside.
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

    // Writing copies the bitmap into the half's glyph; null puts the built-in
    // arrow back with one glyph image. Raises EResNotFound when the module
    // holding the control (ThisModule) registered no such resource.
    TBitmap* GetUpGlyph() const { return FUpButton->GetGlyph(); }
    void SetUpGlyph(TBitmap* value) { SetGlyph(*FUpButton, value, UpGlyphName); }
    TBitmap* GetDownGlyph() const { return FDownButton->GetGlyph(); }
    void SetDownGlyph(TBitmap* value) { SetGlyph(*FDownButton, value, DownGlyphName); }
    int GetUpNumGlyphs() const { return FUpButton->GetNumGlyphs(); }
    void SetUpNumGlyphs(int value) { FUpButton->SetNumGlyphs(value); }
    int GetDownNumGlyphs() const { return FDownButton->GetNumGlyphs(); }
    void SetDownNumGlyphs(int value) { FDownButton->SetNumGlyphs(value); }

    // Not owned; reads null once that control is destroyed or leaves the
    // owner's tree.
    TWinControl* GetFocusControl() const { return FFocusControl.Get(); }
    void SetFocusControl(TWinControl* value) { FFocusControl = value; }

    // Raised by a click of the up or the down half; the sender is the pair.
    const TNotifyEvent& GetOnUpClick() const { return FOnUpClick; }
    void SetOnUpClick(TNotifyEvent value) { FOnUpClick = std::move(value); }
    const TNotifyEvent& GetOnDownClick() const { return FOnDownClick; }
    void SetOnDownClick(TNotifyEvent value) { FOnDownClick = std::move(value); }

    // Reports nothing: the halves are parts of the pair, never written to form data.
    void GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) override;

    TTimerSpeedButton* UpButton() const { return FUpButton; }
    TTimerSpeedButton* DownButton() const { return FDownButton; }
    // The half that shows the focus rectangle while the pair has the focus
    // and that Space clicks.
    TTimerSpeedButton* FocusedButton() const { return FFocusedButton; }

protected:
    // Lays the halves out for the loaded size.
    void Loaded() override;
    // Forgets FocusControl when it leaves the owner's tree.
    void Notification(TComponent* AComponent, TOperation Operation) override;
    // Up and Down focus and click their half, Space clicks the focused one;
    // OnKeyDown is not raised.
    void KeyDown(Word& Key, TShiftState Shift) override;
    // The pair wants the arrow keys.
    void WMGetDlgCode(TMessage& Message) override;
    // Show and hide the focused half's focus rectangle.
    void WMSetFocus(TMessage& Message) override;
    void WMKillFocus(TMessage& Message) override;
    void WMSize(TMessage& Message) override;

private:
    static constexpr StringView UpGlyphName = u"SpinUp";
    static constexpr StringView DownGlyphName = u"SpinDown";

    TTimerSpeedButton* CreateButton();
    // Raises the width to 15 and places the halves: the up one h div 2
    // high, the down one from one pixel above the up one's bottom to h.
    // Does nothing before both halves exist or while properties are read.
    void AdjustSize(int& W, int& H);
    // Sets the bounds again when AdjustSize changes the current size.
    void ApplyAdjustedSize();
    void SetGlyph(TTimerSpeedButton& button, TBitmap* value, StringView builtIn);
    // True while `button` shows the built-in glyph `name`, which form data
    // then leaves out.
    static bool HasBuiltInGlyph(const TTimerSpeedButton& button, StringView name);
    void BtnClick(TObject* Sender);
    void BtnMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    // Moves the focus rectangle to `Btn`; only for a pair that is a tab stop
    // and can take the focus.
    void SetFocusBtn(TTimerSpeedButton* Btn);

    TTimerSpeedButton* FUpButton = nullptr;
    TTimerSpeedButton* FDownButton = nullptr;
    TTimerSpeedButton* FFocusedButton = nullptr;
    TComponentRef<TWinControl> FFocusControl{this};
    TNotifyEvent FOnUpClick;
    TNotifyEvent FOnDownClick;
};

// An integer edit with a spin button pair at its right edge. The value lives
// in the text; Value parses it (Persian digits read as the digits they are,
// text that is no integer reads as MinValue) and writing Value clamps to
// MinValue..MaxValue unless the two are equal.
// Stepping stops at the limits of a 32-bit integer.
//
// Layout. The edit runs multi-line so that its formatting rectangle can be
// narrowed to leave the pair free; its height never drops below
// GetMinHeight; the pair sits at the right edge inside the border. The text
// is a number, laid out left to right in a right-to-left edit too.
class TSpinEdit : public TCustomEdit {
    ZELAN_COMPONENT(TSpinEdit, TCustomEdit)

public:
    // Text "0", Increment 1, limits 0 and 0, editor enabled, and the pair
    // (15 pixels wide) laid out for the current size, which needs the
    // installed window system's font metrics.
    explicit TSpinEdit(TComponent* AOwner);
    ~TSpinEdit() override;
    static void DefineProperties(TPropertyDefiner<TSpinEdit>& p);

    TSpinButton* GetButton() const { return FButton; }

    // When false the text cannot be typed, pasted or cut; stepping still works.
    bool GetEditorEnabled() const { return FEditorEnabled; }
    void SetEditorEnabled(bool value) { FEditorEnabled = value; }
    int GetIncrement() const { return FIncrement; }
    void SetIncrement(int value) { FIncrement = value; }
    // Writing a limit only stores it; the text is clamped at the next write
    // of Value or focus exit.
    int GetMinValue() const { return FMinValue; }
    void SetMinValue(int value) { FMinValue = value; }
    int GetMaxValue() const { return FMaxValue; }
    void SetMaxValue(int value) { FMaxValue = value; }
    // The text as a plain decimal integer (an optional sign and digits only),
    // MinValue (not clamped) when it is anything else: " 5", "$10", "0x10".
    int GetValue() const;
    // The text becomes CheckValue(value) in decimal (OnChange when it differs).
    void SetValue(int value);

    // Reports nothing: the pair is part of the edit, never written to form data.
    void GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) override;

protected:
    // The key filter: signs, digits, the decimal separator (when its code is
    // at most 255) and control characters other than Enter; with the editor
    // disabled only control characters other than Backspace.
    virtual bool IsValidChar(Char Key);
    // Value plus or minus Increment, stopping at the 32-bit limits; a beep
    // and nothing else when read-only.
    virtual void UpClick(TObject* Sender);
    virtual void DownClick(TObject* Sender);
    // `NewValue` clamped to MinValue..MaxValue; unchanged when they are equal.
    // With MinValue above MaxValue every value at or above MinValue gives MaxValue.
    int CheckValue(int NewValue) const;

    void KeyDown(Word& Key, TShiftState Shift) override;
    void KeyPress(Char& Key) override;
    // The host's wheel events first; a wheel they leave over the focused edit
    // steps it as the buttons do, up for a turn away from the user, one
    // Increment per notch (WHEEL_DELTA; finer wheels add up to notches). An
    // edit without the focus leaves the wheel to its parent.
    bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) override;
    // AutoSelect selects all unless the entry came with a press of the left button.
    void CMEnter(TMessage& Message) override;
    // The inherited exit first; then an out-of-range value is clamped.
    void CMExit(TMessage& Message) override;
    // Undo and redo restore only a text of characters the key filter takes.
    bool AcceptUserText(const String& text) override;
    // Pass on only while the editor is enabled and the edit is not read-only.
    void WMPaste(TMessage& Message) override;
    void WMCut(TMessage& Message) override;
    void CreateParams(TCreateParams& Params) override;
    void CreateWnd() override;
    void WMSize(TMessage& Message) override;
    void CMFontChanged(TMessage& Message) override;
    // 4 border heights + h + min(s, h) div 4 + 2, with h the character height
    // of the edit's font and s that of the system font.
    int GetMinHeight() const;

private:
    // Keeps the height at GetMinHeight at least, else places the pair and
    // narrows the formatting rectangle.
    void LayoutForSize();
    // The formatting rectangle: from the top that centres one line to 2
    // pixels before the pair (the edit keeps its margins from the border).
    void SetEditRect();
    // Text typed, pasted, cut or undone by the user is allowed.
    bool EditableByUser() const override { return FEditorEnabled && !GetReadOnly(); }

    int FMinValue = 0;
    int FMaxValue = 0;
    int FIncrement = 1;
    int FWheelRest = 0;  // wheel units short of a notch, kept for the next turn
    TSpinButton* FButton = nullptr;
    bool FEditorEnabled = true;
};

}  // namespace zelan::SmartSpin_ZEL_UNT
