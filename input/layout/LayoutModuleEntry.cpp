// The one symbol the layout module shows: its entries.
#include "input/layout/LayoutModule.h"

namespace kova {
namespace {

LoadedLayout readLayout(const std::string& path) {
    DescribedLayoutReading reading = readDescribedLayout(path);
    LoadedLayout loaded;
    // Must come before the move below, which empties reading.layout.
    loaded.stationTable = reading.layout && reading.layout->hasStationTable();
    loaded.layout = std::move(reading.layout);
    loaded.faults = std::move(reading.faults);
    return loaded;
}

DataFileSurvey surveyFile(const SourceOpener& layout, const std::string& path) {
    // The cast is unchecked: `layout` must be one that this module's readLayout returned.
    return surveyDataFile(static_cast<const DescribedLayout&>(layout), path);
}

DescribedFindings checkFile(const SourceOpener& layout, const std::string& path, DescribedHourWatch* watch) {
    return checkDescribedFile(static_cast<const DescribedLayout&>(layout), path, watch);
}

const LayoutEntries entries{&readLayout, &surveyFile, &checkFile};

}  // namespace
}  // namespace kova

using kova::entries;

// C linkage keeps the name unmangled for dlsym, and default visibility exports it. The pointer is
// good while the module stays loaded.
extern "C" __attribute__((visibility("default"))) const kova::LayoutEntries* kova_layout_entries() {
    return &entries;
}
