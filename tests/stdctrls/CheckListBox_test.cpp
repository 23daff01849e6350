// The check list box and the list box under it: toggles by mouse and Space
// with OnClickCheck after the toggle, the current item by keys and mouse,
// scrolling, right-to-left boxes, owner drawing and form data.

#include "framework/stdctrls/CheckLst.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "framework/classes/FormData.h"
#include "framework/graphics/Canvas.h"
#include "tests/ui/UiTestSupport.h"

namespace zelan::ui_test {
namespace {

using ::testing::ElementsAre;

// A non-Latin item, used to check that item text and checked flags survive insertion and form
// data.
const String Tehran = u"\u062A\u0647\u0631\u0627\u0646";  // تهران

// Adds check list boxes to the UiTest form and logs OnClick and OnClickCheck into Log.
class CheckListTest : public UiTest {
protected:
    // At (10, 10), 121 x 97: five rows of 16 pixels fit inside the border;
    // row i starts at y 1 + 16 i, its box at x 3 (left to right).
    TCheckListBox* AddList(int items) {
        // The form owns the list, so tests never delete it.
        auto* list = new TCheckListBox(Form);
        list->SetBoundsRect(TRect{10, 10, 131, 107});
        list->SetParent(Form);
        // Items are named item0, item1 and so on; Char(u'0' + i) gives one digit, which covers the
        // at most ten items used here.
        for (int i = 0; i < items; ++i) list->GetItems()->Add(u"item" + String(1, Char(u'0' + i)));
        // The handler logs the index at event time, so a log entry shows which item became
        // current.
        list->SetOnClick([this, list](TObject*) { Log.push_back("Click:" + std::to_string(list->GetItemIndex())); });
        // The checked state is read inside the handler, so "=on" after a press on an unchecked box
        // proves the toggle came first.
        list->SetOnClickCheck([this, list](TObject*) {
            const int i = list->GetItemIndex();
            Log.push_back("ClickCheck:" + std::to_string(i) + (list->GetChecked(i) ? "=on" : "=off"));
        });
        return list;
    }

