// The hour's reference evapotranspiration and how the available energy splits.
#pragma once

#include "common/HourRecord.h"
#include "common/Numeric.h"
#include "common/SiteParams.h"

namespace kova {

struct RadiationBalance;
struct ReferenceCoefficients;

struct HourlyEto {
    float lambda = 0.0f;                 // latent heat of vaporization [MJ kg-1]
    float gamma = 0.0f;                  // psychrometric constant [kPa degC-1]
    float surfaceResistance = 0.0f;      // rs [s m-1]
    float aerodynamicResistance = 0.0f;  // ra [s m-1]
    float gammaStar = 0.0f;              // gamma (1 + rs/ra) [kPa degC-1]
    float slope = 0.0f;                  // Delta [kPa degC-1]
    float soilHeatFlux = 0.0f;           // G [MJ m-2 h-1]
    float radiationTerm = 0.0f;          // [mm h-1]
    float aerodynamicTerm = 0.0f;        // [mm h-1]
    float eto = 0.0f;                    // ETo [mm h-1], may be negative
    float latentHeatFlux = 0.0f;         // LE [MJ m-2 h-1]
    float sensibleHeatFlux = 0.0f;       // H [MJ m-2 h-1]
    float netRadiationW = 0.0f;          // Rn [W m-2]
    float soilHeatFluxW = 0.0f;          // G [W m-2]
    float sensibleHeatFluxW = 0.0f;      // H [W m-2]
    float latentHeatFluxW = 0.0f;        // LE [W m-2]
};

// Also writes Rn, G, H, LE [W m-2] and ETo [mm h-1] into the record. Only absurd
// values fail: a zero divisor (11), a result beyond the single range (6).
// The reference surface is the short grass unless another is given; for the
// tall one, `eto` and the record's ETo slot hold ETr.
HourlyEto computeHourlyEto(HourRecord& record, const RadiationBalance& radiation,
                           const SiteParams& site);
HourlyEto computeHourlyEto(HourRecord& record, const RadiationBalance& radiation,
                           const SiteParams& site, const ReferenceCoefficients& reference);

// The hour in two steps: the terms that depend on the air temperature and the
// station alone, then the rest of the hour from them. computeHourlyEto is the
// two steps in turn; a caller may reuse terms found for the same temperature.
struct EtoTemperatureTerms {
    float lambda = 0.0f;         // latent heat of vaporization [MJ kg-1]
    float gamma = 0.0f;          // psychrometric constant [kPa degC-1]
    Ext magnusSquare = 0.0L;     // (T + 237.3)^2 [degC2], kept extended
};

// gamma divides by lambda: a zero lambda is 11, a gamma beyond the single range 6.
EtoTemperatureTerms etoTemperatureTerms(float temperature, const SiteParams& site);

// The terms hold nothing of the reference surface: one set serves both.
HourlyEto hourlyEtoFromTerms(HourRecord& record, const RadiationBalance& radiation,
                             const EtoTemperatureTerms& terms, const ReferenceCoefficients& reference);

}  // namespace kova
