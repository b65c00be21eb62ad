/*
 * Checks the arithmetic behind a chart axis on tables of worked cases, with no drawing involved. A
 * data range is first widened to axis limits, then a step of 1, 2 or 5 times a power of ten is
 * chosen for those limits. Ticks are held as whole-number multiples of that step, so a tick's
 * value and its label both come from an integer index, the mantissa and the exponent. The last
 * test covers thinning labels that would stand too close together. The tests share no state and
 * can run in any order.
 */
#include "charts/AxisTicks.h"

#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

namespace kova {
namespace {

TEST(NiceTicks, TakeTheSmallestOneTwoFiveStepWithinTheTickCount) {
    struct Case {
        double low, high;
        int maxTicks;
        int mantissa, exponent;
        std::int64_t firstIndex, lastIndex;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // With limits 0 to 8.4 a step of 2 gives indices 0 to 4, that is 0, 2, 4, 6 and 8. NaN,
    // reversed and equal limits all give the ticks of 0 to 1.
    const Case cases[] = {
        {0, 1, 6, 2, -1, 0, 5},         // 0 0.2 ... 1
        {0, 8.4, 6, 2, 0, 0, 4},        // step 1 would make 9 ticks
        {-0.04, 0.87, 6, 2, -1, 0, 4},  // a limit past zero adds no tick of its own
        {-210, 640, 6, 2, 2, -1, 3},    // -200 ... 600
        {0, 0.6, 6, 2, -1, 0, 3},       // 0.6 / 0.2 is a rounding error short of 3
        {0, 0.00042, 6, 1, -4, 0, 4},
        {0, 26.2, 6, 5, 0, 0, 5},     // 2 would make 14 ticks, 5 makes 6
        {0, 3.4e38, 6, 1, 38, 0, 3},  // the largest single
        {-3.74e38, 3.74e38, 6, 2, 38, -1, 1},
        {1e9, 1e9 + 1, 6, 1, 2, 10000000, 10000000},  // a span far below the values' size
        {0, 1, 1, 1, 0, 0, 1},                        // at least two ticks are asked for
        {nan, 1, 6, 2, -1, 0, 5},
        {1, 0, 6, 2, -1, 0, 5},
        {3, 3, 6, 2, -1, 0, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.low) + " to " + std::to_string(c.high));
        const AxisTicks ticks = niceTicks(c.low, c.high, c.maxTicks);
        EXPECT_EQ(ticks.mantissa, c.mantissa);
        EXPECT_EQ(ticks.exponent, c.exponent);
        EXPECT_EQ(ticks.firstIndex, c.firstIndex);
        EXPECT_EQ(ticks.lastIndex, c.lastIndex);
    }
}

TEST(NiceTicks, EveryTickLiesWithinTheLimits) {
    for (const double high : {0.3, 0.7, 1.1, 4.95, 17.0, 99.9, 100.0, 640.0, 1e5}) {
        for (const double low : {0.0, -0.01, -0.3 * high, -high}) {
            SCOPED_TRACE(std::to_string(low) + " to " + std::to_string(high));
            const AxisTicks ticks = niceTicks(low, high, 6);
            EXPECT_LE(ticks.lastIndex - ticks.firstIndex + 1, 6);
            EXPECT_GE(ticks.lastIndex - ticks.firstIndex + 1, 2);
            // The slack grows with the range, since a last tick such as 3 * 0.2 can land a
            // rounding error past the limit it equals.
            EXPECT_GE(ticks.value(ticks.firstIndex), low - 1e-9 * high);
            EXPECT_LE(ticks.value(ticks.lastIndex), high + 1e-9 * high);
        }
    }
}

TEST(AxisFor, AddsRoomBeyondTheDataButNotBeyondZeroForBars) {
    struct Case {
        double min, max;
        bool zeroAtEdge;
        double low, high;
    };
    // The room is 5 % of the span, taken after zero has joined the range: -0.02 to 0.8 spans 0.82,
    // so each end moves out by 0.041. With zeroAtEdge an end that is exactly zero stays there, so
    // 2 to 8 becomes 0 to 8.4.
    const Case cases[] = {
        {0, 8, true, 0, 8.4},
        {0, 8, false, -0.4, 8.4},
        {2, 8, true, 0, 8.4},  // zero is always in the axis
        {-10, 0, true, -10.5, 0},
        {-0.02, 0.8, false, -0.061, 0.841},
        {-0.02, 0.8, true, -0.061, 0.841},
        {0, 0, true, 0, 1},
        {0, 0, false, -1, 1},  // a line of zeros stays off the frame
        {-3.4e38, 3.4e38, false, -3.74e38, 3.74e38},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.min) + " to " + std::to_string(c.max) + (c.zeroAtEdge ? " bars" : ""));
        const AxisTicks ticks = axisFor(c.min, c.max, 6, c.zeroAtEdge);
        EXPECT_DOUBLE_EQ(ticks.low, c.low);
        EXPECT_DOUBLE_EQ(ticks.high, c.high);
    }
}

TEST(TickLabel, ExactDigitsWithTheStepsDecimalsOrAPowerOfTen) {
    struct Case {
        int mantissa, exponent;
        std::int64_t index;
        const char* label;
    };
    // Index times mantissa gives the digits and the exponent places the point: 21 * 5 = 105 with
    // exponent -3 is "0.105". Seven digits are still written out, while 5 * 2e6 becomes "1e7".
    // Zero never takes a power of ten.
    const Case cases[] = {
        {2, -1, 3, "0.6"},    {2, -1, 0, "0.0"},     {5, -1, -3, "-1.5"},  {5, -1, 2, "1.0"},
        {2, 2, -1, "-200"},   {5, 0, 0, "0"},        {1, 0, 7, "7"},       {1, -4, 3, "0.0003"},
        {5, -3, 21, "0.105"}, {5, 5, 3, "1500000"},  {1, 6, 9, "9000000"}, {2, 6, 5, "1e7"},
        {1, 38, 3, "3e38"},   {5, 37, 3, "1.5e38"},  {2, -6, 3, "6e-6"},   {5, -7, -3, "-1.5e-6"},
        {5, 37, 0, "0"},      {1, -5, 0, "0.00000"},
    };
    for (const Case& c : cases) {
        AxisTicks ticks;
        ticks.mantissa = c.mantissa;
        ticks.exponent = c.exponent;
        EXPECT_EQ(ticks.label(c.index), c.label) << c.mantissa << "e" << c.exponent << " x " << c.index;
    }
}

TEST(LabelStride, IsTheSmallestOneTwoFiveMultipleThatMakesRoom) {
    struct Case {
        double spacing, labelWidth;
        std::size_t stride;
    };
    // The stride is the first of 1, 2, 5, 10, 20 and so on whose spacing holds a label: 37.8 * 2 =
    // 75.6 is under 78, so it is 5. A spacing of 0 could never make room and gives 1.
    const Case cases[] = {
        {100, 78, 1},  {78, 78, 1},    {54, 78, 2},    {37.8, 78, 5},
        {25.2, 78, 5}, {2.07, 78, 50}, {0.5, 78, 200}, {0, 78, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(labelStride(c.spacing, c.labelWidth), c.stride)
            << c.spacing << " apart, " << c.labelWidth << " wide";
    }
}

}  // namespace
}  // namespace kova
