// Balloon messages on the headless window system: the window they make, the
// focus they leave alone, their sound and icon, their 8-bit titles, where
// their stem points, how their text wraps, and how and when they go.

#include "style/Message_ZEL_UNT.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/backends/headless/HeadlessWindowSystem.h"
#include "framework/rtl/CodePage.h"
#include "framework/rtl/Exceptions.h"
#include "framework/stdctrls/Edit.h"

namespace zelan {
namespace {

using namespace Message_ZEL_UNT;

// The titles of the numeric edit and the date edit, and their code page 1256
// bytes as the code page's table gives them.
// A long message: the numeric edit's "only for numeric mode" error.
const String LongMessage =
    u"\u0627\u06CC\u0646 \u062E\u0635\u06CC\u0635\u0647 \u0641\u0642\u0637 \u0628\u0631\u0627\u06CC "
    u"\u062D\u0627\u0644\u062A \u0639\u062F\u062F\u06CC \u0642\u0627\u0628\u0644 "
    u"\u0627\u0633\u062A\u0641\u0627\u062F\u0647 \u0627\u0633\u062A";
const String AmountTitle = u"\u0645\u0628\u0644\u063A \u0646\u0627\u0645\u0639\u062A\u0628\u0631";  // مبلغ نامعتبر
const String DateTitle =
    u"\u062A\u0627\u0631\u064A\u062E \u0646\u0627\u0645\u0639\u062A\u0628\u0631";  // تاريخ نامعتبر
// StringToCp1256 must turn each title into exactly these bytes, as TitlesArriveAsCodePage1256
// checks first.
const std::string AmountTitleBytes = "\xE3\xC8\xE1\xDB\x20\xE4\xC7\xE3\xDA\xCA\xC8\xD1";
const std::string DateTitleBytes = "\xCA\xC7\xD1\xED\xCE\x20\xE4\xC7\xE3\xDA\xCA\xC8\xD1";

class MessageTest : public ::testing::Test {
protected:
    // The form is shown with the edit inside it, and the edit starts focused, as the first test
    // asserts. Exits counts the edit's OnExit calls, so a test can see whether focus ever left the
    // edit.
    MessageTest() : Form(new TForm(nullptr)), Edit(new TEdit(Form)) {
        Form->SetBounds(100, 100, 400, 300);
        Edit->SetParent(Form);
        Edit->SetBounds(40, 50, 120, 24);
        Edit->SetOnExit([this](TObject*) { ++Exits; });
        Form->Show();
    }
    ~MessageTest() override {
        // Any balloons a test leaves open are found through Screen and deleted before the form.
        for (TToolTipBalloon* b : Balloons()) delete b;
        delete Form;
    }

    // As the package's own callers show a message: the control's handle as
    // the tool, its ParentWindow as the owner, silver, black, 3000 ms.
    void ShowAt(std::uint16_t x, std::uint16_t y, std::uint16_t height, int icon = 0, unsigned time = 3000,
                const char* title = "Title", const String& text = u"Text") {
        // The anchor and height are 16-bit, which StemPointsAtTheAnchor relies on to make the sums
        // wrap.
        ShowTooltipMessageA(Edit->Handle(), Edit->ParentWindow(), time, icon, title, text, clSilver, clBlack, 255, x,
                            y, height);
    }
    void Show(int icon = 0, unsigned time = 3000, const char* title = "Title", const String& text = u"Text") {
        // The anchor (500, 300) with height 24 puts the stem's tip at (520, 324), away from the
        // screen's edges.
        ShowAt(500, 300, 24, icon, time, title, text);
    }

    std::vector<TToolTipBalloon*> Balloons() const {
        // Balloons are listed among Screen's forms and picked out by their dynamic type.
        std::vector<TToolTipBalloon*> found;
        for (int i = 0; i < Screen->FormCount(); ++i)
            if (auto* b = dynamic_cast<TToolTipBalloon*>(Screen->Forms(i))) found.push_back(b);
        return found;
    }
    TToolTipBalloon* Only() const {
        const auto all = Balloons();
        // The result is null both when there is no balloon and when there are several, so one
        // ASSERT_NE covers both cases.
        return all.size() == 1 ? all.front() : nullptr;
    }
    bool Visible(TToolTipBalloon* b) const {
        THeadlessWindow* w = WS.WindowOf(b);
        // A balloon with no headless window counts as not visible.
        return w != nullptr && w->Visible();
    }

