// The styled scroll box's wheel: the vertical wheel after the host's wheel
// events and only without Shift, Alt and Ctrl, the horizontal tilt only
// with an empty key-state word, one pixel per wheel unit, and what goes on
// to the parent. Form data.

#include "controls/SmartScrollBox_ZEL_UNT.h"

#include <gtest/gtest.h>

#include "framework/stdctrls/Panel.h"
#include "tests/SmartTestSupport.h"

namespace zelan::ui_test {
namespace {

using SmartScrollBox_ZEL_UNT::TSmartScrollBox_ZEL;

// The box shows 200 x 150 of a 600 x 600 panel and starts scrolled to
// (240, 240). It lies in a plain scroll box that can scroll sideways too, so
// a wheel message passed on to it shows.
class SmartScrollBoxTest : public UiTest {
protected:
    // Outer is 380 x 280 and holds a 10 x 10 panel at (1000, 1000), so it can scroll both ways;
    // Box, at (10, 10) inside it, holds a 600 x 600 panel, and both of Box's bars start at 240 so
    // a wheel can move either way.
    SmartScrollBoxTest() {
        Outer = Place(new TScrollBox(Form), Form, Bounds(0, 0, 380, 280));
        Place(new TPanel(Form), Outer, Bounds(1000, 1000, 10, 10));
        // OuterWheels counts OnMouseWheel calls on the outer box, which come only from wheel
        // messages that Box passes on.
        Outer->SetOnMouseWheel([this](TObject*, TShiftState, int, TPoint, bool&) { ++OuterWheels; });
        Box = Place(new TSmartScrollBox_ZEL(Form), Outer, Bounds(10, 10, 200, 150));
        Place(new TPanel(Form), Box, Bounds(0, 0, 600, 600));
        Vert().SetPosition(240);
        Horz().SetPosition(240);
    }

    // Place sets the bounds before parenting and returns the control as its own type T, so callers
    // keep TSmartScrollBox_ZEL or TScrollBox without a cast.
    template <class T>
    static T* Place(T* control, TWinControl* parent, const TRect& bounds) {
        control->SetBoundsRect(bounds);
        control->SetParent(parent);
        return control;
    }

    TControlScrollBar& Vert() const { return *Box->GetVertScrollBar(); }
    TControlScrollBar& Horz() const { return *Box->GetHorzScrollBar(); }

    TScrollBox* Outer;
    TSmartScrollBox_ZEL* Box;
    int OuterWheels = 0;
};

TEST_F(SmartScrollBoxTest, VerticalWheelScrollsByTheDeltaWithoutModifiers) {
    // Each case starts at 240, one pixel per wheel unit, and a positive delta scrolls up: 120
    // gives 240 - 120 = 120, -40 gives 280, and 600 would give -360, clamped to 0. Shift, Ctrl or
    // Alt leave the box at 240 and pass the message to Outer; a host handler that sets handled
    // stops both the scrolling and the passing on.
    const struct {
        const char* Name;
        int Delta;
        TShiftState Shift;
        bool HostHandles;
        int Position;
        bool PassedOn;
    } cases[] = {
        {"away one notch", 120, {}, false, 120, false},
        {"towards one notch", -120, {}, false, 360, false},
        {"a fine wheel", -40, {}, false, 280, false},
        {"beyond the top", 600, {}, false, 0, false},
        {"shift", 120, {ssShift}, false, 240, true},
        {"ctrl", 120, {ssCtrl}, false, 240, true},
        {"alt", -120, {ssAlt}, false, 240, true},
        {"the host handled it", 120, {}, true, 240, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Vert().SetPosition(240);
        OuterWheels = 0;
        // The host's OnMouseWheel runs first and reports the case's HostHandles through handled.
        Box->SetOnMouseWheel([&c](TObject*, TShiftState, int, TPoint, bool& handled) { handled = c.HostHandles; });
        WS.Wheel(Box, 20, 20, c.Delta, c.Shift);
        EXPECT_EQ(Vert().GetPosition(), c.Position);
        // A vertical wheel never moves the horizontal bar.
        EXPECT_EQ(Horz().GetPosition(), 240);
        EXPECT_EQ(OuterWheels, c.PassedOn ? 1 : 0);
    }
}

TEST_F(SmartScrollBoxTest, HorizontalTiltScrollsOnlyWithAnEmptyKeyStateWord) {
    // A positive tilt scrolls right: 240 + 120 = 360, while 240 - 240 = 0. Any bit in the
    // key-state word, whether a mouse button or a modifier, leaves the position at 240 and the
    // message returns 1; a scroll returns 0.
    const struct {
        const char* Name;
        std::uint16_t Keys;
        int Delta;
        int Position;
        LRESULT Result;
    } cases[] = {
        {"right one notch", 0, 120, 360, 0},
        {"left two notches", 0, -240, 0, 0},
        {"left button held", MK_LBUTTON, 120, 240, 1},
        {"right button held", MK_RBUTTON, -120, 240, 1},
        {"shift held", MK_SHIFT, 120, 240, 1},
        {"ctrl held", MK_CONTROL, 120, 240, 1},
    };
    // Outer's horizontal position is read once, and no case may change it.
    const int outerBefore = Outer->GetHorzScrollBar()->GetPosition();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Horz().SetPosition(240);
        const LRESULT result =
            Box->Perform(WM_MOUSEHWHEEL, MakeWParam(c.Keys, static_cast<std::uint16_t>(c.Delta)), 0);
        EXPECT_EQ(Horz().GetPosition(), c.Position);
        EXPECT_EQ(result, c.Result);
        EXPECT_EQ(Outer->GetHorzScrollBar()->GetPosition(), outerBefore) << "never passed on";
    }
    Horz().SetPosition(240);
    // The same tilt sent through WS.Wheel takes the input dispatcher's path; with Shift held the
    // key state is not empty, so neither bar moves.
    WS.Wheel(Box, 20, 20, 120, {}, TWheelAxis::Horizontal);
    EXPECT_EQ(Horz().GetPosition(), 360) << "through the input dispatcher";
    WS.Wheel(Box, 20, 20, 120, {ssShift}, TWheelAxis::Horizontal);
    EXPECT_EQ(Horz().GetPosition(), 360);
    EXPECT_EQ(Vert().GetPosition(), 240);
}

// The reference to the manager and the vertical position 240 set by the fixture both survive
// writing and reading.
TEST_F(SmartScrollBoxTest, RoundTripsThroughFormData) {
    Box->SetName(u"Items");
    auto* styles = new SmartSettingManager_ZEL_UNT::TSmartSettingManager_ZEL(Form);
    styles->SetName(u"Styles");
    Box->SetSettingManager(styles);
    TForm* read = ReadBack(Form);
    ASSERT_NE(read, nullptr);
    auto* copy = Named<TSmartScrollBox_ZEL>(read, u"Items");
    EXPECT_EQ(copy->GetSettingManager(), read->FindComponent(u"Styles"));
    EXPECT_EQ(copy->GetVertScrollBar()->GetPosition(), 240);
}

}  // namespace
}  // namespace zelan::ui_test
