// Runs the real program on a weather file for the fault tests, and the checks
// they share on what it leaves behind.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "support/TempDir.h"

namespace kova::faults {

// The program under test and the helpers built beside it.
const char* programPath();
const char* sandboxPath();
const char* shimPath();

struct KovaRun {
    int status = -1;     // the exit status, or 128 plus the signal that ended it
    std::string screen;  // standard output: the screen's text as plain lines
};

// The answers a run gets on standard input: the base name, an empty horizon
// answer (15 degrees), and two keys: one for the wait that ends the run and
// one more for a record-loop handler that meets an error at the closing.
std::string answersFor(std::string_view baseName);

// Runs the program in `directory` on BASE.csv. `environment` holds NAME=VALUE
// settings for the program; `wrapper` is put before it on the command line
// (the sandbox and its options); `program`, when given, is run in place of
// programPath() (a copy of it that another user can reach).
KovaRun runKova(const std::filesystem::path& directory, std::string_view baseName,
                const std::vector<std::string>& environment = {},
                const std::vector<std::string>& wrapper = {}, const std::string& program = {});

// The same with the fault library preloaded and set by `environment`.
KovaRun runKovaWithFaults(const std::filesystem::path& directory, std::string_view baseName,
                          const std::vector<std::string>& environment);

// A report split into its lines, each with its CR LF; a last line without
// one is kept as it is.
std::vector<std::string> reportLines(std::string_view content);

// The lines joined again.
std::string joined(const std::vector<std::string>& lines, std::size_t count);

// True when the content is empty or ends with CR LF: no line is cut.
bool endsWithCompleteLine(std::string_view content);

// The screen's last line without its CR LF.
std::string lastScreenLine(std::string_view screen);

// The error report's line for `message` in `section`, up to the address
// (whose value identifies the failing place and is not checked here).
std::string errorReportStart(std::string_view message, int section);

// True when `line` is that error report line with an address of the form
// XXXX:XXXX in upper-case hexadecimal digits.
bool isErrorReportLine(std::string_view line, std::string_view message, int section);

// A generated station file of `records` hours.
std::string weather(std::size_t records);

struct Reports {
    std::string hourly;
    std::string daily;
};

// The reports of a run on `csv` that meets no fault.
Reports referenceReports(const std::string& csv);

inline constexpr std::string_view finishLine = "Press any key to finish";
inline constexpr std::string_view recordErrorLine = "Error in the last line. Fix and start over!";

}  // namespace kova::faults
