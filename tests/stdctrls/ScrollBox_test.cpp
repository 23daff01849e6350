// The scroll box: ranges from the children, when the bars show, scrolling
// that moves the children, the wheel messages and their key-state word,
// the mouse on the bars, painting, right-to-left, and form data.

#include "framework/stdctrls/ScrollBox.h"

#include <gtest/gtest.h>

#include "framework/stdctrls/Panel.h"
#include "tests/stdctrls/StdControlsTestSupport.h"

namespace zelan::ui_test {
namespace {

// Bar is the thickness of either scroll bar, used to work out the client area once a bar shows.
constexpr int Bar = TScrollingWinControl::ScrollBarSize;

class ScrollBoxTest : public UiTest {
protected:
    // The box has no border, so its 200 x 100 client area starts at (0, 0) with no inset.
    ScrollBoxTest() : Box(new TScrollBox(Form)) {
        Box->SetName(u"Box");
        Box->SetBorderStyle(bsNone);
        Box->SetBounds(10, 10, 200, 100);
        Box->SetParent(Form);
    }
    // Each child is a panel owned by Form and placed inside Box, so it counts towards the box's
    // scroll ranges.
    TPanel* AddChild(const char16_t* name, TRect bounds, TAlign align = alNone) {
        auto* child = new TPanel(Form);
        child->SetName(name);
        child->SetBoundsRect(bounds);
        child->SetAlign(align);
        child->SetParent(Box);
        return child;
    }
    TControlScrollBar& Horz() { return *Box->GetHorzScrollBar(); }
    TControlScrollBar& Vert() { return *Box->GetVertScrollBar(); }

