#pragma once
// How the form benchmarks time reading and freeing at sizes from 100 to
// 40,000 components, so that the sizes can be compared.
//
// Each size is charged for the allocator's work that its own frees cause
// (`SettleAllocator`), wherever glibc would otherwise do it.
//
// Freeing right after reading finds a small form still in the processor's
// caches and a large one not, so a bare ratio of the two sizes measures the
// caches as much as the work. `TimeFree` times freeing both ways: right
// after making, and the way a program frees a form the user opened a while
// ago, from main memory at every size.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "framework/classes/FormData.h"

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

// A request of this size is served from glibc's sorted bins, not its quick
// per-size caches.
inline constexpr std::size_t kSettleBytes = 4096;

// glibc keeps small freed blocks unmerged and merges them all later, in one
// pass: during a free that leaves a free block of 64 KB or more (the list of
// 10,000 components is that big), else at the next request of this size or
// more, which would fall in the untimed read of the next iteration. Asking
// for such a block before and after the timed free has exactly the merging
// of what the free released done while timing, at every size; asking after
// an untimed free keeps its merging out of the next timed read.
inline void SettleAllocator() {
    void* block = std::malloc(kSettleBytes);
    benchmark::DoNotOptimize(block);
    std::free(block);
}

// What the benchmarks time making: reading the form that `text` describes.
inline auto FormReader(const std::string& text) {
    return [&text] { return std::unique_ptr<TComponent>(ReadComponent(text)); };
}

// Times `make` (returning a pointer that owns what it made); the freeing,
// with the allocator's merging of what it freed, is left out.
template <class Make>
void TimeMake(benchmark::State& state, Make make) {
    for (auto _ : state) {
        auto object = make();
        benchmark::DoNotOptimize(object.get());
        state.PauseTiming();
        object.reset();
        SettleAllocator();
        state.ResumeTiming();
    }
}

// Where the object being freed lies: still in the caches as far as it fits
// (freed right after it was made), or in main memory at every size.
enum class TFreeFrom { Caches, MainMemory };

// Each iteration makes an object untimed (`make`, returning a pointer that
// owns it), for MainMemory pushes the caches clear, then times freeing it
// and the allocator's merging of the freed blocks. The argument is the
// number of components, so the rate shows the cost of one.
template <class Make>
void TimeFree(benchmark::State& state, Make make, TFreeFrom from) {
    for (auto _ : state) {
        state.PauseTiming();
        auto object = make();
        SettleAllocator();
        if (from == TFreeFrom::MainMemory) EvictCaches();
        state.ResumeTiming();
        object.reset();
        SettleAllocator();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The sizes of the free rows. Those between 1,000 and 10,000 show how the
// cost of one component moves as a form outgrows the caches (8 MB of last
// level on the first machine measured, 1 MB of second level a core on the
// second; the test components take about 950 bytes each, labels and edits
// about 1,100).
inline void FreeSizes(benchmark::internal::Benchmark* b) {
    for (const int n : {100, 1000, 2000, 4000, 6000, 8000, 10000, 20000, 40000}) b->Arg(n);
    b->Unit(benchmark::kMillisecond);
}

}  // namespace zelan::bench
