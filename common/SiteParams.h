// The station: four values from the weather file's site header and the two
// derived from them once per run.
#pragma once

namespace kova {

struct SiteParams {
    float latitude = 0.0f;          // degrees, north positive
    float longitude = 0.0f;         // Lm, degrees, positive west of Greenwich
    float elevation = 0.0f;         // z, metres above sea level
    float standardMeridian = 0.0f;  // Lz, degrees, counted like the longitude
    float pressure = 0.0f;          // P, mean atmospheric pressure [kPa]
    float latitudeRad = 0.0f;       // phi, latitude in radians
};

}  // namespace kova
