/*
 * A self-painted edit control that keeps its text, selection and undo steps in FModel. The native
 * edit messages (characters, keys, clipboard, undo, EM_SETSEL, the edit rect) are answered in
 * DefaultHandler and turned into model calls. Every result goes through ApplyUserEdit into
 * TextChanged or SelectionChanged, which forget the vertical goal column, ask to scroll to the
 * caret, restart the caret blink and repaint. Layout splits or wraps the text into lines, caching
 * them by model revision and frame. UpdateScroll then fixes FTopLine and FScrollX. Painting, hit
 * testing and caret moves each call Layout and then UpdateScroll first, so they all agree on where
 * each line lies.
 */
#include "framework/stdctrls/Edit.h"

#include <algorithm>
#include <utility>

#include <unicode/utf16.h>

#include "framework/classes/ClassRegistry.h"
#include "framework/graphics/Canvas.h"
#include "framework/ui/Clipbrd.h"
#include "framework/ui/Forms.h"
#include "framework/ui/Input.h"
#include "framework/ui/Menus.h"

namespace zelan {

ZELAN_IMPLEMENT_CLASS(TCustomEdit)
ZELAN_IMPLEMENT_CLASS(TEdit)

namespace {

// Pixels that the one-pixel frame drawn by PaintFrame takes from each side of the client area.
constexpr int BorderWidth = 1;
// Horizontal gap between the border and the text, on both sides.
constexpr int SideMargin = 2;
// Lines scrolled for each WHEEL_DELTA of wheel movement.
constexpr int WheelLines = 3;

// The standard menu: its captions in Persian, spelled by code point.
struct TStandardItem {
    const char16_t* Caption;
    UINT Message;  // what the item sends; 0: a separator
    TShortCut ShortCut;
};
// EnableStandardItems matches menu items to this array by index, so the menu built from it keeps
// this order. Separators carry Message 0, send nothing and stay enabled.
constexpr TStandardItem StandardItems[] = {
    {u"\u0648\u0627\u06AF\u0631\u062F", WM_UNDO, scCtrl | 'Z'},                       // undo
    {u"-", 0, scNone},
    {u"\u0628\u0631\u0634", WM_CUT, scCtrl | 'X'},                                     // cut
    {u"\u0631\u0648\u0646\u0648\u0634\u062A", WM_COPY, scCtrl | 'C'},                   // copy
    {u"\u0686\u0633\u0628\u0627\u0646\u062F\u0646", WM_PASTE, scCtrl | 'V'},             // paste
    {u"\u062D\u0630\u0641", WM_CLEAR, VK_DELETE},                                       // delete
    {u"-", 0, scNone},
    {u"\u0627\u0646\u062A\u062E\u0627\u0628 \u0647\u0645\u0647", EM_SETSEL, scCtrl | 'A'},  // select all
};

// ES_RIGHT is tested first, so a style holding both bits reads as right-justified.
TAlignment AlignmentOfStyle(DWORD style) {
    if ((style & ES_RIGHT) != 0) return taRightJustify;
    if ((style & ES_CENTER) != 0) return taCenter;
    return taLeftJustify;
}

// taLeftJustify, and any value outside the enumerators, gives ES_LEFT.
DWORD StyleOfAlignment(TAlignment alignment) {
    switch (alignment) {
        case taRightJustify: return ES_RIGHT;
        case taCenter: return ES_CENTER;
        default: return ES_LEFT;
    }
}

}  // namespace

// csOpaque holds because Paint fills the whole client area before drawing text.
TCustomEdit::TCustomEdit(TComponent* AOwner) : TCustomControl(AOwner) {
    SetControlStyle(TControlStyle{csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks, csOpaque});
    SetBounds(0, 0, 121, 21);
    SetTabStop(true);
    SetParentColor(false);
    SetColor(clWindow);
    SetCursor(crIBeam);
}

// The blink timer started on focus captures `this`, so it is stopped here before the control goes
// away.
TCustomEdit::~TCustomEdit() { StopCaretBlink(); }

void TEdit::DefineProperties(TPropertyDefiner<TEdit>& p) {
    DefineEditProperties(p);
    p.Property(u"AutoSelect", &TEdit::GetAutoSelect, &TEdit::SetAutoSelect).Default(true);
    p.Property(u"PasswordChar", &TEdit::GetPasswordChar, &TEdit::SetPasswordChar).Default(Char{0});
    p.Property(u"Text", &TEdit::GetText, &TEdit::SetText).Default(String());
}

// ---- Properties ---------------------------------------------------------------------

void TCustomEdit::SetText(const String& value) {
    // The model reports whether the text really changed, so assigning the same text fires no
    // Change.
    if (FModel.SetText(value)) TextChanged();
}

void TCustomEdit::SetReadOnly(bool value) {
    // Repaints even when the value is unchanged, because the model holds the flag and gives no
    // result.
    FModel.SetReadOnly(value);
    Invalidate();
}

void TCustomEdit::SetPasswordChar(Char value) {
    if (FPasswordChar == value) return;
    FPasswordChar = value;
    Invalidate();
}

void TCustomEdit::SetBorderStyle(TBorderStyle value) {
    if (FBorderStyle == value) return;
    FBorderStyle = value;
    Invalidate();
}

void TCustomEdit::SetHideSelection(bool value) {
    if (FHideSelection == value) return;
    FHideSelection = value;
    Invalidate();
}

// FStyleAlignment follows the request at once. RecreateWnd then rebuilds the style through
// StyleOfAlignment, and CreateWnd reads the alignment back from that style.
void TCustomEdit::SetAlignment(TAlignment value) {
    if (FAlignment == value) return;
    FAlignment = value;
    FStyleAlignment = value;
    RecreateWnd();
    Invalidate();
}

void TCustomEdit::SetWrapLines(bool value) {
    if (FWrapLines == value) return;
    FWrapLines = value;
    // Wrapped lines never scroll sideways (UpdateScroll forces 0 then), so the offset starts again
    // from zero.
    FScrollX = 0;
    FScrollToCaret = true;
    Invalidate();
}

void TCustomEdit::SetNumericLayout(bool value) {
    if (FNumericLayout == value) return;
    // Numeric layout forces a left-to-right LayoutDirection, which moves caret positions, so the
    // view scrolls back to the caret.
    FNumericLayout = value;
    FScrollToCaret = true;
    Invalidate();
}

void TCustomEdit::SetDefaultLines(TEditLines value) {
    // FDefaultLines only takes effect through CreateParams when a window is created, and CreateWnd
    // then sets the model's mode from the actual style. Setting the model here covers the time
    // until then.
    FDefaultLines = value;
    FModel.SetLines(value);
}

// ---- Selection and clipboard ----------------------------------------------------------

void TCustomEdit::SetSelStart(int value) {
    FModel.SetSelStart(value);
    SelectionChanged();
}

void TCustomEdit::SetSelLength(int value) {
    FModel.SetSelLength(value);
    SelectionChanged();
}

void TCustomEdit::SetSelText(const String& value) {
    // The new text is built here and set whole, and the caret lands after the inserted text. For
    // example, "abcdef" with start 2 and length 3, given "X", becomes "abXf" with the caret at 3.
    const int start = FModel.SelStart();
    String text = FModel.Text();
    text.replace(static_cast<std::size_t>(start), static_cast<std::size_t>(FModel.SelLength()), value);
    const bool changed = text != FModel.Text();
    FModel.SetText(text);
    FModel.SetSelStart(start + static_cast<int>(value.size()));
    // Replacing the selection with identical text moves only the selection, so it fires no Change.
    if (changed)
        TextChanged();
    else
        SelectionChanged();
}

void TCustomEdit::SelectAll() {
    FModel.SelectAll();
    SelectionChanged();
}

void TCustomEdit::Clear() { SetText(String()); }
// These go through Perform so they take the same DefaultHandler path as keys and menu items.
void TCustomEdit::ClearSelection() { Perform(WM_CLEAR); }
void TCustomEdit::CopyToClipboard() { Perform(WM_COPY); }
void TCustomEdit::CutToClipboard() { Perform(WM_CUT); }
void TCustomEdit::PasteFromClipboard() { Perform(WM_PASTE); }

void TCustomEdit::Undo() { Perform(WM_UNDO); }
bool TCustomEdit::GetCanUndo() { return Perform(EM_CANUNDO) != 0; }
void TCustomEdit::ClearUndo() { Perform(EM_EMPTYUNDOBUFFER); }
void TCustomEdit::Redo() { Perform(EM_REDO); }
bool TCustomEdit::GetCanRedo() { return Perform(EM_CANREDO) != 0; }

bool TCustomEdit::CanUndoStep(bool redo) {
    // This is what EM_CANUNDO and EM_CANREDO report: the model must hold a step, the user must be
    // allowed to edit, and AcceptUserText must accept the text the step would produce.
    if (!(redo ? FModel.CanRedo() : FModel.CanUndo()) || !EditableByUser()) return false;
    return AcceptUserText(redo ? FModel.TextAfterRedo() : FModel.TextAfterUndo());
}

void TCustomEdit::UndoStep(bool redo) {
    // With no step there is nothing to do and no beep. A step that exists but is refused beeps.
    if (!(redo ? FModel.CanRedo() : FModel.CanUndo())) return;
    if (!CanUndoStep(redo)) {
        Beep();
        return;
    }
    ApplyUserEdit(redo ? FModel.Redo() : FModel.Undo());
}

void TCustomEdit::Copy() {
    // An edit with a password character never puts its text on the clipboard, and with no
    // selection the clipboard is left untouched.
    if (FPasswordChar == 0 && FModel.HasSelection()) Clipboard()->SetAsText(FModel.SelText());
}

void TCustomEdit::Cut() {
    // The deletion goes through the model after the copy, so a refusal from the model beeps while
    // the clipboard already holds the text.
    if (FPasswordChar != 0 || !FModel.HasSelection()) return;
    Copy();
    ApplyUserEdit(FModel.DeleteSelection());
}

void TCustomEdit::Paste() {
    const String text = Clipboard()->AsText();
    // An empty clipboard does nothing. Otherwise the model's Insert result decides the beep and
    // the notification.
    if (!text.empty()) ApplyUserEdit(FModel.Insert(text));
}

// ---- Changes ----------------------------------------------------------------------------

void TCustomEdit::TextChanged() {
    // Forgetting the goal column makes the next Up or Down measure the column afresh. Change is
    // skipped while csLoading, so Text read from a stream does not report a change.
    FGoalX.reset();
    FScrollToCaret = true;
    RestartCaretBlink();
    Invalidate();
    if (!ComponentState().Contains(csLoading)) Change();
}

void TCustomEdit::SelectionChanged() {
    // The same as TextChanged, without Change.
    FGoalX.reset();
    FScrollToCaret = true;
    RestartCaretBlink();
    Invalidate();
}

void TCustomEdit::ApplyUserEdit(TEditResult result) {
    // Refused and Changed are checked separately, so one edit may both beep and report a change.
    if (result.Refused) Beep();
    if (result.Changed)
        TextChanged();
    else
        SelectionChanged();
}

// ---- Caret blink --------------------------------------------------------------------------

bool TCustomEdit::CaretShowing() const {
    if (!Focused()) return false;
    // The caret shows during even periods of CaretBlinkTime counted from FCaretEpoch. With a
    // period of 500, an elapsed 700 gives 1, which is odd, so the caret is hidden, and 1100 gives
    // 2, so it is shown.
    const std::int64_t elapsed = Application->TickCount() - FCaretEpoch;
    return (elapsed / CaretBlinkTime) % 2 == 0;
}

// Restarting the epoch makes the caret visible straight away after each change.
void TCustomEdit::RestartCaretBlink() { FCaretEpoch = Application->TickCount(); }

void TCustomEdit::StopCaretBlink() {
    // FBlinkTimer holds 0 while no timer runs.
    if (FBlinkTimer == 0) return;
    Application->StopTimer(FBlinkTimer);
    FBlinkTimer = 0;
}

// ---- Window ---------------------------------------------------------------------------------

void TCustomEdit::CreateParams(TCreateParams& Params) {
    inherited::CreateParams(Params);
    Params.Style |= StyleOfAlignment(FAlignment);
    if (FDefaultLines == TEditLines::Multi) Params.Style |= ES_MULTILINE;
}

void TCustomEdit::CreateWnd() {
    inherited::CreateWnd();
    const DWORD style = WindowParams().Style;
    // Line mode and alignment are read back from the style the window really got.
    FModel.SetLines((style & ES_MULTILINE) != 0 ? TEditLines::Multi : TEditLines::Single);
    FStyleAlignment = AlignmentOfStyle(style);
    FScrollToCaret = true;
}

// The alignment taken from the window style, mirrored for right-to-left alignment.
TAlignment TCustomEdit::TextAlignment() const { return EffectiveAlignment(*this, FStyleAlignment); }

TReadingDirection TCustomEdit::Direction() const {
    return UseRightToLeftReading() ? TReadingDirection::RightToLeft : TReadingDirection::LeftToRight;
}

TReadingDirection TCustomEdit::LayoutDirection() const {
    // Numeric layout overrides only the layout direction. Direction still governs digit shaping in
    // LineDisplay.
    return FNumericLayout ? TReadingDirection::LeftToRight : Direction();
}

LRESULT TCustomEdit::DialogCode() const {
    LRESULT code = DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_HASSETSEL;
    // A multi-line edit also wants Enter and Tab, which it inserts in TypeChar.
    if (IsMultiLine()) code |= DLGC_WANTALLKEYS;
    return code;
}

// ---- The native edit ---------------------------------------------------------------------------

void TCustomEdit::DefaultHandler(TMessage& Message) {
    switch (Message.Msg) {
        case WM_CHAR:
            TypeChar(static_cast<Char>(Message.WParam));
            return;
        case WM_KEYDOWN:
        // WM_SYSKEYDOWN is included so Alt+Backspace reaches EditKey. Keys that EditKey leaves
        // alone fall through to the inherited handler.
        case WM_SYSKEYDOWN:  // Alt+Backspace
            if (EditKey(static_cast<Word>(Message.WParam), KeyDataToShiftState(Message.LParam))) return;
            break;
        case WM_UNDO:
        case EM_UNDO:
            UndoStep(false);
            // Reports 1 even when the step was refused or missing.
            Message.Result = 1;
            return;
        case EM_REDO:
            UndoStep(true);
            Message.Result = 1;
            return;
        case EM_CANUNDO:
            Message.Result = CanUndoStep(false) ? 1 : 0;
            return;
        case EM_CANREDO:
            Message.Result = CanUndoStep(true) ? 1 : 0;
            return;
        case EM_EMPTYUNDOBUFFER:
            FModel.ClearUndo();
            return;
        case WM_COPY:
            Copy();
            return;
        case WM_CUT:
            Cut();
            return;
        case WM_PASTE:
            Paste();
            return;
        case WM_CLEAR:
            // Deletes without touching the clipboard and, unlike Cut, is not blocked by a password
            // character.
            ApplyUserEdit(FModel.DeleteSelection());
            return;
        case WM_GETDLGCODE:
            Message.Result = DialogCode();
            return;
        case WM_LBUTTONDOWN: {
            // `self` tests whether the control still exists after each call that may run other
            // code, such as the inherited handler or a focus change.
            TControlRef<TCustomEdit> self(this);
            inherited::DefaultHandler(Message);
            // The edit takes the focus on a click even when it is no tab stop:
            // a read-only total is selected and copied from like any edit.
            if (self && !Focused() && CanFocus()) SetFocus();
            if (self) ClickAt(LParamToPoint(Message.LParam), KeysToShiftState(KeyStateOf(Message.WParam)));
            return;
        }
        case WM_LBUTTONDBLCLK: {
            TControlRef<TCustomEdit> self(this);
            inherited::DefaultHandler(Message);
            if (self) SelectWordAt(LParamToPoint(Message.LParam));
            return;
        }
        case EM_GETRECT:
        case EM_SETRECT:
        case EM_SETRECTNP:
            HandleEditRectMessage(Message);
            return;
        case EM_SETSEL: {
            // WParam is read as a signed anchor. An LParam below zero puts the caret at the end of
            // the text, and an anchor below zero collapses the selection at the caret. So (0, -1)
            // selects all.
            const auto anchor = static_cast<int>(static_cast<LPARAM>(Message.WParam));
            const int caret = Message.LParam < 0 ? FModel.Length() : static_cast<int>(Message.LParam);
            if (anchor < 0)
                FModel.SetSelStart(FModel.Caret());
            else
                FModel.Select(anchor, caret);
            SelectionChanged();
            return;
        }
        case WM_CONTEXTMENU:
            // Result 1 marks the menu as handled.
            ShowStandardMenu(Message);
            Message.Result = 1;
            return;
        default:
            break;
    }
    inherited::DefaultHandler(Message);
}

void TCustomEdit::TypeChar(Char ch) {
    // A lead surrogate waits for its trail so that the pair goes in as one edit. A lead followed
    // by anything else is dropped, because FPendingLead is cleared below.
    if (U16_IS_LEAD(ch)) {
        FPendingLead = ch;
        return;
    }
    if (U16_IS_TRAIL(ch) && FPendingLead != 0) {
        const Char pair[] = {std::exchange(FPendingLead, Char{0}), ch};
        ApplyUserEdit(FModel.Insert(StringView(pair, 2)));
        return;
    }
    FPendingLead = 0;
    switch (ch) {
        // 8 is Backspace.
        case 8:
            ApplyUserEdit(FModel.Execute(TEditCommand::DeleteBackward));
            return;
        case u'\r':
            // A single-line edit refuses Enter with a beep. Tab is ignored silently there.
            if (IsMultiLine())
                ApplyUserEdit(FModel.Insert(u"\r\n"));
            else
                Beep();
            return;
        case u'\t':
            if (IsMultiLine()) ApplyUserEdit(FModel.Insert(u"\t"));
            return;
        default:
            // Other control characters and DEL insert nothing.
            if (ch < 0x20 || ch == 0x7F) return;
            ApplyUserEdit(FModel.Insert(StringView(&ch, 1)));
    }
}

bool TCustomEdit::EditKey(Word key, TShiftState shift) {
    using enum TEditCommand;
    // The key's meaning depends on the line mode and the layout direction. Clipboard and undo
    // commands go through Perform like the menu. Caret moves work on the laid-out lines here, and
    // every other command is a model edit.
    const TEditKeyCommand command = EditCommandForKey(key, shift, FModel.Lines(), LayoutDirection());
    switch (command.Command) {
        case None:
            return false;
        case Copy:
            Perform(WM_COPY);
            return true;
        case Cut:
            Perform(WM_CUT);
            return true;
        case Paste:
            Perform(WM_PASTE);
            return true;
        case TEditCommand::Undo:
            Perform(WM_UNDO);
            return true;
        case TEditCommand::Redo:
            Perform(EM_REDO);
            return true;
        case MoveLineUp:
        case MoveLineDown:
            MoveVertically(command.Command == MoveLineUp ? -1 : 1, command.Mode);
            return true;
        case MoveCharLeft:
        case MoveCharRight:
        case MoveWordLeft:
        case MoveWordRight:
        case MoveLineLeft:
        case MoveLineRight:
            MoveVisually(command.Command, command.Mode);
            return true;
        case MovePageUp:
        case MovePageDown: {
            // A page is as many lines as fit in the edit rectangle.
            const int page = Layout().VisibleLines;
            MoveVertically(command.Command == MovePageUp ? -page : page, command.Mode);
            return true;
        }
        default:
            ApplyUserEdit(FModel.Execute(command.Command, command.Mode));
            return true;
    }
}

void TCustomEdit::HandleEditRectMessage(TMessage& Message) {
    if (Message.Msg == EM_GETRECT) {
        // Writes into the TRect that LParam points at. A null LParam is ignored.
        if (Message.LParam != 0) *reinterpret_cast<TRect*>(Message.LParam) = EditRect();
        return;
    }
    // Only a multi-line edit takes a custom rectangle. A null LParam returns to the default one.
    // Only EM_SETRECT repaints; EM_SETRECTNP does not.
    if (!IsMultiLine()) return;
    if (Message.LParam == 0)
        FCustomEditRect.reset();
    else
        FCustomEditRect = *reinterpret_cast<const TRect*>(Message.LParam);
    FScrollToCaret = true;
    if (Message.Msg == EM_SETRECT) Invalidate();
}

void TCustomEdit::WMSize(TMessage& Message) {
    // A resize drops any custom edit rectangle, so the default one tracks the new size.
    FCustomEditRect.reset();
    FScrollToCaret = true;
    inherited::WMSize(Message);
}

// ---- The standard menu ------------------------------------------------------------------

TPopupMenu* TCustomEdit::StandardMenu() {
    // Built once, on first use, and kept in FStandardMenu. Its right-to-left mode suits the
    // captions.
    if (FStandardMenu) return FStandardMenu.get();
    FStandardMenu = std::make_unique<TPopupMenu>(nullptr);
    FStandardMenu->SetBiDiMode(bdRightToLeft);
    for (const TStandardItem& entry : StandardItems) {
        auto* item = new TMenuItem(nullptr);
        item->SetCaption(entry.Caption);
        item->SetShortCut(entry.ShortCut);
        const UINT message = entry.Message;
        // EM_SETSEL (0, -1) selects all.
        if (message != 0) item->SetOnClick([this, message](TObject*) { Perform(message, 0, -1); });
        FStandardMenu->Items()->Add(item);
    }
    return FStandardMenu.get();
}

void TCustomEdit::EnableStandardItems() {
    const bool editable = EditableByUser();
    const bool selected = FModel.HasSelection();
    const bool secret = FPasswordChar != 0;
    TMenuItem* items = StandardMenu()->Items();
    // The count is capped at the array's length, so a menu with other items added beyond it does
    // not index past StandardItems.
    const int count = std::min(items->Count(), static_cast<int>(std::size(StandardItems)));
    for (int i = 0; i < count; ++i) {
        bool enabled = true;
        switch (StandardItems[i].Message) {
            // Asks through EM_CANUNDO, the same path as the message itself.
            case WM_UNDO: enabled = Perform(EM_CANUNDO) != 0; break;
            case WM_CUT: enabled = selected && editable && !secret; break;
            case WM_COPY: enabled = selected && !secret; break;
            case WM_PASTE: enabled = editable && !Clipboard()->AsText().empty(); break;
            case WM_CLEAR: enabled = selected && editable; break;
            // Select all is disabled once everything is selected. For example, text of length 5
            // with all 5 selected, or empty text (0 < 0), disables it.
            case EM_SETSEL: enabled = FModel.SelLength() < FModel.Length(); break;
            default: break;
        }
        items->Items(i)->SetEnabled(enabled);
    }
}

void TCustomEdit::ShowStandardMenu(const TMessage& Message) {
    TControlRef<TCustomEdit> self(this);
    // Taking the focus first makes the selection show as highlighted while the menu is open. If
    // the focus change destroyed the control, the function stops.
    if (!Focused() && CanFocus()) SetFocus();
    if (!self) return;
    EnableStandardItems();
    const TPoint at = ContextMenuPoint(Message);
    StandardMenu()->Popup(at.X, at.Y);
}

// ---- Mouse ------------------------------------------------------------------------------

void TCustomEdit::ClickAt(TPoint p, TShiftState shift) {
    // Shift+click extends the selection from its anchor; a plain click collapses it at the point.
    FModel.MoveTo(IndexAtPoint(p), shift.Contains(ssShift) ? TSelectionMode::Extend : TSelectionMode::Collapse);
    SelectionChanged();
}

void TCustomEdit::SelectWordAt(TPoint p) {
    const TTextLine word = FModel.WordAt(IndexAtPoint(p));
    // The selection spans the word from its start to its start plus length.
    FModel.Select(static_cast<int>(word.Start), static_cast<int>(word.Start + word.Length));
    SelectionChanged();
}

void TCustomEdit::WMMouseMove(TMessage& Message) {
    // Dragging extends the selection only while the left button is down and the mouse is captured.
    if (ControlState().Contains(csLButtonDown) && MouseCapture()) {
        FModel.MoveTo(IndexAtPoint(LParamToPoint(Message.LParam)), TSelectionMode::Extend);
        SelectionChanged();
    }
    inherited::WMMouseMove(Message);
}

bool TCustomEdit::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) {
    TControlRef<TCustomEdit> self(this);
    if (inherited::DoMouseWheel(Shift, WheelDelta, MousePos)) return true;
    if (!self || !IsMultiLine()) return false;
    // A positive delta scrolls up. With WHEEL_DELTA at 120, a delta of 120 moves the top line up
    // by 3 lines, and a delta of 40 moves it by 40*3/120 = 1 line.
    ScrollToLine(FTopLine - WheelDelta * WheelLines / WHEEL_DELTA);
    return true;
}

