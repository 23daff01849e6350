/*
 * Wraps a top-level window: border, form style, popup parent and extra class styles become create
 * parameters, which NativeParams converts for the native window object that the window system
 * makes. Showing and hiding go through SetVisible, which raises OnShow or OnHide and checks a self
 * reference after each, because handlers may free the form. Close runs CloseQuery, then OnClose,
 * then terminates, releases or hides. Activation and focus moves go through SetActive and
 * SetFocusedControl; the latter first lets drop-downs close, then walks exit and entry messages,
 * stopping whenever a newer move starts. Each form is registered with Screen and as a global root
 * for its lifetime.
 */
#include "framework/ui/Forms.h"

#include <utility>

#include "framework/classes/ClassRegistry.h"
#include "framework/classes/GlobalRoots.h"
#include "framework/graphics/Canvas.h"
#include "framework/rtl/Exceptions.h"
#include "framework/ui/DropDown.h"

namespace zelan {

ZELAN_IMPLEMENT_CLASS(TCustomForm)
ZELAN_IMPLEMENT_CLASS(TForm)

namespace {

// Thrown for focus requests on a form that is not showing or not enabled, and for invalid active
// controls.
EInvalidOperation CannotFocus() { return EInvalidOperation(u"Cannot focus a disabled or invisible window"); }

// The frame a window with these styles gets.
TWindowFrame FrameOf(const TCreateParams& p) {
    // WS_CAPTION is made of two bits, so the full mask must match; a form without both bits has no
    // frame at all.
    if ((p.Style & WS_CAPTION) != WS_CAPTION) return TWindowFrame::None;
    // Checked in order: tool window first, then dialog frame, then thick frame, so a sizeable tool
    // window reports ToolWindow.
    if ((p.ExStyle & WS_EX_TOOLWINDOW) != 0) return TWindowFrame::ToolWindow;
    if ((p.ExStyle & WS_EX_DLGMODALFRAME) != 0) return TWindowFrame::Dialog;
    if ((p.Style & WS_THICKFRAME) != 0) return TWindowFrame::Sizeable;
    return TWindowFrame::Single;
}

}  // namespace

// ---- Life and properties -----------------------------------------------------------

TCustomForm::TCustomForm(TComponent* AOwner) : TScrollingWinControl(AOwner) {
    // Forms start hidden and do not take their parent's colour or font, unlike ordinary controls.
    FVisible = false;
    FColor = clBtnFace;
    FParentColor = false;
    FParentFont = false;
    FWidth = 320;
    FHeight = 240;
    // Screen tracks every live form, for activation and for NextActiveForm.
    Screen->AddForm(this);
    // Other roots' form data may refer to the form's components by its name.
    RegisterGlobalRoot(this);
}

TCustomForm::~TCustomForm() {
    // OnDestroy runs first, while the form and its children are still intact.
    DoDestroy();
    UnRegisterGlobalRoot(this);
    FAlive.End();
    // Removed from Screen before the handle goes, so Screen stops handing out this form.
    Screen->RemoveForm(this);
    DestroyHandle();
}

void TCustomForm::DefineProperties(TPropertyDefiner<TCustomForm>& p) {
    // The republished defaults match the values the constructor sets.
    p.Republish<bool>(u"Visible").Default(false);
    p.Republish<TColor>(u"Color").Default(clBtnFace);
    p.Republish<bool>(u"ParentColor").Default(false);
    p.Republish<bool>(u"ParentFont").Default(false);
    p.Property(u"ActiveControl", &TCustomForm::GetActiveControl, &TCustomForm::SetActiveControl);
    p.Property(u"BorderStyle", &TCustomForm::GetBorderStyle, &TCustomForm::SetBorderStyle).Default(bsSizeable);
    p.Property(u"Caption", &TCustomForm::GetCaption, &TCustomForm::SetCaption).Default(String());
    p.Property(u"FormStyle", &TCustomForm::GetFormStyle, &TCustomForm::SetFormStyle).Default(fsNormal);
    p.Property(u"KeyPreview", &TCustomForm::GetKeyPreview, &TCustomForm::SetKeyPreview).Default(false);
    p.Property(u"PopupMode", &TCustomForm::GetPopupMode, &TCustomForm::SetPopupMode).Default(pmNone);
    p.Property(u"PopupParent", &TCustomForm::GetPopupParent, &TCustomForm::SetPopupParent);
    p.Property(u"OnActivate", &TCustomForm::GetOnActivate, &TCustomForm::SetOnActivate);
    p.Property(u"OnClose", &TCustomForm::GetOnClose, &TCustomForm::SetOnClose);
    p.Property(u"OnCloseQuery", &TCustomForm::GetOnCloseQuery, &TCustomForm::SetOnCloseQuery);
    p.Property(u"OnCreate", &TCustomForm::GetOnCreate, &TCustomForm::SetOnCreate);
    p.Property(u"OnDeactivate", &TCustomForm::GetOnDeactivate, &TCustomForm::SetOnDeactivate);
    p.Property(u"OnDestroy", &TCustomForm::GetOnDestroy, &TCustomForm::SetOnDestroy);
    p.Property(u"OnHide", &TCustomForm::GetOnHide, &TCustomForm::SetOnHide);
    p.Property(u"OnShow", &TCustomForm::GetOnShow, &TCustomForm::SetOnShow);
}

void TCustomForm::ReadFormData(std::string_view data, const TReadOptions& options) {
    // Reading happens under csLoading, so SetVisible only records Visible; the form is shown after
    // OnCreate.
    ReadComponentInto(this, data, options);
    TControlRef<TCustomForm> self(this);
    // OnCreate may free the form, hence the self check before Show.
    DoCreate();
    // Form data may say Visible = True; loading itself shows nothing.
    if (self && FVisible && !FShowing) Show();
}

void TCustomForm::SetCaption(const String& value) {
    SetText(value);
    // The caption reaches the native window through the rebuilt parameters.
    UpdateNativeParams();
}

void TCustomForm::SetBorderStyle(TFormBorderStyle value) {
    // An unchanged value skips rebuilding the native parameters.
    if (FBorderStyle == value) return;
    FBorderStyle = value;
    UpdateNativeParams();
}

void TCustomForm::SetFormStyle(TFormStyle value) {
    if (FFormStyle == value) return;
    FFormStyle = value;
    UpdateNativeParams();
}

void TCustomForm::SetPopupParent(TCustomForm* value) {
    FPopupParent = value;
    // A null parent sets pmNone, even when the mode was pmAuto.
    FPopupMode = value != nullptr ? pmExplicit : pmNone;
    UpdateNativeParams();
}

void TCustomForm::AddWindowClassStyle(UINT style) {
    // Class styles only accumulate; nothing here removes one.
    FExtraClassStyle |= style;
    UpdateNativeParams();
}

void TCustomForm::SetWindowShape(std::vector<TPoint> outline) {
    FWindowShape = std::move(outline);
    UpdateNativeParams();
}

// ---- Window ----------------------------------------------------------------------------

void TCustomForm::CreateParams(TCreateParams& Params) {
    inherited::CreateParams(Params);
    // Forms are top-level, so the child styles from the base class are removed.
    Params.Style &= ~(WS_CHILD | WS_CLIPSIBLINGS | WS_TABSTOP);
    switch (FBorderStyle) {
        // bsNone adds no caption, so FrameOf reports no frame.
        case bsNone: Params.Style |= WS_POPUP; break;
        case bsSingle: Params.Style |= WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX; break;
        case bsSizeable: Params.Style |= WS_CAPTION | WS_THICKFRAME | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX; break;
        case bsDialog:
            Params.Style |= WS_POPUP | WS_CAPTION | WS_SYSMENU;
            Params.ExStyle |= WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE;
            break;
        case bsToolWindow:
            Params.Style |= WS_CAPTION | WS_SYSMENU;
            Params.ExStyle |= WS_EX_TOOLWINDOW;
            break;
    }
    if (FFormStyle == fsStayOnTop) Params.ExStyle |= WS_EX_TOPMOST;
    Params.WindowClass.style |= FExtraClassStyle;
    // The owner window is the explicit popup parent, the active form for pmAuto, or else the main
    // form.
    const TCustomForm* owner = nullptr;
    if (FPopupMode == pmExplicit) owner = FPopupParent.Get();
    if (FPopupMode == pmAuto) owner = Screen->ActiveForm();
    if (owner == nullptr) owner = Application->MainForm();
    // A form is never its own owner; it falls back to ParentWindow.
    Params.WndParent = owner != nullptr && owner != this ? owner->Handle() : ParentWindow();
}

TNativeWindowParams TCustomForm::NativeParams() const {
    const TCreateParams& p = WindowParams();
    TNativeWindowParams n;
    n.Bounds = BoundsRect();
    n.Caption = GetText();
    n.Frame = FrameOf(p);
    n.StayOnTop = (p.ExStyle & WS_EX_TOPMOST) != 0;
    n.DropShadow = (p.WindowClass.style & CS_DROPSHADOW) != 0;
    n.RightToLeftLayout = (p.ExStyle & WS_EX_LAYOUTRTL) != 0;
    n.Shape = FWindowShape;
    // WndParent is mapped back to a control, and only a form owner gets a native owner.
    if (auto* owner = dynamic_cast<TCustomForm*>(FindControl(p.WndParent))) n.Owner = owner->NativeWindow();
    return n;
}

void TCustomForm::UpdateNativeParams() {
    // Without a handle nothing is rebuilt; CreateWnd reads the parameters when the window is made.
    if (!HandleAllocated()) return;
    TCreateParams params;
    CreateParams(params);
    FWindowParams = params;
    if (FNativeWindow != nullptr) FNativeWindow->SetParams(NativeParams());
}

void TCustomForm::CreateWnd() {
    inherited::CreateWnd();
    // Built after the base CreateWnd, so WindowParams are already filled for NativeParams.
    FNativeWindow = WindowSystem().CreateNativeWindow(*this, NativeParams());
    // RecreateWnd of a form on the screen puts the new window back there.
    if (FShowing) FNativeWindow->Show(FActive);
}

void TCustomForm::DestroyWnd() {
    FNativeWindow.reset();
    inherited::DestroyWnd();
}

void TCustomForm::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    inherited::SetBounds(ALeft, ATop, AWidth, AHeight);
    // The native window follows every bounds change made from code.
    if (FNativeWindow != nullptr) FNativeWindow->SetBounds(BoundsRect());
}

