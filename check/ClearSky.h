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

struct ClearSkyHour {
    long double extraterrestrial = 0.0L;  // Ra of the sunlit part of the hour [MJ m-2 h-1]
    long double clearSky = 0.0L;          // Rso [W m-2], the hour's mean
};

// From the model's sun of the hour (its dr, declination and midpoint hour
// angle) and the site's latitude and elevation.
ClearSkyHour computeClearSkyHour(const SolarGeometry& sun, const SiteParams& site, const ModelConstants& constants);

}  // namespace kova
