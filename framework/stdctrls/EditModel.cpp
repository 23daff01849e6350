/*
 * Holds the edit model's editing logic: turning keys into commands, moving the caret by caret
 * stops and words, inserting and deleting under ReadOnly and MaxLength, and undo and redo. Execute
 * sends each command to a deletion, SelectAll, Undo, Redo or Move. Insert normalises line breaks,
 * cuts the text to MaxLength and calls Replace, as the deletions do. Replace records each real
 * change as a step through Record, which clears the redo list and lets JoinRun merge a run of
 * typing or deleting into the last step. Undo and Redo move steps between the two lists, and Apply
 * restores the text and the selection.
 */
#include "framework/stdctrls/EditModel.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include "framework/ui/VirtualKeys.h"

namespace zelan {
namespace {

// Either half of a CR LF counts on its own, so a lone CR or LF also ends a line.
bool IsBreak(Char c) { return c == u'\r' || c == u'\n'; }

// Surrogate halves are never spaces: a word may hold any supplementary character.
bool IsSpace(Char c) { return !U16_IS_SURROGATE(c) && u_isUWhiteSpace(c); }

// The bounds test keeps a CR at the very end of the text from reading past it.
bool IsCrLf(StringView text, std::size_t at) { return at + 1 < text.size() && text[at] == u'\r' && text[at + 1] == u'\n'; }

// Text as the model inserts it: one line, or every break as CR LF.
String NormaliseBreaks(StringView text, TEditLines lines) {
    // A single-line edit keeps only the text before the first break: "ab\r\ncd" becomes "ab".
    if (lines == TEditLines::Single) {
        std::size_t end = 0;
        while (end < text.size() && !IsBreak(text[end])) ++end;
        return String(text.substr(0, end));
    }
    // In a multi-line edit every lone CR or LF becomes CR LF and a pair stays one pair:
    // "a\nb\r\nc" becomes "a\r\nb\r\nc".
    String result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!IsBreak(text[i])) {
            result += text[i];
            continue;
        }
        result += u"\r\n";
        // Skips the LF of a pair, which would otherwise become a second break.
        if (IsCrLf(text, i)) ++i;
    }
    return result;
}

// The longest start of `text` at most `room` units long that ends at a caret
// stop and not between CR and LF.
std::size_t FittingLength(StringView text, std::size_t room) {
    // The loop below backs off to a caret stop, so the kept part may be shorter than `room` (for
    // example, it never ends inside a surrogate pair).
    if (room >= text.size()) return text.size();
    std::size_t cut = room;
    while (cut > 0 && !IsCaretStop(text, cut)) --cut;
    // A cut just after a CR whose LF follows steps back before the CR, so the pair is never split.
    if (cut > 0 && IsCrLf(text, cut - 1)) --cut;
    return cut;
}

}  // namespace

