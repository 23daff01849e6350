// The controls tree: alignment and anchors, window handles, what children
// take from their parents, the window procedure and form data.

#include "framework/ui/Controls.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "framework/classes/ClassRegistry.h"
#include "framework/classes/FormData.h"
#include "framework/ui/Timer.h"
#include "tests/ui/UiTestSupport.h"

namespace zelan::ui_test {
namespace {

using ::testing::ElementsAre;

// ---- Alignment ------------------------------------------------------------------------

class Alignment : public UiTest {
protected:
    // Fixture: a 200 x 100 panel with left padding 1 holding six aligned probes. T2 and R align
    // with their margins, which the expectations show to be 3 pixels on every side.
    Alignment() {
        Panel = AddPanel(u"Panel", Form, TRect{0, 0, 200, 100});
        Panel->GetPadding()->SetLeft(1);
        // Created out of order on purpose: alTop controls stack by their current Top.
        T2 = Aligned(u"T2", alTop, TRect{0, 50, 10, 60}, true);
        // T1's Top of 0 puts it above T2's Top of 50, so T1 stacks first although it is created
        // second.
        T1 = Aligned(u"T1", alTop, TRect{0, 0, 10, 20}, false);
        B = Aligned(u"B", alBottom, TRect{0, 0, 10, 10}, false);
        L = Aligned(u"L", alLeft, TRect{0, 0, 30, 10}, false);
        R = Aligned(u"R", alRight, TRect{0, 0, 40, 10}, true);
        C = Aligned(u"C", alClient, TRect{}, false);
    }
    // Adds a probe to the panel, sets whether its margins apply, then sets its alignment; the
    // margin flag comes first, so the control enters the layout with it already set.
    TProbe* Aligned(const char16_t* name, TAlign align, TRect bounds, bool withMargins) {
        TProbe* p = AddProbe(name, Panel, bounds);
        p->SetAlignWithMargins(withMargins);
        p->SetAlign(align);
        return p;
    }
    TWinControl* Panel;
    TProbe *T1, *T2, *B, *L, *R, *C;
};

// T1 takes the top 20 pixels from x 1, after the padding, to 200. T2 with margins spans 23..33 and
// 4..197, leaving 36..100. B takes the bottom 10, 90..100. L takes 30 on the left, 1..31, between
// 36 and 90. R with margins takes 157..197 and 39..87. C gets what remains, 31..154 by 36..90,
// where 154 is R's left edge less its margin.
TEST_F(Alignment, TopBottomLeftRightThenClientWithMarginsAndPadding) {
    EXPECT_EQ(T1->BoundsRect(), (TRect{1, 0, 200, 20}));
    EXPECT_EQ(T2->BoundsRect(), (TRect{4, 23, 197, 33})) << "3-pixel margins all round";
    EXPECT_EQ(B->BoundsRect(), (TRect{1, 90, 200, 100}));
    EXPECT_EQ(L->BoundsRect(), (TRect{1, 36, 31, 90}));
    EXPECT_EQ(R->BoundsRect(), (TRect{157, 39, 197, 87}));
    EXPECT_EQ(C->BoundsRect(), (TRect{31, 36, 154, 90}));

    // Growing the panel realigns at once: heights and widths stay, and only the edges that follow
    // the right or the bottom move.
    Panel->SetBounds(0, 0, 300, 200);
    EXPECT_EQ(T1->BoundsRect(), (TRect{1, 0, 300, 20}));
    EXPECT_EQ(B->BoundsRect(), (TRect{1, 190, 300, 200}));
    EXPECT_EQ(R->BoundsRect(), (TRect{257, 39, 297, 187}));
    EXPECT_EQ(C->BoundsRect(), (TRect{31, 36, 254, 190}));
}

TEST_F(Alignment, HiddenControlsTakeNoSpaceAndMarginChangesRealign) {
    // The hidden T1 frees its 20 pixels, so T2 moves up to 0 + 3, and C starts 3 below T2's
    // bottom, at 16.
    T1->SetVisible(false);
    EXPECT_EQ(T2->BoundsRect(), (TRect{4, 3, 197, 13}));
    EXPECT_EQ(C->BoundsRect(), (TRect{31, 16, 154, 90}));
    // A margin change realigns: T2 now runs from 10 to 20.
    T2->GetMargins()->SetTop(10);
    EXPECT_EQ(T2->BoundsRect(), (TRect{4, 10, 197, 20}));
    T2->SetAlign(alNone);  // leaves the control where alignment put it
    EXPECT_EQ(T2->BoundsRect(), (TRect{4, 10, 197, 20}));
    // With no top-aligned control left in the layout, C runs from 0.
    EXPECT_EQ(C->BoundsRect(), (TRect{31, 0, 154, 90}));
}

TEST_F(Alignment, DisableAlignDefersTheLayoutToEnableAlign) {
    // While alignment is disabled, resizing the panel leaves the children where they were;
    // EnableAlign then lays them out for the new size.
    Panel->DisableAlign();
    Panel->SetBounds(0, 0, 300, 200);
    EXPECT_EQ(C->BoundsRect(), (TRect{31, 36, 154, 90}));
    Panel->EnableAlign();
    EXPECT_EQ(C->BoundsRect(), (TRect{31, 36, 254, 190}));
}

struct TAnchorCase {
    const char* Name;
    TAnchors Anchors;
    TRect Grown;  // after the panel grows by 100 x 50 from 200 x 100
};

class Anchors : public UiTest, public ::testing::WithParamInterface<TAnchorCase> {};

TEST_P(Anchors, KeepTheDistanceToTheAnchoredEdges) {
    TWinControl* panel = AddPanel(u"Panel", Form, TRect{0, 0, 200, 100});
    TProbe* p = AddProbe(u"P", panel, TRect{90, 40, 110, 60});
    p->SetAnchors(GetParam().Anchors);
    panel->SetBounds(0, 0, 300, 150);
    EXPECT_EQ(p->BoundsRect(), GetParam().Grown);
    panel->SetBounds(0, 0, 200, 100);
    // Restoring the panel's size must restore the exact original rect.
    EXPECT_EQ(p->BoundsRect(), (TRect{90, 40, 110, 60})) << "no drift when the parent shrinks back";
}

// The probe sits at 90..110 by 40..60 in a 200 x 100 panel that grows by 100 x 50. A right anchor
// moves it 100 to the right, a bottom anchor 50 down, and opposite anchors stretch it. With no
// anchors it keeps its centre in proportion: 100 of 200 becomes 150 of 300 and 50 of 100 becomes
// 75 of 150, giving 140..160 by 65..85.
INSTANTIATE_TEST_SUITE_P(
    Table, Anchors,
    ::testing::Values(TAnchorCase{"TopLeft", {akLeft, akTop}, {90, 40, 110, 60}},
                      TAnchorCase{"TopRight", {akTop, akRight}, {190, 40, 210, 60}},
                      TAnchorCase{"Stretch", {akLeft, akTop, akRight, akBottom}, {90, 40, 210, 110}},
                      TAnchorCase{"Bottom", {akLeft, akBottom}, {90, 90, 110, 110}},
                      TAnchorCase{"Centred", {}, {140, 65, 160, 85}}),
    [](const auto& info) { return std::string(info.param.Name); });

// ---- Handles ------------------------------------------------------------------------------

// ---- Geometry limit ----------------------------------------------------------------------

// Form data beyond the limit, or a negative size, is refused where it stands.
TEST_F(UiTest, FormDataBeyondTheGeometryLimitIsRefusedWithItsPlace) {
    // One property line and the exact error message it must raise.
    struct TCase {
        const char* Property;
        const char16_t* Message;
    };
    const TCase cases[] = {
        {"Left = 2147483647", u"line 3, column 12: Left 2147483647 is out of range (-16777216..16777216)"},
        {"Top = -16777217", u"line 3, column 11: Top -16777217 is out of range (-16777216..16777216)"},
        {"Width = 2147483647", u"line 3, column 13: Width 2147483647 is out of range (0..16777216)"},
        {"Height = -1", u"line 3, column 14: Height -1 is out of range (0..16777216)"},
        {"Margins.Top = 2147483647",
         u"line 3, column 19: Margin 2147483647 is out of range (-16777216..16777216)"},
        {"Padding.Left = -2147483648",
         u"line 3, column 20: Margin -2147483648 is out of range (-16777216..16777216)"},
    };
    for (const TCase& c : cases) {
        // The property always lands on the third line of the data, inside the probe.
        const std::string data = std::string("object F: TForm\n  object P: TProbe\n    ") + c.Property + "\n  end\nend\n";
        try {
            // If the read succeeds anyway, the form is freed and the missing error is recorded.
            delete ReadComponent(data);
            ADD_FAILURE() << "no error for " << c.Property;
        } catch (const EReadError& e) {
            EXPECT_EQ(e.Message(), c.Message);
        }
    }
    // The limit itself reads.
    std::unique_ptr<TComponent> form(
        ReadComponent("object F: TForm\n  object P: TProbe\n    Left = -16777216\n    Width = 16777216\n  end\nend\n"));
    // A width of 16777216 is accepted and equals MaxCoordinate.
    EXPECT_EQ(static_cast<TControl*>(form->FindComponent(u"P"))->GetWidth(), MaxCoordinate);
}

// Code is clamped, and alignment that stacks many of the largest controls
// keeps its sums inside the limit (the sanitizer build sees any overflow).
TEST_F(UiTest, CodeBeyondTheGeometryLimitIsClampedAndAlignmentStaysInRange) {
    TProbe* p = AddProbe(u"P", Form, TRect{0, 0, 10, 10});
    // Left INT_MIN becomes -MaxCoordinate and Top INT_MAX becomes MaxCoordinate. Width INT_MAX
    // becomes MaxCoordinate, so the right edge is -MaxCoordinate + MaxCoordinate = 0. Height -5
    // becomes 0, so the bottom equals the top.
    p->SetBounds(INT_MIN, INT_MAX, INT_MAX, -5);
    EXPECT_EQ(p->BoundsRect(), (TRect{-MaxCoordinate, MaxCoordinate, 0, MaxCoordinate}));
    // 300 probes of the largest size with the largest margins, alternating top and right
    // alignment: added up without clamping, their offsets would pass the range of int many times
    // over.
    for (int i = 0; i < 300; ++i) {
        TProbe* row = AddProbe(u"", Form, TRect{0, 0, MaxCoordinate, MaxCoordinate});
        row->GetMargins()->SetBounds(MaxCoordinate, MaxCoordinate, MaxCoordinate, MaxCoordinate);
        row->SetAlignWithMargins(true);
        row->SetAlign(i % 2 == 0 ? alTop : alRight);
    }
    // Resizing the form to the limit realigns every probe.
    Form->SetBounds(0, 0, MaxCoordinate, MaxCoordinate);
    // Every control, the first probe included, must end inside the limit.
    for (int i = 0; i < Form->ControlCount(); ++i) {
        const TControl* c = Form->Controls(i);
        EXPECT_LE(std::abs(c->GetLeft()), MaxCoordinate);
        EXPECT_LE(std::abs(c->GetTop()), MaxCoordinate);
        EXPECT_LE(c->GetWidth(), MaxCoordinate);
        EXPECT_LE(c->GetHeight(), MaxCoordinate);
    }
}

TEST_F(UiTest, HandlesExistWhileTheWindowDoesAndFindTheirControl) {
    // The panel has no owner, so this test deletes it; panelRef watches it.
    auto* panel = new TWinControl(nullptr);
    TControlRef<TWinControl> panelRef(panel);
    auto* child = new TProbe(nullptr);
    child->SetParent(panel);
    // Handles are made on demand, not when a control gets a parent.
    EXPECT_FALSE(panel->HandleAllocated());
    EXPECT_FALSE(child->HandleAllocated());

    // Asking for the handle creates the window, and FindControl maps the handle back to its
    // control.
    const HWND h = panel->Handle();
    EXPECT_NE(h, NullHandle);
    EXPECT_EQ(FindControl(h), panel);
    EXPECT_TRUE(child->HandleAllocated()) << "children get theirs with the parent's";
    const HWND c = child->Handle();
    EXPECT_EQ(FindControl(c), child);

    // Leaving its parent destroys the child's window, and the old handle no longer finds the
    // child.
    child->SetParent(nullptr);
    EXPECT_FALSE(child->HandleAllocated()) << "no window without a parent window";
    EXPECT_EQ(FindControl(c), nullptr);
    child->SetParent(panel);
    EXPECT_TRUE(child->HandleAllocated());
    // Reparenting gives the child a fresh handle, while the old one still finds nothing.
    EXPECT_NE(child->Handle(), c) << "handles are never reused";

    auto* grandchild = new TProbe(nullptr);
    grandchild->SetParent(child);
    const HWND g = grandchild->Handle();
    EXPECT_EQ(FindControl(g), grandchild);
    // The child's current handle, which deleting the panel must clear.
    const HWND c2 = child->Handle();

    delete panel;  // takes the child and its child with it
    EXPECT_EQ(FindControl(h), nullptr);
    EXPECT_EQ(FindControl(c2), nullptr);
    EXPECT_EQ(FindControl(g), nullptr);
    // The reference reads null once the panel is gone.
    EXPECT_EQ(panelRef.Get(), nullptr);
}

// Hundreds of windows made and destroyed in a scattered order: every live
// handle still finds its control and every destroyed one finds nothing.
TEST_F(UiTest, HandlesOfManyWindowsFindTheirControlsWhateverGoesFirst) {
    auto* panel = new TWinControl(nullptr);
    // The parent's window exists from the start, so each child's Handle call makes a real window
    // under it.
    panel->HandleNeeded();
    std::vector<std::pair<HWND, TWinControl*>> live;
    std::vector<HWND> gone;
    // A fixed seed gives the same sequence on every run; each draw drops the low 8 bits before
    // taking the remainder.
    std::uint32_t seed = 777;
    const auto next = [&seed](std::uint32_t bound) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % bound;
    };
    for (int step = 0; step < 1500; ++step) {
        // Two steps in three create a window, and any step with none alive creates one, so the
        // live set grows while deletions hit random positions.
        if (live.empty() || next(3) != 0) {
            auto* c = new TWinControl(nullptr);
            c->SetParent(panel);
            live.emplace_back(c->Handle(), c);
        } else {
            // A random live window is deleted, and its handle is recorded first so it can be
            // checked later.
            const std::size_t i = next(static_cast<std::uint32_t>(live.size()));
            gone.push_back(live[i].first);
            delete live[i].second;
            live.erase(live.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    for (const auto& [handle, control] : live) ASSERT_EQ(FindControl(handle), control);
    for (const HWND handle : gone) ASSERT_EQ(FindControl(handle), nullptr);
    // Deleting the panel removes its remaining children, so none of their handles finds a control.
    delete panel;
    for (const auto& [handle, control] : live) ASSERT_EQ(FindControl(handle), nullptr);
}

// References made every way (constructed, copied, assigned, moved about by
// a growing vector, dropped) to controls freed in a scattered order: each
// reads its control while that lives and null after, and dropping one never
// disturbs the others.
TEST_F(UiTest, ControlReferencesReadNullOnceTheirControlGoesHoweverTheyWereMade) {
    // Marks a reference that was given no control.
    constexpr std::size_t kNone = SIZE_MAX;
    std::vector<TWinControl*> controls;
    std::vector<bool> alive;
    for (int i = 0; i < 40; ++i) {
        controls.push_back(new TWinControl(nullptr));
        alive.push_back(true);
    }
    std::vector<TControlRef<TWinControl>> refs;
    // Kept in step with refs: index r in both vectors describes the same reference.
    std::vector<std::size_t> target;  // the control each reference was given, kNone for none
    std::uint32_t seed = 4242;
    const auto next = [&seed](std::size_t bound) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<std::size_t>((seed >> 8) % bound);
    };
    // Expects each reference to give its control while that control is alive, and null otherwise.
    const auto check = [&] {
        for (std::size_t r = 0; r < refs.size(); ++r) {
            const std::size_t t = target[r];
            TWinControl* expected = t != kNone && alive[t] ? controls[t] : nullptr;
            ASSERT_EQ(refs[r].Get(), expected) << "reference " << r << " to control " << t;
        }
    };
    for (int step = 0; step < 3000; ++step) {
        const std::size_t pick = next(controls.size());
        // r is kNone when there are no references, and the branches that need one then do nothing.
        const std::size_t r = refs.empty() ? kNone : next(refs.size());
        // Six outcomes: cases 0 to 4 and the default each take one draw in six.
        switch (next(6)) {
            case 0:  // a new reference, made from the control
                // A freed control cannot give a new reference.
                if (!alive[pick]) break;
                refs.emplace_back(controls[pick]);
                target.push_back(pick);
                break;
            case 1:  // a copy of another reference
                if (r == kNone) break;
                {
                    // The named copy is one more reference that lives only to the end of this
                    // block, so its destruction is exercised too.
                    const TControlRef<TWinControl> copy = refs[r];
                    refs.push_back(copy);
                    target.push_back(target[r]);
                }
                break;
            case 2:  // one reference assigned another's control
                if (r == kNone) break;
                {
                    const std::size_t other = next(refs.size());
                    // other may equal r, which makes this a self-assignment.
                    refs[r] = refs[other];
                    target[r] = target[other];
                }
                break;
            case 3:  // one dropped from the middle: the rest move down
                if (r == kNone) break;
                // Erasing from the middle moves every later reference down one place.
                refs.erase(refs.begin() + static_cast<std::ptrdiff_t>(r));
                target.erase(target.begin() + static_cast<std::ptrdiff_t>(r));
                break;
            case 4:  // a control freed
                if (!alive[pick]) break;
                // Every reference to this control must read null from now on.
                delete controls[pick];
                alive[pick] = false;
                break;
            default:  // Set on an existing reference
                if (r == kNone) break;
                // When the picked control has been freed, null is stored instead.
                refs[r].Set(alive[pick] ? controls[pick] : nullptr);
                target[r] = alive[pick] ? pick : kNone;
                break;
        }
        check();
        // A failing ASSERT inside check only leaves the lambda, so the loop has to stop here.
        if (HasFatalFailure()) return;
    }
    // The remaining controls are freed last, after which every reference must read null, whatever
    // it held.
    for (std::size_t i = 0; i < controls.size(); ++i)
        if (alive[i]) delete controls[i];
    for (const auto& ref : refs) ASSERT_EQ(ref.Get(), nullptr);
}

TEST_F(UiTest, RecreateWndKeepsEveryPropertyAndOnlyChangesTheHandle) {
    TWinControl* panel = AddPanel(u"Panel", Form, TRect{10, 10, 210, 110});
    TProbe* a = AddProbe(u"A", panel, TRect{5, 5, 55, 25});
    a->SetText(u"متن");
    a->SetBiDiMode(bdRightToLeft);
    // Focus is given before the recreation to check that it survives it.
    a->SetFocus();
    const HWND oldPanel = panel->Handle();
    const HWND oldA = a->Handle();

    // Recreating the panel recreates its child windows as well, with new handles; the old handles
    // find nothing.
    panel->RecreateWnd();
    EXPECT_NE(panel->Handle(), oldPanel);
    EXPECT_NE(a->Handle(), oldA);
    EXPECT_EQ(FindControl(oldPanel), nullptr);
    EXPECT_EQ(FindControl(oldA), nullptr);
    EXPECT_EQ(FindControl(a->Handle()), a);
    EXPECT_EQ(a->GetText(), u"متن");
    EXPECT_EQ(a->BoundsRect(), (TRect{5, 5, 55, 25}));
    EXPECT_EQ(a->GetBiDiMode(), bdRightToLeft);
    EXPECT_TRUE(a->Focused());

    // The form is on the screen, so after recreation its new window must still be visible.
    const HWND oldForm = Form->Handle();
    Form->RecreateWnd();
    EXPECT_NE(Form->Handle(), oldForm);
    ASSERT_NE(WS.WindowOf(Form), nullptr);
    EXPECT_TRUE(WS.WindowOf(Form)->Visible()) << "a form on the screen stays there";
}

TEST_F(UiTest, AParentFreesItsChildrenWhoeverOwnsThem) {
    TWinControl* panel = AddPanel(u"Panel", Form, TRect{0, 0, 100, 100});
    TProbe* a = AddProbe(u"A", panel);
    TControlRef<TProbe> ref(a);
    a->SetFocus();
    // Deleting the panel frees A through its parent; afterwards no reference, component lookup or
    // focus points to it.
    delete panel;
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_EQ(Form->FindComponent(u"A"), nullptr);
    EXPECT_EQ(Screen->ActiveControl(), nullptr);
}

// ---- What children take from their parents -----------------------------------------------------

TEST_F(UiTest, ChildrenFollowTheParentsFontColourBidiModeAndHintsUntilTheyHaveTheirOwn) {
    TWinControl* panel = AddPanel(u"Panel", Form, TRect{0, 0, 100, 100});
    TProbe* follows = AddProbe(u"Follows", panel);
    TProbe* own = AddProbe(u"Own", panel);
    // Giving `own` its own font, colour, bidi mode and ShowHint stops it following its parent, and
    // ParentFont and ParentColor turn false.
    own->GetFont()->SetName(u"Rorura");
    own->SetColor(clYellow);
    own->SetBiDiMode(bdLeftToRight);
    own->SetShowHint(false);
    EXPECT_FALSE(own->GetParentFont());
    EXPECT_FALSE(own->GetParentColor());

    // The changes come after both probes are set up, and on two levels: font, bidi mode and hints
    // on the form, colour on the panel.
    Form->GetFont()->SetName(u"Zelan");
    panel->SetColor(clRed);
    Form->SetBiDiMode(bdRightToLeft);
    Form->SetShowHint(true);

    // `follows` takes the form's font through the panel and the panel's colour.
    EXPECT_EQ(follows->GetFont()->GetName(), u"Zelan") << "through the panel";
    EXPECT_EQ(follows->GetColor(), clRed);
    EXPECT_EQ(follows->GetBiDiMode(), bdRightToLeft);
    EXPECT_TRUE(follows->GetShowHint());
    EXPECT_TRUE(follows->GetParentFont());
    EXPECT_EQ(own->GetFont()->GetName(), u"Rorura");
    EXPECT_EQ(own->GetColor(), clYellow);
    EXPECT_EQ(own->GetBiDiMode(), bdLeftToRight);
    EXPECT_FALSE(own->GetShowHint());

    // Following the parent again takes the parent's current font at once.
    own->SetParentFont(true);
    EXPECT_EQ(own->GetFont()->GetName(), u"Zelan");
}

TEST(BiDiMode, ReadingAndAlignmentFollowTheMode) {
    struct {
        TBiDiMode Mode;
        bool Reading;
        bool Alignment;
    } const cases[] = {{bdLeftToRight, false, false},
                       {bdRightToLeft, true, true},
                       {bdRightToLeftNoAlign, true, false},
                       {bdRightToLeftReadingOnly, true, false}};
    // One control is reused for every mode.
    TControl control(nullptr);
    for (const auto& c : cases) {
        // Every right-to-left mode reads right to left, and only bdRightToLeft also aligns right.
        control.SetBiDiMode(c.Mode);
        EXPECT_EQ(control.UseRightToLeftReading(), c.Reading) << int(c.Mode);
        EXPECT_EQ(control.UseRightToLeftAlignment(), c.Alignment) << int(c.Mode);
    }
}

// ---- The window procedure --------------------------------------------------------------------------

TEST_F(UiTest, AReplacedWindowProcInterceptsSomeMessagesAndPassesTheRestOn) {
    TProbe* combo = AddProbe(u"Combo");
    // The default procedure is kept so the replacement can pass every other message on to it.
    const TControl::TWindowProc original = combo->WindowProc();
    int collapsed = 0;
    combo->SetWindowProc([&](TMessage& m) {
        // This message stops here and never reaches the default procedure.
        if (m.Msg == WM_CTLCOLORLISTBOX) {
            ++collapsed;
            return;
        }
        original(m);
    });
    // The message is swallowed, so Perform returns 0 and the 1234 reaches nothing.
    EXPECT_EQ(combo->Perform(WM_CTLCOLORLISTBOX, 0, 1234), 0);
    combo->SetFocus();
    // Key messages pass through to the default handling, which logs the character code, 97 for
    // 'a'.
    WS.KeyChar(u'a');
    // Only the single WM_CTLCOLORLISTBOX was caught.
    EXPECT_EQ(collapsed, 1);
    EXPECT_THAT(Log, ::testing::Contains("Combo.DefaultChar:97"));
}

TEST_F(UiTest, SetParentRefusesLoops) {
    TWinControl* outer = AddPanel(u"Outer", Form, TRect{0, 0, 100, 100});
    TWinControl* inner = AddPanel(u"Inner", outer, TRect{0, 0, 50, 50});
    // Making a control the child of its own child, or of itself, would close a loop; both calls
    // throw, and the parent stays the form.
    EXPECT_THROW(outer->SetParent(inner), EInvalidOperation);
    EXPECT_THROW(outer->SetParent(outer), EInvalidOperation);
    EXPECT_EQ(outer->Parent(), Form);
}

// ---- Form data -----------------------------------------------------------------------------------------

TEST_F(UiTest, AFormWithNestedControlsRoundTripsThroughFormData) {
    // Handlers are found by name: the form data records AmountEnter, and reading it back resolves
    // that name from this table.
    THandlerTable handlers;
    handlers.Add<TNotifyEvent>(u"AmountEnter", [&](TObject*) { Log.push_back("AmountEnter"); });

    auto* form = new TForm(nullptr);
    form->SetName(u"InvoiceForm");
    form->SetCaption(u"فاکتور فروش");
    form->SetBounds(10, 20, 400, 300);
    form->SetBiDiMode(bdRightToLeft);
    // A component that is not a control, owned by the form and written with it.
    auto* clock = new TTimer(form);
    clock->SetName(u"Clock");
    clock->SetInterval(250);
    auto* header = new TWinControl(form);
    header->SetName(u"Header");
    header->SetParent(form);
    header->SetHeight(40);
    // Aligned to the top with height 40, so after reading it spans the form's width of 400.
    header->SetAlign(alTop);
    header->GetPadding()->SetLeft(4);
    auto* amount = new TProbe(form);
    amount->SetName(u"Amount");
    amount->SetParent(header);
    amount->SetBounds(16, 8, 120, 24);
    amount->SetText(u"0");
    amount->GetFont()->SetName(u"ZelanNum");
    amount->GetFont()->SetHeight(-14);
    amount->GetFont()->SetStyle(TFontStyles{fsBold});
    amount->GetFont()->SetCharset(ARABIC_CHARSET);
    // Binds the probe's OnEnter to the named handler, so the data records the name.
    BindEvent(amount, u"OnEnter", u"AmountEnter", handlers);
    auto* name = new TProbe(form);
    name->SetName(u"NameEdit");
    name->SetParent(header);
    name->SetTabOrder(0);  // before Amount, although written after it
    name->GetMargins()->SetLeft(10);
    auto* body = new TProbe(form);
    body->SetName(u"Body");
    body->SetParent(form);
    body->SetAlign(alClient);
    body->SetColor(clYellow);
    // The active control is written too and must be restored.
    form->SetActiveControl(amount);

    const std::string data = WriteComponent(form);
    // The original is gone before the read, so everything checked below comes from the data.
    delete form;
    SCOPED_TRACE(data);

    TReadOptions options;
    // Without the table, the handler name in the data could not be resolved.
    options.Handlers = &handlers;
    auto* read = dynamic_cast<TForm*>(ReadComponent(data, nullptr, options));
    ASSERT_NE(read, nullptr);
    // Writing the read form gives the same text, so nothing was lost or added.
    EXPECT_EQ(WriteComponent(read), data);
    EXPECT_EQ(read->GetCaption(), u"فاکتور فروش");

    auto* rHeader = dynamic_cast<TWinControl*>(read->FindComponent(u"Header"));
    auto* rAmount = dynamic_cast<TProbe*>(read->FindComponent(u"Amount"));
    auto* rName = dynamic_cast<TProbe*>(read->FindComponent(u"NameEdit"));
    auto* rBody = dynamic_cast<TProbe*>(read->FindComponent(u"Body"));
    ASSERT_TRUE(rHeader && rAmount && rName && rBody);
    EXPECT_EQ(rAmount->Parent(), rHeader);
    EXPECT_EQ(rHeader->Parent(), read);
    EXPECT_EQ(rName->GetTabOrder(), 0);
    EXPECT_EQ(rAmount->GetTabOrder(), 1);
    EXPECT_EQ(rAmount->GetFont()->GetName(), u"ZelanNum");
    EXPECT_EQ(rAmount->GetFont()->GetStyle(), TFontStyles{fsBold});
    // Never set on Amount; it comes from the form's right-to-left mode.
    EXPECT_EQ(rAmount->GetBiDiMode(), bdRightToLeft) << "from its parents";
    EXPECT_EQ(rName->GetMargins()->GetLeft(), 10);
    EXPECT_EQ(rHeader->BoundsRect(), (TRect{0, 0, 400, 40})) << "aligned once loaded";
    // Body fills what the 40-pixel header leaves, from 40 to 300.
    EXPECT_EQ(rBody->BoundsRect(), (TRect{0, 40, 400, 300}));
    EXPECT_EQ(rBody->GetColor(), clYellow);
    EXPECT_EQ(dynamic_cast<TTimer*>(read->FindComponent(u"Clock"))->GetInterval(), 250);
    EXPECT_EQ(read->GetActiveControl(), rAmount);

    // Showing the form focuses its active control, which fires OnEnter once through the bound
    // handler.
    read->Show();
    EXPECT_EQ(Screen->ActiveControl(), rAmount);
    EXPECT_THAT(Log, ElementsAre("AmountEnter"));
}

// A form class with its own form file, read when it is made.
class TInvoiceForm : public TForm {
    ZELAN_COMPONENT(TInvoiceForm, TForm)

public:
    explicit TInvoiceForm(TComponent* AOwner) : TForm(AOwner) {}
    // Reads its embedded form data during construction, with OnCreate bound to InvoiceCreate from
    // the caller's table.
    TInvoiceForm(TComponent* AOwner, const THandlerTable& handlers) : TForm(AOwner) {
        ReadFormData("object InvoiceForm: TInvoiceForm\n"
                     "  Visible = True\n"
                     "  OnCreate = InvoiceCreate\n"
                     "  object Amount: TProbe\n"
                     "    Left = 8\n"
                     "    Top = 8\n"
                     "    Width = 100\n"
                     "    Height = 24\n"
                     "  end\n"
                     "end\n",
                     TReadOptions{.Handlers = &handlers});
    }
};
ZELAN_IMPLEMENT_CLASS(TInvoiceForm)

TEST_F(UiTest, AFormClassReadsItsFormFileThenRaisesOnCreateAndShowsWhatTheDataShows) {
    // The handler records whether the controls from the data exist when OnCreate runs, and whether
    // the form is marked visible but not yet active.
    THandlerTable handlers;
    handlers.Add<TNotifyEvent>(u"InvoiceCreate", [&](TObject* sender) {
        auto* form = dynamic_cast<TCustomForm*>(sender);
        Log.push_back(form->FindComponent(u"Amount") != nullptr ? "OnCreate after the controls" : "OnCreate early");
        Log.push_back(form->GetVisible() && !form->Active() ? "not yet shown" : "shown already");
    });
    // Construction alone reads the data, raises OnCreate and, since the data says Visible = True,
    // shows the form.
    auto* invoice = new TInvoiceForm(nullptr, handlers);
    EXPECT_THAT(Log, ElementsAre("OnCreate after the controls", "not yet shown"));
    EXPECT_EQ(Screen->ActiveForm(), invoice);
    // Showing the form focuses Amount, its first tab stop.
    EXPECT_EQ(Screen->ActiveControl(), invoice->FindComponent(u"Amount")) << "the first tab stop";
    // A form made with the plain constructor reads no data and stays hidden.
    EXPECT_EQ(TForm(nullptr).GetVisible(), false) << "a form made without form data reads nothing";
}

}  // namespace
}  // namespace zelan::ui_test
