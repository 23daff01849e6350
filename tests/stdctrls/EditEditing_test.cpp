// Editing services of every text control, through the input dispatcher: undo
// and redo with their keys and messages and the controls that refuse them,
// word selection by double click, visual caret movement in right-to-left and
// mixed text, Persian digit shapes and input, and the standard pop-up menu.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/graphics/Canvas.h"
#include "framework/stdctrls/ComboBox.h"
#include "framework/stdctrls/Edit.h"
#include "framework/stdctrls/Memo.h"
#include "framework/ui/Clipbrd.h"
#include "framework/ui/Input.h"
#include "framework/ui/Menus.h"
#include "tests/stdctrls/StdControlsTestSupport.h"

namespace zelan::ui_test {
namespace {

// Mixed has 10 code units: the four-letter word at 0..3, a space at 4, "12" at 5..6, a space at 7
// and "ab" at 8..9.
const String Salam = u"\u0633\u0644\u0627\u0645";  // سلام
// سلام 12 ab: a Persian word, ASCII digits and a Latin word.
const String Mixed = Salam + u" 12 ab";

// An edit whose filter takes no digits, from the keyboard or from undo.
class TLettersEdit : public TEdit {
public:
    using TEdit::TEdit;

protected:
    // Sets digit keys to 0 before the base handler sees them, so typed digits never reach the
    // text.
    void KeyPress(Char& Key) override {
        if (Key >= u'0' && Key <= u'9') Key = 0;
        TEdit::KeyPress(Key);
    }
    // Refuses any text holding an ASCII digit. Undo consults this hook, so an undo that would
    // restore a digit is refused.
    bool AcceptUserText(const String& text) override {
        return text.find_first_of(u"0123456789") == String::npos;
    }
};

// An edit that refuses every paste by handling the message itself.
class TNoPasteEdit : public TEdit {
public:
    using TEdit::TEdit;
    int Refusals = 0;

protected:
    // Handles WM_PASTE without calling the base, so the text is untouched and only the count
    // grows. A paste chosen from the menu is counted here too.
    void WMPaste(TMessage&) override { ++Refusals; }
};

class EditEditingTest : public UiTest {
protected:
    // Digit shapes and digit input are settings on the application, so they are reset here to keep
    // them from carrying into later tests.
    ~EditEditingTest() override {
        SetNativeDigitShapes(false);
        Application->Input().SetNativeDigitInput(false);
    }

    // Each edit is 121 x 21 at (10, 10) and takes the focus, so keys pressed through WS go to the
    // edit added last.
    template <class T = TEdit>
    T* AddEdit(TBiDiMode mode = bdLeftToRight) {
        auto* edit = new T(Form);
        edit->SetBoundsRect(TRect{10, 10, 131, 31});
        edit->SetParent(Form);
        edit->SetBiDiMode(mode);
        edit->SetFocus();
        return edit;
    }

    // The caret index after each press of `key`.
    std::vector<int> Presses(TCustomEdit* edit, Word key, int count, TShiftState shift = {}) {
        // Records the caret after every press, so the vector traces the path taken, including
        // presses that leave the caret where it is.
        std::vector<int> carets;
        for (int i = 0; i < count; ++i) {
            WS.PressKey(key, shift);
            carets.push_back(edit->Model().Caret());
        }
        return carets;
    }

    // The texts painted into `form` (a paint of the whole window).
    std::vector<String> PaintedTexts(TCustomForm* form) {
        // Keeps only the text operations of a paint of the whole form, in the order they were
        // drawn.
        std::vector<String> texts;
        for (const TDrawOp& op : WS.Paint(form).Ops())
            if (op.Kind == TDrawOpKind::Text) texts.push_back(op.Text);
        return texts;
    }