TEditKeyCommand EditCommandForKey(Word key, TShiftState shift, TEditLines lines, TReadingDirection direction) {
    using enum TEditCommand;
    const bool ctrl = shift.Contains(ssCtrl);
    const bool withShift = shift.Contains(ssShift);
    // Alt+Backspace is the only Alt key that does something (Undo); every other Alt combination
    // gives no command.
    if (shift.Contains(ssAlt)) return key == VK_BACK && !ctrl && !withShift ? TEditKeyCommand{Undo} : TEditKeyCommand{};
    const TSelectionMode mode = withShift ? TSelectionMode::Extend : TSelectionMode::Collapse;
    const bool multi = lines == TEditLines::Multi;
    switch (key) {
        case VK_LEFT:
            return {ctrl ? MoveWordLeft : MoveCharLeft, mode};
        case VK_RIGHT:
            return {ctrl ? MoveWordRight : MoveCharRight, mode};
        case VK_HOME:
        case VK_END: {
            if (ctrl) return {key == VK_HOME ? MoveTextStart : MoveTextEnd, mode};
            // Home goes to the right end in a right-to-left edit and End in a left-to-right one:
            // for Home in right-to-left, true == true gives MoveLineRight.
            const bool right = (key == VK_HOME) == (direction == TReadingDirection::RightToLeft);
            return {right ? MoveLineRight : MoveLineLeft, mode};
        }
        // Up, Down, Page Up and Page Down mean nothing to a single-line edit.
        case VK_UP:
            return multi ? TEditKeyCommand{MoveLineUp, mode} : TEditKeyCommand{};
        case VK_DOWN:
            return multi ? TEditKeyCommand{MoveLineDown, mode} : TEditKeyCommand{};
        case VK_PRIOR:
            return multi ? TEditKeyCommand{MovePageUp, mode} : TEditKeyCommand{};
        case VK_NEXT:
            return multi ? TEditKeyCommand{MovePageDown, mode} : TEditKeyCommand{};
        case VK_DELETE:
            // Only Shift+Delete without Ctrl cuts; Delete, Ctrl+Delete and Ctrl+Shift+Delete
            // delete forward.
            return {withShift && !ctrl ? Cut : DeleteForward};
        case VK_INSERT:
            // Ctrl+Insert copies whether or not Shift is down.
            if (ctrl) return {Copy};
            return withShift ? TEditKeyCommand{Paste} : TEditKeyCommand{};
        default:
            break;
    }
    // The letter shortcuts below need Ctrl; Ctrl+Shift+Z redoes, as Ctrl+Y does.
    if (!ctrl) return {};
    switch (key) {
        case 'A':
            return {SelectAll};
        case 'C':
            return {Copy};
        case 'X':
            return {Cut};
        case 'V':
            return {Paste};
        case 'Z':
            return {withShift ? Redo : Undo};
        case 'Y':
            return {Redo};
        default:
            return {};
    }
}

// The history is forgotten even when the text is the same; then it returns false and leaves the
// caret and selection where they were.
bool TEditModel::SetText(StringView text) {
    ClearUndo();
    if (FText == text) return false;
    FText.assign(text);
    FCaret = FAnchor = 0;
    return true;
}

// Keeps a position within 0..Length().
int TEditModel::Clamp(int pos) const {
    if (pos < 0) return 0;
    return pos > Length() ? Length() : pos;
}

// Ends the current run, so the next typed character starts a new undo step.
void TEditModel::Select(int anchor, int caret) {
    FRun = TRun::None;
    FAnchor = Clamp(anchor);
    FCaret = Clamp(caret);
}

// The caret goes to SelStart plus `length`, clamped: with SelStart 5 and length 3 the anchor is 5
// and the caret 8; a negative length selects backward.
void TEditModel::SetSelLength(int length) {
    const int start = SelStart();
    Select(start, start + length);
}

// With Extend the anchor stays, so the selection grows or shrinks from it.
void TEditModel::MoveTo(int pos, TSelectionMode mode) {
    FRun = TRun::None;
    FCaret = Clamp(pos);
    if (mode == TSelectionMode::Collapse) FAnchor = FCaret;
}

// A CR LF is passed as one step: in "a\r\nb", position 1 goes to 3.
int TEditModel::NextStop(int pos) const {
    if (pos >= Length()) return Length();
    std::size_t p = static_cast<std::size_t>(pos < 0 ? 0 : pos);
    p += IsCrLf(FText, p) ? 2 : 1;
    while (p < FText.size() && !IsCaretStop(FText, p)) ++p;
    return static_cast<int>(p);
}

int TEditModel::PrevStop(int pos) const {
    if (pos <= 0) return 0;
    std::size_t p = static_cast<std::size_t>(Clamp(pos)) - 1;
    // From just after a CR LF both units are stepped over: in "a\r\nb", position 3 goes back to 1.
    if (p > 0 && IsCrLf(FText, p - 1)) --p;
    while (p > 0 && !IsCaretStop(FText, p)) --p;
    return static_cast<int>(p);
}

// Steps back one code point, not one caret stop: one unit, or two for a CR LF or a surrogate pair.
// Backspace uses it, so it removes the last mark of a cluster, not the whole cluster.
int TEditModel::PrevCodePoint(int pos) const {
    if (pos <= 0) return 0;
    std::size_t p = static_cast<std::size_t>(Clamp(pos)) - 1;
    if (p > 0 && (IsCrLf(FText, p - 1) || (U16_IS_TRAIL(FText[p]) && U16_IS_LEAD(FText[p - 1])))) --p;
    return static_cast<int>(p);
}