void TCustomEdit::ScrollToLine(int line) {
    if (!IsMultiLine()) return;
    // The line is clamped by UpdateScroll. FScrollToCaret is left unset, so the caret may scroll
    // out of view.
    FTopLine = line;
    UpdateScroll(Layout());
    Invalidate();
}

// ---- Focus ------------------------------------------------------------------------------

void TCustomEdit::CMEnter(TMessage& Message) {
    // GetKeyState is negative while the left button is down, so focus gained by a click does not
    // select all and the click can place the caret.
    if (FAutoSelect && GetKeyState(VK_LBUTTON) >= 0) FModel.SelectAll();
    SelectionChanged();
    // Stopping the old timer first means re-entering never leaves a second timer running.
    StopCaretBlink();
    FBlinkTimer = Application->StartTimer(CaretBlinkTime, [this] { Invalidate(); });
    inherited::CMEnter(Message);
}

void TCustomEdit::CMExit(TMessage& Message) {
    StopCaretBlink();
    // A half-typed surrogate pair is dropped when the focus leaves.
    FPendingLead = 0;
    Invalidate();
    inherited::CMExit(Message);
}

void TCustomEdit::CMBiDiModeChanged(TMessage& Message) {
    FScrollToCaret = true;
    inherited::CMBiDiModeChanged(Message);
}