    // The vertical middle of a row in list coordinates; row 1 gives 1 + 16 + 8 = 25.
    static int RowY(int row) { return 1 + 16 * row + 8; }
};

TEST_F(CheckListTest, APressOnTheBoxTogglesThenRaisesOnClickCheck) {
    TCheckListBox* list = AddList(4);
    // x 8 lies inside the box, which starts at x 3.
    WS.Click(list, 8, RowY(1));
    EXPECT_TRUE(list->GetChecked(1));
    WS.Click(list, 8, RowY(1));
    EXPECT_FALSE(list->GetChecked(1));
    // Only the first press logs Click, because the second leaves the current item unchanged.
    EXPECT_THAT(Log, ElementsAre("Click:1", "ClickCheck:1=on", "ClickCheck:1=off"));
}

TEST_F(CheckListTest, APressOnTheTextOnlyMakesTheItemCurrent) {
    TCheckListBox* list = AddList(4);
    // x 60 is in the item's text, well past the box.
    WS.Click(list, 60, RowY(2));
    EXPECT_EQ(list->GetItemIndex(), 2);
    EXPECT_FALSE(list->GetChecked(2));
    EXPECT_THAT(Log, ElementsAre("Click:2"));
}

TEST_F(CheckListTest, SpaceTogglesTheCurrentItemBeforeOnKeyPress) {
    TCheckListBox* list = AddList(4);
    // The handler reads item 0's state, so the log shows whether the toggle happened before
    // OnKeyPress.
    list->SetOnKeyPress([&](TObject*, Char& key) {
        Log.push_back(std::string("KeyPress:") + (list->GetChecked(0) ? "on" : "off"));
    });
    list->SetFocus();
    WS.TypeText(u" ");
    EXPECT_FALSE(list->GetChecked(0)) << "nothing current: nothing to toggle";
    // Discards the KeyPress:off entry from the press with nothing current.
    Log.clear();
    list->SetItemIndex(0);
    WS.TypeText(u" ");
    EXPECT_TRUE(list->GetChecked(0));
    EXPECT_THAT(Log, ElementsAre("ClickCheck:0=on", "KeyPress:on"));
}

TEST_F(CheckListTest, ThreeStatesWithAllowGrayed) {
    TCheckListBox* list = AddList(2);
    list->SetAllowGrayed(true);
    TCheckBoxState seen[3];
    // Starting unchecked, each press on the box of item 0 advances the state once.
    for (TCheckBoxState& state : seen) {
        WS.Click(list, 8, RowY(0));
        state = list->GetState(0);
    }
    EXPECT_EQ(seen[0], cbGrayed);
    EXPECT_EQ(seen[1], cbChecked);
    EXPECT_EQ(seen[2], cbUnchecked);
}

TEST_F(CheckListTest, KeysMoveTheCurrentItemAndScrollIt) {
    struct Case {
        const char* Name;
        int Start;
        Word Key;
        int ExpectIndex;
        int ExpectTop;
    };
    // Ten items with five in view. "Down past the view" moves from row 4 to row 5, below the view,
    // so the top becomes 1. End goes to index 9 with top 10 - 5 = 5. Page Down moves one row fewer
    // than the five in view.
    const Case cases[] = {
        {"Down from none takes the first", -1, VK_DOWN, 0, 0},
        {"Down", 2, VK_DOWN, 3, 0},
        {"Down past the view scrolls", 4, VK_DOWN, 5, 1},
        {"Up stops at the first", 0, VK_UP, 0, 0},
        {"End", 1, VK_END, 9, 5},
        {"Home", 9, VK_HOME, 0, 0},
        {"Page Down moves four rows", 0, VK_NEXT, 4, 0},
        {"Right counts as Down", 0, VK_RIGHT, 1, 0},
    };
    TCheckListBox* list = AddList(10);
    list->SetFocus();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case starts from its own index with the top row reset, so earlier cases don't shift
        // later ones.
        list->SetItemIndex(c.Start);
        list->SetTopIndex(0);
        Log.clear();
        WS.PressKey(c.Key);
        EXPECT_EQ(list->GetItemIndex(), c.ExpectIndex);
        EXPECT_EQ(list->GetTopIndex(), c.ExpectTop);
        // OnClick is logged only when the index changes; "Up stops at the first" stays at 0 and
        // logs nothing.
        EXPECT_EQ(Log.size(), c.Start == c.ExpectIndex ? 0u : 1u) << "OnClick for a change only";
    }
}

TEST_F(CheckListTest, OnKeyDownSeesTheKeysAndMayKeepThem) {
    TCheckListBox* list = AddList(3);
    list->SetOnKeyDown([&](TObject*, Word& key, TShiftState) {
        Log.push_back("KeyDown:" + std::to_string(key));
        // Zeroing the key keeps VK_END (35) from the list, so the index stays where VK_DOWN (40)
        // put it.
        if (key == VK_END) key = 0;
    });
    list->SetFocus();
    WS.PressKey(VK_DOWN);
    WS.PressKey(VK_END);
    EXPECT_EQ(list->GetItemIndex(), 0);
    EXPECT_THAT(Log, ElementsAre("KeyDown:40", "Click:0", "KeyDown:35"));
}

TEST_F(CheckListTest, TheWheelAndTheBarScroll) {
    TCheckListBox* list = AddList(10);
    // One notch down moves the top by three rows. The second notch would reach 6, but stops at 10
    // - 5 = 5.
    WS.Wheel(list, 50, 50, -WHEEL_DELTA);
    EXPECT_EQ(list->GetTopIndex(), 3);
    WS.Wheel(list, 50, 50, -WHEEL_DELTA);
    EXPECT_EQ(list->GetTopIndex(), 5) << "no further than the last page";
    // x 115 is inside the scroll bar at the list's right side. With the thumb at the bottom, y 10
    // is above it, so the press pages back up to 0.
    WS.Click(list, 115, 10);  // the bar, above the thumb
    EXPECT_EQ(list->GetTopIndex(), 0);
    EXPECT_EQ(list->GetItemIndex(), -1) << "a press on the bar picks nothing";
}

// Ten items, five in view: the thumb is 48 of the bar's 95 pixels and
// travels 47. The rows follow the dragged thumb before the release.
TEST_F(CheckListTest, DraggingTheThumbScrollsWhileTheMouseMoves) {
    TCheckListBox* list = AddList(10);
    const int x = 115;
    WS.MouseDown(list, x, 5);  // on the thumb
    // 24 of the 47 pixels of travel, times the 5 hidden rows, is about 2.55, which rounds to 3.
    WS.MouseMove(list, x, 5 + 24);
    EXPECT_EQ(list->GetTopIndex(), 3) << "half the travel, half the five rows past the page (rounded)";
    // Moves past either end of the bar hold the top at 5 or at 0 while the drag lasts.
    WS.MouseMove(list, x, 200);
    EXPECT_EQ(list->GetTopIndex(), 5);
    WS.MouseMove(list, x, -50);
    EXPECT_EQ(list->GetTopIndex(), 0);
    WS.MouseUp(list, x, -50);
    WS.MouseMove(list, x, 200);
    EXPECT_EQ(list->GetTopIndex(), 0) << "the drag ended with the release";
    EXPECT_EQ(list->GetItemIndex(), -1);
}

// Focused by Tab with nothing chosen, the list shows the focus rectangle on
// its first row in view.
TEST_F(CheckListTest, AFocusedListWithNothingChosenShowsTheFocus) {
    TCheckListBox* list = AddList(4);
    list->SetFocus();
    ASSERT_EQ(list->GetItemIndex(), -1);
    const THeadlessCanvas& canvas = WS.Paint(Form);
    bool focusRect = false;
    // Any FocusRect operation in the paint counts.
    for (const TDrawOp& op : canvas.Ops()) focusRect = focusRect || op.Kind == TDrawOpKind::FocusRect;
    EXPECT_TRUE(focusRect);
}

// Focus coming and going repaints a list (the window system does not), and
// its border is in the highlight colour while it has the focus.
TEST_F(CheckListTest, TheFocusRepaintsTheListAndHighlightsItsBorder) {
    TCheckListBox* first = AddList(2);
    TCheckListBox* second = AddList(2);
    // The second list goes below the first, so their bounds and invalid areas differ.
    second->SetBoundsRect(TRect{10, 120, 131, 217});
    THeadlessWindow* window = WS.WindowOf(Form);
    // Paints the whole form and returns the colour of the FrameRect whose bounds are exactly the
    // list's; it returns nullopt if the list draws no such frame.
    const auto border = [&](const TCheckListBox* list) -> std::optional<TColor> {
        for (const TDrawOp& op : WS.Paint(Form).Ops())
            if (op.Kind == TDrawOpKind::FrameRect && op.Bounds == list->BoundsRect()) return op.Stroke->Color;
        return std::nullopt;
    };
    EXPECT_EQ(border(first), clBtnShadow);

    first->SetFocus();
    // The window's invalid rectangle must be exactly the list's bounds, so the list asked for its
    // own repaint.
    EXPECT_EQ(window->InvalidRect(), first->BoundsRect()) << "the list gaining the focus repaints";
    EXPECT_EQ(border(first), clHighlight);
    second->SetFocus();
    EXPECT_EQ(window->InvalidRect(), UnionRect(first->BoundsRect(), second->BoundsRect()))
        << "both the list losing and the list gaining the focus repaint";
    EXPECT_EQ(border(first), clBtnShadow);
    EXPECT_EQ(border(second), clHighlight);
}

TEST_F(CheckListTest, RightToLeftPutsTheBoxesAtTheRightEdge) {
    TCheckListBox* list = AddList(4);
    list->SetBiDiMode(bdRightToLeft);
    // In item coordinates the box is 13 by 13 at x 120 - 2 - 13 = 105, y 2, so x 105 to 117
    // toggles.
    EXPECT_EQ(list->CheckRect(list->ItemRect(0)), Bounds(120 - 2 - 13, 2, 13, 13));
    WS.Click(list, 8, RowY(0));
    EXPECT_FALSE(list->GetChecked(0)) << "the left edge holds text now";
    WS.Click(list, 110, RowY(0));
    EXPECT_TRUE(list->GetChecked(0));
    const TDrawOp* text = WS.Paint(Form).FindText(u"item0");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Direction, TReadingDirection::RightToLeft);
    // The text must end at form x 113 or earlier, since the list sits at x 10, leaving 17 pixels
    // for the box and its gap.
    EXPECT_LE(text->Bounds.Right, 10 + 120 - 17) << "the text keeps clear of the box";
}