// Skips the spaces before `pos`, then the word before them.
int TEditModel::PrevWordStart(int pos) const {
    std::size_t p = static_cast<std::size_t>(Clamp(pos));
    while (p > 0 && IsSpace(FText[p - 1])) --p;
    while (p > 0 && !IsSpace(FText[p - 1])) --p;
    return static_cast<int>(p);
}

bool TEditModel::IsWordStart(int pos) const {
    // Both ends of the text always count as word starts.
    if (pos <= 0 || pos >= Length()) return true;
    const auto p = static_cast<std::size_t>(pos);
    return !IsSpace(FText[p]) && (IsSpace(FText[p - 1]) || IsBreak(FText[p - 1])) && IsCaretStop(FText, p);
}

int TEditModel::NextWordStart(int pos) const {
    // Passes the rest of the current word, then the spaces after it, then goes on to a caret stop.
    std::size_t p = static_cast<std::size_t>(Clamp(pos));
    while (p < FText.size() && !IsSpace(FText[p])) ++p;
    while (p < FText.size() && IsSpace(FText[p])) ++p;
    while (p < FText.size() && !IsCaretStop(FText, p)) ++p;
    return static_cast<int>(p);
}

namespace {

enum class TCharClass : std::uint8_t { Word, Space, Other };

// U16_GET reads the whole code point even when `at` is its trail surrogate, so both halves of a
// pair fall in the same class.
TCharClass ClassAt(StringView text, std::size_t at) {
    UChar32 c;
    U16_GET(text.data(), 0, at, text.size(), c);
    // Breaks are tested before white space, because CR and LF are Unicode white space and would
    // otherwise join a run of spaces.
    if (IsBreak(text[at])) return TCharClass::Other;
    if (u_isUWhiteSpace(c)) return TCharClass::Space;
    const auto category = u_charType(c);
    // Letters, digits, combining marks, format characters and the underscore all stay inside one
    // word.
    if (u_isalnum(c) || category == U_NON_SPACING_MARK || category == U_COMBINING_SPACING_MARK ||
        category == U_ENCLOSING_MARK || category == U_FORMAT_CHAR || c == u'_')
        return TCharClass::Word;
    return TCharClass::Other;
}

}  // namespace

TTextLine TEditModel::WordAt(int pos) const {
    const std::size_t size = FText.size();
    if (size == 0) return {};
    std::size_t at = static_cast<std::size_t>(Clamp(pos));
    // Just after a word (or at the end) the word before is meant.
    if (at == size || (ClassAt(FText, at) != TCharClass::Word && at > 0 && ClassAt(FText, at - 1) == TCharClass::Word))
        --at;
    const TCharClass kind = ClassAt(FText, at);
    // Punctuation and breaks select just the one caret stop around `at`: in "a,b", position 1
    // gives start 1, length 1.
    if (kind == TCharClass::Other) {
        const int start = PrevStop(static_cast<int>(at) + 1);
        return TTextLine{static_cast<std::size_t>(start), static_cast<std::size_t>(NextStop(start) - start)};
    }
    // The run grows both ways while the class matches, so a run of spaces is selected as one piece
    // too.
    std::size_t start = at;
    while (start > 0 && ClassAt(FText, start - 1) == kind) --start;
    std::size_t end = at + 1;
    while (end < size && ClassAt(FText, end) == kind) ++end;
    return TTextLine{start, end - start};
}

TTextLine TEditModel::LineAt(int pos) const {
    // Otherwise the scan stops at breaks on both sides, and the line it returns leaves out its
    // break.
    if (FLines == TEditLines::Single) return TTextLine{0, FText.size()};
    std::size_t start = static_cast<std::size_t>(Clamp(pos));
    while (start > 0 && !IsBreak(FText[start - 1])) --start;
    std::size_t end = start;
    while (end < FText.size() && !IsBreak(FText[end])) ++end;
    return TTextLine{start, end - start};
}

