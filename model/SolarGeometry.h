// Where the sun stands during one hour, and what reaches the top of the
// atmosphere.
#pragma once

#include <cstdint>

#include "common/HourRecord.h"
#include "common/Numeric.h"
#include "common/SiteParams.h"

namespace kova {

struct ModelConstants;

struct SolarGeometry {
    std::int16_t dayNumber = 0;     // J, "DOY" rounded
    std::int16_t hourNumber = 0;    // "Hr" rounded; the hour ends at this clock hour
    float inverseDistance = 0.0f;   // dr, inverse relative distance Earth-Sun
    float declination = 0.0f;       // delta [rad]
    float seasonalCorrection = 0.0f;  // Sc [h]
    float hourAngle = 0.0f;         // omega at the midpoint of the hour [rad]
    float hourAngleStart = 0.0f;    // omega1 [rad]
    float hourAngleEnd = 0.0f;      // omega2 [rad]
    float raBracket = 0.0f;         // the bracketed geometric factor of Ra
    float extraterrestrial = 0.0f;  // Ra [MJ m-2 h-1]
    float sinAltitude = 0.0f;       // sine of the solar altitude at the midpoint
    float altitude = 0.0f;          // beta [rad]
    float altitudeDeg = 0.0f;       // beta [deg]
};

// A "DOY" or "Hr" beyond 16 bits after rounding is an overflow (6); an angle of
// 2^31 rad or more an illegal function call (5).
SolarGeometry computeSolarGeometry(const HourRecord& record, const SiteParams& site,
                                   const ModelConstants& constants);

// The stage in three steps: what depends on the day alone (the same for
// every hour of the day, at any station), what depends on the station
// alone, and then the hour from those terms. computeSolarGeometry is the
// three in a row; none of them raises for a day number of 16 bits.
struct SolarDayTerms {
    float inverseDistance = 0.0f;     // dr
    float declination = 0.0f;         // delta [rad]
    float seasonalCorrection = 0.0f;  // Sc [h]
    Ext sinDelta = 0;
    Ext cosDelta = 0;
};
SolarDayTerms solarDayTerms(std::int16_t dayNumber, const ModelConstants& constants);

struct SolarSiteTerms {
    Ext sinPhi = 0;
    Ext cosPhi = 0;
    Ext longitudeCorrection = 0;  // 0.06667 (Lz - Lm) [h]
};
// Raises 5 for a latitude of 2^31 rad or more.
SolarSiteTerms solarSiteTerms(const SiteParams& site);

SolarGeometry solarGeometryFromTerms(std::int16_t dayNumber, std::int16_t hourNumber, const SolarDayTerms& day,
                                     const SolarSiteTerms& station, const ModelConstants& constants);

}  // namespace kova
