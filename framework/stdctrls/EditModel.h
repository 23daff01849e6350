#pragma once
// The edit buffer behind the edit, the memo and the combo box's text: the
// text, the caret, the anchor of the selection and the operations on them.
// It paints nothing and knows no window system, so every editing rule is
// tested on it directly; the controls turn keys into commands
// (EditCommandForKey) and hand them to Execute.
//
// Positions count UTF-16 code units, as the controls' SelStart, SelLength and
// MaxLength do. Position p is the caret standing before code unit p; the
// selection runs between the anchor and the caret, in either order.
//
// The model's movement is logical: "backward" goes toward the start of the
// text, whatever the reading direction. The arrow keys move visually instead
// (EditCommandForKey gives the control's visual commands, which need the
// line's layout): Left goes to the caret stop on the left on the screen, in
// right-to-left and mixed text too. Commands move by caret stops: never into a
// surrogate pair, between a letter and its combining marks, or between the
// CR and the LF of a line break. The zero-width non-joiner (U+200C) is a
// character of its own with a caret stop on each side, and part of the word
// it stands in.

#include <cstdint>
#include <vector>

#include "framework/classes/Events.h"
#include "framework/rtl/UString.h"
#include "framework/graphics/TextLayout.h"

namespace zelan {

// Whether the text may hold line breaks.
enum class TEditLines : std::uint8_t {
    // Inserted text ends at its first line break (a pasted paragraph keeps
    // its first line).
    Single,
    // Inserted line breaks (CR, LF or CR LF) all become CR LF.
    Multi,
};

// What a caret movement does with the selection.
enum class TSelectionMode : std::uint8_t {
    Collapse,  // anchor and caret move together: no selection afterwards
    Extend,    // the anchor stays: the selection grows or shrinks
};

enum class TEditCommand : std::uint8_t {
    None,
    // Carried out by the model.
    MoveCharBackward,
    MoveCharForward,
    MoveWordBackward,  // to the start of the word before the caret
    MoveWordForward,   // to the start of the next word
    MoveLineStart,     // of the line the caret is on (the text, in a single-line model)
    MoveLineEnd,
    MoveTextStart,
    MoveTextEnd,
    DeleteBackward,  // the selection, or the code point before the caret
    DeleteForward,   // the selection, or the character (caret stop to caret stop) after it
    SelectAll,
    Undo,  // the last change undone (a run of typing is one change)
    Redo,  // the last undone change made again
    // Carried out by the control: they need the layout or the clipboard. The
    // model leaves its state as it is when given one.
    MoveCharLeft,   // to the caret stop beside the caret on the screen
    MoveCharRight,
    MoveWordLeft,   // on the screen, to the next word start that way
    MoveWordRight,
    MoveLineLeft,   // to the left end of the caret's line on the screen
    MoveLineRight,
    MoveLineUp,
    MoveLineDown,
    MovePageUp,
    MovePageDown,
    Copy,
    Cut,
    Paste,
};

struct TEditKeyCommand {
    TEditCommand Command = TEditCommand::None;
    TSelectionMode Mode = TSelectionMode::Collapse;
    friend bool operator==(const TEditKeyCommand&, const TEditKeyCommand&) = default;
};

// The command a key pressed in an edit stands for (TEditCommand::None for a
// key that edits nothing). Left and Right move on the screen; Home and End go
// to the line's ends on the screen, Home to the end the line's reading
// `direction` starts from (the right one in a right-to-left edit). Shift
// extends the selection; Ctrl makes Left/Right move by words and Home/End go
// to the ends of the text. Ctrl+A, C, X, V and Ctrl+Insert, Shift+Insert, Shift+Delete
// are the selection and clipboard commands; Ctrl+Z and Alt+Backspace undo,
// Ctrl+Y and Ctrl+Shift+Z redo. Up, Down, Page Up and Page Down are commands
// of a multi-line edit only. Backspace is no key command: it arrives as the
// character #8 (TEditCommand::DeleteBackward then).
TEditKeyCommand EditCommandForKey(Word key, TShiftState shift, TEditLines lines, TReadingDirection direction);

// What an editing operation did.
struct TEditResult {
    bool Changed = false;  // the text is different now
    bool Refused = false;  // some or all of the request was refused (read-only, length limit): the control beeps
    friend bool operator==(const TEditResult&, const TEditResult&) = default;
};

class TEditModel {
public:
    explicit TEditModel(TEditLines lines = TEditLines::Single) : FLines(lines) {}

    const String& Text() const { return FText; }
    int Length() const { return static_cast<int>(FText.size()); }
    // Replaces the whole text, as code does: no length limit, no read-only
    // check, line breaks kept as given. The caret goes to 0 with no
    // selection and the undo history is cleared (also for the same text).
    // Returns true when the text is different.
    bool SetText(StringView text);

