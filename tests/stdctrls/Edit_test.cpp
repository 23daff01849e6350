// The edit control through the one input dispatcher: event order, refusals
// and beeps, change notification, the clipboard messages and their refusal
// by a subclass, focus entry, the caret by mouse in both reading directions,
// painting, the formatting rectangle and form data.

#include "framework/stdctrls/Edit.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

#include "framework/classes/FormData.h"
#include "framework/graphics/Canvas.h"
#include "framework/ui/Clipbrd.h"
#include "tests/ui/UiTestSupport.h"

namespace zelan::ui_test {
namespace {

using ::testing::ElementsAre;

const String Salam = u"\u0633\u0644\u0627\u0645";  // سلام
const String PersianDigits = u"\u06F1\u06F2\u06F3";  // ۱۲۳

// An edit that refuses paste and cut unless allowed, as the numeric edits do.
class TGuardedEdit : public TEdit {
public:
    using TEdit::TEdit;
    // Gates both overrides: while false, a paste or cut message is counted and dropped without
    // reaching the base handler, so the text and the clipboard stay as they were.
    bool Allow = false;
    // Counts the paste and cut messages dropped while Allow is false; the test expects one for
    // each clipboard key and one for PasteFromClipboard.
    int Refusals = 0;

protected:
    void WMPaste(TMessage& Message) override {
        if (Allow)
            TEdit::WMPaste(Message);
        else
            ++Refusals;
    }
    void WMCut(TMessage& Message) override {
        if (Allow)
            TEdit::WMCut(Message);
        else
            ++Refusals;
    }
};

// An edit whose window is multi-line, so its formatting rectangle can be set.
class TRectEdit : public TEdit {
public:
    using TEdit::TEdit;

protected:
    // Adds ES_MULTILINE on top of the base parameters, so the window is created multi-line and
    // EM_SETRECTNP takes effect, which the single-line edit ignores.
    void CreateParams(TCreateParams& Params) override {
        TEdit::CreateParams(Params);
        Params.Style |= ES_MULTILINE;
    }
};

class EditTest : public UiTest {
protected:
    template <class T = TEdit>
    T* AddEdit(const char16_t* name, TRect bounds = TRect{10, 10, 131, 31}) {
        // Owned by the form and parented to it; the default bounds give a 121 x 21 edit at (10,
        // 10), the size the pixel figures in these tests are worked out from.
        auto* edit = new T(Form);
        edit->SetName(name);
        edit->SetBoundsRect(bounds);
        edit->SetParent(Form);
        return edit;
    }

    // The one-pixel caret the last paint drew, in form client coordinates.
    static std::optional<TRect> CaretRect(const THeadlessCanvas& canvas) {
        // Takes the first fill 1 pixel wide and 13 high, the line height of the headless font;
        // nullopt means the last paint drew no caret, as during the hidden half of a blink.
        for (const TDrawOp& op : canvas.Ops())
            if (op.Kind == TDrawOpKind::FillRect && op.Bounds.Width() == 1 && op.Bounds.Height() == 13)
                return op.Bounds;
        return std::nullopt;
    }