void TCustomEdit::CMFontChanged(TMessage& Message) {
    FScrollToCaret = true;
    FLastLayoutValid = false;  // other widths wrap otherwise
    inherited::CMFontChanged(Message);
}

// ---- Layout -------------------------------------------------------------------------------

TRect TCustomEdit::DefaultEditRect() const {
    // For example, a client area of 0,0,121,21 with a border becomes 1,1,120,20, then 3,1,118,20
    // after the side margin. A multi-line edit then moves its top to 2.
    TRect r = ClientRect();
    if (FBorderStyle != bsNone) InflateRect(r, -BorderWidth, -BorderWidth);
    InflateRect(r, -SideMargin, 0);
    if (IsMultiLine()) r.Top += 1;
    return r;
}

TRect TCustomEdit::EditRect() const {
    // A custom rectangle applies only to a multi-line edit and is cut to the default one, so it
    // never reaches past the border.
    if (!IsMultiLine() || !FCustomEditRect) return DefaultEditRect();
    TRect r;
    IntersectRect(r, *FCustomEditRect, DefaultEditRect());
    return r;
}

// At least 1, so dividing by the line height in Layout and IndexAtPoint never divides by zero.
int TCustomEdit::TextLineHeight() { return std::max(1, Canvas()->TextLayout().Metrics(*GetFont()).LineHeight()); }

