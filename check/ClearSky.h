// The checker's own clear-sky radiation of an hour, as the hourly procedure
// of the ASCE-EWRI standardised reference equation forms it: the hour angles
// of the hour's ends clipped to sunrise and sunset, the extraterrestrial
// radiation of the sunlit part of the hour from them, and Rso from that and
// the elevation. The run's model keeps its own unclipped numbers; this is
// only what the measured Rs is held against.
#pragma once

#include "common/SiteParams.h"
#include "model/SiteConstants.h"
#include "model/SolarGeometry.h"

namespace kova {

// The sun is below the horizon all hour when it stands this low at the
// hour's middle: it climbs at most 15 degrees an hour.
inline constexpr float allHourNightAltitude = -7.5f;  // degrees

struct ClearSkyHour {
    long double extraterrestrial = 0.0L;  // Ra of the sunlit part of the hour [MJ m-2 h-1]
    long double clearSky = 0.0L;          // Rso [W m-2], the hour's mean
};

// What stays the same through a day: the sine of the sun's altitude is
// a + b cos(w), and the sun is up where |w| < ws (b > 0; beyond the poles,
// where b < 0, where |w| > ws).
struct SunOfDay {
    float latitudeRad = 0.0f;  // what it was formed from
    float declination = 0.0f;
    long double a = 0.0L;
    long double b = 0.0L;
    long double sunset = 0.0L;  // ws [rad]
};

SunOfDay computeSunOfDay(float latitudeRad, float declination);

// From the model's sun of the hour (its dr, declination and midpoint hour
// angle) and the site's latitude and elevation; `day` is formed again only
// when its latitude or declination differs.
ClearSkyHour computeClearSkyHour(const SolarGeometry& sun, const SiteParams& site, const ModelConstants& constants,
                                 SunOfDay& day);

}  // namespace kova
