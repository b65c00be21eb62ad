// The layout module loaded when a layout is first asked for; it stays
// loaded for the program's life.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "input/layout/LayoutModule.h"

namespace kova {

// The module's entries, or null with why in `why`.
const LayoutEntries* layoutEntries(std::string& why);

// A layout file read and every data file's header matched against it, before
// anything is written: the layout once every one of them reads, each file's
// station ids (a stations table's; none for one site), and the faults of all.
struct LayoutSurvey {
    std::string unavailable;                        // why the module does not load; then nothing else
    std::shared_ptr<const SourceOpener> layout;     // none when there are faults
    bool stationTable = false;
    std::vector<std::vector<std::string>> stationIds;  // a file's, in the order given
    std::vector<std::string> faults;
};
LayoutSurvey surveyLayout(const std::string& layoutPath, const std::vector<std::string>& files);

}  // namespace kova
