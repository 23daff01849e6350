// What a user feels while typing into an edit: one keystroke (key down,
// character, key up, each followed by the delivery of posted messages, as a
// message loop does) through the input dispatcher into a focused TEdit on
// the headless window system. Beside it, the same character inserted into
// the bare edit model, to show what the framework's road adds.

#include <benchmark/benchmark.h>

#include "framework/backends/headless/HeadlessWindowSystem.h"
#include "framework/stdctrls/Edit.h"
#include "framework/stdctrls/Memo.h"
#include "framework/rtl/SysUtils.h"
#include "framework/ui/Forms.h"

namespace zelan {
namespace {

// The text restarts every this many characters, so the line stays short.
constexpr int LineLength = 64;

void BM_TypedCharacterIntoFocusedEdit(benchmark::State& state) {
    THeadlessWindowSystem ws;
    auto* form = new TForm(nullptr);
    form->SetBoundsRect(Bounds(100, 100, 400, 300));
    auto* edit = new TEdit(form);
    edit->SetBoundsRect(Bounds(10, 10, 200, 21));
    edit->SetParent(form);
    form->Show();
    edit->SetFocus();
    int changes = 0;
    edit->SetOnChange([&](TObject*) { ++changes; });
    int typed = 0;
    for (auto _ : state) {
        if (++typed == LineLength) {
            typed = 0;
            edit->Clear();
        }
        ws.KeyDown('A');
        ws.KeyChar(u'a');
        ws.KeyUp('A');
    }
    // Every keystroke must have reached the edit (Clear changes the text too).
    if (changes < static_cast<int>(state.iterations())) state.SkipWithError("keystrokes were lost");
    state.SetItemsProcessed(state.iterations());
    delete form;
}
BENCHMARK(BM_TypedCharacterIntoFocusedEdit);

void BM_EditModelInsert(benchmark::State& state) {
    TEditModel model;
    int typed = 0;
    for (auto _ : state) {
        if (++typed == LineLength) {
            typed = 0;
            model.SetText(StringView());
        }
        benchmark::DoNotOptimize(model.Insert(u"a"));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EditModelInsert);

// Loading a memo with lines (the argument: how many), as form data's
// Lines.Strings and code's Lines->SetText do: line after line inside one
// update.
void BM_MemoLoadLines(benchmark::State& state) {
    THeadlessWindowSystem ws;
    auto* form = new TForm(nullptr);
    auto* memo = new TMemo(form);
    memo->SetParent(form);
    String text;
    for (int i = 0; i < state.range(0); ++i) text += u"سطر شماره " + IntToStr(i) + u"\r\n";
    for (auto _ : state) {
        memo->GetLines()->SetText(text);
        benchmark::DoNotOptimize(memo->GetText().size());
        state.PauseTiming();
        memo->Clear();
        state.ResumeTiming();
    }
    if (memo->GetLines()->Count() != 0) state.SkipWithError("not cleared");
    state.counters["lines"] = static_cast<double>(state.range(0));
    delete form;
}
BENCHMARK(BM_MemoLoadLines)->Arg(2000)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zelan
