// One weather file of a batch run, from opening its files to closing them,
// by one worker: the station's run with nothing shown, its outcome recorded.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "batch/StationOutcome.h"
#include "common/RunSettings.h"

namespace kova {

class StationListener;

// What the workers share with whoever watches them.
struct BatchCounters {
    std::atomic<std::uint64_t> records{0};  // records computed, over all files
    std::atomic<std::uint64_t> bytes{0};    // weather file bytes read, over all files
    std::atomic<std::uint64_t> filesDone{0};
};

// The three file names of the weather file `path`, its reports beside it or
// in `outDir`; the base name of the title line is the file's name without ".csv".
RunSettings stationSettings(const std::string& path, const std::string& outDir, float horizonAngle);

// Runs the file to its reports. Between records, and at every read of the
// weather file, a raised `stop` ends the run with the lines written so far. `listener` watches the hours and days.
StationOutcome runStation(const std::string& path, const RunSettings& settings,
                          const std::atomic<bool>& stop, BatchCounters& counters,
                          StationListener* listener = nullptr);

}  // namespace kova
