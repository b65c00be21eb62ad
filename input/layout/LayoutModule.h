// The entries of kova's layout module (kova-layout.so), the part of kova
// that links the TOML reader and the tz database. The program loads it with
// dlopen only when a layout is given, so that every other run needs only
// the C and C++ runtimes. Module and program are built together, of the
// same sources and compiler: C++ values cross the boundary.
#pragma once

#include <string>

#include "input/layout/DescribedCheck.h"
#include "input/layout/DescribedSource.h"

namespace kova {

struct LayoutEntries {
    DescribedLayoutReading (*readLayout)(const std::string& path);
    DataFileSurvey (*surveyFile)(const DescribedLayout& layout, const std::string& path);
    DescribedFindings (*checkFile)(const DescribedLayout& layout, const std::string& path);
};

inline constexpr const char* layoutEntriesName = "kova_layout_entries";
using LayoutEntriesFunction = const LayoutEntries*();

}  // namespace kova
