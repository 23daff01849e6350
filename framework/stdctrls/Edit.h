#pragma once
// The edit control: editable text on the edit model (EditModel.h), painted
// flat, with a caret, a selection, the clipboard and a formatting rectangle.
// The memo and the combo box build on it.
//
// Native behaviour. What the classic edit window does by itself happens in
// DefaultHandler, after the framework has raised the key and mouse events:
//   - WM_KEYDOWN (after KeyDown / OnKeyDown, unless they zeroed the key):
//     the key becomes an editing command (EditCommandForKey): caret
//     movement, selection, Delete, Ctrl+A, and the clipboard keys, which the
//     edit sends to itself as WM_COPY, WM_CUT and WM_PASTE (Ctrl+C/X/V,
//     Ctrl+Insert, Shift+Delete, Shift+Insert). A subclass refuses a paste or
//     a cut by handling the message without calling the inherited handler.
//   - WM_CHAR (after KeyPress / OnKeyPress, unless they zeroed the key): the
//     character replaces the selection. #8 is Backspace; Enter (#13) breaks
//     the line in a multi-line edit and beeps in a single-line one, as the
//     classic edit does; Tab (#9) is typed in a multi-line edit (it reaches
//     one only when the edit asks for it, DLGC_WANTTAB); other control
//     characters (Ctrl+letter, Esc) are ignored. A character that read-only
//     or MaxLength refuses sounds the default beep. The two halves of a
//     surrogate pair arrive one after the other and are inserted together.
//   - WM_LBUTTONDOWN: the edit takes the focus (a tab stop or not, read-only
//     or not: only changes are refused), then the caret goes to the
//     clicked character boundary (Shift extends the selection); moving the
//     mouse with the button down selects. Then MouseDown / OnMouseDown run.
//     WM_LBUTTONDBLCLK selects the word under the pointer (EditModel::WordAt).
//   - WM_UNDO / EM_UNDO (Ctrl+Z, Alt+Backspace) and EM_REDO (Ctrl+Y,
//     Ctrl+Shift+Z): the last change undone or made again (EditModel.h: a run
//     of typing is one change; a text set by code clears the history). An
//     edit that refuses changes refuses them too, with the default beep:
//     read-only, EditableByUser false, or AcceptUserText refusing the text
//     the step would leave. A subclass may also handle the messages itself.
//   - WM_CONTEXTMENU (a right click, the Menu key, Shift+F10) on an edit
//     without a PopupMenu: the edit takes the focus and shows its standard
//     menu, right to left in Persian: undo, cut, copy, paste, delete, select
//     all. Each item is enabled as the state allows (undo: EM_CANUNDO; cut and
//     delete: a selection and EditableByUser; copy: a selection; paste:
//     EditableByUser and text on the clipboard; no cut or copy with a
//     PasswordChar) and sends the message its key sends (WM_UNDO, WM_CUT,
//     WM_COPY, WM_PASTE, WM_CLEAR), so a subclass's refusal of a message
//     refuses the menu's item too.
// So the order for a typed key is KeyDown -> KeyPress -> insertion -> KeyUp.
//
// Arrows move the caret visually, by the line's layout (ITextLayout): Left
// goes to the caret stop on its left on the screen, in right-to-left and
// mixed text (Persian with digits and Latin) too; Shift extends the
// selection that way; Ctrl+Left / Ctrl+Right go to the next word start on
// the screen; Home / End to the line's ends on the screen (Home to the right
// one in a right-to-left edit). At the end of a line an arrow goes on to the
// next or previous line the way the text reads. Without Shift an arrow first
// collapses a selection to its start (toward the reading start) or its end.
//
// Change. Every change of the text, typed, pasted, cut or set by code, runs
// Change (OnChange) once, except while the edit is being loaded from form
// data; a write of the same text runs nothing.
//
// Numbers. An edit whose text is a number (SetNumericLayout) lays its line
// out left to right as a number reads, a minus sign before the digits
// ("-7", never "7-"), in a right-to-left edit too: that edit still keeps the
// text to its right-to-left side, shapes its digits as Persian ones when the
// digit setting asks for it, and moves the caret and selects by that
// left-to-right layout.
//
// Lines. The edit is multi-line when its window is created with
// ES_MULTILINE (the memo's is; a subclass adds the style in CreateParams to
// get a formatting rectangle it can narrow). A multi-line edit lays its
// lines out from the top of the formatting rectangle and keeps the caret's
// line in view; a single-line edit centres its line vertically in the
// client area inside the border and ignores EM_SETRECT, as the classic one
// does. Both scroll horizontally to keep the caret in view (unless the memo
// wraps words).
//
// Inner margins. The text keeps 2 pixels from the border at the sides and a
// multi-line edit 1 pixel at the top, as the classic edit's margins do. A
// rectangle set with EM_SETRECT keeps them too: the edit clips it to its
// default rectangle, so a subclass's rectangle never reaches the border (or
// a scroll bar or the combo's arrow). Painting, hit-testing, the caret and
// scrolling all use that one rectangle (EditRect).

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "framework/stdctrls/ControlTypes.h"
#include "framework/classes/Properties.h"
#include "framework/ui/Controls.h"
#include "framework/ui/Menus.h"
#include "framework/stdctrls/EditModel.h"

