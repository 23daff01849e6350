/*
 * Implements the shared fixture and the logging probe. Each test gets a form at 100, 50 of 400 x
 * 300, already shown; AddProbe and AddPanel create controls owned by that form, so they are freed
 * with it. Each overridden probe handler writes "Name.event" into the fixture's log through Note
 * and then passes on to the inherited handler. The destructor frees whatever forms are left on the
 * Screen.
 */
#include "tests/ui/UiTestSupport.h"

#include "framework/classes/ClassRegistry.h"
#include "framework/ui/Input.h"

namespace zelan::ui_test {

// The form-data test reads TProbe back from text, which needs this registration.
ZELAN_IMPLEMENT_CLASS(TProbe)

std::string Utf8(StringView text) { return StringToUtf8(text); }

// The control's origin goes through screen coordinates into its form's client. It shows whole only
// when its rectangle overlaps the view and the overlap is the whole rectangle: a 50 x 20 control
// at 10, 10 in a view from 0 to 383 gives an overlap equal to the rectangle, so the result is
// true.
bool ShowsWholeIn(const TControl& c, const TRect& view) {
    const TPoint origin = c.ParentForm()->ScreenToClient(c.ClientToScreen(TPoint{}));
    const TRect r = Bounds(origin.X, origin.Y, c.GetWidth(), c.GetHeight());
    TRect common;
    return IntersectRect(common, r, view) && common == r;
}

// The tab stop and the 50 x 20 size match AddProbe's default bounds.
TProbe::TProbe(TComponent* AOwner) : TCustomControl(AOwner) {
    SetTabStop(true);
    SetBounds(0, 0, 50, 20);
}

// TabStop defaults to true as in the constructor, so form data names it only when it is turned
// off.
void TProbe::DefineProperties(TPropertyDefiner<TProbe>& p) {
    p.Republish<bool>(u"TabStop").Default(true);
    p.Property(u"Caption", &TProbe::GetText, &TProbe::SetText).Default(String());
}

// Log is null unless AddProbe set it, for example on probes read back from form data, and then
// nothing is logged.
void TProbe::Note(const std::string& what) const {
    if (Log != nullptr) Log->push_back(Utf8(Name()) + "." + what);
}

void TProbe::DoEnter() {
    // A negative key state means the button is down; it is taken before the entry is logged or
    // passed on.
    LeftButtonAtEntry = GetKeyState(VK_LBUTTON) < 0;
    Note("Enter");
    inherited::DoEnter();
}

void TProbe::DoExit() {
    Note("Exit");
    inherited::DoExit();
}

void TProbe::KeyDown(Word& Key, TShiftState Shift) {
    Note("KeyDown:" + std::to_string(Key));
    inherited::KeyDown(Key, Shift);
}

void TProbe::KeyPress(Char& Key) {
    Note("KeyPress:" + std::to_string(Key));
    inherited::KeyPress(Key);
}

void TProbe::Click() {
    Note("Click");
    inherited::Click();
}

void TProbe::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    Note("MouseDown:" + std::to_string(X) + "," + std::to_string(Y));
    inherited::MouseDown(Button, Shift, X, Y);
}

void TProbe::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    Note("MouseUp:" + std::to_string(X) + "," + std::to_string(Y));
    inherited::MouseUp(Button, Shift, X, Y);
}

// Answers DialogCode alone and never calls the inherited handler.
void TProbe::WMGetDlgCode(TMessage& Message) { Message.Result = DialogCode; }

void TProbe::WMSetFocus(TMessage& Message) {
    Note("SetFocus");
    inherited::WMSetFocus(Message);
}

void TProbe::WMKillFocus(TMessage& Message) {
    Note("KillFocus");
    inherited::WMKillFocus(Message);
}

// A zero ClaimsDialogKey claims no key; a claimed key is logged, reported handled with 1, and kept
// from the inherited handler.
void TProbe::CMDialogKey(TMessage& Message) {
    if (ClaimsDialogKey != 0 && Message.WParam == ClaimsDialogKey) {
        Note("DialogKey:" + std::to_string(Message.WParam));
        Message.Result = 1;
        return;
    }
    inherited::CMDialogKey(Message);
}

// Only key-down and character messages are logged; everything goes on to the inherited handler.
void TProbe::DefaultHandler(TMessage& Message) {
    if (Message.Msg == WM_KEYDOWN || Message.Msg == WM_CHAR)
        Note(std::string(Message.Msg == WM_KEYDOWN ? "DefaultKeyDown:" : "DefaultChar:") +
             std::to_string(Message.WParam));
    inherited::DefaultHandler(Message);
}

// The form has no owner, so the destructor must free it.
UiTest::UiTest() : Form(new TForm(nullptr)) {
    Form->SetName(u"Form");
    Form->SetBounds(100, 50, 400, 300);
    Form->Show();
}

// Deleting the first form each time relies on each deletion taking that form off Screen's list, so
// the count reaches 0.
UiTest::~UiTest() {
    // Some tests free forms themselves; Screen knows which are left.
    while (Screen->FormCount() > 0) delete Screen->Forms(0);
}

// Owned by the form even when parented elsewhere. The log is wired and the bounds set before the
// parent, so the probe is logging and already in place when it is inserted.
TProbe* UiTest::AddProbe(const char16_t* name, TWinControl* parent, TRect bounds) {
    auto* probe = new TProbe(Form);
    probe->SetName(name);
    probe->Log = &Log;
    probe->SetBoundsRect(bounds);
    probe->SetParent(parent != nullptr ? parent : Form);
    return probe;
}

// The panel gets no default parent and writes to no log.
TWinControl* UiTest::AddPanel(const char16_t* name, TWinControl* parent, TRect bounds) {
    auto* panel = new TWinControl(Form);
    panel->SetName(name);
    panel->SetBoundsRect(bounds);
    panel->SetParent(parent);
    return panel;
}

std::string UiTest::FocusedName() const {
    TWinControl* focused = Screen->ActiveControl();
    // With no active control the result is "".
    return focused != nullptr ? Utf8(focused->Name()) : "";
}

}  // namespace zelan::ui_test
