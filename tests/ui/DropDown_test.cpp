// The drop-down host: placement, the focus staying in the owner, each close
// reason, the close latch and the keys routed to the content.

#include "framework/ui/DropDown.h"

#include <memory>

#include "tests/ui/UiTestSupport.h"

namespace zelan::ui_test {
namespace {

using ::testing::ElementsAre;

// ---- Placement -----------------------------------------------------------------------------

struct TPlaceCase {
    const char* name;
    TRect anchor;
    TSize size;
    bool rightAligned;
    TRect expected;
    bool above;
};

TEST(DropDownPlace, BelowAboveAndInsideTheWorkArea) {
    const TRect work{0, 0, 1024, 768};
    const TPlaceCase cases[] = {
        {"room below", {100, 100, 200, 121}, {150, 200}, false, {100, 121, 250, 321}, false},
        {"right to left: right edges meet", {300, 100, 400, 121}, {150, 200}, true, {250, 121, 400, 321}, false},
        {"no room below, room above", {100, 600, 200, 621}, {150, 200}, false, {100, 400, 250, 600}, true},
        {"exactly fits below", {100, 547, 200, 568}, {150, 200}, false, {100, 568, 250, 768}, false},
        {"room on neither side, more above: clamped to the top", {100, 500, 200, 521}, {150, 700}, false,
         {100, 0, 250, 700}, true},
        {"room on neither side, more below: clamped to the bottom", {100, 100, 200, 121}, {150, 700}, false,
         {100, 68, 250, 768}, false},
        {"past the right edge: moved left", {950, 100, 1020, 121}, {150, 100}, false, {874, 121, 1024, 221}, false},
        {"right to left past the left edge: moved right", {0, 100, 60, 121}, {150, 100}, true, {0, 121, 150, 221},
         false},
    };
    for (const TPlaceCase& c : cases) {
        bool above = !c.above;
        EXPECT_EQ(TDropDown::Place(c.anchor, c.size, work, c.rightAligned, above), c.expected) << c.name;
        EXPECT_EQ(above, c.above) << c.name;
    }
}

// ---- The host on a form ------------------------------------------------------------------------

class DropDownTest : public UiTest {
protected:
    DropDownTest() {
        Owner = AddProbe(u"Owner", nullptr, TRect{10, 10, 110, 31});
        Other = AddProbe(u"Other", nullptr, TRect{10, 100, 110, 121});
        Host = std::make_unique<TDropDown>(*Owner);
        Content = new TProbe(Host->Form());
        Content->SetName(u"Content");
        Content->Log = &Log;
        Host->SetContent(Content);
        Host->SetOnCloseUp([this](TDropDownCloseReason why) { Reasons.push_back(why); });
        Owner->SetFocus();
        Log.clear();
    }
    ~DropDownTest() override { Host.reset(); }

    void Open() { ASSERT_TRUE(Host->Open(TSize{150, 120})); }