TEST_F(CheckListTest, OwnerDrawingGetsTheTextRectAndTheState) {
    TCheckListBox* list = AddList(3);
    // Owner drawing replaces the default item text, so item0 must not appear in the paint.
    list->SetStyle(lbOwnerDrawFixed);
    list->SetItemIndex(1);
    list->SetOnDrawItem([&](TWinControl* control, int index, TRect rect, TOwnerDrawState state) {
        Log.push_back(std::to_string(index) + (state.Contains(odSelected) ? ":selected" : ":plain") + "@" +
                      std::to_string(rect.Left) + "," + std::to_string(rect.Top));
        static_cast<TCheckListBox*>(control)->Canvas()->TextOut(rect.Left, rect.Top, u"drawn");
    });
    const THeadlessCanvas& canvas = WS.Paint(Form);
    // Each rect starts at x 18, past the box, and at y 1 + 16 i. Only item 1, set current, is
    // reported as selected.
    EXPECT_THAT(Log, ElementsAre("0:plain@18,1", "1:selected@18,17", "2:plain@18,33"));
    EXPECT_NE(canvas.FindText(u"drawn"), nullptr);
    EXPECT_EQ(canvas.FindText(u"item0"), nullptr);
}

TEST_F(CheckListTest, ItemIndexFollowsItsItem) {
    TCheckListBox* list = AddList(4);
    list->SetItemIndex(2);
    list->SetChecked(2, true);
    // Inserting at 0 shifts item 2, its current mark and its checked flag to index 3.
    list->GetItems()->Insert(0, Tehran);
    EXPECT_EQ(list->GetItemIndex(), 3);
    EXPECT_TRUE(list->GetChecked(3)) << "the flag moves with its item";
    // Deleting the current item leaves nothing current.
    list->GetItems()->Delete(3);
    EXPECT_EQ(list->GetItemIndex(), -1);
    // Out of range for the four items left, so the index stays -1 while GetChecked throws.
    list->SetItemIndex(9);
    EXPECT_EQ(list->GetItemIndex(), -1);
    EXPECT_THROW(list->GetChecked(9), EStringListError);
    EXPECT_TRUE(Log.empty()) << "code runs no events";
}

