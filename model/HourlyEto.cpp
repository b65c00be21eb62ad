#include "model/HourlyEto.h"

#include "common/Numeric.h"
#include "model/Coefficients.h"
#include "model/RadiationBalance.h"

namespace kova {

EtoTemperatureTerms etoTemperatureTerms(float temperature, const SiteParams& site) {
    namespace k = coefficient;
    const Ext T = temperature;
    EtoTemperatureTerms terms;
    // lambda = 2.501 - 0.002361 T [MJ kg-1]
    terms.lambda = toSingle(k::latentHeatAtZero - T * k::latentHeatSlope);
    // gamma = 0.00163 P / lambda [kPa degC-1]
    terms.gamma =
        toSingle(divide(Ext(site.pressure), Ext(terms.lambda)) * k::psychrometricFactor);
    // (T + 237.3)^2 by the general power; never fails
    terms.magnusSquare = power(T + k::magnusOffset, 2);
    return terms;
}

HourlyEto computeHourlyEto(HourRecord& record, const RadiationBalance& radiation,
                           const SiteParams& site) {
    return computeHourlyEto(record, radiation, site, coefficient::shortReference);
}

HourlyEto computeHourlyEto(HourRecord& record, const RadiationBalance& radiation,
                           const SiteParams& site, const ReferenceCoefficients& reference) {
    return hourlyEtoFromTerms(record, radiation, etoTemperatureTerms(record[HourRecord::T], site),
                              reference);
}

HourlyEto hourlyEtoFromTerms(HourRecord& record, const RadiationBalance& radiation,
                             const EtoTemperatureTerms& terms, const ReferenceCoefficients& reference) {
    namespace k = coefficient;
    const Ext T = record[HourRecord::T];
    const Ext U = record[HourRecord::U];
    const Ext Rn = radiation.netRadiation;
    const Ext es = radiation.satVapourPressure;
    const Ext ea = radiation.vapourPressure;
    const bool night = radiation.netRadiation <= 0.0f;
    HourlyEto h;

    h.lambda = terms.lambda;
    h.gamma = terms.gamma;
    // rs by day, or by night when Rn <= 0 [s m-1]: 50 and 200 for the grass
    h.surfaceResistance = night ? reference.nightSurfaceResistance : reference.daySurfaceResistance;
    // ra = raWind / max(U, 0.5) [s m-1]: 208 / U for the grass, 416 when calm
    const Ext raWind = reference.raWind;
    const Ext raWindSpeed = record[HourRecord::U] > k::calmWind ? U : Ext(k::calmWind);
    h.aerodynamicResistance = toSingle(divide(raWind, raWindSpeed));
    // gamma* = gamma (1 + rs / ra) [kPa degC-1]
    h.gammaStar = toSingle((divide(Ext(h.surfaceResistance), Ext(h.aerodynamicResistance)) + 1) *
                           Ext(h.gamma));
    // Delta = 4099 es / (T + 237.3)^2 [kPa degC-1]
    h.slope = toSingle(divide(es, terms.magnusSquare) * 4099);
    // G = 0.1 Rn by day, 0.5 Rn by night for the grass [MJ m-2 h-1]
    h.soilHeatFlux =
        toSingle(Rn * (night ? reference.nightSoilHeatFraction : reference.daySoilHeatFraction));

    const Ext lambda = h.lambda;
    const Ext gamma = h.gamma;
    const Ext slope = h.slope;
    const Ext gammaStar = h.gammaStar;
    const Ext G = h.soilHeatFlux;
    // Delta (Rn - G) / (lambda (Delta + gamma*)) [mm h-1]
    h.radiationTerm = toSingle(divide(Rn - G, (slope + gammaStar) * lambda) * slope);
    // gamma Cn / (T + 273) U (es - ea) / (Delta + gamma*) [mm h-1]; U as measured,
    // Cn 37 for the grass
    h.aerodynamicTerm = toSingle(divide(es - ea, (T + 273) * (slope + gammaStar)) * gamma * U *
                                 reference.windCoefficient);
    h.eto = toSingle(Ext(h.radiationTerm) + Ext(h.aerodynamicTerm));

    // LE = lambda ETo, H = Rn - G - LE [MJ m-2 h-1]
    h.latentHeatFlux = toSingle(Ext(h.eto) * lambda);
    h.sensibleHeatFlux = toSingle(Rn - G - Ext(h.latentHeatFlux));

    // The same fluxes in W m-2; H from the other three W m-2 values.
    h.latentHeatFluxW = toSingle(divide(Ext(h.latentHeatFlux), k::megajoulesPerWattHour));
    h.netRadiationW = toSingle(divide(Rn, k::megajoulesPerWattHour));
    h.soilHeatFluxW = toSingle(divide(G, k::megajoulesPerWattHour));
    h.sensibleHeatFluxW = toSingle(Ext(h.netRadiationW) - Ext(h.soilHeatFluxW) -
                                   Ext(h.latentHeatFluxW));

    record[HourRecord::Rn] = h.netRadiationW;
    record[HourRecord::G] = h.soilHeatFluxW;
    record[HourRecord::H] = h.sensibleHeatFluxW;
    record[HourRecord::Le] = h.latentHeatFluxW;
    record[HourRecord::Eto] = h.eto;
    return h;
}

}  // namespace kova
