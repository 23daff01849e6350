// The edit buffer on its own: tables of named cases that replay editing
// operations and state the text, anchor and caret they leave, with Persian
// letters, Persian digits, the zero-width non-joiner, combining marks and
// surrogate pairs among the texts.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "framework/stdctrls/EditModel.h"
#include "framework/ui/VirtualKeys.h"

namespace zelan {
namespace {

using enum TEditCommand;
using enum TSelectionMode;

// Persian test texts, spelled by code point.
const String Salam = u"\u0633\u0644\u0627\u0645";                              // سلام
// Three code units, one per digit; the word tests use them as a word of their own, and typing them
// over the selected four-letter word leaves the caret at 3.
const String PersianDigits = u"\u06F1\u06F2\u06F3";                            // ۱۲۳
// Eight code units with the non-joiner at index 2, so a limit of 3 keeps the first letter, the
// second letter and the non-joiner, and a caret at 3 sits just after the non-joiner.
const String MiKhaham = u"\u0645\u06CC\u200C\u062E\u0648\u0627\u0647\u0645";  // می‌خواهم, ZWNJ at 2
// Two code units, a base letter at 0 and its combining mark at 1, so the only stops inside the
// text are 0 and 2 when moving or limiting, while Backspace from 2 takes the mark alone.
const String BehKasra = u"\u0628\u0650";                                      // بِ, a letter and its mark
// Four code units: 'a' at 0, the high and low surrogates at 1 and 2, and 'b' at 3, so a caret at 3
// has the whole pair before it.
const String Emoji = u"a\U0001F600b";                                         // a surrogate pair at 1..2

using Step = std::function<TEditResult(TEditModel&)>;

// The plain key: Collapse moves the caret with the anchor, and the Movement cases show that with a
// selection it lands on the selection's start or end rather than stepping from the caret.
Step Do(TEditCommand command) {
    return [command](TEditModel& m) { return m.Execute(command, Collapse); };
}
// The Shift variant: Extend moves only the caret, so the anchor stays where the selection began
// and the selection can grow, shrink or cross the anchor.
Step ShiftDo(TEditCommand command) {
    return [command](TEditModel& m) { return m.Execute(command, Extend); };
}
// Inserts the whole text in one Insert call, as a paste does; the undo cases contrast this with
// Typed, which feeds one code unit per call.
Step Type(String text) {
    return [text](TEditModel& m) { return m.Insert(text); };
}

// The state a case starts from; Anchor greater than Caret gives a backward selection, and the
// cases treat a MaxLength of 0 as no limit.
struct Setup {
    String Text;
    int Anchor = 0;
    int Caret = 0;
    TEditLines Lines = TEditLines::Single;
    int MaxLength = 0;
    bool ReadOnly = false;
};

// The state a case must end in; only the Changed and Refused flags of Last are compared.
struct Expect {
    String Text;
    int Anchor = 0;
    int Caret = 0;
    TEditResult Last;  // what the last step reported
};

// One named scenario: the steps run in order on a model built from Start, and End is checked after
// the last one.
struct Case {
    const char* Name;
    Setup Start;
    std::vector<Step> Steps;
    Expect End;
};

// The setup order matters: SetText puts the caret at 0 and clears the undo history, so the text
// comes first and the selection last, and the limit set after the text does not cut it, since text
// set by code is never limited.
void Replay(const Case& c) {
    // All cases of a table share one test, so this names the failing case in each expectation's
    // report.
    SCOPED_TRACE(c.Name);
    TEditModel m(c.Start.Lines);
    m.SetText(c.Start.Text);
    m.SetMaxLength(c.Start.MaxLength);
    m.SetReadOnly(c.Start.ReadOnly);
    m.Select(c.Start.Anchor, c.Start.Caret);
    // Keeps only the result of the final step, which is the one Expect.Last describes.
    TEditResult last;
    for (const Step& step : c.Steps) last = step(m);
    EXPECT_EQ(m.Text(), c.End.Text);
    EXPECT_EQ(m.Anchor(), c.End.Anchor);
    EXPECT_EQ(m.Caret(), c.End.Caret);
    EXPECT_EQ(last.Changed, c.End.Last.Changed);
    EXPECT_EQ(last.Refused, c.End.Last.Refused);
}

// TEditResult is built as {Changed, Refused}; the fourth pair {true, true}, written inline in the
// cases, reports text that went in only in part because of the limit.
constexpr TEditResult Changed{true, false};
constexpr TEditResult Refused{false, true};
constexpr TEditResult Nothing{false, false};

TEST(EditModel, Insertion) {
    // Worked example: "ab" with a limit of 4 has room for two units, so "cdef" leaves "abcd" with
    // the caret at 4. A multi-line paste of "a\nb\rc\r\nd" becomes three CR LF breaks between four
    // letters, 10 units, so the caret ends at 10. With a limit of 2, "a\nb" keeps only "a", since
    // the CR LF pair would need two more units.
    const Case cases[] = {
        {"typing appends at the caret", {u"", 0, 0}, {Type(u"a"), Type(u"b")}, {u"ab", 2, 2, Changed}},
        {"typing replaces the selection", {u"hello", 1, 4}, {Type(u"X")}, {u"hXo", 2, 2, Changed}},
        {"a backward selection is replaced alike", {u"hello", 4, 1}, {Type(u"X")}, {u"hXo", 2, 2, Changed}},
        {"Persian digits over a selected Persian word", {Salam, 0, 4}, {Type(PersianDigits)},
         {PersianDigits, 3, 3, Changed}},
        {"the same text over its selection changes nothing", {u"abc", 1, 2}, {Type(u"b")}, {u"abc", 2, 2, Nothing}},
        {"a full text refuses a typed character", {u"abc", 3, 3, TEditLines::Single, 3}, {Type(u"d")},
         {u"abc", 3, 3, Refused}},
        {"a full text accepts a character over a selection", {u"abc", 0, 1, TEditLines::Single, 3}, {Type(u"Z")},
         {u"Zbc", 1, 1, Changed}},
        {"a paste is cut to the room left", {u"ab", 2, 2, TEditLines::Single, 4}, {Type(u"cdef")},
         {u"abcd", 4, 4, {true, true}}},
        {"the limit never splits a surrogate pair", {u"ab", 2, 2, TEditLines::Single, 3}, {Type(u"\U0001F600")},
         {u"ab", 2, 2, Refused}},
        {"the limit never parts a mark from its letter", {u"", 0, 0, TEditLines::Single, 1}, {Type(BehKasra)},
         {u"", 0, 0, Refused}},
        {"the zero-width non-joiner counts as one unit", {u"", 0, 0, TEditLines::Single, 3}, {Type(MiKhaham)},
         {MiKhaham.substr(0, 3), 3, 3, {true, true}}},
        {"a text longer than the limit refuses typing", {u"abcde", 5, 5, TEditLines::Single, 3}, {Type(u"f")},
         {u"abcde", 5, 5, Refused}},
        {"read-only refuses typing", {u"abc", 1, 1, TEditLines::Single, 0, true}, {Type(u"x")},
         {u"abc", 1, 1, Refused}},
        {"a single-line paste keeps its first line", {u"", 0, 0}, {Type(u"one\r\ntwo")}, {u"one", 3, 3, Changed}},
        {"a multi-line paste turns every break into CR LF", {u"", 0, 0, TEditLines::Multi},
         {Type(u"a\nb\rc\r\nd")}, {u"a\r\nb\r\nc\r\nd", 10, 10, Changed}},
        {"the limit never parts CR from LF", {u"", 0, 0, TEditLines::Multi, 2}, {Type(u"a\nb")},
         {u"a", 1, 1, {true, true}}},
    };
    // Replay builds a fresh model for each case, so no case sees another's state or undo history.
    for (const Case& c : cases) Replay(c);
}

TEST(EditModel, Deletion) {
    // With a selection, either key removes exactly the selected units and nothing more: "abcd"
    // selected 1..3 leaves "ad" with both ends at 1. A read-only model refuses both keys and keeps
    // its selection as it was.
    const Case cases[] = {
        {"Backspace at the start does nothing", {u"abc", 0, 0}, {Do(DeleteBackward)}, {u"abc", 0, 0, Nothing}},
        {"Delete at the end does nothing", {u"abc", 3, 3}, {Do(DeleteForward)}, {u"abc", 3, 3, Nothing}},
        {"Backspace deletes the character before the caret", {u"abc", 2, 2}, {Do(DeleteBackward)},
         {u"ac", 1, 1, Changed}},
        {"Delete deletes the character after the caret", {u"abc", 1, 1}, {Do(DeleteForward)},
         {u"ac", 1, 1, Changed}},
        {"Backspace deletes the selection only", {u"abcd", 3, 1}, {Do(DeleteBackward)}, {u"ad", 1, 1, Changed}},
        {"Delete deletes the selection only", {u"abcd", 1, 3}, {Do(DeleteForward)}, {u"ad", 1, 1, Changed}},
        {"Backspace removes a whole surrogate pair", {Emoji, 3, 3}, {Do(DeleteBackward)}, {u"ab", 1, 1, Changed}},
        {"Backspace removes only the mark", {BehKasra, 2, 2}, {Do(DeleteBackward)}, {u"\u0628", 1, 1, Changed}},
        {"Delete removes a letter with its mark", {BehKasra + u"x", 0, 0}, {Do(DeleteForward)},
         {u"x", 0, 0, Changed}},
        {"Backspace removes the non-joiner alone", {MiKhaham, 3, 3}, {Do(DeleteBackward)},
         {u"\u0645\u06CC\u062E\u0648\u0627\u0647\u0645", 2, 2, Changed}},
        {"Backspace after Persian digits", {PersianDigits, 3, 3}, {Do(DeleteBackward), Do(DeleteBackward)},
         {u"\u06F1", 1, 1, Changed}},
        {"Backspace removes a whole line break", {u"a\r\nb", 3, 3, TEditLines::Multi}, {Do(DeleteBackward)},
         {u"ab", 1, 1, Changed}},
        {"Delete removes a whole line break", {u"a\r\nb", 1, 1, TEditLines::Multi}, {Do(DeleteForward)},
         {u"ab", 1, 1, Changed}},
        {"read-only refuses Backspace", {u"abc", 2, 2, TEditLines::Single, 0, true}, {Do(DeleteBackward)},
         {u"abc", 2, 2, Refused}},
        {"read-only refuses deleting a selection", {u"abc", 0, 3, TEditLines::Single, 0, true},
         {Do(DeleteForward)}, {u"abc", 0, 3, Refused}},
    };
    // Each case is replayed on its own model.
    for (const Case& c : cases) Replay(c);
}

TEST(EditModel, Movement) {
    // Worked example for Shift: from 1, two Extend steps forward put the caret at 3, and one back
    // gives the selection 1..2. Word moves in "one two  three" stop at word starts, 0 to 4 to 9,
    // past both spaces; backward from 14 gives 9, then 4. In a single-line model LF is not a
    // break, so End goes to 5.
    const Case cases[] = {
        {"forward steps over a surrogate pair", {Emoji, 1, 1}, {Do(MoveCharForward)}, {Emoji, 3, 3, Nothing}},
        {"backward steps over a surrogate pair", {Emoji, 3, 3}, {Do(MoveCharBackward)}, {Emoji, 1, 1, Nothing}},
        {"forward steps over a letter's mark", {BehKasra, 0, 0}, {Do(MoveCharForward)}, {BehKasra, 2, 2, Nothing}},
        {"the non-joiner has a stop on each side", {MiKhaham, 2, 2}, {Do(MoveCharForward)}, {MiKhaham, 3, 3, Nothing}},
        {"backward steps over CR LF at once", {u"a\r\nb", 3, 3, TEditLines::Multi}, {Do(MoveCharBackward)},
         {u"a\r\nb", 1, 1, Nothing}},
        {"forward stops at the end", {u"ab", 2, 2}, {Do(MoveCharForward)}, {u"ab", 2, 2, Nothing}},
        {"Shift extends forward, then shrinks", {u"abcd", 1, 1},
         {ShiftDo(MoveCharForward), ShiftDo(MoveCharForward), ShiftDo(MoveCharBackward)}, {u"abcd", 1, 2, Nothing}},
        {"Shift extends backward past the anchor", {u"abcd", 2, 2},
         {ShiftDo(MoveCharBackward), ShiftDo(MoveCharForward), ShiftDo(MoveCharForward)}, {u"abcd", 2, 3, Nothing}},
        {"Shift over Persian digits", {PersianDigits, 3, 3}, {ShiftDo(MoveCharBackward), ShiftDo(MoveCharBackward)},
         {PersianDigits, 3, 1, Nothing}},
        {"backward with a selection goes to its start", {u"abcd", 1, 3}, {Do(MoveCharBackward)}, {u"abcd", 1, 1, Nothing}},
        {"forward with a selection goes to its end", {u"abcd", 3, 1}, {Do(MoveCharForward)}, {u"abcd", 3, 3, Nothing}},
        {"End and Home", {u"abc", 1, 1}, {Do(MoveLineEnd)}, {u"abc", 3, 3, Nothing}},
        {"Shift+Home selects to the start", {Salam, 2, 2}, {ShiftDo(MoveLineStart)}, {Salam, 2, 0, Nothing}},
        {"Shift+End from a backward selection", {Salam, 2, 1}, {ShiftDo(MoveLineEnd)}, {Salam, 2, 4, Nothing}},
        {"Home and End keep to the caret's line", {u"ab\r\ncd\r\nef", 5, 5, TEditLines::Multi},
         {Do(MoveLineStart)}, {u"ab\r\ncd\r\nef", 4, 4, Nothing}},
        {"End stops before the line break", {u"ab\r\ncd\r\nef", 4, 4, TEditLines::Multi}, {Do(MoveLineEnd)},
         {u"ab\r\ncd\r\nef", 6, 6, Nothing}},
        {"a single-line model's End is the text's end", {u"ab\ncd", 0, 0}, {Do(MoveLineEnd)}, {u"ab\ncd", 5, 5, Nothing}},
        {"text start and end", {u"ab\r\ncd", 4, 4, TEditLines::Multi}, {Do(MoveTextStart), ShiftDo(MoveTextEnd)},
         {u"ab\r\ncd", 0, 6, Nothing}},
        {"words forward land on word starts", {u"one two  three", 0, 0}, {Do(MoveWordForward), Do(MoveWordForward)},
         {u"one two  three", 9, 9, Nothing}},
        {"words backward", {u"one two  three", 14, 14}, {Do(MoveWordBackward), Do(MoveWordBackward)},
         {u"one two  three", 4, 4, Nothing}},
        {"the non-joiner stays inside its word", {MiKhaham + u" " + Salam, 0, 0}, {Do(MoveWordForward)},
         {MiKhaham + u" " + Salam, 9, 9, Nothing}},
        {"back over a word with a non-joiner", {MiKhaham + u" " + Salam, 8, 8}, {Do(MoveWordBackward)},
         {MiKhaham + u" " + Salam, 0, 0, Nothing}},
        {"select all", {Salam, 1, 1}, {Do(SelectAll)}, {Salam, 0, 4, Nothing}},
        {"the control's commands leave the model alone", {u"ab\r\ncd", 4, 4, TEditLines::Multi},
         {Do(MoveLineUp), Do(Paste), Do(Copy)}, {u"ab\r\ncd", 4, 4, Nothing}},
    };
    // Every step in this table reports Nothing, since moves change no text.
    for (const Case& c : cases) Replay(c);
}

TEST(EditModel, SettingTextFromCode) {
    // A default-built model is used here, so the single-line default of Setup is not in play.
    TEditModel m;
    m.SetMaxLength(2);
    EXPECT_TRUE(m.SetText(u"longer than the limit"));  // code is not limited
    EXPECT_EQ(m.Text(), u"longer than the limit");
    m.Select(3, 6);
    // Setting the text it already has returns false and leaves the 3..6 selection, "ger", as it
    // was.
    EXPECT_FALSE(m.SetText(u"longer than the limit"));
    EXPECT_EQ(m.SelStart(), 3) << "the same text keeps the selection";
    EXPECT_EQ(m.SelText(), u"ger");
    // A different text puts a collapsed caret at 0.
    EXPECT_TRUE(m.SetText(Salam));
    EXPECT_EQ(m.Caret(), 0);
    EXPECT_EQ(m.SelLength(), 0);
    m.SetReadOnly(true);
    EXPECT_TRUE(m.SetText(u"x")) << "read-only limits the user, not code";
}

TEST(EditModel, SelectionSetters) {
    // SetSelStart collapses the selection at its position; SetSelLength then moves only the caret,
    // here from 2 to 5.
    TEditModel m;
    m.SetText(u"abcdef");
    m.SetSelStart(2);
    m.SetSelLength(3);
    EXPECT_EQ(m.SelText(), u"cde");
    EXPECT_EQ(m.Caret(), 5);
    m.SetSelLength(-2);  // the caret goes before the start
    // With the anchor at 2 and the caret at 0, SelStart reports the smaller end.
    EXPECT_EQ(m.SelStart(), 0);
    EXPECT_EQ(m.SelText(), u"ab");
    // Both ends are clamped to 0..6.
    m.Select(-5, 99);
    EXPECT_EQ(m.Anchor(), 0);
    EXPECT_EQ(m.Caret(), 6);
    m.SetSelStart(4);
    // 4 plus 10 is clamped to the text's length of 6.
    m.SetSelLength(10);
    EXPECT_EQ(m.SelText(), u"ef") << "the length is clamped to the text";
}

// Reports what Undo returns, so a case can check whether there was a step to undo.
Step UndoStep() {
    return [](TEditModel& m) { return m.Undo(); };
}
Step RedoStep() {
    return [](TEditModel& m) { return m.Redo(); };
}
// Moves the caret through SetSelStart and reports an empty result; in the undo cases such a move
// ends the run being typed.
Step MoveTo(int pos) {
    return [pos](TEditModel& m) {
        m.SetSelStart(pos);
        return TEditResult{};
    };
}
// Calls Insert once per code unit, like keystrokes; the lambda holds its own String because it is
// called after the argument it was built from is gone.
Step Typed(StringView text) {
    return [text = String(text)](TEditModel& m) {
        TEditResult last;
        for (Char c : text) last = m.Insert(StringView(&c, 1));
        return last;
    };
}

TEST(EditModel, UndoAndRedo) {
    // The cases show how steps group: single-key inserts and Backspaces or Deletes in a row each
    // form one step, while a caret move, a change of kind, typing over a selection or a multi-unit
    // Insert starts a new one; an Insert of one surrogate pair still joins the run. Example:
    // "hello" selected 1..4, "X" gives "hXo", "yz" gives "hXyzo", and one undo returns to "hXo"
    // with the caret at 2.
    const Case cases[] = {
        {"a typed run undoes as one step", {u"ab", 2, 2}, {Typed(u"cde"), UndoStep()}, {u"ab", 2, 2, Changed}},
        {"redo types the run again", {u"ab", 2, 2}, {Typed(u"cde"), UndoStep(), RedoStep()}, {u"abcde", 5, 5, Changed}},
        {"a caret move ends the run", {u"", 0, 0}, {Typed(u"ab"), MoveTo(1), MoveTo(2), Typed(u"c"), UndoStep()},
         {u"ab", 2, 2, Changed}},
        {"two runs undo one at a time", {u"", 0, 0}, {Typed(u"ab"), MoveTo(0), Typed(u"x"), UndoStep(), UndoStep()},
         {u"", 0, 0, Changed}},
        {"Backspaces in a row undo together", {u"abcd", 4, 4},
         {Do(DeleteBackward), Do(DeleteBackward), Do(DeleteBackward), UndoStep()}, {u"abcd", 4, 4, Changed}},
        {"Deletes in a row undo together", {u"abcd", 0, 0}, {Do(DeleteForward), Do(DeleteForward), UndoStep()},
         {u"abcd", 0, 0, Changed}},
        {"typing then Backspace are two steps", {u"", 0, 0}, {Typed(u"abc"), Do(DeleteBackward), UndoStep()},
         {u"abc", 3, 3, Changed}},
        {"undo brings the replaced selection back selected", {u"hello", 1, 4}, {Type(u"X"), UndoStep()},
         {u"hello", 1, 4, Changed}},
        {"typing over a selection starts a new step", {u"hello", 1, 4}, {Type(u"X"), Typed(u"yz"), UndoStep()},
         {u"hXo", 2, 2, Changed}},
        {"a paste is a step of its own", {u"ab", 2, 2}, {Typed(u"c"), Type(u"PASTE"), UndoStep()},
         {u"abc", 3, 3, Changed}},
        {"a typed surrogate pair joins the run", {u"", 0, 0},
         {Typed(u"a"), Type(u"\U0001F600"), Typed(u"b"), UndoStep()}, {u"", 0, 0, Changed}},
        {"a Persian word typed is one step", {u"", 0, 0}, {Typed(MiKhaham), UndoStep()}, {u"", 0, 0, Changed}},
        {"nothing to undo", {u"abc", 1, 1}, {UndoStep()}, {u"abc", 1, 1, Nothing}},
        {"nothing to redo after a new change", {u"", 0, 0}, {Typed(u"ab"), UndoStep(), Typed(u"c"), RedoStep()},
         {u"c", 1, 1, Nothing}},
        {"read-only refuses undo", {u"abc", 3, 3, TEditLines::Single, 0, true}, {UndoStep()}, {u"abc", 3, 3, Refused}},
        {"undo as a command", {u"", 0, 0}, {Typed(u"ab"), Do(TEditCommand::Undo), Do(TEditCommand::Redo)},
         {u"ab", 2, 2, Changed}},
        {"a refused character changes nothing to undo", {u"ab", 2, 2, TEditLines::Single, 2},
         {Typed(u"c"), UndoStep()}, {u"ab", 2, 2, Nothing}},
    };
    // Each case is replayed on its own model.
    for (const Case& c : cases) Replay(c);
}

TEST(EditModel, ReadOnlyAndCodeStopUndo) {
    TEditModel m;
    m.Insert(u"abc");
    EXPECT_TRUE(m.CanUndo());
    // TextAfterUndo shows the text an undo would give without changing the model.
    EXPECT_EQ(m.TextAfterUndo(), u"");
    m.SetReadOnly(true);
    EXPECT_EQ(m.Undo(), (TEditResult{false, true})) << "read-only refuses";
    EXPECT_EQ(m.Text(), u"abc");
    m.SetReadOnly(false);
    // Undo now succeeds, so the removed "abc" becomes a redo step.
    m.Undo();
    EXPECT_TRUE(m.CanRedo());
    EXPECT_EQ(m.TextAfterRedo(), u"abc");
    // The text is "" at this point, so this is a real change from code, and it clears the redo
    // step as well.
    m.SetText(u"abc");
    EXPECT_FALSE(m.CanUndo()) << "a text set by code clears the history";
    EXPECT_FALSE(m.CanRedo());
    m.Insert(u"x");
    // SetText of the same text returns false, yet the history is still cleared.
    m.SetText(m.Text());
    EXPECT_FALSE(m.CanUndo()) << "also when the code sets the same text";
}

TEST(EditModel, WordAtAPosition) {
    // Each case asks for the word around Pos and compares the {start, length} pair WordAt returns.
    struct WordCase {
        const char* Name;
        String Text;
        int Pos;
        TTextLine Word;
    };
    // Layout: the word with the non-joiner at 0..7, a space at 8, the digits at 9..11, spaces at
    // 12..13, "abc" at 14..16 and the full stop at 17.
    const String text = MiKhaham + u" " + PersianDigits + u"  abc.";
    // A position on a boundary belongs to the run before it: 8 gives {0, 8}, and 17 gives "abc"
    // rather than the full stop. A space run counts as a word, and the mark after its letter stays
    // in the letter's word.
    const WordCase cases[] = {
        {"inside a Persian word with a non-joiner", text, 1, {0, 8}},
        {"just after a word means that word", text, 8, {0, 8}},
        {"Persian digits are a word", text, 10, {9, 3}},
        {"a run of spaces", text + u"x", 13, {12, 2}},
        {"a full stop alone", u"a .b", 2, {2, 1}},
        {"a full stop right after a word: the word", text, 17, {14, 3}},
        {"at the end: the last character's word", u"abc", 3, {0, 3}},
        {"a letter and its mark", BehKasra + u" x", 1, {0, 2}},
        {"empty text", u"", 0, {0, 0}},
    };
    for (const WordCase& c : cases) {
        // A fresh model per case, since WordAt reads only the text.
        TEditModel m;
        m.SetText(c.Text);
        EXPECT_EQ(m.WordAt(c.Pos), c.Word) << c.Name;
    }
}

TEST(EditModel, KeysBecomeCommands) {
    using enum TReadingDirection;
    // One key press with its modifiers and context, and the command EditCommandForKey must map it
    // to; an empty Expected means no edit command, so the key is left for typing or for the
    // control.
    struct KeyCase {
        const char* Name;
        Word Key;
        TShiftState Shift;
        TEditLines Lines;
        TReadingDirection Direction;
        TEditKeyCommand Expected;
    };
    // Short names so each case fits on a line.
    const TEditLines single = TEditLines::Single;
    const TEditLines multi = TEditLines::Multi;
    // Left and Right map to screen directions whatever the reading direction, while Home and End
    // depend on it: Home is MoveLineRight in right-to-left text and MoveLineLeft in left-to-right.
    // Shift adds Extend, and Ctrl with Home or End reaches the text's ends.
    const KeyCase cases[] = {
        {"Left moves left on the screen", VK_LEFT, {}, single, LeftToRight, {MoveCharLeft}},
        {"also in right-to-left text", VK_LEFT, {}, single, RightToLeft, {MoveCharLeft}},
        {"Shift+Right extends to the right", VK_RIGHT, {ssShift}, single, RightToLeft, {MoveCharRight, Extend}},
        {"Ctrl+Left moves by words", VK_LEFT, {ssCtrl}, single, LeftToRight, {MoveWordLeft}},
        {"Ctrl+Shift+Right", VK_RIGHT, {ssCtrl, ssShift}, single, RightToLeft, {MoveWordRight, Extend}},
        {"Ctrl+Shift+End selects to the text's end", VK_END, {ssCtrl, ssShift}, multi, LeftToRight,
         {MoveTextEnd, Extend}},
        {"Home goes to the right end in right-to-left text", VK_HOME, {}, multi, RightToLeft, {MoveLineRight}},
        {"Home goes to the left end in left-to-right text", VK_HOME, {}, single, LeftToRight, {MoveLineLeft}},
        {"End goes to the left end in right-to-left text", VK_END, {ssShift}, single, RightToLeft,
         {MoveLineLeft, Extend}},
        {"Ctrl+Z undoes", 'Z', {ssCtrl}, single, LeftToRight, {TEditCommand::Undo}},
        {"Alt+Backspace undoes", VK_BACK, {ssAlt}, single, LeftToRight, {TEditCommand::Undo}},
        {"Ctrl+Y redoes", 'Y', {ssCtrl}, single, LeftToRight, {TEditCommand::Redo}},
        {"Ctrl+Shift+Z redoes", 'Z', {ssCtrl, ssShift}, single, LeftToRight, {TEditCommand::Redo}},
        {"Z alone is typing", 'Z', {}, single, LeftToRight, {}},
        {"Up edits nothing in one line", VK_UP, {}, single, LeftToRight, {}},
        {"Down moves a line in a memo", VK_DOWN, {ssShift}, multi, LeftToRight, {MoveLineDown, Extend}},
        {"Page Down in a memo", VK_NEXT, {}, multi, LeftToRight, {MovePageDown}},
        {"Delete", VK_DELETE, {}, single, LeftToRight, {DeleteForward}},
        {"Shift+Delete cuts", VK_DELETE, {ssShift}, single, LeftToRight, {Cut}},
        {"Ctrl+Insert copies", VK_INSERT, {ssCtrl}, single, LeftToRight, {Copy}},
        {"Shift+Insert pastes", VK_INSERT, {ssShift}, single, LeftToRight, {Paste}},
        {"Insert alone does nothing", VK_INSERT, {}, single, LeftToRight, {}},
        {"Ctrl+A", 'A', {ssCtrl}, single, LeftToRight, {SelectAll}},
        {"Ctrl+C", 'C', {ssCtrl}, single, LeftToRight, {Copy}},
        {"Ctrl+X", 'X', {ssCtrl}, single, LeftToRight, {Cut}},
        {"Ctrl+V", 'V', {ssCtrl}, single, LeftToRight, {Paste}},
        {"a letter is typing, no command", 'A', {}, single, LeftToRight, {}},
        {"Alt+Left belongs to others", VK_LEFT, {ssAlt}, single, LeftToRight, {}},
        {"Backspace comes as a character", VK_BACK, {}, single, LeftToRight, {}},
    };
    // EditCommandForKey needs no model, so each case is a direct call on its key, modifiers, line
    // mode and direction.
    for (const KeyCase& c : cases)
        EXPECT_EQ(EditCommandForKey(c.Key, c.Shift, c.Lines, c.Direction), c.Expected) << c.Name;
}

}  // namespace
}  // namespace zelan
