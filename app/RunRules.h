// The two things the run settles by itself: the names of its three files and
// the horizon angle from the typed answer.
#pragma once

#include <string_view>

#include "common/RunSettings.h"

namespace kova {

// inputFileName, hourlyFileName and dailyFileName from baseName.
void formFileNames(RunSettings& settings);

// The typed answer read as a number and stored as a single; a value from 1 to
// 89 degrees stands, anything else gives the default of 15.
float horizonRule(std::string_view answer);

}  // namespace kova