// Expects 0 <= start <= end <= Length(). The caret ends after the new text: in "abc", replacing
// 1..2 with "XY" gives "aXYc" with the caret at 3. A replacement by the same text only moves the
// caret and ends the run.
TEditResult TEditModel::Replace(int start, int end, StringView text, TRun run) {
    const auto at = static_cast<std::size_t>(start);
    const auto count = static_cast<std::size_t>(end - start);
    TStep step{start, FText.substr(at, count), String(text), FAnchor, FCaret, 0, 0};
    TEditResult result;
    result.Changed = step.Removed != text;
    if (result.Changed) FText.replace(at, count, text);
    FCaret = FAnchor = start + static_cast<int>(text.size());
    if (result.Changed) {
        step.AnchorAfter = FAnchor;
        step.CaretAfter = FCaret;
        Record(std::move(step), run);
    } else {
        FRun = TRun::None;
    }
    return result;
}

TEditResult TEditModel::DeleteRange(int start, int end, TRun run) {
    // ReadOnly gives Refused with no change, so the caller can beep; an empty range is neither
    // changed nor refused.
    if (FReadOnly) return TEditResult{false, true};
    if (start == end) return {};
    return Replace(start, end, StringView(), run);
}

TEditResult TEditModel::DeleteSelection() { return DeleteRange(SelStart(), SelEnd(), TRun::None); }

// ---- Undo ---------------------------------------------------------------------------------

bool TEditModel::JoinRun(const TStep& step, TRun run) {
    // A step joins the last one only when it has the same kind of run as the one Record left open;
    // any move or Select ends the run.
    if (run == TRun::None || run != FRun || FUndo.empty()) return false;
    TStep& last = FUndo.back();
    switch (run) {
        case TRun::Typing:
            // Typing joins only where the last insertion ended: "a" at 4, then "b" at 5, becomes
            // one step inserting "ab".
            if (!step.Removed.empty() || last.Start + static_cast<int>(last.Inserted.size()) != step.Start)
                return false;
            last.Inserted += step.Inserted;
            break;
        case TRun::DeletingBackward:
            // A backspace must end where the last deletion began; its text goes in front: removing
            // 'c' at 2, then 'b' at 1, gives Start 1 and Removed "bc".
            if (!last.Inserted.empty() || step.Start + static_cast<int>(step.Removed.size()) != last.Start)
                return false;
            last.Start = step.Start;
            last.Removed = step.Removed + last.Removed;
            break;
        case TRun::DeletingForward:
            if (!last.Inserted.empty() || step.Start != last.Start) return false;
            last.Removed += step.Removed;
            break;
        default:
            return false;
    }
    // The merged step keeps the selection from before its first change and takes the one after its
    // latest change.
    last.AnchorAfter = step.AnchorAfter;
    last.CaretAfter = step.CaretAfter;
    return true;
}

void TEditModel::Record(TStep step, TRun run) {
    // A new change drops everything that could have been redone.
    FRedo.clear();
    if (!JoinRun(step, run)) FUndo.push_back(std::move(step));
    FRun = run;
}

void TEditModel::ClearUndo() {
    FUndo.clear();
    FRedo.clear();
    FRun = TRun::None;
}

namespace {

// `text` with [start, start + count) replaced by `with`.
String Replaced(const String& text, int start, std::size_t count, StringView with) {
    String result = text;
    result.replace(static_cast<std::size_t>(start), count, with);
    return result;
}

}  // namespace

// Works on a copy and leaves the model unchanged, so a caller can judge the text before it calls
// Undo.
String TEditModel::TextAfterUndo() const {
    if (FUndo.empty()) return FText;
    const TStep& step = FUndo.back();
    return Replaced(FText, step.Start, step.Inserted.size(), step.Removed);
}

String TEditModel::TextAfterRedo() const {
    if (FRedo.empty()) return FText;
    const TStep& step = FRedo.back();
    return Replaced(FText, step.Start, step.Removed.size(), step.Inserted);
}

// Going forward (redo) puts Inserted in place of Removed at Start; going backward (undo) does the
// reverse. The saved selection is clamped, and the result always reports a change.
TEditResult TEditModel::Apply(const TStep& step, bool forward) {
    const String& from = forward ? step.Removed : step.Inserted;
    const String& to = forward ? step.Inserted : step.Removed;
    FText.replace(static_cast<std::size_t>(step.Start), from.size(), to);
    FAnchor = Clamp(forward ? step.AnchorAfter : step.AnchorBefore);
    FCaret = Clamp(forward ? step.CaretAfter : step.CaretBefore);
    FRun = TRun::None;
    return TEditResult{true, false};
}

