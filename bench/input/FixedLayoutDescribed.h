// The fixed layout's record fields as a layout file describes them: the
// [time] and [columns] tables that end a layout of the fixed layout's own
// numbers (hour-ending standard time, W/m2, degC, m/s at 2 m, dew point),
// for the generator's stations read as described files.
#pragma once

#include <string>
#include <string_view>

namespace kova {

inline constexpr std::string_view fixedLayoutTables = R"([time]
date = { column = "CalDate", format = "%m/%d/%Y" }
hour = "Hr"
[columns]
rs = { column = "Rs", unit = "W/m2" }
t = { column = "T", unit = "C" }
u = { column = "U", unit = "m/s" }
td = { column = "Td", unit = "C" }
)";

// A layout file: `head` (its [file], [site] or [station] tables), then the
// fixed layout's record fields.
inline std::string fixedLayoutDescribed(std::string_view head) {
    return std::string(head) + std::string(fixedLayoutTables);
}

}  // namespace kova
