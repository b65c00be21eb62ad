// A described weather file's station, settled before anything is read or
// written: the layout file read by kova's layout module, the file's header
// matched and, for a layout with a stations table, the one station picked.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "input/RecordSource.h"

namespace kova {

struct DescribedStation {
    std::shared_ptr<const SourceOpener> layout;
    std::string stationId;  // empty for a layout of one site
};

// Reads the layout at `layoutPath` for the weather file `path`; none for an
// empty `layoutPath` (the fixed layout). A layout file that is missing
// raises FileMissing. Every fault of the layout or of the file's header, a
// module that does not load, a file of several stations without `station`,
// or a `station` the file does not hold, the layout has no table for or no
// layout is given for, raises BadArgument, the faults one a line
// (`FILE:LINE:COL: error: ...`) and the file's station ids listed.
std::optional<DescribedStation> describedStation(const std::string& layoutPath, const std::string& path,
                                                 const std::string& station);

}  // namespace kova