TEST_F(CheckListTest, FormDataRoundTrip) {
    auto list = std::make_unique<TCheckListBox>(nullptr);
    list->SetName(u"Cities");
    list->GetItems()->Add(Tehran);
    list->GetItems()->Add(u"Shiraz");
    list->SetItemHeight(18);
    list->SetStyle(lbOwnerDrawFixed);
    list->SetAllowGrayed(true);
    const std::string data = WriteComponent(list.get());
    std::unique_ptr<TComponent> copy(ReadComponent(data));
    auto* read = dynamic_cast<TCheckListBox*>(copy.get());
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->GetItems()->Equals(list->GetItems()));
    EXPECT_EQ(read->GetItemHeight(), 18);
    EXPECT_EQ(read->GetStyle(), lbOwnerDrawFixed);
    EXPECT_TRUE(read->GetAllowGrayed());
    // Writing the copy again must give identical data, so reading loses or reorders nothing.
    EXPECT_EQ(WriteComponent(read), data);

    // A plain TListBox must round-trip its items too.
    auto plain = std::make_unique<TListBox>(nullptr);
    plain->SetName(u"Plain");
    plain->GetItems()->Add(u"x");
    std::unique_ptr<TComponent> plainCopy(ReadComponent(WriteComponent(plain.get())));
    EXPECT_TRUE(dynamic_cast<TListBox*>(plainCopy.get())->GetItems()->Equals(plain->GetItems()));
}

}  // namespace
}  // namespace zelan::ui_test
