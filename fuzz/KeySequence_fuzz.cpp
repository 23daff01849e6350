// Random key, character, mouse, wheel and timer sequences through the input
// dispatcher into a form whose controls free, hide, disable and refocus one
// another from their own handlers and open a drop-down that closes itself
// by a posted request. Nothing may throw, crash, leak or touch freed memory.

#include <cstddef>
#include <cstdint>

#include "framework/backends/headless/HeadlessWindowSystem.h"
#include "framework/ui/Controls.h"
#include "framework/ui/Forms.h"
#include "framework/ui/Timer.h"

namespace zelan {
namespace {

// Bytes of the input, read front to back; 0 once they run out.
class TReader {
public:
    // Byte returns 0 once the data is used up and no longer advances, so even an empty input
    // builds the whole scene.
    TReader(const std::uint8_t* data, std::size_t size) : FData(data), FSize(size) {}
    bool More() const { return FPos < FSize; }
    std::uint8_t Byte() { return FPos < FSize ? FData[FPos++] : 0; }

private:
    const std::uint8_t* FData;
    std::size_t FSize;
    std::size_t FPos = 0;
};

// A windowed control with a chosen dialog-code answer that paints a little.
class TBox : public TCustomControl {
public:
    // The tab stop lets keyboard focus move to the box, and the bounds are set before the box gets
    // its parent.
    TBox(TComponent* owner, TWinControl* parent, TRect bounds, LRESULT dialogCode)
        : TCustomControl(owner), FDialogCode(dialogCode) {
        SetTabStop(true);
        SetBoundsRect(bounds);
        SetParent(parent);
    }

protected:
    // Answers the dialog-code query with the value given to the constructor; the scene takes it
    // from an input byte.
    void WMGetDlgCode(TMessage& Message) override { Message.Result = FDialogCode; }
    void Paint() override {
        Canvas()->FillRect(ClientRect());
        Canvas()->TextOut(1, 1, u"۱۲۳");
    }

private:
    LRESULT FDialogCode;
};

// A windowless control that only frames its client area, so painting also reaches a control
// without its own window.
class TMark : public TGraphicControl {
public:
    using TGraphicControl::TGraphicControl;

protected:
    void Paint() override { Canvas()->FrameRect(ClientRect()); }
};

// Only the low four bits count; for example, 0x0B gives Shift, Ctrl and Double, and 0xF0 gives an
// empty set.
TShiftState ShiftOf(std::uint8_t bits) {
    TShiftState s;
    if (bits & 1) s.Include(ssShift);
    if (bits & 2) s.Include(ssCtrl);
    if (bits & 4) s.Include(ssAlt);
    if (bits & 8) s.Include(ssDouble);
    return s;
}

// The scene: a form with a panel of three boxes, a fourth box, a windowless
// mark, a timer, and a drop-down opened from the keyboard.
class TScene {
public:
    // Reads four bytes in a fixed order: key preview, the dialog codes of FA and FB (both from one
    // byte, split by the shift of 3), FC's alignment (byte % 6) and the timer interval (50 to
    // 305). Step reads the same reader afterwards, so changing this order shifts the meaning of
    // every saved input.
    explicit TScene(TReader& in) : FMain(new TForm(nullptr)) {
        FMain->SetBounds(0, 0, 400, 300);
        FMain->SetKeyPreview((in.Byte() & 1) != 0);
        FPanel = new TWinControl(FMain);
        FPanel->SetBounds(10, 10, 300, 200);
        FPanel->SetParent(FMain);
        const std::uint8_t codes = in.Byte();
        FA = new TBox(FMain, FPanel, TRect{0, 0, 100, 30}, codes & 0x87);
        FB = new TBox(FMain, FPanel, TRect{0, 40, 100, 70}, (codes >> 3) & 0x87);
        FC = new TBox(FMain, FPanel, TRect{0, 80, 100, 110}, 0);
        FC->SetAlign(static_cast<TAlign>(in.Byte() % 6));
        FD = new TBox(FMain, FMain, TRect{320, 10, 390, 40}, 0);
        auto* mark = new TMark(FMain);
        mark->SetBounds(320, 50, 390, 60);
        mark->SetParent(FMain);
        auto* timer = new TTimer(FMain);
        timer->SetInterval(50 + in.Byte());
        timer->SetOnTimer([this](TObject*) { Toggle(FC, false); });
        // The handlers are wired before Show, so the first events already reach them.
        Wire();
        FMain->Show();
    }
    // Deletes whatever forms remain on Screen, the drop-down included if it is still open, until
    // none is left.
    ~TScene() {
        while (Screen->FormCount() > 0) delete Screen->Forms(0);
    }

