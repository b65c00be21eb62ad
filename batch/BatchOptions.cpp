/*
 * Declares the `run` subcommand to CLI11 with each option bound to a field of BatchSettings, then
 * settles what the parser leaves open and sizes the pool of workers. takePathsAfterMark shortens
 * the command line, so it has to run before the parse; settleHorizon and settlePlotFormat read the
 * bound fields, so they come after it. workerCount only does arithmetic: the processors and the
 * open-file limit it weighs are asked of the system by availableProcessors and openFileLimit.
 */
#include "batch/BatchOptions.h"

#include <sched.h>
#include <sys/resource.h>

#include <algorithm>

#include "charts/PngRender.h"
#include "check/ReferenceOption.h"
#include "common/DefaultHorizon.h"
#include "input/HorizonAngle.h"

namespace kova {
namespace {

// A name given as an empty text names no file: refused, not passed over.
const CLI::Validator namesAFile(
    [](std::string& text) { return text.empty() ? std::string("an empty name names no file") : std::string(); },
    "", "names a file");

// The workers asked for: a whole number from 1 up (more than maxWorkers are
// run as maxWorkers).
const CLI::Validator workersAsked(
    [](std::string& text) {
        // A sign, a point or a space fails here, so "-3", "+4" and "2.5" are refused with the
        // message below.
        const bool digits = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
        // One digit other than 0 is enough to make the number at least 1: "10" passes, "0" and
        // "00" do not. The empty text returned is CLI11's sign for a valid value.
        if (digits && text.find_first_not_of('0') != std::string::npos) return std::string();
        return "must be a whole number of files from 1 up (more than " + std::to_string(maxWorkers) +
               " are run as " + std::to_string(maxWorkers) + "): " + text;
    },
    "", "workers");

}  // namespace

// The options keep references to the fields of `settings`, so it must outlive the parse. An option
// that is not given leaves its field at the default set in BatchSettings.
CLI::App* addRunCommand(CLI::App& app, BatchSettings& settings) {
    CLI::App* run = app.add_subcommand(
        "run", "Run weather files to their reports, without questions, several at once");
    run->footer(
        "PATH is a weather file (NAME.csv, any case) or a directory, standing for every\n"
        "such file directly inside it; a weather file is a regular file, never a FIFO or\n"
        "a device. Each file gets NAME.hly and NAME.dly beside it (or in --out DIR), the\n"
        "same bytes as the interactive run of that file gives.\n"
        "-j is held to one worker per file, to 256, and to 8 open files a worker within\n"
        "the open-file limit (ulimit -n); a worker that cannot be started leaves its\n"
        "files to the others.\n"
        "Exit status: 0 when every file ended normally, 1 when any failed or standard\n"
        "output or error could not be written, 2 for a usage error, 129, 130 or 143\n"
        "when SIGHUP, SIGINT or SIGTERM stopped the run (whole lines kept).");
    // Bound as text, not as a number: settleHorizon reads it after the parse and can quote it as
    // typed when it refuses it.
    run->add_option("--horizon", settings.horizonText,
                    "Sun angle below which an hour counts as night, 1 to 89 degrees (default " +
                        std::string(defaultHorizonText) + ")")
        ->type_name("DEG");
    // Since workersAsked refuses 0, a `jobs` of 0 after the parse can only mean that -j was not
    // given, which workerCount takes as "use the processors".
    run->add_option("-j,--jobs", settings.jobs,
                    "Files run at once (default: the processors available), at most 256")
        ->type_name("N")
        ->check(workersAsked);
    run->add_option("--out", settings.outDir, "Write the reports into DIR, created when missing")
        ->type_name("DIR")
        ->check(namesAFile);
    run->add_option("--summary", settings.summaryPath, "Also write the summary table as a CSV file")
        ->type_name("FILE.csv")
        ->check(namesAFile);
    run->add_flag("--tidy", settings.tidy,
                  "Also write NAME-hourly.csv and NAME-daily.csv: every stored value, for analysis tools");
    run->add_flag("--plot", settings.plot, "Also draw NAME-daily.svg and NAME-hourly.svg: charts of the run");
    // With only these two words let through, settlePlotFormat can compare with "png" alone and
    // take the rest as svg.
    run->add_option("--plot-format", settings.plotFormat, "The charts' format: svg (default) or png, twice the size")
        ->type_name("svg|png")
        ->check(CLI::IsMember({"svg", "png"}));
    run->add_flag("--check", settings.check,
                  "Check each file first (as kova check does) and add its counts to the summary");
    run->add_option("--report", settings.reportPath,
                    "Also write one HTML page over the run: every station's outcome, files and chart")
        ->type_name("FILE.html")
        ->check(namesAFile);
    addReferenceOption(*run, settings.reference,
                       "The reference surface: short (grass, ETo; the default) or tall (alfalfa, ETr)");
    run->add_flag("-q,--quiet", settings.quiet, "No progress line; standard output holds only the summary");
    // Not required here: the weather files after "--" are added afterwards
    // (takePathsAfterMark), and no weather file at all is a usage error then.
    run->add_option("PATH", settings.paths, "Weather files and directories of them (after --, whatever they look like)");
    return run;
}

// For `kova run a.csv -- -j.csv b.csv` the mark is at index 3: the result is "-j.csv" and "b.csv",
// and `argc` drops from 6 to 3. Without a mark `argc` stays as it was and the result is empty.
std::vector<std::string> takePathsAfterMark(int& argc, char** argv) {
    std::vector<std::string> paths;
    for (int at = 1; at < argc; ++at) {
        if (std::string_view(argv[at]) != "--") continue;
        // Copied before `argc` is cut, as the loop needs the old count. A second "--" is taken as
        // a path like any other word.
        for (int after = at + 1; after < argc; ++after) paths.emplace_back(argv[after]);
        argc = at;
        break;
    }
    return paths;
}

// On a problem `horizonAngle` keeps its earlier value, so the caller must look at the text
// returned before using the angle.
std::string settleHorizon(BatchSettings& settings) {
    const std::optional<float> angle = readHorizonAngle(settings.horizonText);
    if (!angle) return "--horizon must be a number from 1 to 89 degrees: " + settings.horizonText;
    settings.horizonAngle = *angle;
    return {};
}

std::string settlePlotFormat(const BatchSettings& settings) {
    // The format matters only when charts are asked for: `--plot-format png` without `--plot` is
    // no problem here, even where PNG cannot be drawn.
    if (settings.plot && settings.plotFormat == "png" && !pngRenderingAvailable()) {
        return pngUnavailableReason();
    }
    return {};
}

unsigned availableProcessors() {
    cpu_set_t set;
    CPU_ZERO(&set);
    // The affinity mask counts, not the machine's processors, so a run under taskset gets only its
    // share. If the mask cannot be read, one processor is assumed.
    if (::sched_getaffinity(0, sizeof set, &set) != 0) return 1;
    const int count = CPU_COUNT(&set);
    return count > 0 ? static_cast<unsigned>(count) : 1;
}

// With 0 asked, 8 processors, 100 files and 64 open files, the first limits give 8, the room is
// (64 - 32) / 8 = 4, and the run has 4 workers.
unsigned workerCount(unsigned asked, unsigned processors, std::size_t files, std::uint64_t openFiles) {
    std::uint64_t workers = asked > 0 ? asked : processors;
    workers = std::min<std::uint64_t>({workers, files, maxWorkers});
    // Compared before subtracting, because the unsigned difference would wrap to a huge room when
    // the limit is below filesKeptBack.
    const std::uint64_t room = openFiles > filesKeptBack ? (openFiles - filesKeptBack) / filesPerWorker : 0;
    workers = std::min(workers, room);
    // No files or no room would give 0; one worker is kept even so. The cast loses nothing, the
    // value being at most maxWorkers.
    return static_cast<unsigned>(std::max<std::uint64_t>(workers, 1));
}

std::uint64_t openFileLimit() {
    struct rlimit limit {};
    // A limit that cannot be read counts as none, which leaves workerCount to its other bounds.
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return UINT64_MAX;
    return limit.rlim_cur;
}

}  // namespace kova
