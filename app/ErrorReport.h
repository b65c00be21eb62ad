// How a run that met an error, or was broken off, shows it and ends.
#pragma once

#include "station/RunSteps.h"
#include "common/RunError.h"

namespace kova {

class Console;
class StationRun;

// The report of an error met outside the record loop (or inside its
// handler): the message, the part of the run and the address, the files
// closed, and, at a terminal, "Hit any key to return to system". Gives the
// exit status, 255.
int errorReport(Console& console, StationRun& run, const RunError& error, RunSection section,
                RunStep step);

// The end of a question broken off with Ctrl+C, after "*Break*": the files
// closed and, at a terminal, the same key wait as the error report. Gives the
// exit status, 0.
int endAfterBreak(Console& console, StationRun& run);

}  // namespace kova
