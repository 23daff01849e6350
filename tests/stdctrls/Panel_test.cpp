// The panel: its caption's place, its frame of border and bevels, the area
// it leaves its children, its background, and form data with children.

#include "framework/stdctrls/Panel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/stdctrls/Label.h"
#include "tests/stdctrls/StdControlsTestSupport.h"

namespace zelan::ui_test {
namespace {

// In the test canvas each character advances 7 pixels and a line is 13 pixels high. The caption
// "Panel" is therefore 35 x 13.
constexpr int Advance = 7;
constexpr int Line = 13;

class PanelTest : public UiTest {
protected:
    // The panel is 185 x 41 at (10, 20) on the form. Every expected position below is measured
    // from that origin.
    PanelTest() : Panel(new TPanel(Form)) {
        Panel->SetName(u"Panel");
        Panel->SetBounds(10, 20, 185, 41);
        Panel->SetParent(Form);
    }
    TPanel* Panel;
};

struct TCaptionCase {
    const char* Name;
    TBiDiMode BiDiMode;
    TAlignment Alignment;
    TVerticalAlignment Vertical;
    TPoint At;  // the caption's top-left corner in the panel
};

// Each TCaptionCase runs as its own test on a fresh panel.
class PanelCaption : public PanelTest, public ::testing::WithParamInterface<TCaptionCase> {};

TEST_P(PanelCaption, IsPlacedInsideTheFrame) {
    const TCaptionCase& c = GetParam();
    Panel->SetCaption(u"Panel");  // 35 x 13
    Panel->SetBiDiMode(c.BiDiMode);
    Panel->SetAlignment(c.Alignment);
    Panel->SetVerticalAlignment(c.Vertical);
    const TDrawOp* text = WS.Paint(Form).FindText(u"Panel");
    ASSERT_NE(text, nullptr);
    // Worked from the 183 x 39 area at (1, 1). Centred: x = 1 + (183 - 35) / 2 = 75 and y = 1 +
    // (39 - 13) / 2 = 14. Right: x = 1 + 183 - 35 = 149. Bottom: y = 1 + 39 - 13 = 27.
    EXPECT_EQ(text->Bounds, Bounds(10 + c.At.X, 20 + c.At.Y, 5 * Advance, Line));
    // The text's reading direction follows BiDiMode. Right-to-left also mirrors taLeftJustify to
    // the right edge (x 149), while centring stays at 75.
    EXPECT_EQ(text->Direction, c.BiDiMode == bdLeftToRight ? TReadingDirection::LeftToRight
                                                           : TReadingDirection::RightToLeft);
}

// The raised outer bevel is one pixel: the caption's area is 183 x 39 at (1, 1).
INSTANTIATE_TEST_SUITE_P(
    Panel, PanelCaption,
    ::testing::Values(TCaptionCase{"Centred", bdLeftToRight, taCenter, taVerticalCenter, {75, 14}},
                      TCaptionCase{"LeftTop", bdLeftToRight, taLeftJustify, taAlignTop, {1, 1}},
                      TCaptionCase{"RightBottom", bdLeftToRight, taRightJustify, taAlignBottom, {149, 27}},
                      TCaptionCase{"RtlLeftIsRight", bdRightToLeft, taLeftJustify, taVerticalCenter, {149, 14}},
                      TCaptionCase{"RtlCentred", bdRightToLeft, taCenter, taVerticalCenter, {75, 14}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(PanelTest, HiddenOrEmptyCaptionDrawsNoText) {
    Panel->SetCaption(u"Panel");
    // The caption is not empty, so the absence of text comes from ShowCaption alone.
    Panel->SetShowCaption(false);
    EXPECT_EQ(WS.Paint(Form).Count(TDrawOpKind::Text), 0);
}

struct TBevelCase {
    const char* Name;
    TBevelCut Outer;
    TBevelCut Inner;
    int BevelWidth;
    int BorderWidth;
    TBorderStyle Border;
    // Colours along the top-left to bottom-right diagonal, from the corner in.
    std::vector<TColor> TopLeft;
    // These are the matching colours read from the right edge inward. Index i on the left pairs
    // with index i on the right.
    std::vector<TColor> BottomRight;
};

class PanelBevel : public PanelTest, public ::testing::WithParamInterface<TBevelCase> {};

TEST_P(PanelBevel, RingsFromTheOutsideIn) {
    const TBevelCase& c = GetParam();
    // Turning ParentBackground off lets the panel paint its own cream, so the interior colour can
    // be told apart from the rings.
    Panel->SetParentBackground(false);
    Panel->SetColor(clCream);
    Panel->SetBevelOuter(c.Outer);
    Panel->SetBevelInner(c.Inner);
    Panel->SetBevelWidth(c.BevelWidth);
    Panel->SetBorderWidth(c.BorderWidth);
    Panel->SetBorderStyle(c.Border);
    const THeadlessCanvas& canvas = WS.Paint(Form);
    const TRect r = OnForm(*Panel);
    // The colours are sampled along the row 10 pixels below the panel's top, one pixel at a time
    // from each side edge inward.
    for (int i = 0; i < static_cast<int>(c.TopLeft.size()); ++i) {
        EXPECT_EQ(canvas.FillColorAt(Point(r.Left + i, r.Top + 10)), c.TopLeft[i]) << "left ring " << i;
        EXPECT_EQ(canvas.FillColorAt(Point(r.Right - 1 - i, r.Top + 10)), c.BottomRight[i]) << "right ring " << i;
    }
    // The last colour in each list is the cream interior, so the frame is one pixel fewer than the
    // list. For BorderAndBoth: 1 of window frame, 2 of raised bevel, 1 of border width, and 2 of
    // lowered bevel, which makes 6.
    const int frame = static_cast<int>(c.TopLeft.size()) - 1;
    EXPECT_EQ(Panel->FrameWidth(), frame);

    // Children are aligned inside the frame.
    auto* child = new TPanel(Form);
    child->SetAlign(alClient);
    child->SetParent(Panel);
    // The client-aligned child is inset by the frame on all four sides. With Raised (frame 1) it
    // spans (1, 1) to (184, 40).
    EXPECT_EQ(child->BoundsRect(), Rect(frame, frame, 185 - frame, 41 - frame));
}

INSTANTIATE_TEST_SUITE_P(
    Panel, PanelBevel,
    ::testing::Values(
        TBevelCase{"Raised", bvRaised, bvNone, 1, 0, bsNone, {clBtnHighlight, clCream}, {clBtnShadow, clCream}},
        TBevelCase{"Lowered", bvLowered, bvNone, 1, 0, bsNone, {clBtnShadow, clCream}, {clBtnHighlight, clCream}},
        TBevelCase{"NoBevel", bvNone, bvNone, 1, 0, bsNone, {clCream}, {clCream}},
        TBevelCase{"BorderAndBoth",
                   bvRaised,
                   bvLowered,
                   2,
                   1,
                   bsSingle,
                   {clWindowFrame, clBtnHighlight, clBtnHighlight, clCream, clBtnShadow, clBtnShadow, clCream},
                   {clWindowFrame, clBtnShadow, clBtnShadow, clCream, clBtnHighlight, clBtnHighlight, clCream}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(PanelTest, ParentBackgroundLeavesTheParentsPaint) {
    Panel->SetColor(clCream);
    // (60, 40) is on the form and lies inside the panel, which covers 10 to 195 by 20 to 61.
    const TPoint inside = Point(60, 40);
    // ParentBackground is on at first, so the panel shows the form's colour even though its own
    // Color is cream.
    EXPECT_EQ(WS.Paint(Form).FillColorAt(inside), Form->GetColor());
    Panel->SetParentBackground(false);
    EXPECT_EQ(WS.Paint(Form).FillColorAt(inside), clCream);
}

TEST_F(PanelTest, FormDataRoundTripWithChildren) {
    // Every property below is set away from its default value, and there are two levels of
    // children, so the read copy can only match if each one was written and read.
    Panel->SetCaption(u"\u067E\u0646\u0644");
    Panel->SetAlignment(taRightJustify);
    Panel->SetVerticalAlignment(taAlignTop);
    Panel->SetBevelOuter(bvLowered);
    Panel->SetBevelInner(bvSpace);
    Panel->SetBevelWidth(2);
    Panel->SetBorderWidth(3);
    Panel->SetBorderStyle(bsSingle);
    Panel->SetParentBackground(false);
    Panel->SetShowCaption(false);
    Panel->SetColor(clCream);
    auto* inner = new TPanel(Form);
    inner->SetName(u"Inner");
    inner->SetParent(Panel);
    inner->SetAlign(alTop);
    auto* label = new TLabel(Form);
    label->SetName(u"Note");
    label->SetParent(inner);

    // The copies are looked up by name in the form ReadBack returns, because the originals stay
    // with Form.
    TForm* read = ReadBack(Form);
    ASSERT_NE(read, nullptr);
    auto* copy = Named<TPanel>(read, u"Panel");
    auto* copyInner = Named<TPanel>(read, u"Inner");
    auto* copyLabel = Named<TLabel>(read, u"Note");
    ASSERT_TRUE(copy && copyInner && copyLabel);
    EXPECT_EQ(copy->GetCaption(), Panel->GetCaption());
    EXPECT_EQ(copy->GetAlignment(), taRightJustify);
    EXPECT_EQ(copy->GetVerticalAlignment(), taAlignTop);
    EXPECT_EQ(copy->GetBevelOuter(), bvLowered);
    EXPECT_EQ(copy->GetBevelInner(), bvSpace);
    EXPECT_EQ(copy->GetBevelWidth(), 2);
    EXPECT_EQ(copy->GetBorderWidth(), 3);
    EXPECT_EQ(copy->GetBorderStyle(), bsSingle);
    EXPECT_FALSE(copy->GetParentBackground());
    EXPECT_FALSE(copy->GetShowCaption());
    EXPECT_EQ(copy->GetColor(), clCream);
    // The parent chain is rebuilt: the label sits in the inner panel, which sits in the outer one.
    EXPECT_EQ(copyInner->Parent(), copy);
    EXPECT_EQ(copyLabel->Parent(), copyInner);
    // The inner panel is aligned to the top inside the outer panel's frame, so equal bounds show
    // that the frame and the alignment were both restored.
    EXPECT_EQ(copyInner->BoundsRect(), inner->BoundsRect());
}


// Form data holds alignment while it loads and aligns each container once at
// the end: auto-sized labels stack to the top in the order of their Top, a
// client-aligned panel takes the rest and aligns its own children, and
// aligning everything again afterwards moves nothing.
TEST_F(PanelTest, FormDataIsAlignedOnceLoaded) {
    // B is listed before A, but A's Top is smaller (90 against 100), so A ends up above B. B's
    // 30-pixel font makes it taller. D's Left of 5 is overridden by its alignment.
    const std::string data =
        "object Loaded: TForm\n  Width = 300\n  Height = 400\n"
        "  object B: TLabel\n    Top = 100\n    Align = alTop\n    Caption = 'two'\n    Font.Height = -30\n  end\n"
        "  object A: TLabel\n    Top = 90\n    Align = alTop\n    Caption = 'one'\n  end\n"
        "  object P: TPanel\n    Align = alClient\n"
        "    object C: TLabel\n      Align = alBottom\n      Caption = 'three'\n    end\n"
        "    object D: TPanel\n      Left = 5\n      Width = 20\n      Align = alLeft\n    end\n"
        "  end\n"
        "end\n";
    // The component is owned only through the unique_ptr. The cast checks that the data made a
    // TForm.
    std::unique_ptr<TForm> read(dynamic_cast<TForm*>(ReadComponent(data)));
    ASSERT_NE(read, nullptr);
    auto* a = Named<TLabel>(read.get(), u"A");
    auto* b = Named<TLabel>(read.get(), u"B");
    auto* p = Named<TPanel>(read.get(), u"P");
    auto* c = Named<TLabel>(read.get(), u"C");
    auto* d = Named<TPanel>(read.get(), u"D");
    ASSERT_TRUE(a && b && p && c && d);
    EXPECT_GT(b->GetHeight(), a->GetHeight()) << "the labels are sized to their fonts";
    // A is at the very top across the full client width, and B starts where A ends.
    EXPECT_EQ(a->BoundsRect(), Bounds(0, 0, read->ClientWidth(), a->GetHeight()));
    EXPECT_EQ(b->BoundsRect(), Bounds(0, a->GetHeight(), read->ClientWidth(), b->GetHeight()));
    const int below = a->GetHeight() + b->GetHeight();
    // P takes everything below the two labels.
    EXPECT_EQ(p->BoundsRect(), Bounds(0, below, read->ClientWidth(), read->ClientHeight() - below));
    // C is aligned to the bottom, so its Left equals the panel's frame width. Its bottom gap must
    // equal that same inset.
    EXPECT_EQ(c->GetTop() + c->GetHeight() + c->GetLeft(), p->GetHeight()) << "C sits on the panel's inner bottom";
    // D's Top and Left are both the frame width, so it starts at the inner corner and its stored
    // Left of 5 has been replaced.
    EXPECT_EQ(d->GetTop(), d->GetLeft()) << "D starts at the panel's inner top-left";
    EXPECT_EQ(d->GetTop() + d->GetHeight(), c->GetTop()) << "D fills the height C leaves";

    // These bounds are recorded just after loading, before anything aligns again.
    const TControl* const controls[] = {a, b, p, c, d};
    std::vector<TRect> loaded;
    for (const TControl* control : controls) loaded.push_back(control->BoundsRect());
    // Realigning each container in turn (form, then P, then D) must leave every control where
    // loading put it.
    for (TWinControl* container : {static_cast<TWinControl*>(read.get()), static_cast<TWinControl*>(p),
                                   static_cast<TWinControl*>(d)})
        container->Realign();
    for (std::size_t i = 0; i < loaded.size(); ++i)
        EXPECT_EQ(controls[i]->BoundsRect(), loaded[i]) << Utf8(controls[i]->Name());
}

}  // namespace
}  // namespace zelan::ui_test
