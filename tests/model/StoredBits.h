// Every stored single of an hour's three model stages, as bit patterns, with
// their names.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include "HourChain.h"

namespace kova::test {

// Flattens the sun, radiation and evapotranspiration results of one hour into a single array of
// raw float bits, with a parallel array of names, so that index i means the same value in both.
constexpr std::size_t storedCount = 36;

// The order must match the values in storedBits: indices 0 to 10 come from h.sun, 11 to 19 from
// h.radiation, 20 to 35 from h.eto. An extra entry fails to compile, but a missing one leaves a
// null pointer at the end.
constexpr std::array<const char*, storedCount> storedNames = {
    "inverseDistance", "declination", "seasonalCorrection", "hourAngle", "hourAngleStart",
    "hourAngleEnd", "raBracket", "extraterrestrial", "sinAltitude", "altitude", "altitudeDeg",
    "rsMJ", "satVapourPressure", "vapourPressure", "netEmissivity", "clearSky", "cloudiness",
    "netShortwave", "netLongwave", "netRadiation", "lambda", "gamma", "surfaceResistance",
    "aerodynamicResistance", "gammaStar", "slope", "soilHeatFlux", "radiationTerm",
    "aerodynamicTerm", "eto", "latentHeatFlux", "sensibleHeatFlux", "netRadiationW",
    "soilHeatFluxW", "sensibleHeatFluxW", "latentHeatFluxW"};

inline std::array<std::uint32_t, storedCount> storedBits(const Hour& h) {
    const SolarGeometry& s = h.sun;
    const RadiationBalance& r = h.radiation;
    const HourlyEto& e = h.eto;
    const std::array<float, storedCount> values = {
        s.inverseDistance, s.declination, s.seasonalCorrection, s.hourAngle, s.hourAngleStart,
        s.hourAngleEnd, s.raBracket, s.extraterrestrial, s.sinAltitude, s.altitude,
        s.altitudeDeg, r.rsMJ, r.satVapourPressure, r.vapourPressure, r.netEmissivity,
        r.clearSky, r.cloudiness, r.netShortwave, r.netLongwave, r.netRadiation, e.lambda,
        e.gamma, e.surfaceResistance, e.aerodynamicResistance, e.gammaStar, e.slope,
        e.soilHeatFlux, e.radiationTerm, e.aerodynamicTerm, e.eto, e.latentHeatFlux,
        e.sensibleHeatFlux, e.netRadiationW, e.soilHeatFluxW, e.sensibleHeatFluxW,
        e.latentHeatFluxW};
    // Comparing bits is stricter than comparing floats: 0.0f and -0.0f differ, while a NaN equals
    // itself if its pattern is the same. 1.0f gives 0x3F800000.
    return std::bit_cast<std::array<std::uint32_t, storedCount>>(values);
}

}  // namespace kova::test