    // Follows the timer `b` owns, to see it go.
    void Track(TToolTipBalloon* b) {
        // The balloon must own exactly one component, and it must be its timer.
        ASSERT_EQ(b->ComponentCount(), 1);
        Timer = dynamic_cast<TToolTipTimer*>(b->Components(0));
        ASSERT_NE(Timer.Get(), nullptr);
    }

    THeadlessWindowSystem WS;
    TForm* Form;
    TEdit* Edit;
    int Exits = 0;
    // Holder is declared before Timer, so it exists when Timer is constructed with it and outlives
    // it at destruction. Timer reads as null once the timer is destroyed, so a test can see the
    // timer go without touching freed memory.
    TComponent Holder{nullptr};
    TComponentRef<TToolTipTimer> Timer{&Holder};
};

TEST_F(MessageTest, ShowsATopmostRightToLeftWindowAndLeavesTheFocusAlone) {
    ASSERT_TRUE(Edit->Focused());
    Show();
    TToolTipBalloon* balloon = Only();
    ASSERT_NE(balloon, nullptr);
    THeadlessWindow* window = WS.WindowOf(balloon);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->Visible());
    EXPECT_TRUE(window->Params().StayOnTop);
    EXPECT_TRUE(window->Params().RightToLeftLayout);
    EXPECT_EQ(window->Params().Frame, TWindowFrame::None);
    EXPECT_FALSE(window->Params().Shape.empty()) << "cut to the body and its stem";
    // Showing never asked the window system to activate the balloon, and the form stays active.
    EXPECT_EQ(window->ActivateRequests(), 0);
    EXPECT_EQ(Screen->ActiveForm(), Form);
    EXPECT_TRUE(Edit->Focused());

    // A press on the balloon does not take the activation either.
    WS.Click(balloon, balloon->Body().Left + 10, balloon->Body().Top + 10);
    EXPECT_EQ(Screen->ActiveForm(), Form);
    EXPECT_TRUE(Edit->Focused());
    // Exits staying 0 shows the edit never lost focus, not even for a moment.
    EXPECT_EQ(Exits, 0);

    EXPECT_EQ(balloon->ToolId(), Edit->Handle());
    // ShowAt passed the edit's ParentWindow as the owner, and the balloon reports NullHandle for
    // it.
    EXPECT_EQ(balloon->OwnerWindow(), NullHandle);
    EXPECT_EQ(balloon->Content().TipColor, clSilver);
    EXPECT_EQ(balloon->Content().TextColor, clBlack);
    THeadlessCanvas& paint = WS.Paint(balloon);
    const TDrawOp* title = paint.FindText(u"Title");
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->Font.Style.Contains(fsBold));
    EXPECT_EQ(title->Font.Color, clBlack);
    EXPECT_EQ(title->Direction, TReadingDirection::RightToLeft);
    ASSERT_NE(paint.FindText(u"Text"), nullptr);
    // The first polygon drawn is taken as the body; its fill must be the tip colour and its points
    // the window's shape.
    const auto body = std::find_if(paint.Ops().begin(), paint.Ops().end(),
                                   [](const TDrawOp& op) { return op.Kind == TDrawOpKind::Polygon; });
    ASSERT_NE(body, paint.Ops().end());
    EXPECT_EQ(body->Fill, clSilver);
    EXPECT_EQ(body->Points, window->Params().Shape) << "the balloon paints exactly its outline";
}

