// What users feel of the controls framework: one typed character through
// the input dispatcher into the focused control, and a form of 1,000 mixed
// controls created, laid out and freed.

#include <benchmark/benchmark.h>

#include "framework/backends/headless/HeadlessWindowSystem.h"
#include "framework/ui/Controls.h"
#include "framework/ui/Forms.h"

namespace zelan {
namespace {

// The simplest control that takes typed characters: it counts the WM_CHAR
// messages that reach its native part. To measure the edit instead, make
// TTarget the edit class; nothing else changes.
class TCharSink : public TCustomControl {
public:
    explicit TCharSink(TComponent* AOwner) : TCustomControl(AOwner) { SetTabStop(true); }
    std::int64_t Chars = 0;

protected:
    void DefaultHandler(TMessage& Message) override {
        if (Message.Msg == WM_CHAR) ++Chars;
        TCustomControl::DefaultHandler(Message);
    }
};
using TTarget = TCharSink;

// A focused control on a shown form, with OnKeyPress set as a host would.
struct TTypingSetup {
    THeadlessWindowSystem WS;
    TForm* Form = new TForm(nullptr);
    TTarget* Target = new TTarget(Form);
    int HostPresses = 0;

    TTypingSetup() {
        Target->SetParent(Form);
        Target->SetBounds(10, 10, 200, 24);
        Target->SetOnKeyPress([this](TObject*, Char&) { ++HostPresses; });
        Form->Show();
        Target->SetFocus();
    }
    ~TTypingSetup() { delete Form; }
};

void BM_TypedChar(benchmark::State& state) {
    TTypingSetup s;
    TInputDispatcher& input = Application->Input();
    for (auto _ : state) input.KeyChar(u'۵');
    if (s.Target->Chars != static_cast<std::int64_t>(state.iterations())) state.SkipWithError("characters lost");
}
BENCHMARK(BM_TypedChar);

// The whole keystroke as a window system delivers it: key down (with the
// dialog-key questions), the character, key up.
void BM_TypedKeystroke(benchmark::State& state) {
    TTypingSetup s;
    TInputDispatcher& input = Application->Input();
    for (auto _ : state) {
        input.KeyDown('A', {});
        input.KeyChar(u'a');
        input.KeyUp('A', {});
    }
    if (s.Target->Chars != static_cast<std::int64_t>(state.iterations())) state.SkipWithError("characters lost");
}
BENCHMARK(BM_TypedKeystroke);

// A windowless control, as labels and shapes are.
class TMark : public TGraphicControl {
public:
    using TGraphicControl::TGraphicControl;
};

// Rows aligned to the top, each holding a label-like windowless control on
// the left, an aligned client control, two anchored windowed controls, a
// nested panel with two children and two more windowless controls: ten
// controls a row.
void BuildForm(TForm* form, int rows) {
    for (int row = 0; row < rows; ++row) {
        auto* panel = new TWinControl(form);
        panel->SetBounds(0, row * 30, 400, 30);
        panel->SetParent(form);
        panel->SetAlign(alTop);
        auto add = [&](TControl* c, TWinControl* parent, TRect r) {
            c->SetBoundsRect(r);
            c->SetParent(parent);
            return c;
        };
        add(new TMark(form), panel, TRect{0, 0, 60, 30})->SetAlign(alLeft);
        TControl* client = add(new TCharSink(form), panel, TRect{0, 0, 10, 10});
        client->SetAlignWithMargins(true);
        client->SetAlign(alClient);
        add(new TCharSink(form), panel, TRect{300, 4, 340, 26})->SetAnchors(TAnchors{akTop, akRight});
        add(new TCharSink(form), panel, TRect{350, 4, 390, 26})->SetAnchors(TAnchors{akTop, akRight});
        auto* inner = static_cast<TWinControl*>(add(new TWinControl(form), panel, TRect{200, 0, 290, 30}));
        add(new TCharSink(form), inner, TRect{0, 0, 40, 30})->SetAlign(alLeft);
        add(new TMark(form), inner, TRect{0, 0, 40, 30})->SetAlign(alRight);
        add(new TMark(form), panel, TRect{100, 2, 120, 10});
        add(new TMark(form), panel, TRect{100, 12, 120, 20});
    }
}

// The argument is the number of controls. Code that builds many controls
// holds the form's alignment meanwhile, so the rows are aligned once, as
// reading form data does; `batched` false leaves that out.
void CreateLayOutAndFree(benchmark::State& state, bool batched) {
    THeadlessWindowSystem ws;
    const int rows = static_cast<int>(state.range(0)) / 10;
    for (auto _ : state) {
        auto* form = new TForm(nullptr);
        form->SetBounds(0, 0, 400, 30 * rows);
        if (batched) form->DisableAlign();
        BuildForm(form, rows);
        if (batched) form->EnableAlign();
        form->HandleNeeded();
        form->SetBounds(0, 0, 640, 32 * rows);  // every row and its anchored children move
        // Aligned either way: the last row right below all the others, as wide as the form.
        const TControl* last = form->Controls(rows - 1);
        if (last->GetTop() != 30 * (rows - 1) || last->GetWidth() != form->ClientWidth())
            state.SkipWithError("the rows are not aligned");
        delete form;
    }
    state.counters["controls"] = static_cast<double>(state.range(0));
}

void BM_CreateLayOutAndFreeForm(benchmark::State& state) { CreateLayOutAndFree(state, true); }
BENCHMARK(BM_CreateLayOutAndFreeForm)->Arg(100)->Arg(1000)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

// Each row aligned as it is added: every new top-aligned row makes the form
// align all the rows before it.
void BM_CreateLayOutAndFreeFormUnbatched(benchmark::State& state) { CreateLayOutAndFree(state, false); }
BENCHMARK(BM_CreateLayOutAndFreeFormUnbatched)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zelan
