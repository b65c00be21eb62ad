// The decimal coefficients of the model, each the single nearest to the
// decimal written, promoted to Ext where it is used. Whole numbers in the
// formulas (2, 12, 24, 180, 273, 293, 364, 365, ...) are exact and stay in
// place.
#pragma once

#include <bit>
#include <cstdint>

#include "common/Numeric.h"
#include "common/Reference.h"

namespace kova::coefficient {

// Station pressure from the standard atmosphere.
inline constexpr Ext seaLevelPressure = Ext(101.3f);     // kPa
inline constexpr Ext temperatureLapse = Ext(0.0065f);    // K m-1, over a 293 K column
inline constexpr Ext pressureExponent = Ext(5.26f);      // g / (R lapse)

// Run constants.
inline constexpr Ext solarConstant = Ext(0.082f);         // Gsc [MJ m-2 min-1]
inline constexpr Ext stefanBoltzmannScale = Ext(2.04f);   // sigma = 2.04 x 10^-10 [MJ m-2 h-1 K-4]

// Sun and orbit.
inline constexpr Ext orbitEccentricity = Ext(0.033f);     // amplitude of dr
inline constexpr Ext declinationAmplitude = Ext(0.409f);  // rad, the obliquity
inline constexpr Ext declinationPhase = Ext(1.39f);       // rad
inline constexpr Ext seasonalDoubleRate = Ext(0.010989011f);  // 4/364 = 1/91, so the argument is 2b
inline constexpr Ext seasonalSine2b = Ext(0.1645f);       // h
inline constexpr Ext seasonalCosineB = Ext(0.1255f);      // h
inline constexpr Ext seasonalSineB = Ext(0.025f);         // h
inline constexpr Ext hoursPerDegree = Ext(0.06667f);      // h per degree of longitude, not 1/15
inline constexpr Ext halfHourOfPi = Ext(0.041666668f);    // 1/24: half an hour is pi/24 rad

// Radiation.
inline constexpr Ext megajoulesPerWattHour = Ext(0.0036f);  // 3600 s / 10^6: W m-2 to MJ m-2 h-1
inline constexpr Ext magnusBase = Ext(0.6108f);             // kPa, vapour pressure at 0 degC
inline constexpr Ext magnusFactor = Ext(17.27f);
inline constexpr Ext magnusOffset = Ext(237.3f);            // degC
inline constexpr Ext emissivityIntercept = Ext(0.34f);
inline constexpr Ext emissivitySlope = Ext(0.14f);          // kPa^-0.5
inline constexpr Ext clearSkyIntercept = Ext(0.75f);        // clear-sky transmissivity at sea level
inline constexpr Ext cloudinessScale = Ext(1.35f);
inline constexpr float cloudinessFloor = 0.35f;             // also the offset of f
inline constexpr float cloudinessCeiling = 1.0f;
inline constexpr Ext grassAbsorptance = Ext(0.77f);         // 1 - albedo 0.23
inline constexpr Ext kelvinOffset = Ext(273.15f);           // K

// Evapotranspiration.
inline constexpr Ext latentHeatAtZero = Ext(2.501f);        // MJ kg-1
// MJ kg-1 degC-1; 0x3B1ABB03 = 0.0023610002827, one ulp above the single
// nearest 0.002361.
inline constexpr Ext latentHeatSlope = Ext(std::bit_cast<float>(std::uint32_t{0x3B1ABB03}));
inline constexpr Ext psychrometricFactor = Ext(0.00163f);   // cp / epsilon [MJ kg-1 degC-1]
inline constexpr float calmWind = 0.5f;                     // m s-1, below it ra stays at its value for 0.5

}  // namespace kova::coefficient

namespace kova {

// What sets one reference surface apart in the hourly resistance form:
// ETo = [Delta (Rn - G) / lambda + gamma (Cn / (T + 273)) U (es - ea)]
//       / (Delta + gamma (1 + rs / ra)), with ra = raWind / max(U, 0.5).
struct ReferenceCoefficients {
    float daySurfaceResistance;    // rs when Rn > 0 [s m-1]
    float nightSurfaceResistance;  // rs when Rn <= 0 [s m-1]
    Ext daySoilHeatFraction;       // G / Rn when Rn > 0
    Ext nightSoilHeatFraction;     // G / Rn when Rn <= 0
    Ext raWind;                    // ra U, the aerodynamic resistance at 1 m s-1 [s m-1 x m s-1]
    Ext windCoefficient;           // Cn of the aerodynamic term [K mm s3 Mg-1 h-1]
};

}  // namespace kova

namespace kova::coefficient {

// The short grass, 0.12 m: rs 50 by day and 200 by night, G 0.1 Rn by day
// and 0.5 Rn by night, ra = 208 / U, Cn = 37.
inline constexpr ReferenceCoefficients shortReference{
    50.0f, 200.0f, Ext(0.1f), Ext(0.5f), Ext(208), Ext(37),
};

// 208 x 37 / 66: the grass's 208 / U scaled by the ratio of the wind
// coefficients, the ra that the standardized tall Cn = 66 and Cd = 0.25 by
// day, 1.7 by night imply. 0x42E9364E = 116.606064, the single nearest
// 116.60606, formed in Ext and stored as a single.
inline constexpr float tallRaWind = static_cast<float>(Ext(208) * Ext(37) / Ext(66));
static_assert(std::bit_cast<std::uint32_t>(tallRaWind) == 0x42E9364Eu);

// The tall alfalfa, 0.5 m: rs 30 by day and 200 by night, G 0.04 Rn by day
// and 0.2 Rn by night, ra = 116.606 / U, Cn = 66.
inline constexpr ReferenceCoefficients tallReference{
    30.0f, 200.0f, Ext(0.04f), Ext(0.2f), Ext(tallRaWind), Ext(66),
};

constexpr const ReferenceCoefficients& referenceCoefficients(Reference reference) noexcept {
    return reference == Reference::Tall ? tallReference : shortReference;
}

}  // namespace kova::coefficient
