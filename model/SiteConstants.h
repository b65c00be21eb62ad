// The numbers fixed for a whole run: the model's constants, the start state
// of what lives from hour to hour, and the station's derived values.
#pragma once

#include "common/SiteParams.h"
#include "model/DailySummary.h"
#include "model/RadiationBalance.h"

namespace kova {

struct ModelConstants {
    float pi = 0.0f;               // 4 arctan 1, as a single: 3.1415927
    float solarConstant = 0.0f;    // Gsc [MJ m-2 min-1]
    float stefanBoltzmann = 0.0f;  // sigma [MJ m-2 h-1 K-4]
};

// Sets the constants and gives the cloudiness carry and the day's account
// their start values. The very first step of a run.
void initModel(ModelConstants& constants, ModelCarry& carry, DayAccumulator& day);

// The station's mean pressure and its latitude in radians, from the header's
// latitude and elevation. A station above about 45,077 m is an illegal function
// call (5); a pressure beyond the single range an overflow (6).
void deriveSiteValues(SiteParams& site, const ModelConstants& constants);

}  // namespace kova
