// Forms scroll their content when it does not fit: ranges and bars from the
// children, shrinking and growing, the bar at the left of a right-to-left
// form, the wheel, the mouse on the bars, the focus scrolling into view and
// form data written unscrolled.

#include "framework/ui/ScrollingWinControl.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/classes/FormData.h"
#include "tests/ui/UiTestSupport.h"

namespace zelan::ui_test {
namespace {

// Bar is the thickness of either scroll bar; the expected client sizes subtract it from the form's
// 400 or 300.
constexpr int Bar = TScrollingWinControl::ScrollBarSize;

// The form is 400 x 300 and shown.
class ScrollingFormTest : public UiTest {
protected:
    // Both accessors return the form's own bars by reference, so tests read and set ranges and
    // positions on them directly.
    TControlScrollBar& Horz() { return *Form->GetHorzScrollBar(); }
    TControlScrollBar& Vert() { return *Form->GetVertScrollBar(); }
};

// One child's bounds, alignment and anchors, with the ranges and bar visibility expected once it
// sits on the 400 x 300 form.
struct TContentCase {
    const char* Name;
    TRect Bounds;
    TAlign Align;
    TAnchors Anchors;
    int HorzRange;
    int VertRange;
    bool HorzBar;
    bool VertBar;
};

class ScrollingFormContent : public ScrollingFormTest, public ::testing::WithParamInterface<TContentCase> {};

// Anchors are set before the bounds and the alignment last, so the child is placed with the
// anchors of its case already in force.
TEST_P(ScrollingFormContent, RangesAndBarsFollowTheChildren) {
    const TContentCase& c = GetParam();
    ASSERT_TRUE(Form->GetAutoScroll()) << "forms scroll by default";
    TProbe* child = AddProbe(u"Child");
    child->SetAnchors(c.Anchors);
    child->SetBoundsRect(c.Bounds);
    child->SetAlign(c.Align);
    EXPECT_EQ(Horz().GetRange(), c.HorzRange);
    EXPECT_EQ(Vert().GetRange(), c.VertRange);
    EXPECT_EQ(Horz().IsScrollBarVisible(), c.HorzBar);
    EXPECT_EQ(Vert().IsScrollBarVisible(), c.VertBar);
    // The client shrinks by Bar on each side that shows a bar: for "Below", only the vertical bar
    // shows, giving Rect(0, 0, 400 - Bar, 300).
    EXPECT_EQ(Form->ClientRect(), Rect(0, 0, 400 - (c.VertBar ? Bar : 0), 300 - (c.HorzBar ? Bar : 0)));
}

// Every case uses this except the one held to the right and bottom edges.
const TAnchors TopLeft{akLeft, akTop};

// A child's range is its far edge: "Fits" gives 10 + 100 = 110 and 10 + 50 = 60, both within the
// page, so no bar. Children anchored only to the far edges count for nothing. A top-aligned child
// adds its bottom only to the vertical range, a bottom-aligned one its height, and a
// client-aligned one nothing, so none of these makes a horizontal range.
INSTANTIATE_TEST_SUITE_P(
    ScrollingForm, ScrollingFormContent,
    ::testing::Values(TContentCase{"Fits", Bounds(10, 10, 100, 50), alNone, TopLeft, 110, 60, false, false},
                      TContentCase{"Below", Bounds(10, 400, 100, 50), alNone, TopLeft, 110, 450, false, true},
                      TContentCase{"Beside", Bounds(500, 10, 100, 20), alNone, TopLeft, 600, 30, true, false},
                      TContentCase{"BelowAndBeside", Bounds(500, 400, 10, 10), alNone, TopLeft, 510, 410, true, true},
                      // 390 fits the 400, not the 383 the vertical bar leaves.
                      TContentCase{"OneBarBringsTheOther", Bounds(0, 0, 390, 310), alNone, TopLeft, 390, 310, true,
                                   true},
                      TContentCase{"HeldToTheFarEdgesOnly", Bounds(500, 400, 10, 10), alNone,
                                   TAnchors{akRight, akBottom}, 0, 0, false, false},
                      TContentCase{"TopAlignedCountsDownwardsOnly", Bounds(0, 0, 900, 350), alTop, TopLeft, 0, 350,
                                   false, true},
                      TContentCase{"BottomAlignedAddsItsHeight", Bounds(0, 0, 900, 320), alBottom, TopLeft, 0, 320,
                                   false, true},
                      TContentCase{"ClientAlignedCountsNothing", Bounds(0, 0, 900, 900), alClient, TopLeft, 0, 0,
                                   false, false}),
    [](const auto& info) { return std::string(info.param.Name); });

// The 380 x 280 child overflows a 200 x 150 form both ways, so both bars show; growing back to 400
// x 300 fits it again.
TEST_F(ScrollingFormTest, ShrinkingScrollsGrowingPullsBackAndAutoScrollOffShowsNoBars) {
    TProbe* child = AddProbe(u"Child", nullptr, Bounds(0, 0, 380, 280));
    TProbe* top = AddProbe(u"Top", nullptr, Bounds(0, 0, 10, 20));
    top->SetAlign(alTop);
    EXPECT_FALSE(Vert().IsScrollBarVisible());

    Form->SetBounds(100, 50, 200, 150);
    ASSERT_TRUE(Vert().IsScrollBarVisible());
    ASSERT_TRUE(Horz().IsScrollBarVisible());
    // The page is only 200 - Bar wide here, yet the top-aligned child takes the 380 of the
    // content.
    EXPECT_EQ(top->GetWidth(), 380) << "an aligned child spans the content, not the page";
    // 1000 is clamped to the range less the page height, the page being 150 - Bar high because the
    // horizontal bar shows.
    Vert().SetPosition(1000);
    EXPECT_EQ(Vert().GetPosition(), 280 - (150 - Bar));
    // Scrolling moves the child by minus the position while its unscrolled top stays where it was
    // placed.
    EXPECT_EQ(child->GetTop(), -Vert().GetPosition());
    EXPECT_EQ(child->GetUnscrolledTop(), 0);

    Form->SetBounds(100, 50, 400, 300);
    EXPECT_EQ(Vert().GetPosition(), 0);
    EXPECT_EQ(child->BoundsRect(), Bounds(0, 0, 380, 280));
    // With no bars left, the top-aligned child spans the full 400.
    EXPECT_EQ(top->BoundsRect(), Bounds(0, 0, 400, 20)) << "laid out again for the page without bars";

    Form->SetBounds(100, 50, 200, 150);
    // The content still overflows the 200 x 150 form, yet turning auto-scroll off hides both bars
    // and gives the whole form to the client.
    Form->SetAutoScroll(false);
    EXPECT_FALSE(Vert().IsScrollBarVisible());
    EXPECT_FALSE(Horz().IsScrollBarVisible());
    EXPECT_EQ(Form->ClientRect(), Rect(0, 0, 200, 150));
}

// The range follows every change of a child at once: one moving in from the
// farthest reach, hidden, shown, freed, added; and the aligned children are
// laid out again whenever the bar comes or goes.
TEST_F(ScrollingFormTest, TheRangeFollowsEachChildAndTheBarsLayTheOthersOutAgain) {
    TProbe* top = AddProbe(u"Top", nullptr, Bounds(0, 0, 10, 20));
    top->SetAlign(alTop);
    TProbe* a = AddProbe(u"A", nullptr, Bounds(0, 30, 50, 500));
    TProbe* b = AddProbe(u"B", nullptr, Bounds(0, 30, 50, 320));
    // 530 is A's top 30 plus its height 500; B reaches only 350.
    ASSERT_EQ(Vert().GetRange(), 530);
    // The vertical bar shows, so the top-aligned child gets 400 - Bar.
    EXPECT_EQ(top->GetWidth(), 400 - Bar);

    // A's bottom drops to 130, so B's 30 + 320 = 350 becomes the range.
    a->SetBounds(0, 30, 50, 100);
    EXPECT_EQ(Vert().GetRange(), 350) << "the next farthest child sets it";
    Vert().SetPosition(1000);
    // With no horizontal bar the page is the full 300 high, so the maximum is 350 - 300 = 50.
    EXPECT_EQ(Vert().GetPosition(), 50);
    // Hiding B leaves A's 130, which fits the 300, so the bar goes and the position falls to 0.
    b->SetVisible(false);
    EXPECT_EQ(Vert().GetRange(), 130);
    EXPECT_FALSE(Vert().IsScrollBarVisible());
    EXPECT_EQ(Vert().GetPosition(), 0);
    EXPECT_EQ(a->GetTop(), 30) << "the position came back with the bar gone";
    EXPECT_EQ(top->GetWidth(), 400) << "laid out again without the bar";
    b->SetVisible(true);
    EXPECT_EQ(Vert().GetRange(), 350);
    EXPECT_EQ(top->GetWidth(), 400 - Bar);
    // Freeing B acts like hiding it: the range drops back to A's 130.
    delete b;
    EXPECT_EQ(Vert().GetRange(), 130);
    EXPECT_EQ(top->GetWidth(), 400);
    // C's bottom 600 + 10 = 610 sets the range and brings the bar back.
    AddProbe(u"C", nullptr, Bounds(0, 600, 10, 10));
    EXPECT_EQ(Vert().GetRange(), 610);
    EXPECT_EQ(top->GetWidth(), 400 - Bar);
}

TEST_F(ScrollingFormTest, ARightToLeftFormPutsItsBarAtTheLeftAndTheContentBesideIt) {
    TProbe* tall = AddProbe(u"Tall", nullptr, Bounds(0, 0, 50, 400));
    TProbe* top = AddProbe(u"Top", nullptr, Bounds(0, 0, 10, 20));
    top->SetAlign(alTop);
    Form->SetBiDiMode(bdRightToLeft);
    // The tall child is only 50 wide, so there is no horizontal bar and the vertical one runs the
    // full 300 high.
    EXPECT_EQ(Form->ScrollBarRect(sbVertical), Rect(0, 0, Bar, 300));
    EXPECT_EQ(tall->GetLeft(), Bar) << "nothing hides under the bar";
    EXPECT_EQ(tall->GetUnscrolledLeft(), 0);
    // The top-aligned child starts at Bar and fills the rest of the width.
    EXPECT_EQ(top->BoundsRect(), Bounds(Bar, 0, 400 - Bar, 20));
    EXPECT_FALSE(Horz().IsScrollBarVisible());
    // Point (5, 100) lies inside the bar, over where the tall child would be without the shift.
    EXPECT_EQ(Form->FindControlAt(Point(5, 100)), Form) << "the bar is the form's";

    // Back to left-to-right, the bar returns to the right edge and the children to x 0.
    Form->SetBiDiMode(bdLeftToRight);
    EXPECT_EQ(Form->ScrollBarRect(sbVertical), Rect(400 - Bar, 0, 400, 300));
    EXPECT_EQ(tall->GetLeft(), 0);
    EXPECT_EQ(top->BoundsRect(), Bounds(0, 0, 400 - Bar, 20));
}

TEST_F(ScrollingFormTest, TheWheelOverAChildScrollsTheFormThatHasABar) {
    TProbe* tall = AddProbe(u"Tall", nullptr, Bounds(0, 0, 100, 1000));
    int formWheels = 0;
    bool take = false;
    // Counts every wheel that reaches the form and reports it handled only when `take` is set.
    Form->SetOnMouseWheel([&](TObject*, TShiftState, int, TPoint, bool& handled) {
        ++formWheels;
        handled = take;
    });
    WS.Wheel(tall, 10, 10, -WHEEL_DELTA);
    // One notch down on the child moves the position by 24, and the child by -24.
    EXPECT_EQ(Vert().GetPosition(), 3 * 8);
    EXPECT_EQ(tall->GetTop(), -24);
    WS.Wheel(tall, 10, 10, -WHEEL_DELTA, TShiftState{ssCtrl});
    EXPECT_EQ(Vert().GetPosition(), 24) << "Ctrl is not scrolling";
    take = true;
    WS.Wheel(tall, 10, 10, -WHEEL_DELTA);
    EXPECT_EQ(Vert().GetPosition(), 24) << "the form's own event took it";
    // Three: the handler also ran for the Ctrl wheel and for the one it took.
    EXPECT_EQ(formWheels, 3);

    take = false;
    // At 100 high the child fits, so the bar goes and the position returns to 0.
    tall->SetHeight(100);
    EXPECT_FALSE(Vert().IsScrollBarVisible());
    EXPECT_EQ(tall->GetTop(), 0) << "the position came back within the range";
    WS.Wheel(tall, 10, 10, -WHEEL_DELTA);
    EXPECT_EQ(Vert().GetPosition(), 0) << "nothing to scroll without a bar";
}

TEST_F(ScrollingFormTest, TheThumbDragsTheContentAlongAndTheBarIsPaintedOverTheChildren) {
    // The child lies under the bar too: the press there is still the bar's.
    TProbe* big = AddProbe(u"Big", nullptr, Bounds(0, 0, 400, 1000));
    // Cream marks the child's pixels so the paint check below can tell them from the bar.
    big->SetColor(clCream);
    const TRect thumb = Form->ThumbRect(sbVertical);
    // The child is exactly 400 wide, which overflows the 400 - Bar the vertical bar leaves, so the
    // horizontal bar shows too and the vertical track ends Bar short of 300.
    ASSERT_EQ(Form->ScrollBarRect(sbVertical), Rect(400 - Bar, 0, 400, 300 - Bar));
    ASSERT_EQ(thumb.Top, 0);

    // Pressing 2 pixels inside the thumb and moving 100 down drags the thumb, and the position
    // follows during the move.
    WS.MouseDown(Form, thumb.Left + 2, thumb.Top + 2);
    WS.MouseMove(Form, thumb.Left + 2, thumb.Top + 2 + 100);
    const int middle = Vert().GetPosition();
    EXPECT_GT(middle, 0) << "the content follows during the drag";
    EXPECT_EQ(big->GetTop(), -middle);
    EXPECT_NEAR(Form->ThumbRect(sbVertical).Top, 100, 1) << "the thumb follows the mouse";
    // Dragging far past the track clamps at the maximum, and releasing keeps it there.
    WS.MouseMove(Form, thumb.Left + 2, 2000);
    EXPECT_EQ(Vert().GetPosition(), Vert().MaxPosition());
    WS.MouseUp(Form, thumb.Left + 2, 2000);
    EXPECT_EQ(Vert().GetPosition(), Vert().MaxPosition());
    // The maximum is the content's 1000 less the page height 300 - Bar.
    EXPECT_EQ(Vert().MaxPosition(), 1000 - (300 - Bar));
    // The probe logged nothing, so no press or move on the bar reached the child beneath it.
    EXPECT_TRUE(Log.empty()) << Log.front();

    // A press on the track above the thumb pages up.
    WS.Click(Form, thumb.Left + 2, 5);
    // A track press above the thumb moves back one page, 300 - Bar.
    EXPECT_EQ(Vert().GetPosition(), Vert().MaxPosition() - (300 - Bar));

    const THeadlessCanvas& canvas = WS.Paint(Form);
    const TRect now = Form->ThumbRect(sbVertical);
    // Both points lie on the bar over the cream child: the thumb shows clBtnShadow and the track
    // below it cl3DLight, so the bar is painted over the child.
    EXPECT_EQ(canvas.FillColorAt(Point(now.Left + 8, now.Top + 4)), clBtnShadow);
    EXPECT_EQ(canvas.FillColorAt(Point(now.Left + 8, now.Bottom + 4)), cl3DLight);
    // Away from the bar the child's own colour shows.
    EXPECT_EQ(canvas.FillColorAt(Point(20, 20)), clCream);
}

// Tab to a control out of view scrolls it into view, in both directions,
// and through a scrolling control inside the form.
TEST_F(ScrollingFormTest, TheFocusScrollsItsControlIntoView) {
    TProbe* first = AddProbe(u"First", nullptr, Bounds(10, 10, 50, 20));
    TProbe* below = AddProbe(u"Below", nullptr, Bounds(10, 500, 50, 20));
    TProbe* beside = AddProbe(u"Beside", nullptr, Bounds(600, 20, 50, 20));
    auto* inner = new TScrollingWinControl(Form);
    inner->SetName(u"Inner");
    inner->SetBounds(10, 700, 200, 100);
    inner->SetParent(Form);
    TProbe* deep = AddProbe(u"Deep", inner, Bounds(10, 300, 50, 20));
    // Below and beside overflow both ways, so the page is the client less both bars.
    const TRect view = Rect(0, 0, 400 - Bar, 300 - Bar);
    // The first Tab then moves on from here to Below.
    first->SetFocus();

    struct TStep {
        TProbe* Control;
        int Horz;
        int Vert;
    };
    // Each time as little as it takes: the far edge to the page's end, or
    // the near edge to its start.
    for (const TStep& step : {TStep{below, 0, 520 - view.Bottom}, TStep{beside, 650 - view.Right, 20},
                              TStep{deep, 20, 800 - view.Bottom}, TStep{first, 10, 10}}) {
        WS.PressKey(VK_TAB);
        ASSERT_EQ(FocusedName(), Utf8(step.Control->Name()));
        EXPECT_TRUE(ShowsWholeIn(*step.Control, view)) << FocusedName();
        EXPECT_EQ(Horz().GetPosition(), step.Horz) << FocusedName();
        EXPECT_EQ(Vert().GetPosition(), step.Vert) << FocusedName();
    }
    // The box (with no horizontal bar) showed it first.
    EXPECT_EQ(inner->GetVertScrollBar()->GetPosition(), 320 - 100);
    EXPECT_EQ(deep->GetTop(), 300 - inner->GetVertScrollBar()->GetPosition());
}

// Written from a scrolled right-to-left form, the children's places are
// those at position 0 without the bar; read back, the form is scrolled the
// same way.
TEST_F(ScrollingFormTest, FormDataHoldsUnscrolledPlacesAndReadsBackScrolled) {
    // Right-to-left first, so the vertical bar sits at the left and shifts the children right by
    // Bar.
    Form->SetBiDiMode(bdRightToLeft);
    TProbe* low = AddProbe(u"Low", nullptr, Bounds(10, 500, 50, 20));
    Vert().SetPosition(100);
    // At position 100 the child at 500 shows at 400, and its left 10 is moved right by Bar.
    ASSERT_EQ(low->BoundsRect(), Bounds(10 + Bar, 400, 50, 20));
    auto* fixed = new TScrollingWinControl(Form);
    fixed->SetName(u"Fixed");
    fixed->SetParent(Form);
    // Turning auto-scroll off on the box puts a non-default value in the form data, checked below.
    fixed->SetAutoScroll(false);

    const std::string data = WriteComponent(Form);
    // Left and Top are written as placed, without the scroll and the bar's shift.
    EXPECT_NE(data.find("Left = 10\n"), std::string::npos) << data;
    EXPECT_NE(data.find("Top = 500\n"), std::string::npos) << data;
    EXPECT_NE(data.find("VertScrollBar.Position = 100\n"), std::string::npos) << data;
    EXPECT_NE(data.find("AutoScroll = False\n"), std::string::npos) << data;

    auto* read = dynamic_cast<TForm*>(ReadComponent(data));
    ASSERT_NE(read, nullptr);
    // The read-back form writes the same text, so every written value came back.
    EXPECT_EQ(WriteComponent(read), data);
    auto* copy = dynamic_cast<TProbe*>(read->FindComponent(u"Low"));
    ASSERT_NE(copy, nullptr);
    // The copy comes back scrolled, shifted and placed just as the original.
    EXPECT_EQ(copy->BoundsRect(), low->BoundsRect());
    EXPECT_EQ(read->GetVertScrollBar()->GetPosition(), 100);
    read->GetVertScrollBar()->SetPosition(0);
    // Scrolled to 0, the copy returns to its top 500 but keeps the bar's shift, since the form is
    // still right-to-left.
    EXPECT_EQ(copy->BoundsRect(), Bounds(10 + Bar, 500, 50, 20));
    EXPECT_FALSE(dynamic_cast<TScrollingWinControl*>(read->FindComponent(u"Fixed"))->GetAutoScroll());
    delete read;
}

}  // namespace
}  // namespace zelan::ui_test