// ---- Showing and hiding -----------------------------------------------------------------

void TCustomForm::SetVisible(bool value) {
    // While loading, Visible is only recorded; ReadFormData shows the form later.
    if (ComponentState().Contains(csLoading)) {
        FVisible = value;
        return;
    }
    TControlRef<TCustomForm> self(this);
    if (value) {
        if (FShowing) return;
        FVisible = true;
        DoShow();
        // OnShow may free the form or set Visible back to false, which cancels the show.
        if (!self || !FVisible) return;
        HandleNeeded();
        FShowing = true;
        FNativeWindow->SetBounds(BoundsRect());
        // Activates() decides whether the native window is shown active and whether Screen makes
        // this the active form.
        FNativeWindow->Show(Activates());
        if (Activates()) Screen->SetActiveForm(this);
    } else {
        if (!FVisible && !FShowing) return;
        // OnHide may free the form; FVisible is cleared only after it returns.
        DoHide();
        if (!self) return;
        FVisible = false;
        FShowing = false;
        if (FNativeWindow != nullptr) FNativeWindow->Hide();
        // An active form that hides passes the activation to the form Screen picks next.
        if (FActive) Screen->SetActiveForm(Screen->NextActiveForm(this));
    }
}

void TCustomForm::Show() {
    SetVisible(true);
    // Showing an already visible but inactive form activates it.
    if (FShowing && !FActive && Activates()) Screen->SetActiveForm(this);
}