namespace zelan {

// ---- Edit messages (the classic numbers)

// WParam: the anchor, LParam: the caret of the new selection; a caret of -1
// is the end of the text (EM_SETSEL 0, -1 selects all), an anchor of -1
// keeps the caret and selects nothing.
constexpr UINT EM_SETSEL = 0x00B1;
// LParam: TRect* that receives the formatting rectangle (client coordinates).
constexpr UINT EM_GETRECT = 0x00B2;
// LParam: const TRect* with the new formatting rectangle, or 0 for the
// default one. The edit repaints. A size change drops a rectangle set this
// way (the default follows the new size), so a subclass sets it again in
// its WM_SIZE handler.
constexpr UINT EM_SETRECT = 0x00B3;
// EM_SETRECT without the repaint.
constexpr UINT EM_SETRECTNP = 0x00B4;
// Result: non-zero when WM_UNDO (or EM_UNDO) would undo something now: there
// is a change to undo and the edit accepts the text it would restore.
constexpr UINT EM_CANUNDO = 0x00C6;
// The same as WM_UNDO.
constexpr UINT EM_UNDO = 0x00C7;
// Forgets every change that could be undone or redone.
constexpr UINT EM_EMPTYUNDOBUFFER = 0x00CD;
// Makes the last undone change again; EM_CANREDO answers whether it would.
constexpr UINT EM_REDO = WM_USER + 84;
constexpr UINT EM_CANREDO = WM_USER + 85;

// ---- Edit window styles (TCreateParams::Style)

constexpr DWORD ES_LEFT = 0x0000;
constexpr DWORD ES_CENTER = 0x0001;
constexpr DWORD ES_RIGHT = 0x0002;
constexpr DWORD ES_MULTILINE = 0x0004;

// The caret shows for this many milliseconds of the application's clock,
// then hides as long, starting afresh at every caret move and focus entry.
constexpr int CaretBlinkTime = 500;

class TCustomEdit : public TCustomControl {
    ZELAN_COMPONENT(TCustomEdit, TCustomControl)

public:
    // 121 x 21, tab stop, window colour, single border, AutoSelect on.
    explicit TCustomEdit(TComponent* AOwner);
    ~TCustomEdit() override;

    const String& GetText() const { return FModel.Text(); }
    // A different text replaces the old one whatever MaxLength and ReadOnly
    // say, puts the caret at 0 and runs Change.
    void SetText(const String& value);

