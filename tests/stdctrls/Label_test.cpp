// The label: sizing to its text (and which edge stays put), painting in
// both reading directions, clicks, and form data.

#include "framework/stdctrls/Label.h"

#include <gtest/gtest.h>

#include "tests/stdctrls/StdControlsTestSupport.h"

namespace zelan::ui_test {
namespace {

// Headless metrics of the default font: 7 pixels a character, 13 a line.
constexpr int Advance = 7;
constexpr int Line = 13;

class LabelTest : public UiTest {
protected:
    // At (100, 20), sized to its caption.
    TLabel* AddLabel(const String& caption) {
        auto* label = new TLabel(Form);
        // Named from the form's component count, so successive labels get different names.
        label->SetName(u"Label" + IntToStr(Form->ComponentCount()));
        label->SetLeft(100);
        label->SetTop(20);
        label->SetParent(Form);
        // The caption comes last, after the parent, so AutoSize fits the label to it at (100, 20).
        label->SetCaption(caption);
        return label;
    }
    // AutoSize off, 100 x 40 at (100, 20).
    TLabel* AddFixedLabel(const String& caption) {
        TLabel* label = AddLabel(u"");
        // AutoSize goes off before the bounds and caption, so the caption leaves the 100 x 40 box
        // as set.
        label->SetAutoSize(false);
        label->SetBoundsRect(Bounds(100, 20, 100, 40));
        label->SetCaption(caption);
        return label;
    }
};

struct TAnchorCase {
    const char* Name;
    TBiDiMode BiDiMode;
    TAlignment Alignment;
    int Left;  // after the caption grows from 2 to 4 characters at Left 100
};

class LabelAutoSize : public LabelTest, public ::testing::WithParamInterface<TAnchorCase> {};

TEST_P(LabelAutoSize, TheEdgeTheTextHugsStaysWhereItIs) {
    const TAnchorCase& c = GetParam();
    TLabel* label = AddLabel(u"");
    label->SetBiDiMode(c.BiDiMode);
    label->SetAlignment(c.Alignment);
    label->SetCaption(u"ab");
    // Left is set back to 100 after the first caption, which may have moved it in the
    // right-anchored cases, so every case grows from the same place.
    label->SetLeft(100);
    ASSERT_EQ(label->BoundsRect(), Bounds(100, 20, 2 * Advance, Line));

    label->SetCaption(u"abcd");
    // Worked: growing from 2 to 4 characters adds 14 pixels; a label anchored on its right edge at
    // 114 moves its left from 100 to 86.
    EXPECT_EQ(label->BoundsRect(), Bounds(c.Left, 20, 4 * Advance, Line));
}

INSTANTIATE_TEST_SUITE_P(
    Label, LabelAutoSize,
    ::testing::Values(TAnchorCase{"LtrLeft", bdLeftToRight, taLeftJustify, 100},
                      TAnchorCase{"LtrCenter", bdLeftToRight, taCenter, 100},
                      TAnchorCase{"LtrRight", bdLeftToRight, taRightJustify, 100 - 2 * Advance},
                      // Right-to-left alignment mirrors: the default alignment hugs the right edge.
                      TAnchorCase{"RtlLeft", bdRightToLeft, taLeftJustify, 100 - 2 * Advance},
                      TAnchorCase{"RtlRight", bdRightToLeft, taRightJustify, 100},
                      // Reading order alone moves nothing.
                      TAnchorCase{"RtlReadingOnly", bdRightToLeftReadingOnly, taLeftJustify, 100}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(LabelTest, AutoSizeFollowsFontAndWrapsWithinTheWidth) {
    TLabel* label = AddLabel(u"abc");
    EXPECT_EQ(label->GetWidth(), 3 * Advance);
    label->GetFont()->SetHeight(-22);  // twice the size: 14 a character, 26 a line
    EXPECT_EQ(label->BoundsRect(), Bounds(100, 20, 3 * 14, 26));
    // Back to the size that gives 7 a character and 13 a line.
    label->GetFont()->SetHeight(-11);

    // Wrapped, the width stays and the height follows the lines.
    label->SetWordWrap(true);
    label->SetWidth(4 * Advance);
    // At 4 characters wide, each three-letter word takes its own line: three lines, 39 pixels.
    label->SetCaption(u"aaa bbb ccc");
    EXPECT_EQ(label->BoundsRect(), Bounds(100, 20, 4 * Advance, 3 * Line));
    // At 8 characters "aaa bbb" fits one line of 7, leaving "ccc" on a second.
    label->SetWidth(8 * Advance);
    EXPECT_EQ(label->GetHeight(), 2 * Line) << "narrower lines reflow when the width changes";

    // An empty caption keeps a line's height.
    label->SetWordWrap(false);
    label->SetCaption(u"");
    // An empty caption still measures one character wide and one line high.
    EXPECT_EQ(label->BoundsRect(), Bounds(100, 20, Advance, Line));

    label->SetAutoSize(false);
    // With AutoSize off, the bounds stay as they were.
    label->SetCaption(u"a much longer caption");
    EXPECT_EQ(label->BoundsRect(), Bounds(100, 20, Advance, Line));
}

TEST_F(LabelTest, RightToLeftTextIsDrawnAtTheRightEdgeReadingRightToLeft) {
    TLabel* label = AddFixedLabel(u"\u0633\u0644\u0627\u0645");  // four Persian letters
    label->SetBiDiMode(bdRightToLeft);
    label->SetLayout(tlBottom);

    const THeadlessCanvas& canvas = WS.Paint(Form);
    const TDrawOp* text = canvas.FindText(label->GetCaption());
    ASSERT_NE(text, nullptr);
    // The 100 x 40 box ends at x 200 and y 60; four 7-pixel letters at the bottom right fill
    // 172..200 and 47..60.
    EXPECT_EQ(text->Bounds, Bounds(200 - 4 * Advance, 60 - Line, 4 * Advance, Line));
    EXPECT_EQ(text->Direction, TReadingDirection::RightToLeft);
}

struct TPaintCase {
    const char* Name;
    TAlignment Alignment;
    TTextLayout Layout;
    bool Enabled;
    bool Transparent;
    TRect Text;  // in the label's client coordinates
};

class LabelPaint : public LabelTest, public ::testing::WithParamInterface<TPaintCase> {};

TEST_P(LabelPaint, PlacesTheTextAndFillsUnlessTransparent) {
    const TPaintCase& c = GetParam();
    TLabel* label = AddFixedLabel(u"abcd");
    label->SetColor(clYellow);
    label->SetAlignment(c.Alignment);
    label->SetLayout(c.Layout);
    label->SetEnabled(c.Enabled);
    label->SetTransparent(c.Transparent);

    const THeadlessCanvas& canvas = WS.Paint(Form);
    const TDrawOp* text = canvas.FindText(u"abcd");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Bounds, Offset(c.Text, 100, 20));
    EXPECT_EQ(text->Font.Color, c.Enabled ? clWindowText : clGrayText);
    EXPECT_FALSE(text->Fill.has_value()) << "text goes on the label's own background";
    // (101, 21) is just inside the label: its yellow fill shows unless the label is transparent,
    // when the form's color shows through.
    EXPECT_EQ(canvas.FillColorAt(Point(101, 21)), c.Transparent ? Form->GetColor() : clYellow);
}

// Worked: 28-pixel text in the 100 x 40 client centers at (100 - 28) / 2 = 36 and (40 - 13) / 2 =
// 13 with the half pixel dropped; right and bottom put it at 72 and 27.
INSTANTIATE_TEST_SUITE_P(
    Label, LabelPaint,
    ::testing::Values(TPaintCase{"TopLeft", taLeftJustify, tlTop, true, false, Bounds(0, 0, 28, Line)},
                      TPaintCase{"CenterCenter", taCenter, tlCenter, true, false, Bounds(36, 13, 28, Line)},
                      TPaintCase{"BottomRight", taRightJustify, tlBottom, true, true, Bounds(72, 27, 28, Line)},
                      TPaintCase{"Disabled", taLeftJustify, tlTop, false, true, Bounds(0, 0, 28, Line)}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(LabelTest, AcceleratorPrefixIsUnderlinedOnlyWhileShown) {
    TLabel* label = AddLabel(u"&Save");
    EXPECT_EQ(label->GetWidth(), 4 * Advance) << "the '&' takes no room";
    THeadlessCanvas& canvas = WS.Paint(Form);
    EXPECT_NE(canvas.FindText(u"Save"), nullptr);
    EXPECT_EQ(canvas.Count(TDrawOpKind::Polyline), 1) << "the underline";

    label->SetShowAccelChar(false);
    // With the prefix off, "&" is an ordinary character, so five are measured and drawn.
    EXPECT_EQ(label->GetWidth(), 5 * Advance);
    EXPECT_NE(WS.Paint(Form).FindText(u"&Save"), nullptr);
}

TEST_F(LabelTest, ClickRaisesOnClickAndFocusControlForgetsAFreedControl) {
    TLabel* label = AddLabel(u"Name");
    int clicks = 0;
    label->SetOnClick([&](TObject* sender) {
        EXPECT_EQ(sender, label);
        ++clicks;
    });
    WS.Click(label, 3, 3);
    EXPECT_EQ(clicks, 1);
    WS.MouseDown(label, 3, 3);
    // Pressed on the label but released at (100, 100), outside its 28 x 13 bounds.
    WS.MouseUp(label, 100, 100);
    EXPECT_EQ(clicks, 1) << "a release elsewhere is no click";

    TProbe* target = AddProbe(u"Target");
    label->SetFocusControl(target);
    EXPECT_EQ(label->GetFocusControl(), target);
    // Freeing the target clears the label's reference to it.
    delete target;
    EXPECT_EQ(label->GetFocusControl(), nullptr);
}

TEST_F(LabelTest, FormDataRoundTrip) {
    TProbe* target = AddProbe(u"Target");
    TLabel* label = AddLabel(u"\u0646\u0627\u0645 &x");
    label->SetName(u"Caption");
    label->SetAlignment(taCenter);
    label->SetLayout(tlCenter);
    label->SetWordWrap(true);
    label->SetTransparent(true);
    label->SetShowAccelChar(false);
    label->SetFocusControl(target);
    label->SetBiDiMode(bdRightToLeft);

    // Reads the whole form back, so the focus control resolves to the copy's own Target, not the
    // original.
    TForm* read = ReadBack(Form);
    ASSERT_NE(read, nullptr);
    auto* copy = Named<TLabel>(read, u"Caption");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetCaption(), label->GetCaption());
    EXPECT_EQ(copy->GetAlignment(), taCenter);
    EXPECT_EQ(copy->GetLayout(), tlCenter);
    EXPECT_TRUE(copy->GetWordWrap());
    EXPECT_TRUE(copy->GetTransparent());
    EXPECT_FALSE(copy->GetShowAccelChar());
    EXPECT_EQ(copy->GetFocusControl(), read->FindComponent(u"Target"));
    EXPECT_EQ(copy->BoundsRect(), label->BoundsRect());
}

}  // namespace
}  // namespace zelan::ui_test
