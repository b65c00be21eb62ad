/*
 * Checks the values fixed before the first hour: the run's constants, the starting carry and day
 * sums, and the pressure and latitude in radians derived for a station. The helper derived() runs
 * initModel and then deriveSiteValues, in that order because the conversion to radians uses the pi
 * stored in the constants. The remaining tests take elevation to where the pressure formula fails.
 */
#include "model/SiteConstants.h"

#include <bit>
#include <cstdint>

#include <gtest/gtest.h>

#include "PrintedDigits.h"
#include "support/ExpectRunError.h"

namespace kova {
namespace {

std::uint32_t bitsOf(float value) { return std::bit_cast<std::uint32_t>(value); }

SiteParams derived(float latitude, float elevation) {
    ModelConstants constants;
    ModelCarry carry;
    DayAccumulator day;
    initModel(constants, carry, day);
    SiteParams site;
    site.latitude = latitude;
    site.elevation = elevation;
    deriveSiteValues(site, constants);
    return site;
}

TEST(InitModel, SetsTheRunConstantsAsStoredSingles) {
    ModelConstants constants;
    ModelCarry carry;
    DayAccumulator day;
    initModel(constants, carry, day);
    EXPECT_EQ(bitsOf(constants.pi), 0x40490FDBu);  // 3.1415927, the single nearest pi
    EXPECT_EQ(constants.solarConstant, 0.082f);
    // Eleven digits show the stored single, which lies slightly below the decimal 2.04e-10.
    EXPECT_PRINTED(constants.stefanBoltzmann, "2.0399999745e-10");
    EXPECT_EQ(constants.stefanBoltzmann, 2.04e-10f);
}

TEST(InitModel, GivesTheCarryAndTheDayTheirStartValues) {
    ModelConstants constants;
    ModelCarry carry{0.42f};
    // Filled with values other than the start values, so a field that initModel forgot to set
    // would show.
    DayAccumulator day{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    initModel(constants, carry, day);
    EXPECT_EQ(carry.cloudinessCarry, 1.0f);
    const float sums[] = {day.sumEto, day.sumRs, day.sumU, day.sumTd,
                          day.sumRn,  day.sumG,  day.sumH, day.sumLe};
    for (const float sum : sums) EXPECT_EQ(sum, 0.0f);
    // The extremes start on the wrong side of ordinary temperatures, so the first hour's
    // temperature can replace both.
    EXPECT_EQ(day.maxT, -100.0f);
    EXPECT_EQ(day.minT, 100.0f);
}

TEST(DeriveSiteValues, PressureFromElevation) {
    struct Case {
        float elevation;       // [m]
        const char* pressure;  // [kPa]
    };
    // Rounding the steps of the power to single would give 101.20546 at 8 m.
    const Case cases[] = {{8, "101.20547"}, {1000, "90.02462"}, {1500, "84.78120"},
                          {2000, "79.78790"}};
    // At 1500 m the base of the power is 1 - 9.75 / 293 = 0.9667, which brings 101.3 down to
    // 84.78.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.elevation);
        EXPECT_PRINTED(derived(0, c.elevation).pressure, c.pressure);
    }
    // At sea level the base is exactly 1, so the constant comes back unchanged.
    EXPECT_EQ(derived(0, 0).pressure, 101.3f);
    EXPECT_PRINTED(derived(0, 0).pressure, "101.30000305");
}

TEST(DeriveSiteValues, LatitudeInRadiansWithThePiOfTheRun) {
    struct Case {
        float latitude;     // [deg]
        float latitudeRad;  // [rad]
    };
    // 90 degrees gives slightly more than pi/2: the single pi is above pi.
    const Case cases[] = {{90, 1.5707964f}, {40, 0.69813174f}, {-33.9f, -0.59166664f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.latitude);
        EXPECT_EQ(derived(c.latitude, 0).latitudeRad, c.latitudeRad);
    }
}

TEST(DeriveSiteValues, StationAboveTheTopOfTheStandardAtmosphereIsIllegal) {
    // The base 1 - 0.0065 z / 293 turns negative at about 45076.92 m.
    EXPECT_GT(derived(0, 45076.9f).pressure, 0.0f);
    // Here the base is about -0.0000017, and a negative base has no real fractional power.
    EXPECT_RUN_ERROR(derived(0, 45077), ErrorNumber::IllegalFunctionCall);
    EXPECT_RUN_ERROR(derived(0, 1.0e6f), ErrorNumber::IllegalFunctionCall);
}

// Far below sea level the base grows to about 2.2 x 10^7, and its power times 101.3 passes the
// largest single, about 3.4 x 10^38.
TEST(DeriveSiteValues, PressureBeyondTheSingleRangeOverflows) {
    EXPECT_RUN_ERROR(derived(0, -1.0e12f), ErrorNumber::Overflow);
}

}  // namespace
}  // namespace kova