    // The most UTF-16 code units the user can type or paste; 0 is no limit.
    // Text set by code is not cut.
    int GetMaxLength() const { return FModel.MaxLength(); }
    void SetMaxLength(int value) { FModel.SetMaxLength(value); }
    // The user cannot change the text (a refused key beeps); code can.
    bool GetReadOnly() const { return FModel.ReadOnly(); }
    void SetReadOnly(bool value);
    // Shown in place of every code unit of the text when not #0. Copy and
    // cut do nothing then, so the text cannot leave through the clipboard.
    Char GetPasswordChar() const { return FPasswordChar; }
    void SetPasswordChar(Char value);
    // Focus entry selects all the text unless the left mouse button was down
    // (a click places the caret instead).
    bool GetAutoSelect() const { return FAutoSelect; }
    void SetAutoSelect(bool value) { FAutoSelect = value; }
    // bsSingle: a one-pixel frame, in the highlight colour while focused;
    // bsNone: none. Other values count as bsSingle.
    TBorderStyle GetBorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle value);
    // The selection shows only while the edit has the focus.
    bool GetHideSelection() const { return FHideSelection; }
    void SetHideSelection(bool value);
    // The side the text keeps to (mirrored in right-to-left alignment). It
    // becomes ES_LEFT / ES_CENTER / ES_RIGHT in the window style, which is
    // what the edit reads, so a subclass may also set those styles itself.
    TAlignment GetAlignment() const { return FAlignment; }
    void SetAlignment(TAlignment value);

    // ---- Selection (UTF-16 code units)

    // The start of the selection, or the caret when nothing is selected.
    int GetSelStart() const { return FModel.SelStart(); }
    // Puts the caret there with nothing selected.
    void SetSelStart(int value);
    int GetSelLength() const { return FModel.SelLength(); }
    // Selects `value` units from SelStart, the caret at the far end.
    void SetSelLength(int value);
    String GetSelText() const { return FModel.SelText(); }
    // Replaces the selection as code does (no limit, read-only or not) and
    // runs Change when the text changes.
    void SetSelText(const String& value);
    void SelectAll();
    // Empties the text (Change when it was not empty).
    virtual void Clear();
    // Send WM_CLEAR, WM_COPY, WM_CUT and WM_PASTE to the edit.
    void ClearSelection();
    void CopyToClipboard();
    void CutToClipboard();
    void PasteFromClipboard();
    // Send WM_UNDO / EM_CANUNDO / EM_EMPTYUNDOBUFFER / EM_REDO / EM_CANREDO.
    void Undo();
    bool GetCanUndo();
    void ClearUndo();
    void Redo();
    bool GetCanRedo();

    bool IsMultiLine() const { return FModel.Lines() == TEditLines::Multi; }
    // The standard menu (see the top of the file), made on first use.
    TPopupMenu* StandardMenu();
    // True when the caret is drawn now: the edit has the focus and the blink
    // is in its visible half on the application's clock.
    bool CaretShowing() const;
    const TEditModel& Model() const { return FModel; }

protected:
    // The model, for subclasses that edit it directly; they call TextChanged
    // or SelectionChanged afterwards.
    TEditModel& EditModel() { return FModel; }

