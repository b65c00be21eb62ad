// The entries of kova's layout module (kova-layout.so), the part of kova
// that links the TOML reader and the tz database. The program loads it with
// dlopen only when a layout is given, so that every other run needs only
// the C and C++ runtimes. Module and program are built together, of the
// same sources and compiler: C++ values cross the boundary.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "input/layout/DescribedCheck.h"
#include "input/layout/DescribedSource.h"

namespace kova {

// A layout as the faces hold it: only the module knows its type, so that
// nothing of the module's own code (its type information included) is needed
// outside it.
struct LoadedLayout {
    std::shared_ptr<const SourceOpener> layout;  // none when there are faults
    bool stationTable = false;                   // a file may hold several stations
    std::vector<std::string> faults;
};

// `layout` is a LoadedLayout's.
struct LayoutEntries {
    LoadedLayout (*readLayout)(const std::string& path);
    DataFileSurvey (*surveyFile)(const SourceOpener& layout, const std::string& path);
    DescribedFindings (*checkFile)(const SourceOpener& layout, const std::string& path, DescribedHourWatch* watch);
};

inline constexpr const char* layoutEntriesName = "kova_layout_entries";
using LayoutEntriesFunction = const LayoutEntries*();

}  // namespace kova
