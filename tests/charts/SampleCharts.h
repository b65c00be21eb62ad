// Made-up days and hours for the chart tests, with the values given.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "charts/ChartData.h"

namespace kova::test {

inline const ChartStation northFarm{"northfarm", 42.55f, 114.35f, 1195.0f, {}};

// "2003-07-01" and the days after it.
inline std::string isoDay(std::size_t day) {
    static constexpr int monthLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int year = 2003;
    int month = 7;
    int left = static_cast<int>(day % 100000);
    for (;;) {
        const int length = monthLengths[month - 1] + (month == 2 && year % 4 == 0 ? 1 : 0);
        if (left < length) break;
        left -= length;
        if (++month == 13) {
            month = 1;
            ++year;
        }
    }
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year % 10000, month, left + 1);
    return text;
}

struct DayValues {
    float eto, rs, rn, g, h, le;
};

inline std::vector<ChartDay> daysOf(const std::vector<DayValues>& values) {
    std::vector<ChartDay> days;
    for (std::size_t index = 0; index < values.size(); ++index) {
        const DayValues& v = values[index];
        days.push_back({" 7/14/2003", isoDay(index), v.eto, v.rs, v.rn, v.g, v.h, v.le});
    }
    return days;
}

// `count` days of 24 hours; hour i has ETo i / 1000 and fluxes of a plain
// diurnal shape, so that a point's value tells which hour it is.
inline std::vector<ChartHour> hoursOf(std::size_t count, std::vector<std::size_t>& dayEnds) {
    std::vector<ChartHour> hours;
    for (std::size_t day = 0; day < count; ++day) {
        for (int hour = 1; hour <= 24; ++hour) {
            const float sun = hour > 6 && hour < 20 ? static_cast<float>(7 - std::abs(hour - 13)) : 0.0f;
            // Hour 24 ends at midnight, the start of the next day.
            char time[8];
            std::snprintf(time, sizeof time, "T%02d:00", hour % 24);
            hours.push_back({" 7/14/2003", isoDay(hour == 24 ? day + 1 : day) + time,
                             static_cast<float>(hour), 182.0f + day, static_cast<float>(hours.size()) / 1000,
                             90 * sun - 60, 9 * sun - 20, 15 * sun - 30, 60 * sun - 10});
        }
        dayEnds.push_back(hours.size());
    }
    return hours;
}

}  // namespace kova::test
