/*
 * Checks the radiation stage of an hour, from vapour pressure and clear-sky radiation to
 * cloudiness and net radiation. Some tests send weather through the whole chain with ModelRun,
 * while balanceFor hands the stage a chosen Ra and sun altitude to reach its limits directly. The
 * state that links the hours is the cloudiness carry: an hour with the sun at or above the horizon
 * angle writes it, and a lower sun reads it back. The last tests drive the temperature to the pole
 * of the vapour pressure formula and expect run errors.
 */
#include "model/RadiationBalance.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "HourChain.h"
#include "PrintedDigits.h"
#include "model/DailySummary.h"
#include "support/ExpectRunError.h"

namespace kova {
namespace {

using test::ModelRun;
using test::station;
using test::Weather;

// Lets a test demand the exact single, where a printed value of six digits would still accept a
// slip in the last bits.
std::uint32_t bitsOf(float value) { return std::bit_cast<std::uint32_t>(value); }

// The printed values can be followed by hand: 680 x 0.0036 = 2.448, and 0.77 x 2.448 = 1.88496.
// Cloudiness is 1.35 x 2.448 / 2.65807 - 0.35, about 0.8933. Net longwave is stored as a negative
// number and added: 1.88496 - 0.280358 = 1.60460.
TEST(RadiationBalance, AfternoonHourAtLatitude16) {
    ModelRun run(station(16.22f, 16.25f, 15, 8));
    const RadiationBalance r = run.hour({274, 15, 680, 38, 3.3f, 13.8f}).radiation;
    EXPECT_PRINTED(r.rsMJ, "2.448");
    EXPECT_PRINTED(r.satVapourPressure, "6.62476");
    EXPECT_PRINTED(r.vapourPressure, "1.57797");
    EXPECT_PRINTED(r.netEmissivity, "0.164136");
    EXPECT_PRINTED(r.clearSky, "2.65807");
    EXPECT_PRINTED(r.cloudiness, "0.893309");
    EXPECT_PRINTED(r.netShortwave, "1.88496");
    EXPECT_PRINTED(r.netLongwave, "-0.280358");
    EXPECT_PRINTED(r.netRadiation, "1.60460");
    // The sun stands above the horizon angle in this hour, so its cloudiness must also be left
    // behind for the hours that follow.
    EXPECT_EQ(run.carry.cloudinessCarry, r.cloudiness);
}

TEST(RadiationBalance, AfternoonHourToTheBit) {
    ModelRun run(station(16.22f, 16.25f, 15, 8));
    const RadiationBalance r = run.hour({274, 15, 680, 38, 3.3f, 13.8f}).radiation;
    EXPECT_EQ(bitsOf(r.rsMJ), 0x401CAC08u);
    EXPECT_EQ(bitsOf(r.satVapourPressure), 0x40D3FE05u);
    EXPECT_EQ(bitsOf(r.vapourPressure), 0x3FC9FB13u);
    EXPECT_EQ(bitsOf(r.netEmissivity), 0x3E281327u);
    EXPECT_EQ(bitsOf(r.clearSky), 0x402A1DCCu);
    EXPECT_EQ(bitsOf(r.cloudiness), 0x3F64AFE2u);
    EXPECT_EQ(bitsOf(r.netShortwave), 0x3FF1465Eu);
    EXPECT_EQ(bitsOf(r.netLongwave), 0xBE8F8B24u);
    EXPECT_EQ(bitsOf(r.netRadiation), 0x3FCD6395u);
}

// A summer day at 40 N, 1500 m, horizon angle 15 degrees: the cloudiness of the
// last sunlit hour is carried through the evening, across the day's close and
// into the first hours of the next day.
TEST(RadiationBalance, CloudinessIsCarriedThroughTheNight) {
    // One run for the whole sequence, since each case depends on the carry left by those before
    // it; reordering the cases changes the expected values.
    ModelRun run(station(40, 105, 105, 1500));
    struct Case {
        float hr, rs;
        const char* cloudiness;  // as printed; "1" and "0.35" are the exact limits
        const char* altitudeDeg;
    };
    const Case cases[] = {{1, 0, "1", nullptr},          {2, 0, "1", nullptr},
                          {7, 150, "0.35", "19.61"},     {8, 400, "0.670955", nullptr},
                          {17, 500, "0.883462", nullptr}, {18, 300, "0.75824", nullptr},
                          {19, 100, "0.75824", "9.85"},   {20, 5, "0.75824", nullptr}};
    // Zero stands for no sunlit hour so far. It cannot be mistaken for a real cloudiness, which is
    // at least 0.35.
    float lastSunlit = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hr);
        const test::Hour h = run.hour({180, c.hr, c.rs, 15, 2, 8});
        const std::string printed = c.cloudiness;
        if (printed == "1" || printed == "0.35") {
            // The limits are compared as exact singles because their text has too few digits for
            // EXPECT_PRINTED: 0.96 would print as "1" and 0.354 as "0.35".
            EXPECT_EQ(h.radiation.cloudiness, std::stof(printed));
        } else {
            EXPECT_PRINTED(h.radiation.cloudiness, c.cloudiness);
        }
        if (c.altitudeDeg != nullptr) {
            EXPECT_PRINTED(h.sun.altitudeDeg, c.altitudeDeg);
        }
        // The sun's altitude decides, not the measured radiation: hour 19 has 100 of radiation but
        // stands at 9.85 degrees, so it keeps the 0.75824 of hour 18.
        if (h.sun.altitudeDeg >= 15.0f) {
            EXPECT_GT(h.radiation.clearSky, 0.0f);
            lastSunlit = h.radiation.cloudiness;
        } else {
            EXPECT_EQ(h.radiation.clearSky, 0.0f);
            EXPECT_EQ(h.radiation.cloudiness, lastSunlit > 0 ? lastSunlit : 1.0f);
        }
    }
    EXPECT_EQ(bitsOf(lastSunlit), 0x3F421C0Bu);

