// What a chart is drawn from: the station and the run's stored values of each
// day or hour, texts as raw bytes of the PC character set.
#pragma once

#include <string>

namespace kova {

// The size of the daily and hourly charts in px.
inline constexpr double chartWidth = 900;
inline constexpr double chartHeight = 560;

struct ChartStation {
    std::string baseName;    // the weather file's name, raw bytes
    float latitude = 0.0f;   // degrees, north positive
    float longitude = 0.0f;  // degrees, positive west of Greenwich
    float elevation = 0.0f;  // metres above sea level
};

// One closed day.
struct ChartDay {
    std::string dateText;  // the day's date text as read, raw bytes
    std::string isoDate;   // "2003-07-14", empty when the date text reads as no date
    float eto = 0.0f;      // [mm d-1]
    float rs = 0.0f;       // [MJ m-2 d-1]
    float rn = 0.0f;       // [MJ m-2 d-1]
    float g = 0.0f;        // [MJ m-2 d-1]
    float h = 0.0f;        // [MJ m-2 d-1]
    float le = 0.0f;       // [MJ m-2 d-1]
};

// One hourly record.
struct ChartHour {
    std::string dateText;  // the record's date text as read, raw bytes
    std::string isoTime;   // end of the hour, "2003-07-14T13:00", or empty
    float hour = 0.0f;     // clock hour at which the period ends
    float doy = 0.0f;      // day of the year
    float eto = 0.0f;      // [mm h-1]
    float rn = 0.0f;       // [W m-2]
    float g = 0.0f;        // [W m-2]
    float h = 0.0f;        // [W m-2]
    float le = 0.0f;       // [W m-2]
};

}  // namespace kova
