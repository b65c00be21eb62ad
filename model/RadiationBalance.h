// The hour's net radiation at the grass surface.
#pragma once

#include "common/HourRecord.h"
#include "common/Numeric.h"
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

// The hour's balance in two steps: what depends on the air temperature, the dew
// point or the station alone, each a pure function of that one value, and then
// the rest of the hour from those terms. computeRadiationBalance is the two
// steps in turn; a caller may reuse terms found for the same value before.

struct AirTemperatureTerms {
    float satVapourPressure = 0.0f;  // es [kPa]
    Ext kelvinFourthPower = 0.0L;    // (T + 273.15)^4 [K^4], kept extended
};

struct DewPointTerms {
    float vapourPressure = 0.0f;  // ea [kPa]
    float netEmissivity = 0.0f;   // epsilon'
};

// -237.3 degC divides by zero (11), a little below it overflows (6).
AirTemperatureTerms airTemperatureTerms(float temperature);
// The same errors as the air temperature's.
DewPointTerms dewPointTerms(float dewPoint);
// 0.75 + 2 x 10^-5 z, the clear-sky transmissivity at the station, kept extended.
Ext clearSkyFactor(const SiteParams& site);

RadiationBalance radiationBalanceFromTerms(const HourRecord& record, const SolarGeometry& sun,
                                           const AirTemperatureTerms& air,
                                           const DewPointTerms& dew, Ext clearSkyFactor,
                                           const ModelConstants& constants, float horizonAngle,
                                           ModelCarry& carry);

}  // namespace kova
