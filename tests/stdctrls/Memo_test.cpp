// The memo: line breaks and tabs from the keyboard, Lines kept in step with
// the text, movement between laid-out lines, scrolling, scroll bars and form
// data.

#include "framework/stdctrls/Memo.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "framework/classes/FormData.h"
#include "framework/graphics/Canvas.h"
#include "framework/stdctrls/ScrollBox.h"
#include "tests/ui/UiTestSupport.h"

namespace zelan::ui_test {
namespace {

const String Salam = u"\u0633\u0644\u0627\u0645";         // سلام
const String Donya = u"\u062F\u0646\u06CC\u0627";         // دنیا

class MemoTest : public UiTest {
protected:
    TMemo* AddMemo(TRect bounds = TRect{10, 10, 195, 99}) {
        auto* memo = new TMemo(Form);
        memo->SetName(u"Memo");
        memo->SetBoundsRect(bounds);
        memo->SetParent(Form);
        return memo;
    }
};

// Typing a carriage return stores a CR LF pair in the text, and Lines splits on that pair. Here
// "ab", Enter, "cd" gives the two lines "ab" and "cd".
TEST_F(MemoTest, EnterBreaksTheLineAndLinesFollow) {
    TMemo* memo = AddMemo();
    memo->SetFocus();
    WS.TypeText(u"ab\rcd");
    EXPECT_EQ(memo->GetText(), u"ab\r\ncd");
    ASSERT_EQ(memo->GetLines()->Count(), 2);
    EXPECT_EQ(memo->GetLines()->Strings(0), u"ab");
    EXPECT_EQ(memo->GetLines()->Strings(1), u"cd");
    // Return at the end of "cd" leaves the text ending in a break. Lines still counts 2, because a
    // final break does not open a third, empty line.
    WS.PressKey(VK_RETURN);
    EXPECT_EQ(memo->GetLines()->Count(), 2) << "a break at the very end starts no line";
    // This Backspace removes the whole trailing CR LF in one press. Home then goes to the start of
    // "cd", and the second Backspace removes the break between the lines, which leaves "abcd".
    WS.PressKey(VK_BACK);
    WS.PressKey(VK_HOME);
    WS.PressKey(VK_BACK);
    EXPECT_EQ(memo->GetText(), u"abcd") << "Backspace at a line's start joins the lines";
}

TEST_F(MemoTest, WantReturnsAndWantTabsDecideWhoGetsEnterAndTab) {
    TMemo* memo = AddMemo();
    // A second memo gives Tab somewhere to send the focus once the first memo stops taking it.
    auto* next = new TMemo(Form);
    next->SetParent(Form);
    next->SetBoundsRect(TRect{10, 110, 100, 150});
    memo->SetFocus();
    // With WantTabs on, Tab is typed into the text as a character and the focus does not leave.
    memo->SetWantTabs(true);
    WS.TypeText(u"a\tb");
    EXPECT_EQ(memo->GetText(), u"a\tb");
    EXPECT_TRUE(memo->Focused());

    // With WantReturns off, Enter adds nothing to the text. WM_GETDLGCODE no longer reports
    // DLGC_WANTALLKEYS, so the dialog's own key handling may take Enter.
    memo->SetWantReturns(false);
    WS.PressKey(VK_RETURN);
    EXPECT_EQ(memo->GetText(), u"a\tb");
    EXPECT_EQ(memo->Perform(WM_GETDLGCODE) & DLGC_WANTALLKEYS, 0);

    // With WantTabs off, Tab moves the focus to the other memo and leaves the text as it was.
    memo->SetWantTabs(false);
    WS.PressKey(VK_TAB);
    EXPECT_TRUE(next->Focused()) << "Tab moves the focus on";
    EXPECT_EQ(memo->GetText(), u"a\tb");
}

TEST_F(MemoTest, WritingLinesEditsTheText) {
    struct Case {
        const char* Name;
        String Text;
        std::function<void(TStrings&)> Write;
        String Expected;
    };
    const Case cases[] = {
        {"add to an empty memo", u"", [](TStrings& l) { l.Add(u"x"); }, u"x"},
        {"add after a line without a break", u"a", [](TStrings& l) { l.Add(u"x"); }, u"a\r\nx"},
        {"add after a final break", u"a\r\n", [](TStrings& l) { l.Add(u"x"); }, u"a\r\nx"},
        {"insert at the top", u"a\r\nb", [](TStrings& l) { l.Insert(0, Salam); }, Salam + u"\r\na\r\nb"},
        {"replace a line", u"a\r\nb\r\nc", [](TStrings& l) { l.Put(1, Donya); }, u"a\r\n" + Donya + u"\r\nc"},
        {"delete a middle line", u"a\r\nb\r\nc", [](TStrings& l) { l.Delete(1); }, u"a\r\nc"},
        {"delete the last line", u"a\r\nb", [](TStrings& l) { l.Delete(1); }, u"a"},
        {"delete the last line before a final break", u"a\r\nb\r\n", [](TStrings& l) { l.Delete(1); }, u"a"},
        {"delete the only line", u"a", [](TStrings& l) { l.Delete(0); }, u""},
        {"delete the first of two around an empty line", u"a\r\n\r\nb", [](TStrings& l) { l.Delete(0); }, u"\r\nb"},
        {"clear", u"a\r\nb", [](TStrings& l) { l.Clear(); }, u""},
        {"assign lines", u"old", [](TStrings& l) { l.SetStrings({u"p", u"q"}); }, u"p\r\nq"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TMemo* memo = AddMemo();
        memo->SetText(c.Text);
        // The handler is attached after SetText, so filling in the starting text is not counted.
        int changes = 0;
        memo->SetOnChange([&](TObject*) { ++changes; });
        c.Write(*memo->GetLines());
        EXPECT_EQ(memo->GetText(), c.Expected);
        // Each write through Lines fires OnChange exactly once, and Clear and SetStrings count as
        // one batch.
        EXPECT_EQ(changes, 1) << "one change for one write, or for one batch";
        // The handler holds a reference to this iteration's changes counter. Deleting the memo
        // here stops it from firing after the counter is gone and gives the next case a fresh
        // memo.
        delete memo;
    }
}

// Lines read from form data leave no empty line past the text: a click
// below the last line puts the caret on it, and nothing scrolls.
TEST_F(MemoTest, AClickBelowTheLinesPutsTheCaretOnTheLastOne) {
    // The height is 2 + 1 pixels of frame plus four rows of 13 pixels, so the memo spans y 10 to
    // 65.
    TMemo* memo = AddMemo(TRect{10, 10, 195, 10 + 2 + 1 + 4 * 13});  // room for four lines
    memo->GetLines()->SetStrings({Salam, Donya});
    EXPECT_EQ(memo->GetText(), Salam + u"\r\n" + Donya);
    // y = 3 * 13 + 5 = 44 falls in the fourth row. The text has only two lines, so this row is
    // empty.
    WS.Click(memo, 20, 3 * 13 + 5);  // the fourth row, below the text
    ASSERT_TRUE(memo->Focused());
    // Salam is four characters and is followed by a CR LF, so offset 6 is the first position on
    // the second line.
    EXPECT_GE(memo->GetSelStart(), static_cast<int>(Salam.size()) + 2) << "on the last line";
    // Ctrl+Home puts the caret at 0. The first Down reaches offset 6 at the same column 0, and the
    // second Down finds no line below and stays there.
    WS.PressKey(VK_HOME, {ssCtrl});
    WS.PressKey(VK_DOWN);
    WS.PressKey(VK_DOWN);
    EXPECT_EQ(memo->GetSelStart(), static_cast<int>(Salam.size()) + 2) << "Down stops at the last line";
}

TEST_F(MemoTest, LinesOutsideTheListRaise) {
    TMemo* memo = AddMemo();
    memo->SetText(u"a\r\nb");
    // Count is 2, so index 2 is past the end. Insert at 3 and Delete at -1 raise as well.
    EXPECT_THROW(memo->GetLines()->Strings(2), EStringListError);
    EXPECT_THROW(memo->GetLines()->Insert(3, u"x"), EStringListError);
    EXPECT_THROW(memo->GetLines()->Delete(-1), EStringListError);
    // Each failed call leaves the text untouched.
    EXPECT_EQ(memo->GetText(), u"a\r\nb");
}

TEST_F(MemoTest, UpAndDownKeepTheCaretsX) {
    struct Case {
        const char* Name;
        String Text;
        int Width;
        int Caret;
        std::function<void(THeadlessWindowSystem&)> Keys;
        int ExpectSelStart, ExpectSelLength;
    };
    // 7 pixels a character; the 60-pixel memo wraps after 7 characters.
    const Case cases[] = {
        {"down through a short line and back out", u"abcdef\r\nab\r\nabcdef", 185, 5,
         [](auto& ws) {
             // The caret starts at column 5 of "abcdef". The first Down meets the two-character
             // "ab" and stops at its end (offset 10). The second Down returns to column 5 of the
             // third line: 12 + 5 = 17.
             ws.PressKey(VK_DOWN);
             ws.PressKey(VK_DOWN);
         },
         17, 0},
        {"up from the first line stays on it", u"abc\r\ndef", 185, 2, [](auto& ws) { ws.PressKey(VK_UP); }, 2, 0},
        {"Shift+Down selects to the same x", u"abc\r\ndef", 185, 1, [](auto& ws) { ws.PressKey(VK_DOWN, {ssShift}); },
         1, 5},
        {"down into a wrapped line", u"abc def ghi", 60, 1, [](auto& ws) { ws.PressKey(VK_DOWN); }, 9, 0},
        {"Ctrl+End, then Page Up", u"1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9", 185, 0,
         [](auto& ws) {
             // Ctrl+End lands after "9", at offset 8 * 3 + 1 = 25. Page Up moves back six lines to
             // the third line, keeping column 1: 2 * 3 + 1 = 7.
             ws.PressKey(VK_END, {ssCtrl});
             ws.PressKey(VK_PRIOR);
         },
         2 * 3 + 1, 0},  // six lines up, the same column
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Only the width changes between cases; the height stays 89, as in AddMemo.
        TMemo* memo = AddMemo(TRect{10, 10, 10 + c.Width, 99});
        memo->SetText(c.Text);
        memo->SetFocus();
        // The caret is placed after the focus arrives, so the keys start from the case's own
        // offset.
        memo->SetSelStart(c.Caret);
        c.Keys(WS);
        EXPECT_EQ(memo->GetSelStart(), c.ExpectSelStart);
        EXPECT_EQ(memo->GetSelLength(), c.ExpectSelLength);
        delete memo;
    }
}

TEST_F(MemoTest, TheCaretsLineIsScrolledIntoView) {
    // The 89-pixel memo leaves 86 pixels for text: six full 13-pixel lines and part of a seventh.
    TMemo* memo = AddMemo();  // 6 lines of 13 pixels fit
    memo->SetFocus();
    for (int i = 0; i < 10; ++i) {
        // A Return goes only between lines, so the text has ten lines and no final break.
        if (i > 0) WS.PressKey(VK_RETURN);
        WS.TypeText(u"line" + String(1, Char(u'0' + i)));
    }
    const THeadlessCanvas& end = WS.Paint(Form);
    // After typing, the caret is on line9. The view shows line4 to line9, and line3 has scrolled
    // off the top.
    EXPECT_NE(end.FindText(u"line9"), nullptr);
    EXPECT_NE(end.FindText(u"line4"), nullptr);
    EXPECT_EQ(end.FindText(u"line3"), nullptr);
    // Ctrl+Home scrolls back so line0 is the top line. Rows 0 to 5 are full and line6 is cut off,
    // so line7 is not drawn.
    WS.PressKey(VK_HOME, {ssCtrl});
    const THeadlessCanvas& top = WS.Paint(Form);
    EXPECT_NE(top.FindText(u"line0"), nullptr);
    EXPECT_EQ(top.FindText(u"line7"), nullptr) << "past the partly shown seventh line";
    // A negative delta scrolls towards the end by three lines. line3 becomes the top line, which
    // brings line8 fully into view.
    WS.Wheel(memo, 20, 20, -WHEEL_DELTA);
    EXPECT_NE(WS.Paint(Form).FindText(u"line8"), nullptr) << "the wheel scrolls three lines";
    EXPECT_EQ(memo->GetSelStart(), 0) << "and leaves the caret";
}

TEST_F(MemoTest, DraggingTheBarsThumbScrollsTheLinesWhileTheMouseMoves) {
    TMemo* memo = AddMemo();  // 6 lines of 13 pixels fit
    memo->SetScrollBars(ssVertical);
    memo->SetFocus();
    for (int i = 0; i < 10; ++i) {
        if (i > 0) WS.PressKey(VK_RETURN);
        WS.TypeText(u"line" + String(1, Char(u'0' + i)));
    }
    WS.PressKey(VK_HOME, {ssCtrl});
    // The memo is 185 wide, so x is the middle of the bar that runs down the inside of the right
    // border, in the memo's own coordinates.
    const int x = 184 - TScrollingWinControl::ScrollBarSize / 2;
    // After Ctrl+Home the thumb sits at the top of the track, so y = 5 is on it.
    WS.MouseDown(memo, x, 5);  // on the thumb, at the top
    // Dragging far past the track's end pulls the thumb to the bottom. The last lines are painted
    // while the button is still down.
    WS.MouseMove(memo, x, 200);
    EXPECT_NE(WS.Paint(Form).FindText(u"line9"), nullptr) << "the lines follow before the release";
    EXPECT_EQ(WS.Paint(Form).FindText(u"line3"), nullptr);
    WS.MouseUp(memo, x, 200);
    // Scrolling with the bar moves only the view; the caret stays at offset 0.
    EXPECT_EQ(memo->GetSelStart(), 0) << "the caret stays";
    // With the thumb now at the bottom, y = 5 hits the track above it, and a click there pages
    // back up to line0.
    WS.Click(memo, x, 5);  // the track above the thumb pages up
    EXPECT_NE(WS.Paint(Form).FindText(u"line0"), nullptr);
    EXPECT_EQ(memo->GetSelStart(), 0);
}

TEST_F(MemoTest, ScrollBarsTakeTheirRoomAndShowThePosition) {
    TMemo* memo = AddMemo();
    memo->SetScrollBars(ssVertical);
    TRect r;
    memo->Perform(EM_GETRECT, 0, reinterpret_cast<LPARAM>(&r));
    // Without a bar the text rectangle would reach 182. The vertical bar takes ScrollBarSize
    // pixels off its right side.
    EXPECT_EQ(r, Rect(3, 2, 182 - TScrollingWinControl::ScrollBarSize, 88));
    memo->SetText(u"1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n11\r\n12");
    memo->SetFocus();
    WS.PressKey(VK_END, {ssCtrl});
    // The bar runs down the right edge inside the border; at the end the
    // thumb sits at the bottom of the track.
    const THeadlessCanvas& canvas = WS.Paint(Form);
    // The memo's left edge is at 10 on the form, so this is the middle of the bar in form
    // coordinates.
    const int barX = 10 + 184 - TScrollingWinControl::ScrollBarSize / 2;
    // At the end of twelve lines the thumb is drawn near the bottom of the track, and the top of
    // the track shows the plain track colour.
    EXPECT_EQ(canvas.FillColorAt(Point(barX, 10 + 86)), clBtnShadow);
    EXPECT_EQ(canvas.FillColorAt(Point(barX, 10 + 2)), clBtnFace);

    // Right-to-left moves the bar to the left edge, so the text rectangle now starts ScrollBarSize
    // pixels further right.
    memo->SetBiDiMode(bdRightToLeft);
    memo->Perform(EM_GETRECT, 0, reinterpret_cast<LPARAM>(&r));
    EXPECT_EQ(r.Left, 3 + TScrollingWinControl::ScrollBarSize) << "the bar moves to the left";
}

TEST_F(MemoTest, FormDataRoundTrip) {
    // The memo has no owner and no parent. The unique_ptr frees it.
    auto memo = std::make_unique<TMemo>(nullptr);
    memo->SetName(u"Notes");
    // Each property below is set away from its default value, so the read copy can only match if
    // the property was written.
    memo->GetLines()->Add(Salam);
    memo->GetLines()->Add(Donya);
    memo->SetWordWrap(false);
    memo->SetScrollBars(ssBoth);
    memo->SetWantTabs(true);
    memo->SetWantReturns(false);
    memo->SetMaxLength(200);
    const std::string data = WriteComponent(memo.get());
    // ReadComponent builds a new component from the data. The dynamic_cast checks that a TMemo
    // came back.
    std::unique_ptr<TComponent> copy(ReadComponent(data));
    auto* read = dynamic_cast<TMemo*>(copy.get());
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->GetLines()->Equals(memo->GetLines()));
    EXPECT_FALSE(read->GetWordWrap());
    EXPECT_EQ(read->GetScrollBars(), ssBoth);
    EXPECT_TRUE(read->GetWantTabs());
    EXPECT_FALSE(read->GetWantReturns());
    EXPECT_EQ(read->GetMaxLength(), 200);
    // Writing the copy reproduces the same data byte for byte: the round trip neither drops nor
    // adds anything.
    EXPECT_EQ(WriteComponent(read), data);
}

}  // namespace
}  // namespace zelan::ui_test