    static bool DrewTextIn(const THeadlessCanvas& canvas, TColor color) {
        // True if any text operation used this font color, as the selected text drawn in
        // clHighlightText does.
        for (const TDrawOp& op : canvas.Ops())
            if (op.Kind == TDrawOpKind::Text && op.Font.Color == color) return true;
        return false;
    }
};

// ---- Keys ---------------------------------------------------------------------------

TEST_F(EditTest, KeyDownThenKeyPressThenInsertionThenKeyUp) {
    TEdit* edit = AddEdit(u"Edit");
    edit->SetFocus();
    edit->SetOnKeyDown([&](TObject*, Word&, TShiftState) { Log.push_back("KeyDown:" + Utf8(edit->GetText())); });
    edit->SetOnKeyPress([&](TObject*, Char&) { Log.push_back("KeyPress:" + Utf8(edit->GetText())); });
    edit->SetOnChange([&](TObject*) { Log.push_back("Change:" + Utf8(edit->GetText())); });
    edit->SetOnKeyUp([&](TObject*, Word&, TShiftState) { Log.push_back("KeyUp:" + Utf8(edit->GetText())); });
    // One character runs the whole sequence: the key-down and key-press handlers still see the
    // empty text, the insertion raises OnChange with "a", and key-up sees the result.
    WS.TypeText(u"a");
    EXPECT_THAT(Log, ElementsAre("KeyDown:", "KeyPress:", "Change:a", "KeyUp:a"));
}

TEST_F(EditTest, KeyHandlersCanReplaceOrCancelAKey) {
    TEdit* edit = AddEdit(u"Edit");
    edit->SetText(u"abc");
    edit->SetFocus();
    // Setting the key to 0 cancels it; setting another character inserts that one in its place.
    edit->SetOnKeyPress([](TObject*, Char& key) {
        if (key == u'x') key = 0;
        if (key == u'y') key = u'Y';
    });
    // A zeroed virtual key stops Delete before it removes the "a" after the caret.
    edit->SetOnKeyDown([](TObject*, Word& key, TShiftState) {
        if (key == VK_DELETE) key = 0;
    });
    int changes = 0;
    edit->SetOnChange([&](TObject*) { ++changes; });
    edit->SetSelStart(0);
    WS.TypeText(u"x");
    WS.PressKey(VK_DELETE);
    EXPECT_EQ(edit->GetText(), u"abc");
    EXPECT_EQ(changes, 0);
    WS.TypeText(u"y");
    EXPECT_EQ(edit->GetText(), u"Yabc");
    EXPECT_EQ(WS.BeepCount(), 0) << "a cancelled key is no refusal";
}

// Each case starts focused with `Text`, the selection `Anchor`..`Caret`, and
// replays keys through the dispatcher.
TEST_F(EditTest, EditingKeysThroughTheDispatcher) {
    // One row per scenario; Setup runs before the text is set, so limits such as MaxLength and the
    // reading direction are in place when the text arrives.
    struct Case {
        const char* Name;
        String Text;
        int Anchor, Caret;
        std::function<void(TEdit&)> Setup;
        std::function<void(THeadlessWindowSystem&)> Keys;
        String ExpectText;
        int ExpectSelStart, ExpectSelLength;
        int Beeps;
    };
    auto none = [](TEdit&) {};
    // Worked: in "hello", 1..4 selects "ell" and "EY" replaces it, giving "hEYo" with the caret at
    // 3. With MaxLength 3, "a" and the first pair fill three UTF-16 units; the second pair is
    // refused whole with one beep, so no lone half is left.
    const Case cases[] = {
        {"typing replaces the selection", u"hello", 1, 4, none, [](auto& ws) { ws.TypeText(u"EY"); }, u"hEYo", 3, 0, 0},
        {"Backspace and Delete", u"abcd", 2, 2, none,
         [](auto& ws) {
             // From caret 2 in "abcd", Backspace removes "b" and moves the caret to 1; Delete then
             // removes "c", giving "ad".
             ws.PressKey(VK_BACK);
             ws.PressKey(VK_DELETE);
         },
         u"ad", 1, 0, 0},
        {"Shift+Left twice, then typing", u"abcd", 4, 4, none,
         [](auto& ws) {
             // From 4, two Shift+Left presses select "cd" with the anchor kept at 4; "Z" replaces
             // them, giving "abZ" with the caret at 3.
             ws.PressKey(VK_LEFT, {ssShift});
             ws.PressKey(VK_LEFT, {ssShift});
             ws.TypeText(u"Z");
         },
         u"abZ", 3, 0, 0},
        {"Home, Shift+End selects all", u"abc", 1, 1, none,
         [](auto& ws) {
             ws.PressKey(VK_HOME);
             ws.PressKey(VK_END, {ssShift});
         },
         u"abc", 0, 3, 0},
        {"Ctrl+A selects all", u"abc", 1, 1, none, [](auto& ws) { ws.PressKey('A', {ssCtrl}); }, u"abc", 0, 3, 0},
        {"read-only refuses typing and Backspace with a beep", u"abc", 3, 3,
         [](TEdit& e) { e.SetReadOnly(true); },
         [](auto& ws) {
             // Each refused key counts one beep, hence 2 for this row.
             ws.TypeText(u"d");
             ws.PressKey(VK_BACK);
         },
         u"abc", 3, 0, 2},
        {"a full text refuses a character with a beep", u"ab", 2, 2, [](TEdit& e) { e.SetMaxLength(2); },
         [](auto& ws) { ws.TypeText(u"c"); }, u"ab", 2, 0, 1},
        {"Enter beeps in one line", u"ab", 2, 2, none, [](auto& ws) { ws.PressKey(VK_RETURN); }, u"ab", 2, 0, 1},
        {"Persian digits typed as packets", u"", 0, 0, none, [](auto& ws) { ws.TypeText(PersianDigits); },
         PersianDigits, 3, 0, 0},
        {"a surrogate pair typed in halves", u"", 0, 0, [](TEdit& e) { e.SetMaxLength(3); },
         [](auto& ws) { ws.TypeText(u"a\U0001F600\U0001F600"); }, u"a\U0001F600", 3, 0, 1},
        {"Left moves forward in right-to-left text", Salam, 0, 0, [](TEdit& e) { e.SetBiDiMode(bdRightToLeft); },
         [](auto& ws) {
             // In right-to-left text Left steps from 0 to 1, then Shift+Left extends to 2, leaving
             // the selection 1..2.
             ws.PressKey(VK_LEFT);
             ws.PressKey(VK_LEFT, {ssShift});
         },
         Salam, 1, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TEdit* edit = AddEdit(u"Edit");
        // Keeps focus entry from selecting the whole text, so the selection set below is the one
        // the keys start from.
        edit->SetAutoSelect(false);
        c.Setup(*edit);
        edit->SetText(c.Text);
        edit->SetFocus();
        edit->SetSelStart(c.Anchor);
        // The length is Caret - Anchor; every row has Anchor <= Caret, so it is zero or positive.
        edit->SetSelLength(c.Caret - c.Anchor);
        // The beep count runs on across the cases of the fixture, so each case checks only its own
        // difference.
        const int beepsBefore = WS.BeepCount();
        c.Keys(WS);
        EXPECT_EQ(edit->GetText(), c.ExpectText);
        EXPECT_EQ(edit->GetSelStart(), c.ExpectSelStart);
        EXPECT_EQ(edit->GetSelLength(), c.ExpectSelLength);
        EXPECT_EQ(WS.BeepCount() - beepsBefore, c.Beeps);
        // Each case frees its edit so the next one starts on a form without it.
        delete edit;
    }
}

TEST_F(EditTest, ChangeRunsOnlyWhenTheTextReallyChanges) {
    TEdit* edit = AddEdit(u"Edit");
    int changes = 0;
    edit->SetOnChange([&](TObject*) { ++changes; });
    edit->SetText(u"abc");
    EXPECT_EQ(changes, 1);
    edit->SetText(u"abc");
    EXPECT_EQ(changes, 1) << "the same text";
    edit->SetFocus();
    edit->SetSelStart(0);
    WS.PressKey(VK_BACK);
    WS.PressKey(VK_RIGHT);
    EXPECT_EQ(changes, 1) << "Backspace at the start and a caret move";
    // After Right the caret is at 1, so this selects the "b" of "abc".
    edit->SetSelLength(1);
    WS.TypeText(u"b");  // replaces the selected "b" with itself
    EXPECT_EQ(changes, 1);
    // The caret now stands after "b" at 2, so "x" makes "abxc" and counts a change.
    WS.TypeText(u"x");
    EXPECT_EQ(changes, 2);
    edit->SetSelText(u"");
    EXPECT_EQ(changes, 2) << "nothing selected, nothing replaced";
    // Clearing "abxc" empties the text; the second Clear finds it empty already.
    edit->Clear();
    EXPECT_EQ(changes, 3);
    edit->Clear();
    EXPECT_EQ(changes, 3);
}

// ---- Clipboard ------------------------------------------------------------------------

TEST_F(EditTest, ClipboardKeysWorkThroughTheClipboard) {
    struct Case {
        const char* Name;
        Word Key;
        TShiftState Shift;
        String ExpectText;
        String ExpectClipboard;
    };
    // Each row starts from "abcd" with "bc" (1..2) selected and "12" on the clipboard: copy leaves
    // the text and puts "bc" on the clipboard, cut also removes it to give "ad", and paste
    // replaces it to give "a12d" while the clipboard keeps "12".
    const Case cases[] = {
        {"Ctrl+C copies", 'C', {ssCtrl}, u"abcd", u"bc"},
        {"Ctrl+Insert copies", VK_INSERT, {ssCtrl}, u"abcd", u"bc"},
        {"Ctrl+X cuts", 'X', {ssCtrl}, u"ad", u"bc"},
        {"Shift+Delete cuts", VK_DELETE, {ssShift}, u"ad", u"bc"},
        {"Ctrl+V pastes over the selection", 'V', {ssCtrl}, u"a12d", u"12"},
        {"Shift+Insert pastes", VK_INSERT, {ssShift}, u"a12d", u"12"},
    };
    TEdit* edit = AddEdit(u"Edit");
    edit->SetFocus();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Reset each round, since the cut and copy rows overwrite the clipboard.
        Clipboard()->SetAsText(u"12");
        edit->SetText(u"abcd");
        edit->SetSelStart(1);
        edit->SetSelLength(2);
        WS.PressKey(c.Key, c.Shift);
        EXPECT_EQ(edit->GetText(), c.ExpectText);
        EXPECT_EQ(Clipboard()->AsText(), c.ExpectClipboard);
    }
}

TEST_F(EditTest, ASubclassRefusesPasteAndCutByHandlingTheMessages) {
    auto* edit = AddEdit<TGuardedEdit>(u"Guarded");
    edit->SetText(u"abcd");
    edit->SetFocus();
    edit->SetSelStart(1);
    edit->SetSelLength(2);
    Clipboard()->SetAsText(u"zz");
    int changes = 0;
    edit->SetOnChange([&](TObject*) { ++changes; });
    // Ctrl+V, Ctrl+X, Shift+Delete and PasteFromClipboard each reach the WMPaste or WMCut
    // override, hence four refusals.
    WS.PressKey('V', {ssCtrl});
    WS.PressKey('X', {ssCtrl});
    WS.PressKey(VK_DELETE, {ssShift});
    edit->PasteFromClipboard();
    EXPECT_EQ(edit->Refusals, 4);
    EXPECT_EQ(edit->GetText(), u"abcd");
    EXPECT_EQ(Clipboard()->AsText(), u"zz");
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(WS.BeepCount(), 0) << "a refused paste is silent";

    // With Allow set, the paste goes to the base handler and "zz" replaces the still-selected
    // "bc".
    edit->Allow = true;
    WS.PressKey('V', {ssCtrl});
    EXPECT_EQ(edit->GetText(), u"azzd");
    EXPECT_EQ(changes, 1);
}

TEST_F(EditTest, PasteRespectsMaxLengthAndOneLine) {
    TEdit* edit = AddEdit(u"Edit");
    // MaxLength 5 with "ab" leaves room for three characters, so only "cde" of the clipboard text
    // is inserted.
    edit->SetMaxLength(5);
    edit->SetText(u"ab");
    edit->SetFocus();
    edit->SetSelStart(2);
    Clipboard()->SetAsText(u"cdefgh\r\nnext line");
    WS.PressKey('V', {ssCtrl});
    EXPECT_EQ(edit->GetText(), u"abcde");
    EXPECT_EQ(WS.BeepCount(), 1) << "the part that did not fit";
}

TEST_F(EditTest, APasswordEditKeepsItsTextOffTheClipboard) {
    TEdit* edit = AddEdit(u"Edit");
    edit->SetPasswordChar(u'*');
    edit->SetText(u"secret");
    edit->SetFocus();
    Clipboard()->SetAsText(u"before");
    // Select all, then copy and cut: neither puts the hidden text on the clipboard, and the cut
    // removes nothing.
    WS.PressKey('A', {ssCtrl});
    WS.PressKey('C', {ssCtrl});
    WS.PressKey('X', {ssCtrl});
    EXPECT_EQ(Clipboard()->AsText(), u"before");
    EXPECT_EQ(edit->GetText(), u"secret");
}

// ---- Focus and mouse ----------------------------------------------------------------------

TEST_F(EditTest, AutoSelectOnTabEntryButNotOnAClick) {
    TEdit* first = AddEdit(u"First", TRect{10, 10, 131, 31});
    TEdit* second = AddEdit(u"Second", TRect{10, 40, 131, 61});
    first->SetText(u"hello");
    second->SetText(u"world");
    first->SetFocus();
    // AutoSelect selects all five characters on focus entry by SetFocus.
    EXPECT_EQ(first->GetSelLength(), 5);
    WS.PressKey(VK_TAB);
    ASSERT_TRUE(second->Focused());
    EXPECT_EQ(second->GetSelLength(), 5);
    WS.Click(first, 3 + 2 * 7 + 1, 10);  // the text starts at x 3; 7 pixels a character
    ASSERT_TRUE(first->Focused());
    // A click places the caret instead of selecting: x 18 is one pixel past the boundary after the
    // second character, so SelStart is 2.
    EXPECT_EQ(first->GetSelStart(), 2);
    EXPECT_EQ(first->GetSelLength(), 0);
}

// A read-only total that is no tab stop: a click moves the focus to it from
// the field before, so typed digits reach neither; it selects and copies.
TEST_F(EditTest, AReadOnlyEditOutOfTheTabOrderTakesTheFocusOnAClickAndCopies) {
    TEdit* date = AddEdit(u"Date", TRect{10, 10, 131, 31});
    TEdit* total = AddEdit(u"Total", TRect{10, 40, 131, 61});
    date->SetText(u"1403/09/25");
    total->SetText(u"597000");
    total->SetReadOnly(true);
    // Out of the tab order, yet a click below still gives it the focus.
    total->SetTabStop(false);
    date->SetFocus();
    WS.Click(total, 3 + 2 * 7 + 1, 10);
    ASSERT_TRUE(total->Focused());
    EXPECT_EQ(total->GetSelStart(), 2);
    EXPECT_TRUE(total->CaretShowing());
    // Read-only refuses the digits, and the focus has left the date field, so neither text
    // changes.
    WS.TypeText(u"12");
    EXPECT_EQ(total->GetText(), u"597000");
    EXPECT_EQ(date->GetText(), u"1403/09/25");
    WS.PressKey('A', {ssCtrl});
    WS.PressKey('C', {ssCtrl});
    EXPECT_EQ(Clipboard()->AsText(), u"597000");
    WS.PressKey('X', {ssCtrl});
    EXPECT_EQ(total->GetText(), u"597000");
}

TEST_F(EditTest, AClickPlacesTheCaretInBothReadingDirections) {
    struct Case {
        const char* Name;
        String Text;
        TBiDiMode Mode;
        int X;
        int Expected;
    };
    // Left to right the text starts at x 3; right to left it ends one pixel
    // before x 118, so caret i of an n-letter line stands at 117 - 7i.
    const Case cases[] = {
        {"left to right, nearer the third letter", u"abcdef", bdLeftToRight, 3 + 14 + 2, 2},
        {"left to right, beyond the end", u"abcdef", bdLeftToRight, 110, 6},
        {"right to left, the third caret", Salam, bdRightToLeft, 117 - 14 - 2, 2},
        {"right to left, at the right edge", Salam, bdRightToLeft, 116, 0},
        {"right to left, beyond the start", Salam, bdRightToLeft, 20, 4},
        {"reading only: text at the left, read leftwards", Salam, bdRightToLeftReadingOnly, 3 + 28 - 7, 1},
    };
    // Worked right to left: caret 2 of the four letters stands at 117 - 14 = 103 and caret 3 at
    // 96, so x 101 takes 2; x 20 lies left of the text's start at 89 and takes the last caret, 4.
    // Reading only, the text spans 3..31 and caret i stands at 31 - 7i, so x 24 takes 1. Left to
    // right, x 19 is nearer caret 2 at 17 than caret 3 at 24.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TEdit* edit = AddEdit(u"Edit");
        edit->SetBiDiMode(c.Mode);
        edit->SetText(c.Text);
        WS.Click(edit, c.X, 10);
        EXPECT_EQ(edit->GetSelStart(), c.Expected);
        EXPECT_EQ(edit->GetSelLength(), 0);
        delete edit;
    }
}

TEST_F(EditTest, ShiftClickAndDragSelect) {
    TEdit* edit = AddEdit(u"Edit");
    edit->SetText(u"abcdefgh");
    // The click at x 10 puts the caret at 1; the Shift+click at 31 extends to 4, selecting "bcd".
    WS.Click(edit, 3 + 7, 10);
    WS.Click(edit, 3 + 28, 10, mbLeft, {ssShift});
    EXPECT_EQ(edit->GetSelStart(), 1);
    EXPECT_EQ(edit->GetSelText(), u"bcd");
    // Pressing at 45 (caret 6) and dragging to 17 (caret 2) selects 2..6, "cdef", with the anchor
    // at the press.
    WS.MouseDown(edit, 3 + 42, 10);
    WS.MouseMove(edit, 3 + 14, 10, {ssLeft});
    WS.MouseUp(edit, 3 + 14, 10);
    EXPECT_EQ(edit->GetSelText(), u"cdef");
    EXPECT_EQ(edit->Model().Caret(), 2) << "the caret follows the mouse";
    WS.MouseMove(edit, 100, 10);
    EXPECT_EQ(edit->GetSelText(), u"cdef") << "moving without the button selects nothing";
}

// ---- Painting ----------------------------------------------------------------------------

TEST_F(EditTest, TheCaretBlinksOnTheApplicationClock) {
    TEdit* edit = AddEdit(u"Edit");
    edit->SetFocus();
    WS.TypeText(u"abc");
    // The edit lies at (10, 10); its text starts at x 3 and its line at y 4.
    const TRect caret = Rect(10 + 3 + 21, 14, 10 + 3 + 22, 27);
    EXPECT_EQ(CaretRect(WS.Paint(Form)), caret);
    // Each CaretBlinkTime of clock hides or shows the caret in turn.
    WS.AdvanceTime(CaretBlinkTime);
    EXPECT_EQ(CaretRect(WS.Paint(Form)), std::nullopt);
    WS.AdvanceTime(CaretBlinkTime);
    EXPECT_EQ(CaretRect(WS.Paint(Form)), caret);
    WS.AdvanceTime(CaretBlinkTime);
    // Pressed during a hidden phase; the move to caret 2 shows the caret 7 pixels left without
    // waiting for the clock.
    WS.PressKey(VK_LEFT);
    EXPECT_EQ(CaretRect(WS.Paint(Form)), Offset(caret, -7, 0)) << "a caret move shows the caret at once";
    // Clearing the active control takes the focus off the edit.
    Form->SetActiveControl(nullptr);
    EXPECT_EQ(CaretRect(WS.Paint(Form)), std::nullopt) << "no caret without the focus";
}

TEST_F(EditTest, TheSelectionIsHighlightedWhileFocused) {
    TEdit* edit = AddEdit(u"Edit");
    TEdit* other = AddEdit(u"Other", TRect{10, 40, 131, 61});
    edit->SetText(u"abc");
    edit->SetFocus();  // AutoSelect selects all
    const THeadlessCanvas& focused = WS.Paint(Form);
    // x 23 falls on the second selected character and y 20 inside the line.
    EXPECT_EQ(focused.FillColorAt(Point(10 + 3 + 10, 20)), clHighlight);
    EXPECT_TRUE(DrewTextIn(focused, clHighlightText));
    other->SetFocus();
    const THeadlessCanvas& unfocused = WS.Paint(Form);
    // Unfocused, the selection is hidden, so the point shows the window color until HideSelection
    // is turned off.
    EXPECT_EQ(unfocused.FillColorAt(Point(10 + 3 + 10, 20)), clWindow);
    edit->SetHideSelection(false);
    EXPECT_EQ(WS.Paint(Form).FillColorAt(Point(10 + 3 + 10, 20)), clHighlight);
}

TEST_F(EditTest, PasswordCharactersArePaintedInsteadOfTheText) {
    TEdit* edit = AddEdit(u"Edit");
    edit->SetText(u"secret");
    edit->SetPasswordChar(u'*');
    const THeadlessCanvas& canvas = WS.Paint(Form);
    // One mask character for each of the six characters of the text.
    EXPECT_NE(canvas.FindText(u"******"), nullptr);
    EXPECT_EQ(canvas.FindText(u"secret"), nullptr);
}

TEST_F(EditTest, RightToLeftTextIsRightAlignedAndReadRightToLeft) {
    TEdit* edit = AddEdit(u"Edit");
    edit->SetBiDiMode(bdRightToLeft);
    edit->SetText(Salam);
    const TDrawOp* text = WS.Paint(Form).FindText(Salam);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Direction, TReadingDirection::RightToLeft);
    // Right-aligned with its end at client x 117, one pixel short of the line's end at 118, the
    // pixel kept free for the caret.
    EXPECT_EQ(text->Bounds.Right, 10 + 117);
}