TEditResult TEditModel::Undo() {
    if (FReadOnly) return TEditResult{false, true};
    if (FUndo.empty()) return {};
    TStep step = std::move(FUndo.back());
    FUndo.pop_back();
    const TEditResult result = Apply(step, false);
    FRedo.push_back(std::move(step));
    return result;
}

TEditResult TEditModel::Redo() {
    if (FReadOnly) return TEditResult{false, true};
    if (FRedo.empty()) return {};
    TStep step = std::move(FRedo.back());
    FRedo.pop_back();
    const TEditResult result = Apply(step, true);
    FUndo.push_back(std::move(step));
    return result;
}

TEditResult TEditModel::Insert(StringView text) {
    if (FReadOnly) return TEditResult{false, true};
    String inserted = NormaliseBreaks(text, FLines);
    bool refused = false;
    // MaxLength counts the text that stays around the selection: with 5 as the limit, "abc" with
    // "b" selected keeps 2 units, so a paste of "wxyz" is cut to "wxy" and the result is both
    // changed and refused.
    if (FMaxLength > 0) {
        const int kept = Length() - SelLength();
        // Text already at or over the limit (text set by code can be) leaves no room, so any
        // insertion is refused.
        const std::size_t room = kept >= FMaxLength ? 0 : static_cast<std::size_t>(FMaxLength - kept);
        const std::size_t fits = FittingLength(inserted, room);
        if (fits < inserted.size()) {
            refused = true;
            if (fits == 0) return TEditResult{false, true};
            inserted.resize(fits);
        }
    }
    // One character typed with nothing selected continues a typing run.
    const bool typed = !HasSelection() && !refused && !inserted.empty() &&
                       (inserted.size() == 1 || (inserted.size() == 2 && U16_IS_LEAD(inserted[0])));
    // A run needs one character (a single unit or a surrogate pair) inserted with nothing selected
    // and nothing cut off; longer insertions each make a step of their own.
    TEditResult result = Replace(SelStart(), SelEnd(), inserted, typed ? TRun::Typing : TRun::None);
    result.Refused = refused;
    return result;
}

TEditResult TEditModel::Move(TEditCommand command, TSelectionMode mode) {
    using enum TEditCommand;
    // With Collapse and a selection, the character moves go to the selection's edge instead of
    // moving on from the caret; the word moves do not collapse first.
    const bool collapseSelection = mode == TSelectionMode::Collapse && HasSelection();
    switch (command) {
        case MoveCharBackward:
            MoveTo(collapseSelection ? SelStart() : PrevStop(FCaret), mode);
            break;
        case MoveCharForward:
            MoveTo(collapseSelection ? SelEnd() : NextStop(FCaret), mode);
            break;
        case MoveWordBackward:
            MoveTo(PrevWordStart(FCaret), mode);
            break;
        case MoveWordForward:
            MoveTo(NextWordStart(FCaret), mode);
            break;
        case MoveLineStart:
            MoveTo(static_cast<int>(LineAt(FCaret).Start), mode);
            break;
        case MoveLineEnd: {
            const TTextLine line = LineAt(FCaret);
            MoveTo(static_cast<int>(line.Start + line.Length), mode);
            break;
        }
        case MoveTextStart:
            MoveTo(0, mode);
            break;
        case MoveTextEnd:
            MoveTo(Length(), mode);
            break;
        // The visual and vertical commands are not handled here and leave the caret where it is.
        default:
            break;
    }
    return {};
}

TEditResult TEditModel::Execute(TEditCommand command, TSelectionMode mode) {
    using enum TEditCommand;
    switch (command) {
        // With a selection, both deletions remove it as one step that joins no run.
        case DeleteBackward:
            if (HasSelection()) return DeleteSelection();
            return DeleteRange(PrevCodePoint(FCaret), FCaret, TRun::DeletingBackward);
        case DeleteForward:
            if (HasSelection()) return DeleteSelection();
            return DeleteRange(FCaret, NextStop(FCaret), TRun::DeletingForward);
        case TEditCommand::SelectAll:
            this->SelectAll();
            return {};
        case TEditCommand::Undo:
            return this->Undo();
        case TEditCommand::Redo:
            return this->Redo();
        default:
            return Move(command, mode);
    }
}

}  // namespace zelan
