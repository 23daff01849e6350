// The speed button: press, capture and click on release over it; latching
// groups; which glyph image each state shows; the glyph-and-caption layout;
// the hooks a repeating subclass uses; form data.

#include "framework/stdctrls/SpeedButton.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "framework/ui/Forms.h"
#include "tests/stdctrls/StdControlsTestSupport.h"

namespace zelan::ui_test {
namespace {

class SpeedButtonTest : public UiTest {
protected:
    // Adds a 40 x 30 button at (left, 10), on the form unless another parent is given. Its
    // OnMouseUp and OnClick append "<name>.OnMouseUp" and "<name>.OnClick" to Log, so tests can
    // check which events fire and in what order.
    TSpeedButton* AddButton(const char16_t* name, TWinControl* parent = nullptr, int left = 10) {
        auto* button = new TSpeedButton(Form);
        button->SetName(name);
        button->SetBounds(left, 10, 40, 30);
        button->SetParent(parent != nullptr ? parent : Form);
        // The tag is converted once and captured by value, so each handler logs its own button's
        // name.
        const std::string tag = Utf8(name);
        button->SetOnClick([this, tag](TObject*) { Log.push_back(tag + ".OnClick"); });
        button->SetOnMouseUp([this, tag](TObject*, TMouseButton, TShiftState, int, int) { Log.push_back(tag + ".OnMouseUp"); });
        return button;
    }
};

TEST_F(SpeedButtonTest, ClicksOnReleaseOverItAndHoldsTheCaptureMeanwhile) {
    TSpeedButton* button = AddButton(u"B");
    // The press alone draws the button down and takes the mouse capture, so later moves and the
    // release reach it even outside its bounds.
    WS.MouseDown(button, 5, 5);
    EXPECT_EQ(button->State(), bsDown);
    EXPECT_EQ(GetCaptureControl(), button);
    // x 100 is outside the 40-pixel width: the button keeps the capture but is drawn up.
    WS.MouseMove(button, 100, 5);
    EXPECT_EQ(button->State(), bsUp) << "drawn up while the pointer is away";
    WS.MouseMove(button, 20, 20);
    EXPECT_EQ(button->State(), bsDown);
    // Nothing fires on the press or the moves; the events wait for the release.
    EXPECT_TRUE(Log.empty());
    WS.MouseUp(button, 20, 20);
    // OnMouseUp fires before OnClick.
    EXPECT_EQ(Log, (TLog{"B.OnMouseUp", "B.OnClick"}));
    EXPECT_EQ(button->State(), bsUp);
    EXPECT_EQ(GetCaptureControl(), nullptr);

    Log.clear();
    WS.MouseDown(button, 5, 5);
    // x 45 is past the right edge at 40, so only OnMouseUp fires.
    WS.MouseUp(button, 45, 5);
    EXPECT_EQ(Log, (TLog{"B.OnMouseUp"})) << "released outside: no click";
    EXPECT_EQ(button->State(), bsUp);

    // Every press of a quick double click is a click.
    Log.clear();
    WS.DblClick(button, 5, 5);
    EXPECT_EQ(std::count(Log.begin(), Log.end(), "B.OnClick"), 2);

    // A disabled button takes no part: a full click logs neither event, and its state reads
    // bsDisabled.
    button->SetEnabled(false);
    Log.clear();
    WS.Click(button, 5, 5);
    EXPECT_TRUE(Log.empty());
    EXPECT_EQ(button->State(), bsDisabled);
}

TEST_F(SpeedButtonTest, GroupsKeepAtMostOneButtonDown) {
    // Three buttons side by side on the form and a fourth on a panel below them; all four get
    // group 1.
    TSpeedButton* a = AddButton(u"A", Form, 10);
    TSpeedButton* b = AddButton(u"B", Form, 60);
    TSpeedButton* c = AddButton(u"C", Form, 110);
    TWinControl* other = AddPanel(u"Other", Form, TRect{0, 100, 200, 150});
    TSpeedButton* elsewhere = AddButton(u"Elsewhere", other, 10);
    for (TSpeedButton* button : {a, b, c, elsewhere}) button->SetGroupIndex(1);
    a->SetDown(true);
    // Two buttons in group 1 can be down together here because they have different parents.
    elsewhere->SetDown(true);

    WS.Click(b, 5, 5);
    EXPECT_TRUE(b->GetDown());
    EXPECT_FALSE(a->GetDown());
    EXPECT_EQ(a->State(), bsUp);
    // A latched button in a group reports bsExclusive, unlike bsDown, which is shown while it is
    // pressed.
    EXPECT_EQ(b->State(), bsExclusive);
    EXPECT_TRUE(elsewhere->GetDown()) << "another parent is another group";

    // The only down button stays down, though it still clicks.
    Log.clear();
    WS.Click(b, 5, 5);
    EXPECT_TRUE(b->GetDown());
    EXPECT_EQ(Log, (TLog{"B.OnMouseUp", "B.OnClick"}));
    // Without AllowAllUp, the group's only down button refuses to go up from code as well.
    b->SetDown(false);
    EXPECT_TRUE(b->GetDown());

    // AllowAllUp is the group's: set on one, every button lets go.
    c->SetAllowAllUp(true);
    EXPECT_TRUE(b->GetAllowAllUp());
    // With AllowAllUp now on, clicking the down button releases it.
    WS.Click(b, 5, 5);
    EXPECT_FALSE(b->GetDown());

    TSpeedButton* loose = AddButton(u"Loose", Form, 160);
    loose->SetDown(true);
    EXPECT_FALSE(loose->GetDown()) << "without a group a button is never down";
}

TEST_F(SpeedButtonTest, FlatButtonShowsItsFaceOnlyWhileTheMouseIsOver) {
    // Cream is not the button face colour, so the sampled pixel tells the form apart from the
    // face.
    Form->SetColor(clCream);
    TSpeedButton* button = AddButton(u"B");
    button->SetFlat(true);
    // (30, 25) on the form lies inside the button, which covers (10, 10) to (50, 40).
    const TPoint inside = Point(30, 25);
    EXPECT_EQ(WS.Paint(Form).FillColorAt(inside), Form->GetColor());
    WS.MouseMove(button, 5, 5);
    EXPECT_TRUE(button->MouseInControl());
    EXPECT_EQ(WS.Paint(Form).FillColorAt(inside), clBtnFace);
    // Moving over the form, far from the button, is what takes the button out of MouseInControl.
    WS.MouseMove(Form, 300, 200);
    EXPECT_EQ(WS.Paint(Form).FillColorAt(inside), Form->GetColor());
}

// ---- Glyphs

const TColor ImageColors[] = {RGB(200, 0, 0), RGB(0, 160, 0), RGB(0, 0, 220), RGB(240, 200, 0)};

// `count` 10 x 10 images side by side in ImageColors; the bottom-left pixel
// gives the transparent colour.
void LoadStrip(TSpeedButton& button, int count) {
    TBitmap strip;
    // Each image is 10 x 10, so the strip is 10 times the count wide; the count can be at most 4,
    // since ImageColors has four entries.
    strip.SetSize(10 * count, 10);
    for (int x = 0; x < 10 * count; ++x)
        for (int y = 0; y < 10; ++y) strip.SetPixel(x, y, ImageColors[x / 10]);
    // (0, 9) is the first image's bottom-left pixel.
    strip.SetPixel(0, 9, clFuchsia);
    button.SetGlyph(&strip);
}

// The four states a glyph strip can show, each reached a different way in the test.
enum class TShown { Up, Disabled, Down, Exclusive };

struct TGlyphCase {
    const char* Name;
    int NumGlyphs;
    TShown Shown;
    int Image;  // -1: the greyed up image
};

class SpeedButtonGlyph : public SpeedButtonTest, public ::testing::WithParamInterface<TGlyphCase> {};

TEST_P(SpeedButtonGlyph, EachStateShowsItsImageOrItsStandIn) {
    const TGlyphCase& c = GetParam();
    TSpeedButton* button = AddButton(u"B");
    LoadStrip(*button, c.NumGlyphs);
    // A strip 10 pixels high and 10 * n pixels wide is read as n images.
    ASSERT_EQ(button->GetNumGlyphs(), c.NumGlyphs) << "the glyph's shape gives the count";
    switch (c.Shown) {
        case TShown::Up: break;
        case TShown::Disabled: button->SetEnabled(false); break;
        // A press without a release keeps the button down.
        case TShown::Down: WS.MouseDown(button, 2, 2); break;
        // The latched state needs a group, since a button without one never stays down.
        case TShown::Exclusive:
            button->SetGroupIndex(1);
            button->SetDown(true);
            break;
    }
    // GlyphIndex is checked on its own, and the paint below must then show the same image.
    EXPECT_EQ(TSpeedButton::GlyphIndex(button->State(), c.NumGlyphs), c.Image);
    // The 10 x 10 glyph is centred in the 40 x 30 button at (10, 10): this
    // pixel is inside it, pressed or not.
    const TColor pixel = WS.Paint(Form, hrKeepPixels).Pixel(30, 25);
    if (c.Image >= 0) {
        EXPECT_EQ(pixel, ImageColors[c.Image]);
    } else {
        // Equal red, green and blue values make a grey.
        EXPECT_EQ(GetRValue(pixel), GetGValue(pixel));
        EXPECT_EQ(GetGValue(pixel), GetBValue(pixel));
        EXPECT_GT(GetRValue(pixel), 128) << "a light grey";
    }
}

// With four images, up, disabled, down and exclusive use images 0 to 3. With three, exclusive uses
// the down image 2. With two, down uses the up image 0 and disabled uses image 1. With one,
// exclusive uses image 0 and disabled draws a greyed copy of it.
INSTANTIATE_TEST_SUITE_P(SpeedButton, SpeedButtonGlyph,
                         ::testing::Values(TGlyphCase{"FourUp", 4, TShown::Up, 0},
                                           TGlyphCase{"FourDisabled", 4, TShown::Disabled, 1},
                                           TGlyphCase{"FourDown", 4, TShown::Down, 2},
                                           TGlyphCase{"FourExclusive", 4, TShown::Exclusive, 3},
                                           TGlyphCase{"ThreeExclusiveLooksDown", 3, TShown::Exclusive, 2},
                                           TGlyphCase{"TwoDownLooksUp", 2, TShown::Down, 0},
                                           TGlyphCase{"TwoDisabled", 2, TShown::Disabled, 1},
                                           TGlyphCase{"OneDisabledIsGreyed", 1, TShown::Disabled, -1},
                                           TGlyphCase{"OneExclusiveLooksUp", 1, TShown::Exclusive, 0}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(SpeedButtonTest, GlyphIsDrawnWithoutItsTransparentColour) {
    TSpeedButton* button = AddButton(u"B");
    LoadStrip(*button, 1);
    const THeadlessCanvas& canvas = WS.Paint(Form, hrKeepPixels);
    // The glyph lies at (25, 20) on the form; its bottom-left pixel shows the face.
    EXPECT_EQ(canvas.Pixel(25, 29), ColorToRGB(clBtnFace));
    // The pixel next to it keeps the glyph's colour, so only the transparent colour itself is left
    // out.
    EXPECT_EQ(canvas.Pixel(26, 29), ImageColors[0]);
}

// Inputs to CalcButtonLayout and the expected top-left corners of the glyph and the caption in
// client coordinates. The cases use -1 for Margin or Spacing to have that space shared out.
struct TLayoutCase {
    const char* Name;
    TSize Client;
    TSize Text;
    TButtonLayout Layout;
    int Margin;
    int Spacing;
    TPoint Glyph;
    TPoint TextAt;
};

// CalcButtonLayout is a free function, so these cases need no form.
class ButtonLayout : public ::testing::TestWithParam<TLayoutCase> {};

// Glyph left with spacing 4 in a client 100 wide has 16 + 4 + 35 = 55 pixels of content, which
// puts the glyph at 23 and the caption at 23 + 16 + 4 = 43. Both are centred vertically, the glyph
// at 7 and the caption at 9. Glyph right reverses the order: caption at 22, glyph at 22 + 35 + 4 =
// 61.
TEST_P(ButtonLayout, PlacesGlyphAndCaption) {
    const TLayoutCase& c = GetParam();
    // With margin 5 and spacing -1, the caption is centred in the 79 pixels to the right of the
    // glyph, (79 - 35) / 2 = 22 past it, at 43. With both set to -1, the 49 spare pixels make
    // three gaps of about 16, with the glyph at 16 and the caption at 48.
    const TButtonContentLayout layout = CalcButtonLayout(c.Client, TSize{16, 16}, c.Text, c.Layout, c.Margin, c.Spacing);
    // In a 40 x 60 client with the glyph on top, 33 pixels of content put the glyph at y 14 and
    // the caption at 14 + 16 + 4 = 34; across, the glyph is at 12 and the caption at 3. Glyph
    // bottom with margin 2 puts the glyph at 60 - 2 - 16 = 42 and the caption 4 + 13 above it, at
    // 25.
    EXPECT_EQ(layout.Glyph, c.Glyph);
    // With an empty caption no spacing is added: the glyph is centred at 42, and the empty caption
    // sits right after it at 58, halfway down at 15.
    EXPECT_EQ(layout.Text, c.TextAt);
}

// A 16 x 16 glyph; a 35 x 13 caption unless said otherwise.
INSTANTIATE_TEST_SUITE_P(
    SpeedButton, ButtonLayout,
    ::testing::Values(
        TLayoutCase{"CentredTogether", {100, 30}, {35, 13}, blGlyphLeft, -1, 4, {23, 7}, {43, 9}},
        TLayoutCase{"GlyphRight", {100, 30}, {35, 13}, blGlyphRight, -1, 4, {61, 7}, {22, 9}},
        TLayoutCase{"MarginWithEvenSpacing", {100, 30}, {35, 13}, blGlyphLeft, 5, -1, {5, 7}, {43, 9}},
        TLayoutCase{"AllEven", {100, 30}, {35, 13}, blGlyphLeft, -1, -1, {16, 7}, {48, 9}},
        TLayoutCase{"GlyphTop", {40, 60}, {35, 13}, blGlyphTop, -1, 4, {12, 14}, {3, 34}},
        TLayoutCase{"GlyphBottomWithMargin", {40, 60}, {35, 13}, blGlyphBottom, 2, 4, {12, 42}, {3, 25}},
        TLayoutCase{"NoCaptionNoSpacing", {100, 30}, {0, 0}, blGlyphLeft, -1, 4, {42, 7}, {58, 15}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(SpeedButtonTest, RightToLeftPutsALeftGlyphAtTheRight) {
    TSpeedButton* button = AddButton(u"B");
    // A width of 100 leaves room for the glyph and the caption side by side.
    button->SetBounds(10, 10, 100, 30);
    LoadStrip(*button, 1);
    button->SetCaption(u"Save");
    const TButtonContentLayout ltr = button->ContentLayout();
    EXPECT_LT(ltr.Glyph.X, ltr.Text.X);
    // The mode alone flips the glyph-left layout; Layout itself is unchanged.
    button->SetBiDiMode(bdRightToLeft);
    const TButtonContentLayout rtl = button->ContentLayout();
    EXPECT_GT(rtl.Glyph.X, rtl.Text.X);
    const TDrawOp* text = WS.Paint(Form).FindText(u"Save");
    ASSERT_NE(text, nullptr);
    // The caption is drawn at the button's left, 10, plus the layout's caption x, so the paint
    // uses the mirrored layout.
    EXPECT_EQ(text->Bounds.Left, 10 + rtl.Text.X);
    EXPECT_EQ(text->Direction, TReadingDirection::RightToLeft);
}

// ---- A subclass that repeats while held and shows a focus frame

class TRepeatingButton : public TSpeedButton {
public:
    explicit TRepeatingButton(TComponent* AOwner) : TSpeedButton(AOwner) {}
    // Stopping in the destructor keeps a pending timer from calling Repeat on a freed button.
    ~TRepeatingButton() override { Stop(); }

protected:
    // The base press runs first, so the state and the capture are set. Any timer from an earlier
    // press is stopped before the first 400 ms timer starts.
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override {
        TSpeedButton::MouseDown(Button, Shift, X, Y);
        Stop();
        FTimer = Application->StartTimer(400, [this] { Repeat(); });
    }
    // The base release gives the usual click when the pointer is over the button; stopping the
    // timer afterwards ends the repeats.
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override {
        TSpeedButton::MouseUp(Button, Shift, X, Y);
        Stop();
    }
    void Paint() override {
        TSpeedButton::Paint();
        // Drawn after the inherited paint so the frame, 3 pixels inside the client area, lies on
        // top of it.
        Canvas()->DrawFocusRect(Inflated(ClientRect(), -3, -3));
    }

private:
    // Each call replaces the timer with a 100 ms one, so after the first 400 ms delay the repeats
    // come every 100 ms. It clicks only while the button is drawn down and still holds the
    // capture, so moving away pauses the clicks without ending the timer.
    void Repeat() {
        Stop();
        FTimer = Application->StartTimer(100, [this] { Repeat(); });
        if (State() == bsDown && MouseCapture()) Click();
    }
    // An id of zero means no timer is running.
    void Stop() {
        if (FTimer != 0) Application->StopTimer(FTimer);
        FTimer = 0;
    }
    TApplication::TTimerId FTimer = 0;
};

TEST_F(SpeedButtonTest, SubclassRepeatsWhileHeldAndPaintsOverTheButton) {
    auto* button = new TRepeatingButton(Form);
    button->SetBounds(10, 10, 40, 30);
    button->SetParent(Form);
    int clicks = 0;
    button->SetOnClick([&](TObject*) { ++clicks; });

    // From the press at 0 ms, clicks come at 400, 500 and 600. While the pointer is away, from 600
    // to 900, the timer keeps running but clicks nothing. Back over the button, the repeat at 1000
    // makes 4 and the release makes 5.
    WS.MouseDown(button, 5, 5);
    WS.AdvanceTime(399);
    EXPECT_EQ(clicks, 0);
    WS.AdvanceTime(201);
    EXPECT_EQ(clicks, 3) << "at 400, 500 and 600 ms";
    WS.MouseMove(button, 100, 5);
    WS.AdvanceTime(300);
    EXPECT_EQ(clicks, 3) << "no repeat while the pointer is away";
    WS.MouseMove(button, 5, 5);
    WS.AdvanceTime(100);
    WS.MouseUp(button, 5, 5);
    EXPECT_EQ(clicks, 5) << "one more repeat, then the release";
    // The release stopped the timer, so no further clicks come.
    WS.AdvanceTime(1000);
    EXPECT_EQ(clicks, 5);

    const THeadlessCanvas& canvas = WS.Paint(Form);
    // The button covers (10, 10) to (50, 40), and the frame lies 3 pixels inside it, from (13, 13)
    // to (47, 37).
    EXPECT_TRUE(canvas.HasFocusRect(Rect(13, 13, 47, 37)));
    EXPECT_EQ(canvas.Ops().back().Kind, TDrawOpKind::FocusRect) << "after the inherited painting";
}

TEST_F(SpeedButtonTest, FormDataRoundTripKeepsTheGlyphAndItsCount) {
    TSpeedButton* button = AddButton(u"Key");
    LoadStrip(*button, 4);
    // Overrides the count read from the strip's shape: the 40 x 10 strip is now two 20 x 10
    // images, and the read copy must keep 2.
    button->SetNumGlyphs(2);  // a strip of two wide images, not four square ones
    // A caption outside ASCII checks that the text survives the form data unchanged.
    button->SetCaption(u"\u06F7");
    button->SetGroupIndex(3);
    button->SetDown(true);
    button->SetAllowAllUp(true);
    button->SetFlat(true);
    button->SetLayout(blGlyphTop);
    button->SetMargin(2);
    button->SetSpacing(-1);
    button->SetTransparent(false);
    button->SetTag(15);

    TForm* read = ReadBack(Form);
    ASSERT_NE(read, nullptr);
    auto* copy = Named<TSpeedButton>(read, u"Key");
    ASSERT_NE(copy, nullptr);
    // Comparing every pixel shows that the whole glyph was written and read back.
    EXPECT_EQ(copy->GetGlyph()->Pixels(), button->GetGlyph()->Pixels());
    EXPECT_EQ(copy->GetNumGlyphs(), 2);
    EXPECT_EQ(copy->GetCaption(), u"\u06F7");
    EXPECT_EQ(copy->GetGroupIndex(), 3);
    EXPECT_TRUE(copy->GetDown());
    EXPECT_TRUE(copy->GetAllowAllUp());
    EXPECT_TRUE(copy->GetFlat());
    EXPECT_EQ(copy->GetLayout(), blGlyphTop);
    EXPECT_EQ(copy->GetMargin(), 2);
    EXPECT_EQ(copy->GetSpacing(), -1);
    EXPECT_FALSE(copy->GetTransparent());
    EXPECT_EQ(copy->Tag(), 15);
}

}  // namespace
}  // namespace zelan::ui_test