String TCustomEdit::LineDisplay(const TTextLine& line) const {
    // One mask character per UTF-16 unit keeps the display as long as the text, so indices into it
    // match text indices.
    if (FPasswordChar != 0) return String(line.Length, FPasswordChar);
    return ShapeDigits(StringView(FModel.Text()).substr(line.Start, line.Length), Direction());
}

TCustomEdit::TLineLayout TCustomEdit::Layout() {
    TLineLayout layout;
    layout.Rect = EditRect();
    layout.LineHeight = TextLineHeight();
    // A single-line edit is one line holding all the text. It is not cached, and VisibleLines
    // keeps its default.
    if (!IsMultiLine()) {
        layout.Lines.push_back(TTextLine{0, FModel.Text().size()});
        return layout;
    }
    layout.VisibleLines = std::max(1, layout.Rect.Height() / layout.LineHeight);
    // The cache is reused when the wrap mode, rectangle and line height are unchanged. With the
    // same model revision as well, the cached lines come back as they are. Otherwise RelayLines
    // gets the old lines and old text to work from.
    const bool sameFrame = FLastLayoutValid && FLastLayoutWrapped == FWrapLines && FLastLayout.Rect == layout.Rect &&
                           FLastLayout.LineHeight == layout.LineHeight;
    if (sameFrame && FLastLayoutRevision == FModel.Revision()) return FLastLayout;
    const int width = layout.Rect.Width();
    const auto lay = [&](StringView text) {
        return FWrapLines ? WrapLines(Canvas()->TextLayout(), *GetFont(), text, width) : SplitLines(text);
    };
    layout.Lines = sameFrame ? RelayLines(FLastLayout.Lines, FLastLayoutText, FModel.Text(), lay) : lay(FModel.Text());
    FLastLayout = layout;
    FLastLayoutText = FModel.Text();
    FLastLayoutRevision = FModel.Revision();
    FLastLayoutWrapped = FWrapLines;
    FLastLayoutValid = true;
    return layout;
}

