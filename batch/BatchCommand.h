// `kova run`: every named weather file run to its reports, several at once,
// then the summary.
#pragma once

#include "batch/BatchSettings.h"

namespace kova {

// Gives the exit status: 0 when every file ended normally, 1 when any
// failed, 2 for a usage error (nothing touched), 128 + the signal when
// SIGINT, SIGTERM or SIGHUP stopped the run.
int runBatch(BatchSettings settings);

}  // namespace kova
