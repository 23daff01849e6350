#pragma once
// The lists a component keeps of others: those it owns, those below it that
// hear of the tree's changes, and those it is linked to for free
// notification. Entries stay in the order they were added. Links are mostly
// dropped near one end: a form being freed drops its components first made
// first, while a live owner's DestroyComponents, and code that frees
// components one by one, mostly drop the newest first. So an entry is sought
// from both ends at once and leaves either end at no cost, which keeps
// freeing linear in both orders, even for a component that thousands of
// others are linked to.

#include <algorithm>
#include <cstddef>
#include <vector>

namespace zelan::detail {

template <class T>
class TLinkList {
public:
    using const_iterator = typename std::vector<T*>::const_iterator;

    bool empty() const { return FHead == FItems.size(); }
    std::size_t size() const { return FItems.size() - FHead; }
    T* operator[](std::size_t index) const { return FItems[FHead + index]; }
    T* front() const { return FItems[FHead]; }
    T* back() const { return FItems.back(); }
    const_iterator begin() const { return FItems.begin() + static_cast<std::ptrdiff_t>(FHead); }
    const_iterator end() const { return FItems.end(); }

    void push_back(T* item) {
        // Space left by dropped first entries is taken back before growing.
        if (FHead > 0 && FItems.size() == FItems.capacity()) Compact();
        FItems.push_back(item);
    }
    void pop_back() {
        FItems.pop_back();
        if (empty()) Reset();
    }

    // Drops the one occurrence of `value`, if any.
    void Erase(const T* value) {
        if (empty()) return;
        std::size_t low = FHead;
        std::size_t high = FItems.size() - 1;
        while (low <= high) {
            if (FItems[high] == value) return EraseAt(high);
            if (FItems[low] == value) return EraseAt(low);
            ++low;
            if (high-- == 0) break;
        }
    }

private:
    // Moves the shorter side over the gap.
    void EraseAt(std::size_t index) {
        const auto first = FItems.begin() + static_cast<std::ptrdiff_t>(FHead);
        const auto at = FItems.begin() + static_cast<std::ptrdiff_t>(index);
        if (index - FHead < FItems.size() - 1 - index) {
            std::move_backward(first, at, at + 1);
            if (++FHead == FItems.size()) Reset();
        } else {
            FItems.erase(at);
            if (empty()) Reset();
        }
    }
    void Compact() {
        FItems.erase(FItems.begin(), FItems.begin() + static_cast<std::ptrdiff_t>(FHead));
        FHead = 0;
    }
    void Reset() {
        FItems.clear();
        FHead = 0;
    }

    std::vector<T*> FItems;
    std::size_t FHead = 0;  // entries before it are dropped
};

}  // namespace zelan::detail