    // Adds ES_MULTILINE for a multi-line class and the alignment style.
    void CreateParams(TCreateParams& Params) override;
    // Reads the window style back: multi-line or not, the alignment.
    void CreateWnd() override;
    // The native edit: see the top of this file.
    void DefaultHandler(TMessage& Message) override;
    void WMSize(TMessage& Message) override;
    void WMMouseMove(TMessage& Message) override;
    // AutoSelect, then the inherited entry (DoEnter, OnEnter).
    void CMEnter(TMessage& Message) override;
    void CMExit(TMessage& Message) override;
    void CMBiDiModeChanged(TMessage& Message) override;
    void CMFontChanged(TMessage& Message) override;
    // Scrolls a multi-line edit three lines a notch when no handler took the wheel.
    bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) override;
    void Paint() override;

    // Runs after the text changed (by the user or by code): repaints, scrolls
    // to the caret and runs Change unless loading.
    virtual void TextChanged();
    // Runs after the caret or the selection moved without a change of text.
    void SelectionChanged();
    // Applies the result of a user's edit: a beep for a refusal, then
    // TextChanged for a change (the last thing it does: a handler may free
    // the edit) or SelectionChanged.
    void ApplyUserEdit(TEditResult result);

    // Whether a multi-line edit wraps its lines at the formatting
    // rectangle's width (the memo's WordWrap).
    bool GetWrapLines() const { return FWrapLines; }
    void SetWrapLines(bool value);
    // The class's own choice before its window exists; CreateWnd follows
    // the window style afterwards.
    void SetDefaultLines(TEditLines value);

    // The formatting rectangle of a new or resized edit: the client area
    // inside the border, with a margin of 2 pixels at the sides (and 1 at
    // the top of a multi-line edit).
    virtual TRect DefaultEditRect() const;
    // The formatting rectangle in force: the one set with EM_SETRECT clipped
    // to the default one, or the default one.
    TRect EditRect() const;
    // Whether the text is a number, laid out left to right (see the top of
    // the file); off by default.
    bool GetNumericLayout() const { return FNumericLayout; }
    void SetNumericLayout(bool value);
    // The height of one line of text in the edit's font (at least 1).
    int TextLineHeight();
    // The colour of the text: the font's, grey while disabled.
    virtual TColor TextColor() const;
    // Paints the background and the border.
    void PaintFrame(TCanvas& canvas);
    // Paints the lines, the selection and the caret inside EditRect.
    void PaintText(TCanvas& canvas);
    // The text index nearest to client point `p`, as the edit is laid out
    // now (it scrolls to the caret first, as painting does).
    int IndexAtPoint(TPoint p);

    // How far a multi-line edit is scrolled, for painting scroll bars: the
    // first line in view, the lines in view and in all, and horizontally
    // the pixels scrolled, the widest line and the width in view.
    struct TScrollState {
        int TopLine = 0;
        int VisibleLines = 1;
        int LineCount = 1;
        int ScrollX = 0;
        int ContentWidth = 0;
        int ViewWidth = 0;
    };
    // As the edit is laid out now (scrolled to the caret first, as painting does).
    TScrollState ScrollState();
    // Scrolls a multi-line edit so that `line` is the first in view (kept
    // within the lines), leaving the caret where it is.
    void ScrollToLine(int line);

    // Whether the user may change the text now (typing, pasting, cutting,
    // deleting, undoing); read-only edits may not. A subclass that refuses
    // more (an editor switched off) says so here, so undo and the edit's
    // pop-up menu follow.
    virtual bool EditableByUser() const { return !GetReadOnly(); }
    // Whether the text an undo or redo would leave may stand; a subclass
    // with a key filter refuses a text its keys could not have typed.
    virtual bool AcceptUserText(const String& text) { return true; }

    // The character of a WM_CHAR reached the native edit.
    virtual void TypeChar(Char ch);
    // A key of WM_KEYDOWN reached the native edit; returns true when it was
    // an editing key.
    virtual bool EditKey(Word key, TShiftState shift);

