// The `kova run` command's options, and their reading into BatchSettings.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "batch/BatchSettings.h"

namespace kova {

// Adds the subcommand "run" with its options to `app`; the options fill
// `settings` when the command line is parsed.
CLI::App* addRunCommand(CLI::App& app, BatchSettings& settings);

// The arguments of `kova run` after its first "--", taken out of the command
// line (`argc` is cut before the mark): they are weather files whatever they
// look like ("-j.csv"), which the parser would not take once a weather file
// came before the mark.
std::vector<std::string> takePathsAfterMark(int& argc, char** argv);

// Checks what the parser cannot: the horizon angle read as a number from 1 to
// 89 degrees. Gives the problem in one line, or an empty text.
std::string settleHorizon(BatchSettings& settings);

// A chart format that this build cannot write: the problem in one line, or
// an empty text.
std::string settlePlotFormat(const BatchSettings& settings);

// The processors this process may run on, at least 1.
unsigned availableProcessors();

// The most workers a run has, whatever -j asks: more threads than this only
// add memory and open files, with no file run sooner.
inline constexpr unsigned maxWorkers = 256;
// The files one worker may hold open at once, with room to spare: the weather
// file, its two reports, its two tidy files, the file read again for an
// error's place.
inline constexpr unsigned filesPerWorker = 8;
// Open files kept for the rest of the run: the standard streams, the summary
// file, the page, what the libraries open.
inline constexpr unsigned filesKeptBack = 32;

// The workers of a run: `asked` (0: `processors`), at most one per file, at
// most maxWorkers, and no more than `openFiles` (the process's limit of open
// files) has room for at filesPerWorker each; at least 1.
unsigned workerCount(unsigned asked, unsigned processors, std::size_t files, std::uint64_t openFiles);

// The number of files this process may hold open (the soft RLIMIT_NOFILE),
// UINT64_MAX for no limit.
std::uint64_t openFileLimit();

}  // namespace kova
