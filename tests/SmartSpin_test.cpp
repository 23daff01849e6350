// The spin controls: auto-repeat on the virtual clock, the halves' layout,
// focus handling of the pair, and the spin edit's value, clamping, key
// filter, stepping (up to the 32-bit limits), clipboard refusal, layout and
// form data. Input goes through the one input dispatcher.

#include "controls/SmartSpin_ZEL_UNT.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "framework/classes/FormData.h"
#include "framework/rtl/Exceptions.h"
#include "framework/rtl/SysUtils.h"
#include "framework/ui/Clipbrd.h"
#include "framework/stdctrls/Edit.h"
#include "framework/ui/Input.h"
#include "framework/ui/VirtualKeys.h"
#include "tests/ui/UiTestSupport.h"

namespace zelan::SmartSpin_ZEL_UNT {
namespace {

using ui_test::TLog;
using ui_test::UiTest;
using ui_test::Utf8;

// Shared fixture for the spin tests, which creates named controls directly on the test form; the
// form owns them.
class SpinTest : public UiTest {
protected:
    // Add converts the TRect to left, top, width and height for SetBounds, names the control so
    // that FocusedName and FindComponent can report it, and parents it to Form.
    template <class T>
    T* Add(const char16_t* name, TRect bounds) {
        auto* control = new T(Form);
        control->SetName(name);
        control->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
        control->SetParent(Form);
        return control;
    }

    // The spin edit is 121 x 22 at (20, 20) and named Spin; later tests subtract its left edge of
    // 20 to turn form coordinates into edit coordinates, and 22 matches the minimum height traced
    // in the layout test.
    TSpinEdit* AddSpinEdit(const String& text = u"0") {
        auto* edit = Add<TSpinEdit>(u"Spin", Rect(20, 20, 141, 42));
        edit->SetText(text);
        return edit;
    }

