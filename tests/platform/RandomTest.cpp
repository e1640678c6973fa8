/*
 * Checks that a seed fixes the sequence of draws, that integer ranges leave out their upper end
 * and that float ranges may include it.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "platform/Random.h"

namespace chipfall {
namespace {

TEST(Random, TheSameSeedGivesTheSameDraws) {
    Random a(42), b(42), c(43);
    std::vector<uint32_t> drawsA, drawsB, drawsC;
    for (int i = 0; i < 16; ++i) {
        drawsA.push_back(a.NextUInt());
        drawsB.push_back(b.NextUInt());
        drawsC.push_back(c.NextUInt());
    }
    EXPECT_EQ(drawsA, drawsB);
    EXPECT_NE(drawsA, drawsC);

    a.Seed(7);
    b.Seed(7);
    EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
}

TEST(Random, IntegerRangesAreHalfOpenAndCoverEveryValue) {
    Random random(1);
    std::array<int, 6> seen{};
    for (int i = 0; i < 6000; ++i) {
        int value = random.Range(0, 6);
        ASSERT_GE(value, 0);
        ASSERT_LT(value, 6);
        ++seen[value];
    }
    // Each value is expected about 1000 times in 6000 draws, so 850 leaves room for chance; the
    // fixed seed keeps the outcome the same on every run.
    for (int count : seen) EXPECT_GT(count, 850) << "roughly uniform";

    EXPECT_EQ(random.Range(5, 5), 5);
    // An empty or reversed range returns its lower argument. The widest range below spans more
    // than an int can hold.
    EXPECT_EQ(random.Range(5, 3), 5);
    EXPECT_EQ(random.Range(-3, -2), -3);
    int wide = random.Range(INT32_MIN, INT32_MAX);
    EXPECT_LT(wide, INT32_MAX);
}

TEST(Random, FloatRangesAreClosed) {
    Random random(3);
    float lowest = 1, highest = 0;
    for (int i = 0; i < 20000; ++i) {
        float value = random.Range(0.0f, 1.0f);
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    EXPECT_LT(lowest, 0.01f);
    EXPECT_GT(highest, 0.99f);
    EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
}

}  // namespace
}  // namespace chipfall
