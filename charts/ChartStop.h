// The label of a station's charts when its run stopped before the end of its
// file: "stopped at line 103: error 13, Type mismatch" where the error struck
// at a line of the weather file, "stopped: error 61, Disk full" where it did
// not, "interrupted after record 5000" when a signal stopped the run.
#pragma once

#include "charts/ChartData.h"
#include "station/StationOutcome.h"

namespace kova {

// Empty for a run that reached the end of its file.
ChartStop chartStopOf(const StationOutcome& outcome);

}  // namespace kova