    test::Hour closing = run.hour({180, 24, 0, 12, 1, 6});
    // The day's close works on run.day, while the cloudiness is kept in run.carry, so closing
    // between two nights' hours must not put it back to 1.
    addHourToDay(closing.record, closing.radiation, closing.eto, run.day);
    (void)closeDay(run.day);
    for (const float hr : {1.0f, 2.0f}) {
        SCOPED_TRACE(hr);
        EXPECT_EQ(run.hour({181, hr, 0, 11, 1, 6}).radiation.cloudiness, lastSunlit);
    }
    EXPECT_EQ(run.carry.cloudinessCarry, lastSunlit);
}

// The sun's side of the hour given directly: Ra and the altitude.
RadiationBalance balanceFor(float ra, float altitudeDeg, float rs, float horizonAngle,
                            ModelCarry& carry) {
    // Supplies only the site and the constants. At elevation 0 the clear-sky radiation is 0.75 Ra,
    // and the carry in use is the caller's, not the one inside this run.
    const ModelRun run(station(40, 105, 105, 0));
    SolarGeometry sun;
    sun.extraterrestrial = ra;
    sun.altitudeDeg = altitudeDeg;
    const HourRecord record = test::recordOf({180, 12, rs, 20, 2, 10});
    return computeRadiationBalance(record, sun, run.site, run.constants, horizonAngle, carry);
}

// The comparison with the horizon angle includes equality. The next single below 15 already gives
// no clear-sky radiation and takes the 0.46 just stored, not the 0.6 the carry began with.
TEST(RadiationBalance, HourExactlyAtTheHorizonAngleCountsAsSunlit) {
    ModelCarry carry{0.6f};
    // Rso = 0.75 x 2 = 1.5, f = 1.35 x 0.9 / 1.5 - 0.35 = 0.46
    const RadiationBalance at = balanceFor(2.0f, 15.0f, 250, 15.0f, carry);
    EXPECT_EQ(at.clearSky, 1.5f);
    EXPECT_PRINTED(at.cloudiness, "0.460000");
    EXPECT_EQ(carry.cloudinessCarry, at.cloudiness);

    const RadiationBalance below = balanceFor(2.0f, std::nextafter(15.0f, 0.0f), 250, 15.0f, carry);
    EXPECT_EQ(below.clearSky, 0.0f);
    EXPECT_EQ(below.cloudiness, at.cloudiness);
}

