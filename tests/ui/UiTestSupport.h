#pragma once
// What the tests of the controls framework share: a headless window system
// per test, a form, and a probe control that writes its focus, key and mouse
// traffic into an event log.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/backends/headless/HeadlessWindowSystem.h"
#include "framework/ui/Controls.h"
#include "framework/ui/Forms.h"

namespace zelan::ui_test {

// Events in the order they happened: "A.Enter", "A.KeyDown:13" ...
using TLog = std::vector<std::string>;

// A windowed control that logs what reaches it. Its key handlers log and
// then call the inherited ones, so the host's events come after the log line.
class TProbe : public TCustomControl {
    ZELAN_COMPONENT(TProbe, TCustomControl)

public:
    explicit TProbe(TComponent* AOwner);
    static void DefineProperties(TPropertyDefiner<TProbe>& p);

    using TControl::GetText;
    using TControl::SetText;
    using TWinControl::CreateParams;

    TLog* Log = nullptr;
    // The WM_GETDLGCODE answer.
    LRESULT DialogCode = 0;
    // The key CM_DIALOGKEY claims for this control (as a default button claims Enter), 0 for none.
    Word ClaimsDialogKey = 0;
    // Whether the left button was down when the last entry ran.
    bool LeftButtonAtEntry = false;

protected:
    void DoEnter() override;
    void DoExit() override;
    void KeyDown(Word& Key, TShiftState Shift) override;
    void KeyPress(Char& Key) override;
    void Click() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void WMGetDlgCode(TMessage& Message) override;
    void WMSetFocus(TMessage& Message) override;
    void WMKillFocus(TMessage& Message) override;
    void CMDialogKey(TMessage& Message) override;
    // The native part: logs the key and character messages nobody consumed.
    void DefaultHandler(TMessage& Message) override;

    void Note(const std::string& what) const;
};

// A fixture with the headless window system installed and one form shown.
class UiTest : public ::testing::Test {
protected:
    UiTest();
    ~UiTest() override;

    // A probe on `parent` (the form by default) named `name`, logging into Log.
    TProbe* AddProbe(const char16_t* name, TWinControl* parent = nullptr, TRect bounds = TRect{0, 0, 50, 20});
    // A plain container (no tab stop) on `parent`.
    TWinControl* AddPanel(const char16_t* name, TWinControl* parent, TRect bounds);
    // The name of the control with the focus, "" when none has it.
    std::string FocusedName() const;

    THeadlessWindowSystem WS;
    TLog Log;
    TForm* Form;
};

std::string Utf8(StringView text);

// True when `c` shows whole inside `view`, a rectangle in its form's client
// coordinates.
bool ShowsWholeIn(const TControl& c, const TRect& view);

}  // namespace zelan::ui_test
