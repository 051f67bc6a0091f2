/*
 * Checks the random draws: whole numbers that leave out their upper bound, floats that include
 * both bounds, and a value from 0 to 1. An empty or reversed integer range gives its first
 * argument, while a reversed float range still draws between its two ends. Every generator has a
 * fixed seed, so the statistical checks see the same draws on each run of the same build.
 * Reseeding has to bring back the whole sequence, whatever was drawn before.
 */
#include "platform/core/random.h"

#include <climits>
#include <cmath>
#include <set>
#include <vector>

#include <gtest/gtest.h>

namespace {

using engine::Random;

TEST(RandomTest, IntegerRangeCoversEveryValueButTheUpperBound) {
    struct Case {
        int min, max;
    };
    // The game draws 1..3 as range(1, 4) and 0..Rangeel-1 as range(0, Rangeel).
    const Case cases[] = {{1, 4}, {0, 5}, {-3, 2}, {900, 905}, {7, 8}};
    Random random(11);
    for (const Case& c : cases) {
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) seen.insert(random.range(c.min, c.max));
        EXPECT_EQ(*seen.begin(), c.min) << c.min << ".." << c.max;
        EXPECT_EQ(*seen.rbegin(), c.max - 1) << c.min << ".." << c.max;
        // Lowest, highest and count together prove there are no gaps: for {-3, 2} they are -3, 1
        // and 5.
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.max - c.min));
    }
}

TEST(RandomTest, EmptyIntegerRangeGivesItsMinimum) {
    Random random(3);
    EXPECT_EQ(random.range(5, 5), 5);
    EXPECT_EQ(random.range(5, 2), 5);
    EXPECT_EQ(random.range(INT_MIN, INT_MIN + 1), INT_MIN);
}

TEST(RandomTest, FloatRangeIncludesBothBounds) {
    // Between two neighbouring floats a draw can only round to one bound or the other, so both ends
    // must show up and nothing outside them may.
    struct Case {
        float min, max;
    };
    const Case cases[] = {{1.0f, std::nextafter(1.0f, 2.0f)}, {-10.0f, std::nextafter(-10.0f, 0.0f)}};
    Random random(5);
    for (const Case& c : cases) {
        std::set<float> seen;
        for (int i = 0; i < 200; ++i) seen.insert(random.range(c.min, c.max));
        EXPECT_EQ(seen, (std::set<float>{c.min, c.max})) << c.min;
    }
    EXPECT_EQ(random.range(3.5f, 3.5f), 3.5f);
}

TEST(RandomTest, FloatDrawsStayInsideTheirRangeAndSpreadAcrossIt) {
    Random random(9);
    double sum = 0;
    for (int i = 0; i < 20000; ++i) {
        const float v = random.range(1.0f, 3.0f);
        ASSERT_GE(v, 1.0f);
        ASSERT_LE(v, 3.0f);
        const float reversed = random.range(5.0f, -5.0f);  // either order is a range
        ASSERT_GE(reversed, -5.0f);
        ASSERT_LE(reversed, 5.0f);
        const float unit = random.value();
        ASSERT_GE(unit, 0.0f);
        ASSERT_LE(unit, 1.0f);
        sum += v;
    }
    // Even draws from 1 to 3 have a standard deviation of about 0.58, so the mean of 20000 strays
    // by about 0.004; the tolerance is some seven times that.
    EXPECT_NEAR(sum / 20000, 2.0, 0.03);
}

TEST(RandomTest, TheSameSeedRepeatsTheSameDraws) {
    const auto draws = [](Random& random) {
        std::vector<double> out;
        for (int i = 0; i < 50; ++i) {
            out.push_back(random.range(0, 1000));
            out.push_back(random.range(1.0f, 20.0f));
            out.push_back(random.value());
        }
        return out;
    };
    Random first(1234);
    const std::vector<double> sequence = draws(first);
    // The generator is 150 draws in by now, of all three kinds; seeding must discard that progress
    // completely.
    first.seed(1234);
    EXPECT_EQ(draws(first), sequence);
    Random second(1);
    second.seed(1234);
    EXPECT_EQ(draws(second), sequence);
    second.seed(1235);
    EXPECT_NE(draws(second), sequence);
}

}  // namespace
