// `kova check`: weather files read the way the run reads them, and every
// problem that would stop the run or silently spoil its numbers reported at
// its line, like a compiler's diagnostics.
//
//   kova check [--strict] [--format text|json] [--horizon DEG] [--reference short|tall]
//              [--layout FILE.toml] [--select CODES] [--ignore CODES] [--color auto|always|never] PATH...
//
// Exit status: 0 when no file has an error, 1 when one has (with --strict a
// warning counts as one) or when standard output could not be written, 2
// for a usage error.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "common/Reference.h"

namespace kova {

enum class CheckFormat : std::uint8_t { Text, Json };

// The command line of `check`, settled.
struct CheckSettings {
    bool strict = false;
    CheckFormat format = CheckFormat::Text;
    std::vector<std::string> paths;
    // The run's horizon angle as typed, 1 to 89 degrees; empty for 15.
    std::string horizon;
    Reference reference = Reference::Short;
    std::string layout;  // empty: the fixed layout; else the layout file (TOML) of the files
    // The codes shown (empty: all) and the codes never shown, as typed.
    std::string select;
    std::string ignore;
    // Colour and the lines of the file under the findings: auto (at a terminal), always or never.
    std::string colour = "auto";
};

// The subcommand "check" with its options and help, filling `settings`.
CLI::App* addCheckCommand(CLI::App& app, CheckSettings& settings);

// Checks every file the paths name and writes the report to standard output;
// the exit status. A usage problem is a message on standard error and 2.
int runCheck(const CheckSettings& settings);

}  // namespace kova