TEST(RadiationBalance, CloudinessIsClampedToItsRange) {
    struct Case {
        float ra, rs;
        float cloudiness;
    };
    // Rso = 1.5 from Ra = 2 at sea level.
    const Case cases[] = {
        {2.0f, 600, 1.0f},    // 1.35 x 2.16 / 1.5 - 0.35 = 1.594 is limited to 1
        {2.0f, 50, 0.35f},    // -0.188 is raised to 0.35
        {2.0f, -20, 0.35f},   // a negative Rs counts with its sign
        {-0.5f, 300, 0.35f},  // a sunlit hour without clear-sky radiation
        {0.0f, 300, 0.35f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ra << " " << c.rs);
        // The start value 0.6 matches none of the expected results, so an hour that wrongly read
        // the carry instead of computing would fail.
        ModelCarry carry{0.6f};
        const RadiationBalance r = balanceFor(c.ra, 30.0f, c.rs, 15.0f, carry);
        EXPECT_EQ(r.cloudiness, c.cloudiness);
        // What is carried on is the limited value, not the raw one such as 1.594.
        EXPECT_EQ(carry.cloudinessCarry, r.cloudiness);
    }
}

TEST(RadiationBalance, ShortwaveOnlyFromPositiveRadiationAtAnyAltitude) {
    ModelCarry carry;
    // A night hour with a little light still gets 0.77 Rs: 0.77 x 0.018.
    EXPECT_PRINTED(balanceFor(-0.5f, -3.0f, 5, 15.0f, carry).netShortwave, "0.01386");
    // Negative radiation gives zero here rather than 0.77 x -0.072 = -0.05544, although the
    // cloudiness above does use its sign.
    EXPECT_EQ(balanceFor(2.0f, 30.0f, -20, 15.0f, carry).netShortwave, 0.0f);
    EXPECT_EQ(balanceFor(2.0f, 30.0f, 0, 15.0f, carry).netShortwave, 0.0f);
}

TEST(RadiationBalance, DryAirGivesTheFullEmissivity) {
    // Just above -237.3 degC the exponent is hugely negative and ea is 0.
    ModelRun run(station(40, 105, 105, 0));
    // The neighbouring single is only about 0.000015 above the pole, so the denominator T + 237.3
    // is tiny but not zero.
    const float driest = std::nextafter(-237.3f, 0.0f);
    const RadiationBalance r = run.hour({180, 12, 500, 20, 2, driest}).radiation;
    EXPECT_EQ(bitsOf(r.vapourPressure), 0u);
    EXPECT_EQ(r.netEmissivity, 0.34f);
}

// The division fails only when the denominator is exactly zero, which requires -237.3 to be the
// same single in the model as here. The first call puts the air temperature on the pole, the
// second the dew point.
TEST(RadiationBalance, TemperatureAtTheMagnusPoleDividesByZero) {
    ModelRun run(station(40, 105, 105, 0));
    EXPECT_RUN_ERROR(run.hour({180, 12, 500, -237.3f, 2, 5}), ErrorNumber::DivisionByZero);
    EXPECT_RUN_ERROR(run.hour({180, 12, 500, 20, 2, -237.3f}), ErrorNumber::DivisionByZero);
}

// Below the pole both T and T + 237.3 are negative, so the exponent turns positive and large. The
// two cases overflow at different points: the first when the result is stored as a single, the
// second already in the exponential.
TEST(RadiationBalance, TemperatureJustBelowThePoleOverflows) {
    ModelRun run(station(40, 105, 105, 0));
    // exp(340) fits the extended range but not a single.
    EXPECT_RUN_ERROR(run.hour({180, 12, 500, -250, 2, 5}), ErrorNumber::Overflow);
    // Just below the pole the exponent is beyond the extended range.
    const float belowPole = std::nextafter(-237.3f, -300.0f);
    EXPECT_RUN_ERROR(run.hour({180, 12, 500, 20, 2, belowPole}), ErrorNumber::Overflow);
}

}  // namespace
}  // namespace kova