    // Focuses `edit` with the caret at the end of its text.
    void FocusAtEnd(TCustomEdit* edit) {
        edit->SetFocus();
        // With the caret at the end, typed characters are appended to the existing text.
        edit->SetSelStart(static_cast<int>(edit->GetText().size()));
    }
};

// ---- Auto-repeat --------------------------------------------------------------------

struct TRepeatCase {
    const char* Name;
    bool AllowTimer;
    // Time between mouse-down and mouse-up on the virtual clock.
    int HoldMs;
    // Chooses a release at x = 5, over the 30-pixel-wide button, or at x = 100, off it.
    bool ReleaseOver;
    // Tick counts read from Application at each OnClick, in order.
    std::vector<std::int64_t> ClickTimes;
};

class SpinRepeatTest : public SpinTest, public ::testing::WithParamInterface<TRepeatCase> {};

TEST_P(SpinRepeatTest, ClicksAtTheirTimes) {
    const TRepeatCase& c = GetParam();
    auto* button = Add<TTimerSpeedButton>(u"B", Rect(10, 10, 40, 30));
    if (c.AllowTimer) button->SetTimeBtnState(tbAllowTimer);
    std::vector<std::int64_t> clicks;
    button->SetOnClick([&](TObject*) { clicks.push_back(Application->TickCount()); });

    // The expected click times equal the hold times, so the press starts at tick 0 of the virtual
    // clock.
    WS.MouseDown(button, 5, 5);
    WS.AdvanceTime(c.HoldMs);
    WS.MouseUp(button, c.ReleaseOver ? 5 : 100, 5);
    EXPECT_EQ(WS.TimerRequest(), -1) << "the release stops the timer";
    // A further second with the button up must bring no stray clicks.
    WS.AdvanceTime(1000);
    EXPECT_EQ(clicks, c.ClickTimes);
}

// Repeats come at 400 ms and then every 100 ms while the button is held, and a release over the
// button adds one more click at its own time. Holding 650 ms gives 400, 500 and 600, plus the
// release click at 650; released elsewhere, that last click is missing. Holding 399 ms gives only
// the release click, and at exactly 400 ms the first repeat and the release fall on the same tick.
// Without tbAllowTimer only the release clicks.
INSTANTIATE_TEST_SUITE_P(
    Timing, SpinRepeatTest,
    ::testing::Values(TRepeatCase{"ShortPressClicksOnRelease", true, 150, true, {150}},
                      TRepeatCase{"JustBeforeTheFirstRepeat", true, 399, true, {399}},
                      TRepeatCase{"FirstRepeatAt400", true, 400, true, {400, 400}},
                      TRepeatCase{"ThenEvery100", true, 650, true, {400, 500, 600, 650}},
                      TRepeatCase{"ReleasedElsewhere", true, 650, false, {400, 500, 600}},
                      TRepeatCase{"WithoutAllowTimer", false, 650, true, {650}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(SpinTest, RepeatPausesWhileThePointerIsOffTheButton) {
    auto* button = Add<TTimerSpeedButton>(u"B", Rect(10, 10, 40, 30));
    button->SetTimeBtnState(tbAllowTimer);
    int clicks = 0;
    button->SetOnClick([&](TObject*) { ++clicks; });
    WS.MouseDown(button, 5, 5);
    WS.AdvanceTime(400);
    EXPECT_EQ(clicks, 1);
    // While the pointer is off the button, until tick 700, no repeat comes; back over it, the next
    // repeat comes 100 ms later, and the release over the button gives the third click.
    WS.MouseMove(button, 100, 5);
    WS.AdvanceTime(300);
    EXPECT_EQ(clicks, 1) << "drawn up: no repeat";
    WS.MouseMove(button, 5, 5);
    WS.AdvanceTime(100);
    EXPECT_EQ(clicks, 2);
    WS.MouseUp(button, 5, 5);
    EXPECT_EQ(clicks, 3);
}

TEST_F(SpinTest, AClickThatRaisesStopsTheRepeat) {
    auto* button = Add<TTimerSpeedButton>(u"B", Rect(10, 10, 40, 30));
    button->SetTimeBtnState(tbAllowTimer);
    int clicks = 0;
    // The first click, which is the repeat at 400 ms, throws; the exception comes out of
    // AdvanceTime, and the following 500 ms bring no repeat.
    button->SetOnClick([&](TObject*) {
        if (++clicks == 1) throw Exception(u"refused");
    });
    WS.MouseDown(button, 5, 5);
    EXPECT_THROW(WS.AdvanceTime(400), Exception);
    WS.AdvanceTime(500);
    EXPECT_EQ(clicks, 1) << "the timer stopped";
    WS.MouseUp(button, 5, 5);
    EXPECT_EQ(clicks, 2) << "the release still clicks";
}

TEST_F(SpinTest, AClickMayFreeTheButtonItRepeats) {
    auto* button = Add<TTimerSpeedButton>(u"B", Rect(10, 10, 40, 30));
    button->SetTimeBtnState(tbAllowTimer);
    int clicks = 0;
    // The click frees its own button, so the next 500 ms must bring no click from it, and the
    // release goes to the form because the button is gone.
    button->SetOnClick([&](TObject*) {
        ++clicks;
        delete button;
    });
    WS.MouseDown(button, 5, 5);
    WS.AdvanceTime(400);
    WS.AdvanceTime(500);
    WS.MouseUp(Form, 15, 15);
    EXPECT_EQ(clicks, 1);
    // Freeing the button also removed it from its owner's components.
    EXPECT_EQ(Form->FindComponent(u"B"), nullptr);
}

TEST_F(SpinTest, FocusRectangleIsInsetAndFollowsThePress) {
    auto* button = Add<TTimerSpeedButton>(u"B", Rect(10, 10, 40, 30));
    button->SetTimeBtnState(tbFocusRect);
    // The focus rectangle sits 3 pixels inside the button's (10, 10)-(40, 30) bounds.
    EXPECT_TRUE(WS.Paint(Form).HasFocusRect(Rect(13, 13, 37, 27)));
    WS.MouseDown(button, 5, 5);
    EXPECT_TRUE(WS.Paint(Form).HasFocusRect(Rect(14, 14, 38, 28))) << "one pixel right and down while pressed";
    WS.MouseUp(button, 5, 5);
    // Clearing the state removes tbFocusRect, and then no focus rectangle is drawn at all.
    button->SetTimeBtnState({});
    EXPECT_EQ(WS.Paint(Form).Count(TDrawOpKind::FocusRect), 0);
}

// ---- The pair ----------------------------------------------------------------------

struct THalvesCase {
    int Width;
    int Height;
    // The width the pair actually takes; a requested 10 comes back as 15.
    int AdjustedWidth;
    TRect Up;
    TRect Down;
};

class SpinHalvesTest : public SpinTest, public ::testing::WithParamInterface<THalvesCase> {};

// The up half is Height div 2 high, and the down half starts one pixel above that: 30 gives 15 and
// 14, 25 gives 12 and 11, and 9 gives 4 and 3. Both halves span the pair's full width.
TEST_P(SpinHalvesTest, OverlapByOnePixel) {
    const THalvesCase& c = GetParam();
    auto* pair = Add<TSpinButton>(u"Pair", Rect(10, 10, 10 + c.Width, 10 + c.Height));
    EXPECT_EQ(pair->GetWidth(), c.AdjustedWidth);
    EXPECT_EQ(pair->GetHeight(), c.Height);
    EXPECT_EQ(pair->UpButton()->BoundsRect(), c.Up);
    EXPECT_EQ(pair->DownButton()->BoundsRect(), c.Down);

    // Form data sets the width before the height; Loaded lays the halves out.
    const std::string data = "object P: TSpinButton\n  Width = " + std::to_string(c.Width) +
                             "\n  Height = " + std::to_string(c.Height) + "\nend\n";
    // The same sizes are read from form data; unique_ptr frees the read pair when the test ends.
    std::unique_ptr<TSpinButton> read(dynamic_cast<TSpinButton*>(ReadComponent(data)));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetWidth(), c.AdjustedWidth);
    EXPECT_EQ(read->UpButton()->BoundsRect(), c.Up);
    EXPECT_EQ(read->DownButton()->BoundsRect(), c.Down);
}

INSTANTIATE_TEST_SUITE_P(Sizes, SpinHalvesTest,
                         ::testing::Values(THalvesCase{10, 30, 15, Rect(0, 0, 15, 15), Rect(0, 14, 15, 30)},
                                           THalvesCase{20, 25, 20, Rect(0, 0, 20, 12), Rect(0, 11, 20, 25)},
                                           THalvesCase{40, 9, 40, Rect(0, 0, 40, 4), Rect(0, 3, 40, 9)}));

struct TPressCase {
    const char* Name;
    bool TabStop;
    bool WithFocusControl;
    bool FocusControlTabStop;
    const char* Focused;  // the control with the focus after the press
    // Whether the down half carries tbFocusRect after the click.
    bool DownShowsFocusRect;
};

class SpinPressTest : public SpinTest, public ::testing::WithParamInterface<TPressCase> {};

// The down half is clicked while Other has the focus. With TabStop, the pair takes the focus,
// unless its focus control is itself a tab stop, in which case that control takes it. Without
// TabStop, the focus goes to the focus control if there is one and otherwise stays on Other. The
// down half shows a rectangle only when the pair itself ends up focused.
TEST_P(SpinPressTest, FocusesAndShowsTheRectangleOnlyWithTabStop) {
    const TPressCase& c = GetParam();
    auto* other = Add<TEdit>(u"Other", Rect(200, 10, 260, 30));
    auto* target = Add<TEdit>(u"Target", Rect(200, 40, 260, 60));
    auto* pair = Add<TSpinButton>(u"Pair", Rect(100, 100, 120, 130));
    pair->SetTabStop(c.TabStop);
    target->SetTabStop(c.FocusControlTabStop);
    if (c.WithFocusControl) pair->SetFocusControl(target);
    other->SetFocus();

    WS.Click(pair->DownButton(), 5, 5);
    EXPECT_EQ(FocusedName(), c.Focused);
    EXPECT_EQ(pair->FocusedButton(), c.TabStop ? pair->DownButton() : pair->UpButton())
        << "only a tab stop moves its focused half";
    EXPECT_EQ(pair->DownButton()->GetTimeBtnState().Contains(tbFocusRect), c.DownShowsFocusRect);
    EXPECT_FALSE(pair->UpButton()->GetTimeBtnState().Contains(tbFocusRect));
    // The down half spans (100, 114)-(120, 130) on the form.
    THeadlessCanvas& canvas = WS.Paint(Form);
    // The rectangle is inset 3 pixels from the down half.
    EXPECT_EQ(canvas.HasFocusRect(Rect(103, 117, 117, 127)), c.DownShowsFocusRect);
    // Only that one rectangle is drawn; the up half draws none.
    EXPECT_EQ(canvas.Count(TDrawOpKind::FocusRect), c.DownShowsFocusRect ? 1 : 0);

    other->SetFocus();
    EXPECT_FALSE(pair->DownButton()->GetTimeBtnState().Contains(tbFocusRect)) << "gone with the focus";
}

INSTANTIATE_TEST_SUITE_P(
    Focus, SpinPressTest,
    ::testing::Values(TPressCase{"TabStopTakesTheFocus", true, false, true, "Pair", true},
                      TPressCase{"FocusControlFirst", true, true, true, "Target", false},
                      TPressCase{"FocusControlWithoutTabStop", true, true, false, "Pair", true},
                      TPressCase{"NoTabStopFocusesTheFocusControl", false, true, true, "Target", false},
                      TPressCase{"NoTabStopNoFocusControl", false, false, true, "Other", false}),
    [](const auto& info) { return std::string(info.param.Name); });

// With the pair focused, each arrow key moves the focused half to its side and clicks it, Space
// clicks the focused half and Return does nothing, and OnKeyDown is never called for these keys.
// The click handlers get the pair as sender, not the half.
TEST_F(SpinTest, PairAnswersUpDownAndSpaceWithoutOnKeyDown) {
    auto* pair = Add<TSpinButton>(u"Pair", Rect(100, 100, 120, 130));
    pair->SetTabStop(true);
    pair->SetOnUpClick([&](TObject* sender) { Log.push_back(sender == pair ? "Up" : "Up:wrong sender"); });
    pair->SetOnDownClick([&](TObject* sender) { Log.push_back(sender == pair ? "Down" : "Down:wrong sender"); });
    pair->SetOnKeyDown([&](TObject*, Word&, TShiftState) { Log.push_back("OnKeyDown"); });
    pair->SetFocus();
    // Focusing the pair gives the focus rectangle to the up half, which is the focused half at the
    // start.
    EXPECT_TRUE(pair->UpButton()->GetTimeBtnState().Contains(tbFocusRect));

    WS.PressKey(VK_DOWN);
    EXPECT_EQ(pair->FocusedButton(), pair->DownButton());
    EXPECT_TRUE(pair->DownButton()->GetTimeBtnState().Contains(tbFocusRect));
    EXPECT_FALSE(pair->UpButton()->GetTimeBtnState().Contains(tbFocusRect));
    WS.PressKey(VK_SPACE);
    WS.PressKey(VK_UP);
    WS.PressKey(VK_SPACE);
    WS.PressKey(VK_RETURN);
    // Down clicks once and Space once more on the down half, then Up and Space do the same on the
    // up half; Return adds nothing.
    EXPECT_EQ(Log, (TLog{"Down", "Down", "Up", "Up"}));
    EXPECT_EQ(FocusedName(), "Pair") << "the arrows stay with the pair";
}

TEST_F(SpinTest, BuiltInGlyphsComeFromThePackage) {
    auto* pair = Add<TSpinButton>(u"Pair", Rect(100, 100, 120, 130));
    const TColor olive = RGB(128, 128, 0);
    for (TTimerSpeedButton* half : {pair->UpButton(), pair->DownButton()}) {
        // Each half's glyph is a single 9 x 6 image whose bottom-left pixel is olive, the colour
        // also used as transparent.
        const TBitmap& glyph = *half->GetGlyph();
        ASSERT_EQ(glyph.GetWidth(), 9);
        ASSERT_EQ(glyph.GetHeight(), 6);
        EXPECT_EQ(glyph.GetPixel(0, 5), olive);
        EXPECT_EQ(glyph.GetTransparentColor(), olive);
        EXPECT_EQ(half->GetNumGlyphs(), 1);
    }
    EXPECT_NE(pair->GetUpGlyph()->Pixels(), pair->GetDownGlyph()->Pixels());
    EXPECT_EQ(pair->GetUpGlyph()->GetPixel(4, 1), clBlack) << "the tip of the up arrow";
    EXPECT_EQ(pair->GetDownGlyph()->GetPixel(4, 4), clBlack) << "the tip of the down arrow";
    EXPECT_EQ(pair->GetDownGlyph()->GetPixel(0, 1), olive) << "beside the widest row";

    // The built-in down pixels are kept so the test can check that clearing the custom glyph
    // brings them back.
    const std::vector<std::uint32_t> builtInDown = pair->GetDownGlyph()->Pixels();
    TBitmap custom;
    custom.SetSize(20, 10);
    // With the 20 x 10 bitmap set, the down glyph count reads 2, and the bitmap is written to form
    // data.
    pair->SetDownGlyph(&custom);
    EXPECT_EQ(pair->GetDownNumGlyphs(), 2);
    EXPECT_EQ(pair->GetDownGlyph()->GetWidth(), 20);
    EXPECT_NE(WriteComponent(pair).find("DownGlyph.Data"), std::string::npos) << "an own glyph is written";
    // nullptr brings back the built-in glyph and a count of 1.
    pair->SetDownGlyph(nullptr);
    EXPECT_EQ(pair->GetDownGlyph()->Pixels(), builtInDown);
    EXPECT_EQ(pair->GetDownNumGlyphs(), 1);
    const std::string written = WriteComponent(pair);
    EXPECT_EQ(written.find("Glyph"), std::string::npos) << "built-in glyphs are left out";
    EXPECT_EQ(written.find("TTimerSpeedButton"), std::string::npos) << "so are the halves";
}

// The focus control is cleared both when it is freed and when it leaves the owner's component
// tree; the click after the free must not reach the freed edit.
TEST_F(SpinTest, FocusControlIsForgottenWhenItGoes) {
    auto* pair = Add<TSpinButton>(u"Pair", Rect(100, 100, 120, 130));
    auto* freed = Add<TEdit>(u"Freed", Rect(200, 10, 260, 30));
    pair->SetFocusControl(freed);
    delete freed;
    EXPECT_EQ(pair->GetFocusControl(), nullptr);
    WS.Click(pair->UpButton(), 5, 5);

    auto* removed = Add<TEdit>(u"Removed", Rect(200, 40, 260, 60));
    pair->SetFocusControl(removed);
    // RemoveComponent takes the edit out of Form's ownership without freeing it, so the test frees
    // it afterwards.
    Form->RemoveComponent(removed);
    EXPECT_EQ(pair->GetFocusControl(), nullptr) << "left the owner's tree";
    delete removed;
}

// ---- The spin edit: value -------------------------------------------------------------

struct TClampCase {
    int Min;
    int Max;
    int Written;
    int Expected;
};

class SpinClampTest : public SpinTest, public ::testing::WithParamInterface<TClampCase> {};

// Writing Value clamps it and writes the decimal text. Equal limits switch clamping off. With
// MinValue above MaxValue, a value below MinValue gives MinValue (5 gives 10), and any value at or
// above it gives MaxValue (10 and 20 give 1).
TEST_P(SpinClampTest, ValueIsClampedWhenWritten) {
    const TClampCase& c = GetParam();
    TSpinEdit* edit = AddSpinEdit();
    edit->SetMinValue(c.Min);
    edit->SetMaxValue(c.Max);
    edit->SetValue(c.Written);
    EXPECT_EQ(edit->GetText(), Utf8ToString(std::to_string(c.Expected)));
    EXPECT_EQ(edit->GetValue(), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(Limits, SpinClampTest,
                         ::testing::Values(TClampCase{0, 0, -7, -7},          // equal limits: no clamping
                                           TClampCase{5, 5, 9, 9},            //
                                           TClampCase{1, 10, 0, 1},           //
                                           TClampCase{1, 10, 11, 10},         //
                                           TClampCase{1, 10, 5, 5},           //
                                           TClampCase{10, 1, 5, 10},          // reversed: below MinValue
                                           TClampCase{10, 1, 10, 1},          // reversed: at or above
                                           TClampCase{10, 1, 20, 1},          // MinValue gives MaxValue
                                           TClampCase{INT_MIN, INT_MAX, INT_MIN, INT_MIN}));

// Reading Value returns MinValue, here 3, for text that is not a plain decimal integer, among them
// empty text, a decimal point, a lone sign, a trailing letter and 2147483648, which is past the
// 32-bit range.
TEST_F(SpinTest, TextThatIsNoIntegerReadsAsMinValue) {
    TSpinEdit* edit = AddSpinEdit();
    edit->SetMinValue(3);
    edit->SetMaxValue(9);
    // Plain decimal only: hexadecimal and blanks are no number a user typed.
    for (const char16_t* text : {u"", u"1.5", u"-", u"12a", u"2147483648", u"$10", u"0x10", u" 5", u"5 "}) {
        edit->SetText(text);
        EXPECT_EQ(edit->GetValue(), 3) << Utf8(text);
        EXPECT_EQ(edit->GetText(), text) << "reading changes nothing";
    }
    edit->SetText(u"-4");
    EXPECT_EQ(edit->GetValue(), -4) << "not clamped when read";
}

// ---- The spin edit: stepping ----------------------------------------------------------

struct TStepCase {
    const char* Name;
    int Min;
    int Max;
    int Increment;
    const char16_t* Start;
    Word Key;
    const char16_t* Expected;
};

class SpinStepTest : public SpinTest, public ::testing::WithParamInterface<TStepCase> {};

// Each key press steps the value read from the text by Increment, clamps it to the limits when
// they differ and keeps it within the 32-bit range; OnKeyDown then sees the stepped text and the
// same key, and no beep sounds.
TEST_P(SpinStepTest, UpAndDownKeysStep) {
    const TStepCase& c = GetParam();
    TSpinEdit* edit = AddSpinEdit(c.Start);
    edit->SetMinValue(c.Min);
    edit->SetMaxValue(c.Max);
    edit->SetIncrement(c.Increment);
    std::vector<Word> seenKeys;
    String seenText;
    edit->SetOnKeyDown([&](TObject*, Word& key, TShiftState) {
        seenKeys.push_back(key);
        seenText = edit->GetText();
    });
    edit->SetFocus();
    WS.PressKey(c.Key);
    EXPECT_EQ(edit->GetText(), c.Expected);
    EXPECT_EQ(seenKeys, std::vector<Word>{c.Key}) << "the key goes on unchanged";
    EXPECT_EQ(seenText, c.Expected) << "OnKeyDown comes after the step";
    EXPECT_EQ(WS.BeepCount(), 0);
}

// Empty text reads as MinValue 1, so 1 + 3 = 4; empty text stepped down gives 1 - 1 = 0, which is
// clamped to 1; "1.5" reads as MinValue 0, so 0 + 5 = 5. With equal limits, a step past the int
// range stops at its end: 0 - INT_MIN would be 2147483648 and gives INT_MAX, while -1 + INT_MIN
// and -5 - INT_MAX fall below INT_MIN and give INT_MIN.
INSTANTIATE_TEST_SUITE_P(
    Keys, SpinStepTest,
    ::testing::Values(TStepCase{"UpFromZero", 0, 0, 1, u"0", VK_UP, u"1"},
                      TStepCase{"DownBelowZero", 0, 0, 1, u"0", VK_DOWN, u"-1"},
                      TStepCase{"UpStaysAtMaxValue", 1, 10, 1, u"10", VK_UP, u"10"},
                      TStepCase{"EmptyStartsAtMinValue", 1, 10, 3, u"", VK_UP, u"4"},
                      TStepCase{"EmptyDownIsClamped", 1, 10, 1, u"", VK_DOWN, u"1"},
                      TStepCase{"SeparatorReadsAsMinValue", 0, 0, 5, u"1.5", VK_UP, u"5"},
                      TStepCase{"UpStopsAtIntMax", 0, 0, 1, u"2147483647", VK_UP, u"2147483647"},
                      TStepCase{"DownStopsAtIntMin", 0, 0, 1, u"-2147483648", VK_DOWN, u"-2147483648"},
                      TStepCase{"DownByIntMinStopsAtIntMax", 0, 0, INT_MIN, u"0", VK_DOWN, u"2147483647"},
                      TStepCase{"UpByIntMinStopsAtIntMin", 0, 0, INT_MIN, u"-1", VK_UP, u"-2147483648"},
                      TStepCase{"DownByIntMaxStopsAtIntMin", 0, 0, INT_MAX, u"-5", VK_DOWN, u"-2147483648"},
                      TStepCase{"WidestLimits", INT_MIN, INT_MAX, INT_MAX, u"2147483600", VK_UP, u"2147483647"}),
    [](const auto& info) { return std::string(info.param.Name); });

// A click on the up half steps 5 to 6 and moves the focus to the edit; two clicks on the down half
// then give 4.
TEST_F(SpinTest, ThePairStepsAndFocusesTheEdit) {
    TSpinEdit* edit = AddSpinEdit(u"5");
    auto* other = Add<TEdit>(u"Other", Rect(200, 10, 260, 30));
    other->SetFocus();
    WS.Click(edit->GetButton()->UpButton(), 5, 3);
    EXPECT_EQ(edit->GetText(), u"6");
    EXPECT_EQ(FocusedName(), "Spin");
    WS.Click(edit->GetButton()->DownButton(), 5, 5);
    WS.Click(edit->GetButton()->DownButton(), 5, 5);
    EXPECT_EQ(edit->GetText(), u"4");

    // Held down: steps after 400 ms and every 100 ms, and once on release.
    WS.MouseDown(edit->GetButton()->UpButton(), 5, 3);
    // Holding for 620 ms gives three repeats, at 400, 500 and 600, plus the release: 4 + 4 = 8.
    WS.AdvanceTime(620);
    WS.MouseUp(edit->GetButton()->UpButton(), 5, 3);
    EXPECT_EQ(edit->GetText(), u"8");
}

// While ReadOnly, each of the two keys and each of the two clicks beeps with MB_OK instead of
// stepping: four beeps.
TEST_F(SpinTest, ReadOnlyStepsBeepInsteadOfStepping) {
    TSpinEdit* edit = AddSpinEdit(u"5");
    edit->SetReadOnly(true);
    edit->SetFocus();
    WS.PressKey(VK_UP);
    WS.PressKey(VK_DOWN);
    WS.Click(edit->GetButton()->UpButton(), 5, 3);
    WS.Click(edit->GetButton()->DownButton(), 5, 5);
    EXPECT_EQ(edit->GetText(), u"5");
    EXPECT_EQ(WS.BeepCount(MB_OK), 4);

    edit->SetReadOnly(false);
    // With EditorEnabled false but ReadOnly off, the key and the click each step, from 5 to 7, and
    // no further beep sounds.
    edit->SetEditorEnabled(false);
    WS.PressKey(VK_UP);
    WS.Click(edit->GetButton()->UpButton(), 5, 3);
    EXPECT_EQ(edit->GetText(), u"7") << "a disabled editor still steps";
    EXPECT_EQ(WS.BeepCount(), 4);
}

// ---- The spin edit: the wheel -------------------------------------------------------------

TEST_F(SpinTest, TheWheelStepsTheFocusedEditByIncrementPerNotch) {
    // With Increment 5 and limits 0 to 30: 10 goes to 15; two notches down give 5; two half
    // notches add up to one step, to 10; ten notches up stop at 30 after four steps; ten notches
    // down stop at 0 after six. OnChange counts 1 + 2 + 1 + 4 + 6 = 14, because notches past a
    // limit change nothing.
    TSpinEdit* edit = AddSpinEdit(u"10");
    edit->SetIncrement(5);
    edit->SetMinValue(0);
    edit->SetMaxValue(30);
    int changes = 0;
    edit->SetOnChange([&](TObject*) { ++changes; });
    int formWheels = 0;
    Form->SetOnMouseWheel([&](TObject*, TShiftState, int, TPoint, bool&) { ++formWheels; });
    edit->SetFocus();

    WS.Wheel(edit, 10, 5, WHEEL_DELTA);  // away from the user: up
    EXPECT_EQ(edit->GetText(), u"15");
    WS.Wheel(edit, 10, 5, -2 * WHEEL_DELTA);
    EXPECT_EQ(edit->GetText(), u"5") << "two notches, two steps";
    WS.Wheel(edit, 10, 5, WHEEL_DELTA / 2);
    EXPECT_EQ(edit->GetText(), u"5") << "half a notch steps nothing yet";
    WS.Wheel(edit, 10, 5, WHEEL_DELTA / 2);
    EXPECT_EQ(edit->GetText(), u"10") << "the second half completes the notch";
    WS.Wheel(edit, 10, 5, 10 * WHEEL_DELTA);
    EXPECT_EQ(edit->GetText(), u"30") << "stops at MaxValue";
    WS.Wheel(edit, 10, 5, -10 * WHEEL_DELTA);
    EXPECT_EQ(edit->GetText(), u"0") << "stops at MinValue";
    EXPECT_EQ(changes, 14) << "OnChange once per step that changed the text";
    EXPECT_EQ(formWheels, 0) << "a wheel the edit used does not reach the form";
}

// Over an edit that lacks the focus, the wheel steps nothing, and the form's OnMouseWheel gets
// each delta unchanged.
TEST_F(SpinTest, TheWheelOverAnUnfocusedEditGoesToTheParent) {
    TSpinEdit* edit = AddSpinEdit(u"10");
    auto* other = Add<TEdit>(u"Other", Rect(200, 10, 260, 30));
    other->SetFocus();
    std::vector<int> formDeltas;
    Form->SetOnMouseWheel([&](TObject*, TShiftState, int delta, TPoint, bool&) { formDeltas.push_back(delta); });
    WS.Wheel(edit, 10, 5, WHEEL_DELTA);
    WS.Wheel(edit, 10, 5, -WHEEL_DELTA);
    EXPECT_EQ(edit->GetText(), u"10");
    EXPECT_EQ(formDeltas, (std::vector<int>{WHEEL_DELTA, -WHEEL_DELTA}));
    EXPECT_EQ(FocusedName(), "Other") << "the wheel moves no focus";
}

// While ReadOnly, the wheel beeps once per notch: 1 + 2 = 3. Afterwards, a host OnMouseWheelUp
// that sets handled keeps the up notch from stepping, while the down notch, which no handler
// takes, steps 5 to 4.
TEST_F(SpinTest, TheWheelBeepsWhenReadOnlyAndLeavesWhatTheHostTook) {
    TSpinEdit* edit = AddSpinEdit(u"5");
    edit->SetFocus();
    edit->SetReadOnly(true);
    WS.Wheel(edit, 10, 5, WHEEL_DELTA);
    WS.Wheel(edit, 10, 5, -2 * WHEEL_DELTA);
    EXPECT_EQ(edit->GetText(), u"5");
    EXPECT_EQ(WS.BeepCount(MB_OK), 3) << "one beep per notch, as per button click";

    edit->SetReadOnly(false);
    edit->SetOnMouseWheelUp([](TObject*, TShiftState, TPoint, bool& handled) { handled = true; });
    WS.Wheel(edit, 10, 5, WHEEL_DELTA);
    EXPECT_EQ(edit->GetText(), u"5") << "the host's handler took the wheel";
    WS.Wheel(edit, 10, 5, -WHEEL_DELTA);
    EXPECT_EQ(edit->GetText(), u"4");
}

// ---- The spin edit: typing and the clipboard ---------------------------------------------

struct TFilterCase {
    const char* Name;
    bool EditorEnabled;
    Char Separator;
    const char16_t* Start;
    const char16_t* Typed;
    const char16_t* Text;
    const char16_t* Pressed;  // what OnKeyPress saw
    // One MB_OK beep per refused character.
    int Beeps;
};

class SpinFilterTest : public SpinTest, public ::testing::WithParamInterface<TFilterCase> {
protected:
    // Cases change DecimalSeparator through FormatSettings(), so TearDown resets the settings
    // after each case.
    void TearDown() override { ResetFormatSettings(); }
};

TEST_P(SpinFilterTest, OnlyAcceptedCharactersReachTheText) {
    const TFilterCase& c = GetParam();
    FormatSettings().DecimalSeparator = c.Separator;
    TSpinEdit* edit = AddSpinEdit(c.Start);
    edit->SetEditorEnabled(c.EditorEnabled);
    String pressed;
    edit->SetOnKeyPress([&](TObject*, Char& key) { pressed += key; });
    FocusAtEnd(edit);
    WS.TypeText(c.Typed);
    EXPECT_EQ(edit->GetText(), c.Text);
    EXPECT_EQ(WS.BeepCount(MB_OK), c.Beeps);
    EXPECT_EQ(pressed, c.Pressed) << "OnKeyPress sees only accepted characters";
}

// Signs, ASCII digits, Backspace and the current DecimalSeparator (when it is at most 255) pass;
// any other character beeps and never reaches OnKeyPress. "1a b2" loses the a, the space and the
// b: three beeps. With ',' as the separator the '.' is refused. With the editor disabled, digits,
// signs and Backspace are all refused.
INSTANTIATE_TEST_SUITE_P(
    Keys, SpinFilterTest,
    ::testing::Values(
        TFilterCase{"SignsAndDigits", true, u'.', u"", u"+12-90", u"+12-90", u"+12-90", 0},
        TFilterCase{"LettersAndSpaceBeep", true, u'.', u"", u"1a b2", u"12", u"12", 3},
        TFilterCase{"PersianDigitsBeep", true, u'.', u"", u"\u06F1\u06F2", u"", u"", 2},
        TFilterCase{"HostSeparator", true, u',', u"", u"1,5.", u"1,5", u"1,5", 1},
        TFilterCase{"SeparatorAbove255IsNotTyped", true, u'\u066B', u"", u"1\u066Bk", u"1", u"1", 2},
        TFilterCase{"EnterBeeps", true, u'.', u"", u"1\r", u"1", u"1", 1},
        TFilterCase{"Backspace", true, u'.', u"12", u"\b", u"1", u"\b", 0},
        TFilterCase{"DisabledEditorRefusesDigits", false, u'.', u"", u"12+", u"", u"", 3},
        TFilterCase{"DisabledEditorRefusesBackspace", false, u'.', u"12", u"\b", u"12", u"", 1}),
    [](const auto& info) { return std::string(info.param.Name); });

struct TClipboardCase {
    const char* Name;
    bool EditorEnabled;
    bool ReadOnly;
    bool Allowed;
};

class SpinClipboardTest : public SpinTest, public ::testing::WithParamInterface<TClipboardCase> {};

// Ctrl+V and Ctrl+X work only while the editor is enabled and not read-only; a refused paste or
// cut leaves the text and the clipboard unchanged.
TEST_P(SpinClipboardTest, PasteAndCutOnlyWhileEditable) {
    const TClipboardCase& c = GetParam();
    TSpinEdit* edit = AddSpinEdit(u"12");
    edit->SetEditorEnabled(c.EditorEnabled);
    edit->SetReadOnly(c.ReadOnly);
    edit->SetFocus();
    Clipboard()->SetAsText(u"7");

    edit->SelectAll();
    WS.PressKey(u'V', TShiftState{ssCtrl});
    EXPECT_EQ(edit->GetText(), c.Allowed ? u"7" : u"12");

    // The clipboard is set to 7 again, so a cut that works shows as 34 on it.
    edit->SetText(u"34");
    Clipboard()->SetAsText(u"7");
    edit->SelectAll();
    WS.PressKey(u'X', TShiftState{ssCtrl});
    EXPECT_EQ(edit->GetText(), c.Allowed ? u"" : u"34");
    EXPECT_EQ(Clipboard()->AsText(), c.Allowed ? u"34" : u"7");
    EXPECT_EQ(WS.BeepCount(), 0) << "a refusal is silent";
}

INSTANTIATE_TEST_SUITE_P(States, SpinClipboardTest,
                         ::testing::Values(TClipboardCase{"Editable", true, false, true},
                                           TClipboardCase{"EditorDisabled", false, false, false},
                                           TClipboardCase{"ReadOnly", true, true, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

// ---- The spin edit: focus ---------------------------------------------------------------

struct TExitCase {
    const char* Name;
    int Min;
    int Max;
    const char16_t* Text;
    const char16_t* AfterExit;
};

class SpinExitTest : public SpinTest, public ::testing::WithParamInterface<TExitCase> {};

// OnExit sees the text as typed, and the clamping comes after it. With limits 1 to 10, "1.5" reads
// as MinValue 1, which needs no clamping, so the text stays. With MinValue 10 and MaxValue 1 it
// reads as 10, which is at or above MinValue, so it becomes MaxValue 1.
TEST_P(SpinExitTest, ExitClampsAfterOnExit) {
    const TExitCase& c = GetParam();
    TSpinEdit* edit = AddSpinEdit();
    Add<TEdit>(u"Next", Rect(200, 10, 260, 30));
    edit->SetMinValue(c.Min);
    edit->SetMaxValue(c.Max);
    edit->SetFocus();
    edit->SetText(c.Text);
    String seenByOnExit;
    edit->SetOnExit([&](TObject*) { seenByOnExit = edit->GetText(); });
    WS.PressKey(VK_TAB);
    EXPECT_EQ(FocusedName(), "Next");
    EXPECT_EQ(seenByOnExit, c.Text);
    EXPECT_EQ(edit->GetText(), c.AfterExit);
}

INSTANTIATE_TEST_SUITE_P(Values, SpinExitTest,
                         ::testing::Values(TExitCase{"BelowMinValue", 1, 10, u"0", u"1"},
                                           TExitCase{"AboveMaxValue", 1, 10, u"99", u"10"},
                                           TExitCase{"InRange", 1, 10, u"7", u"7"},
                                           TExitCase{"NoIntegerStaysAsTyped", 1, 10, u"1.5", u"1.5"},
                                           TExitCase{"NoIntegerWithReversedLimits", 10, 1, u"1.5", u"1"}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Entering by Tab selects all three characters of 123, while entering by a click selects nothing;
// with AutoSelect false, Tab selects nothing either.
TEST_F(SpinTest, EntryByKeySelectsAllButEntryByClickDoesNot) {
    auto* first = Add<TEdit>(u"First", Rect(200, 10, 260, 30));
    TSpinEdit* edit = AddSpinEdit(u"123");
    first->SetFocus();
    WS.PressKey(VK_TAB);
    ASSERT_EQ(FocusedName(), "Spin");
    EXPECT_EQ(edit->GetSelLength(), 3);

    first->SetFocus();
    WS.Click(edit, 5, 5);
    ASSERT_EQ(FocusedName(), "Spin");
    EXPECT_EQ(edit->GetSelLength(), 0);

    edit->SetAutoSelect(false);
    first->SetFocus();
    WS.PressKey(VK_TAB);
    EXPECT_EQ(edit->GetSelLength(), 0);
}

// ---- The spin edit: layout and form data ------------------------------------------------

// A right-to-left spin edit shows "-7" as the number reads: one
// left-to-right line, still kept to the right against the pair, with the
// minus at its left (a click at the line's left end lands before it).
TEST_F(SpinTest, ANegativeNumberReadsAsANumberRightToLeft) {
    // EM_GETRECT gives the text area in edit coordinates, and adding the edit's left, 20, turns it
    // into form coordinates, so the area's last column on the form is 20 + r.Right - 1. The clicks
    // subtract 20 again to land one pixel inside each end of the drawn text: caret 0 at the left
    // end, and 2, after "-7", at the right end.
    TSpinEdit* edit = AddSpinEdit(u"-7");
    edit->SetBiDiMode(bdRightToLeft);
    const TDrawOp* text = WS.Paint(Form).FindText(u"-7");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Direction, TReadingDirection::LeftToRight);
    TRect r;
    edit->Perform(EM_GETRECT, 0, reinterpret_cast<LPARAM>(&r));
    EXPECT_EQ(text->Bounds.Right, 20 + r.Right - 1) << "kept to the right-to-left side";
    EXPECT_LT(text->Bounds.Right, 20 + edit->GetButton()->GetLeft()) << "clear of the pair";
    WS.Click(edit, text->Bounds.Left - 20 + 1, 10);
    EXPECT_EQ(edit->GetSelStart(), 0) << "the minus stands first on the left";
    WS.Click(edit, text->Bounds.Right - 20 - 1, 10);
    EXPECT_EQ(edit->GetSelStart(), 2);
}

TEST_F(SpinTest, KeepsItsMinimumHeightAndThePairAtTheRightEdge) {
    auto* edit = new TSpinEdit(Form);
    ASSERT_FALSE(edit->HandleAllocated()) << "laid out before any window exists";
    // Headless metrics: character height 13 for the default font and for the
    // system font, so 4 + 13 + 13 div 4 + 2.
    EXPECT_EQ(edit->GetHeight(), 22);
    // The pair is 15 pixels wide and ends at 121 - 1 = 120, with top 1 and height 19.
    EXPECT_EQ(edit->GetButton()->BoundsRect(), Rect(121 - 1 - 15, 1, 121 - 1, 1 + 19)) << "inside the border";
    // The text from the edit's margins inside the border to 2 pixels before
    // the pair; its top centres a line (headless: 13 pixels high).
    TRect editRect;
    edit->Perform(EM_GETRECT, 0, reinterpret_cast<LPARAM>(&editRect));
    // The text area traced: left 3, top (22 - 13) / 2 = 4, right 121 - 1 - 15 - 2 = 103, bottom
    // 21.
    EXPECT_EQ(editRect, Rect(3, (22 - 13) / 2, 121 - 1 - 15 - 2, 21));

    edit->SetParent(Form);

    // Once parented to the form, a requested height of 10 is raised to the minimum of 22.
    edit->SetBounds(20, 20, 200, 10);
    EXPECT_EQ(edit->GetHeight(), 22) << "never below the minimum";
    edit->SetBounds(20, 20, 200, 40);
    // At 200 x 40 the pair starts at 200 - 1 - 15 = 184 and spans 1 to 38, 37 pixels high; its
    // down half starts at 37 div 2 - 1 = 17, as in the halves test. The text area ends at 184 - 2
    // = 182, with top (40 - 13) / 2 = 13.
    EXPECT_EQ(edit->GetButton()->BoundsRect(), Rect(184, 1, 199, 38));
    EXPECT_EQ(edit->GetButton()->DownButton()->BoundsRect(), Rect(0, 17, 15, 37)) << "the pair's halves follow";
    edit->Perform(EM_GETRECT, 0, reinterpret_cast<LPARAM>(&editRect));
    EXPECT_EQ(editRect, Rect(3, (40 - 13) / 2, 182, 39));

    // A 20-pixel font: character height 24, so 4 + 24 + 13 div 4 + 2; an
    // 8-pixel one: 9, and the smaller height counts: 4 + 9 + 9 div 4 + 2.
    edit->GetFont()->SetHeight(-20);
    edit->SetBounds(20, 20, 200, 30);
    EXPECT_EQ(edit->GetHeight(), 33);
    edit->GetFont()->SetHeight(-8);
    edit->SetBounds(20, 20, 200, 10);
    EXPECT_EQ(edit->GetHeight(), 17);
}

// The pair and its halves are never written, while the non-default EditorEnabled, Increment,
// limits and Value are. Reading that text back gives a copy with one child, the pair made by its
// constructor, and writing the copy reproduces the same text.
TEST_F(SpinTest, FormDataRoundTripsWithoutThePair) {
    TSpinEdit* edit = AddSpinEdit();
    edit->SetMinValue(1);
    edit->SetMaxValue(9);
    edit->SetIncrement(2);
    edit->SetEditorEnabled(false);
    edit->SetValue(7);
    const std::string written = WriteComponent(Form);
    EXPECT_EQ(written.find("TSpinButton"), std::string::npos) << written;
    EXPECT_EQ(written.find("TTimerSpeedButton"), std::string::npos) << written;
    for (const char* line : {"EditorEnabled = False", "Increment = 2", "MaxValue = 9", "MinValue = 1", "Value = 7"})
        EXPECT_NE(written.find(line), std::string::npos) << line << " in\n" << written;

    std::unique_ptr<TComponent> read(ReadComponent(written));
    auto* copy = dynamic_cast<TSpinEdit*>(read->FindComponent(u"Spin"));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetValue(), 7);
    EXPECT_EQ(copy->GetMinValue(), 1);
    EXPECT_EQ(copy->GetMaxValue(), 9);
    EXPECT_EQ(copy->GetIncrement(), 2);
    EXPECT_FALSE(copy->GetEditorEnabled());
    EXPECT_EQ(copy->ControlCount(), 1) << "only the pair its constructor made";
    EXPECT_EQ(WriteComponent(read.get()), written);
}

// A fresh edit writes Value, MinValue and MaxValue even at 0, but leaves out Increment,
// EditorEnabled and AutoSelect, which keep their defaults.
TEST_F(SpinTest, NewSpinEditWritesItsValueAndLimits) {
    AddSpinEdit();
    const std::string written = WriteComponent(Form);
    for (const char* line : {"MaxValue = 0", "MinValue = 0", "Value = 0"})
        EXPECT_NE(written.find(line), std::string::npos) << line << " in\n" << written;
    for (const char* line : {"Increment", "EditorEnabled", "AutoSelect"})
        EXPECT_EQ(written.find(line), std::string::npos) << line << " has its default";
}

// ---- The spin edit: Persian digits and undo ---------------------------------------------

TEST_F(SpinTest, NativeDigitInputLetsThePersianKeyboardTypeNumbers) {
    // The filter refuses the two Persian digits with one beep each. With native digit input
    // switched on, the next two typed digits arrive as 42, and Value reads them. The setting is
    // switched off again right after typing.
    TSpinEdit* edit = AddSpinEdit(u"");
    FocusAtEnd(edit);
    WS.TypeText(u"\u06F4\u06F2");
    EXPECT_EQ(edit->GetText(), u"") << "the filter takes ASCII digits only";
    EXPECT_EQ(WS.BeepCount(), 2);
    Application->Input().SetNativeDigitInput(true);
    WS.TypeText(u"\u06F4\u0662");
    Application->Input().SetNativeDigitInput(false);
    EXPECT_EQ(edit->GetText(), u"42");
    EXPECT_EQ(edit->GetValue(), 42);
}

// After typing 12, switching the editor off means no undo, and Ctrl+Z changes nothing; once it is
// switched back on, Ctrl+Z empties the text.
TEST_F(SpinTest, UndoFollowsTheEditorAndTheFilter) {
    TSpinEdit* edit = AddSpinEdit(u"");
    FocusAtEnd(edit);
    WS.TypeText(u"12");
    edit->SetEditorEnabled(false);
    EXPECT_FALSE(edit->GetCanUndo()) << "an editor switched off takes no undo";
    WS.PressKey('Z', {ssCtrl});
    EXPECT_EQ(edit->GetText(), u"12");
    edit->SetEditorEnabled(true);
    WS.PressKey('Z', {ssCtrl});
    EXPECT_EQ(edit->GetText(), u"");

    // A pasted letter left the text; undoing its deletion would bring it back.
    Clipboard()->SetAsText(u"x");
    WS.PressKey('V', {ssCtrl});
    WS.PressKey(VK_BACK);
    EXPECT_FALSE(edit->GetCanUndo());
}

}  // namespace
}  // namespace zelan::SmartSpin_ZEL_UNT
