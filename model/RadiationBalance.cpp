#include "model/RadiationBalance.h"

#include "common/Numeric.h"
#include "model/Coefficients.h"
#include "model/SiteConstants.h"
#include "model/SolarGeometry.h"

namespace kova {

namespace {

// e(T) = 0.6108 exp(17.27 T / (T + 237.3)) [kPa]; the quotient comes before the
// factor 17.27.
float saturationVapourPressure(float temperature) {
    namespace k = coefficient;
    const Ext T = temperature;
    const Ext a = divide(T, T + k::magnusOffset) * k::magnusFactor;
    return toSingle(exponential(a) * k::magnusBase);
}

}  // namespace

RadiationBalance computeRadiationBalance(const HourRecord& record, const SolarGeometry& sun,
                                         const SiteParams& site, const ModelConstants& constants,
                                         float horizonAngle, ModelCarry& carry) {
    namespace k = coefficient;
    const bool belowHorizon = sun.altitudeDeg < horizonAngle;
    const Ext T = record[HourRecord::T];
    RadiationBalance r;

    r.rsMJ = toSingle(Ext(record[HourRecord::Rs]) * k::megajoulesPerWattHour);
    r.satVapourPressure = saturationVapourPressure(record[HourRecord::T]);
    r.vapourPressure = saturationVapourPressure(record[HourRecord::Td]);
    // epsilon' = 0.34 - 0.14 sqrt(ea), the root by the general power
    r.netEmissivity = toSingle(k::emissivityIntercept -
                               k::emissivitySlope * power(r.vapourPressure, 0.5L));

    // Rso = (0.75 + 2 x 10^-5 z) Ra, zero while the sun is below the horizon angle
    const Ext elevationGain = power(10, -5) * Ext(site.elevation) * 2 + k::clearSkyIntercept;
    r.clearSky = toSingle(elevationGain * Ext(sun.extraterrestrial));
    if (belowHorizon) {
        r.clearSky = 0.0f;
    }

    // f = 1.35 Rs / Rso - 0.35 within 0.35 to 1; below the horizon angle the
    // cloudiness of the last sunlit hour is carried through the night.
    r.cloudiness = 0.0f;
    if (r.clearSky > 0.0f) {
        r.cloudiness = toSingle(divide(r.rsMJ, r.clearSky) * k::cloudinessScale -
                                Ext(k::cloudinessFloor));
    }
    if (r.cloudiness > k::cloudinessCeiling) {
        r.cloudiness = k::cloudinessCeiling;
    }
    if (r.cloudiness < k::cloudinessFloor) {
        r.cloudiness = k::cloudinessFloor;
    }
    if (belowHorizon) {
        r.cloudiness = carry.cloudinessCarry;
    }
    carry.cloudinessCarry = r.cloudiness;

    // Rns = 0.77 Rs by a positive Rs, else 0
    r.netShortwave = 0.0f;
    if (r.rsMJ > 0.0f) {
        r.netShortwave = toSingle(Ext(r.rsMJ) * k::grassAbsorptance);
    }
    // Rnl = -f epsilon' sigma (T + 273.15)^4, the fourth power by the general power
    r.netLongwave = toSingle(-Ext(r.cloudiness) * power(T + k::kelvinOffset, 4) *
                             Ext(r.netEmissivity) * Ext(constants.stefanBoltzmann));
    r.netRadiation = toSingle(Ext(r.netShortwave) + Ext(r.netLongwave));
    return r;
}

}  // namespace kova