    TScrollBox* Box;
};

TEST_F(ScrollBoxTest, RangesComeFromTheChildrenAndDecideTheBars) {
    AddChild(u"A", Bounds(10, 20, 300, 50));
    // Each range is the far edge of the child: 10 + 300 = 310 across and 20 + 50 = 70 down. Only
    // 310 exceeds the box.
    EXPECT_EQ(Horz().GetRange(), 310);
    EXPECT_EQ(Vert().GetRange(), 70);
    EXPECT_TRUE(Horz().IsScrollBarVisible());
    EXPECT_FALSE(Vert().IsScrollBarVisible()) << "70 fits in the 83 the horizontal bar leaves";
    // The horizontal bar takes Bar pixels off the bottom of the client area.
    EXPECT_EQ(Box->ClientRect(), Rect(0, 0, 200, 100 - Bar));

    AddChild(u"B", Bounds(0, 75, 50, 10));
    // B reaches down to 75 + 10 = 85. That fits in the full height but not in the height left
    // above the horizontal bar, so the vertical bar shows and also narrows the client area.
    EXPECT_EQ(Vert().GetRange(), 85);
    EXPECT_TRUE(Vert().IsScrollBarVisible()) << "85 fits in 100, but not beside the horizontal bar";
    EXPECT_EQ(Box->ClientRect(), Rect(0, 0, 200 - Bar, 100 - Bar));

    // Children held to the far edge only, and hidden ones, reach nowhere;
    // far-aligned children add their size.
    TPanel* rightOnly = AddChild(u"RightOnly", Bounds(150, 0, 900, 10));
    // A child anchored only to the right grows from the right edge, so it does not widen the
    // range. The hidden child does not count either, so the range stays at 310.
    rightOnly->SetAnchors(TAnchors{akRight, akTop});
    AddChild(u"Hidden", Bounds(0, 0, 900, 900))->SetVisible(false);
    EXPECT_EQ(Horz().GetRange(), 310);
    AddChild(u"Side", Bounds(0, 0, 30, 10), alRight);
    AddChild(u"Foot", Bounds(0, 0, 10, 15), alBottom);
    // The right-aligned child adds its width (310 + 30 = 340), and the bottom-aligned one adds its
    // height (85 + 15 = 100).
    EXPECT_EQ(Horz().GetRange(), 340);
    EXPECT_EQ(Vert().GetRange(), 100);

    // A range written by hand turns AutoScroll off and stays.
    Horz().SetRange(150);
    // Setting a range by hand switches AutoScroll off. The horizontal range keeps 150, and the
    // vertical range is no longer worked out from the children, so it reads 0.
    EXPECT_FALSE(Box->GetAutoScroll());
    EXPECT_EQ(Horz().GetRange(), 150);
    EXPECT_EQ(Vert().GetRange(), 0);
}

TEST_F(ScrollBoxTest, ScrollingMovesTheChildrenWithinTheRange) {
    TPanel* a = AddChild(u"A", Bounds(10, 20, 300, 50));
    TPanel* b = AddChild(u"B", Bounds(0, 90, 50, 40));
    // Both bars show here: the ranges are 310 across and 130 down.
    ASSERT_EQ(Box->ClientRect(), Rect(0, 0, 200 - Bar, 100 - Bar));

    Vert().SetPosition(30);
    Horz().SetPosition(50);
    // Scrolling moves each child back by the position. A goes from (10, 20) to (10 - 50, 20 - 30)
    // = (-40, -10).
    EXPECT_EQ(a->BoundsRect(), Bounds(-40, -10, 300, 50));
    EXPECT_EQ(b->BoundsRect(), Bounds(-50, 60, 50, 40));
    EXPECT_EQ(Vert().GetRange(), 130) << "scrolling changes no range";

    Vert().SetPosition(1000);
    // The position is clamped to the range minus the client height, so 1000 becomes 130 - (100 -
    // Bar).
    EXPECT_EQ(Vert().GetPosition(), 130 - (100 - Bar));
    EXPECT_EQ(a->GetTop(), 20 - Vert().GetPosition());
    Vert().SetPosition(-5);
    // Negative positions clamp to 0, and A returns to its stored top of 20.
    EXPECT_EQ(Vert().GetPosition(), 0);
    EXPECT_EQ(a->GetTop(), 20);

    // Growing the box until everything fits pulls the positions back.
    Vert().SetPosition(20);
    // At 400 x 300 both ranges fit, so the positions fall back to 0 and A is shown at its own
    // bounds again.
    Box->SetBounds(10, 10, 400, 300);
    EXPECT_EQ(Horz().GetPosition(), 0);
    EXPECT_EQ(Vert().GetPosition(), 0);
    EXPECT_EQ(a->BoundsRect(), Bounds(10, 20, 300, 50));
}

TEST_F(ScrollBoxTest, AlignedChildrenSpanTheScrolledContent) {
    AddChild(u"Wide", Bounds(0, 40, 500, 200));
    TPanel* top = AddChild(u"Top", Bounds(0, 0, 10, 30), alTop);
    // The top-aligned child spans the 500-pixel content width, not the narrower client width.
    EXPECT_EQ(top->BoundsRect(), Bounds(0, 0, 500, 30));
    Vert().SetPosition(10);
    Horz().SetPosition(7);
    // The aligned child scrolls with the content: it moves back 7 across and 10 down.
    EXPECT_EQ(top->BoundsRect(), Bounds(-7, -10, 500, 30));
    Box->Realign();
    EXPECT_EQ(top->BoundsRect(), Bounds(-7, -10, 500, 30)) << "realigning keeps the scroll";
}

// Both bars show and both positions stand at 48; one notch scrolls 3 x 8.
class ScrollBoxWheel : public ScrollBoxTest {
protected:
    // Big makes both ranges 1000, so positions of 48 leave room to scroll 24 either way on both
    // axes.
    ScrollBoxWheel() {
        AddChild(u"Big", Bounds(0, 0, 1000, 1000));
        Vert().SetPosition(48);
        Horz().SetPosition(48);
    }
};

struct TWheelCase {
    const char* Name;
    UINT Msg;
    // Keys is the key-state word placed in the low word of wParam, and Delta is the wheel distance
    // in the high word. Result is what the box is expected to return, where 1 means it took the
    // message.
    std::uint16_t Keys;
    int Delta;
    LRESULT Result;
    int Vert;
    int Horz;
};

class ScrollBoxWheelMessage : public ScrollBoxWheel, public ::testing::WithParamInterface<TWheelCase> {};

TEST_P(ScrollBoxWheelMessage, KeyStateWordSelectsWhatScrolls) {
    const TWheelCase& c = GetParam();
    // The delta is cast to 16 bits before packing, so negative deltas keep their bits in the high
    // word.
    const LRESULT result = Box->Perform(c.Msg, MakeWParam(c.Keys, static_cast<std::uint16_t>(c.Delta)), 0);
    EXPECT_EQ(result, c.Result);
    EXPECT_EQ(Vert().GetPosition(), c.Vert);
    EXPECT_EQ(Horz().GetPosition(), c.Horz);
}

INSTANTIATE_TEST_SUITE_P(
    ScrollBox, ScrollBoxWheelMessage,
    ::testing::Values(TWheelCase{"AwayScrollsUp", WM_MOUSEWHEEL, 0, 120, 1, 24, 48},
                      TWheelCase{"TowardsScrollsDown", WM_MOUSEWHEEL, 0, -120, 1, 72, 48},
                      TWheelCase{"FineDeltaInProportion", WM_MOUSEWHEEL, 0, 40, 1, 40, 48},
                      TWheelCase{"TwoNotches", WM_MOUSEWHEEL, 0, -240, 1, 96, 48},
                      TWheelCase{"ButtonHeldStillScrolls", WM_MOUSEWHEEL, MK_LBUTTON, 120, 1, 24, 48},
                      TWheelCase{"ShiftScrollsSideways", WM_MOUSEWHEEL, MK_SHIFT, 120, 1, 48, 24},
                      TWheelCase{"CtrlIsNotScrolling", WM_MOUSEWHEEL, MK_CONTROL, 120, 0, 48, 48},
                      TWheelCase{"CtrlShiftIsNotScrolling", WM_MOUSEWHEEL, MK_CONTROL | MK_SHIFT, 120, 0, 48, 48},
                      TWheelCase{"TiltRightScrollsRight", WM_MOUSEHWHEEL, 0, 120, 1, 48, 72},
                      TWheelCase{"TiltLeftScrollsLeft", WM_MOUSEHWHEEL, 0, -120, 1, 48, 24},
                      TWheelCase{"TiltWithShift", WM_MOUSEHWHEEL, MK_SHIFT, 120, 1, 48, 72},
                      TWheelCase{"TiltWithCtrl", WM_MOUSEHWHEEL, MK_CONTROL, 120, 0, 48, 48}),
    [](const auto& info) { return std::string(info.param.Name); });

// Form's handler counts the wheel messages the box passes on to its parent.
TEST_F(ScrollBoxWheel, DispatchedWheelReachesTheBoxAndWhatItLeavesReachesTheParent) {
    int parentWheels = 0;
    Form->SetOnMouseWheel([&](TObject*, TShiftState, int, TPoint, bool&) { ++parentWheels; });

    // Form point (50, 50) is (40, 40) in the box and lands on Big. The child passes the wheel up,
    // and the box scrolls down 24, from 48 to 72.
    WS.Wheel(Form, 50, 50, -WHEEL_DELTA);  // over the big child: it passes the wheel up
    EXPECT_EQ(Vert().GetPosition(), 72);
    // The box does not scroll for Alt or Ctrl. Both notches go on to the form, which makes the 2
    // counted below.
    WS.Wheel(Box, 20, 20, WHEEL_DELTA, TShiftState{ssAlt});
    WS.Wheel(Box, 20, 20, WHEEL_DELTA, TShiftState{ssCtrl});
    EXPECT_EQ(Vert().GetPosition(), 72);
    EXPECT_EQ(parentWheels, 2);
    // A horizontal notch moves the horizontal position by 24, from 48 to 72.
    WS.Wheel(Box, 20, 20, WHEEL_DELTA, {}, TWheelAxis::Horizontal);
    EXPECT_EQ(Horz().GetPosition(), 72);

    // The host's wheel event comes first and may take the notch.
    bool take = true;
    // The box's own OnMouseWheel runs before it scrolls. Setting handled makes the box skip the
    // notch.
    Box->SetOnMouseWheel([&](TObject*, TShiftState, int, TPoint, bool& handled) { handled = take; });
    WS.Wheel(Box, 20, 20, WHEEL_DELTA);
    EXPECT_EQ(Vert().GetPosition(), 72);
    take = false;
    WS.Wheel(Box, 20, 20, WHEEL_DELTA);
    // With handled left false the box scrolls up 24, back to 48. The form still counts 2, because
    // the box took this notch.
    EXPECT_EQ(Vert().GetPosition(), 48);
    EXPECT_EQ(parentWheels, 2);
}

TEST_F(ScrollBoxTest, WheelWithNothingToScrollGoesToTheParent) {
    AddChild(u"Small", Bounds(0, 0, 50, 50));
    // Small fits inside the box, so there is nothing to scroll. Both wheel messages return 0 and
    // are left for the parent.
    EXPECT_EQ(Box->Perform(WM_MOUSEWHEEL, MakeWParam(0, WHEEL_DELTA), 0), 0);
    EXPECT_EQ(Box->Perform(WM_MOUSEHWHEEL, MakeWParam(0, WHEEL_DELTA), 0), 0);
}

TEST_F(ScrollBoxTest, TheMouseOnTheBarsPagesAndDragsWithoutHostEvents) {
    // Nothing lies under the bar: a child there would take the press itself.
    AddChild(u"Tall", Bounds(0, 0, 50, 1000));
    int hostEvents = 0;
    Box->SetOnMouseDown([&](TObject*, TMouseButton, TShiftState, int, int) { ++hostEvents; });
    Box->SetOnClick([&](TObject*) { ++hostEvents; });
    // Tall is only 50 wide, so no horizontal bar shows and a page is the full 100-pixel height.
    // The thumb is then 100 * 100 / 1000 = 10 pixels and has 90 pixels of travel.
    const int page = 100;
    const int maxPosition = 1000 - page;
    const TRect bar = Box->ScrollBarRect(sbVertical);
    ASSERT_EQ(bar, Rect(200 - Bar, 0, 200, page));

    // The track below the thumb pages down, above it pages up.
    WS.Click(Box, bar.Left + 5, 60);
    EXPECT_EQ(Vert().GetPosition(), page);
    WS.Click(Box, bar.Left + 5, 0);
    EXPECT_EQ(Vert().GetPosition(), 0);

    // The thumb and the content follow the mouse while it drags, with
    // Tracking or without.
    TRect thumb = Box->ThumbRect(sbVertical);
    TControl* tall = Box->Controls(0);
    WS.MouseDown(Box, thumb.Left + 2, thumb.Top + 2);
    WS.MouseMove(Box, thumb.Left + 2, thumb.Top + 2 + 45);  // half the travel of 90
    // 45 pixels is half of the 90-pixel travel, so the position is 900 / 2 = 450 and Tall's top is
    // already -450.
    EXPECT_EQ(Vert().GetPosition(), maxPosition / 2);
    EXPECT_EQ(tall->GetTop(), -maxPosition / 2) << "the content moved already";
    EXPECT_EQ(Box->ThumbRect(sbVertical).Top, thumb.Top + 45) << "the thumb moved already";
    // Dragging far past the track clamps the position at 900. The thumb's bottom then meets the
    // bar's bottom.
    WS.MouseMove(Box, thumb.Left + 2, 500);
    EXPECT_EQ(Vert().GetPosition(), maxPosition);
    WS.MouseUp(Box, thumb.Left + 2, 500);
    EXPECT_EQ(Vert().GetPosition(), maxPosition);
    EXPECT_EQ(Box->ThumbRect(sbVertical).Bottom, bar.Bottom);

    Vert().SetTracking(true);
    thumb = Box->ThumbRect(sbVertical);
    WS.MouseDown(Box, thumb.Left + 2, thumb.Top + 2);
    // With Tracking on, dragging far above the track clamps at 0, the same as without it.
    WS.MouseMove(Box, thumb.Left + 2, -100);
    EXPECT_EQ(Vert().GetPosition(), 0);
    WS.MouseUp(Box, thumb.Left + 2, -100);
    // Presses and clicks on the bar are handled by the box and fire neither OnMouseDown nor
    // OnClick. The drag also releases mouse capture when it ends.
    EXPECT_EQ(hostEvents, 0);
    EXPECT_EQ(GetCaptureControl(), nullptr);
}

// With the vertical bar at the left the background still reaches the
// right edge: no strip of the parent's colour shows there.
TEST_F(ScrollBoxTest, TheBackgroundFillsBesideALeftBar) {
    Form->SetColor(clGray);
    Box->SetParentColor(false);
    Box->SetColor(clCream);
    Box->SetBiDiMode(bdRightToLeft);
    AddChild(u"Tall", Bounds(0, 0, 50, 1000));
    // In right-to-left mode with a tall child, the vertical bar takes the strip at the left edge.
    ASSERT_EQ(Box->ScrollBarRect(sbVertical).Left, 0) << "the bar is at the left";
    const THeadlessCanvas& canvas = WS.Paint(Form);
    // x = 10 + 200 - 3 is just inside the box's right edge, where the bar would sit left-to-right.
    // The point is painted cream, like the middle.
    EXPECT_EQ(canvas.FillColorAt(Point(10 + 200 - 3, 10 + 50)), clCream);
    EXPECT_EQ(canvas.FillColorAt(Point(10 + 100, 10 + 50)), clCream);
}

TEST_F(ScrollBoxTest, BarsAndBorderArePaintedOverTheChildren) {
    Box->SetBorderStyle(bsSingle);
    TPanel* big = AddChild(u"Big", Bounds(0, 0, 1000, 1000));
    big->SetParentBackground(false);
    big->SetColor(clCream);
    const THeadlessCanvas& canvas = WS.Paint(Form);
    const TRect box = OnForm(*Box);
    const TRect vert = Offset(Box->ScrollBarRect(sbVertical), box.Left, box.Top);
    const TRect thumb = Offset(Box->ThumbRect(sbVertical), box.Left, box.Top);
    // The vertical bar stays inside the 1-pixel border and stops above the horizontal bar, since
    // Big overflows both ways.
    EXPECT_EQ(vert, Rect(box.Right - 1 - Bar, box.Top + 1, box.Right - 1, box.Bottom - 1 - Bar));
    // The thumb is at the top, so the lower track shows cl3DLight while the thumb itself shows
    // clBtnShadow.
    EXPECT_EQ(canvas.FillColorAt(Point(vert.Left + 8, vert.Bottom - 2)), cl3DLight);
    EXPECT_EQ(canvas.FillColorAt(Point(thumb.Left + 8, thumb.Top + 2)), clBtnShadow);
    // The corner square between the two bars is filled with clBtnFace.
    EXPECT_EQ(canvas.FillColorAt(Point(vert.Left + 8, box.Bottom - 5)), clBtnFace) << "the corner";
    EXPECT_EQ(canvas.FillColorAt(Point(box.Left, box.Top + 20)), clBtnShadow) << "the border";
    // The child covers the whole box, yet the bars, the corner and the border are drawn over it,
    // and only the inner area shows cream.
    EXPECT_EQ(canvas.FillColorAt(Point(box.Left + 20, box.Top + 20)), clCream);
}

TEST_F(ScrollBoxTest, RightToLeftPutsTheVerticalBarAtTheLeft) {
    Box->SetBiDiMode(bdRightToLeft);
    // Tall starts at x = Bar so it stays clear of the left bar.
    AddChild(u"Tall", Bounds(Bar, 0, 50, 500));
    TPanel* top = AddChild(u"Top", Bounds(0, 0, 10, 20), alTop);
    EXPECT_EQ(Box->ScrollBarRect(sbVertical), Rect(0, 0, Bar, 100));
    // The top-aligned child starts right of the bar. It returns to 0 once the bar moves back to
    // the right.
    EXPECT_EQ(top->GetLeft(), Bar) << "aligned children keep clear of the bar";
    Box->SetBiDiMode(bdLeftToRight);
    EXPECT_EQ(Box->ScrollBarRect(sbVertical), Rect(200 - Bar, 0, 200, 100));
    EXPECT_EQ(top->GetLeft(), 0);
}

// Right-to-left the box scrolls from its right edge, inside its border: a
// child kept to the right edge and reaching past the left one is reached
// by the thumb, the wheel with Shift and after the box narrows.
TEST_F(ScrollBoxTest, RightToLeftScrollsFromTheRightEdgeInsideTheBorder) {
    Box->SetBorderStyle(bsSingle);
    Box->SetBiDiMode(bdRightToLeft);
    auto* wide = new TPanel(Form);
    wide->SetName(u"Wide");
    wide->SetAnchors(TAnchors{akTop, akRight});
    // The child is 200 wide starting at -50 and anchored to the right, so it overhangs the box's
    // left edge.
    wide->SetBounds(-50, 10, 200, 20);
    wide->SetParent(Box);
    // 199 is the inner right edge: the child starts 249 left of it.
    ASSERT_EQ(Horz().GetRange(), 249);
    ASSERT_FALSE(Vert().IsScrollBarVisible());
    const TRect bar = Box->ScrollBarRect(sbHorizontal);
    EXPECT_EQ(bar, Rect(1, 100 - 1 - Bar, 199, 99));
    // The bar spans 198 pixels inside the border, and the thumb length is 198 * 198 / 249. At
    // position 0 the thumb sits at the right end of the bar.
    EXPECT_EQ(Box->ThumbRect(sbHorizontal), Rect(199 - MulDiv(198, 198, 249), bar.Top, 199, bar.Bottom));

    // Shift turns the wheel sideways. A notch towards the user moves the position by 24, and the
    // child shifts right by 24.
    EXPECT_EQ(Box->Perform(WM_MOUSEWHEEL, MakeWParam(MK_SHIFT, static_cast<std::uint16_t>(-WHEEL_DELTA)), 0), 1);
    EXPECT_EQ(Horz().GetPosition(), 24);
    EXPECT_EQ(wide->GetLeft(), -50 + 24);

    const TRect thumb = Box->ThumbRect(sbHorizontal);
    WS.MouseDown(Box, thumb.Left + 5, thumb.Top + 5);
    // Dragging the thumb far to the left clamps the position at 249 - 198 = 51. That brings the
    // child's left edge to -50 + 51 = 1.
    WS.MouseMove(Box, -300, thumb.Top + 5);
    WS.MouseUp(Box, -300, thumb.Top + 5);
    EXPECT_EQ(Horz().GetPosition(), 249 - 198);
    EXPECT_EQ(wide->GetLeft(), 1) << "the child's left edge beside the border";

    // Narrower, the child keeps to the right edge and stays reachable.
    Box->SetBounds(10, 10, 150, 100);
    EXPECT_EQ(Horz().GetRange(), 249);
    Horz().SetPosition(1000);
    EXPECT_EQ(wide->GetLeft(), 1);
    Horz().SetPosition(0);
    // At position 0 the child's right edge is again 49 pixels short of the inner right edge: 150 -
    // 1 - 49 = 100.
    EXPECT_EQ(wide->BoundsRect().Right, 150 - 1 - 49) << "49 pixels from the inner right edge, as at first";
}

TEST_F(ScrollBoxTest, FormDataRoundTripKeepsPositionsAndChildren) {
    Box->SetBorderStyle(bsSingle);
    // A reaches 310 across and 420 down, so both positions have room to be stored away from 0.
    TPanel* a = AddChild(u"A", Bounds(10, 20, 300, 400));
    Vert().SetPosition(30);
    Horz().SetPosition(12);
    Vert().SetIncrement(20);
    Horz().SetTracking(true);
    // Fixed gets a hand-set range, which switches its AutoScroll off. Its horizontal bar is
    // hidden, so all three of those settings must survive the round trip.
    auto* fixed = new TScrollBox(Form);
    fixed->SetName(u"Fixed");
    fixed->SetParent(Form);
    fixed->GetVertScrollBar()->SetRange(500);
    fixed->GetHorzScrollBar()->SetVisible(false);

    TForm* read = ReadBack(Form);
    ASSERT_NE(read, nullptr);
    auto* box = Named<TScrollBox>(read, u"Box");
    auto* copyA = Named<TPanel>(read, u"A");
    auto* copyFixed = Named<TScrollBox>(read, u"Fixed");
    ASSERT_TRUE(box && copyA && copyFixed);
    EXPECT_EQ(box->GetBorderStyle(), bsSingle);
    EXPECT_EQ(box->GetVertScrollBar()->GetPosition(), 30);
    EXPECT_EQ(box->GetHorzScrollBar()->GetPosition(), 12);
    EXPECT_EQ(box->GetVertScrollBar()->GetIncrement(), 20);
    EXPECT_TRUE(box->GetHorzScrollBar()->GetTracking());
    // The copy's bounds are the scrolled ones, the same as the original's at positions 12 and 30.
    EXPECT_EQ(copyA->BoundsRect(), a->BoundsRect());
    box->GetVertScrollBar()->SetPosition(0);
    // Scrolling the read box back to 0 puts A at its unscrolled top of 20. This shows the read
    // position matches the stored child bounds.
    EXPECT_EQ(copyA->GetTop(), 20) << "the read child sits where the stored position put it";
    EXPECT_FALSE(copyFixed->GetAutoScroll());
    EXPECT_EQ(copyFixed->GetVertScrollBar()->GetRange(), 500);
    EXPECT_FALSE(copyFixed->GetHorzScrollBar()->GetVisible());
}

}  // namespace
}  // namespace zelan::ui_test
