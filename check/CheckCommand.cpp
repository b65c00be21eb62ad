/*
 * Declares the options of the check subcommand and runs it. The parser fills the settings, and the
 * run first settles horizon, codes and paths, ending with status 2 at the first problem, before
 * any report is begun. Then each file is checked, filtered, reported and written out before the
 * next one is opened. With a layout file, the work and the exit status are left to
 * checkDescribedFiles.
 */
#include "check/CheckCommand.h"

#include <cstdio>
#include <optional>

#include <unistd.h>

#include "check/CheckReport.h"
#include "check/LayoutCheck.h"
#include "check/ReferenceOption.h"
#include "check/CodeSelection.h"
#include "check/SourceLines.h"
#include "check/StationCheck.h"
#include "common/DefaultHorizon.h"
#include "input/HorizonAngle.h"
#include "input/StationPaths.h"

namespace kova {
namespace {

constexpr const char* footer =
    "PATH is a weather file (NAME.csv, any case) or a directory, standing for every\n"
    "such file directly inside it; a weather file is a regular file, never a FIFO or\n"
    "a device. Each finding is one line,\n"
    "  FILE:LINE:COLUMN: SEVERITY: MESSAGE [CODE]\n"
    "in line order: errors stop the run or make it read every later record wrong,\n"
    "warnings mark numbers that are probably wrong, notes what is worth knowing.\n"
    "At a terminal (or with --color always) the severities are in colour and each\n"
    "finding's line of the file is shown with a caret under its column. A fault on\n"
    "hours of many days in a row is one finding naming the period.\n"
    "After 20 findings of one code in a file the rest are counted in one line; each\n"
    "file ends with a line of its totals. Nothing but the report is written.\n"
    "Exit status: 0 when no file has an error, 1 when one has (with --strict, a\n"
    "warning counts as an error) or when standard output or error could not be\n"
    "written, 2 for a usage error.";

// The horizon angle typed, as the run takes it: 1 to 89 degrees.
std::optional<float> settleHorizon(const std::string& text) {
    // The default is taken from CheckOptions itself, so leaving the option out and making default
    // options give the same angle.
    if (text.empty()) return CheckOptions{}.horizonAngle;
    return readHorizonAngle(text);
}

// Gives back the usage status, so that a caller can report the problem and leave in one statement.
int usageProblem(const std::string& problem) {
    std::fprintf(stderr, "kova check: %s\nTry 'kova check --help'.\n", problem.c_str());
    return 2;
}

void writeOut(const std::string& text) { std::fwrite(text.data(), 1, text.size(), stdout); }

}  // namespace

// `settings` must outlive the parsing: the options and the format callback keep references to it
// and fill it only when the command line is parsed.
CLI::App* addCheckCommand(CLI::App& app, CheckSettings& settings) {
    CLI::App* check = app.add_subcommand(
        "check", "Find what would stop a run or silently spoil its numbers, with line numbers");
    check->footer(footer);
    check->add_flag("--strict", settings.strict, "Count warnings as errors for the exit status");
    check
        ->add_option_function<std::string>(
            "--format",
            [&settings](const std::string& format) {
                // Whatever is not json counts as text here; the IsMember check on this option lets
                // only the two words through.
                settings.format = format == "json" ? CheckFormat::Json : CheckFormat::Text;
            },
            "text (the default), one line per finding; or json, one JSON document")
        ->type_name("FORMAT")
        ->check(CLI::IsMember({"text", "json"}));
    check->add_option("--horizon", settings.horizon,
                      "Check for a run with this horizon angle, 1 to 89 degrees (default " +
                          std::string(defaultHorizonText) + ")")
        ->type_name("DEG");
    addReferenceOption(*check, settings.reference,
                       "Check for a run of this reference: short (grass ETo, the default) or tall (alfalfa ETr)");
    check->add_option("--layout", settings.layout,
                      "Check files of the layout the layout file describes: its faults first, then each file's "
                      "rows, gaps and filled and missing values")
        ->type_name("FILE.toml");
    check->add_option("--select", settings.select,
                      "Show only findings of these codes, parted by commas; a code ending in - stands for all that "
                      "begin so (rs-)")
        ->type_name("CODES");
    check->add_option("--ignore", settings.ignore, "Never show findings of these codes, written as for --select")
        ->type_name("CODES");
    check->add_option("--color", settings.colour,
                      "auto (the default: at a terminal), always or never: colour, and each finding's line with a "
                      "caret under its column")
        ->type_name("WHEN")
        ->check(CLI::IsMember({"auto", "always", "never"}));
    check->add_option("PATH", settings.paths, "Weather files and directories of them")->required();
    return check;
}

int runCheck(const CheckSettings& settings) {
    const std::optional<float> horizon = settleHorizon(settings.horizon);
    // An empty setting has already become the default, so this is reached only with typed text,
    // which the message can quote.
    if (!horizon) return usageProblem("--horizon must be a number from 1 to 89 degrees: " + settings.horizon);
    std::string codeProblem;
    const std::optional<CodeSet> shown = shownCodes(settings.select, settings.ignore, codeProblem);
    if (!shown) return usageProblem(codeProblem);
    const StationPaths paths = expandStationPaths(settings.paths);
    if (!paths.problem.empty()) return usageProblem(paths.problem);
    CheckOptions options;
    options.horizonAngle = *horizon;
    options.reference = settings.reference;
    if (!settings.layout.empty()) {
        // Described files are told as text only, whatever is shown: asked for
        // JSON or a choice of codes, the check says so rather than ignore it.
        if (settings.format == CheckFormat::Json) return usageProblem("--format json does not take --layout yet");
        if (!settings.select.empty() || !settings.ignore.empty()) {
            return usageProblem("--select and --ignore do not take --layout yet");
        }
        return checkDescribedFiles(settings.layout, paths.files, settings.strict, options);
    }
    // The terminal is asked about only for auto, so output sent to a file or pipe is plain unless
    // always was given. The JSON branch does not look at this flag.
    const bool styled = settings.colour == "always" || (settings.colour == "auto" && isatty(STDOUT_FILENO) == 1);
    const bool json = settings.format == CheckFormat::Json;
    bool failed = false;
    std::string out;
    // The brackets stand outside the loop, so each file's object can be written as soon as it is
    // ready, and a list of no files still gives a valid empty array.
    if (json) writeOut("[\n");
    for (std::size_t index = 0; index < paths.files.size(); ++index) {
        const std::string& file = paths.files[index];
        FileFindings findings = checkStationFile(file, options);
        // This must come before the status and the report, as both are worked out from the
        // findings it leaves.
        keepShownCodes(findings, *shown);
        // Once set, this stays set, whatever later files give. A file with no errors and one
        // warning sets it only with --strict; notes do not set it.
        failed = failed || findings.errors > 0 || (settings.strict && findings.warnings > 0);
        out.clear();
        if (json) {
            appendJsonReport(out, file, findings);
            // JSON allows no comma after the last element: of two files, index 0 is followed by a
            // comma and index 1 by a line break alone.
            out += index + 1 < paths.files.size() ? ",\n" : "\n";
        } else {
            TextStyle style;
            // Declared outside the styled block because the style keeps a pointer to it, which
            // must hold until the report has been appended.
            SourceLines source;
            if (styled) {
                std::vector<std::uint64_t> lines;
                // Two findings can be on one line, so the same number may be in this list more
                // than once.
                for (const Finding& finding : findings.findings) lines.push_back(finding.place.line);
                source = readSourceLines(file, lines);
                style.colour = true;
                style.source = &source;
            }
            appendTextReport(out, file, findings, style);
        }
        writeOut(out);
    }
    if (json) writeOut("]\n");
    std::fflush(stdout);
    return failed ? 1 : 0;
}

}  // namespace kova