// Every icon type but 4 plays the exclamation sound; the icon is the type
// modulo 4, and each of the four looks different.
TEST_F(MessageTest, SoundAndIconByIconType) {
    const struct {
        int Type;
        TMessageIconType Icon;
        int Beeps;
    } cases[] = {
        {0, mitNone, 1},  {1, mitInformation, 1}, {2, mitWarning, 1}, {3, mitError, 1},      {4, mitNone, 0},
        {5, mitInformation, 1}, {7, mitError, 1}, {8, mitNone, 1},    {-1, mitError, 1},
    };
    std::vector<std::vector<TColor>> looks(4);
    for (const auto& c : cases) {
        // The count taken before each show limits each check to that show's own beeps.
        const int before = WS.BeepCount(MB_ICONEXCLAMATION);
        Show(c.Type);
        TToolTipBalloon* balloon = Only();
        ASSERT_NE(balloon, nullptr) << c.Type;
        EXPECT_EQ(balloon->Content().Icon, c.Icon) << c.Type;
        EXPECT_EQ(WS.BeepCount(MB_ICONEXCLAMATION) - before, c.Beeps) << c.Type;
        EXPECT_EQ(WS.BeepCount(), WS.BeepCount(MB_ICONEXCLAMATION)) << "no other sound";

        // What is painted over the icon's place.
        std::vector<TColor> look;
        // Collects the fill colour of each draw operation that lies wholly inside IconRect,
        // falling back to its stroke colour or clNone. A rect of zero width collects nothing, so
        // mitNone must give an empty look.
        const TRect icon = balloon->IconRect();
        for (const TDrawOp& op : WS.Paint(balloon).Ops())
            if (op.Rect.Left >= icon.Left && op.Rect.Right <= icon.Right && op.Rect.Top >= icon.Top &&
                op.Rect.Bottom <= icon.Bottom && icon.Width() > 0)
                look.push_back(op.Fill.value_or(op.Stroke ? op.Stroke->Color : clNone));
        EXPECT_EQ(look.empty(), c.Icon == mitNone) << c.Type;
        // Each icon keeps the look from its last case, and looks 1 to 3 are then compared in
        // pairs. Index 0, mitNone, is left out of the comparison.
        looks[c.Icon] = look;
        // Each balloon is deleted before the next case, so Only finds just one.
        delete balloon;
    }
    for (int a = 1; a < 4; ++a)
        for (int b = a + 1; b < 4; ++b) EXPECT_NE(looks[a], looks[b]) << a << " and " << b << " look alike";
}

TEST_F(MessageTest, GoesAndIsDestroyedAfterItsDisplayTime) {
    Show(0, 3000);
    TToolTipBalloon* balloon = Only();
    ASSERT_NE(balloon, nullptr);
    const HWND handle = balloon->Handle();
    Track(balloon);
    EXPECT_EQ(Timer->GetInterval(), 3000);
    EXPECT_EQ(Timer->ToolTipHWnd(), handle);
    // At 2999 ms the balloon is still shown, and the next millisecond reaches the 3000 ms
    // interval.
    WS.AdvanceTime(2999);
    EXPECT_TRUE(Visible(balloon));
    WS.AdvanceTime(1);
    EXPECT_EQ(FindControl(handle), nullptr) << "hidden and freed after the timer's message";
    EXPECT_TRUE(Balloons().empty());
    EXPECT_EQ(WS.Windows().size(), 1u) << "only the form's window is left";
    EXPECT_EQ(Timer.Get(), nullptr) << "the timer is gone too";
    EXPECT_TRUE(Edit->Focused());
}

TEST_F(MessageTest, DisplayTimeZeroStaysUntilClosed) {
    Show(0, 0);
    TToolTipBalloon* balloon = Only();
    ASSERT_NE(balloon, nullptr);
    const HWND handle = balloon->Handle();
    Track(balloon);
    // With a display time of 0 the timer exists but is not running, so even 600000 ms leaves the
    // balloon up.
    EXPECT_FALSE(Timer->Running()) << "a timer of 0 never fires";
    WS.AdvanceTime(600000);
    EXPECT_TRUE(Visible(balloon));

    // Closing hides the balloon at once, but it is freed only after ProcessMessages.
    CloseTooltipMessage(handle);
    EXPECT_FALSE(Visible(balloon)) << "hidden at once";
    CloseTooltipMessage(handle);  // a second close changes nothing
    Application->ProcessMessages();
    EXPECT_EQ(FindControl(handle), nullptr) << "freed after the message being handled";
    EXPECT_EQ(Timer.Get(), nullptr) << "with its timer";
    // A handle whose balloon has been freed, and the form's own handle, are both ignored by close.
    CloseTooltipMessage(handle);  // a stale handle finds nothing
    CloseTooltipMessage(Form->Handle());
    EXPECT_TRUE(Form->GetVisible()) << "only balloons are closed";
}

