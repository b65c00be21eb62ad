/*
 * Checks computeHourlyEto, both its returned terms and the fluxes it writes back into the hour's
 * record. Some hours run through the whole chain in ModelRun, where sun and radiation come first;
 * the others use etoFor, which sets the radiation side by hand so that one input can be varied
 * alone. Returned fluxes are per hour in MJ, those in the record in W, with 0.0036 MJ to the
 * watt-hour.
 */
#include "model/HourlyEto.h"

#include <bit>
#include <cstdint>

#include <gtest/gtest.h>

#include "HourChain.h"
#include "PrintedDigits.h"
#include "support/ExpectRunError.h"

namespace kova {
namespace {

using test::ModelRun;
using test::station;

// Compares exactly and also tells 0.0 from -0.0, which float equality does not.
std::uint32_t bitsOf(float value) { return std::bit_cast<std::uint32_t>(value); }

// The expected values hang together: ra is 208 / 3.3 = 63.0303, the two terms add up to ETo
// (0.446144 + 0.281832 = 0.727976), and soil heat is a tenth of net radiation by day. The sensible
// heat is what remains of net radiation after soil and latent heat, negative here because
// evaporation takes more than the radiation supplies.
TEST(HourlyEto, AfternoonHourAtLatitude16ThroughTheWholeChain) {
    ModelRun run(station(16.22f, 16.25f, 15, 8));
    const test::Hour h = run.hour({274, 15, 680, 38, 3.3f, 13.8f});
    const HourlyEto& e = h.eto;
    EXPECT_PRINTED(e.lambda, "2.41128");
    EXPECT_PRINTED(e.gamma, "0.0684138");
    EXPECT_EQ(e.surfaceResistance, 50.0f);
    EXPECT_PRINTED(e.aerodynamicResistance, "63.0303");
    EXPECT_PRINTED(e.gammaStar, "0.122684");
    EXPECT_PRINTED(e.slope, "0.358291");
    EXPECT_PRINTED(e.soilHeatFlux, "0.160460");
    EXPECT_PRINTED(e.radiationTerm, "0.446144");
    EXPECT_PRINTED(e.aerodynamicTerm, "0.281832");
    EXPECT_PRINTED(e.eto, "0.727976");
    EXPECT_PRINTED(e.latentHeatFlux, "1.75536");
    EXPECT_PRINTED(e.sensibleHeatFlux, "-0.311214");
    EXPECT_PRINTED(h.record[HourRecord::Rn], "445.723");
    EXPECT_PRINTED(h.record[HourRecord::G], "44.5723");
    EXPECT_PRINTED(h.record[HourRecord::H], "-86.4484");
    EXPECT_PRINTED(h.record[HourRecord::Le], "487.599");
    EXPECT_EQ(h.record[HourRecord::Eto], e.eto);
}

// The same hour as above, held to the last bit, because a change there can vanish in six printed
// digits.
TEST(HourlyEto, AfternoonHourToTheBit) {
    ModelRun run(station(16.22f, 16.25f, 15, 8));
    const test::Hour h = run.hour({274, 15, 680, 38, 3.3f, 13.8f});
    const HourlyEto& e = h.eto;
    EXPECT_EQ(bitsOf(e.lambda), 0x401A5271u);
    EXPECT_EQ(bitsOf(e.gamma), 0x3D8C1C87u);
    EXPECT_EQ(bitsOf(e.aerodynamicResistance), 0x427C1F08u);
    EXPECT_EQ(bitsOf(e.gammaStar), 0x3DFB41EDu);
    EXPECT_EQ(bitsOf(e.slope), 0x3EB771E1u);
    EXPECT_EQ(bitsOf(e.soilHeatFlux), 0x3E244FABu);
    EXPECT_EQ(bitsOf(e.radiationTerm), 0x3EE46CF1u);
    EXPECT_EQ(bitsOf(e.aerodynamicTerm), 0x3E904C59u);
    EXPECT_EQ(bitsOf(e.eto), 0x3F3A5CA5u);
    EXPECT_EQ(bitsOf(e.latentHeatFlux), 0x3FE0AF7Eu);
    EXPECT_EQ(bitsOf(e.sensibleHeatFlux), 0xBE9F577Au);
    EXPECT_EQ(bitsOf(e.netRadiationW), 0x43DEDC80u);
    EXPECT_EQ(bitsOf(e.soilHeatFluxW), 0x42324A00u);
    EXPECT_EQ(bitsOf(e.sensibleHeatFluxW), 0xC2ACE594u);
    EXPECT_EQ(bitsOf(e.latentHeatFluxW), 0x43F3CCA5u);
}

// The first hour of a run at 40 N, 105 W, 1500 m on day 180: the sun is far
// below the horizon and the start cloudiness 1.0 applies.
TEST(HourlyEto, NightHourThroughTheWholeChain) {
    // At night the surface resistance is 200 instead of 50 and soil heat is half of net radiation:
    // -0.274239 / 2 = -0.137120.
    ModelRun run(station(40, 105, 105, 1500));
    const test::Hour h = run.hour({180, 1, 0, 15, 2, 8});
    const HourlyEto& e = h.eto;
    EXPECT_PRINTED(run.site.pressure, "84.78120");
    EXPECT_PRINTED(h.radiation.netRadiation, "-0.274239");
    EXPECT_EQ(e.surfaceResistance, 200.0f);
    EXPECT_EQ(e.aerodynamicResistance, 104.0f);
    EXPECT_PRINTED(e.soilHeatFlux, "-0.137120");
    EXPECT_PRINTED(e.radiationTerm, "-0.0223173");
    EXPECT_PRINTED(e.aerodynamicTerm, "0.0332910");
    EXPECT_PRINTED(e.eto, "0.0109737");
    EXPECT_PRINTED(e.sensibleHeatFlux, "-0.164176");
    EXPECT_PRINTED(h.record[HourRecord::Rn], "-76.1776");
    EXPECT_PRINTED(h.record[HourRecord::G], "-38.0888");
    EXPECT_PRINTED(h.record[HourRecord::H], "-45.6045");
    EXPECT_PRINTED(h.record[HourRecord::Le], "7.51569");
    EXPECT_EQ(bitsOf(h.record[HourRecord::Rn]), 0xC2985AE8u);
    EXPECT_EQ(bitsOf(h.record[HourRecord::Eto]), 0x3C33CADAu);
}

// The wind of 0.3 is raised to 0.5 for the resistance, 208 / 0.5 = 416. With the dew point close
// to the air temperature the aerodynamic term is too small to offset the radiation term, and the
// record keeps the negative sum.
TEST(HourlyEto, CalmHumidNightGivesANegativeEtoThatIsWrittenAsIs) {
    ModelRun run(station(40, 105, 105, 1500));
    const test::Hour h = run.hour({180, 1, 0, 15, 0.3f, 14.5f});
    EXPECT_EQ(h.eto.aerodynamicResistance, 416.0f);
    EXPECT_PRINTED(h.eto.eto, "-0.0253997");
    EXPECT_EQ(h.record[HourRecord::Eto], h.eto.eto);
    EXPECT_EQ(bitsOf(h.record[HourRecord::Eto]), 0xBCD012F9u);
}

// The radiation side of the hour given directly.
HourlyEto etoFor(float netRadiation, float t, float u, HourRecord* out = nullptr) {
    SiteParams site = station(40, 105, 105, 0);
    // deriveSiteValues is not run here, so the pressure has to be set by hand.
    site.pressure = 101.3f;
    RadiationBalance radiation;
    radiation.netRadiation = netRadiation;
    // These stay fixed whatever t is, so the vapour pressure deficit is 1 in each call.
    radiation.satVapourPressure = 2.0f;
    radiation.vapourPressure = 1.0f;
    HourRecord record = test::recordOf({180, 12, 0, t, u, 5});
    const HourlyEto e = computeHourlyEto(record, radiation, site);
    // Copied after the computation, so the caller sees the written fluxes; if an error is raised,
    // out is left as it was.
    if (out != nullptr) *out = record;
    return e;
}

TEST(HourlyEto, NoNetRadiationCountsAsNight) {
    HourRecord record;
    const HourlyEto e = etoFor(0.0f, 20, 2, &record);
    EXPECT_EQ(e.surfaceResistance, 200.0f);
    EXPECT_EQ(bitsOf(e.soilHeatFlux), 0u);
    EXPECT_EQ(bitsOf(e.radiationTerm), 0u);
    EXPECT_EQ(e.eto, e.aerodynamicTerm);
    EXPECT_EQ(bitsOf(record[HourRecord::G]), 0u);
    // The smallest positive single already counts as day, so the limit lies exactly at zero.
    EXPECT_EQ(etoFor(std::bit_cast<float>(0x00000001u), 20, 2).surfaceResistance, 50.0f);
}

TEST(HourlyEto, AerodynamicResistanceUsesTheWindLimitedBelowToHalfAMetre) {
    struct Case {
        float u;
        float ra;
    };
    // The resistance is 208 / max(u, 0.5), for example 208 / 0.52 = 400. Zero and negative winds
    // take the limit too, so they neither divide by zero nor turn the resistance negative.
    const Case cases[] = {{0.5f, 416}, {0.52f, 400}, {2, 104}, {0, 416}, {-1, 416}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.u);
        EXPECT_EQ(etoFor(1.0f, 20, c.u).aerodynamicResistance, c.ra);
    }
}

TEST(HourlyEto, AerodynamicTermFollowsTheWindAsRead) {
    // With ra fixed at 416 the term is proportional to U, sign included.
    EXPECT_EQ(bitsOf(etoFor(1.0f, 20, 0).aerodynamicTerm), 0u);
    // Both winds lie below the limit and share one resistance, so only the sign of U differs.
    EXPECT_EQ(etoFor(1.0f, 20, -0.25f).aerodynamicTerm, -etoFor(1.0f, 20, 0.25f).aerodynamicTerm);
    EXPECT_LT(etoFor(1.0f, 20, -1).aerodynamicTerm, 0.0f);
}

// The first two temperatures bring the divisors T + 237.3 and T + 273 to zero. In the third call
// 1.0e37 MJ becomes about 2.8e39 W, beyond the largest single of about 3.4e38.
TEST(HourlyEto, AbsurdValuesStopTheRun) {
    EXPECT_RUN_ERROR(etoFor(1.0f, -237.3f, 2), ErrorNumber::DivisionByZero);
    EXPECT_RUN_ERROR(etoFor(1.0f, -273.0f, 2), ErrorNumber::DivisionByZero);
    EXPECT_RUN_ERROR(etoFor(1.0e37f, 20, 2), ErrorNumber::Overflow);
}

}  // namespace
}  // namespace kova
