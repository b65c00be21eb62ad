// What a chart is drawn from: the station and the run's stored values of each
// day or hour, texts as raw bytes of the PC character set. A chart names the
// evapotranspiration for the station's reference: ETo, or for the tall one
// "ETr (tall reference)" (report/ReferenceWords.h).
#pragma once

#include <cstdint>
#include <string>

#include "common/Reference.h"

namespace kova {

// The size of the daily and hourly charts in px.
inline constexpr double chartWidth = 900;
inline constexpr double chartHeight = 560;

struct ChartStation {
    std::string baseName;    // the weather file's name, raw bytes
    float latitude = 0.0f;   // degrees, north positive
    float longitude = 0.0f;  // degrees, positive west of Greenwich
    float elevation = 0.0f;  // metres above sea level
    std::string siteName;    // the station's name from the site header, raw bytes; may be empty
    Reference reference = Reference::Short;  // the surface the run's evapotranspiration is for
};

// Where the run stopped before the end of its file, for the charts to mark:
// "stopped at line 103: error 13, Type mismatch". Empty when it ran to the end.
struct ChartStop {
    std::string labelUtf8;
    bool stopped() const noexcept { return !labelUtf8.empty(); }
};

// One closed day.
struct ChartDay {
    std::string dateText;  // the day's date text as read, raw bytes
    std::string isoDate;   // "2003-07-14", empty when the date text reads as no date
    float eto = 0.0f;      // [mm d-1], ETo or, of the tall reference, ETr
    float rs = 0.0f;       // [MJ m-2 d-1]
    float rn = 0.0f;       // [MJ m-2 d-1]
    float g = 0.0f;        // [MJ m-2 d-1]
    float h = 0.0f;        // [MJ m-2 d-1]
    float le = 0.0f;       // [MJ m-2 d-1]
};

// Closed days gathered into one bar of a long daily chart: a calendar month
// (or, over many decades, a run of months). The sums are drawing numbers of
// the days' stored values, added in extended precision.
struct ChartPeriod {
    std::string firstIsoDate;  // the first day's ISO date, or empty
    std::string firstDateText; // the first day's date text, raw bytes
    std::string lastIsoDate;   // the same of the last day
    std::string lastDateText;
    std::int32_t month = -1;   // the first day's months since year 0 (year * 12 + month - 1), -1 for none
    std::uint64_t days = 0;    // closed days in the period
    long double eto = 0;       // [mm] summed over the days
    long double rs = 0;        // [MJ m-2] summed; divided by `days` it is the mean day
    long double rn = 0;        // [MJ m-2] summed
    long double g = 0;
    long double h = 0;
    long double le = 0;
    ChartDay highest;          // the day of the highest ETo
};

// One hourly record.
struct ChartHour {
    std::string dateText;  // the record's date text as read, raw bytes
    std::string isoTime;   // end of the hour, "2003-07-14T13:00", or empty
    float hour = 0.0f;     // clock hour at which the period ends
    float doy = 0.0f;      // day of the year
    float eto = 0.0f;      // [mm h-1], ETo or ETr as eto of ChartDay
    float rn = 0.0f;       // [W m-2]
    float g = 0.0f;        // [W m-2]
    float h = 0.0f;        // [W m-2]
    float le = 0.0f;       // [W m-2]
};

}  // namespace kova