void TCustomForm::Hide() { SetVisible(false); }

void TCustomForm::SetFocus() {
    if (!FShowing || !FEnabled) throw CannotFocus();
    Screen->SetActiveForm(this);
}

// ---- Closing ------------------------------------------------------------------------------

bool TCustomForm::CloseQuery() {
    bool canClose = true;
    // OnCloseQuery may set canClose to false to refuse the close.
    if (FOnCloseQuery) FOnCloseQuery(this, canClose);
    return canClose;
}

void TCustomForm::Close() {
    TControlRef<TCustomForm> self(this);
    if (!CloseQuery() || !self) return;
    // With no OnClose handler, closing hides the form.
    TCloseAction action = caHide;
    DoClose(action);
    if (!self || action == caNone) return;
    // Closing the main form terminates the application, then still releases or hides it.
    if (Application->MainForm() == this) Application->Terminate();
    if (action == caFree)
        Release();
    else
        Hide();
}

// Posted, so the form is freed after the current message handling returns rather than inside it.
void TCustomForm::Release() { Application->PostMessage(Handle(), CM_RELEASE); }

void TCustomForm::WMClose(TMessage&) { Close(); }

// ---- Activation and focus -------------------------------------------------------------------

void TCustomForm::WMActivate(TMessage& Message) { SetActive(Message.WParam != WA_INACTIVE); }