int TCustomEdit::LineOf(const TLineLayout& layout, int index) const {
    const auto after = std::upper_bound(layout.Lines.begin(), layout.Lines.end(), static_cast<std::size_t>(index),
                                        [](std::size_t i, const TTextLine& line) { return i < line.Start; });
    return std::max(0, static_cast<int>(after - layout.Lines.begin()) - 1);
}

int TCustomEdit::LineWidth(const TTextLine& line) {
    return Canvas()->TextLayout().TextWidth(*GetFont(), LineDisplay(line));
}

int TCustomEdit::CaretX(const TTextLine& line) {
    // A caret in the spaces a wrapped line broke at stands at the line's end.
    const int offset = std::min(FModel.Caret() - static_cast<int>(line.Start), static_cast<int>(line.Length));
    return Canvas()->TextLayout().CaretX(*GetFont(), LineDisplay(line), LayoutDirection(), static_cast<std::size_t>(offset));
}

int TCustomEdit::LineLeft(const TLineLayout& layout, const TTextLine& line) {
    const TRect& r = layout.Rect;
    // FScrollX shifts every alignment. For right-justified text in a rectangle from 3 to 118, a
    // width of 50 starts at 118-1-50 = 67.
    const int width = LineWidth(line);
    // One pixel stays free beyond the text for the caret at its far end.
    switch (TextAlignment()) {
        case taRightJustify: return r.Right - 1 - width + FScrollX;
        case taCenter: return r.Left + (r.Width() - 1 - width) / 2 + FScrollX;
        default: return r.Left + FScrollX;
    }
}

