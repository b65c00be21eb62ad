// The hour's net radiation at the grass surface.
#pragma once

#include "common/HourRecord.h"
#include "common/SiteParams.h"

namespace kova {

struct ModelConstants;
struct SolarGeometry;

// The cloudiness of the last hour whose sun stood at or above the horizon
// angle; it is carried through the night and never reset.
struct ModelCarry {
    float cloudinessCarry = 1.0f;
};

struct RadiationBalance {
    float rsMJ = 0.0f;               // Rs [MJ m-2 h-1]
    float satVapourPressure = 0.0f;  // es [kPa]
    float vapourPressure = 0.0f;     // ea [kPa]
    float netEmissivity = 0.0f;      // epsilon'
    float clearSky = 0.0f;           // Rso [MJ m-2 h-1]
    float cloudiness = 0.0f;         // f
    float netShortwave = 0.0f;       // Rns [MJ m-2 h-1]
    float netLongwave = 0.0f;        // Rnl, as added to Rn [MJ m-2 h-1]
    float netRadiation = 0.0f;       // Rn [MJ m-2 h-1]
};

// Records must come in file order: the carry is read and updated. A temperature
// or dew point of exactly -237.3 degC divides by zero (11); one a little below
// it overflows the vapour pressure (6).
RadiationBalance computeRadiationBalance(const HourRecord& record, const SolarGeometry& sun,
                                         const SiteParams& site, const ModelConstants& constants,
                                         float horizonAngle, ModelCarry& carry);

}  // namespace kova
