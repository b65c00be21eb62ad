// A weather file's stored values, hour by hour and day by day, from the same
// run that writes its reports: every number that a report line shows, as
// the single the run stores, never rounded.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kova/Errors.h"
#include "kova/Horizon.h"
#include "kova/Site.h"

namespace kova {

// An ISO 8601 time in the station's standard time, as text: an hour's end
// ("2003-07-14T13:00"; hour 24 is T00:00 of the next day) or a day
// ("2003-07-14"); empty when the date field does not read as a date.
struct TimeText {
    std::array<char, 16> chars{};
    std::uint8_t length = 0;

    std::string_view view() const noexcept { return {chars.data(), length}; }
};

// One line of the hourly report: the eight values read, the five computed.
// One member for each column of the hourly tidy file, in its order, but for
// the file's name (StationValues::name); the build checks them against the
// engine's table of columns.
struct StationHour {
    std::uint32_t date = 0;  // the date field: an index into StationValues::dates
    TimeText time;           // the end of the hour
    float station = 0.0f;    // Sta, the station number
    float hour = 0.0f;       // Hr, the clock hour at which the hour ends
    float doy = 0.0f;        // DOY, the day of the year as read
    float rs = 0.0f;         // measured solar radiation [W m-2]
    float t = 0.0f;          // air temperature [degC]
    float u = 0.0f;          // wind speed at 2 m [m s-1]
    float td = 0.0f;         // dew-point temperature [degC]
    float rn = 0.0f;         // net radiation [W m-2]
    float g = 0.0f;          // soil heat flux [W m-2]
    float h = 0.0f;          // sensible heat flux [W m-2]
    float le = 0.0f;         // latent heat flux [W m-2]
    float eto = 0.0f;        // reference evapotranspiration, ETo or the tall ETr [mm h-1]
};

// One line of the daily report, dated by the record that closed the day.
// One member for each column of the daily tidy file, in its order, checked
// as StationHour's are.
struct StationDay {
    std::uint32_t date = 0;  // that record's date field: an index into StationValues::dates
    TimeText time;           // its date
    float doy = 0.0f;        // that record's day of the year as read
    float rs = 0.0f;         // solar radiation [MJ m-2 d-1]
    float tx = 0.0f;         // highest hourly air temperature [degC]
    float tn = 0.0f;         // lowest hourly air temperature [degC]
    float u2 = 0.0f;         // the hourly wind speeds summed over 24 [m s-1]
    float td = 0.0f;         // the hourly dew points summed over 24 [degC]
    float rn = 0.0f;         // net radiation [MJ m-2 d-1]
    float g = 0.0f;          // soil heat flux [MJ m-2 d-1]
    float h = 0.0f;          // sensible heat flux [MJ m-2 d-1]
    float le = 0.0f;         // latent heat flux [MJ m-2 d-1]
    float eto = 0.0f;        // reference evapotranspiration (ETo or ETr), the positive hours [mm d-1]
};

struct StationValues {
    std::string reference = "short";     // the reference surface computed: "short" or "tall"
    // The weather file's base name, as its reports are named: the tidy
    // files' column "name", the same for every hour and day.
    std::string name;
    std::optional<StationSite> site;     // none when the site header could not be read
    // The date fields as read (8-bit PC text), each once where it follows a
    // different one.
    std::vector<std::string> dates;
    std::vector<StationHour> hours;      // one per line of the hourly report
    std::vector<StationDay> days;        // one per line of the daily report
    // How the run ended when not normally; the hours and days are then those
    // before the error, as in the reports.
    std::optional<StationError> error;
};

// Runs the weather file at `path` as `kova run` does, keeping its values
// instead of writing reports. Raises FileMissing when there is no file and
// BadArgument for a horizon outside the rule of RunOptions::horizon, before
// anything is read, as it does for a `reference` other than "short" (the
// grass, ETo) or "tall" (alfalfa, ETr); whatever happens in the run itself
// is in `error`. A raised `stop`, when given (by another thread), ends the
// run between records or at a read of the file, with the values computed so
// far.
//
// With `layout`, the path of a layout file, the weather file is read as
// that layout describes it (`kova run --layout`): an hour lacking a value
// holds NaN in its place and in every value computed from it, and a day of
// fewer than 24 hours of values NaN for its ten values. A layout file that
// is missing raises FileMissing; a fault of the layout or of the weather
// file's header raises BadArgument with each fault's line and column, as
// `kova run --layout` tells them. For a layout with a stations table,
// `station` picks the station of a file holding several (its values are
// named NAME-ID); without it a file of several stations raises BadArgument
// listing their ids, as does a station the file lacks.
StationValues computeFile(const std::string& path, double horizon = defaultHorizon,
                          const std::string& reference = "short", const std::atomic<bool>* stop = nullptr,
                          const std::string& layout = {}, const std::string& station = {});

}  // namespace kova
