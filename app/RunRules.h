// The two things the run settles by itself: the names of its three files and
// the horizon angle from the typed answer.
#pragma once

#include <string_view>

#include "common/RunSettings.h"

namespace kova {

// inputFileName, hourlyFileName and dailyFileName from baseName: the base
// name with ".csv", ".hly" and ".dly". When BASE.csv does not exist and
// exactly one BASE with ".csv" in other letter case does (BASE.CSV), the
// weather file is that one; the reports keep their lower-case extensions.
void formFileNames(RunSettings& settings);

// The typed answer read as a number and stored as a single; a value from 1 to
// 89 degrees stands, anything else gives the default of 15.
float horizonRule(std::string_view answer);

}  // namespace kova
