// `kova run`: every named weather file run to its reports, several at once,
// then the summary.
#pragma once

#include "batch/BatchSettings.h"

namespace kova {

// Gives the exit status: 0 when every file ended normally, 1 when any
// failed or another run was writing into a directory of this one (nothing
// touched), 2 for a usage error (nothing touched, an output over an input or
// another output among them), 128 + the signal when SIGINT, SIGTERM or
// SIGHUP stopped the run (every earlier output kept).
int runBatch(BatchSettings settings);

}  // namespace kova