int TCustomEdit::LineY(const TLineLayout& layout, int line) const {
    // A single line is centred vertically. Multi-line rows count from FTopLine.
    if (!IsMultiLine()) return layout.Rect.Top + (layout.Rect.Height() - layout.LineHeight) / 2;
    return layout.Rect.Top + (line - FTopLine) * layout.LineHeight;
}

void TCustomEdit::UpdateScroll(const TLineLayout& layout) {
    const int lineCount = static_cast<int>(layout.Lines.size());
    const int caretLine = LineOf(layout, FModel.Caret());
    // The top line follows the caret only when asked to, but it is always clamped. For example, 10
    // lines with 4 visible keep the top line between 0 and 6.
    if (FScrollToCaret) {
        if (caretLine < FTopLine) FTopLine = caretLine;
        if (caretLine >= FTopLine + layout.VisibleLines) FTopLine = caretLine - layout.VisibleLines + 1;
    }
    FTopLine = std::clamp(FTopLine, 0, std::max(0, lineCount - layout.VisibleLines));

    // Horizontally the caret's line decides: its box covers the rectangle
    // when it is wider, and the caret stays inside the rectangle.
    const TTextLine& line = layout.Lines[static_cast<std::size_t>(caretLine)];
    const int width = LineWidth(line);
    const TRect& r = layout.Rect;
    // No sideways scroll when lines wrap, when the line fits with one spare pixel, or when the
    // rectangle has no width.
    if (FWrapLines || width <= r.Width() - 1 || r.Width() < 1) {
        FScrollX = 0;
    } else {
        const int natural = LineLeft(layout, line) - FScrollX;
        int left = std::clamp(natural + FScrollX, r.Right - 1 - width, r.Left);
        if (FScrollToCaret) {
            const int caret = CaretX(line);
            left = std::clamp(left, r.Left - caret, r.Right - 1 - caret);
        }
        FScrollX = left - natural;
    }
    // Cleared so later passes keep the current scroll until something asks again.
    FScrollToCaret = false;
}