TEST_F(EditTest, ALongLineScrollsToKeepTheCaretInView) {
    TEdit* edit = AddEdit(u"Edit");
    edit->SetFocus();
    WS.TypeText(u"abcdefghijklmnopqrstuvwxyz");  // 182 pixels in a 115-pixel line
    std::optional<TRect> caret = CaretRect(WS.Paint(Form));
    ASSERT_TRUE(caret);
    EXPECT_EQ(caret->Left, 10 + 117) << "the end of the text at the right edge";
    // Home scrolls back so the caret sits at the start of the line again.
    WS.PressKey(VK_HOME);
    caret = CaretRect(WS.Paint(Form));
    ASSERT_TRUE(caret);
    EXPECT_EQ(caret->Left, 10 + 3);
    WS.PressKey(VK_END);
    // Without "z" the text is 175 pixels, still wider than the line, so the view keeps its end at
    // the edge rather than scrolling back.
    WS.PressKey(VK_BACK);
    EXPECT_EQ(CaretRect(WS.Paint(Form))->Left, 10 + 117) << "a shorter text keeps its end at the edge";
}

// ---- Formatting rectangle -------------------------------------------------------------------

TEST_F(EditTest, AMultiLineEditTakesAFormattingRectangleUntilItIsResized) {
    auto* edit = AddEdit<TRectEdit>(u"Edit");
    auto* plain = AddEdit(u"Plain", TRect{10, 40, 131, 61});
    ASSERT_TRUE(edit->HandleAllocated()) << "a control placed on a shown form has its window";
    ASSERT_TRUE(edit->IsMultiLine());
    ASSERT_FALSE(plain->IsMultiLine());
    TRect r;
    edit->Perform(EM_GETRECT, 0, reinterpret_cast<LPARAM>(&r));
    // The default rectangle of this 121 x 21 edit: right 118 = 121 - 3, from 2 to 20 vertically.
    EXPECT_EQ(r, Rect(3, 2, 118, 20));

    const TRect narrow = Rect(3, 2, 90, 22);
    // The NP form goes to the multi-line edit and EM_SETRECT to the single-line one, whose
    // rectangle stays as it was.
    edit->Perform(EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&narrow));
    plain->Perform(EM_SETRECT, 0, reinterpret_cast<LPARAM>(&narrow));
    edit->Perform(EM_GETRECT, 0, reinterpret_cast<LPARAM>(&r));
    EXPECT_EQ(r, Rect(3, 2, 90, 20)) << "kept off the bottom border";
    plain->Perform(EM_GETRECT, 0, reinterpret_cast<LPARAM>(&r));
    EXPECT_EQ(r, Rect(3, 1, 118, 20)) << "a single-line edit ignores it";

    edit->SetText(u"abcdefghijklmnopqrstuvwxyz");
    const TDrawOp* text = WS.Paint(Form).FindText(u"abcdefghijklmnopqrstuvwxyz");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Clip.Right, 10 + 90) << "the text is clipped to the rectangle";
    EXPECT_EQ(text->Bounds.Top, 10 + 2) << "lines start at its top";

    // Resizing discards the set rectangle: the default comes back for the new width, with 200 - 3
    // = 197 on the right.
    edit->SetWidth(200);
    edit->Perform(EM_GETRECT, 0, reinterpret_cast<LPARAM>(&r));
    EXPECT_EQ(r, Rect(3, 2, 197, 20));
}