// Each message has its own window and timer; a new one closes nothing.
TEST_F(MessageTest, SeveralBalloonsAtOnce) {
    Show(0, 3000);
    TToolTipBalloon* first = Only();
    ASSERT_NE(first, nullptr);
    // The second balloon appears at 1000 ms. The first goes at 3000 ms, 2000 ms later, and the
    // second at 4000 ms, after 1000 ms more.
    WS.AdvanceTime(1000);
    ShowAt(100, 100, 20, 0, 3000);
    ASSERT_EQ(Balloons().size(), 2u);
    // The order in which Screen lists the two balloons is not assumed.
    TToolTipBalloon* second = Balloons()[0] == first ? Balloons()[1] : Balloons()[0];
    EXPECT_TRUE(Visible(first));
    EXPECT_TRUE(Visible(second));
    EXPECT_NE(first->Handle(), second->Handle());
    WS.AdvanceTime(2000);
    EXPECT_EQ(Only(), second);
    WS.AdvanceTime(1000);
    EXPECT_TRUE(Balloons().empty());
}

TEST_F(MessageTest, TitlesArriveAsCodePage1256) {
    EXPECT_EQ(StringToCp1256(AmountTitle), AmountTitleBytes);
    EXPECT_EQ(StringToCp1256(DateTitle), DateTitleBytes);
    for (const auto& [bytes, title] : {std::pair{AmountTitleBytes, AmountTitle}, std::pair{DateTitleBytes, DateTitle}}) {
        // The 8-bit title must come back as the UTF-16 title, both in Content and in what is
        // painted.
        Show(0, 3000, bytes.c_str());
        TToolTipBalloon* balloon = Only();
        ASSERT_NE(balloon, nullptr);
        EXPECT_EQ(balloon->Content().Title, title);
        EXPECT_NE(WS.Paint(balloon).FindText(title), nullptr);
        delete balloon;
    }
    // A null title gives an empty title, and the balloon is still shown.
    Show(0, 3000, nullptr);
    ASSERT_NE(Only(), nullptr);
    EXPECT_TRUE(Only()->Content().Title.empty()) << "no title";
}

// A host's title with Persian yeh: as 8-bit bytes it keeps every letter (the
// yeh as Arabic yeh); as UTF-16 it arrives unchanged, and the handle given
// back closes a balloon that has no display time.
TEST_F(MessageTest, PersianTitlesKeepTheirLettersAndTheHandleClosesTheBalloon) {
    String persianTitle = DateTitle;
    // The fourth character is replaced, so that the 8-bit round trip must give back DateTitle
    // itself.
    persianTitle[3] = u'\u06CC';
    const std::string bytes = StringToCp1256(persianTitle);
    Show(0, 3000, bytes.c_str());
    ASSERT_NE(Only(), nullptr);
    EXPECT_EQ(Only()->Content().Title, DateTitle) << "best fit: Persian yeh as Arabic yeh, no \"?\"";
    delete Only();

    // The String overload passes the title unchanged. The display time of 0 leaves only the
    // returned handle to close the balloon.
    const HWND handle = ShowTooltipMessageA(Edit->Handle(), Edit->ParentWindow(), 0, mitInformation, persianTitle,
                                            u"Text", clSilver, clBlack, 255, 500, 300, 24);
    TToolTipBalloon* balloon = Only();
    ASSERT_NE(balloon, nullptr);
    EXPECT_EQ(balloon->Handle(), handle);
    EXPECT_EQ(balloon->Content().Title, persianTitle);
    EXPECT_NE(WS.Paint(balloon).FindText(persianTitle), nullptr);
    Track(balloon);
    WS.AdvanceTime(600000);
    EXPECT_TRUE(Visible(balloon));
    CloseTooltipMessage(handle);
    Application->ProcessMessages();
    EXPECT_EQ(FindControl(handle), nullptr);

    // The host entry returns the handle of the balloon it made, and the owner is the edit's own
    // handle.
    const HWND hostHandle = ShowTooltipMessage(Edit, mitError, persianTitle, u"Text");
    ASSERT_NE(Only(), nullptr);
    EXPECT_EQ(Only()->Handle(), hostHandle);
    EXPECT_EQ(Only()->Content().Title, persianTitle);
    EXPECT_EQ(Only()->OwnerWindow(), Edit->Handle());
}

