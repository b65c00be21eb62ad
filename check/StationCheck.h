// The checker of one weather file: it reads the file through the run's own
// reader, item by item, with the same scanner and the same conversions, and
// steps the run's station model over each record, so that what it says about
// items, lines, numbers and errors is what the run will do. It streams: its memory does not
// grow with the file's length.
#pragma once

#include <string>

#include "check/FindingSink.h"
#include "common/DefaultHorizon.h"
#include "common/Reference.h"
#include "input/ByteSource.h"

namespace kova {

struct CheckOptions {
    // The horizon angle of the run the file is checked for [degrees]; it
    // decides which hours the model takes as night.
    float horizonAngle = defaultHorizonAngle;
    // The reference surface of that run; only the numbers it computes differ.
    Reference reference = Reference::Short;
};

// The file's bytes from `source`.
FileFindings checkStation(ByteSource& source, const CheckOptions& options = {});

// The file of that name; a file that cannot be opened is a finding.
FileFindings checkStationFile(const std::string& path, const CheckOptions& options = {});

}  // namespace kova
