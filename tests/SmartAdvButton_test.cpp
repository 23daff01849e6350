// The advanced button: what a new one looks like, its colour scheme and
// border by state as painted, one click from Enter and from a click on any
// of its parts, the writers' rules while disabled, the picture, and form data.

#include "controls/SmartAdvButton_ZEL_UNT.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "framework/stdctrls/Edit.h"
#include "tests/SmartTestSupport.h"

namespace zelan::SmartAdvButton_ZEL_UNT {

// The button's children, for the tests.
class TSmartAdvButton_ZEL_TestApi {
public:
    // Holds only a reference, so a wrapper must not outlive its button. Each accessor dereferences
    // the button's child pointer directly and assumes the child exists.
    explicit TSmartAdvButton_ZEL_TestApi(const TSmartAdvButton_ZEL& button) : FButton(button) {}
    TShape& Border() const { return *FButton.FBorder; }
    TLabel& Caption() const { return *FButton.FLabel; }
    TLabel& ShortCaption() const { return *FButton.FLabel_EN; }
    TImage& Image() const { return *FButton.FImage; }

private:
    const TSmartAdvButton_ZEL& FButton;
};

}  // namespace zelan::SmartAdvButton_ZEL_UNT

namespace zelan::ui_test {
namespace {

using SmartAdvButton_ZEL_UNT::TSmartAdvButton_ZEL;
using SmartAdvButton_ZEL_UNT::TSmartAdvButton_ZEL_TestApi;

// Expected colours of the default scheme, compared with the pen colours of the border and with
// what Paint reports.
constexpr TColor Frame = 0xDDCAD3;
constexpr TColor FocusFrame = 0x65354B;
constexpr TColor DisabledFrame = 0xF2F2F2;
constexpr TColor DisabledBack = 0xF9F9F9;
constexpr TColor CaptionInk = 0x542E3F;

// The TPicture is local and destroyed on return, yet later checks still read the picture's width
// through the button, so SetPicture must keep its own copy. A size of 0 gives an empty bitmap.
void GivePicture(TSmartAdvButton_ZEL& button, int size) {
    TPicture picture;
    picture.Bitmap()->SetSize(size, size);
    button.SetPicture(&picture);
}

// A button after an edit, so Tab moves into it; its host events go to Log.
class SmartAdvButtonTest : public UiTest {
protected:
    // The edit is created before the button, so Tab from it moves into the button, and it starts
    // with the focus so tests can observe the button's OnEnter. OnEnter logs the border pen width
    // at that moment, which shows whether the focus border was applied before or after the event.
    SmartAdvButtonTest() {
        Before = new TEdit(Form);
        Before->SetBounds(200, 10, 100, 24);
        Before->SetParent(Form);
        Button = new TSmartAdvButton_ZEL(Form);
        Button->SetName(u"Save");
        Button->SetBounds(20, 60, 160, 36);
        Button->SetParent(Form);
        Button->SetOnClick([this](TObject*) { Log.push_back("Click"); });
        Button->SetOnKeyDown(
            [this](TObject*, Word& key, TShiftState) { Log.push_back("KeyDown:" + std::to_string(key)); });
        Button->SetOnEnter(
            [this](TObject*) { Log.push_back("Enter:" + std::to_string(Api().Border().GetPen()->GetWidth())); });
        Before->SetFocus();
    }

    // Builds a new wrapper on each call; it only holds a reference, so this is cheap.
    TSmartAdvButton_ZEL_TestApi Api() const { return TSmartAdvButton_ZEL_TestApi(*Button); }

