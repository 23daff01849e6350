// Check boxes and radio buttons: toggling by mouse and Space with the order
// of the host's events, three states, radio groups per parent, the mark's
// side in both directions, the push button's keys, and form data.

#include <gtest/gtest.h>

#include <algorithm>

#include "framework/stdctrls/Button.h"
#include "framework/stdctrls/CheckBox.h"
#include "framework/stdctrls/RadioButton.h"
#include "tests/stdctrls/StdControlsTestSupport.h"

namespace zelan::ui_test {
namespace {

// A check control whose host events log into the fixture's log.
template <class T>
T* Logged(T* control, TLog& log) {
    // The name is copied into each handler, so entries carry the name the control had when Logged
    // ran. The handlers hold the log by reference, so it must outlive the control's events.
    const std::string name = Utf8(control->Name());
    // The state is read inside OnClick, so the entry shows the state after the toggle.
    control->SetOnClick([&log, control, name](TObject*) {
        log.push_back(name + ".OnClick:" + (control->GetChecked() ? "checked" : "unchecked"));
    });
    control->SetOnMouseDown([&log, name](TObject*, TMouseButton, TShiftState, int, int) { log.push_back(name + ".OnMouseDown"); });
    control->SetOnMouseUp([&log, name](TObject*, TMouseButton, TShiftState, int, int) { log.push_back(name + ".OnMouseUp"); });
    // Key handlers log the numeric key code; Space appears as 32.
    control->SetOnKeyDown([&log, name](TObject*, Word& key, TShiftState) { log.push_back(name + ".OnKeyDown:" + std::to_string(key)); });
    control->SetOnKeyPress([&log, name](TObject*, Char& key) { log.push_back(name + ".OnKeyPress:" + std::to_string(key)); });
    control->SetOnKeyUp([&log, name](TObject*, Word& key, TShiftState) { log.push_back(name + ".OnKeyUp:" + std::to_string(key)); });
    return control;
}

class CheckRadioTest : public UiTest {
protected:
    // Creates a T owned by the form, with its name as both name and caption. It is 120 by 17 at x
    // 10 and the given top, and parented to parent, which may be a panel.
    template <class T>
    T* Add(const char16_t* name, TWinControl* parent, int top) {
        auto* control = new T(Form);
        control->SetName(name);
        control->SetCaption(name);
        control->SetBounds(10, top, 120, 17);
        control->SetParent(parent);
        return control;
    }
};

// ---- Check box

TEST_F(CheckRadioTest, CheckBoxTogglesOnClickBeforeOnMouseUp) {
    auto* box = Logged(Add<TCheckBox>(u"Box", Form, 10), Log);
    // (5, 5) is on the mark and (60, 5) on the caption; both toggle.
    WS.Click(box, 5, 5);
    EXPECT_TRUE(box->GetChecked());
    EXPECT_TRUE(box->Focused()) << "a click focuses the check box";
    WS.Click(box, 60, 5);
    EXPECT_FALSE(box->GetChecked()) << "the caption is part of the button";
    EXPECT_EQ(Log, (TLog{"Box.OnMouseDown", "Box.OnClick:checked", "Box.OnMouseUp", "Box.OnMouseDown",
                         "Box.OnClick:unchecked", "Box.OnMouseUp"}));
}

TEST_F(CheckRadioTest, CheckBoxPressedWhileOverAndNoToggleWhenReleasedOutside) {
    auto* box = Add<TCheckBox>(u"Box", Form, 10);
    // Pressed follows whether the pointer is over the box while the button is held.
    WS.MouseDown(box, 5, 5);
    EXPECT_TRUE(box->Pressed());
    WS.MouseMove(box, 200, 5);
    EXPECT_FALSE(box->Pressed()) << "drawn up while the pointer is away";
    WS.MouseMove(box, 6, 5);
    EXPECT_TRUE(box->Pressed());
    // Releasing away from the box clears the press without a toggle or OnClick.
    WS.MouseUp(box, 300, 5);
    EXPECT_FALSE(box->Pressed());
    EXPECT_FALSE(box->GetChecked());
}

TEST_F(CheckRadioTest, CheckBoxTogglesWhenSpaceIsReleasedAfterTheHostsKeyEvents) {
    auto* box = Logged(Add<TCheckBox>(u"Box", Form, 10), Log);
    box->SetFocus();
    WS.KeyDown(VK_SPACE);
    EXPECT_TRUE(box->Pressed());
    EXPECT_FALSE(box->GetChecked()) << "nothing happens until the key comes up";
    WS.KeyChar(u' ');
    WS.KeyUp(VK_SPACE);
    EXPECT_TRUE(box->GetChecked());
    EXPECT_EQ(Log, (TLog{"Box.OnKeyDown:32", "Box.OnKeyPress:32", "Box.OnKeyUp:32", "Box.OnClick:checked"}));

    // A host that consumes the key release cancels the toggle; so does leaving.
    box->SetOnKeyUp([](TObject*, Word& key, TShiftState) { key = 0; });
    WS.PressKey(VK_SPACE);
    EXPECT_TRUE(box->GetChecked());
    TProbe* other = AddProbe(u"Other", Form, TRect{200, 10, 250, 30});
    // Without the consuming handler, only the focus leaving during the hold cancels the next
    // release.
    box->SetOnKeyUp(nullptr);
    WS.KeyDown(VK_SPACE);
    other->SetFocus();
    box->SetFocus();
    WS.KeyUp(VK_SPACE);
    EXPECT_TRUE(box->GetChecked());
    EXPECT_FALSE(box->Pressed());
}

TEST_F(CheckRadioTest, CheckBoxStatesAndOnClickFromCode) {
    auto* box = Logged(Add<TCheckBox>(u"Box", Form, 10), Log);
    box->SetAllowGrayed(true);
    // A click passes through the grayed state when that is allowed.
    const TCheckBoxState cycle[] = {cbGrayed, cbChecked, cbUnchecked, cbGrayed};
    for (TCheckBoxState expected : cycle) {
        WS.Click(box, 5, 5);
        EXPECT_EQ(box->GetState(), expected);
    }
    EXPECT_FALSE(box->GetChecked()) << "grayed is not checked";
    Log.clear();

    box->SetChecked(true);
    // The second call changes nothing, so it logs no OnClick.
    box->SetChecked(true);
    box->SetState(cbUnchecked);
    EXPECT_EQ(Log, (TLog{"Box.OnClick:checked", "Box.OnClick:unchecked"})) << "every change, and only a change";
}

TEST_F(CheckRadioTest, DisabledCheckBoxIgnoresTheMouse) {
    auto* box = Add<TCheckBox>(u"Box", Form, 10);
    box->SetEnabled(false);
    WS.Click(box, 5, 5);
    EXPECT_FALSE(box->GetChecked());
}

struct TSideCase {
    const char* Name;
    TBiDiMode BiDiMode;
    TAlignment Alignment;
    bool MarkAtLeft;
};

// Runs the side checks once for each TSideCase in the table below.
class CheckBoxSide : public CheckRadioTest, public ::testing::WithParamInterface<TSideCase> {};

TEST_P(CheckBoxSide, MarkAndCaptionSidesFollowAlignmentAndBiDiMode) {
    const TSideCase& c = GetParam();
    auto* box = Add<TCheckBox>(u"Box", Form, 10);
    box->SetBiDiMode(c.BiDiMode);
    box->SetAlignment(c.Alignment);
    box->SetChecked(true);
    const TCheckControl::TFaceLayout layout = box->FaceLayout();
    // The mark is MarkSize square at top 2, either at x 0 or flush with the 120-pixel width's
    // right edge.
    const int markLeft = c.MarkAtLeft ? 0 : 120 - TCheckControl::MarkSize;
    EXPECT_EQ(layout.Mark, Bounds(markLeft, 2, TCheckControl::MarkSize, TCheckControl::MarkSize));

    // The caption hugs the mark.
    const THeadlessCanvas& canvas = WS.Paint(Form);
    const TDrawOp* text = canvas.FindText(u"Box");
    ASSERT_NE(text, nullptr);
    const int gap = TCheckControl::MarkSpacing;
    // Text bounds are in form coordinates, so the box's x 10 is added. The caption starts or ends
    // one MarkSpacing gap past the mark.
    if (c.MarkAtLeft)
        EXPECT_EQ(text->Bounds.Left, 10 + TCheckControl::MarkSize + gap);
    else
        EXPECT_EQ(text->Bounds.Right, 10 + 120 - TCheckControl::MarkSize - gap);
    // The box is checked, so exactly one polyline, the tick, is drawn.
    EXPECT_EQ(canvas.Count(TDrawOpKind::Polyline), 1) << "the tick";
}

// The mark is at the left for left-to-right with taRightJustify and for right-to-left with
// taLeftJustify; the other two cases put it at the right. Test names come from Name.
INSTANTIATE_TEST_SUITE_P(CheckBox, CheckBoxSide,
                         ::testing::Values(TSideCase{"LtrDefault", bdLeftToRight, taRightJustify, true},
                                           TSideCase{"LtrCaptionFirst", bdLeftToRight, taLeftJustify, false},
                                           TSideCase{"RtlDefault", bdRightToLeft, taRightJustify, false},
                                           TSideCase{"RtlCaptionFirst", bdRightToLeft, taLeftJustify, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(CheckRadioTest, FocusedCheckBoxFramesItsCaption) {
    auto* box = Add<TCheckBox>(u"Box", Form, 10);
    EXPECT_EQ(WS.Paint(Form).Count(TDrawOpKind::FocusRect), 0);
    box->SetFocus();
    const THeadlessCanvas& canvas = WS.Paint(Form);
    const TDrawOp* text = canvas.FindText(u"Box");
    ASSERT_NE(text, nullptr);
    // The focus frame is the caption's text bounds grown by one pixel on each side.
    EXPECT_TRUE(canvas.HasFocusRect(Inflated(text->Bounds, 1, 1)));
}

// ---- Radio buttons

class RadioGroups : public CheckRadioTest {
protected:
    // Two panels side by side, with three radio buttons in First and two in Second. Each panel is
    // a separate group.
    RadioGroups() {
        First = AddPanel(u"First", Form, TRect{0, 0, 150, 100});
        Second = AddPanel(u"Second", Form, TRect{160, 0, 310, 100});
        A1 = Logged(Add<TRadioButton>(u"A1", First, 5), Log);
        A2 = Logged(Add<TRadioButton>(u"A2", First, 30), Log);
        A3 = Logged(Add<TRadioButton>(u"A3", First, 55), Log);
        B1 = Logged(Add<TRadioButton>(u"B1", Second, 5), Log);
        B2 = Logged(Add<TRadioButton>(u"B2", Second, 30), Log);
    }
    TWinControl* First;
    TWinControl* Second;
    TRadioButton *A1, *A2, *A3, *B1, *B2;
};

TEST_F(RadioGroups, CheckingOneUnchecksItsSiblingsOnly) {
    A1->SetChecked(true);
    B1->SetChecked(true);
    WS.Click(A2, 5, 5);
    EXPECT_FALSE(A1->GetChecked());
    EXPECT_TRUE(A2->GetChecked());
    EXPECT_FALSE(A3->GetChecked());
    EXPECT_TRUE(B1->GetChecked()) << "another parent is another group";

    B2->SetChecked(true);
    EXPECT_FALSE(B1->GetChecked());
    EXPECT_TRUE(A2->GetChecked());
    // OnClick only for the button that became checked.
    EXPECT_EQ(Log, (TLog{"A1.OnClick:checked", "B1.OnClick:checked", "A2.OnMouseDown", "A2.OnClick:checked",
                         "A2.OnMouseUp", "B2.OnClick:checked"}));
}

TEST_F(RadioGroups, ClickAndSpaceNeverUncheck) {
    WS.Click(A1, 5, 5);
    EXPECT_TRUE(A1->Focused()) << "a radio button takes the focus without a tab stop";
    WS.Click(A1, 5, 5);
    // Neither a click nor Space unchecks A1, and A1 logs OnClick only for the change from
    // unchecked.
    WS.PressKey(VK_SPACE);
    EXPECT_TRUE(A1->GetChecked());
    EXPECT_EQ(std::count(Log.begin(), Log.end(), "A1.OnClick:checked"), 1);

    A2->SetFocus();
    WS.PressKey(VK_SPACE);
    EXPECT_TRUE(A2->GetChecked());
    EXPECT_FALSE(A1->GetChecked());
}

TEST_F(RadioGroups, OnlyTheCheckedButtonIsATabStopAndArrowsCheckAsTheyMove) {
    A2->SetChecked(true);
    EXPECT_EQ((std::vector<bool>{A1->GetTabStop(), A2->GetTabStop(), A3->GetTabStop()}),
              (std::vector<bool>{false, true, false}));

    A2->SetFocus();
    // Down moves the focus to the next sibling and checks it. Two Ups from A3 pass A2 and reach
    // A1.
    WS.PressKey(VK_DOWN);
    EXPECT_EQ(FocusedName(), "A3");
    EXPECT_TRUE(A3->GetChecked());
    EXPECT_FALSE(A2->GetChecked());
    WS.PressKey(VK_UP);
    WS.PressKey(VK_UP);
    EXPECT_EQ(FocusedName(), "A1");
    EXPECT_TRUE(A1->GetChecked());

    // Focus that arrives otherwise chooses nothing.
    A3->SetFocus();
    EXPECT_FALSE(A3->GetChecked());
}

// ---- Push button

TEST_F(CheckRadioTest, ButtonClicksOnMouseSpaceAndEnterAndAsDefaultOrCancel) {
    auto* ok = Add<TButton>(u"Ok", Form, 10);
    auto* cancel = Add<TButton>(u"Cancel", Form, 40);
    TProbe* field = AddProbe(u"Field", Form, TRect{10, 80, 60, 100});
    int okClicks = 0;
    int cancelClicks = 0;
    ok->SetOnClick([&](TObject*) { ++okClicks; });
    cancel->SetOnClick([&](TObject*) { ++cancelClicks; });

    WS.Click(ok, 5, 5);
    EXPECT_EQ(okClicks, 1);
    WS.MouseDown(ok, 5, 5);
    // A release at y 500, outside the button, gives no click.
    WS.MouseUp(ok, 5, 500);
    EXPECT_EQ(okClicks, 1) << "released elsewhere";
    // The earlier click left ok focused, so Space and Enter each click it, bringing the count to
    // 3.
    WS.PressKey(VK_SPACE);
    WS.PressKey(VK_RETURN);
    EXPECT_EQ(okClicks, 3);

    field->SetFocus();
    // With the probe focused and no button marked Default or Cancel, Enter and Escape click
    // nothing.
    WS.PressKey(VK_RETURN);
    WS.PressKey(VK_ESCAPE);
    EXPECT_EQ(okClicks + cancelClicks, 3) << "neither is default or cancel yet";
    ok->SetDefault(true);
    cancel->SetCancel(true);
    // Enter now clicks the default button and Escape the cancel button.
    WS.PressKey(VK_RETURN);
    WS.PressKey(VK_ESCAPE);
    EXPECT_EQ(okClicks, 4);
    EXPECT_EQ(cancelClicks, 1);

    // Enter belongs to the focused button, not to the default one.
    cancel->SetFocus();
    WS.PressKey(VK_RETURN);
    EXPECT_EQ(okClicks, 4);
    EXPECT_EQ(cancelClicks, 2);
}

// ---- Form data

TEST_F(CheckRadioTest, FormDataRoundTrip) {
    auto* box = Add<TCheckBox>(u"Box", Form, 10);
    box->SetAllowGrayed(true);
    box->SetState(cbGrayed);
    box->SetAlignment(taLeftJustify);
    auto* on = Add<TCheckBox>(u"On", Form, 30);
    on->SetChecked(true);
    auto* radio = Add<TRadioButton>(u"Radio", Form, 50);
    radio->SetChecked(true);
    auto* button = Add<TButton>(u"Button", Form, 70);
    button->SetDefault(true);
    button->SetCancel(true);

    // ReadBack gives a form read back from Form's data. The controls below are looked up by name
    // in that copy.
    TForm* read = ReadBack(Form);
    ASSERT_NE(read, nullptr);
    auto* rBox = Named<TCheckBox>(read, u"Box");
    auto* rOn = Named<TCheckBox>(read, u"On");
    auto* rRadio = Named<TRadioButton>(read, u"Radio");
    auto* rButton = Named<TButton>(read, u"Button");
    ASSERT_TRUE(rBox && rOn && rRadio && rButton);
    EXPECT_EQ(rBox->GetState(), cbGrayed);
    EXPECT_TRUE(rBox->GetAllowGrayed());
    EXPECT_EQ(rBox->GetAlignment(), taLeftJustify);
    EXPECT_TRUE(rOn->GetChecked());
    EXPECT_TRUE(rRadio->GetChecked());
    // A checked radio button is a tab stop, so reading it back must keep TabStop true.
    EXPECT_TRUE(rRadio->GetTabStop());
    EXPECT_TRUE(rButton->GetDefault());
    EXPECT_TRUE(rButton->GetCancel());
    EXPECT_EQ(rButton->GetCaption(), u"Button");
}

}  // namespace
}  // namespace zelan::ui_test