TCustomEdit::TScrollState TCustomEdit::ScrollState() {
    const TLineLayout layout = Layout();
    UpdateScroll(layout);
    TScrollState state;
    state.TopLine = FTopLine;
    state.VisibleLines = layout.VisibleLines;
    state.LineCount = static_cast<int>(layout.Lines.size());
    // Right-aligned lines scroll by a positive offset, so the magnitude is reported.
    state.ScrollX = FScrollX < 0 ? -FScrollX : FScrollX;
    for (const TTextLine& line : layout.Lines) state.ContentWidth = std::max(state.ContentWidth, LineWidth(line));
    state.ViewWidth = layout.Rect.Width();
    return state;
}

int TCustomEdit::IndexAtPoint(TPoint p) {
    const TLineLayout layout = Layout();
    UpdateScroll(layout);
    int line = 0;
    if (IsMultiLine()) {
        // Integer division rounds toward zero, so a point above the rectangle is set to row -1
        // explicitly. Rows past the end clamp to the last line.
        const int row = p.Y < layout.Rect.Top ? -1 : (p.Y - layout.Rect.Top) / layout.LineHeight;
        line = std::clamp(FTopLine + row, 0, static_cast<int>(layout.Lines.size()) - 1);
    }
    const TTextLine& hit = layout.Lines[static_cast<std::size_t>(line)];
    // The x coordinate is measured from the line's painted left edge, and HitTest gives an index
    // within the line.
    const int x = p.X - LineLeft(layout, hit);
    return static_cast<int>(hit.Start) + Canvas()->TextLayout().HitTest(*GetFont(), LineDisplay(hit), LayoutDirection(), x);
}

void TCustomEdit::MoveVertically(int lines, TSelectionMode mode) {
    const TLineLayout layout = Layout();
    UpdateScroll(layout);
    const int from = LineOf(layout, FModel.Caret());
    const TTextLine& line = layout.Lines[static_cast<std::size_t>(from)];
    // The first vertical move measures the goal column. Moving from a long line through a short
    // one and back onto a long one keeps the original column.
    if (!FGoalX) FGoalX = LineLeft(layout, line) + CaretX(line);
    const int to = std::clamp(from + lines, 0, static_cast<int>(layout.Lines.size()) - 1);
    const TTextLine& target = layout.Lines[static_cast<std::size_t>(to)];
    const int x = *FGoalX - LineLeft(layout, target);
    // A copy is needed because SelectionChanged resets FGoalX.
    const int goal = *FGoalX;
    FModel.MoveTo(static_cast<int>(target.Start) +
                      Canvas()->TextLayout().HitTest(*GetFont(), LineDisplay(target), LayoutDirection(), x),
                  mode);
    SelectionChanged();
    FGoalX = goal;  // kept across a run of vertical moves
}

int TCustomEdit::WordStartAt(StringView line, const std::vector<int>& carets, int start, int index, int from) const {
    // Returns `index` when it starts a word; otherwise another caret stop at the same screen x
    // that starts a word, apart from `from`. Returns -1 when there is none.
    if (FModel.IsWordStart(start + index)) return index;
    for (std::size_t i = 0; i < carets.size(); ++i) {
        const int other = static_cast<int>(i);
        if (other != from && carets[i] == carets[static_cast<std::size_t>(index)] && IsCaretStop(line, i) &&
            FModel.IsWordStart(start + other))
            return other;
    }
    return -1;
}

void TCustomEdit::MoveVisually(TEditCommand command, TSelectionMode mode) {
    using enum TEditCommand;
    const bool toRight = command == MoveCharRight || command == MoveWordRight || command == MoveLineRight;
    // The way the text reads from the start: forward is to the right in a left-to-right edit.
    const bool forward = toRight == (LayoutDirection() == TReadingDirection::LeftToRight);
    if (command == MoveCharLeft || command == MoveCharRight) {
        // With a selection, a plain character move only collapses it to the end that lies the way
        // of the move.
        if (mode == TSelectionMode::Collapse && FModel.HasSelection()) {
            FModel.MoveTo(forward ? FModel.SelEnd() : FModel.SelStart(), mode);
            SelectionChanged();
            return;
        }
    }
    const TLineLayout layout = Layout();
    const TTextLine& line = layout.Lines[static_cast<std::size_t>(LineOf(layout, FModel.Caret()))];
    const String display = LineDisplay(line);
    const auto carets = Canvas()->TextLayout().CaretPositions(*GetFont(), display, LayoutDirection());
    const int start = static_cast<int>(line.Start);
    const int from = std::min(FModel.Caret() - start, static_cast<int>(line.Length));
    int to = from;
    if (command == MoveLineLeft || command == MoveLineRight) {
        // Line moves go to the visual edge of the line that holds the caret.
        to = CaretStopAtEdge(display, carets, toRight);
    } else {
        const bool byWord = command == MoveWordLeft || command == MoveWordRight;
        while (true) {
            // Each step moves to the neighbouring caret stop. Word moves keep stepping until a
            // word start or the edge of the line.
            const int next = CaretStopBeside(display, carets, to, toRight);
            if (next == to) break;
            to = next;
            if (!byWord) break;
            // Where runs meet, two indices share one place on the screen: either may start a word.
            const int word = WordStartAt(display, carets, start, to, from);
            if (word >= 0) {
                to = word;
                break;
            }
        }
    }
    if (to == from && command != MoveLineLeft && command != MoveLineRight) {
        // At the line's end on the screen: on to the neighbouring line the way the text reads.
        const int neighbour = LineOf(layout, FModel.Caret()) + (forward ? 1 : -1);
        if (neighbour < 0 || neighbour >= static_cast<int>(layout.Lines.size())) return;
        const TTextLine& next = layout.Lines[static_cast<std::size_t>(neighbour)];
        // `to` counts from the current line's start. For example, with the current start at 20 and
        // the next line starting at 35, `to` is 15 and the caret moves to 35.
        to = static_cast<int>(forward ? next.Start : next.Start + next.Length) - start;
    }
    FModel.MoveTo(start + to, mode);
    SelectionChanged();
}