    // One op byte picks the action by op % 10, and further bytes are read only as that action
    // needs them. Bit 0x20 of op chooses the target and bit 0x10 the wheel axis. For example, op
    // 0x36 gives 54 % 10 = 4, a MouseUp aimed at the drop-down if it is showing.
    void Step(TReader& in, THeadlessWindowSystem& ws) {
        TInputDispatcher& input = Application->Input();
        const std::uint8_t op = in.Byte();
        switch (op % 10) {
            case 0: input.KeyDown(in.Byte(), ShiftOf(in.Byte())); break;
            case 1: input.KeyUp(in.Byte(), ShiftOf(in.Byte())); break;
            // The low byte is read first, then the high one, making one UTF-16 unit.
            case 2: input.KeyChar(static_cast<Char>(in.Byte() | (in.Byte() << 8))); break;
            case 3: input.MouseDown(Target(op), static_cast<TMouseButton>(in.Byte() % 3), ShiftOf(in.Byte()), Point(in)); break;
            case 4: input.MouseUp(Target(op), static_cast<TMouseButton>(in.Byte() % 3), ShiftOf(in.Byte()), Point(in)); break;
            case 5: input.MouseMove(Target(op), ShiftOf(in.Byte()), Point(in)); break;
            case 6:
                // The wheel delta is a signed byte times 8, from -1024 to 1016.
                input.MouseWheel(Target(op), ShiftOf(in.Byte()), static_cast<std::int8_t>(in.Byte()) * 8, Point(in),
                                 (op & 0x10) != 0 ? TWheelAxis::Horizontal : TWheelAxis::Vertical);
                break;
            case 7: ws.AdvanceTime(in.Byte() * 4); break;
            case 8: ws.Paint(FMain); break;
            // The point lies beyond the 400 × 300 main form, so it acts as a click outside every
            // window of the scene.
            default: ws.ClickOutside(TPoint{900, 700}); break;
        }
        // Messages are pumped after each step, so posted closes and deferred work run before the
        // next event.
        Application->ProcessMessages();
    }

private:
    // These handlers are where the scene changes itself while events are being dispatched: FA and
    // the form share OnKey, leaving FB moves focus to FC, clicking FD deletes it, and FA consumes
    // the wheel only while Ctrl is held.
    void Wire() {
        FA->SetOnKeyDown([this](TObject*, Word& key, TShiftState) { OnKey(key); });
        FMain->SetOnKeyDown([this](TObject*, Word& key, TShiftState) { OnKey(key); });
        FB->SetOnExit([this](TObject*) {
            if (TWinControl* c = FC.Get(); c != nullptr && c->CanFocus()) c->SetFocus();
        });
        FD->SetOnClick([this](TObject*) { delete FD.Get(); });
        FA->SetOnMouseWheel([](TObject*, TShiftState shift, int, TPoint, bool& handled) {
            handled = shift.Contains(ssCtrl);
        });
    }

    // Each letter changes the scene from inside a key handler; 'X' clears the key, so later
    // handlers in the chain see none.
    void OnKey(Word& key) {
        switch (key) {
            case 'D': delete FB.Get(); break;
            case 'H': Toggle(FC, true); break;
            case 'E': Toggle(FC, false); break;
            case 'R':
                if (FPanel) FPanel->RecreateWnd();
                break;
            case 'F':
                if (TWinControl* d = FD.Get(); d != nullptr && d->CanFocus()) d->SetFocus();
                break;
            case 'P': OpenDropDown(); break;
            case 'X': key = 0; break;
            default: break;
        }
    }

    // A null reference does nothing; otherwise the control's visibility or its enabled state is
    // flipped.
    static void Toggle(const TControlRef<TWinControl>& c, bool visibility) {
        if (TWinControl* w = c.Get()) {
            if (visibility)
                w->SetVisible(!w->GetVisible());
            else
                w->SetEnabled(!w->GetEnabled());
        }
    }

    // Only one drop-down is open while FDrop still holds it. The drop-down posts WM_CLOSE when it
    // loses activation or gets Escape, instead of closing inside the handler, and caFree then
    // frees it.
    void OpenDropDown() {
        if (FDrop) return;
        auto* drop = new TForm(nullptr);
        drop->SetBorderStyle(bsNone);
        drop->AddWindowClassStyle(CS_DROPSHADOW);
        drop->SetBounds(50, 250, 120, 80);
        new TBox(drop, drop, TRect{0, 0, 120, 40}, DLGC_WANTARROWS);
        drop->SetOnDeactivate([drop](TObject*) { PostMessage(drop->Handle(), WM_CLOSE); });
        drop->SetOnClose([](TObject*, TCloseAction& action) { action = caFree; });
        drop->SetOnKeyDown([drop](TObject*, Word& key, TShiftState) {
            if (key == VK_ESCAPE) PostMessage(drop->Handle(), WM_CLOSE);
        });
        FDrop = drop;
        drop->Show();
    }

    // Events go to the drop-down only when bit 0x20 is set and it exists and is visible; otherwise
    // they go to the main form.
    IWindowHost& Target(std::uint8_t op) {
        TForm* drop = FDrop.Get();
        return (op & 0x20) != 0 && drop != nullptr && drop->GetVisible() ? static_cast<IWindowHost&>(*drop)
                                                                        : static_cast<IWindowHost&>(*FMain);
    }

    // Each coordinate is a signed byte times 4, from -512 to 508, so points can fall outside any
    // control.
    static TPoint Point(TReader& in) {
        return TPoint{static_cast<std::int8_t>(in.Byte()) * 4, static_cast<std::int8_t>(in.Byte()) * 4};
    }

    // FMain is a plain pointer deleted by the destructor. The other controls are always reached
    // through Get and checked for null before use.
    TForm* FMain;
    TControlRef<TWinControl> FPanel;
    TControlRef<TWinControl> FA, FB, FC, FD;
    TControlRef<TForm> FDrop;
};

}  // namespace
}  // namespace zelan

// Runs at most 256 steps and stops early once the input bytes run out.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zelan::THeadlessWindowSystem ws;
    zelan::TReader in(data, size);
    zelan::TScene scene(in);
    for (int steps = 0; in.More() && steps < 256; ++steps) scene.Step(in, ws);
    return 0;
}