    TProbe* Owner;
    TProbe* Other;
    TProbe* Content;
    std::unique_ptr<TDropDown> Host;
    std::vector<TDropDownCloseReason> Reasons;
};

TEST_F(DropDownTest, ShowsBelowTheOwnerWithoutTakingTheFocus) {
    Open();
    TCustomForm* popup = Host->Form();
    // The owner is at (110, 60) on the screen: the form's client area starts at (100, 50).
    EXPECT_EQ(Host->Bounds(), (TRect{110, 81, 260, 201}));
    EXPECT_EQ(popup->BoundsRect(), Host->Bounds());
    EXPECT_EQ(Content->BoundsRect(), (TRect{0, 0, 150, 120}));
    THeadlessWindow* window = WS.WindowOf(popup);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->Visible());
    EXPECT_EQ(window->ActivateRequests(), 0);
    EXPECT_EQ(window->Params().Frame, TWindowFrame::None);
    EXPECT_TRUE(window->Params().DropShadow);
    EXPECT_TRUE(window->Params().StayOnTop);
    EXPECT_EQ(window->Params().Owner, Form->NativeWindow());
    EXPECT_EQ(Screen->ActiveForm(), Form);
    EXPECT_EQ(FocusedName(), "Owner");
    EXPECT_TRUE(Log.empty()) << Log.front();
}

TEST_F(DropDownTest, GoesAboveAndRightAlignsOnTheOwnersDisplay) {
    // Two displays side by side; the form sits on the right one, near its bottom.
    WS.SetWorkAreas({TRect{0, 0, 1024, 768}, TRect{1024, 0, 2048, 700}});
    Form->SetBounds(1030, 550, 400, 140);
    Owner->SetBiDiMode(bdRightToLeft);
    Open();
    // The owner: (1040, 560) to (1140, 581); no room below 581 + 120 > 700.
    EXPECT_TRUE(Host->DroppedAbove());
    EXPECT_EQ(Host->Bounds(), (TRect{1024, 440, 1174, 560}));  // right edge at 1140 would leave the display
    Owner->SetBounds(200, 10, 100, 21);
    Open();
    EXPECT_EQ(Host->Bounds(), (TRect{1180, 440, 1330, 560}));
    EXPECT_EQ(Host->Form()->GetBiDiMode(), bdRightToLeft);
}

TEST_F(DropDownTest, EscClosesAndGoesNoFurther) {
    Open();
    WS.PressKey(VK_ESCAPE);
    EXPECT_THAT(Reasons, ElementsAre(dcCancel));
    EXPECT_FALSE(Host->IsOpen());
    EXPECT_FALSE(WS.WindowOf(Host->Form())->Visible());
    // Neither the key nor its character reached the owner; only the release did.
    EXPECT_THAT(Log, ElementsAre());
    // Closed, Esc is the owner's again.
    WS.PressKey(VK_ESCAPE);
    EXPECT_THAT(Log, ElementsAre("Owner.KeyDown:27", "Owner.DefaultKeyDown:27", "Owner.KeyPress:27",
                                 "Owner.DefaultChar:27"));
}

TEST_F(DropDownTest, RoutesItsKeysToTheContent) {
    Owner->DialogCode = DLGC_WANTARROWS;  // an edit keeps its arrows
    Open();
    for (const Word key : {VK_DOWN, VK_UP, VK_NEXT, VK_PRIOR}) WS.PressKey(key);
    WS.PressKey(VK_RETURN);
    EXPECT_THAT(Log, ElementsAre("Content.KeyDown:40", "Content.DefaultKeyDown:40", "Content.KeyDown:38",
                                 "Content.DefaultKeyDown:38", "Content.KeyDown:34", "Content.DefaultKeyDown:34",
                                 "Content.KeyDown:33", "Content.DefaultKeyDown:33", "Content.KeyDown:13",
                                 "Content.DefaultKeyDown:13"));
    Log.clear();
    // Keys not routed, and routed keys with Alt, stay with the owner; so does typing.
    WS.PressKey(VK_LEFT);
    WS.PressKey(VK_DOWN, {ssAlt});
    WS.TypeText(u"a");
    EXPECT_THAT(Log, ElementsAre("Owner.KeyDown:37", "Owner.DefaultKeyDown:37", "Owner.KeyDown:40",
                                 "Owner.KeyDown:65", "Owner.DefaultKeyDown:65", "Owner.KeyPress:97",
                                 "Owner.DefaultChar:97"));
    Log.clear();
    // A different set, and keys sent by hand.
    Host->SetRoutedKeys({VK_LEFT});
    WS.PressKey(VK_LEFT);
    WS.PressKey(VK_DOWN);
    EXPECT_TRUE(Host->RouteChar(u'5'));
    EXPECT_THAT(Log, ElementsAre("Content.KeyDown:37", "Content.DefaultKeyDown:37", "Owner.KeyDown:40",
                                 "Owner.DefaultKeyDown:40", "Content.KeyPress:53", "Content.DefaultChar:53"));
    EXPECT_TRUE(Host->IsOpen());
    Host->Close(dcAccept);
    EXPECT_FALSE(Host->RouteKey(VK_DOWN));
    EXPECT_THAT(Reasons, ElementsAre(dcAccept));
}

TEST_F(DropDownTest, PressesOnThePopupAndTheOwnerKeepItOpenAndTheFocusInTheOwner) {
    Open();
    WS.Click(Content, 5, 5);
    WS.Click(Owner, 5, 5);
    EXPECT_TRUE(Host->IsOpen());
    EXPECT_TRUE(Reasons.empty());
    EXPECT_EQ(Screen->ActiveForm(), Form);
    EXPECT_EQ(FocusedName(), "Owner");
    EXPECT_EQ(WS.WindowOf(Host->Form())->ActivateRequests(), 0);
    EXPECT_THAT(Log, ElementsAre("Content.MouseDown:5,5", "Content.Click", "Content.MouseUp:5,5",
                                 "Owner.MouseDown:5,5", "Owner.Click", "Owner.MouseUp:5,5"));
}

TEST_F(DropDownTest, APressOutsideClosesAndGoesOn) {
    Open();
    WS.Click(Other, 5, 5);
    // Closed before the press focused the other control: one close, for the press.
    EXPECT_THAT(Reasons, ElementsAre(dcPressOutside));
    EXPECT_EQ(FocusedName(), "Other");
    EXPECT_EQ(Log.front(), "Owner.KillFocus");
    // A press on the form itself, away from every control.
    Owner->SetFocus();
    Open();
    WS.Click(Form, 300, 250);
    EXPECT_THAT(Reasons, ElementsAre(dcPressOutside, dcPressOutside));
}

TEST_F(DropDownTest, ClosesWhenTheOwnerLosesTheFocusOrTheApplicationItsActivation) {
    Open();
    WS.PressKey(VK_TAB);
    EXPECT_THAT(Reasons, ElementsAre(dcFocusLost));
    EXPECT_EQ(FocusedName(), "Other");

    Owner->SetFocus();
    Open();
    Owner->SetVisible(false);
    EXPECT_THAT(Reasons, ElementsAre(dcFocusLost, dcFocusLost));

    Owner->SetVisible(true);
    Owner->SetFocus();
    Open();
    auto* second = new TForm(nullptr);
    second->Show();
    EXPECT_THAT(Reasons, ElementsAre(dcFocusLost, dcFocusLost, dcFocusLost));

    Form->Show();
    EXPECT_EQ(FocusedName(), "Owner");
    Open();
    WS.ClickOutside(TPoint{900, 700});
    EXPECT_THAT(Reasons, ElementsAre(dcFocusLost, dcFocusLost, dcFocusLost, dcDeactivate));
    EXPECT_FALSE(WS.WindowOf(Host->Form())->Visible());
}

TEST_F(DropDownTest, ThePressThatClosedItDoesNotReopenIt) {
    // Another control that opens the drop-down when clicked: the press on it
    // closes the open drop-down, and its click must not open it again.
    int refused = 0;
    Other->SetOnClick([&](TObject*) {
        if (!Host->Open(TSize{150, 120})) ++refused;
    });
    Open();
    WS.Click(Other, 5, 5);
    EXPECT_THAT(Reasons, ElementsAre(dcPressOutside));
    EXPECT_EQ(refused, 1);
    EXPECT_FALSE(Host->IsOpen());
    // The next press is a new one.
    WS.Click(Other, 5, 5);
    EXPECT_EQ(refused, 1);
    EXPECT_TRUE(Host->IsOpen());

    // The owner's own toggle: its press closes, its click opens; with the
    // latch one click both closes and stays closed.
    Host->Close(dcCancel);
    Owner->SetFocus();
    Open();
    Owner->SetOnMouseDown([&](TObject*, TMouseButton, TShiftState, int, int) {
        if (Host->IsOpen()) Host->Close(dcCancel);
    });
    Owner->SetOnClick([&](TObject*) { Host->Open(TSize{150, 120}); });
    WS.Click(Owner, 5, 5);
    EXPECT_FALSE(Host->IsOpen());
    EXPECT_FALSE(Host->Latched());
    // Between presses the keyboard opens it.
    EXPECT_TRUE(Host->Open(TSize{150, 120}));
    WS.Click(Owner, 5, 5);
    EXPECT_FALSE(Host->IsOpen());
    WS.Click(Owner, 5, 5);
    EXPECT_TRUE(Host->IsOpen());
}

TEST_F(DropDownTest, AContentThatTakesPressesNeverActivatesThePopup) {
    Open();
    ASSERT_TRUE(Content->GetTabStop());
    WS.MouseDown(Content, 3, 3);
    EXPECT_EQ(Screen->ActiveForm(), Form);
    EXPECT_FALSE(Host->Form()->Active());
    // The focus call a content might make itself changes nothing either.
    Content->SetFocus();
    Host->Form()->SetFocus();
    WS.MouseUp(Content, 3, 3);
    EXPECT_EQ(Screen->ActiveForm(), Form);
    EXPECT_EQ(FocusedName(), "Owner");
    EXPECT_TRUE(Host->IsOpen());
}

TEST_F(DropDownTest, NestedDropDownsStayOpenTogetherAndCloseTogether) {
    Open();
    // A control on the pop-up with a drop-down of its own.
    auto* inner = new TProbe(Host->Form());
    inner->SetName(u"Inner");
    inner->SetParent(Host->Form());
    inner->SetAlign(alNone);
    inner->SetBounds(0, 0, 50, 20);
    TDropDown nested(*inner);
    std::vector<TDropDownCloseReason> nestedReasons;
    nested.SetOnCloseUp([&](TDropDownCloseReason why) { nestedReasons.push_back(why); });
    ASSERT_TRUE(nested.Open(TSize{80, 60}));
    EXPECT_TRUE(Host->IsOpen());
    EXPECT_EQ(TDropDown::Innermost(), &nested);
    // A press on the nested pop-up is inside both.
    WS.Click(nested.Form(), 5, 5);
    EXPECT_TRUE(Host->IsOpen());
    EXPECT_TRUE(nested.IsOpen());
    // Esc in the owner closes the outer one and the nested one with it.
    WS.PressKey(VK_ESCAPE);
    EXPECT_THAT(Reasons, ElementsAre(dcCancel));
    EXPECT_THAT(nestedReasons, ElementsAre(dcCancel));
    EXPECT_EQ(TDropDown::Innermost(), nullptr);

    // Opening an unrelated drop-down closes the open one.
    Open();
    TDropDown unrelated(*Other);
    ASSERT_TRUE(unrelated.Open(TSize{80, 60}));
    EXPECT_THAT(Reasons, ElementsAre(dcCancel, dcCancel));
    EXPECT_EQ(TDropDown::Innermost(), &unrelated);
}

TEST_F(DropDownTest, AHandlerMayFreeTheOwnerAndTheHostGoesQuietlyWithIt) {
    Open();
    Host->SetOnCloseUp([this](TDropDownCloseReason) { Host.reset(); });
    WS.Click(Other, 5, 5);
    EXPECT_EQ(Host, nullptr);
    EXPECT_EQ(FocusedName(), "Other");

    // Freed while open: no event, the pop-up's window goes.
    Host = std::make_unique<TDropDown>(*Owner);
    Host->SetOnCloseUp([this](TDropDownCloseReason why) { Reasons.push_back(why); });
    Owner->SetFocus();
    Open();
    const std::size_t windows = WS.Windows().size();
    Host.reset();
    EXPECT_EQ(WS.Windows().size(), windows - 1);
    EXPECT_TRUE(Reasons.empty());
    EXPECT_EQ(TDropDown::Innermost(), nullptr);
    // A refused open: the owner is not showing.
    TDropDown hidden(*Other);
    Other->SetVisible(false);
    EXPECT_FALSE(hidden.Open(TSize{10, 10}));
}

}  // namespace
}  // namespace zelan::ui_test
