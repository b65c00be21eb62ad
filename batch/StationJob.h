// One weather file of a batch run, from opening its files to closing them,
// by one worker: the station's run with nothing shown, its outcome recorded.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>

#include "batch/StationExtras.h"
#include "station/StationOutcome.h"
#include "common/RunSettings.h"

namespace kova {

// What the workers share with whoever watches them.
struct BatchCounters {
    std::atomic<std::uint64_t> records{0};  // records computed, over all files
    std::atomic<std::uint64_t> bytes{0};    // weather file bytes read, over all files
    std::atomic<std::uint64_t> filesDone{0};
    std::atomic<std::uint64_t> checking{0};  // files in the checker's pass now
};

// The three file names of the weather file `path`, its reports beside it or
// in `outDir`; the base name of the title line is the file's name without ".csv".
RunSettings stationSettings(const std::string& path, const std::string& outDir, float horizonAngle);

// Runs the file to its reports and to the extra outputs asked for, each
// written under a temporary name and renamed into place when the run has
// ended, also with an error (the lines before it kept). Between records, and
// at every read of the weather file, a raised `stop` ends the run and removes
// its files, leaving those of earlier runs as they were: the outcome then
// counts nothing. An extra file that cannot be created stops the station
// before its reports are touched. `index`, the station's
// place in the batch, keeps its chart's ids apart.
StationProducts runStation(const std::string& path, const RunSettings& settings, const ExtraOutputs& extras,
                           const std::atomic<bool>& stop, BatchCounters& counters, std::size_t index = 0);

}  // namespace kova
