// A layout's stations table: a CSV file with a header row naming the
// columns id, name, latitude, longitude (east positive), elevation and
// utc_offset, in any order, and optionally wind_height; one row per station.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kova {

// A station's place as the layout gives it.
struct StationPlace {
    std::string id;  // empty for a layout of one site
    std::string name;
    double latitude = 0.0;   // degrees, north positive
    double longitude = 0.0;  // degrees, east positive
    double elevation = 0.0;  // m
    double utcOffset = 0.0;  // hours
    std::optional<double> windHeight;  // m; none: the layout's
};

struct StationTableReading {
    std::vector<StationPlace> stations;
    // `FILE:LINE:COL: error: MESSAGE`: a missing column, a number that does
    // not read, an id given twice, a file that cannot be read.
    std::vector<std::string> faults;
};

StationTableReading readStationTable(const std::string& path);

}  // namespace kova