void TCustomForm::SetActive(bool value) {
    if (FActive == value) return;
    // Set before any handler runs, so a nested SetActive with the same value returns at once.
    FActive = value;
    TControlRef<TCustomForm> self(this);
    if (!value) {
        // The focused control loses its focus before OnDeactivate runs.
        if (TWinControl* focused = FFocusedControl.Get()) focused->Perform(WM_KILLFOCUS);
        if (self) Deactivate();
        return;
    }
    Activate();
    // OnActivate may free or deactivate the form.
    if (!self || !FActive) return;
    TWinControl* target = FActiveControl.Get();
    if (target == nullptr || !target->CanFocus()) {
        // With no focusable active control, the first focusable one from the start of the tab
        // order is taken.
        target = FindNextControl(nullptr, true, true, false);
        FActiveControl = target;
    }
    // Same target: no enter or exit happens, only WM_SETFOCUS again, sent to the form when the
    // target is null.
    if (target != FFocusedControl.Get())
        SetFocusedControl(target);
    else
        (target != nullptr ? static_cast<TWinControl*>(target) : this)->Perform(WM_SETFOCUS);
}

void TCustomForm::SetActiveControl(TWinControl* value) {
    const bool loading = ComponentState().Contains(csLoading);
    // While loading, CanFocus is not checked; ownership and not-the-form still are.
    if (value != nullptr && (value == this || GetParentForm(value) != this || (!loading && !value->CanFocus())))
        throw CannotFocus();
    FActiveControl = value;
    // Only an active form moves the focus now; otherwise the control is focused at the next
    // activation.
    if (!loading && FActive) SetFocusedControl(value);
}

bool TCustomForm::SetFocusedControl(TWinControl* Control) {
    if (Control == this) Control = nullptr;
    // Any nested call increments the counter, so this move stops once a newer one has started.
    const std::uint64_t move = ++FFocusMoves;
    FActiveControl = Control;
    TWinControl* goal = Control != nullptr ? Control : this;
    TControlRef<TWinControl> goalRef(goal);
    TWinControl* current = FFocusedControl.Get();
    if (current == nullptr) current = this;
    if (current == goal) return true;
    // A drop-down of the control losing the focus closes first.
    TDropDown::FocusMoving(current, goal);
    // Drop-down close handlers may move the focus or free the goal.
    if (move != FFocusMoves || !goalRef) return false;
    const bool active = FActive;
    // WM_KILLFOCUS is sent only while the form is active, and never to the form itself.
    if (active && current != this) current->Perform(WM_KILLFOCUS);

    // Exit: from the old control up to (not including) the first parent that
    // also holds the new one.
    while (move == FFocusMoves && goalRef && !current->ContainsControl(goal)) {
        TControlRef<TWinControl> leaving(current);
        current = current->Parent();
        // A null parent means the goal is not on this form.
        if (current == nullptr) return false;
        FFocusedControl = current == this ? nullptr : current;
        if (leaving) leaving->Perform(CM_EXIT);
    }
    // Entry: down from there to the new control, one level at a time.
    while (move == FFocusMoves && goalRef && current != goal) {
        TWinControl* step = goal;
        // Finds the child of current on the path to goal; in the example that is B itself, which
        // then gets CM_ENTER.
        while (step->Parent() != current) {
            step = step->Parent();
            if (step == nullptr) return false;
        }
        current = step;
        FFocusedControl = step;
        step->Perform(CM_ENTER);
    }
    if (move != FFocusMoves || !goalRef) return false;
    // WM_SETFOCUS is sent only while the form is still active at the end of the walk.
    if (active && FActive && goal != this) goal->Perform(WM_SETFOCUS);
    // Every scrolling control holding it shows it, the innermost first.
    for (TWinControl* p = goal->Parent(); p != nullptr && goalRef; p = p->Parent())
        if (auto* scrolling = dynamic_cast<TScrollingWinControl*>(p)) scrolling->ScrollInView(goal);
    return true;
}