    // What the last paint of the form drew of the button.
    struct TPainted {
        // Each optional stays empty when the paint drew nothing matching it, and Picture stays
        // false.
        std::optional<TColor> Background;
        std::optional<TStroke> Border;
        std::optional<TColor> CaptionColor;
        std::optional<TColor> ShortCaptionColor;
        bool Picture = false;
        // The defaulted comparison compares every field, so one EXPECT_EQ checks a whole painted
        // state.
        friend bool operator==(const TPainted&, const TPainted&) = default;
        // Missing colours print as -1 and a missing border as width 0, so a failure shows what was
        // never drawn.
        friend void PrintTo(const TPainted& p, std::ostream* os) {
            *os << "background " << p.Background.value_or(-1) << ", border "
                << (p.Border ? p.Border->Color : -1) << " x" << (p.Border ? p.Border->Width : 0) << ", captions "
                << p.CaptionColor.value_or(-1) << " / " << p.ShortCaptionColor.value_or(-1)
                << (p.Picture ? ", picture" : ", no picture");
        }
    };
    // Paints the whole form on the headless canvas and scans its operations in order; a later
    // matching operation overwrites an earlier one, so the last drawn wins. The background is
    // sampled 2 pixels in from the bottom-left corner of the button's rectangle on the form.
    TPainted Paint() {
        const THeadlessCanvas& canvas = WS.Paint(Form);
        const TRect r = OnForm(*Button);
        TPainted p;
        p.Background = canvas.FillColorAt(TPoint{r.Left + 2, r.Bottom - 2});
        for (const TDrawOp& op : canvas.Ops()) {
            // The border is the frame whose bounds equal the button's rectangle exactly. The
            // captions are found by their default texts, "F1" and DefaultCaption_FA, so Paint only
            // reports caption colours while those texts are unchanged.
            if (op.Kind == TDrawOpKind::FrameRect && op.Bounds == r) p.Border = op.Stroke;
            if (op.Kind == TDrawOpKind::Text && op.Text.find(u"F1") != String::npos)
                p.ShortCaptionColor = op.Font.Color;
            if (op.Kind == TDrawOpKind::Text && op.Text.find(TSmartAdvButton_ZEL::DefaultCaption_FA) != String::npos)
                p.CaptionColor = op.Font.Color;
            // A bitmap counts as the picture when its top-left corner lies inside the button.
            if (op.Kind == TDrawOpKind::Bitmap && r.Contains(TPoint{op.Rect.Left, op.Rect.Top})) p.Picture = true;
        }
        return p;
    }

