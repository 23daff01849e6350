// Forms: activation, pop-ups, closing and Release, window parameters, the
// painting pass and the application's services.

#include "framework/ui/Forms.h"

#include <gtest/gtest.h>

#include "framework/graphics/Canvas.h"
#include "framework/ui/Clipbrd.h"
#include "tests/ui/UiTestSupport.h"

namespace zelan::ui_test {
namespace {

using ::testing::ElementsAre;

// Creates a form with no owner, names it, sets its bounds and makes its activate, deactivate, show
// and hide events each append "<name>.<Event>" to the log; the log is captured by reference, so it
// must outlive the form, while the name is copied into each handler as UTF-8.
TForm* NewForm(const char16_t* name, TRect bounds, TLog& log) {
    auto* form = new TForm(nullptr);
    form->SetName(name);
    form->SetBoundsRect(bounds);
    const std::string n = Utf8(name);
    form->SetOnActivate([&log, n](TObject*) { log.push_back(n + ".Activate"); });
    form->SetOnDeactivate([&log, n](TObject*) { log.push_back(n + ".Deactivate"); });
    form->SetOnShow([&log, n](TObject*) { log.push_back(n + ".Show"); });
    form->SetOnHide([&log, n](TObject*) { log.push_back(n + ".Hide"); });
    return form;
}

// ---- Activation and pop-ups -------------------------------------------------------------

TEST_F(UiTest, ShowingAndHidingAFormMovesTheActivationAndGivesTheFocusBack) {
    // A holds the focus before the second form appears, so the test can see the focus leave A and
    // come back to it when Second hides.
    TProbe* a = AddProbe(u"A");
    a->SetFocus();
    Form->SetOnActivate([&](TObject*) { Log.push_back("Form.Activate"); });
    Form->SetOnDeactivate([&](TObject*) { Log.push_back("Form.Deactivate"); });
    TForm* second = NewForm(u"Second", TRect{200, 200, 300, 300}, Log);
    Log.clear();

    // The expected order is Show first, then A losing its focus, then Form's deactivation before
    // Second's activation; the window system also receives at least one activation request.
    second->Show();
    EXPECT_EQ(Screen->ActiveForm(), second);
    EXPECT_GT(WS.WindowOf(second)->ActivateRequests(), 0);
    EXPECT_THAT(Log, ElementsAre("Second.Show", "A.KillFocus", "Form.Deactivate", "Second.Activate"));
    Log.clear();
    second->Hide();
    // The focus returns to A without a new entry: it never left A's form.
    EXPECT_THAT(Log, ElementsAre("Second.Hide", "Second.Deactivate", "Form.Activate", "A.SetFocus"));
    EXPECT_EQ(Screen->ActiveForm(), Form);
    EXPECT_TRUE(a->Focused());
}

TEST_F(UiTest, APressOutsideTheActivePopupDeactivatesItBeforeThePressLands) {
    TProbe* target = AddProbe(u"Target", nullptr, TRect{10, 10, 60, 30});
    // The expected log has no focus entry for this control, which has no tab stop.
    target->SetTabStop(false);
    Form->SetOnActivate([&](TObject*) { Log.push_back("Form.Activate"); });
    TForm* popup = NewForm(u"Popup", TRect{500, 500, 600, 580}, Log);
    popup->SetBorderStyle(bsNone);
    // The drop-down pattern: deactivation posts a close request, the close frees the window.
    popup->SetOnDeactivate([&, popup](TObject*) {
        Log.push_back("Popup.Deactivate");
        PostMessage(popup->Handle(), WM_CLOSE);
    });
    popup->SetOnClose([&](TObject*, TCloseAction& action) {
        Log.push_back("Popup.Close");
        action = caFree;
    });
    popup->Show();
    // alive.Get() becomes nullptr once the pop-up is freed, which is how the checks below tell
    // whether it still exists.
    TControlRef<TForm> alive(popup);
    Log.clear();

    WS.MouseDown(target, 5, 5);
    // The pop-up's deactivation and Form's activation both come before the press reaches the
    // target; the posted close is served only after the press event, and that is when caFree frees
    // the pop-up.
    EXPECT_THAT(Log, ElementsAre("Popup.Deactivate", "Form.Activate", "Target.MouseDown:5,5", "Popup.Close"));
    EXPECT_EQ(alive.Get(), nullptr) << "freed once the close request was handled";
    WS.MouseUp(target, 5, 5);
    EXPECT_EQ(Log.back(), "Target.MouseUp:5,5");
}

TEST_F(UiTest, APostedCloseIsHandledAfterTheCurrentEvent) {
    TProbe* a = AddProbe(u"A");
    a->SetFocus();
    Form->SetOnClose([&](TObject*, TCloseAction&) { Log.push_back("Form.Close"); });
    // Inside the key event the close is only queued: one pending message, one wake-up of the
    // window system, and the form still visible when the handler logs.
    a->SetOnKeyDown([&](TObject*, Word&, TShiftState) {
        const int wakeUps = WS.WakeUps();
        PostMessage(Form->Handle(), WM_CLOSE);
        EXPECT_EQ(Application->PendingMessageCount(), 1);
        EXPECT_EQ(WS.WakeUps(), wakeUps + 1) << "the window system is told to serve the queue";
        Log.push_back(Form->GetVisible() ? "handler: still visible" : "handler: closed");
    });
    Log.clear();
    WS.KeyDown(VK_ESCAPE);
    // Form.Close comes after A's default key handling, so the queued close ran once the whole key
    // event was done; hiding the only shown form then takes A's focus and leaves no active form.
    EXPECT_THAT(Log, ElementsAre("A.KeyDown:27", "handler: still visible", "A.DefaultKeyDown:27", "Form.Close",
                                 "A.KillFocus"));
    EXPECT_FALSE(Form->GetVisible());
    EXPECT_FALSE(WS.WindowOf(Form)->Visible());
    EXPECT_EQ(Screen->ActiveForm(), nullptr);
}

TEST_F(UiTest, ReleaseFreesTheFormAfterTheCurrentMessage) {
    TForm* dialog = NewForm(u"Dialog", TRect{0, 0, 100, 100}, Log);
    dialog->Show();
    auto* button = new TProbe(dialog);
    button->SetParent(dialog);
    TControlRef<TForm> alive(dialog);
    // Release inside the click handler leaves the dialog alive until the handler returns, as the
    // logged entry shows; by the time the click is over, the form is freed and its handle no
    // longer resolves to a control.
    button->SetOnClick([&](TObject*) {
        dialog->Release();
        Log.push_back(alive ? "handler: alive" : "handler: freed");
    });
    const HWND handle = dialog->Handle();
    WS.Click(button, 1, 1);
    EXPECT_THAT(Log, ::testing::Contains("handler: alive"));
    EXPECT_EQ(alive.Get(), nullptr);
    EXPECT_EQ(FindControl(handle), nullptr);
    // Posting to the freed handle returns false.
    EXPECT_FALSE(PostMessage(handle, WM_CLOSE)) << "a stale handle reaches nothing";
    EXPECT_EQ(Screen->ActiveForm(), Form) << "the activation went back to the remaining form";
}

// One row of the close table: what OnCloseQuery answers, the action OnClose sets, and whether the
// form is expected to be visible or freed afterwards.
struct TCloseCase {
    const char* Name;
    bool CanClose;
    TCloseAction Action;
    bool Visible;
    bool Freed;
};

class CloseActions : public UiTest, public ::testing::WithParamInterface<TCloseCase> {};

TEST_P(CloseActions, CloseAsksAndActs) {
    const TCloseCase& c = GetParam();
    TForm* form = NewForm(u"Other", TRect{0, 0, 100, 100}, Log);
    form->Show();
    form->SetOnCloseQuery([&](TObject*, bool& canClose) { canClose = c.CanClose; });
    // Records the action that Close proposes before the handler overrides it; every row that
    // allows the close expects caHide to be proposed.
    TCloseAction proposed = caNone;
    form->SetOnClose([&](TObject*, TCloseAction& action) {
        proposed = action;
        action = c.Action;
    });
    TControlRef<TForm> alive(form);
    form->Close();
    // Serves anything queued, so a caFree close has already freed the form before the checks.
    Application->ProcessMessages();
    EXPECT_EQ(alive.Get() == nullptr, c.Freed);
    if (alive) {
        EXPECT_EQ(form->GetVisible(), c.Visible);
    }
    if (c.CanClose) {
        EXPECT_EQ(proposed, caHide);
    }
}

// Refused keeps the form shown whatever action is set, caNone keeps it shown, caHide and
// caMinimize both leave it not visible, and caFree frees it; the last lambda names each instance
// after its row.
INSTANTIATE_TEST_SUITE_P(Table, CloseActions,
                         ::testing::Values(TCloseCase{"Refused", false, caHide, true, false},
                                           TCloseCase{"None", true, caNone, true, false},
                                           TCloseCase{"Hide", true, caHide, false, false},
                                           TCloseCase{"Minimize", true, caMinimize, false, false},
                                           TCloseCase{"Free", true, caFree, false, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(UiTest, AFormFreedByItsOwnDeactivationIsNotTouchedAgain) {
    TProbe* target = AddProbe(u"Target");
    TForm* popup = NewForm(u"Popup", TRect{500, 500, 600, 580}, Log);
    // The pop-up deletes itself from its own deactivation; the click that deactivates it must
    // still reach the target and leave one form, the main one, active.
    popup->SetOnDeactivate([popup](TObject*) { delete popup; });
    popup->Show();
    WS.Click(target, 1, 1);
    EXPECT_EQ(Screen->FormCount(), 1);
    EXPECT_EQ(Screen->ActiveForm(), Form);
    EXPECT_THAT(Log, ::testing::Contains("Target.Click"));
}

TEST_F(UiTest, APressOutsideTheApplicationDeactivatesTheActiveForm) {
    Form->SetOnDeactivate([&](TObject*) { Log.push_back("Form.Deactivate"); });
    // The press at screen point (900, 700) lands outside every window of the application, so the
    // active form is deactivated with nothing taking its place, and the cursor is left at the
    // press point.
    WS.ClickOutside(TPoint{900, 700});
    EXPECT_THAT(Log, ElementsAre("Form.Deactivate"));
    EXPECT_EQ(Screen->ActiveForm(), nullptr);
    TPoint cursor;
    EXPECT_TRUE(GetCursorPos(cursor));
    EXPECT_EQ(cursor, (TPoint{900, 700}));
}

// ---- Window parameters ---------------------------------------------------------------------

// A drop-down window as a control makes one: its own class style and stay-on-top flag.
class TDropDown : public TForm {
public:
    using TForm::TForm;

protected:
    // Adds the topmost extended style to what TForm sets; the test below sees it as StayOnTop in
    // the native window's parameters.
    void CreateParams(TCreateParams& Params) override {
        inherited::CreateParams(Params);
        Params.ExStyle |= WS_EX_TOPMOST;
    }
};

TEST_F(UiTest, FormSettingsReachTheNativeWindow) {
    auto* drop = new TDropDown(nullptr);
    drop->SetBorderStyle(bsNone);
    drop->AddWindowClassStyle(CS_DROPSHADOW);
    // SetBounds takes left, top, width and height: 40 + 134 = 174 and 300 + 108 = 408 give the
    // native bounds checked below.
    drop->SetBounds(40, 300, 134, 108);
    // The pop-up parent shows up as the owner of the native window.
    drop->SetPopupParent(Form);
    drop->Show();
    THeadlessWindow* w = WS.WindowOf(drop);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Params().Frame, TWindowFrame::None);
    EXPECT_TRUE(w->Params().StayOnTop);
    EXPECT_TRUE(w->Params().DropShadow);
    EXPECT_EQ(w->Params().Bounds, (TRect{40, 300, 174, 408}));
    EXPECT_EQ(w->Params().Owner, WS.WindowOf(Form));

    // A right-to-left caption, the dialog border and stay-on-top must all reach the main form's
    // native parameters, while the drop shadow stays off because only the drop-down added that
    // class style.
    Form->SetCaption(u"فاکتور");
    Form->SetBorderStyle(bsDialog);
    Form->SetFormStyle(fsStayOnTop);
    const TNativeWindowParams& main = WS.WindowOf(Form)->Params();
    EXPECT_EQ(main.Caption, u"فاکتور");
    EXPECT_EQ(main.Frame, TWindowFrame::Dialog);
    EXPECT_TRUE(main.StayOnTop);
    EXPECT_FALSE(main.DropShadow);
}

TEST_F(UiTest, ScreenCoordinatesFollowTheParents) {
    TWinControl* panel = AddPanel(u"Panel", Form, TRect{20, 30, 220, 130});
    TProbe* a = AddProbe(u"A", panel, TRect{5, 6, 55, 26});
    // The form's client area starts at screen (100, 50); adding the panel's (20, 30) and A's (5,
    // 6) gives (125, 86), so client point (1, 2) maps to (126, 88) and back.
    EXPECT_EQ(a->ClientOrigin(), (TPoint{100 + 20 + 5, 50 + 30 + 6}));
    EXPECT_EQ(a->ClientToScreen(TPoint{1, 2}), (TPoint{126, 88}));
    EXPECT_EQ(a->ScreenToClient(TPoint{126, 88}), (TPoint{1, 2}));
    EXPECT_EQ(a->ClientRect(), (TRect{0, 0, 50, 20}));
    // A click at A's client point (3, 4) leaves the mouse cursor at (125 + 3, 86 + 4) = (128, 90).
    WS.Click(a, 3, 4);
    EXPECT_EQ(Mouse->CursorPos(), (TPoint{128, 90}));
}

// ---- Painting ---------------------------------------------------------------------------------

// A windowless control that fills itself with its colour and writes its caption.
class TSwatch : public TGraphicControl {
public:
    using TGraphicControl::TGraphicControl;
    using TControl::SetText;

protected:
    void Paint() override {
        // Drawing uses the control's own client coordinates; the paint pass shifts them, so text
        // at (2, 2) of a swatch at (5, 5) inside a panel at (20, 30) lands at (27, 37) on the
        // form.
        Canvas()->FillRect(ClientRect());
        Canvas()->TextOut(2, 2, GetText());
    }
};

// A windowed control that frames its client area in its font colour.
class TFramed : public TCustomControl {
public:
    using TCustomControl::TCustomControl;

protected:
    void Paint() override {
        // FrameRect draws with the brush, so the brush takes the font colour first.
        Canvas()->Brush()->SetColor(GetFont()->GetColor());
        Canvas()->FrameRect(ClientRect());
    }
};

// Bounds, colour and text are set before the swatch is attached to its parent.
TSwatch* AddSwatch(TWinControl* parent, TRect bounds, TColor color, const char16_t* text) {
    auto* s = new TSwatch(parent);
    s->SetBoundsRect(bounds);
    s->SetColor(color);
    s->SetText(text);
    s->SetParent(parent);
    return s;
}

TEST_F(UiTest, ControlsPaintThroughOneCanvasAtTheirOriginAndClippedToTheirParents) {
    auto* panel = new TFramed(Form);
    panel->SetBoundsRect(TRect{20, 30, 220, 130});
    panel->GetFont()->SetColor(clNavy);
    panel->SetParent(Form);
    AddSwatch(panel, TRect{5, 5, 45, 25}, clRed, u"red");
    // The panel covers form x from 20 to 220, so this swatch's text is clipped at 220 although it
    // reaches 270.
    AddSwatch(panel, TRect{190, 90, 250, 120}, clLime, u"lime");  // sticks out of the panel
    // A hidden swatch draws nothing, so its text never appears among the recorded operations.
    AddSwatch(panel, TRect{60, 5, 100, 25}, clBlue, u"hidden")->SetVisible(false);
    TSwatch* zelan = AddSwatch(Form, TRect{300, 10, 380, 40}, clYellow, u"متن");
    zelan->GetFont()->SetName(u"Zelan");
    zelan->SetBiDiMode(bdRightToLeft);

    // Operations are recorded in form client coordinates: (0, 0) lies outside every control and
    // shows the background, while (30, 40) falls inside the red swatch at (25, 35) to (65, 55).
    THeadlessCanvas& c = WS.Paint(Form);
    EXPECT_EQ(c.FillColorAt(TPoint{0, 0}), clBtnFace) << "the form's background";
    EXPECT_EQ(c.FillColorAt(TPoint{30, 40}), clRed);
    const TDrawOp* red = c.FindText(u"red");
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->Bounds.Left, 20 + 5 + 2);
    EXPECT_EQ(red->Bounds.Top, 30 + 5 + 2);
    const TDrawOp* lime = c.FindText(u"lime");
    ASSERT_NE(lime, nullptr);
    EXPECT_EQ(lime->Clip.Right, 220) << "a child is clipped to its parent";
    EXPECT_EQ(c.FindText(u"hidden"), nullptr);
    const TDrawOp* persian = c.FindText(u"متن");
    ASSERT_NE(persian, nullptr);
    EXPECT_EQ(persian->Font.Name, u"Zelan");
    EXPECT_EQ(persian->Direction, TReadingDirection::RightToLeft);

    // The panel's frame comes after its background and before its windowless children.
    int frame = -1, redFill = -1;
    // Finds the positions of the panel's frame and of the red fill in the recorded order.
    for (int i = 0; i < static_cast<int>(c.Ops().size()); ++i) {
        const TDrawOp& op = c.Ops()[static_cast<std::size_t>(i)];
        if (op.Kind == TDrawOpKind::FrameRect && op.Bounds == TRect{20, 30, 220, 130}) frame = i;
        if (op.Kind == TDrawOpKind::FillRect && op.Fill == clRed) redFill = i;
    }
    ASSERT_GE(frame, 0);
    EXPECT_LT(frame, redFill);
}

TEST_F(UiTest, InvalidateMarksTheControlsAreaAndUpdatePaintsOnlyThat) {
    auto* panel = AddPanel(u"Panel", Form, TRect{20, 30, 220, 130});
    TSwatch* s = AddSwatch(panel, TRect{5, 5, 45, 25}, clRed, u"red");
    AddSwatch(Form, TRect{300, 10, 380, 40}, clYellow, u"far");
    WS.Paint(Form);
    THeadlessWindow* w = WS.WindowOf(Form);
    // A full paint leaves nothing invalid.
    EXPECT_TRUE(IsRectEmpty(w->InvalidRect()));

    s->Invalidate();
    // The swatch at (5, 5, 45, 25) in the panel at (20, 30) marks (25, 35, 65, 55) in the form's
    // window.
    EXPECT_EQ(w->InvalidRect(), (TRect{25, 35, 65, 55}));
    // Update paints only the invalid part and then clears it; the far swatch at (300, 10) lies
    // outside that part and draws nothing.
    s->Update();
    EXPECT_TRUE(IsRectEmpty(w->InvalidRect()));
    ASSERT_NE(w->LastPaint(), nullptr);
    EXPECT_NE(w->LastPaint()->FindText(u"red"), nullptr);
    EXPECT_EQ(w->LastPaint()->FindText(u"far"), nullptr) << "outside the invalid part";

    s->SetVisible(false);  // hiding invalidates the place it leaves
    EXPECT_EQ(w->InvalidRect(), (TRect{25, 35, 65, 55}));
}

// ---- Services ------------------------------------------------------------------------------------

TEST_F(UiTest, MessageBoxesBeepsAndTheClipboardAreRecorded) {
    // One answer is queued for the first box only; the second box gets IDYES, the first button of
    // MB_YESNOCANCEL.
    WS.QueueMessageBoxAnswer(IDNO);
    EXPECT_EQ(Application->MessageBox(u"پیام", u"عنوان", MB_YESNO | MB_ICONQUESTION), IDNO);
    EXPECT_EQ(Application->MessageBox(u"second", u"", MB_YESNOCANCEL), IDYES) << "the first button by default";
    ASSERT_EQ(WS.MessageBoxes().size(), 2u);
    EXPECT_EQ(WS.MessageBoxes()[0].Text, u"پیام");
    EXPECT_EQ(WS.MessageBoxes()[0].Caption, u"عنوان");
    EXPECT_EQ(WS.MessageBoxes()[0].Flags, MB_YESNO | MB_ICONQUESTION);

    // Beep is counted under MB_OK and MessageBeep under its own flag, giving two and one.
    Beep();
    MessageBeep(MB_ICONEXCLAMATION);
    Beep();
    EXPECT_EQ(WS.BeepCount(MB_OK), 2);
    EXPECT_EQ(WS.BeepCount(MB_ICONEXCLAMATION), 1);

    // Text set through the clipboard object reads back both from it and from the window system's
    // record.
    Clipboard()->SetAsText(u"۱۲۳");
    EXPECT_EQ(Clipboard()->AsText(), u"۱۲۳");
    EXPECT_EQ(WS.ClipboardText(), u"۱۲۳");

    WS.SetScreenSize(TSize{1920, 1080});
    EXPECT_EQ(Screen->Width(), 1920);
    EXPECT_EQ(Screen->Height(), 1080);
}

TEST_F(UiTest, TheApplicationsFirstFormIsTheMainFormAndClosingItEndsTheRun) {
    // Only the first created form becomes the main form; a later one leaves it in place and is
    // owned by the application.
    TCustomForm* main = Application->CreateForm(TForm::StaticClass());
    EXPECT_EQ(Application->MainForm(), main);
    EXPECT_EQ(Application->CreateForm(TForm::StaticClass())->Owner(), Application);
    EXPECT_EQ(Application->MainForm(), main);
    Application->Run();
    EXPECT_TRUE(main->GetVisible());
    // Closing the main form after Run marks the application terminated and asks the window system
    // to quit.
    main->Close();
    EXPECT_TRUE(Application->Terminated());
    EXPECT_TRUE(WS.QuitRequested());
    // CreateForm given TProbe's class throws EInvalidOperation.
    EXPECT_THROW(Application->CreateForm(TProbe::StaticClass()), EInvalidOperation);
}

}  // namespace
}  // namespace zelan::ui_test