void TCustomForm::DefocusControl(TWinControl* Control, bool Removing) {
    if (Removing) {
        // A control being removed sends no messages; any focus inside it falls back to its parent.
        if (Control->ContainsControl(FFocusedControl.Get())) {
            TWinControl* parent = Control->Parent();
            FFocusedControl = parent == this ? nullptr : parent;
        }
        if (Control->ContainsControl(FActiveControl.Get())) FActiveControl = nullptr;
        return;
    }
    // Hidden or disabled: the focus inside is moved away properly, with exit messages, when the
    // form is active.
    if (Control->ContainsControl(FActiveControl.Get()) || Control->ContainsControl(FFocusedControl.Get())) {
        FActiveControl = nullptr;
        if (FActive) SetFocusedControl(nullptr);
    }
}

void TCustomForm::CMDialogKey(TMessage& Message) {
    // A negative GetKeyState value means the key is down, so this branch only runs while Alt is
    // up.
    if (GetKeyState(VK_MENU) >= 0) {
        const auto key = static_cast<Word>(Message.WParam);
        if (key == VK_TAB && GetKeyState(VK_CONTROL) >= 0) {
            // Tab without Ctrl moves forward, and Shift+Tab moves back.
            SelectNext(FActiveControl.Get(), GetKeyState(VK_SHIFT) >= 0, true);
            Message.Result = 1;
            return;
        }
        if (key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN) {
            if (TWinControl* active = FActiveControl.Get(); active != nullptr && active->Parent() != nullptr) {
                active->Parent()->SelectNext(active, key == VK_RIGHT || key == VK_DOWN, false);
                // Arrows are consumed only when the active control has a parent to move within;
                // otherwise they are left unhandled.
                Message.Result = 1;
            }
            return;
        }
    }
    inherited::CMDialogKey(Message);
}

void TCustomForm::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
        case WM_CLOSE: WMClose(Message); break;
        case WM_ACTIVATE: WMActivate(Message); break;
        default: inherited::Dispatch(Message); break;
    }
}

// ---- Painting -----------------------------------------------------------------------------------

void TCustomForm::InvalidateRect(const TRect& rect) {
    TRect r;
    // The dirty rectangle is clipped to the form's own size, and nothing is invalidated while the
    // form is hidden.
    const TRect window = Bounds(0, 0, FWidth, FHeight);
    if (FNativeWindow != nullptr && FShowing && IntersectRect(r, rect, window)) FNativeWindow->Invalidate(r);
}

void TCustomForm::PaintWindow(TCanvas& canvas) {
    inherited::PaintWindow(canvas);
    PrepareCanvas(canvas);
    // Paint runs on the form's canvas bound to the window canvas only for this call.
    FCanvas.PaintWith(canvas, [this] { Paint(); });
}

void TCustomForm::Update() {
    if (FNativeWindow != nullptr) FNativeWindow->Update();
}

// ---- IWindowHost ------------------------------------------------------------------------------------

void TCustomForm::WindowPaint(TCanvas& canvas, const TRect& dirty) {
    // The clip is popped on both the normal and the throwing path, so the canvas stack stays
    // balanced.
    canvas.PushClipRect(dirty);
    try {
        PrepareCanvas(canvas);
        PaintControl(canvas);
    } catch (...) {
        canvas.PopClipRect();
        throw;
    }
    canvas.PopClipRect();
}

// Moves or resizes made by the window system come back here to update the form's bounds.
void TCustomForm::WindowBoundsChanged(const TRect& bounds) { SetBoundsRect(bounds); }

void TCustomForm::WindowActivationChanged(bool active) {
    // Only a form that is showing becomes active; losing the activation clears Screen only when
    // this form was the active one.
    if (active && FShowing)
        Screen->SetActiveForm(this);
    else if (Screen->ActiveForm() == this)
        Screen->SetActiveForm(nullptr);
}

// A close from the window system follows the same path as Close, OnCloseQuery included.
void TCustomForm::WindowCloseRequested() { Close(); }

// ---- Events -------------------------------------------------------------------------------------------

void TCustomForm::Activate() {
    if (FOnActivate) FOnActivate(this);
}

void TCustomForm::Deactivate() {
    if (FOnDeactivate) FOnDeactivate(this);
}

void TCustomForm::DoShow() {
    if (FOnShow) FOnShow(this);
}

void TCustomForm::DoHide() {
    if (FOnHide) FOnHide(this);
}

void TCustomForm::DoClose(TCloseAction& Action) {
    if (FOnClose) FOnClose(this, Action);
}

void TCustomForm::DoCreate() {
    if (FOnCreate) FOnCreate(this);
}

void TCustomForm::DoDestroy() {
    if (FOnDestroy) FOnDestroy(this);
}

}  // namespace zelan
