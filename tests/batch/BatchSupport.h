// What the batch tests share: the program, generated stations, and the
// interactive run of a file as the reference for the batch's reports.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "station/StationOutput.h"
#include "support/Process.h"
#include "support/TempDir.h"

namespace kova::test {

inline const std::string kovaBinary = KOVA_BINARY;
inline const std::string examplesDir = KOVA_EXAMPLES;

struct Reports {
    std::string hourly;
    std::string daily;
    int exitStatus = -1;
    friend bool operator==(const Reports&, const Reports&) = default;
};

// A generated station of `records` hours, from its own seed.
std::string generatedStation(std::size_t records, std::uint64_t seed);

// The interactive run of `csv` as NAME.csv in a directory of its own, with
// `horizonAnswer` typed at the horizon question.
Reports interactiveReports(const std::string& name, const std::string& csv, const std::string& horizonAnswer = "");

// `kova run ARGS...` in `directory`.
ProcessResult runBatch(const std::filesystem::path& directory, const std::vector<std::string>& arguments);

// The reports NAME.hly and NAME.dly in `directory`.
Reports reportsIn(const std::filesystem::path& directory, const std::string& name);

// The station's run of `csv` in this process, its reports in a scratch
// directory, `output` told the site, each hour and day after the reports;
// an error ends it quietly.
void runInProcess(const std::filesystem::path& csv, StationOutput& output);

// Every file below `directory`, by relative path, with its content.
std::vector<std::pair<std::string, std::string>> treeOf(const std::filesystem::path& directory);

// `kova run ARGS...` in `directory` is a usage error that says `problem` (and
// where help is), prints nothing on standard output and touches no file.
void expectUsageErrorTouchingNothing(const std::filesystem::path& directory, const std::vector<std::string>& arguments,
                                     const std::string& problem);

}  // namespace kova::test
