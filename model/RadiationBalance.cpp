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

AirTemperatureTerms airTemperatureTerms(float temperature) {
    namespace k = coefficient;
    AirTemperatureTerms air;
    air.satVapourPressure = saturationVapourPressure(temperature);
    // (T + 273.15)^4 by the general power [K^4]
    air.kelvinFourthPower = power(Ext(temperature) + k::kelvinOffset, 4);
    return air;
}

DewPointTerms dewPointTerms(float dewPoint) {
    namespace k = coefficient;
    DewPointTerms dew;
    dew.vapourPressure = saturationVapourPressure(dewPoint);
    // epsilon' = 0.34 - 0.14 sqrt(ea), the root by the general power
    dew.netEmissivity = toSingle(k::emissivityIntercept -
                                 k::emissivitySlope * power(dew.vapourPressure, 0.5L));
    return dew;
}

Ext clearSkyFactor(const SiteParams& site) {
    // 0.75 + 2 x 10^-5 z, the power by the general power
    return power(10, -5) * Ext(site.elevation) * 2 + coefficient::clearSkyIntercept;
}

RadiationBalance computeRadiationBalance(const HourRecord& record, const SolarGeometry& sun,
                                         const SiteParams& site, const ModelConstants& constants,
                                         float horizonAngle, ModelCarry& carry) {
    // The vapour pressure of the air comes before that of the dew point, as
    // either may fail.
    const AirTemperatureTerms air = airTemperatureTerms(record[HourRecord::T]);
    const DewPointTerms dew = dewPointTerms(record[HourRecord::Td]);
    return radiationBalanceFromTerms(record, sun, air, dew, clearSkyFactor(site), constants,
                                     horizonAngle, carry);
}

RadiationBalance radiationBalanceFromTerms(const HourRecord& record, const SolarGeometry& sun,
                                           const AirTemperatureTerms& air,
                                           const DewPointTerms& dew, Ext clearSkyFactor,
                                           const ModelConstants& constants, float horizonAngle,
                                           ModelCarry& carry) {
    namespace k = coefficient;
    const bool belowHorizon = sun.altitudeDeg < horizonAngle;
    RadiationBalance r;

    r.rsMJ = toSingle(Ext(record[HourRecord::Rs]) * k::megajoulesPerWattHour);
    r.satVapourPressure = air.satVapourPressure;
    r.vapourPressure = dew.vapourPressure;
    r.netEmissivity = dew.netEmissivity;

    // Rso = (0.75 + 2 x 10^-5 z) Ra, zero while the sun is below the horizon angle
    r.clearSky = toSingle(clearSkyFactor * Ext(sun.extraterrestrial));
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
    // Rnl = -f epsilon' sigma (T + 273.15)^4
    r.netLongwave = toSingle(-Ext(r.cloudiness) * air.kelvinFourthPower *
                             Ext(r.netEmissivity) * Ext(constants.stefanBoltzmann));
    r.netRadiation = toSingle(Ext(r.netShortwave) + Ext(r.netLongwave));
    return r;
}

}  // namespace kova
