// The input dispatcher: key order, dialog keys, focus moves, the mouse and
// receivers freed while their own events run.

#include "framework/ui/Input.h"

#include <gtest/gtest.h>

#include "tests/ui/UiTestSupport.h"

namespace zelan::ui_test {
namespace {

using ::testing::ElementsAre;

// ---- Key order --------------------------------------------------------------------

// A control with its own key logic, run before or after the inherited
// handler (which raises the host's OnKeyDown / OnKeyPress).
class TOrderedKeys : public TProbe {
public:
    // Chooses whether the control's own key logic runs before or after the inherited TWinControl
    // handler, which raises the host's OnKeyDown or OnKeyPress. Both handlers get the same key by
    // reference, so a zero written by one is what the other sees.
    enum class TOrder { OwnFirst, InheritedFirst };
    using TProbe::TProbe;

    TOrder Order = TOrder::OwnFirst;
    // Own zeroes a key equal to this one. With the default 0, only a key that is already zero
    // matches, and zeroing it again changes nothing.
    Word ConsumesKey = 0;
    // Zero means OwnChar leaves the character as it came; any other value replaces it.
    Char ReplacesChar = 0;

protected:
    // Calls TWinControl::KeyDown directly rather than TProbe's, so no "Edit.KeyDown" entry appears
    // in the logs below; only Own and the host handler write them.
    void KeyDown(Word& Key, TShiftState Shift) override {
        if (Order == TOrder::OwnFirst) Own(Key);
        TWinControl::KeyDown(Key, Shift);
        if (Order == TOrder::InheritedFirst) Own(Key);
    }
    // Works like KeyDown for characters: OwnChar and the host's OnKeyPress share the Char by
    // reference, and whatever is left reaches the native part as "Edit.DefaultChar".
    void KeyPress(Char& Key) override {
        if (Order == TOrder::OwnFirst) OwnChar(Key);
        TWinControl::KeyPress(Key);
        if (Order == TOrder::InheritedFirst) OwnChar(Key);
    }

private:
    // Logs the key before it may be consumed, so each entry shows what arrived rather than what
    // was left.
    void Own(Word& key) {
        Log->push_back("own:" + std::to_string(key));
        if (key == ConsumesKey) key = 0;
    }
    // The log shows the character as received, e.g. 97 for 'a' even when it is then replaced by
    // 'b'.
    void OwnChar(Char& key) {
        Log->push_back("ownChar:" + std::to_string(key));
        if (ReplacesChar != 0) key = ReplacesChar;
    }
};

// One row of the KeyOrder table. Expected is the whole log produced by one F4 key down, after the
// focus entries have been cleared.
struct TKeyOrderCase {
    const char* Name;
    TOrderedKeys::TOrder Order;
    bool HostConsumes;
    std::vector<std::string> Expected;
};

// Runs the same test once per TKeyOrderCase row.
class KeyOrder : public UiTest, public ::testing::WithParamInterface<TKeyOrderCase> {};

TEST_P(KeyOrder, OwnLogicBeforeOrAfterTheHostsHandler) {
    const TKeyOrderCase& c = GetParam();
    auto* edit = new TOrderedKeys(Form);
    edit->SetName(u"Edit");
    edit->Log = &Log;
    edit->SetParent(Form);
    edit->Order = c.Order;
    edit->ConsumesKey = VK_F4;
    // The host's handler logs the key as it receives it and zeroes it when the row says the host
    // consumes it.
    edit->SetOnKeyDown([&](TObject*, Word& key, TShiftState) {
        Log.push_back("host:" + std::to_string(key));
        if (c.HostConsumes) key = 0;
    });
    edit->SetFocus();
    // Clears the entries that SetFocus produced, so only the key's path is compared.
    Log.clear();
    // Sends only a key down and no character. VK_F4 is 115.
    WS.KeyDown(VK_F4);
    // ConsumesKey is F4, so Own zeroes it in every row unless the host already has. The key
    // therefore ends at 0 in all four rows, and no DefaultKeyDown entry appears.
    EXPECT_EQ(Log, c.Expected);
}

// The test names come from each row's Name, e.g. KeyOrder/Table/OwnFirst.
INSTANTIATE_TEST_SUITE_P(
    Table, KeyOrder,
    ::testing::Values(
        // The control consumes F4 first: the host sees 0 and the native part nothing.
        TKeyOrderCase{"OwnFirst", TOrderedKeys::TOrder::OwnFirst, false, {"own:115", "host:0"}},
        TKeyOrderCase{"InheritedFirst", TOrderedKeys::TOrder::InheritedFirst, false, {"host:115", "own:115"}},
        // The host consumes it first: the control's own logic sees 0.
        TKeyOrderCase{"HostConsumesFirst", TOrderedKeys::TOrder::InheritedFirst, true, {"host:115", "own:0"}},
        TKeyOrderCase{"HostAfterOwn", TOrderedKeys::TOrder::OwnFirst, true, {"own:115", "host:0"}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(UiTest, UnconsumedKeysReachTheNativePartInClassicOrder) {
    TProbe* a = AddProbe(u"A");
    a->SetFocus();
    Log.clear();
    // 'X' is 88 on the key down. Without Shift the character is 'x', 120.
    WS.PressKey('X');
    // Key down, then the character (lower case without Shift), each reaching
    // the default handling after the control's own.
    EXPECT_THAT(Log, ElementsAre("A.KeyDown:88", "A.DefaultKeyDown:88", "A.KeyPress:120", "A.DefaultChar:120"));
}

// ReplacesChar turns 'a' into 'b' before the host's OnKeyPress runs. The host then cancels 'c' by
// setting it to 0.
TEST_F(UiTest, ACharacterCanBeReplacedOrCancelledBeforeTheNativePart) {
    auto* edit = new TOrderedKeys(Form);
    edit->SetName(u"Edit");
    edit->Log = &Log;
    edit->SetParent(Form);
    edit->ReplacesChar = u'b';
    edit->SetOnKeyPress([&](TObject*, Char& key) {
        Log.push_back("host:" + std::to_string(key));
        if (key == u'c') key = 0;
    });
    edit->SetFocus();
    Log.clear();
    // Trace: 'a' (97) is logged by OwnChar and replaced by 'b' (98). The host sees 98, and 98
    // reaches the native part.
    WS.KeyChar(u'a');
    EXPECT_THAT(Log, ElementsAre("ownChar:97", "host:98", "Edit.DefaultChar:98"));
    Log.clear();
    edit->ReplacesChar = u'c';
    WS.KeyChar(u'a');
    // With 'c' (99) the host writes 0, so no DefaultChar entry follows.
    EXPECT_THAT(Log, ElementsAre("ownChar:97", "host:99"));
}

TEST_F(UiTest, KeyPreviewLetsTheFormSeeKeysFirst) {
    TProbe* a = AddProbe(u"A");
    a->SetOnKeyDown([&](TObject*, Word& key, TShiftState) { Log.push_back("A.OnKeyDown:" + std::to_string(key)); });
    Form->SetOnKeyDown([&](TObject*, Word& key, TShiftState) {
        Log.push_back("Form.OnKeyDown:" + std::to_string(key));
        if (key == VK_F2) key = 0;
    });
    Form->SetOnKeyPress([&](TObject*, Char& key) { Log.push_back("Form.OnKeyPress:" + std::to_string(key)); });
    a->SetFocus();
    Log.clear();

    // VK_F3 is 114. With KeyPreview off, Form.OnKeyDown is never called.
    WS.KeyDown(VK_F3);
    EXPECT_THAT(Log, ElementsAre("A.KeyDown:114", "A.OnKeyDown:114", "A.DefaultKeyDown:114"))
        << "without KeyPreview the form sees nothing";

    Form->SetKeyPreview(true);
    Log.clear();
    WS.KeyDown(VK_F3);
    // The form zeroes F2 (113) in its preview, so A logs nothing for it.
    WS.KeyDown(VK_F2);
    // 'z' (122) is seen by Form.OnKeyPress before A's KeyPress.
    WS.KeyChar(u'z');
    EXPECT_THAT(Log, ElementsAre("Form.OnKeyDown:114", "A.KeyDown:114", "A.OnKeyDown:114", "A.DefaultKeyDown:114",
                                 "Form.OnKeyDown:113", "Form.OnKeyPress:122", "A.KeyPress:122", "A.DefaultChar:122"));
}

TEST_F(UiTest, ControlKeyStateIsWhatTheEventsLeft) {
    TProbe* a = AddProbe(u"A");
    a->SetFocus();
    TShiftState seen;
    a->SetOnKeyDown([&](TObject*, Word&, TShiftState shift) { seen = shift; });
    // Ctrl goes down first and stays down while 'C' is pressed, as in a real Ctrl+C.
    WS.KeyDown(VK_CONTROL, {ssCtrl});
    WS.KeyDown('C', {ssCtrl});
    // A negative GetKeyState means the key is down, by the Windows convention.
    EXPECT_LT(GetKeyState(VK_CONTROL), 0);
    EXPECT_EQ(seen, TShiftState{ssCtrl});
    EXPECT_EQ(KeyboardStateToShiftState(), TShiftState{ssCtrl});
    WS.KeyUp('C', {ssCtrl});
    // Ctrl is released without ssCtrl, after which both the key state and the shift state read as
    // up.
    WS.KeyUp(VK_CONTROL);
    EXPECT_GE(GetKeyState(VK_CONTROL), 0);
    EXPECT_TRUE(KeyboardStateToShiftState().Empty());
}

// ---- Dialog keys and tab order ------------------------------------------------------------

struct TTabCase {
    // Which case this is, used as the test name.
    const char* Name;
    // The keys pressed in turn, each with its shift state.
    std::vector<std::pair<Word, TShiftState>> Keys;
    std::vector<std::string> Focus;  // after each key
};

// Sibling order on the form: A, Disabled, Hidden, NoStop, E, Panel (holding F), then HiddenPanel
// (holding InsideHidden). Focus starts on A.
class TabOrder : public UiTest, public ::testing::WithParamInterface<TTabCase> {
protected:
    TabOrder() {
        A = AddProbe(u"A");
        AddProbe(u"Disabled")->SetEnabled(false);
        AddProbe(u"Hidden")->SetVisible(false);
        AddProbe(u"NoStop")->SetTabStop(false);
        E = AddProbe(u"E");
        TWinControl* panel = AddPanel(u"Panel", Form, TRect{0, 100, 200, 200});
        AddProbe(u"F", panel);
        TWinControl* hiddenPanel = AddPanel(u"HiddenPanel", Form, TRect{0, 200, 200, 250});
        AddProbe(u"InsideHidden", hiddenPanel);
        // Hidden after its child is added, so InsideHidden is visible itself but unreachable
        // through its parent.
        hiddenPanel->SetVisible(false);
        A->SetFocus();
    }
    TProbe* A;
    TProbe* E;
};

TEST_P(TabOrder, MovesInTabOrderSkippingWhatCannotTakeTheFocus) {
    std::vector<std::string> focus;
    for (const auto& [key, shift] : GetParam().Keys) {
        WS.PressKey(key, shift);
        focus.push_back(FocusedName());
    }
    EXPECT_EQ(focus, GetParam().Focus);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TabOrder,
    ::testing::Values(TTabCase{"Forward", {{VK_TAB, {}}, {VK_TAB, {}}, {VK_TAB, {}}}, {"E", "F", "A"}},
                      TTabCase{"Backward", {{VK_TAB, {ssShift}}, {VK_TAB, {ssShift}}}, {"F", "E"}},
                      // Ctrl+Tab and Alt+Tab are no dialog keys.
                      TTabCase{"WithCtrlOrAlt", {{VK_TAB, {ssCtrl}}, {VK_TAB, {ssAlt}}}, {"A", "A"}},
                      // Arrows move among the siblings, tab stop or not, disabled and hidden ones skipped.
                      TTabCase{"Arrows", {{VK_DOWN, {}}, {VK_RIGHT, {}}, {VK_UP, {}}, {VK_LEFT, {}}},
                               {"NoStop", "E", "NoStop", "A"}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(UiTest, TabOrderPropertyRearrangesTheTraversal) {
    TProbe* a = AddProbe(u"A");
    TProbe* b = AddProbe(u"B");
    TProbe* c = AddProbe(u"C");
    // Moving C to 0 shifts A to 1 and B to 2. Tab from A therefore reaches B, then wraps to C.
    c->SetTabOrder(0);
    EXPECT_EQ(c->GetTabOrder(), 0);
    EXPECT_EQ(a->GetTabOrder(), 1);
    EXPECT_EQ(b->GetTabOrder(), 2);
    a->SetFocus();
    WS.PressKey(VK_TAB);
    EXPECT_EQ(FocusedName(), "B");
    WS.PressKey(VK_TAB);
    EXPECT_EQ(FocusedName(), "C");
}

TEST_F(UiTest, AControlThatWantsAKeyGetsItAsAnOrdinaryKey) {
    TProbe* a = AddProbe(u"A");
    AddProbe(u"B");
    // With these codes, Down and Tab reach A as ordinary keys and the focus stays. Down (40)
    // yields no character, while Tab (9) yields character 9.
    a->DialogCode = DLGC_WANTARROWS | DLGC_WANTTAB;
    a->SetFocus();
    Log.clear();
    WS.PressKey(VK_DOWN);
    WS.PressKey(VK_TAB);
    EXPECT_EQ(FocusedName(), "A");
    EXPECT_THAT(Log, ElementsAre("A.KeyDown:40", "A.DefaultKeyDown:40", "A.KeyDown:9", "A.DefaultKeyDown:9",
                                 "A.KeyPress:9", "A.DefaultChar:9"));
}

TEST_F(UiTest, ADialogKeyThatMovedTheFocusTypesNothing) {
    AddProbe(u"A")->SetFocus();
    AddProbe(u"B");
    Log.clear();
    // A Tab that moves the focus is swallowed. The log shows only the focus change.
    WS.PressKey(VK_TAB);
    EXPECT_EQ(FocusedName(), "B");
    // No key down and no Tab character reach either control.
    EXPECT_THAT(Log, ElementsAre("A.KillFocus", "A.Exit", "B.Enter", "B.SetFocus"));
}

TEST_F(UiTest, EnterAndEscapeAreDialogKeysOnlyWhenSomeControlClaimsThem) {
    TProbe* edit = AddProbe(u"Edit");
    TProbe* button = AddProbe(u"Button");
    // Only Return is claimed. Escape has no claimant and reaches Edit as an ordinary key, 27,
    // along with its character.
    button->ClaimsDialogKey = VK_RETURN;
    edit->SetFocus();
    Log.clear();
    WS.PressKey(VK_RETURN);
    WS.PressKey(VK_ESCAPE);
    // Return (13) goes to Button.DialogKey, and Edit logs nothing for it.
    EXPECT_THAT(Log, ElementsAre("Button.DialogKey:13", "Edit.KeyDown:27", "Edit.DefaultKeyDown:27",
                                 "Edit.KeyPress:27", "Edit.DefaultChar:27"));
    Log.clear();
    // DLGC_WANTALLKEYS lets Edit keep Return even though Button claims it.
    edit->DialogCode = DLGC_WANTALLKEYS;
    WS.PressKey(VK_RETURN);
    EXPECT_THAT(Log, ElementsAre("Edit.KeyDown:13", "Edit.DefaultKeyDown:13", "Edit.KeyPress:13",
                                 "Edit.DefaultChar:13"));
}

// ---- Focus ------------------------------------------------------------------------------------

TEST_F(UiTest, FocusMovesRunExitBeforeEntryThroughTheParents) {
    TProbe* a = AddProbe(u"A");
    // A TProbe used as a container logs its own Enter and Exit, so the log shows the parent chain.
    // TabStop is off so it is not a stop itself.
    auto* panel = new TProbe(Form);  // a container that logs its own entry and exit
    panel->SetName(u"Panel");
    panel->Log = &Log;
    panel->SetTabStop(false);
    panel->SetBoundsRect(TRect{0, 50, 200, 150});
    panel->SetParent(Form);
    TProbe* c = AddProbe(u"C", panel);
    a->SetOnExit([&](TObject*) { Log.push_back("A.OnExit"); });
    c->SetOnEnter([&](TObject*) { Log.push_back("C.OnEnter"); });

    a->SetFocus();
    Log.clear();
    c->SetFocus();
    // A's exit, including its OnExit, runs before any entry. Panel is entered before C, and C's
    // SetFocus comes last.
    EXPECT_THAT(Log, ElementsAre("A.KillFocus", "A.Exit", "A.OnExit", "Panel.Enter", "C.Enter", "C.OnEnter",
                                 "C.SetFocus"));
    Log.clear();
    a->SetFocus();
    // Going back, C exits before its parent Panel, and then A is entered.
    EXPECT_THAT(Log, ElementsAre("C.KillFocus", "C.Exit", "Panel.Exit", "A.Enter", "A.SetFocus"));
    EXPECT_TRUE(a->Focused());
    EXPECT_FALSE(c->Focused());
}

TEST_F(UiTest, EntryKnowsWhetherTheLeftButtonIsDown) {
    TProbe* a = AddProbe(u"A", nullptr, TRect{0, 0, 50, 20});
    TProbe* b = AddProbe(u"B", nullptr, TRect{0, 30, 50, 50});
    a->SetFocus();
    // The click enters B while the left button is down.
    WS.Click(b, 5, 5);
    EXPECT_EQ(FocusedName(), "B");
    EXPECT_TRUE(b->LeftButtonAtEntry);
    WS.PressKey(VK_TAB);
    // Two Tabs go B to A and back to B, so this time B is entered with no button down.
    WS.PressKey(VK_TAB);
    EXPECT_EQ(FocusedName(), "B");
    EXPECT_FALSE(b->LeftButtonAtEntry);
}

TEST_F(UiTest, SetFocusRefusesWhatCannotTakeTheFocus) {
    TProbe* a = AddProbe(u"A");
    a->SetEnabled(false);
    EXPECT_THROW(a->SetFocus(), EInvalidOperation);
    // Created without a parent, it cannot take the focus, and SetFocus throws as it does for the
    // disabled A.
    auto* orphan = new TProbe(Form);
    EXPECT_FALSE(orphan->CanFocus());
    EXPECT_THROW(orphan->SetFocus(), EInvalidOperation);
}

TEST_F(UiTest, HidingTheFocusedControlRunsItsExitAndLeavesTheFocusWithTheForm) {
    TProbe* a = AddProbe(u"A");
    a->SetFocus();
    Log.clear();
    a->SetVisible(false);
    EXPECT_THAT(Log, ElementsAre("A.KillFocus", "A.Exit"));
    EXPECT_EQ(Screen->ActiveControl(), nullptr);
    // The log is unchanged, so the key did not reach A.
    WS.KeyDown(VK_F5);  // goes to the form now, not to the hidden control
    EXPECT_THAT(Log, ElementsAre("A.KillFocus", "A.Exit"));
}

// ---- Mouse --------------------------------------------------------------------------------------

TEST_F(UiTest, APressCapturesTheMouseAndAClickNeedsTheReleaseOverTheControl) {
    TProbe* a = AddProbe(u"A", nullptr, TRect{10, 10, 60, 30});
    TProbe* b = AddProbe(u"B", nullptr, TRect{10, 50, 60, 70});
    a->SetTabStop(false);
    b->SetTabStop(false);
    WS.MouseDown(a, 5, 5);
    EXPECT_TRUE(a->MouseCapture());
    // B's (5, 5) lies at form (15, 55). In A's client area, whose origin is (10, 10), that is (5,
    // 45), the value logged below.
    WS.MouseUp(b, 5, 5);  // released over B: A holds the capture and gets it, outside its client area
    EXPECT_FALSE(a->MouseCapture());
    // (49, 19) is A's bottom-right pixel in a 50 by 20 control, so the release is over A and Click
    // fires between down and up.
    WS.Click(a, 49, 19);
    EXPECT_THAT(Log, ElementsAre("A.MouseDown:5,5", "A.MouseUp:5,45", "A.MouseDown:49,19", "A.Click",
                                 "A.MouseUp:49,19"));
}

TEST_F(UiTest, WithoutCaptureAReleaseElsewhereIsNoClick) {
    TProbe* a = AddProbe(u"A", nullptr, TRect{10, 10, 60, 30});
    TProbe* b = AddProbe(u"B", nullptr, TRect{10, 50, 60, 70});
    for (TProbe* p : {a, b}) {
        p->SetTabStop(false);
        // Removes csCaptureMouse, so a press no longer holds the mouse for the pressed control.
        p->SetControlStyle(p->ControlStyle() - TControlStyle{csCaptureMouse});
    }
    WS.MouseDown(a, 5, 5);
    // Without capture, the release goes to B, the control under the pointer, and A gets no Click.
    WS.MouseUp(b, 5, 5);
    WS.MouseUp(a, 5, 5);  // a stray release on A after all: its press was cancelled
    EXPECT_THAT(Log, ElementsAre("A.MouseDown:5,5", "B.MouseUp:5,5", "A.MouseUp:5,5"));
}

TEST_F(UiTest, DoubleClickRaisesOneClickAndOneDoubleClick) {
    TProbe* a = AddProbe(u"A");
    a->SetTabStop(false);
    a->SetOnDblClick([&](TObject*) { Log.push_back("A.OnDblClick"); });
    WS.DblClick(a, 3, 3);
    // Only the first press makes a Click. The second press follows OnDblClick and logs only down
    // and up.
    EXPECT_THAT(Log, ElementsAre("A.MouseDown:3,3", "A.Click", "A.MouseUp:3,3", "A.OnDblClick", "A.MouseDown:3,3",
                                 "A.MouseUp:3,3"));
}

TEST_F(UiTest, TheMouseSkipsDisabledAndHiddenControls) {
    TProbe* under = AddProbe(u"Under", nullptr, TRect{0, 0, 100, 100});
    TProbe* disabled = AddProbe(u"Disabled", under, TRect{0, 0, 50, 50});
    TProbe* hidden = AddProbe(u"Hidden", under, TRect{50, 0, 100, 50});
    under->SetTabStop(false);
    disabled->SetEnabled(false);
    hidden->SetVisible(false);
    // (10, 10) lies in the disabled child and (60, 10) in the hidden one. Both events go to Under.
    WS.Click(under, 10, 10);
    WS.Click(under, 60, 10);
    EXPECT_THAT(Log, ElementsAre("Under.MouseDown:10,10", "Under.Click", "Under.MouseUp:10,10",
                                 "Under.MouseDown:60,10", "Under.Click", "Under.MouseUp:60,10"));
}

// Wheel messages as the control's window procedure receives them.
struct TWheelRecord {
    // WM_MOUSEWHEEL or WM_MOUSEHWHEEL.
    UINT Msg;
    // The MK_ key-state flags from the message's WParam.
    std::uint16_t Keys;
    int Delta;
    // The pointer in screen coordinates, taken from LParam.
    TPoint Screen;
};

TEST_F(UiTest, WheelMessagesCarryTheKeyStateWordAndTheDelta) {
    TProbe* box = AddProbe(u"Box", nullptr, TRect{10, 10, 110, 110});
    std::vector<TWheelRecord> seen;
    const TControl::TWindowProc original = box->WindowProc();
    // Records each wheel message, then passes every message to the saved procedure so normal
    // handling goes on.
    box->SetWindowProc([&](TMessage& m) {
        if (m.Msg == WM_MOUSEWHEEL || m.Msg == WM_MOUSEHWHEEL)
            seen.push_back({m.Msg, KeyStateOf(m.WParam), WheelDeltaOf(m.WParam), LParamToPoint(m.LParam)});
        original(m);
    });
    // -WHEEL_DELTA is -120, one notch towards the user.
    WS.Wheel(box, 5, 6, -WHEEL_DELTA);
    WS.Wheel(box, 5, 6, WHEEL_DELTA, {ssCtrl, ssShift});
    // Holding the left button down makes the third record carry MK_LBUTTON.
    WS.MouseDown(box, 5, 6);
    WS.Wheel(box, 5, 6, 240, {}, TWheelAxis::Horizontal);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].Msg, WM_MOUSEWHEEL);
    EXPECT_EQ(seen[0].Keys, 0);
    EXPECT_EQ(seen[0].Delta, -120);
    // The expectation places the form's client origin at screen (100, 50). Box's (5, 6) is
    // therefore (115, 66).
    EXPECT_EQ(seen[0].Screen, (TPoint{100 + 10 + 5, 50 + 10 + 6}));
    EXPECT_EQ(seen[1].Keys, MK_CONTROL | MK_SHIFT);
    EXPECT_EQ(seen[1].Delta, 120);
    EXPECT_EQ(seen[2].Msg, WM_MOUSEHWHEEL);
    EXPECT_EQ(seen[2].Keys, MK_LBUTTON);
    EXPECT_EQ(seen[2].Delta, 240);
}

TEST_F(UiTest, AnUnhandledWheelGoesOnToTheParent) {
    TWinControl* panel = AddPanel(u"Panel", Form, TRect{0, 0, 200, 200});
    TProbe* child = AddProbe(u"Child", panel, TRect{10, 10, 50, 50});
    bool childHandles = false;
    child->SetOnMouseWheel([&](TObject*, TShiftState, int, TPoint, bool& handled) {
        Log.push_back("Child.OnMouseWheel");
        // The first wheel is left unhandled, so it goes on to Panel. A negative delta raises
        // OnMouseWheelDown with the Ctrl state kept.
        handled = childHandles;
    });
    panel->SetOnMouseWheelDown([&](TObject*, TShiftState shift, TPoint, bool& handled) {
        Log.push_back(shift.Contains(ssCtrl) ? "Panel.Down+Ctrl" : "Panel.Down");
        handled = true;
    });
    WS.Wheel(child, 1, 1, -WHEEL_DELTA, {ssCtrl});
    childHandles = true;
    // Handled by the child this time, so Panel logs nothing.
    WS.Wheel(child, 1, 1, -WHEEL_DELTA);
    EXPECT_THAT(Log, ElementsAre("Child.OnMouseWheel", "Panel.Down+Ctrl", "Child.OnMouseWheel"));
}

TEST_F(UiTest, MouseEnterAndLeaveFollowThePointer) {
    TProbe* a = AddProbe(u"A", nullptr, TRect{0, 0, 50, 50});
    TProbe* b = AddProbe(u"B", nullptr, TRect{60, 0, 110, 50});
    for (TProbe* p : {a, b}) {
        const TControl::TWindowProc original = p->WindowProc();
        // The log is captured by reference. p and original are copied because the loop variables
        // go out of scope before the messages come.
        p->SetWindowProc([&log = Log, p, original](TMessage& m) {
            if (m.Msg == CM_MOUSEENTER || m.Msg == CM_MOUSELEAVE)
                log.push_back(Utf8(p->Name()) + (m.Msg == CM_MOUSEENTER ? ".Enter" : ".Leave"));
            original(m);
        });
    }
    WS.MouseMove(a, 1, 1);
    // Moving within A raises no second Enter.
    WS.MouseMove(a, 2, 2);
    WS.MouseMove(b, 1, 1);
    EXPECT_THAT(Log, ElementsAre("A.Enter", "A.Leave", "B.Enter"));
}

TEST_F(UiTest, ThePointerTakesTheCursorOfTheControlUnderIt) {
    TWinControl* panel = AddPanel(u"Panel", Form, TRect{0, 0, 200, 100});
    TProbe* plain = AddProbe(u"Plain", panel, TRect{0, 0, 50, 50});
    TProbe* link = AddProbe(u"Link", panel, TRect{60, 0, 110, 50});
    panel->SetCursor(crHandPoint);
    link->SetCursor(crIBeam);
    WS.MouseMove(link, 1, 1);
    EXPECT_EQ(WS.WindowOf(Form)->Cursor(), crIBeam);
    WS.MouseMove(plain, 1, 1);
    // Plain has no cursor of its own, so crHandPoint comes from Panel. Link's crIBeam overrides
    // Panel's.
    EXPECT_EQ(WS.WindowOf(Form)->Cursor(), crHandPoint) << "a control without its own takes its parent's";
}

// ---- Receivers freed during dispatch (ASan watches these) ----------------------------------------

TEST_F(UiTest, AControlFreedByItsOwnKeyHandlerIsNotTouchedAgain) {
    TProbe* a = AddProbe(u"A");
    a->SetFocus();
    // The handler frees its own control in the middle of the key down, so no KeyPress or
    // DefaultChar may follow.
    a->SetOnKeyDown([a](TObject*, Word&, TShiftState) { delete a; });
    WS.PressKey('Q');
    // A was the form's only control. Freeing it leaves no child and no active control.
    EXPECT_EQ(Form->ControlCount(), 0);
    EXPECT_EQ(Screen->ActiveControl(), nullptr);
}

TEST_F(UiTest, AControlFreedByItsClickHandlerIsNotTouchedAgain) {
    TProbe* a = AddProbe(u"A");
    a->SetOnClick([a](TObject*) { delete a; });
    WS.Click(a, 1, 1);
    EXPECT_EQ(Form->ControlCount(), 0);
    // The control freed during the click does not keep the mouse capture.
    EXPECT_EQ(GetCaptureControl(), nullptr);
}

TEST_F(UiTest, AFocusTargetFreedByTheOldControlsExitStopsTheMove) {
    TProbe* a = AddProbe(u"A");
    TProbe* b = AddProbe(u"B");
    a->SetFocus();
    // A's exit frees the focus target itself. SetFocus must stop without throwing and leave no
    // control active.
    a->SetOnExit([b](TObject*) { delete b; });
    EXPECT_NO_THROW(b->SetFocus());
    EXPECT_EQ(Form->ControlCount(), 1);
    EXPECT_EQ(Screen->ActiveControl(), nullptr);
}

TEST_F(UiTest, AnExitHandlerMayMoveTheFocusElsewhere) {
    TProbe* a = AddProbe(u"A");
    TProbe* b = AddProbe(u"B");
    TProbe* c = AddProbe(u"C");
    a->SetFocus();
    // Redirecting the focus from OnExit wins: B is never entered, and the log shows no entry for
    // B.
    a->SetOnExit([c](TObject*) { c->SetFocus(); });
    Log.clear();
    b->SetFocus();
    EXPECT_EQ(FocusedName(), "C");
    EXPECT_THAT(Log, ElementsAre("A.KillFocus", "A.Exit", "C.Enter", "C.SetFocus"));
}

}  // namespace
}  // namespace zelan::ui_test
