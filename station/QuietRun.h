// A station's run taken through without a question or a screen, from the
// model's start to its closing: for the library, and for whoever holds the
// run's own reading and model to something else (the checker's tests).
#pragma once

#include <atomic>
#include <memory>
#include <optional>

#include "common/RunError.h"
#include "common/RunSettings.h"
#include "input/RecordSource.h"
#include "station/ErrorPlace.h"
#include "station/RunSteps.h"
#include "station/StationOutput.h"
#include "station/StationRun.h"

namespace kova {

// The error that ended a run, and where it struck.
struct RunFailure {
    RunError error;
    ErrorPlace place;
};

// Runs `run` to its end over `source`, or over the weather file the settings
// name when none is given, telling `outputs`; the horizon angle is the
// settings'. An error ends the run with everything closed quietly; memory
// running out is error 14, as elsewhere. A raised `stop`, when given, ends
// the run between records or at a read of the weather file, closed quietly,
// with no failure.
std::optional<RunFailure> runQuietly(StationRun& run, RunPosition& position, const RunSettings& settings,
                                     StationOutputs outputs, std::unique_ptr<RecordSource> source = nullptr,
                                     const std::atomic<bool>* stop = nullptr);

}  // namespace kova