// A rectangle a subclass sets over the border keeps the inner margins (2
// pixels at the sides, 1 at the top inside the border); one inside them
// stands. Text, caret and clicks all use the rectangle in force.
TEST_F(EditTest, ASetFormattingRectangleKeepsTheInnerMargins) {
    struct TCase {
        const char* What;
        TBorderStyle Border;
        TBiDiMode BiDi;
        TRect Set;
        TRect InForce;
    };
    // Over the border the rectangle is cut back to (3, 2, 118, 20) in either reading direction;
    // without a border only the margins remain, 2 at the sides and 1 at the top, with the bottom
    // at the client's 21.
    const TCase cases[] = {
        {"over the border", bsSingle, bdLeftToRight, Rect(0, 0, 121, 22), Rect(3, 2, 118, 20)},
        {"over the border, right to left", bsSingle, bdRightToLeft, Rect(-5, -5, 200, 40), Rect(3, 2, 118, 20)},
        {"inside the margins", bsSingle, bdLeftToRight, Rect(20, 5, 90, 15), Rect(20, 5, 90, 15)},
        {"no border", bsNone, bdLeftToRight, Rect(0, 0, 121, 21), Rect(2, 1, 119, 21)},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        auto* edit = AddEdit<TRectEdit>(u"");
        edit->SetBorderStyle(c.Border);
        edit->SetBiDiMode(c.BiDi);
        edit->SetText(u"abcdef");
        edit->Perform(EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&c.Set));
        TRect r;
        edit->Perform(EM_GETRECT, 0, reinterpret_cast<LPARAM>(&r));
        EXPECT_EQ(r, c.InForce);

        const TDrawOp* text = WS.Paint(Form).FindText(u"abcdef");
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->Clip, Offset(c.InForce, 10, 10));
        // Six 7-pixel glyphs at the rectangle's reading start (one pixel
        // stays free for the caret at the far end of right-aligned text).
        const int left = c.BiDi == bdRightToLeft ? c.InForce.Right - 1 - 42 : c.InForce.Left;
        EXPECT_EQ(text->Bounds.Left, 10 + left);
        EXPECT_EQ(text->Bounds.Top, 10 + c.InForce.Top);

        // A click just past the boundary after the second (Latin) glyph lands on it.
        WS.Click(edit, left + 14 + 1, c.InForce.Top + 4);
        EXPECT_EQ(edit->GetSelStart(), 2);
        delete edit;
    }
}

