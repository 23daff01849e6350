#pragma once
// Freeing a large tree of components walks objects the caches no longer
// hold, and each miss is waited for in turn. Components made one after
// another lie one after another in memory, so the span from one to the next
// is most often the first one with its parts: asking for those lines a
// few components ahead lets their misses overlap with the freeing.

#include <cstddef>
#include <cstdint>

namespace zelan::detail {

// Asks the caches for the line holding `address`. GCC deletes a loop whose
// body is only __builtin_prefetch as having no effect, so on x86 the
// instruction is written out.
inline void PrefetchLine(const char* address) {
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
    asm volatile("prefetcht0 %0" : : "m"(*address));
#else
    __builtin_prefetch(address);
#endif
}

// Asks the caches for the lines from `object` up to `next` when `next` lies
// a little above it, else for the object's first lines. A prefetch never
// faults and a wrong guess costs only bandwidth.
inline void PrefetchSpan(const void* object, const void* next) {
    constexpr std::uintptr_t kLine = 64;
    constexpr std::uintptr_t kMaxSpan = 4096;
    constexpr std::uintptr_t kGuess = 1024;
    const auto from = reinterpret_cast<std::uintptr_t>(object);
    const auto to = reinterpret_cast<std::uintptr_t>(next);
    const std::uintptr_t span = to > from && to - from <= kMaxSpan ? to - from : kGuess;
    for (std::uintptr_t offset = 0; offset < span; offset += kLine)
        PrefetchLine(reinterpret_cast<const char*>(from + offset));
}

// While the items of `list` are freed from the first, fetches the one freed
// `ahead` steps later, up to the one made after it.
template <class List>
void PrefetchAheadOfFirst(const List& list, std::size_t ahead = 4) {
    const std::size_t n = list.size();
    if (n > ahead) PrefetchSpan(list[ahead], n > ahead + 1 ? list[ahead + 1] : nullptr);
}

}  // namespace zelan::detail