private:
    struct TLineLayout {
        std::vector<TTextLine> Lines;
        TRect Rect;
        int LineHeight = 0;
        int VisibleLines = 1;
    };

    // How the control reads (right to left under a right-to-left BiDiMode):
    // the digits' shapes follow it.
    TReadingDirection Direction() const;
    // The direction the lines are laid out, hit-tested and moved through:
    // Direction(), but left to right for a number.
    TReadingDirection LayoutDirection() const;
    TAlignment TextAlignment() const;
    String LineDisplay(const TTextLine& line) const;
    TLineLayout Layout();
    int LineOf(const TLineLayout& layout, int index) const;
    int LineWidth(const TTextLine& line);
    // The caret's x in `line`'s box (the caret lies on that line).
    int CaretX(const TTextLine& line);
    // The x of the line box's left edge of `line` with the current scroll.
    int LineLeft(const TLineLayout& layout, const TTextLine& line);
    // Brings the caret into view when it moved since the last call, and
    // keeps the scroll positions inside the content.
    void UpdateScroll(const TLineLayout& layout);
    int LineY(const TLineLayout& layout, int line) const;
    void PaintLine(TCanvas& canvas, const TLineLayout& layout, int line);
    void PaintSelection(TCanvas& canvas, const TTextLine& line, const String& display, int x, int y, int height);
    void MoveVertically(int lines, TSelectionMode mode);
    // The visual commands: MoveCharLeft .. MoveLineRight.
    void MoveVisually(TEditCommand command, TSelectionMode mode);
    // `index` of `line` (which starts at `start` in the text) when a word
    // starts there, else another index but `from` standing at the same x that
    // starts one, else -1.
    int WordStartAt(StringView line, const std::vector<int>& carets, int start, int index, int from) const;
    void Copy();
    void Cut();
    void Paste();
    void ClickAt(TPoint p, TShiftState shift);
    void SelectWordAt(TPoint p);
    // WM_UNDO / EM_REDO; and whether they would do something now.
    void UndoStep(bool redo);
    bool CanUndoStep(bool redo);
    void HandleEditRectMessage(TMessage& Message);
    void ShowStandardMenu(const TMessage& Message);
    void EnableStandardItems();
    LRESULT DialogCode() const;
    void RestartCaretBlink();
    void StopCaretBlink();

    TEditModel FModel;
    TEditLines FDefaultLines = TEditLines::Single;
    bool FWrapLines = false;
    bool FNumericLayout = false;
    Char FPasswordChar = 0;
    bool FAutoSelect = true;
    TBorderStyle FBorderStyle = bsSingle;
    bool FHideSelection = true;
    TAlignment FAlignment = taLeftJustify;
    TAlignment FStyleAlignment = taLeftJustify;
    std::optional<TRect> FCustomEditRect;
    Char FPendingLead = 0;  // the first half of a surrogate pair being typed
    int FScrollX = 0;
    int FTopLine = 0;
    bool FScrollToCaret = true;
    std::optional<int> FGoalX;  // the x Up and Down keep to
    std::int64_t FCaretEpoch = 0;
    std::uint64_t FBlinkTimer = 0;
    std::unique_ptr<TPopupMenu> FStandardMenu;
    // The last multi-line layout and the text it was made for: the next one
    // for the same rectangle and font lays out again only the hard lines
    // around a change, so a keystroke costs its line, not the whole text.
    TLineLayout FLastLayout;
    String FLastLayoutText;
    std::uint64_t FLastLayoutRevision = 0;
    bool FLastLayoutWrapped = false;
    bool FLastLayoutValid = false;
};

// Publishes what the edit classes share: Alignment, BorderStyle,
// HideSelection, MaxLength, ParentColor (default False), ReadOnly, TabStop
// (default True) and OnChange.
template <class T>
void DefineEditProperties(TPropertyDefiner<T>& p) {
    p.Property(u"Alignment", &T::GetAlignment, &T::SetAlignment).Default(taLeftJustify);
    p.Property(u"BorderStyle", &T::GetBorderStyle, &T::SetBorderStyle).Default(bsSingle);
    p.Property(u"HideSelection", &T::GetHideSelection, &T::SetHideSelection).Default(true);
    p.Property(u"MaxLength", &T::GetMaxLength, &T::SetMaxLength).Default(0);
    p.template Republish<bool>(u"ParentColor").Default(false);
    p.Property(u"ReadOnly", &T::GetReadOnly, &T::SetReadOnly).Default(false);
    p.template Republish<bool>(u"TabStop").Default(true);
    p.Property(u"OnChange", &T::GetOnChange, &T::SetOnChange);
}

class TEdit : public TCustomEdit {
    ZELAN_COMPONENT(TEdit, TCustomEdit)

public:
    explicit TEdit(TComponent* AOwner) : TCustomEdit(AOwner) {}
    static void DefineProperties(TPropertyDefiner<TEdit>& p);
};

}  // namespace zelan
