// The `kova run` command's options, and their reading into BatchSettings.
#pragma once

#include <string>

#include <CLI/CLI.hpp>

#include "batch/BatchSettings.h"

namespace kova {

// Adds the subcommand "run" with its options to `app`; the options fill
// `settings` when the command line is parsed.
CLI::App* addRunCommand(CLI::App& app, BatchSettings& settings);

// Checks what the parser cannot: the horizon angle read as a number from 1 to
// 89 degrees. Gives the problem in one line, or an empty text.
std::string settleHorizon(BatchSettings& settings);

// A chart format that this build cannot write: the problem in one line, or
// an empty text.
std::string settlePlotFormat(const BatchSettings& settings);

// The processors this process may run on, at least 1.
unsigned availableProcessors();

}  // namespace kova
