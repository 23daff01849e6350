// Form data of the real controls: a form of labels and edits, each with its
// place, size and text, read on the headless window system and freed, at
// 100, 1,000 and 10,000 controls (freed at sizes up to 40,000 too,
// bench/FormTiming.h), a form of labels aligned to the top read at the same
// sizes, and a form of 100,000 labels read, to show that the cost grows with
// the number of controls and no faster.

#include <benchmark/benchmark.h>

#include <string>

#include "bench/FormTiming.h"
#include "framework/backends/headless/HeadlessWindowSystem.h"
#include "framework/stdctrls/Edit.h"
#include "framework/stdctrls/Label.h"
#include "framework/ui/Forms.h"

namespace zelan {
namespace {

// Labels aligned to the top, each sized to its caption.
std::string AlignedLabelsText(int labels) {
    std::string text = "object Form: TForm\n  Left = 0\n  Top = 0\n  Width = 640\n  Height = 480\n";
    for (int i = 0; i < labels; ++i) {
        const std::string n = std::to_string(i);
        text += "  object Label" + n + ": TLabel\n    Top = " + std::to_string(i * 24) +
                "\n    Align = alTop\n    Caption = '\xD9\x86\xD8\xA7\xD9\x85 " + n + "'\n  end\n";
    }
    return text + "end\n";
}

// Half labels, half edits, in rows of two, unless `labelsOnly`.
std::string FormText(int controls, bool labelsOnly) {
    std::string text = "object Form: TForm\n  Left = 0\n  Top = 0\n  Width = 640\n  Height = 480\n";
    for (int i = 0; i < controls; ++i) {
        const std::string n = std::to_string(i);
        const std::string top = std::to_string((i / 2) * 24);
        if (labelsOnly || i % 2 == 0)
            text += "  object Label" + n + ": TLabel\n    Left = 8\n    Top = " + top +
                    "\n    Caption = '\xD9\x86\xD8\xA7\xD9\x85 " + n + "'\n  end\n";
        else
            text += "  object Edit" + n + ": TEdit\n    Left = 120\n    Top = " + top +
                    "\n    Width = 200\n    Text = '" + n + "'\n  end\n";
    }
    return text + "end\n";
}

// Naming the classes keeps their library loaded, and so registered.
const bool kRegistered = TLabel::StaticClass() != nullptr && TEdit::StaticClass() != nullptr;

void Read(benchmark::State& state, const std::string& text) {
    THeadlessWindowSystem ws;
    if (!kRegistered) state.SkipWithError("the controls are not registered");
    bench::TimeMake(state, bench::FormReader(text));
    state.counters["controls"] = static_cast<double>(state.range(0));
}

void BM_ReadLabelsAndEdits(benchmark::State& state) { Read(state, FormText(static_cast<int>(state.range(0)), false)); }
BENCHMARK(BM_ReadLabelsAndEdits)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_ReadLabels(benchmark::State& state) { Read(state, FormText(static_cast<int>(state.range(0)), true)); }
BENCHMARK(BM_ReadLabels)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

// Each label's size settles as it loads; the form aligns them all once.
void BM_ReadAlignedLabels(benchmark::State& state) { Read(state, AlignedLabelsText(static_cast<int>(state.range(0)))); }
BENCHMARK(BM_ReadAlignedLabels)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_FreeLabelsAndEdits(benchmark::State& state) {
    THeadlessWindowSystem ws;
    const std::string text = FormText(static_cast<int>(state.range(0)), false);
    bench::TimeFree(state, bench::FormReader(text), bench::TFreeFrom::Caches);
}
BENCHMARK(BM_FreeLabelsAndEdits)->Apply(bench::FreeSizes);

// The same from main memory at every size (bench/FormTiming.h).
void BM_FreeLabelsAndEditsCold(benchmark::State& state) {
    THeadlessWindowSystem ws;
    const std::string text = FormText(static_cast<int>(state.range(0)), false);
    bench::TimeFree(state, bench::FormReader(text), bench::TFreeFrom::MainMemory);
}
BENCHMARK(BM_FreeLabelsAndEditsCold)->Apply(bench::FreeSizes)->Iterations(20);

}  // namespace
}  // namespace zelan
