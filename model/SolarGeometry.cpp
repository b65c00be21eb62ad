#include "model/SolarGeometry.h"

#include "common/Numeric.h"
#include "model/Coefficients.h"
#include "model/SiteConstants.h"

namespace kova {

namespace {

// beta = arcsin x, as arctan(x / sqrt(1 - x^2)); a stored x whose square reaches
// 1 gives 0 [rad].
Ext altitudeFromSine(float sinAltitude) {
    const Ext x = sinAltitude;
    const Ext square = x * x;
    if (square >= 1) {
        return 0;
    }
    return arcTangent(divide(x, squareRoot(1 - square)));
}

}  // namespace

SolarGeometry computeSolarGeometry(const HourRecord& record, const SiteParams& site,
                                   const ModelConstants& constants) {
    const std::int16_t dayNumber = roundToInt16(record[HourRecord::Doy]);
    const std::int16_t hourNumber = roundToInt16(record[HourRecord::Hr]);
    return solarGeometryFromTerms(dayNumber, hourNumber, solarDayTerms(dayNumber, constants),
                                  solarSiteTerms(site), constants);
}

SolarDayTerms solarDayTerms(std::int16_t dayNumber, const ModelConstants& constants) {
    namespace k = coefficient;
    const Ext pi = constants.pi;
    SolarDayTerms day;
    const Ext J = dayNumber;
    // dr = 1 + 0.033 cos(2 pi J / 365)
    day.inverseDistance = toSingle(cosine(divide(J * pi * 2, 365)) * k::orbitEccentricity + 1);
    // delta = 0.409 sin(2 pi J / 365 - 1.39) [rad]
    day.declination =
        toSingle(sine(divide(J * pi * 2, 365) - k::declinationPhase) * k::declinationAmplitude);
    // Sc = 0.1645 sin 2b - 0.1255 cos b - 0.025 sin b, b = 2 pi (J - 81) / 364 [h];
    // J - 81 wraps within 16 bits.
    const Ext K = static_cast<std::int16_t>(dayNumber - 81);
    const Ext s1 = sine(K * pi * k::seasonalDoubleRate) * k::seasonalSine2b;
    const Ext s2 = cosine(divide(K * pi * 2, 364)) * k::seasonalCosineB;
    const Ext s3 = sine(divide(K * pi * 2, 364)) * k::seasonalSineB;
    day.seasonalCorrection = toSingle(s1 - s2 - s3);
    const Ext delta = day.declination;
    day.sinDelta = sine(delta);
    day.cosDelta = cosine(delta);
    return day;
}

SolarSiteTerms solarSiteTerms(const SiteParams& site) {
    namespace k = coefficient;
    SolarSiteTerms station;
    const Ext phi = site.latitudeRad;
    station.sinPhi = sine(phi);
    station.cosPhi = cosine(phi);
    station.longitudeCorrection = (Ext(site.standardMeridian) - Ext(site.longitude)) * k::hoursPerDegree;
    return station;
}

SolarGeometry solarGeometryFromTerms(std::int16_t dayNumber, std::int16_t hourNumber, const SolarDayTerms& day,
                                     const SolarSiteTerms& station, const ModelConstants& constants) {
    namespace k = coefficient;
    const Ext pi = constants.pi;
    SolarGeometry sun;
    sun.dayNumber = dayNumber;
    sun.hourNumber = hourNumber;
    sun.inverseDistance = day.inverseDistance;
    sun.declination = day.declination;
    sun.seasonalCorrection = day.seasonalCorrection;
    // omega = pi / 12 (t + 0.06667 (Lz - Lm) + Sc - 12), t = hour - 0.5 the clock
    // time at the midpoint of the hour [rad]
    const Ext t = Ext(sun.hourNumber) - 0.5L;
    sun.hourAngle =
        toSingle(divide((t + station.longitudeCorrection + Ext(sun.seasonalCorrection) - 12) * pi, 12));
    // omega1, omega2 = omega -+ pi / 24 [rad]
    sun.hourAngleStart = toSingle(Ext(sun.hourAngle) - pi * k::halfHourOfPi);
    sun.hourAngleEnd = toSingle(pi * k::halfHourOfPi + Ext(sun.hourAngle));
    const Ext omega = sun.hourAngle;
    const Ext omega1 = sun.hourAngleStart;
    const Ext omega2 = sun.hourAngleEnd;
    const Ext sinPhi = station.sinPhi;
    const Ext cosPhi = station.cosPhi;
    const Ext sinDelta = day.sinDelta;
    const Ext cosDelta = day.cosDelta;
    // (omega2 - omega1) sin phi sin delta + cos phi cos delta (sin omega2 - sin omega1)
    sun.raBracket = toSingle((omega2 - omega1) * sinPhi * sinDelta +
                             cosPhi * cosDelta * (sine(omega2) - sine(omega1)));
    // Ra = 12 x 60 / pi Gsc dr bracket [MJ m-2 h-1]; negative by night
    sun.extraterrestrial = toSingle(divide(Ext(constants.solarConstant) *
                                               Ext(sun.inverseDistance) * Ext(sun.raBracket),
                                           pi) *
                                    720);
    // sin beta = sin delta sin phi + cos delta cos phi cos omega
    sun.sinAltitude = toSingle(sinDelta * sinPhi + cosDelta * cosPhi * cosine(omega));
    sun.altitude = toSingle(altitudeFromSine(sun.sinAltitude));
    sun.altitudeDeg = toSingle(divide(Ext(sun.altitude), pi) * 180);
    return sun;
}

}  // namespace kova
