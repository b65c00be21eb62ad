// A year of hourly weather with a plain diurnal and seasonal cycle, from whole
// numbers only, so that every value is one correctly rounded division.
#pragma once

#include <cstdlib>

#include "HourChain.h"

namespace kova::test {

// Day 1 to 365, hour 1 to 24 (the hour ends at this clock hour).
inline Weather syntheticHour(int day, int hour) {
    // Solar radiation [W m-2] of a clear midsummer day, by hour.
    static constexpr int clearSky[24] = {0,   0,   0,   0,   5,   60,  180, 330,
                                         480, 610, 710, 770, 790, 760, 690, 580,
                                         440, 290, 140, 30,  2,   0,   0,   0};
    // Temperature [0.1 degC] above the day's minimum, by hour.
    static constexpr int warming[24] = {10,  5,   0,   0,   0,   5,   20,  45,
                                        75,  105, 130, 150, 165, 175, 180, 175,
                                        160, 135, 105, 80,  60,  40,  25,  15};
    const int winter = std::abs((day + 10) % 365 - 182);  // 0 at midsummer, 182 at midwinter
    const int cloud = (day * 37 + hour * 11) % 100;       // 0 to 99 [%]
    const int rs = clearSky[hour - 1] * (1000 - 3 * winter) / 1000 * (130 - cloud) / 130;
    const int t = 220 - winter + warming[hour - 1];         // [0.1 degC]
    const int td = t - 20 - (day * 13 + hour * 5) % 80;     // [0.1 degC]
    const int u = (day * 7 + hour * 3) % 50 + 1;            // [0.1 m s-1]
    return {static_cast<float>(day),    static_cast<float>(hour), static_cast<float>(rs),
            static_cast<float>(t) / 10, static_cast<float>(u) / 10, static_cast<float>(td) / 10};
}

}  // namespace kova::test
