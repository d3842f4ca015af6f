/*
 * Checks that ClampedInt turns sums and conversions that do not fit an int into the nearest end of
 * its range, and that values which fit come out exact.
 */
#include "game/core/clamped_int.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr int MAX = std::numeric_limits<int>::max();
constexpr int MIN = std::numeric_limits<int>::min();

TEST(ClampedIntTest, SumsEndAtTheEndsOfTheRangeInsteadOfWrapping) {
    struct Case {
        int a;
        long long b;
        int sum;
    };
    // The extreme long long values would overflow even a sum formed in long long. MAX + MIN is
    // exactly -1, and MAX - 10 + 10 reaches the limit without passing it.
    const Case cases[] = {
        {1, 2, 3},
        {MAX, 1, MAX},
        {MIN, -1, MIN},
        {MAX, MIN, -1},
        {0, std::numeric_limits<long long>::max(), MAX},
        {-5, std::numeric_limits<long long>::min(), MIN},
        {MAX - 10, 10, MAX},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ClampedInt::Add(c.a, c.b), c.sum) << c.a << " + " << c.b;
    }
}

TEST(ClampedIntTest, DoublesAreTruncatedAndHeldToTheRange) {
    EXPECT_EQ(ClampedInt::From(2.9), 2);
    EXPECT_EQ(ClampedInt::From(-2.9), -2);
    EXPECT_EQ(ClampedInt::From(21474836470.0), MAX);
    EXPECT_EQ(ClampedInt::From(-1e300), MIN);
    EXPECT_EQ(ClampedInt::From(std::numeric_limits<double>::infinity()), MAX);
    // NaN compares false with both limits, so a range check alone would not catch it.
    EXPECT_EQ(ClampedInt::From(std::nan("")), 0);
    EXPECT_EQ(ClampedInt::From(5000000000LL), MAX);
}

}  // namespace
