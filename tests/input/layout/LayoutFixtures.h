// A CIMIS-like layout and header for the row tests.
#pragma once

#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "input/layout/CsvRows.h"
#include "input/layout/LayoutFile.h"

namespace kova::testing {

// The name qc follows every measured column, so it cannot single out one flag column. The layout
// below picks each flag by its place instead, with `flag = "next"`.
inline constexpr std::string_view cimisHeader =
    "Stn Id,Stn Name,CIMIS Region,Date,Hour (PST),Jul,ETo (mm),qc,Precip (mm),qc,Sol Rad (W/sq.m),qc,"
    "Air Temp (C),qc,Rel Hum (%),qc,Dew Point (C),qc,Wind Speed (m/s),qc,PM ETo (mm),qc";

// [time] and [columns] of a CIMIS hourly export; `humidity` is the line of
// td, rh or ea.
inline std::string cimisLayoutText(std::string_view humidity = R"~(td = { column = "Dew Point (C)", unit = "C", flag = "next" })~",
                                   std::string_view extra = "") {
    // `extra` lands after `missing` while [file] is still the open table, so a test can pass
    // further [file] keys or start a table of its own. `humidity` falls among the [columns]
    // entries.
    return std::string(R"~([file]
missing = ["", "--"]
)~") + std::string(extra) +
           R"~(
[site]
latitude = 33.5957
longitude = -116.1581
elevation = -45.7
utc_offset = -8

[time]
date = { column = "Date", format = "%m/%d/%Y" }
hour = { column = "Hour (PST)", format = "%H%M" }

[columns]
rs = { column = "Sol Rad (W/sq.m)", unit = "W/m2", flag = "next" }
t  = { column = "Air Temp (C)", unit = "C", flag = "next" }
)~" + std::string(humidity) +
           R"~(
u  = { column = "Wind Speed (m/s)", unit = "m/s", flag = "next" }
bad_flags = ["M", "R"]
)~";
}

// The check does not end the test, so a text with faults still hands back whatever layout was
// read, after its first fault has been shown.
inline Layout readTestLayout(const std::string& text) {
    LayoutReading reading = readLayoutText(text, "test.toml");
    EXPECT_TRUE(reading.ok()) << (reading.faults.empty() ? "" : reading.faults[0].message);
    return std::move(reading.layout);
}

// A result that tests true from splitCsvRow means a fault. The separator is fixed to a comma,
// which suits cimisHeader.
inline CsvRow splitRow(std::string_view line, std::uint64_t lineNumber = 1) {
    CsvRow row;
    EXPECT_FALSE(splitCsvRow(line, lineNumber, ',', row));
    return row;
}

}  // namespace kova::testing
