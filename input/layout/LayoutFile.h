// The layout file, TOML, read into a Layout.
//
//   [file]     header_rows, delimiter, missing, fill_hours
//   [site]     name, latitude, longitude (east positive), elevation,
//              utc_offset; or stations = "FILE.csv" with [station] column
//   [time]     stamp = {column, format}; or date = {column, format} with
//              hour = {column, format} or hour = "COLUMN"; or year, month,
//              day and hour = "COLUMN"; label = "end" | "start";
//              clock = "standard" | "local" with zone = "Area/City"
//   [columns]  rs, t, u and one of td, rh, ea, each {column, unit, flag}
//              (u also height), and bad_flags
//
// Every key is checked: an unknown key, a value of the wrong type or out of
// its range, an unknown unit, a stamp format that does not fit its use, a
// zone the tz database does not hold, two humidity columns, no time
// columns, each is a fault at its place in the file; all faults are found,
// not only the first.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "input/layout/Layout.h"
#include "input/layout/LayoutFault.h"

namespace kova {

struct LayoutReading {
    Layout layout;  // usable only when there are no faults
    std::vector<LayoutFault> faults;
    bool ok() const noexcept { return faults.empty(); }
};

// `path` names the text in the faults' places.
LayoutReading readLayoutText(std::string_view text, std::string_view path);

// A file that cannot be read is one fault with no place.
LayoutReading readLayoutFile(const std::string& path);

}  // namespace kova
