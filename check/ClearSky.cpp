#include "check/ClearSky.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kova {
namespace {

constexpr long double pi = std::numbers::pi_v<long double>;
constexpr long double twoPi = 2.0L * pi;
constexpr long double halfHour = pi / 24.0L;         // rad, half an hour of the sun's course
constexpr long double megajoulesPerWattHour = 0.0036L;  // MJ m-2 h-1 per W m-2

// The hour angle brought into -pi to pi [rad].
long double withinOneTurn(long double omega) { return std::remainder(omega, twoPi); }

// The integral over [low, high] of the sine of the altitude, a + b cos w, dw.
long double sineIntegral(long double a, long double b, long double low, long double high) {
    return a * (high - low) + b * (std::sin(high) - std::sin(low));
}

}  // namespace

SunOfDay computeSunOfDay(float latitudeRad, float declination) {
    SunOfDay day;
    day.latitudeRad = latitudeRad;
    day.declination = declination;
    const long double latitude = latitudeRad;
    const long double delta = declination;
    day.a = std::sin(latitude) * std::sin(delta);
    day.b = std::cos(latitude) * std::cos(delta);
    if (day.b != 0.0L) {
        day.sunset = std::acos(std::clamp(-day.a / day.b, -1.0L, 1.0L));
    } else {
        day.sunset = day.a > 0.0L ? pi : 0.0L;
    }
    return day;
}

ClearSkyHour computeClearSkyHour(const SolarGeometry& sun, const SiteParams& site, const ModelConstants& constants,
                                 SunOfDay& day) {
    if (day.latitudeRad != site.latitudeRad || day.declination != sun.declination) {
        day = computeSunOfDay(site.latitudeRad, sun.declination);
    }
    const long double a = day.a;
    const long double b = day.b;
    const long double sunset = day.sunset;
    const long double omega = withinOneTurn(sun.hourAngle);
    const long double start = omega - halfHour;  // w1
    const long double end = omega + halfHour;    // w2

    // The hour's sunlit part: its ends clipped to sunrise and sunset, in the
    // turn the hour lies in and the turns on either side (an hour that spans
    // midnight under the midnight sun).
    long double bracket = 0.0L;
    for (const long double turn : {-twoPi, 0.0L, twoPi}) {
        long double low = 0.0L;
        long double high = 0.0L;
        if (b >= 0.0L) {
            low = turn - sunset;
            high = turn + sunset;
        } else {
            low = turn + sunset;
            high = turn + twoPi - sunset;
        }
        const long double from = std::max(low, start);
        const long double to = std::min(high, end);
        if (to > from) bracket += sineIntegral(a, b, from, to);
    }
    ClearSkyHour hour;
    // Ra = 12 x 60 / pi x Gsc x dr x bracket
    hour.extraterrestrial = 12.0L * 60.0L / pi * static_cast<long double>(constants.solarConstant) *
                            static_cast<long double>(sun.inverseDistance) * std::max(bracket, 0.0L);
    // Rso = (0.75 + 2e-5 z) Ra
    const long double transmittance = 0.75L + 2.0e-5L * static_cast<long double>(site.elevation);
    hour.clearSky = transmittance * hour.extraterrestrial / megajoulesPerWattHour;
    return hour;
}

}  // namespace kova
