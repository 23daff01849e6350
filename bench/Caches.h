#pragma once
// Freeing right after reading finds a small form still in the processor's
// caches and a large one not, so a bare ratio of the two sizes measures the
// caches as much as the work. These helpers let a benchmark free a form the
// way a program frees one the user opened a while ago: from main memory, at
// every size.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zelan::bench {

// Bytes walked to push everything else out: several times the last-level
// cache of the machines we measure on (8 MB seen by the guest, 64 MB
// reported for the host).
inline constexpr std::size_t kEvictionBytes = std::size_t{128} << 20;

// Writes every line of a buffer larger than the caches, so that what the
// benchmark touched before is no longer in them.
inline void EvictCaches() {
    static std::vector<std::uint64_t> buffer(kEvictionBytes / sizeof(std::uint64_t));
    for (std::size_t i = 0; i < buffer.size(); i += 8) buffer[i] += 1;
    benchmark::DoNotOptimize(buffer.data());
    benchmark::ClobberMemory();
}

// Each iteration makes an object untimed (`make`, returning a pointer that
// owns it), pushes the caches clear, then times freeing it.
template <class Make>
void TimeColdFree(benchmark::State& state, Make make) {
    for (auto _ : state) {
        state.PauseTiming();
        auto object = make();
        EvictCaches();
        state.ResumeTiming();
        object.reset();
    }
}

}  // namespace zelan::bench
