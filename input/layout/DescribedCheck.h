// What the checker finds in a described file: every row that does not read
// (a row with too few columns, a stamp that does not read, an hour out of
// order or repeated, a value the model cannot hold) at its line and column;
// every gap in a station's hours; and, per station, the values of each
// quantity filled in and still missing.
#pragma once

#include <array>
#include <cstdint>
#include <string>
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

struct DescribedFindings {
    std::vector<std::string> faults;  // the header's against the layout, or a file that cannot be read
    std::vector<DescribedFinding> findings;  // in line order, then the stations' counts
};

DescribedFindings checkDescribedFile(const DescribedLayout& layout, const std::string& path);

}  // namespace kova
