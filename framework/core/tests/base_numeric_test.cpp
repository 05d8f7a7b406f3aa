/*
 * Checks the numeric conversions at the points where a plain cast would be undefined or lose the
 * expected rounding: truncation that clamps to the target type, rounding of ties to even, and
 * narrowing to float.
 */
#include <gtest/gtest.h>

#include <climits>
#include <limits>

#include "framework/core/base/Numeric.h"

using namespace Tessil;

TEST(Numeric, SaturatingTruncateIsDefinedEverywhere) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    // 2147483648 is one above INT_MAX and clamps to it; NaN has no nearest limit and becomes 0.
    struct Case {
        double in;
        int32_t expected;
    } cases[] = {
        {3.9, 3},           {-3.9, -3},          {2147483647.0, INT_MAX}, {2147483648.0, INT_MAX},
        {-2147483648.0, INT_MIN}, {-2147483649.5, INT_MIN}, {1e300, INT_MAX}, {-inf, INT_MIN},
        {inf, INT_MAX},     {nan, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(SaturatingTruncate<int32_t>(c.in), c.expected) << c.in;
    EXPECT_EQ(SaturatingTruncate<int32_t>(2147483648.0f), INT_MAX);  // single precision stays single
    // 9.3e18 is just above 2^63, about 9.22e18.
    EXPECT_EQ(SaturatingTruncate<int64_t>(9.3e18), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(SaturatingTruncate<uint8_t>(-1.0), 0);
    EXPECT_EQ(SaturatingTruncate<uint8_t>(300.0), 255);
}

TEST(Numeric, RoundHalfEvenAndNarrowing) {
    // Ties go to the even neighbour: 2.5 gives 2, but 3.5 gives 4.
    struct Case {
        double in, expected;
    } cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {0.49, 0}, {1.51, 2}};
    for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.in), c.expected) << c.in;
    EXPECT_EQ(NarrowToSingle(1e300), std::numeric_limits<float>::infinity());
    EXPECT_EQ(NarrowToSingle(-1e300), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(NarrowToSingle(0.1), 0.1f);
}
