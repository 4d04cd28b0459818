/*
 * Checks that equal seeds give equal sequences, that Range keeps to its bounds and that Shuffle
 * loses nothing.
 */
#include "engine/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace ks {
namespace {

TEST(Random, SameSeedSameSequence) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const int x = a.Range(0, 1000);
        EXPECT_EQ(x, b.Range(0, 1000));
        // Different seeds may agree on single draws, so one difference in a hundred is enough.
        differs |= x != c.Range(0, 1000);
    }
    EXPECT_TRUE(differs);
}

TEST(Random, RangeIsHalfOpenAndCoversEveryValue) {
    Random r(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = r.Range(-3, 4);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 4);
        seen.insert(v);
    }
    // From -3 up to 3 makes seven values.
    EXPECT_EQ(seen.size(), 7u);
    // An empty or reversed range gives back its lower bound.
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(5, 2), 5);
}

TEST(Random, ShuffleKeepsEveryElement) {
    Random r(1);
    std::vector<int> v{1, 2, 3, 4, 5, 6, 7, 8};
    r.Shuffle(v);
    std::vector<int> sorted = v;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

}  // namespace
}  // namespace ks