// ---- Painting -----------------------------------------------------------------------------

TColor TCustomEdit::TextColor() const { return GetEnabled() ? GetFont()->GetColor() : clGrayText; }

void TCustomEdit::Paint() {
    // The frame comes first because it fills the background that the text lies on.
    PaintFrame(*Canvas());
    PaintText(*Canvas());
}

void TCustomEdit::PaintFrame(TCanvas& canvas) {
    const TRect client = ClientRect();
    canvas.Brush()->SetStyle(bsSolid);
    canvas.Brush()->SetColor(GetColor());
    canvas.FillRect(client);
    if (FBorderStyle != bsNone) {
        // The border colour shows whether the edit has the focus.
        canvas.Brush()->SetColor(Focused() ? clHighlight : clBtnShadow);
        canvas.FrameRect(client);
    }
}

void TCustomEdit::PaintText(TCanvas& canvas) {
    const TLineLayout layout = Layout();
    UpdateScroll(layout);
    // Clipping to the edit rectangle keeps scrolled text off the border and margins.
    canvas.PushClipRect(layout.Rect);
    const int count = static_cast<int>(layout.Lines.size());
    // Stops at the first row that starts below the rectangle.
    for (int line = FTopLine; line < count && LineY(layout, line) < layout.Rect.Bottom; ++line)
        PaintLine(canvas, layout, line);
    canvas.PopClipRect();
}

void TCustomEdit::PaintLine(TCanvas& canvas, const TLineLayout& layout, int line) {
    const TTextLine& slice = layout.Lines[static_cast<std::size_t>(line)];
    const String display = LineDisplay(slice);
    const int x = LineLeft(layout, slice);
    const int y = LineY(layout, line);
    // The text is drawn first, then the selection over it, then the caret, each painting over the
    // one before.
    canvas.SetTextDirection(LayoutDirection());
    canvas.Brush()->SetStyle(bsClear);
    canvas.Font()->SetColor(TextColor());
    canvas.TextOut(x, y, display);
    if (FModel.HasSelection() && (Focused() || !FHideSelection))
        PaintSelection(canvas, slice, display, x, y, layout.LineHeight);
    if (CaretShowing() && LineOf(layout, FModel.Caret()) == line) {
        const int cx = x + CaretX(slice);
        canvas.Brush()->SetStyle(bsSolid);
        canvas.Brush()->SetColor(TextColor());
        // The caret is one pixel wide, as tall as a line, and drawn in the text colour.
        canvas.FillRect(Rect(cx, y, cx + 1, y + layout.LineHeight));
    }
}

// The selected part of one line: the highlight under every selected
// character (in right-to-left or mixed text they need not be contiguous),
// then the line again in the highlight text colour, clipped to it.
void TCustomEdit::PaintSelection(TCanvas& canvas, const TTextLine& line, const String& display, int x, int y,
                                 int height) {
    const int lineStart = static_cast<int>(line.Start);
    // The selection is clipped to this line, and nothing is drawn when none of it lies here.
    const int from = std::max(FModel.SelStart(), lineStart) - lineStart;
    const int to = std::min(FModel.SelEnd(), lineStart + static_cast<int>(line.Length)) - lineStart;
    if (from >= to) return;
    const auto carets = canvas.TextLayout().CaretPositions(*GetFont(), display, LayoutDirection());
    std::vector<TRect> spans;
    for (int i = from; i < to; ++i) {
        const int a = carets[static_cast<std::size_t>(i)];
        // Character i spans carets i and i+1. Empty spans are skipped and touching ones merged, so
        // carets 0, 8 and 16 give a single span from 0 to 16.
        const int b = carets[static_cast<std::size_t>(i) + 1];
        TRect span = Rect(x + std::min(a, b), y, x + std::max(a, b), y + height);
        if (span.Left == span.Right) continue;
        if (!spans.empty() && (spans.back().Right == span.Left || spans.back().Left == span.Right))
            spans.back() = UnionRect(spans.back(), span);
        else
            spans.push_back(span);
    }
    for (const TRect& span : spans) {
        canvas.Brush()->SetStyle(bsSolid);
        canvas.Brush()->SetColor(clHighlight);
        canvas.FillRect(span);
        canvas.PushClipRect(span);
        canvas.Brush()->SetStyle(bsClear);
        canvas.Font()->SetColor(clHighlightText);
        // The whole line is drawn again, clipped to the span, so only the selected part turns to
        // the highlight text colour.
        canvas.TextOut(x, y, display);
        canvas.PopClipRect();
    }
}

}  // namespace zelan