TEST_F(MessageTest, ShowTooltipMessageRefusesANullControl) {
    // The unary plus turns each captureless lambda into a plain function pointer, so both fit one
    // initializer list; they cover the char* and String title overloads.
    for (auto show : {+[] { ShowTooltipMessage(nullptr, mitWarning, "Title", u"Text"); },
                      +[] { ShowTooltipMessage(nullptr, mitWarning, String(u"Title"), u"Text"); }}) {
        try {
            show();
            ADD_FAILURE() << "no exception";
        } catch (const EArgumentException& e) {
            EXPECT_EQ(e.Message(), u"ShowTooltipMessage needs a control to point at");
        }
    }
    EXPECT_TRUE(Balloons().empty());
    // The refusal comes before any balloon is made and before any sound plays.
    EXPECT_EQ(WS.BeepCount(MB_ICONEXCLAMATION), 0);
}

// The stem's tip is at (X + 20, Y + Height), the sums wrapped to 16 bits.
TEST_F(MessageTest, StemPointsAtTheAnchor) {
    const struct {
        std::uint16_t X, Y, Height;
        TPoint Tip;
    } cases[] = {
        {300, 200, 24, {320, 224}},
        {65530, 200, 24, {14, 224}},
        {600, 65530, 16, {620, 10}},
        {0, 0, 0, {20, 0}},
    };
    for (const auto& c : cases) {
        ShowAt(c.X, c.Y, c.Height);
        TToolTipBalloon* balloon = Only();
        ASSERT_NE(balloon, nullptr);
        EXPECT_EQ(balloon->Content().Anchor, c.Tip) << c.X << "," << c.Y;
        const TPoint origin = balloon->ClientOrigin();
        const std::vector<TPoint>& shape = WS.WindowOf(balloon)->Params().Shape;
        // The tip is moved from screen coordinates into the balloon's own through ClientOrigin,
        // and it must then be one of the shape's vertices.
        const TPoint tipInWindow{c.Tip.X - origin.X, c.Tip.Y - origin.Y};
        EXPECT_NE(std::find(shape.begin(), shape.end(), tipInWindow), shape.end()) << c.X << "," << c.Y;
        EXPECT_TRUE(balloon->StemOnTop());
        delete balloon;
    }
}

// Near the screen's bottom the balloon goes above its anchor, stem down; it
// stays on the screen sideways.
TEST_F(MessageTest, KeepsOnTheScreen) {
    // The tip is at (1020, 760). The window's Bottom of 761 is one past that row, so the balloon
    // sits above the anchor with its stem pointing down.
    ShowAt(1000, 740, 20);
    TToolTipBalloon* balloon = Only();
    ASSERT_NE(balloon, nullptr);
    EXPECT_FALSE(balloon->StemOnTop());
    const TRect window = balloon->BoundsRect();
    EXPECT_EQ(window.Bottom, 761) << "the stem's tip is the window's last row";
    EXPECT_LE(window.Right, 1024);
    EXPECT_GE(window.Left, 0);
}

