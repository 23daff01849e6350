// Numbers in Persian words: ours beside ICU's rule-based spell-out for "fa",
// over the same random numbers in the same run.

#include <benchmark/benchmark.h>
#include <unicode/locid.h>
#include <unicode/rbnf.h>

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "core/Alphabetic_ZEL_UNT.h"
#include "framework/rtl/SysUtils.h"

namespace {

using zelan::String;

// 4096 random numbers of `digits` digits each (fixed seed); 0 among the
// one-digit numbers.
std::vector<std::int64_t> RandomNumbers(int digits) {
    std::mt19937_64 rng(20240320 + digits);
    std::int64_t low = 1, high = 9;
    for (int i = digits; i > 1; --i) low *= 10, high = high * 10 + 9;
    std::uniform_int_distribution<std::int64_t> pick(low == 1 ? 0 : low, high);
    std::vector<std::int64_t> numbers(4096);
    for (auto& n : numbers) n = pick(rng);
    return numbers;
}

// Each side gets its natural input: digit text for ours, the integer for ICU.
// The argument is the number of digits, 1 to 15, so that short amounts are
// measured on their own and not hidden in a mix.
void BM_Num2Alphabetic(benchmark::State& state) {
    std::vector<String> texts;
    for (const auto n : RandomNumbers(static_cast<int>(state.range(0)))) texts.push_back(zelan::IntToStr(n));
    size_t i = 0;
    for (auto _ : state) {
        String words = zelan::Alphabetic_ZEL_UNT::Num2Alphabetic(texts[i]);
        benchmark::DoNotOptimize(words);
        i = (i + 1) % texts.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Num2Alphabetic)->DenseRange(1, 15);

void BM_IcuSpelloutFa(benchmark::State& state) {
    UErrorCode status = U_ZERO_ERROR;
    const auto format = std::make_unique<icu::RuleBasedNumberFormat>(icu::URBNF_SPELLOUT, icu::Locale("fa"), status);
    if (U_FAILURE(status)) {
        state.SkipWithError("ICU has no Persian spell-out rules");
        return;
    }
    const std::vector<std::int64_t> numbers = RandomNumbers(static_cast<int>(state.range(0)));
    size_t i = 0;
    for (auto _ : state) {
        icu::UnicodeString words;
        format->format(static_cast<int64_t>(numbers[i]), words);
        benchmark::DoNotOptimize(words);
        i = (i + 1) % numbers.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_IcuSpelloutFa)->DenseRange(1, 15);

}  // namespace
