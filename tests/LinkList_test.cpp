// The lists of links a component keeps: order kept, an entry dropped from
// anywhere, and room taken back after the first entries have gone.

#include <gtest/gtest.h>

#include <vector>

#include "framework/classes/LinkList.h"

namespace zelan::detail {
namespace {

// Copies the entries in iteration order, so one comparison checks both contents and order.
std::vector<int*> Contents(const TLinkList<int>& list) { return {list.begin(), list.end()}; }

class LinkListTest : public ::testing::Test {
protected:
    // Items 0..n-1 in order.
    TLinkList<int> Filled(int n) {
        // The entries point into the fixture's FItems, so a list returned by value stays valid for
        // the whole test.
        TLinkList<int> list;
        for (int i = 0; i < n; ++i) list.push_back(&FItems[i]);
        return list;
    }
    std::vector<int*> Items(const std::vector<int>& indices) {
        std::vector<int*> items;
        for (int i : indices) items.push_back(&FItems[i]);
        return items;
    }
    // Sixteen slots cover every index the tests use, at most 15.
    int FItems[16] = {};
};

TEST_F(LinkListTest, ErasingKeepsTheOrderOfTheRest) {
    struct TCase {
        const char* name;
        std::vector<int> erased;
        std::vector<int> left;
    };
    // Each case starts from a fresh list of items 0 to 7 and erases entries in the order listed.
    // Erasing an entry that is absent, like the second 1, leaves the list unchanged.
    const TCase cases[] = {
        {"first ones, as a form frees", {0, 1, 2}, {3, 4, 5, 6, 7}},
        {"last ones, as a live owner frees", {7, 6}, {0, 1, 2, 3, 4, 5}},
        {"near the front", {2}, {0, 1, 3, 4, 5, 6, 7}},
        {"near the back", {5}, {0, 1, 2, 3, 4, 6, 7}},
        {"the middle, then both ends", {4, 3, 0, 7}, {1, 2, 5, 6}},
        {"every one", {0, 7, 1, 6, 2, 5, 3, 4}, {}},
        {"one not there, and one twice", {1, 1}, {0, 2, 3, 4, 5, 6, 7}},
    };
    for (const TCase& c : cases) {
        TLinkList<int> list = Filled(8);
        for (int i : c.erased) list.Erase(&FItems[i]);
        const std::vector<int*> left = Items(c.left);
        EXPECT_EQ(Contents(list), left) << c.name;
        EXPECT_EQ(list.size(), left.size()) << c.name;
        EXPECT_EQ(list.empty(), left.empty()) << c.name;
        // Indexing, size, empty, front and back are all checked against the expected order, not
        // just iteration, so they must agree after removals from any position.
        for (std::size_t i = 0; i < left.size(); ++i) EXPECT_EQ(list[i], left[i]) << c.name << " at " << i;
        if (!left.empty()) {
            EXPECT_EQ(list.front(), left.front()) << c.name;
            EXPECT_EQ(list.back(), left.back()) << c.name;
        }
    }
}

TEST_F(LinkListTest, AddingAfterTheFirstOnesWentKeepsEveryEntryInOrder) {
    TLinkList<int> list = Filled(8);
    // Erasing 0 to 4 leaves 5, 6 and 7. Pushing 8 to 15 then gives 11 entries, and pop_back
    // removes 15 and Erase of 5 removes the front, leaving 6 to 14.
    for (int i = 0; i < 5; ++i) list.Erase(&FItems[i]);
    // Enough to fill the room the dropped ones left and grow past it.
    for (int i = 8; i < 16; ++i) list.push_back(&FItems[i]);
    EXPECT_EQ(Contents(list), Items({5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
    list.pop_back();
    list.Erase(&FItems[5]);
    EXPECT_EQ(Contents(list), Items({6, 7, 8, 9, 10, 11, 12, 13, 14}));
}

TEST_F(LinkListTest, EmptiedFromEitherEndItTakesNewEntries) {
    // The list is emptied once through Erase of the front and once through pop_back, and in each
    // case it must still accept a new entry afterwards.
    for (const bool fromFront : {true, false}) {
        TLinkList<int> list = Filled(3);
        for (int i = 0; i < 3; ++i) {
            if (fromFront) list.Erase(list.front());
            else list.pop_back();
        }
        EXPECT_TRUE(list.empty());
        // Erasing from an empty list does nothing.
        list.Erase(&FItems[0]);
        list.push_back(&FItems[9]);
        EXPECT_EQ(Contents(list), Items({9}));
    }
}

}  // namespace
}  // namespace zelan::detail