    TEdit* Before;
    TSmartAdvButton_ZEL* Button;
};

TEST_F(SmartAdvButtonTest, NewButton) {
    // Owned by Form, so the form frees it. It is never given bounds, so a width of 100 is the
    // default.
    auto* button = new TSmartAdvButton_ZEL(Form);
    const TSmartAdvButton_ZEL_TestApi api(*button);
    EXPECT_EQ(button->GetWidth(), 100);
    EXPECT_EQ(button->GetColor(), clWhite);
    EXPECT_EQ(button->GetColor_Button(), clWhite);
    EXPECT_TRUE(button->GetTabStop());
    EXPECT_EQ(button->GetCursor(), crHandPoint);
    EXPECT_FALSE(button->GetShowCaption());
    EXPECT_EQ(button->GetBevelOuter(), bvNone);
    EXPECT_EQ(button->GetMargins()->GetLeft(), 7);
    EXPECT_EQ(button->GetMargins()->GetTop(), 0);
    EXPECT_EQ(api.Border().GetPen()->GetColor(), Frame);
    EXPECT_EQ(api.Border().GetPen()->GetWidth(), 1);
    EXPECT_TRUE(api.Border().GetBrush()->IsClear());
    EXPECT_EQ(api.Border().BoundsRect(), button->ClientRect());
    EXPECT_EQ(button->GetCaption_EN(), u"F1");
    // Shown captions are padded with two spaces on each side, while the getters return the
    // unpadded text.
    EXPECT_EQ(api.ShortCaption().GetCaption(), u"  F1  ");
    EXPECT_EQ(button->GetCaption_FA(), TSmartAdvButton_ZEL::DefaultCaption_FA);
    EXPECT_EQ(api.Caption().GetCaption(), u"  " + String(TSmartAdvButton_ZEL::DefaultCaption_FA) + u"  ");
    EXPECT_EQ(api.Caption().GetFont()->GetName(), u"IRYekan");
    EXPECT_EQ(api.Caption().GetFont()->GetSize(), 8);
    EXPECT_EQ(api.Caption().GetFont()->GetColor(), CaptionInk);
    EXPECT_EQ(api.ShortCaption().GetFont()->GetName(), u"Tahoma");
    EXPECT_EQ(api.ShortCaption().GetFont()->GetSize(), 10);
    EXPECT_EQ(api.ShortCaption().GetFont()->GetColor(), CaptionInk);
    EXPECT_EQ(api.Image().GetWidth(), 0);
    EXPECT_EQ(api.Border().BoundsRect().Width(), 100) << "the border follows the button's size";
}

// The steps run in order on one button, so each paint shows the combined state so far. Disabling
// greys both captions to clSilver, hides the picture and uses the disabled frame. Enabling again
// must give back exactly the first painting.
TEST_F(SmartAdvButtonTest, PaintsItsSchemeAndBorderByState) {
    GivePicture(*Button, 16);
    const TPainted enabled{clWhite, TStroke{Frame, 1}, CaptionInk, CaptionInk, true};
    const struct {
        const char* Step;
        std::function<void()> Do;
        TPainted Expected;
    } steps[] = {
        {"at rest", [] {}, enabled},
        {"tabbed into",
         [this] { WS.PressKey(VK_TAB); },
         {clWhite, TStroke{FocusFrame, 3}, CaptionInk, CaptionInk, true}},
        {"disabled",
         [this] { Button->SetEnabled(false); },
         {DisabledBack, TStroke{DisabledFrame, 1}, clSilver, clSilver, false}},
        {"enabled again", [this] { Button->SetEnabled(true); }, enabled},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.Step);
        step.Do();
        EXPECT_EQ(Paint(), step.Expected);
    }
    // Tabbing in logs no click, and the width was still 1 when OnEnter ran.
    EXPECT_EQ(Log, (std::vector<std::string>{"Enter:1"})) << "OnEnter comes before the focus border";
}

// A custom focused colour is drawn at width 3. Tab from the button wraps to the edit, the only
// other tab stop, and the border returns to the default frame at width 1.
TEST_F(SmartAdvButtonTest, TabbingOutRestoresTheThinBorder) {
    Button->SetBorderColor_Focused(clNavy);
    Button->SetFocus();
    EXPECT_EQ(Paint().Border, (TStroke{clNavy, 3}));
    WS.PressKey(VK_TAB);
    EXPECT_TRUE(Before->Focused());
    EXPECT_EQ(Paint().Border, (TStroke{Frame, 1}));
}

TEST_F(SmartAdvButtonTest, EnterAndAClickOnAnyPartRaiseOneClickAndFocus) {
    GivePicture(*Button, 16);
    Button->SetFocus();
    Log.clear();
    // VK_RETURN is 13, so the log shows the click before the button's OnKeyDown.
    WS.PressKey(VK_RETURN);
    EXPECT_EQ(Log, (std::vector<std::string>{"Click", "KeyDown:13"})) << "the click comes before OnKeyDown";

    const TSmartAdvButton_ZEL_TestApi api(*Button);
    TControl* parts[] = {&api.Caption(), &api.ShortCaption(), &api.Image()};
    for (TControl* part : parts) {
        SCOPED_TRACE(Utf8(part->ClassName()) + " at " + std::to_string(part->GetLeft()));
        // The picture given above is what gives the image a width; with width 0, the click below
        // could not land on it.
        ASSERT_GT(part->GetWidth(), 0);
        Before->SetFocus();
        Log.clear();
        WS.Click(part, part->GetWidth() / 2, part->GetHeight() / 2);
        EXPECT_TRUE(Button->Focused());
        // Exactly one click: a click on a part must not also raise a second click through the
        // button.
        EXPECT_EQ(std::count(Log.begin(), Log.end(), "Click"), 1);
    }
    Log.clear();
    Before->SetFocus();
    WS.PressKey(VK_RETURN);
    EXPECT_EQ(std::count(Log.begin(), Log.end(), "Click"), 0) << "Enter elsewhere is not the button's";
    // The button asks for the arrow keys instead of leaving them to dialog navigation.
    EXPECT_NE(Button->Perform(WM_GETDLGCODE) & DLGC_WANTARROWS, 0);
}

// A click comes only from a release of Space that was pressed while the button had the focus.
TEST_F(SmartAdvButtonTest, SpaceClicksOnItsReleaseLikeEveryPushButton) {
    Button->SetFocus();
    Log.clear();
    WS.KeyDown(VK_SPACE);
    EXPECT_EQ(std::count(Log.begin(), Log.end(), "Click"), 0) << "not yet on the press";
    WS.KeyUp(VK_SPACE);
    EXPECT_EQ(std::count(Log.begin(), Log.end(), "Click"), 1);

    // Three sequences that must not click: the focus leaves while Space is held, Space is pressed
    // before the button has the focus, and Alt+Space. One count checks all three, so any one of
    // them clicking fails the test.
    Log.clear();
    WS.KeyDown(VK_SPACE);
    WS.PressKey(VK_TAB);  // the focus leaves with Space held
    WS.KeyUp(VK_SPACE);
    Before->SetFocus();
    WS.KeyDown(VK_SPACE);
    Button->SetFocus();  // Space pressed before the button had the focus
    WS.KeyUp(VK_SPACE);
    WS.PressKey(VK_SPACE, {ssAlt});
    EXPECT_EQ(std::count(Log.begin(), Log.end(), "Click"), 0);
}

// While disabled, a new caption colour and Color are stored but the disabled scheme stays on
// screen. Enabling shows the stored values, while the border colour shows at once and stays.
TEST_F(SmartAdvButtonTest, WhileDisabledColoursWaitForEnabling) {
    Button->SetEnabled(false);
    Button->GetFont_Caption()->SetColor(clMaroon);
    Button->SetColor(clCream);
    const TSmartAdvButton_ZEL_TestApi api(*Button);
    EXPECT_EQ(api.Caption().GetFont()->GetColor(), clSilver);
    EXPECT_EQ(Button->GetColor(), DisabledBack);
    Button->SetBorderColor(clGreen);
    EXPECT_EQ(api.Border().GetPen()->GetColor(), clGreen) << "the border colour shows at once";

    Button->SetEnabled(true);
    EXPECT_EQ(api.Caption().GetFont()->GetColor(), clMaroon);
    EXPECT_EQ(Button->GetColor(), clCream);
    EXPECT_EQ(api.Border().GetPen()->GetColor(), clGreen);
}

TEST_F(SmartAdvButtonTest, APictureShowsAtTheRightAndNullHidesIt) {
    const TSmartAdvButton_ZEL_TestApi api(*Button);
    GivePicture(*Button, 16);
    EXPECT_EQ(api.Image().GetWidth(), 16);
    // The image is right-aligned: its left edge plus its width of 16 reaches the client width.
    EXPECT_EQ(api.Image().GetLeft() + 16, Button->ClientWidth());
    EXPECT_EQ(Button->GetPicture()->GetWidth(), 16);
    // Null only hides the strip; the stored picture is kept, as the last check shows.
    Button->SetPicture(nullptr);
    EXPECT_EQ(api.Image().GetWidth(), 0);
    EXPECT_EQ(Button->GetPicture()->GetWidth(), 16) << "the stored picture stays";
}

TEST_F(SmartAdvButtonTest, AnEmptyPictureLeavesNoStrip) {
    const TSmartAdvButton_ZEL_TestApi api(*Button);
    GivePicture(*Button, 16);
    ASSERT_EQ(api.Image().GetWidth(), 16);
    // A 0 by 0 picture collapses the strip, and the caption widens to the right edge.
    GivePicture(*Button, 0);
    EXPECT_EQ(api.Image().GetWidth(), 0);
    EXPECT_EQ(api.Caption().GetLeft() + api.Caption().GetWidth(), Button->ClientWidth())
        << "the caption reaches the right edge";
    GivePicture(*Button, 12);
    EXPECT_EQ(api.Image().GetWidth(), 12) << "a picture again shows again";

    // Read back from form data with an empty picture: no strip either.
    GivePicture(*Button, 0);
    // The form is written and read back; the copy with an empty picture must again show no strip.
    TForm* read = ReadBack(Form);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(TSmartAdvButton_ZEL_TestApi(*Named<TSmartAdvButton_ZEL>(read, u"Save")).Image().GetWidth(), 0);
}

// The button is disabled last, so the data holds both the stored colours and the disabled state.
// Loaded then shows the disabled scheme, and enabling the copy must bring back the stored colours.
TEST_F(SmartAdvButtonTest, RoundTripsThroughFormDataAndSettlesItsScheme) {
    GivePicture(*Button, 12);
    Button->SetCaption_FA(u"ثبت");
    Button->SetCaption_EN(u"F2");
    Button->SetColor(clCream);
    Button->SetBorderColor(clGreen);
    Button->SetBorderColor_Focused(clNavy);
    Button->GetFont_Caption()->SetColor(clMaroon);
    Button->GetFont_Caption_EN()->SetHeight(-20);
    Button->SetEnabled(false);
    Button->SetOnClick(nullptr);
    Button->SetOnKeyDown(nullptr);
    Button->SetOnEnter(nullptr);

    TForm* read = ReadBack(Form);
    ASSERT_NE(read, nullptr);
    auto* copy = Named<TSmartAdvButton_ZEL>(read, u"Save");
    const TSmartAdvButton_ZEL_TestApi api(*copy);
    // The stored texts are unpadded, and the padding is added again when read.
    EXPECT_EQ(api.Caption().GetCaption(), u"  ثبت  ");
    EXPECT_EQ(api.ShortCaption().GetCaption(), u"  F2  ");
    EXPECT_EQ(api.ShortCaption().GetFont()->GetHeight(), -20);
    EXPECT_EQ(copy->GetBorderColor_Focused(), clNavy);
    EXPECT_EQ(api.Image().GetPicture()->GetWidth(), 12);
    EXPECT_EQ(api.Border().BoundsRect(), copy->ClientRect()) << "the border follows the size read";
    // Loaded applies the stored state once everything is read.
    EXPECT_EQ(copy->GetColor(), DisabledBack);
    EXPECT_EQ(api.Border().GetPen()->GetColor(), DisabledFrame);
    EXPECT_EQ(api.Caption().GetFont()->GetColor(), clSilver);
    EXPECT_FALSE(api.Image().GetVisible());
    copy->SetEnabled(true);
    EXPECT_EQ(copy->GetColor(), clCream);
    EXPECT_EQ(api.Border().GetPen()->GetColor(), clGreen);
    EXPECT_EQ(api.Caption().GetFont()->GetColor(), clMaroon);
    EXPECT_TRUE(api.Image().GetVisible());
}

}  // namespace
}  // namespace zelan::ui_test
