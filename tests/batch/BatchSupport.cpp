/*
 * Helpers that let the batch tests compare whole results as plain strings. Most start the program
 * as a child process in a given directory, then read what it left there into memory, so a test can
 * set a batch run against an interactive one or a directory against its earlier state. One helper
 * instead drives the station classes directly in the test process.
 */
#include "BatchSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "bench/input/WeatherGenerator.h"
#include "report/ScreenLines.h"
#include "station/ReportOutput.h"
#include "station/StationRun.h"

namespace kova::test {

std::string generatedStation(std::size_t records, std::uint64_t seed) {
    weathergen::WeatherSettings settings;
    settings.records = records;
    settings.seed = seed;
    return weathergen::generateWeather(settings);
}

Reports interactiveReports(const std::string& name, const std::string& csv, const std::string& horizonAnswer) {
    TempDir dir;
    dir.write(name + ".csv", csv);
    ProcessOptions options;
    options.argv = {kovaBinary};
    options.workingDirectory = dir.path();
    // With the default empty horizon answer and the name a, the child reads "a\r\n\r\nx".
    options.standardInput = name + "\r\n" + horizonAnswer + "\r\nx";
    const ProcessResult result = runProcess(options);
    Reports reports = reportsIn(dir.path(), name);
    // reportsIn leaves the status at -1, and equality of Reports includes it, so a test comparing
    // this result with reportsIn must first set it back to -1.
    reports.exitStatus = result.exitStatus;
    return reports;
}

ProcessResult runBatch(const std::filesystem::path& directory, const std::vector<std::string>& arguments) {
    ProcessOptions options;
    options.argv = {kovaBinary, "run"};
    options.argv.insert(options.argv.end(), arguments.begin(), arguments.end());
    options.workingDirectory = directory;
    return runProcess(options);
}

Reports reportsIn(const std::filesystem::path& directory, const std::string& name) {
    Reports reports;
    // A missing report stays an empty string, so it compares equal to an empty file.
    if (std::filesystem::exists(directory / (name + ".hly"))) reports.hourly = readFile(directory / (name + ".hly"));
    if (std::filesystem::exists(directory / (name + ".dly"))) reports.daily = readFile(directory / (name + ".dly"));
    return reports;
}

void runInProcess(const std::filesystem::path& csv, StationOutput& output) {
    NoScreen screen;
    TempDir scratch;
    RunPosition position;
    StationRun run(position);
    const RunSettings settings{csv.stem().string(), csv.string(), scratch.file("t.hly"), scratch.file("t.dly"),
                               15.0f};
    ReportOutput reports(screen, settings.hourlyFileName, settings.dailyFileName);
    try {
        run.initModel();
        run.open(settings, {&reports, &output});
        run.start(settings.horizonAngle);
        // The condition does the work: each call advances the run until one returns false.
        while (run.nextRecord()) {
        }
        run.close();
    } catch (const RunError&) {
        // Reached also when close itself throws RunError; the caller is not told, and other
        // exceptions pass through.
        run.closeQuietly();
    }
}

std::vector<std::pair<std::string, std::string>> treeOf(const std::filesystem::path& directory) {
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(directory)) {
        if (!entry.is_regular_file()) continue;
        files.emplace_back(std::filesystem::relative(entry.path(), directory).string(), readFile(entry.path()));
    }
    // Directory iteration has no specified order; sorting by path lets two snapshots be compared
    // with ==.
    std::sort(files.begin(), files.end());
    return files;
}

void expectUsageErrorTouchingNothing(const std::filesystem::path& directory, const std::vector<std::string>& arguments,
                                     const std::string& problem) {
    // The snapshot holds paths and contents only, so a file rewritten with the same bytes would
    // count as untouched.
    const auto before = treeOf(directory);
    const ProcessResult result = runBatch(directory, arguments);
    EXPECT_EQ(result.exitStatus, 2);
    EXPECT_EQ(result.standardOutput, "");
    EXPECT_EQ(result.standardError, problem + "\nTry 'kova run --help'.\n");
    EXPECT_EQ(treeOf(directory), before);
}

}  // namespace kova::test
