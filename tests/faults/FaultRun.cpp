/*
 * Starts kova on a weather file, with or without the fault library, and takes apart the reports
 * and screen text it leaves. Every run goes through runKova(), which builds the command line,
 * feeds the answers and folds exit, signal and timeout into one status. referenceReports() gives
 * the fault-free output, which reportLines() and joined() can cut down to its first lines for
 * comparison with an interrupted run.
 */
#include "FaultRun.h"

#include <cctype>

#include <gtest/gtest.h>

#include "bench/input/WeatherGenerator.h"
#include "support/Process.h"

namespace kova::faults {

const char* programPath() { return KOVA_PROGRAM; }
const char* sandboxPath() { return KOVA_FAULT_SANDBOX; }
const char* shimPath() { return KOVA_FAULT_SHIM; }

std::string answersFor(std::string_view baseName) {
    return std::string(baseName) + "\r\n\r\nxy";
}

// The command line is wrapper, env, settings, program. Because env stands after the wrapper, the
// settings reach the program but not the wrapper: a preloaded library is not loaded into the
// sandbox.
KovaRun runKova(const std::filesystem::path& directory, std::string_view baseName,
                const std::vector<std::string>& environment, const std::vector<std::string>& wrapper,
                const std::string& program) {
    test::ProcessOptions options;
    options.argv = wrapper;
    options.argv.emplace_back("/usr/bin/env");
    options.argv.insert(options.argv.end(), environment.begin(), environment.end());
    options.argv.emplace_back(program.empty() ? std::string(programPath()) : program);
    options.workingDirectory = directory;
    options.standardInput = answersFor(baseName);
    const test::ProcessResult result = test::runProcess(options);
    KovaRun run;
    // A run ended by SIGTERM (15) gives 143, as a shell would report it. A timeout is checked
    // afterwards and overrides either value with -2, which no exit status can equal.
    run.status = result.signal != 0 ? 128 + result.signal : result.exitStatus;
    if (result.timedOut) run.status = -2;
    run.screen = result.standardOutput;
    return run;
}

KovaRun runKovaWithFaults(const std::filesystem::path& directory, std::string_view baseName,
                          const std::vector<std::string>& environment) {
    std::vector<std::string> settings = {std::string("LD_PRELOAD=") + shimPath(),
                                         // A sanitized program wants its runtime first.
                                         "ASAN_OPTIONS=verify_asan_link_order=0"};
    // The caller's settings come last, so one that repeats a name above replaces its value.
    settings.insert(settings.end(), environment.begin(), environment.end());
    return runKova(directory, baseName, settings);
}

std::string weather(std::size_t records) {
    weathergen::WeatherSettings settings;
    settings.records = records;
    return weathergen::generateWeather(settings);
}

Reports referenceReports(const std::string& csv) {
    test::TempDir dir;
    dir.write("T.csv", csv);
    const KovaRun run = runKova(dir.path(), "T");
    // EXPECT rather than ASSERT, which cannot be used in a function that returns a value. A failed
    // run marks the test as failed and the reports are still read.
    EXPECT_EQ(run.status, 0);
    // Both files are read into strings before dir goes out of scope.
    return {dir.read("T.hly"), dir.read("T.dly")};
}

// Each line keeps its CR LF, unlike in test::crlfLines(), so joining all the lines gives back the
// content byte for byte and a cut last line can be told from a whole one.
std::vector<std::string> reportLines(std::string_view content) {
    std::vector<std::string> lines;
    while (!content.empty()) {
        const std::size_t end = content.find("\r\n");
        const std::size_t length = end == std::string_view::npos ? content.size() : end + 2;
        lines.emplace_back(content.substr(0, length));
        content.remove_prefix(length);
    }
    return lines;
}

// A count beyond the number of lines joins them all.
std::string joined(const std::vector<std::string>& lines, std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count && i < lines.size(); ++i) text += lines[i];
    return text;
}

bool endsWithCompleteLine(std::string_view content) {
    return content.empty() || (content.size() >= 2 && content.substr(content.size() - 2) == "\r\n");
}

std::string lastScreenLine(std::string_view screen) {
    // Only one line end is removed: "a\r\nb\r\n" gives "b", but "a\r\n\r\n" gives an empty last
    // line.
    if (screen.size() >= 2 && screen.substr(screen.size() - 2) == "\r\n") screen.remove_suffix(2);
    const std::size_t start = screen.rfind("\r\n");
    return std::string(start == std::string_view::npos ? screen : screen.substr(start + 2));
}

std::string errorReportStart(std::string_view message, int section) {
    return std::string(message) + " in line " + std::to_string(section) + " of module KOVA     at address ";
}

bool isErrorReportLine(std::string_view line, std::string_view message, int section) {
    const std::string start = errorReportStart(message, section);
    // The exact length leaves 9 characters for the address and rules out any text after it, so the
    // whole line has to match.
    if (line.size() != start.size() + 9 || line.substr(0, start.size()) != start) return false;
    const std::string_view address = line.substr(start.size());
    for (std::size_t i = 0; i < address.size(); ++i) {
        const char c = address[i];
        const bool hex = std::isdigit(static_cast<unsigned char>(c)) || (c >= 'A' && c <= 'F');
        // Index 4 must hold the colon and the other eight places a digit or A to F: "0007:B6A1"
        // passes, "0007:b6a1" does not.
        if (i == 4 ? c != ':' : !hex) return false;
    }
    return true;
}

}  // namespace kova::faults
