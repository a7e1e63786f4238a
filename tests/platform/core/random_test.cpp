/*
 * Draws from seeded generators and checks that range(low, high) includes low but not high, and
 * that equal seeds repeat the same sequence.
 */
#include "platform/core/random.h"

#include <gtest/gtest.h>

#include <set>

namespace engine::test {
namespace {

TEST(Random, WholeNumbersStayInTheHalfOpenRangeAndCoverIt) {
    Random r(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = r.range(45, 60);
        ASSERT_GE(v, 45);
        ASSERT_LT(v, 60);
        seen.insert(v);
    }
    // 45 to 59 are 15 values; 2000 draws leave ample room to meet each one.
    EXPECT_EQ(seen.size(), 15u);
    EXPECT_EQ(r.range(3, 3), 3) << "an empty range gives its lower end";
    EXPECT_EQ(r.range(0, 1), 0);
}

TEST(Random, SameSeedSameSequence) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const int x = a.range(0, 1000);
        EXPECT_EQ(x, b.range(0, 1000));
        differs |= x != c.range(0, 1000);
    }
    EXPECT_TRUE(differs);
}

} // namespace
} // namespace engine::test
