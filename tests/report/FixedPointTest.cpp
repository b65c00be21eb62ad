// The rounding for a field's decimal places, straight from the single, held to
// the digit route (the 16-digit form, then the digit rounding) that the
// formatter takes for every other number. bench/report's
// kova-fixedpoint-sweep holds the two equal for every single below 2^40.
#include "report/FixedPoint.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include <gtest/gtest.h>

namespace kova {
namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_UNDEFINED__)
constexpr int sampled = 100'000;
constexpr int tiesPerPlaces = 4'000;
#else
constexpr int sampled = 1'000'000;
constexpr int tiesPerPlaces = 40'000;
#endif

// The same number both ways, or the fast conversion declines it.
void expectSameRounding(float value, int decimals) {
    FixedPoint fast;
    if (!toFixedPoint(value, decimals, fast)) {
        EXPECT_TRUE(std::fabs(value) >= 0x1p40f || std::isnan(value) || decimals > FixedPoint::maxDecimals)
            << std::hexfloat << value << " declined at " << decimals << " places";
        return;
    }
    ASSERT_EQ(fast, fixedPointOfDigits(toDecimalDigitsExact(value), decimals))
        << std::hexfloat << value << " at " << decimals << " places";
}

struct Case {
    float value;
    int decimals;
    std::uint64_t scaled;
    bool negative;
    const char* note;
};

TEST(ToFixedPoint, RoundsTheSixteenDigitFormHalfAwayFromZero) {
    const Case cases[] = {
        {0.25f, 1, 3, false, "an exact tie goes up"},
        {-0.25f, 1, 3, true, "and away from zero"},
        {0.35f, 1, 3, false, "stored as 0.3499999940395355"},
        {0.05f, 1, 1, false, "stored as 0.05000000074505806"},
        {999.95f, 1, 10000, false, "stored as 999.9500122070312"},
        {-0.04f, 1, 0, true, "shows as zero and keeps its sign"},
        {-0.0f, 1, 0, false, "a zero of either sign is not negative"},
        {0.0f, 2, 0, false, ""},
        {0.125f, 2, 13, false, "an exact tie at two places"},
        {2.5f, 0, 3, false, ""},
        {-1234.5f, 0, 1235, true, ""},
        {0.727976f, 2, 73, false, ""},
        {-86.4484f, 1, 864, true, ""},
        {1e-7f, 4, 0, false, "below 2^-20"},
        {-1e-30f, 0, 0, true, ""},
        {std::numeric_limits<float>::denorm_min(), 3, 0, false, ""},
        {16777216.0f, 4, 167772160000, false, "2^24, a whole number"},
        {1099511562240.0f, 0, 1099511562240, false, "the largest single below 2^40"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " at " << c.decimals << " places " << c.note);
        FixedPoint fixed;
        ASSERT_TRUE(toFixedPoint(c.value, c.decimals, fixed));
        EXPECT_EQ(fixed.scaled, c.scaled);
        EXPECT_EQ(fixed.negative, c.negative);
        expectSameRounding(c.value, c.decimals);
    }
}

TEST(ToFixedPoint, DeclinesWhatTheDigitRouteServes) {
    FixedPoint fixed;
    EXPECT_FALSE(toFixedPoint(0x1p40f, 1, fixed));
    EXPECT_FALSE(toFixedPoint(-3e38f, 0, fixed));
    EXPECT_FALSE(toFixedPoint(std::numeric_limits<float>::infinity(), 0, fixed));
    EXPECT_FALSE(toFixedPoint(1.5f, 5, fixed));
    EXPECT_FALSE(toFixedPoint(1.5f, -1, fixed));
}

// Singles from random bit patterns below 2^40 and beyond, both signs.
TEST(ToFixedPoint, EqualsTheDigitRouteOnRandomSingles) {
    std::mt19937 random(4040u);
    for (int i = 0; i < sampled; ++i) {
        auto bits = static_cast<std::uint32_t>(random());
        if (i % 4 != 0) bits = (bits & 0x80000000u) | (0x34000000u + bits % 0x20000000u);
        expectSameRounding(std::bit_cast<float>(bits), i % (FixedPoint::maxDecimals + 1));
    }
}

// Where the two roundings could part: the singles next to every half unit of
// the last place, (k + 1/2) / 10^D, three on either side.
TEST(ToFixedPoint, EqualsTheDigitRouteNextToEveryHalfUnit) {
    for (int decimals = 0; decimals <= FixedPoint::maxDecimals; ++decimals) {
        const double unit = std::pow(10.0, -decimals);
        for (int k = 0; k < tiesPerPlaces; ++k) {
            const float near = static_cast<float>((k + 0.5) * unit);
            float below = near;
            float above = near;
            for (int step = 0; step < 3; ++step) {
                below = std::nextafter(below, 0.0f);
                above = std::nextafter(above, 1e30f);
            }
            for (float value = below; value <= above; value = std::nextafter(value, 1e30f)) {
                expectSameRounding(value, decimals);
                expectSameRounding(-value, decimals);
            }
        }
    }
}

}  // namespace
}  // namespace kova