    // Indices count the separators too: 0 undo, 1 line, 2 cut, 3 copy, 4 paste, 5 delete, 6 line,
    // 7 select all.
    TMenuItem* StandardItem(TCustomEdit* edit, int index) { return edit->StandardMenu()->Items()->Items(index); }
};

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

// ---- Undo ---------------------------------------------------------------------------------

TEST_F(EditEditingTest, UndoAndRedoKeysWorkOnTypedRuns) {
    // Moving the caret with Home ends the first run, so "one" and "x" are separate undo steps.
    // Ctrl+Z takes back "x", Alt+Backspace takes back "one", and Ctrl+Y and Ctrl+Shift+Z redo them
    // in order. The redone "x" leaves the caret at 1, and none of these keys beep.
    TEdit* edit = AddEdit();
    int changes = 0;
    edit->SetOnChange([&](TObject*) { ++changes; });
    WS.TypeText(u"one");
    WS.PressKey(VK_HOME);
    WS.TypeText(u"x");
    EXPECT_EQ(edit->GetText(), u"xone");
    changes = 0;

    WS.PressKey('Z', {ssCtrl});
    EXPECT_EQ(edit->GetText(), u"one") << "the second run alone";
    EXPECT_EQ(edit->GetSelStart(), 0);
    WS.PressKey(VK_BACK, {ssAlt});
    EXPECT_EQ(edit->GetText(), u"") << "Alt+Backspace undoes the first run";
    EXPECT_FALSE(edit->GetCanUndo());
    WS.PressKey('Y', {ssCtrl});
    EXPECT_EQ(edit->GetText(), u"one");
    WS.PressKey('Z', {ssCtrl, ssShift});
    EXPECT_EQ(edit->GetText(), u"xone");
    EXPECT_EQ(edit->GetSelStart(), 1);
    EXPECT_EQ(changes, 4) << "each undo and redo is a change";
    EXPECT_EQ(WS.BeepCount(), 0);

    // Ctrl+Z then has nothing to undo and leaves "code" as it is.
    edit->SetText(u"code");
    EXPECT_FALSE(edit->GetCanUndo()) << "a text set by code clears the history";
    WS.PressKey('Z', {ssCtrl});
    EXPECT_EQ(edit->GetText(), u"code");
}

TEST_F(EditEditingTest, TheMessagesUndoToo) {
    // The messages share the keys' history. WM_UNDO and EM_UNDO both undo, EM_REDO redoes, and
    // EM_EMPTYUNDOBUFFER also empties the redo side, so EM_CANREDO gives 0.
    TEdit* edit = AddEdit();
    WS.TypeText(u"ab");
    EXPECT_NE(edit->Perform(EM_CANUNDO), 0);
    edit->Perform(WM_UNDO);
    EXPECT_EQ(edit->GetText(), u"");
    EXPECT_NE(edit->Perform(EM_CANREDO), 0);
    edit->Perform(EM_REDO);
    EXPECT_EQ(edit->GetText(), u"ab");
    edit->Perform(EM_UNDO);
    EXPECT_EQ(edit->GetText(), u"");
    edit->Perform(EM_EMPTYUNDOBUFFER);
    EXPECT_EQ(edit->Perform(EM_CANREDO), 0);
}

TEST_F(EditEditingTest, ControlsThatRefuseChangesRefuseUndo) {
    // Turning ReadOnly on makes GetCanUndo false even with typing in the history. Ctrl+Z then
    // leaves the text and beeps once.
    TEdit* readOnly = AddEdit();
    WS.TypeText(u"ab");
    readOnly->SetReadOnly(true);
    EXPECT_FALSE(readOnly->GetCanUndo());
    WS.PressKey('Z', {ssCtrl});
    EXPECT_EQ(readOnly->GetText(), u"ab");
    EXPECT_EQ(WS.BeepCount(), 1) << "a refused undo beeps as a refused key does";

    // The filter takes no digits: a paste brought some in; undoing the
    // Backspaces that took them out again would restore digits.
    auto* letters = AddEdit<TLettersEdit>();
    // The new edit has the focus, so the paste and the Backspaces go to it. The two Backspaces
    // remove "1" and then "a".
    Clipboard()->SetAsText(u"a1");
    WS.PressKey('V', {ssCtrl});
    WS.PressKey(VK_BACK);
    WS.PressKey(VK_BACK);
    EXPECT_EQ(letters->GetText(), u"");
    EXPECT_FALSE(letters->GetCanUndo());
    WS.PressKey('Z', {ssCtrl});
    EXPECT_EQ(letters->GetText(), u"");
    EXPECT_EQ(WS.BeepCount(), 2);
}

TEST_F(EditEditingTest, MemoAndComboUndoAsEditsDo) {
    // Enter in a memo inserts "\r\n" and ends the run, so Ctrl+Z takes back only "b".
    auto* memo = AddEdit<TMemo>();
    WS.TypeText(u"a\rb");
    WS.PressKey('Z', {ssCtrl});
    EXPECT_EQ(memo->GetText(), u"a\r\n") << "the line break ended the run";
    memo->GetLines()->Add(u"code");
    EXPECT_FALSE(memo->GetCanUndo()) << "lines written by code clear the history";

    // A csDropDown combo keeps the same history: the typed "on" is one run that a single Ctrl+Z
    // removes.
    auto* combo = AddEdit<TComboBox>();
    combo->GetItems()->Add(u"one");
    WS.TypeText(u"on");
    WS.PressKey('Z', {ssCtrl});
    EXPECT_EQ(combo->GetText(), u"");
}

// ---- Double click -------------------------------------------------------------------------

TEST_F(EditEditingTest, ADoubleClickSelectsTheWordUnderThePointer) {
    // The double click at x 60 falls in "abc", and the one at x 105 falls in the right-to-left
    // word at the right end.
    TEdit* edit = AddEdit(bdRightToLeft);
    edit->SetText(Salam + u" abc");
    // Right to left: سلام at the right end (x 118 - 28 .. 117), "abc" at the left.
    WS.DblClick(edit, 60, 10);
    EXPECT_EQ(edit->GetSelText(), u"abc");
    WS.DblClick(edit, 105, 10);
    EXPECT_EQ(edit->GetSelText(), Salam);
}

// ---- Visual caret movement ------------------------------------------------------------------

// Right to left, سلام 12 ab lays out (left to right on the screen) as
// "ab", " ", "12", " ", then سلام read leftwards; the carets by index stand
// at x 70 63 56 49 42 35 28 21 14 7 14 of the line: before "1" and "a" the
// caret keeps to the run before, so 8 and 10 share x 14 (in index order).
TEST_F(EditEditingTest, ArrowsMoveOnTheScreenInMixedText) {
    // Each Left moves one caret stop to the left. The two stops at x 14 are both visited, 10
    // before 8 going left and 8 before 10 going right. A press at either end leaves the caret
    // where it is, so 9 and 0 repeat.
    TEdit* edit = AddEdit(bdRightToLeft);
    edit->SetText(Mixed);
    edit->SetSelStart(0);
    EXPECT_THAT(Presses(edit, VK_LEFT, 11), ElementsAre(1, 2, 3, 4, 5, 6, 7, 10, 8, 9, 9));
    EXPECT_THAT(Presses(edit, VK_RIGHT, 11), ElementsAre(8, 10, 7, 6, 5, 4, 3, 2, 1, 0, 0));
    WS.PressKey(VK_END);
    EXPECT_EQ(edit->GetSelStart(), 9) << "End: the leftmost caret stop on the screen";
    WS.PressKey(VK_HOME);
    EXPECT_EQ(edit->GetSelStart(), 0) << "Home: the right end";
}

TEST_F(EditEditingTest, ShiftAndCtrlMoveVisuallyToo) {
    // Two Shift+Lefts select the first two letters (0..2). A plain Left then collapses the
    // selection without moving on.
    TEdit* edit = AddEdit(bdRightToLeft);
    edit->SetText(Mixed);
    edit->SetSelStart(0);
    WS.PressKey(VK_LEFT, {ssShift});
    WS.PressKey(VK_LEFT, {ssShift});
    EXPECT_EQ(edit->GetSelText(), Salam.substr(0, 2));
    WS.PressKey(VK_LEFT);
    EXPECT_EQ(edit->GetSelStart(), 2) << "Left collapses to the end the text reads toward";
    EXPECT_EQ(edit->GetSelLength(), 0);

    edit->SetSelStart(0);
    // Ctrl+arrows stop at word edges in screen order: 0, 5, 10, 8 going left and back through 10
    // and 5 going right.
    EXPECT_THAT(Presses(edit, VK_LEFT, 3, {ssCtrl}), ElementsAre(5, 10, 8));
    EXPECT_THAT(Presses(edit, VK_RIGHT, 2, {ssCtrl}), ElementsAre(10, 5));

    // Left to right, pure Latin text moves as it always did.
    TEdit* latin = AddEdit();
    latin->SetText(u"one two");
    latin->SetSelStart(0);
    // In "one two", Ctrl+Right stops at 4 and then 7, and Left then steps back one character at a
    // time.
    EXPECT_THAT(Presses(latin, VK_RIGHT, 2, {ssCtrl}), ElementsAre(4, 7));
    EXPECT_THAT(Presses(latin, VK_LEFT, 2), ElementsAre(6, 5));
}

TEST_F(EditEditingTest, AtTheEndOfAMemoLineArrowsGoOnToTheNextLine) {
    auto* memo = AddEdit<TMemo>(bdRightToLeft);
    memo->SetText(Salam + u"\r\n" + Salam);
    memo->SetSelStart(3);
    // Right to left the text reads leftwards: Left goes on past the line's end.
    EXPECT_THAT(Presses(memo, VK_LEFT, 2), ElementsAre(4, 6));
    EXPECT_THAT(Presses(memo, VK_RIGHT, 2), ElementsAre(4, 3));
}

// ---- Persian digits ------------------------------------------------------------------------

TEST_F(EditEditingTest, DigitShapesShowPersianDigitsInRightToLeftText) {
    const String sal = Salam.substr(0, 2);
    TEdit* rtl = AddEdit(bdRightToLeft);
    // The left-to-right edit sits below the other one, so one paint of the form draws both.
    rtl->SetText(sal + u"12");
    TEdit* ltr = AddEdit();
    ltr->SetBounds(10, 40, 121, 21);
    ltr->SetText(u"a12");
    EXPECT_THAT(PaintedTexts(Form), Not(Contains(sal + u"\u06F1\u06F2"))) << "off by default";
    rtl->SetFocus();
    rtl->SetSelStart(0);
    // The letters leftwards from the right, then the number, left to right, at the left.
    const std::vector<int> plain = Presses(rtl, VK_LEFT, 4);
    EXPECT_THAT(plain, ElementsAre(1, 4, 2, 3));

    // Digit shapes change only what the right-to-left control paints. The stored text, the
    // left-to-right control and the caret stops stay the same.
    SetNativeDigitShapes(true);
    const std::vector<String> texts = PaintedTexts(Form);
    EXPECT_THAT(texts, Contains(sal + u"\u06F1\u06F2"));
    EXPECT_THAT(texts, Contains(u"a12")) << "left-to-right text keeps its digits";
    EXPECT_EQ(rtl->GetText(), sal + u"12") << "the stored text is unchanged";
    rtl->SetSelStart(0);
    EXPECT_EQ(Presses(rtl, VK_LEFT, 4), plain) << "the carets stay where they were";
}

TEST_F(EditEditingTest, NativeDigitInputTypesAsciiDigitsThroughTheFilter) {
    // Without native digit input, the two non-ASCII digits are stored as typed.
    TEdit* edit = AddEdit();
    std::vector<Char> seen;
    edit->SetOnKeyPress([&](TObject*, Char& key) { seen.push_back(key); });
    WS.TypeText(u"\u06F1\u0662");
    EXPECT_EQ(edit->GetText(), u"\u06F1\u0662") << "off by default";

    edit->SetText(u"");
    seen.clear();
    // With it on, each such digit becomes its ASCII form before OnKeyPress sees it, while "x"
    // passes unchanged.
    Application->Input().SetNativeDigitInput(true);
    WS.TypeText(u"\u06F1\u0662x");
    EXPECT_THAT(seen, ElementsAre(u'1', u'2', u'x'));
    EXPECT_EQ(edit->GetText(), u"12x");
}

TEST_F(EditEditingTest, InputMethodTextGoesThroughTheKeyFilter) {
    // Text committed by the input method goes through KeyPress one character at a time, so the
    // letters edit drops the "1" and the committed text forms a single undo run.
    auto* edit = AddEdit<TLettersEdit>();
    Application->Input().CommitText(Salam + u"1");
    EXPECT_EQ(edit->GetText(), Salam) << "the digit was filtered as a typed one is";
    WS.PressKey('Z', {ssCtrl});
    EXPECT_EQ(edit->GetText(), u"") << "committed text undoes as a typed run";
}

// ---- The standard menu -------------------------------------------------------------------------

TEST_F(EditEditingTest, ARightClickShowsTheStandardMenuInPersian) {
    Form->SetLeft(300);  // room for the menu on the pointer's left
    TEdit* edit = AddEdit();
    edit->SetText(u"abc");
    auto* other = AddEdit();
    other->SetBounds(10, 40, 121, 21);
    // With no PopupMenu set, a right click opens the standard menu. It is right-to-left, takes the
    // activation, and shows eight entries with separators at 1 and 6; the first carries Ctrl+Z.
    WS.Click(edit, 20, 10, mbRight);
    TPopupMenu* menu = edit->StandardMenu();
    TCustomForm* window = menu->MenuForm();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(menu->IsRightToLeft());
    EXPECT_EQ(Screen->ActiveForm(), window) << "the menu has the keyboard";
    std::vector<String> captions;
    for (TMenuItem* item : menu->ShownItems()) captions.push_back(item->GetCaption());
    EXPECT_THAT(captions, ElementsAre(u"\u0648\u0627\u06AF\u0631\u062F", u"-", u"\u0628\u0631\u0634",
                                      u"\u0631\u0648\u0646\u0648\u0634\u062A",
                                      u"\u0686\u0633\u0628\u0627\u0646\u062F\u0646", u"\u062D\u0630\u0641", u"-",
                                      u"\u0627\u0646\u062A\u062E\u0627\u0628 \u0647\u0645\u0647"));
    EXPECT_EQ(ShortCutToText(menu->ShownItems()[0]->GetShortCut()), u"Ctrl+Z");
    // Right to left, the menu's right edge is at the pointer.
    const TPoint pointer = edit->ClientToScreen(Point(20, 10));
    EXPECT_EQ(window->GetLeft() + window->GetWidth(), pointer.X);
    EXPECT_EQ(window->GetTop(), pointer.Y);

    // Esc frees the menu form and gives the focus back to the edit.
    WS.PressKey(VK_ESCAPE);
    EXPECT_EQ(menu->MenuForm(), nullptr);
    EXPECT_TRUE(edit->Focused()) << "the focus comes back to the edit";
}

TEST_F(EditEditingTest, StandardItemsAreEnabledAsTheStateAllows) {
    struct Case {
        const char* Name;
        bool Select, ReadOnly, Password, Clipboard, Typed;
        std::vector<bool> Enabled;  // undo, cut, copy, paste, delete, select all
    };
    // Each case sets the state, right-clicks, and collects the enabled flags of the entries that
    // are not separators. A read-only edit keeps only copy and select all, even after typing. A
    // password hides the text, so cut and copy go off while paste and delete stay on.
    const Case cases[] = {
        {"nothing selected", false, false, false, false, false, {false, false, false, false, false, true}},
        {"a selection and a clipboard", true, false, false, true, false, {false, true, true, true, true, true}},
        {"read-only", true, true, false, true, true, {false, false, true, false, false, true}},
        {"a password", true, false, true, true, false, {false, false, false, true, true, true}},
        {"after typing", false, false, false, false, true, {true, false, false, false, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TEdit* edit = AddEdit();
        edit->SetText(u"abc");
        if (c.Typed) WS.TypeText(u"d");
        edit->SetReadOnly(c.ReadOnly);
        // Char{0} means no password character.
        edit->SetPasswordChar(c.Password ? u'*' : Char{0});
        // An empty clipboard text turns paste off, as the "nothing selected" and "after typing"
        // rows show.
        Clipboard()->SetAsText(c.Clipboard ? u"x" : u"");
        edit->SetSelStart(1);
        edit->SetSelLength(c.Select ? 1 : 0);
        WS.Click(edit, 20, 10, mbRight);
        std::vector<bool> enabled;
        for (TMenuItem* item : edit->StandardMenu()->ShownItems())
            if (!item->IsLine()) enabled.push_back(item->GetEnabled());
        EXPECT_EQ(enabled, c.Enabled);
        // The menu is closed before the edit is deleted.
        WS.PressKey(VK_ESCAPE);
        delete edit;
    }
}

TEST_F(EditEditingTest, ADropDownListOffersNoEditingInItsMenu) {
    // A csDropDownList face can be copied from but not changed, so cut, paste and delete are off
    // even with a full selection and clipboard text.
    auto* combo = AddEdit<TComboBox>();
    combo->SetStyle(csDropDownList);
    combo->GetItems()->Add(u"one");
    combo->SetItemIndex(0);
    combo->SelectAll();
    Clipboard()->SetAsText(u"x");
    WS.Click(combo, 20, 10, mbRight);
    ASSERT_NE(combo->StandardMenu()->MenuForm(), nullptr);
    EXPECT_FALSE(StandardItem(combo, 2)->GetEnabled()) << "cut";
    EXPECT_TRUE(StandardItem(combo, 3)->GetEnabled()) << "copy";
    EXPECT_FALSE(StandardItem(combo, 4)->GetEnabled()) << "paste";
    EXPECT_FALSE(StandardItem(combo, 5)->GetEnabled()) << "delete";
    WS.PressKey(VK_ESCAPE);
}

TEST_F(EditEditingTest, MenuItemsGoThroughTheSameFiltersAsTheKeys) {
    // Choosing paste with the mouse sends WM_PASTE, which the override refuses. The text stays
    // "abc", and choosing the item closes the menu.
    auto* edit = AddEdit<TNoPasteEdit>();
    edit->SetText(u"abc");
    Clipboard()->SetAsText(u"zz");
    WS.Click(edit, 20, 10, mbRight);
    TPopupMenu* menu = edit->StandardMenu();
    ASSERT_NE(menu->MenuForm(), nullptr);
    TMenuItem* paste = StandardItem(edit, 4);
    ASSERT_TRUE(paste->GetEnabled());
    const TRect r = menu->ItemRect(paste);
    WS.Click(menu->MenuForm(), r.Left + 5, r.Top + 2);
    EXPECT_EQ(menu->MenuForm(), nullptr) << "choosing closes the menu";
    EXPECT_EQ(edit->Refusals, 1) << "the menu's paste is WM_PASTE";
    EXPECT_EQ(edit->GetText(), u"abc");

    // Select all, then cut, chosen with the keyboard.
    WS.PressKey(VK_APPS);
    // End highlights the last entry, select all at index 7, and Enter applies it.
    ASSERT_NE(menu->MenuForm(), nullptr) << "the Menu key opens the menu";
    WS.PressKey(VK_END);
    EXPECT_EQ(menu->Highlighted(), StandardItem(edit, 7));
    WS.PressKey(VK_RETURN);
    EXPECT_EQ(edit->GetSelText(), u"abc");
    WS.PressKey(VK_F10, {ssShift});
    ASSERT_NE(menu->MenuForm(), nullptr) << "so does Shift+F10";
    // From a fresh menu, the first Down highlights undo (0) and the second skips the separator to
    // cut (2). Enter then moves "abc" to the clipboard.
    WS.PressKey(VK_DOWN);
    WS.PressKey(VK_DOWN);
    EXPECT_EQ(menu->Highlighted(), StandardItem(edit, 2)) << "the separator is skipped";
    WS.PressKey(VK_RETURN);
    EXPECT_EQ(edit->GetText(), u"");
    EXPECT_EQ(Clipboard()->AsText(), u"abc");
    // And undo from the menu brings it back.
    WS.Click(edit, 20, 10, mbRight);
    // A single Down reaches undo at 0, which restores the cut text.
    WS.PressKey(VK_DOWN);
    WS.PressKey(VK_RETURN);
    EXPECT_EQ(edit->GetText(), u"abc");
}

TEST_F(EditEditingTest, AControlsOwnPopupMenuWinsOverTheStandardOne) {
    // Setting the edit's own PopupMenu makes a right click open it instead of the standard menu,
    // with the edit as its PopupComponent. Down and Enter choose the only item, running its
    // OnClick once.
    TEdit* edit = AddEdit();
    auto* menu = new TPopupMenu(Form);
    auto* item = new TMenuItem(Form);
    item->SetCaption(u"Mine");
    int clicks = 0;
    item->SetOnClick([&](TObject*) { ++clicks; });
    menu->Items()->Add(item);
    edit->SetPopupMenu(menu);
    WS.Click(edit, 20, 10, mbRight);
    ASSERT_NE(menu->MenuForm(), nullptr);
    EXPECT_EQ(edit->StandardMenu()->MenuForm(), nullptr);
    EXPECT_EQ(menu->PopupComponent(), edit);
    WS.PressKey(VK_DOWN);
    WS.PressKey(VK_RETURN);
    EXPECT_EQ(clicks, 1);
}

TEST_F(EditEditingTest, MenusAndPopupMenuRoundTripThroughFormData) {
    // The menu and its items are owned by the form, so writing the form stores them. The edit's
    // PopupMenu is stored by name and resolved to the read copy's menu. Caption, shortcut (Ctrl+C,
    // equal to scCtrl | 'C'), checked and enabled state, the separator, BiDiMode and AutoPopup all
    // survive the round trip.
    auto* menu = new TPopupMenu(Form);
    menu->SetName(u"EditMenu");
    menu->SetBiDiMode(bdRightToLeft);
    menu->SetAutoPopup(false);
    auto* copy = new TMenuItem(Form);
    copy->SetName(u"CopyItem");
    copy->SetCaption(u"\u0631\u0648\u0646\u0648\u0634\u062A");
    copy->SetShortCut(ShortCut('C', {ssCtrl}));
    copy->SetChecked(true);
    copy->SetEnabled(false);
    menu->Items()->Add(copy);
    auto* line = new TMenuItem(Form);
    line->SetName(u"Line");
    line->SetCaption(u"-");
    menu->Items()->Add(line);
    TEdit* edit = AddEdit();
    edit->SetName(u"Edit");
    edit->SetPopupMenu(menu);

    const std::string data = WriteComponent(Form);
    EXPECT_NE(data.find("PopupMenu = EditMenu"), std::string::npos) << data;
    std::unique_ptr<TForm> read(ReadBack(Form));
    ASSERT_NE(read, nullptr);
    auto* readMenu = Named<TPopupMenu>(read.get(), u"EditMenu");
    ASSERT_NE(readMenu, nullptr);
    EXPECT_EQ(Named<TEdit>(read.get(), u"Edit")->GetPopupMenu(), readMenu);
    EXPECT_TRUE(readMenu->IsRightToLeft());
    EXPECT_FALSE(readMenu->GetAutoPopup());
    ASSERT_EQ(readMenu->Items()->Count(), 2);
    const TMenuItem* readCopy = readMenu->Items()->Items(0);
    EXPECT_EQ(readCopy->GetCaption(), copy->GetCaption());
    EXPECT_EQ(readCopy->GetShortCut(), scCtrl | 'C');
    EXPECT_TRUE(readCopy->GetChecked());
    EXPECT_FALSE(readCopy->GetEnabled());
    EXPECT_TRUE(readMenu->Items()->Items(1)->IsLine());

    // A freed menu is forgotten by the control that named it.
    delete readMenu;
    // Deleting the read menu clears the read edit's reference to it.
    EXPECT_EQ(Named<TEdit>(read.get(), u"Edit")->GetPopupMenu(), nullptr);
}

}  // namespace
}  // namespace zelan::ui_test