TEST_F(MessageTest, LongTextWrapsAt300Pixels) {
    String text;
    // Four copies of the message, each followed by a space, so the text ends with a space.
    for (int i = 0; i < 4; ++i) text += LongMessage + u" ";
    Show(1, 3000, "Title", text);
    TToolTipBalloon* balloon = Only();
    ASSERT_NE(balloon, nullptr);
    const std::vector<String>& lines = balloon->TextLines();
    ASSERT_GT(lines.size(), 2u);
    String joined;
    for (const String& line : lines) {
        EXPECT_LE(WS.TextLayout().TextWidth(*balloon->GetFont(), line), Balloon::MaxTextWidth);
        joined += line + u" ";
    }
    // Joining the lines with one space each must rebuild the text exactly, trailing space
    // included, so each break uses up exactly one space and no other character.
    EXPECT_EQ(joined, text) << "lines break at the spaces only";

    THeadlessCanvas& paint = WS.Paint(balloon);
    std::vector<int> rights;
    for (const String& line : lines) {
        const TDrawOp* op = paint.FindText(line);
        ASSERT_NE(op, nullptr);
        rights.push_back(op->Bounds.Right);
    }
    // Every line's painted right edge is the same, which checks right alignment.
    EXPECT_EQ(std::count(rights.begin(), rights.end(), rights.front()), static_cast<long>(rights.size()))
        << "right to left: every line ends at the same right edge";
    // The body is at most the wrapped text width, plus twice (1 + Padding), plus both margins.
    EXPECT_LE(balloon->Body().Width(), Balloon::MaxTextWidth + 2 * (1 + Balloon::Padding) + Balloon::MarginLeft +
                                           Balloon::MarginRight);
}

// The host entry: the control's ParentWindow as the tool and its window as
// the owner; the balloon goes with the owner's form.
TEST_F(MessageTest, ShowTooltipMessageHangsUnderTheControlAndGoesWithItsForm) {
    ShowTooltipMessage(Edit, mitWarning, "Title", u"Text");
    TToolTipBalloon* balloon = Only();
    ASSERT_NE(balloon, nullptr);
    EXPECT_EQ(balloon->ToolId(), Edit->ParentWindow());
    EXPECT_EQ(balloon->OwnerWindow(), Edit->Handle());
    EXPECT_EQ(balloon->GetPopupParent(), Form);
    const TPoint origin = Edit->ClientOrigin();
    // The anchor is the edit's client origin plus (20, 24), where 24 is the edit's height set in
    // the fixture.
    EXPECT_EQ(balloon->Content().Anchor, (TPoint{origin.X + 20, origin.Y + 24}));
    EXPECT_EQ(balloon->Content().Icon, mitWarning);
    EXPECT_EQ(balloon->Content().TipColor, clSilver);
    EXPECT_EQ(WS.BeepCount(MB_ICONEXCLAMATION), 1);

    const HWND handle = balloon->Handle();
    Track(balloon);
    delete Form;
    // Nulling Form keeps the fixture's destructor from deleting it a second time.
    Form = nullptr;
    EXPECT_FALSE(Visible(balloon)) << "hidden with its owner";
    // Deleting the owner's form hides the balloon at once, and the balloon and its timer are freed
    // once messages are processed.
    Application->ProcessMessages();
    EXPECT_EQ(FindControl(handle), nullptr);
    EXPECT_EQ(Timer.Get(), nullptr);
}

TEST(ToolTipTimer, FiresOnceClosesItsBalloonAndFreesItself) {
    THeadlessWindowSystem ws;
    auto* never = new TToolTipTimer(0);
    // A timer of 0 never runs, and one built without a balloon's handle has no owner.
    EXPECT_FALSE(never->Running());
    EXPECT_EQ(never->Owner(), nullptr);
    delete never;

    auto* timer = new TToolTipTimer(500, HWND{12345});
    EXPECT_EQ(timer->ToolTipHWnd(), HWND{12345});
    EXPECT_TRUE(timer->Running());
    EXPECT_EQ(timer->GetInterval(), 500);
    ws.AdvanceTime(500);  // a handle of no balloon: closes nothing, frees the timer
    // After firing at 500 ms on a handle that belongs to no balloon, the timer has freed itself,
    // and NextTimerDue reports -1, meaning no timer is left due.
    EXPECT_EQ(Application->NextTimerDue(), -1);
}

}  // namespace
}  // namespace zelan