// ---- Form data ---------------------------------------------------------------------------

TEST_F(EditTest, FormDataRoundTrip) {
    // Created without an owner and freed by the unique_ptr, so it stands apart from the form.
    auto owned = std::make_unique<TEdit>(nullptr);
    TEdit* edit = owned.get();
    edit->SetName(u"Amount");
    edit->SetText(Salam + PersianDigits);
    edit->SetMaxLength(12);
    edit->SetReadOnly(true);
    edit->SetPasswordChar(u'#');
    edit->SetAutoSelect(false);
    edit->SetBorderStyle(bsNone);
    edit->SetAlignment(taCenter);
    edit->SetHideSelection(false);
    const std::string data = WriteComponent(edit);
    std::unique_ptr<TComponent> copy(ReadComponent(data));
    auto* read = dynamic_cast<TEdit*>(copy.get());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetText(), Salam + PersianDigits);
    EXPECT_EQ(read->GetMaxLength(), 12);
    EXPECT_TRUE(read->GetReadOnly());
    EXPECT_EQ(read->GetPasswordChar(), u'#');
    EXPECT_FALSE(read->GetAutoSelect());
    EXPECT_EQ(read->GetBorderStyle(), bsNone);
    EXPECT_EQ(read->GetAlignment(), taCenter);
    EXPECT_FALSE(read->GetHideSelection());
    // Writing the copy again gives the same data, so reading loses nothing that writing puts out.
    EXPECT_EQ(WriteComponent(read), data);

    TEdit plain(nullptr);
    plain.SetName(u"Plain");
    const std::string defaults = WriteComponent(&plain);
    // A fresh edit writes none of these, as properties at their default values are left out of the
    // data; the search is for "name =", so "Color" would also match inside "ParentColor =".
    for (const char* name : {"Text", "MaxLength", "ReadOnly", "AutoSelect", "TabStop", "ParentColor", "Color"})
        EXPECT_EQ(defaults.find(std::string(name) + " ="), std::string::npos) << name << " in\n" << defaults;
}

}  // namespace
}  // namespace zelan::ui_test
