// Form data speed: reading, writing and freeing a form of 1,000 components
// with ten properties each, as a large data-entry form has; reading and
// freeing also at 100 and 10,000 components (freeing at sizes up to 40,000
// too, bench/FormTiming.h), to show the cost stays linear.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/FormTiming.h"
#include "framework/classes/FormData.h"
#include "tests/ClassesTestTypes.h"

namespace zelan {
namespace {

// Ten properties away from their defaults, of the kinds forms use most.
std::string ComponentText(int i) {
    const std::string n = std::to_string(i);
    return "  object Item" + n + ": TTestItem\n"
           "    Count = " + n + "\n"
           "    Big = 1234567890" + n + "\n"
           "    Ratio = 0." + n + "\n"
           "    Caption = 'Item " + n + " \xD8\xB3\xD9\x84\xD8\xA7\xD9\x85'\n"
           "    Letter = 'x'\n"
           "    Enabled = False\n"
           "    Kind = ikCurrency\n"
           "    Styles = [isBold, isUnderline]\n"
           "    Color = clInfoBk\n"
           "    Style.Margin = " + n + "\n"
           "  end\n";
}

// With `shared`, every component but the first refers to the first, as the
// controls of a form refer to its one setting manager.
std::string FormText(int components = 1000, bool shared = false) {
    std::string text = "object Form: TTestPanel\n  Style.Margin = 0\n";
    for (int i = 0; i < components; ++i) {
        std::string item = ComponentText(i);
        if (shared && i > 0) item.insert(item.rfind("  end\n"), "    Buddy = Item0\n");
        text += item;
    }
    return text + "end\n";
}

void BM_ReadForm(benchmark::State& state) {
    const std::string text = FormText(static_cast<int>(state.range(0)));
    bench::TimeMake(state, bench::FormReader(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadForm)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_WriteForm(benchmark::State& state) {
    const std::unique_ptr<TComponent> form(ReadComponent(FormText()));
    for (auto _ : state) benchmark::DoNotOptimize(WriteComponent(form.get()));
}
BENCHMARK(BM_WriteForm)->Unit(benchmark::kMillisecond);

// The form's destruction, which the read benchmark leaves out.
void BM_FreeForm(benchmark::State& state) {
    const std::string text = FormText(static_cast<int>(state.range(0)));
    bench::TimeFree(state, bench::FormReader(text), bench::TFreeFrom::Caches);
}
BENCHMARK(BM_FreeForm)->Apply(bench::FreeSizes);

// The same from main memory at every size (bench/FormTiming.h).
void BM_FreeFormCold(benchmark::State& state) {
    const std::string text = FormText(static_cast<int>(state.range(0)));
    bench::TimeFree(state, bench::FormReader(text), bench::TFreeFrom::MainMemory);
}
BENCHMARK(BM_FreeFormCold)->Apply(bench::FreeSizes)->Iterations(20);

// Freeing a form whose components are each linked to one component outside
// it, as a form's controls are to a data module that stays: that one holds a
// link to each, dropped as each goes.
void BM_FreeFormLinkedOutside(benchmark::State& state) {
    const std::string text = FormText(static_cast<int>(state.range(0)));
    TComponent outside(nullptr);
    const auto make = [&] {
        std::unique_ptr<TComponent> form(ReadComponent(text));
        for (int i = 0; i < form->ComponentCount(); ++i) form->Components(i)->FreeNotification(&outside);
        return form;
    };
    bench::TimeFree(state, make, bench::TFreeFrom::Caches);
}
BENCHMARK(BM_FreeFormLinkedOutside)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Reading and freeing a form whose components all refer to one of them:
// that one holds a link to each.
void BM_ReadAndFreeFormSharedReference(benchmark::State& state) {
    const std::string text = FormText(static_cast<int>(state.range(0)), true);
    for (auto _ : state) {
        std::unique_ptr<TComponent> form(ReadComponent(text));
        benchmark::DoNotOptimize(form.get());
    }
}
BENCHMARK(BM_ReadAndFreeFormSharedReference)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zelan