    TEditLines Lines() const { return FLines; }
    void SetLines(TEditLines value) { FLines = value; }
    // The most code units typing and pasting may leave in the text; 0 is no
    // limit. A lower limit does not cut a longer text.
    int MaxLength() const { return FMaxLength; }
    void SetMaxLength(int value) { FMaxLength = value < 0 ? 0 : value; }
    // Refuses every change of the text; movement and selection still work.
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool value) { FReadOnly = value; }

    // ---- Caret and selection

    int Caret() const { return FCaret; }
    int Anchor() const { return FAnchor; }
    int SelStart() const { return FCaret < FAnchor ? FCaret : FAnchor; }
    int SelEnd() const { return FCaret < FAnchor ? FAnchor : FCaret; }
    int SelLength() const { return SelEnd() - SelStart(); }
    bool HasSelection() const { return FCaret != FAnchor; }
    String SelText() const { return FText.substr(SelStart(), SelLength()); }

    // Both ends are clamped to 0..Length(); a position between two halves of
    // a stop is kept, as the classic selection setter keeps it.
    void Select(int anchor, int caret);
    // The caret (and the anchor) at `pos`: no selection.
    void SetSelStart(int pos) { Select(pos, pos); }
    // Keeps SelStart and puts the caret `length` units after it (before it
    // for a negative length).
    void SetSelLength(int length);
    void SelectAll() { Select(0, Length()); }
    // Moves the caret to `pos` (clamped), the anchor with it or not by `mode`.
    void MoveTo(int pos, TSelectionMode mode);

    // ---- Editing

    // Replaces the selection with `text` (typing, pasting), the caret after
    // the insertion. Inserted line breaks follow Lines(). Of text that does
    // not fit in MaxLength the start that does is inserted, cut at a caret
    // stop, and the result is Refused; nothing fits: nothing changes. Read-only
    // refuses all.
    TEditResult Insert(StringView text);
    // Deletes the selection; nothing selected: nothing to do.
    TEditResult DeleteSelection();
    // Carries out a model command (see TEditCommand); the control's own
    // commands leave everything unchanged.
    TEditResult Execute(TEditCommand command, TSelectionMode mode = TSelectionMode::Collapse);

    // ---- Undo
    //
    // Every change made through Insert, DeleteSelection and Execute is
    // recorded with the selection before and after it. Characters typed one
    // after the other (Insert of one character with nothing selected, the
    // caret where the previous one left it) join one step, and so do
    // Backspaces or Deletes in a row; any other change, a caret movement or a
    // selection ends the run. Undo restores the text and the selection before
    // the step; Redo makes the step again. A new change forgets what could be
    // redone. Read-only refuses both.

    bool CanUndo() const { return !FUndo.empty(); }
    bool CanRedo() const { return !FRedo.empty(); }
    // The text Undo / Redo would leave (the current text when there is nothing to do).
    String TextAfterUndo() const;
    String TextAfterRedo() const;
    TEditResult Undo();
    TEditResult Redo();
    void ClearUndo();

    // ---- Hard lines (split at CR LF, CR or LF)

    // The line holding position `pos`; a position just after a line break
    // starts the next line.
    TTextLine LineAt(int pos) const;

    // True at a position where a word starts or the text ends: what Ctrl+Left
    // and Ctrl+Right stop at.
    bool IsWordStart(int pos) const;

    // The caret stop before / after `pos` (0 and Length() at the ends).
    int PrevStop(int pos) const;
    int NextStop(int pos) const;

    // The word around `pos` (letters, digits, joiners and marks; or a run of
    // spaces; or one other character), as [start, end): what a double click
    // selects.
    TTextLine WordAt(int pos) const;

private:
    // What kind of run a step belongs to: steps of the same kind join.
    enum class TRun : std::uint8_t { None, Typing, DeletingBackward, DeletingForward };
    // One change: [Start, Start + Removed.size()) held Removed and now holds Inserted.
    struct TStep {
        int Start = 0;
        String Removed;
        String Inserted;
        int AnchorBefore = 0, CaretBefore = 0;
        int AnchorAfter = 0, CaretAfter = 0;
    };

    void Record(TStep step, TRun run);
    // Joins `step` to the last one when they are of the same open run.
    bool JoinRun(const TStep& step, TRun run);
    TEditResult Apply(const TStep& step, bool forward);
    int PrevWordStart(int pos) const;
    int NextWordStart(int pos) const;
    // The start of the code point that ends at `pos`.
    int PrevCodePoint(int pos) const;
    int Clamp(int pos) const;
    // Replaces [start, end) with `text` and puts the caret after it.
    TEditResult Replace(int start, int end, StringView text, TRun run);
    TEditResult DeleteRange(int start, int end, TRun run);
    TEditResult Move(TEditCommand command, TSelectionMode mode);

    String FText;
    int FCaret = 0;
    int FAnchor = 0;
    int FMaxLength = 0;
    bool FReadOnly = false;
    TEditLines FLines;
    std::vector<TStep> FUndo;
    std::vector<TStep> FRedo;
    TRun FRun = TRun::None;  // the open run, TRun::None once anything else happened
};

}  // namespace zelan
