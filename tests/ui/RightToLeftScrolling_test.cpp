// Horizontal scrolling of right-to-left forms: the content starts at the
// right edge, so what the page pushes past the left edge (children anchored
// to the right of a narrowed form, right-aligned blocks) is reached by
// scrolling, position 0 shows the right edge with the thumb at the right,
// and the wheel, the tilt, the thumb, the track and the focus all scroll in
// that direction. Left-to-right forms scroll as before.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "framework/classes/FormData.h"
#include "framework/ui/ScrollingWinControl.h"
#include "tests/ui/UiTestSupport.h"

namespace zelan::ui_test {
namespace {

constexpr int Bar = TScrollingWinControl::ScrollBarSize;
const TAnchors TopLeft{akLeft, akTop};
const TAnchors TopRight{akRight, akTop};
const TAnchors TopLeftRight{akLeft, akRight, akTop};

// The form is 400 x 300 and shown.
class RightToLeftScrollingTest : public UiTest {
protected:
    TControlScrollBar& Horz() { return *Form->GetHorzScrollBar(); }
    TControlScrollBar& Vert() { return *Form->GetVertScrollBar(); }
    // A probe that arrives with its anchors and alignment.
    TProbe* Add(const char16_t* name, TRect bounds, TAnchors anchors, TAlign align = alNone) {
        auto* probe = new TProbe(Form);
        probe->SetName(name);
        probe->Log = &Log;
        probe->SetAnchors(anchors);
        probe->SetAlign(align);
        probe->SetBoundsRect(bounds);
        probe->SetParent(Form);
        return probe;
    }
    // The part of the form that shows content: beside the bars.
    TRect View() const {
        const TRect bar = Form->ScrollBarRect(sbVertical);
        const TRect client = Form->ClientRect();
        const int left = bar.Left == 0 && !IsRectEmpty(bar) ? Bar : 0;
        return Bounds(left, 0, client.Width(), client.Height());
    }
};

struct TContentCase {
    const char* Name;
    TBiDiMode BiDi;
    TRect Bounds;
    TAnchors Anchors;
    TAlign Align;
    int Range;
    // Where the child shows at position 0 and at the largest position.
    int LeftAtStart;
    int LeftAtEnd;
    friend void PrintTo(const TContentCase& c, std::ostream* os) { *os << c.Name; }
};

class RightToLeftContent : public RightToLeftScrollingTest, public ::testing::WithParamInterface<TContentCase> {};

TEST_P(RightToLeftContent, TheRangeReachesBothWaysFromTheRightEdge) {
    const TContentCase& c = GetParam();
    Form->SetBiDiMode(c.BiDi);
    TProbe* child = Add(u"Child", c.Bounds, c.Anchors, c.Align);
    EXPECT_EQ(Horz().GetRange(), c.Range);
    EXPECT_EQ(Horz().IsScrollBarVisible(), c.Range > 400);
    EXPECT_FALSE(Vert().IsScrollBarVisible());
    EXPECT_EQ(child->GetLeft(), c.LeftAtStart);
    Horz().SetPosition(1000);
    EXPECT_EQ(Horz().GetPosition(), std::max(c.Range - 400, 0));
    EXPECT_EQ(child->GetLeft(), c.LeftAtEnd);
    Horz().SetPosition(0);
    EXPECT_EQ(child->GetLeft(), c.LeftAtStart) << "back where it started";
}

INSTANTIATE_TEST_SUITE_P(
    RightToLeftScrolling, RightToLeftContent,
    ::testing::Values(
        // Right-to-left: the page always counts, and so do children reaching
        // past its left edge unless held to the left only.
        TContentCase{"FitsThePage", bdRightToLeft, Bounds(300, 10, 50, 20), TopRight, alNone, 400, 300, 300},
        TContentCase{"RightAnchoredPastTheLeftEdge", bdRightToLeft, Bounds(-100, 10, 200, 20), TopRight, alNone, 500,
                     -100, 0},
        TContentCase{"UnanchoredPastTheLeftEdge", bdRightToLeft, Bounds(-60, 10, 100, 20), TAnchors{}, alNone, 460,
                     -60, 0},
        TContentCase{"LeftAnchoredOnlyPastTheLeftEdgeIsNotReached", bdRightToLeft, Bounds(-100, 10, 200, 20),
                     TopLeft, alNone, 400, -100, -100},
        // Past the right edge: the content starts there, so position 0 shows
        // the child's right edge and scrolling shows the page's left edge.
        TContentCase{"LeftAnchoredPastTheRightEdge", bdRightToLeft, Bounds(300, 10, 200, 20), TopLeft, alNone, 500,
                     200, 300},
        TContentCase{"RightAnchoredOnlyPastTheRightEdgeIsNotReached", bdRightToLeft, Bounds(350, 10, 100, 20),
                     TopRight, alNone, 400, 350, 350},
        TContentCase{"StretchingChildFits", bdRightToLeft, Bounds(10, 10, 380, 20), TopLeftRight, alNone, 400, 10, 10},
        TContentCase{"RightAlignedBlockWiderThanThePage", bdRightToLeft, Bounds(0, 0, 520, 20), TopLeft, alRight, 520,
                     -120, 0},
        // Left-to-right as before: the content starts at the left edge.
        TContentCase{"LeftToRightPastTheRightEdge", bdLeftToRight, Bounds(300, 10, 200, 20), TopLeft, alNone, 500, 300,
                     200},
        TContentCase{"LeftToRightRightAnchoredPastTheLeftEdgeIsNotReached", bdLeftToRight, Bounds(-100, 10, 200, 20),
                     TopRight, alNone, 0, -100, -100}),
    [](const auto& info) { return std::string(info.param.Name); });

// Aligned blocks: right-aligned ones from the right edge of the content, the
// left-aligned ones beyond them at its far left.
TEST_F(RightToLeftScrollingTest, AlignedBlocksLieFromTheRightEdgeOfTheContent) {
    Form->SetBiDiMode(bdRightToLeft);
    TProbe* right = Add(u"Right", Bounds(0, 0, 300, 20), TopLeft, alRight);
    TProbe* left = Add(u"Left", Bounds(0, 0, 150, 20), TopLeft, alLeft);
    TProbe* top = Add(u"Top", Bounds(0, 0, 10, 20), TopLeft, alTop);
    ASSERT_EQ(Horz().GetRange(), 450);
    EXPECT_EQ(right->BoundsRect(), Bounds(100, 20, 300, Form->ClientHeight() - 20));
    EXPECT_EQ(left->BoundsRect(), Bounds(-50, 20, 150, Form->ClientHeight() - 20));
    EXPECT_EQ(top->BoundsRect(), Bounds(-50, 0, 450, 20)) << "a top block spans the content";
    Horz().SetPosition(50);
    EXPECT_EQ(left->GetLeft(), 0);
    EXPECT_EQ(right->GetLeft(), 150);
    Form->Realign();
    EXPECT_EQ(left->GetLeft(), 0) << "realigning keeps the scroll";
    EXPECT_EQ(right->GetLeft(), 150);
}

// The gallery's case: a right-to-left form whose parts keep to its right
// edge, made narrower and lower than they need. The bars show, the content
// starts at the right, nothing stays under the vertical bar at the left, and
// Tab shows each part whole, scrolling as little as it takes.
TEST_F(RightToLeftScrollingTest, ANarrowedFormWithRightAnchoredPartsScrollsToEachOfThem) {
    Form->SetBiDiMode(bdRightToLeft);
    TProbe* title = Add(u"Title", Bounds(200, 10, 190, 20), TopRight);
    TProbe* right = Add(u"Right", Bounds(290, 40, 100, 20), TopRight);
    TProbe* left = Add(u"Left", Bounds(20, 70, 100, 20), TopRight);
    TProbe* low = Add(u"Low", Bounds(150, 400, 100, 20), TopRight);
    ASSERT_TRUE(Vert().IsScrollBarVisible());
    ASSERT_FALSE(Horz().IsScrollBarVisible()) << "the parts fit beside the bar: they keep to the right";
    EXPECT_EQ(left->GetLeft(), 20);

    Form->SetBounds(100, 50, 250, 200);
    const int page = 250 - Bar;
    ASSERT_TRUE(Horz().IsScrollBarVisible()) << "the parts passed the left edge";
    // The leftmost part starts 380 pixels left of the right edge.
    EXPECT_EQ(Horz().GetRange(), 380);
    EXPECT_EQ(Horz().GetPosition(), 0);
    EXPECT_EQ(right->BoundsRect().Right, 240) << "position 0 shows the right edge";
    EXPECT_EQ(left->GetLeft(), 250 - 380);
    const TRect bar = Form->ScrollBarRect(sbHorizontal);
    EXPECT_EQ(bar, Rect(Bar, 200 - Bar, 250, 200));
    EXPECT_EQ(Form->ThumbRect(sbHorizontal), Rect(250 - MulDiv(page, page, 380), 200 - Bar, 250, 200))
        << "the thumb starts at the right";

    Horz().SetPosition(1000);
    EXPECT_EQ(Horz().GetPosition(), 380 - page);
    EXPECT_EQ(left->GetLeft(), Bar) << "the far left shows beside the bar, not under it";
    EXPECT_EQ(Form->ThumbRect(sbHorizontal).Left, bar.Left);

    Horz().SetPosition(0);
    title->SetFocus();
    struct TStep {
        TProbe* Control;
        int Position;
    };
    for (const TStep& step : {TStep{right, 0}, TStep{left, 380 - page}, TStep{low, 380 - page}, TStep{title, 10}}) {
        WS.PressKey(VK_TAB);
        ASSERT_EQ(FocusedName(), Utf8(step.Control->Name()));
        EXPECT_TRUE(ShowsWholeIn(*step.Control, View())) << FocusedName() << " at " << step.Control->GetLeft();
        EXPECT_EQ(Horz().GetPosition(), step.Position) << FocusedName();
    }
    EXPECT_EQ(title->BoundsRect().Right, 250) << "its right edge to the page's";

    // Wide again, the parts fit and come back to their places.
    Form->SetBounds(100, 50, 400, 300);
    EXPECT_FALSE(Horz().IsScrollBarVisible());
    EXPECT_EQ(Horz().GetPosition(), 0);
    EXPECT_EQ(left->GetLeft(), 20);
    EXPECT_EQ(title->GetLeft(), 200);
}

// A part that fits the form but not the page beside the vertical bar is
// reached by scrolling instead of lying under the bar.
TEST_F(RightToLeftScrollingTest, NothingStaysUnderTheLeftBar) {
    Form->SetBiDiMode(bdRightToLeft);
    TProbe* part = Add(u"Part", Bounds(5, 10, 390, 20), TopRight);
    Add(u"Tall", Bounds(300, 0, 50, 600), TopRight);
    ASSERT_TRUE(Vert().IsScrollBarVisible());
    EXPECT_EQ(part->GetLeft(), 5) << "kept to the right edge";
    ASSERT_TRUE(Horz().IsScrollBarVisible());
    EXPECT_EQ(Horz().GetRange(), 395);
    Horz().SetPosition(1000);
    EXPECT_EQ(Horz().GetPosition(), 395 - (400 - Bar));
    EXPECT_EQ(part->GetLeft(), Bar);
}

struct TInputCase {
    const char* Name;
    // Applied at position 60 of a 400 x 300 form whose content is 1000 wide.
    std::function<void(THeadlessWindowSystem&, TForm*)> Act;
    int Position;
    friend void PrintTo(const TInputCase& c, std::ostream* os) { *os << c.Name; }
};

class RightToLeftInput : public RightToLeftScrollingTest, public ::testing::WithParamInterface<TInputCase> {
protected:
    RightToLeftInput() {
        Form->SetBiDiMode(bdRightToLeft);
        Add(u"Big", Bounds(-600, 0, 1000, 100), TopRight);
        Horz().SetPosition(60);
    }
};

// Position 60 of 600 puts the 160-pixel thumb at 240 - 24 from the left.
TEST_P(RightToLeftInput, TheMouseScrollsInTheRightToLeftDirection) {
    const TInputCase& c = GetParam();
    ASSERT_EQ(Horz().MaxPosition(), 600);
    ASSERT_EQ(Form->ThumbRect(sbHorizontal), Rect(216, 300 - Bar, 376, 300));
    c.Act(WS, Form);
    EXPECT_EQ(Horz().GetPosition(), c.Position);
    EXPECT_EQ(dynamic_cast<TControl*>(Form->FindComponent(u"Big"))->GetLeft(), -600 + c.Position);
}

INSTANTIATE_TEST_SUITE_P(
    RightToLeftScrolling, RightToLeftInput,
    ::testing::Values(
        // Towards the user with Shift goes on in the reading order: leftwards.
        TInputCase{"ShiftWheelTowardsTheUserShowsTheLeft",
                   [](THeadlessWindowSystem& ws, TForm* f) {
                       ws.Wheel(f, 100, 50, -WHEEL_DELTA, TShiftState{ssShift});
                   },
                   84},
        TInputCase{"ShiftWheelAwayGoesBackToTheRight",
                   [](THeadlessWindowSystem& ws, TForm* f) {
                       ws.Wheel(f, 100, 50, WHEEL_DELTA, TShiftState{ssShift});
                   },
                   36},
        TInputCase{"TiltRightShowsTheRight",
                   [](THeadlessWindowSystem& ws, TForm* f) {
                       ws.Wheel(f, 100, 50, WHEEL_DELTA, {}, TWheelAxis::Horizontal);
                   },
                   36},
        TInputCase{"TiltLeftShowsTheLeft",
                   [](THeadlessWindowSystem& ws, TForm* f) {
                       ws.Wheel(f, 100, 50, -WHEEL_DELTA, {}, TWheelAxis::Horizontal);
                   },
                   84},
        TInputCase{"TrackLeftOfTheThumbPagesLeft",
                   [](THeadlessWindowSystem& ws, TForm* f) { ws.Click(f, 100, 300 - 5); }, 460},
        TInputCase{"TrackRightOfTheThumbPagesRight",
                   [](THeadlessWindowSystem& ws, TForm* f) { ws.Click(f, 390, 300 - 5); }, 0},
        // The thumb dragged 60 pixels left, a quarter of its 240 travel.
        TInputCase{"ThumbDraggedLeft",
                   [](THeadlessWindowSystem& ws, TForm* f) {
                       ws.MouseDown(f, 300, 300 - 5);
                       ws.MouseMove(f, 240, 300 - 5);
                   },
                   210},
        TInputCase{"ThumbDraggedToTheRightEnd",
                   [](THeadlessWindowSystem& ws, TForm* f) {
                       ws.MouseDown(f, 300, 300 - 5);
                       ws.MouseMove(f, 900, 300 - 5);
                       ws.MouseUp(f, 900, 300 - 5);
                   },
                   0},
        TInputCase{"ThumbDraggedToTheLeftEnd",
                   [](THeadlessWindowSystem& ws, TForm* f) {
                       ws.MouseDown(f, 300, 300 - 5);
                       ws.MouseMove(f, -500, 300 - 5);
                       ws.MouseUp(f, -500, 300 - 5);
                   },
                   600}),
    [](const auto& info) { return std::string(info.param.Name); });

// Focus brings a control in from either side with as little scrolling as it
// takes; one wider than the page shows its right edge, where its text starts.
TEST_F(RightToLeftScrollingTest, TheFocusScrollsTowardsTheControl) {
    Form->SetBiDiMode(bdRightToLeft);
    TProbe* start = Add(u"Start", Bounds(300, 10, 80, 20), TopRight);
    TProbe* far = Add(u"Far", Bounds(-500, 40, 80, 20), TopRight);
    TProbe* middle = Add(u"Middle", Bounds(-50, 70, 80, 20), TopRight);
    TProbe* huge = Add(u"Huge", Bounds(-300, 100, 600, 20), TopRight);
    ASSERT_EQ(Horz().GetRange(), 900);
    start->SetFocus();
    struct TStep {
        TProbe* Control;
        int Position;
    };
    // Far's left edge to the page's left; then the right edges of Middle,
    // Huge and Start to the page's right.
    for (const TStep& step : {TStep{far, 500}, TStep{middle, 370}, TStep{huge, 100}, TStep{start, 20}}) {
        WS.PressKey(VK_TAB);
        ASSERT_EQ(FocusedName(), Utf8(step.Control->Name()));
        EXPECT_EQ(Horz().GetPosition(), step.Position) << FocusedName();
        if (step.Control == huge)
            EXPECT_EQ(huge->BoundsRect().Right, 400) << "wider than the page: its right edge shows";
        else
            EXPECT_TRUE(ShowsWholeIn(*step.Control, View())) << FocusedName();
    }
}

// Written from a scrolled right-to-left form, the places are those with
// nothing scrolled and no bar; read back, everything shows where it did.
TEST_F(RightToLeftScrollingTest, FormDataRoundTripOfAScrolledForm) {
    Form->SetBiDiMode(bdRightToLeft);
    Add(u"PastTheLeft", Bounds(-200, 10, 150, 20), TopRight);
    Add(u"PastTheRight", Bounds(350, 40, 100, 20), TopLeft);
    Add(u"Low", Bounds(100, 500, 50, 20), TopRight);
    ASSERT_TRUE(Vert().IsScrollBarVisible());
    // The bar at the left pushes the left-anchored child Bar further past the
    // right edge; the right-anchored one keeps 600 from the right edge.
    ASSERT_EQ(Horz().GetRange(), 50 + Bar + 600);
    Horz().SetPosition(120);
    Vert().SetPosition(90);
    const auto places = [this] {
        std::vector<TRect> r;
        for (const char16_t* name : {u"PastTheLeft", u"PastTheRight", u"Low"})
            r.push_back(dynamic_cast<TControl*>(Form->FindComponent(name))->BoundsRect());
        return r;
    };
    const std::vector<TRect> before = places();
    EXPECT_EQ(before[1].Left, 350 + Bar - (50 + Bar) + 120) << "the bar, the overhang and the scroll";

    // Unscrolled, in the page beside the bar: the right-anchored child keeps
    // to the right edge of that page, 17 pixels narrower than the form.
    const std::string data = WriteComponent(Form);
    for (const char* written : {"Left = -217\n", "Left = 350\n", "Top = 500\n", "HorzScrollBar.Position = 120\n",
                                "VertScrollBar.Position = 90\n"})
        EXPECT_NE(data.find(written), std::string::npos) << written << " in\n" << data;

    auto* read = dynamic_cast<TForm*>(ReadComponent(data));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(WriteComponent(read), data);
    std::vector<TRect> after;
    for (const char16_t* name : {u"PastTheLeft", u"PastTheRight", u"Low"})
        after.push_back(dynamic_cast<TControl*>(read->FindComponent(name))->BoundsRect());
    EXPECT_EQ(after, before);
    EXPECT_EQ(read->GetHorzScrollBar()->GetPosition(), 120);
    read->GetHorzScrollBar()->SetPosition(0);
    EXPECT_EQ(dynamic_cast<TControl*>(read->FindComponent(u"PastTheRight"))->BoundsRect().Right, 400)
        << "position 0 shows the right edge of the content";
    delete read;
}

// Anchors alone decide whether a child reaches, so changing them updates
// the range at once, in either alignment.
TEST_F(RightToLeftScrollingTest, ChangingAnchorsUpdatesTheRangeAtOnce) {
    TProbe* child = Add(u"Child", Bounds(500, 10, 100, 20), TopRight);
    ASSERT_EQ(Horz().GetRange(), 0);
    ASSERT_FALSE(Horz().IsScrollBarVisible());
    child->SetAnchors(TopLeft);
    EXPECT_EQ(Horz().GetRange(), 600);
    EXPECT_TRUE(Horz().IsScrollBarVisible());
    child->SetAnchors(TopRight);
    EXPECT_FALSE(Horz().IsScrollBarVisible());

    Form->SetBiDiMode(bdRightToLeft);
    child->SetBounds(-150, 10, 100, 20);
    ASSERT_EQ(Horz().GetRange(), 550);
    child->SetAnchors(TopLeft);
    EXPECT_EQ(Horz().GetRange(), 400);
    EXPECT_FALSE(Horz().IsScrollBarVisible());
    child->SetAnchors(TopRight);
    EXPECT_EQ(Horz().GetRange(), 550);
}

// Switching the alignment moves the content's start and keeps the places.
TEST_F(RightToLeftScrollingTest, SwitchingTheBiDiModeKeepsTheUnscrolledPlaces) {
    TProbe* child = Add(u"Child", Bounds(-100, 10, 200, 20), TAnchors{});
    TProbe* wide = Add(u"Wide", Bounds(300, 40, 200, 20), TopLeft);
    ASSERT_EQ(Horz().GetRange(), 500);
    Horz().SetPosition(30);
    Form->SetBiDiMode(bdRightToLeft);
    EXPECT_EQ(Horz().GetRange(), 100 + 400 + 100);
    EXPECT_EQ(Horz().GetPosition(), 30);
    EXPECT_EQ(child->GetUnscrolledLeft(), -100);
    EXPECT_EQ(wide->GetLeft(), 300 - 100 + 30);
    Form->SetBiDiMode(bdLeftToRight);
    EXPECT_EQ(child->GetUnscrolledLeft(), -100);
    EXPECT_EQ(wide->GetLeft(), 300 - 30);
}

}  // namespace
}  // namespace zelan::ui_test
