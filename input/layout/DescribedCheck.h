// What the checker finds in a described file: every row that does not read
// (a row with too few columns, a stamp that does not read, an hour out of
// order or repeated, a value the model cannot hold) at its line and column;
// every gap in a station's hours; and, per station, the values of each
// quantity filled in and still missing. Each station's hours go on to a
// watch, which checks their values as the fixed layout's records are.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "input/layout/DescribedSource.h"

namespace kova {

struct DescribedFinding {
    std::uint64_t line = 0;
    std::uint32_t column = 0;  // 0 for the whole line
    std::string severity;      // "error", "warning", "note"
    std::string code;          // short-row, bad-stamp, hour-order, repeated-hour, bad-value, hour-gap, value-counts
    std::string message;
};

// Findings of a code that were counted but not kept.
struct DescribedOmitted {
    std::string severity;
    std::string code;
    std::uint64_t count = 0;
};

struct DescribedFindings {
    std::vector<std::string> faults;  // the header's against the layout, or a file that cannot be read
    std::vector<DescribedFinding> findings;  // in line order, then the stations' counts
    std::vector<DescribedOmitted> omitted;
};

// Whoever checks the values of the hours: each station's site once, before
// its first hour, then its hours in time order as the run takes them, the
// absent ones and the filled values included, each value at its field.
class DescribedHourWatch {
public:
    virtual ~DescribedHourWatch() = default;
    // `site` as the run takes it (siteOf); `line` is the station's first row's.
    virtual void station(std::string_view id, const SiteParams& site, std::uint64_t line) = 0;
    virtual void hour(std::string_view id, const FilledHour& hour) = 0;

protected:
    DescribedHourWatch() = default;
    DescribedHourWatch(const DescribedHourWatch&) = default;
    DescribedHourWatch& operator=(const DescribedHourWatch&) = default;
};

// `watch`, when given, is handed every station's site and hours.
DescribedFindings checkDescribedFile(const DescribedLayout& layout, const std::string& path,
                                     DescribedHourWatch* watch = nullptr);

}  // namespace kova
