/*
 * Runs one weather file with the library's options and condenses its outcome into a summary, and
 * separately expands paths into station files. A run converts the horizon and reference first,
 * then checks the file, then settles the layout and station. The output directory is created only
 * after these, so a bad argument leaves none behind.
 */
#include "kova/Run.h"

#include <atomic>
#include <filesystem>
#include <system_error>
#include <utility>

#include "batch/StationJob.h"
#include "input/StationPaths.h"
#include "lib/DescribedStation.h"
#include "lib/ReferenceName.h"
#include "lib/StationErrors.h"
#include "station/OutcomeWords.h"

namespace kova {
namespace {

RunSummary summaryOf(const StationOutcome& outcome) {
    RunSummary summary;
    summary.file = outcome.file;
    summary.outcome = outcomeWord(outcome.end);
    if (outcome.failed()) summary.error = stationErrorOf(*outcome.error, outcome.place);
    summary.records = outcome.records;
    summary.days = outcome.days;
    summary.eto = outcome.etoSum;
    summary.firstDate = outcome.firstDate;
    summary.lastDate = outcome.lastDate;
    // Without marks, filled and missing keep the summary's defaults.
    if (outcome.marks) {
        summary.filled = outcome.marks->filled;
        summary.missing = outcome.marks->missing;
    }
    return summary;
}

// The one weather file that `path` names, checked as `kova run` checks it.
void requireWeatherFile(const std::string& path) {
    requireFile(path);
    // With an error code the directory query does not throw; a failed query counts as "not a
    // directory" and the path goes on to the next check.
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        throw BadArgument("a directory, not a weather file: " + path + " (stationFiles gives its files)");
    }
    if (const StationPaths named = expandStationPaths({path}); !named.problem.empty()) {
        throw BadArgument(named.problem);
    }
}

}  // namespace

RunSummary runFile(const std::string& path, const RunOptions& options) {
    const float horizon = horizonAngle(options.horizon);
    const Reference reference = referenceNamedBy(options.reference);
    requireWeatherFile(path);
    const std::optional<DescribedStation> described = describedStation(options.layout, path, options.station);
    ExtraOutputs extras;
    extras.tidy = options.tidy;
    extras.plot = options.plot ? PlotFormat::Svg : PlotFormat::None;
    if (!options.outDir.empty()) std::filesystem::create_directories(options.outDir);
    // Stands in when the caller gives no stop flag, since the run needs one to refer to; it stays
    // false.
    const std::atomic<bool> never{false};
    BatchCounters counters;
    // The station id is empty both without a layout and for a layout of one site.
    RunSettings settings =
        stationSettings(path, options.outDir, horizon, described ? described->stationId : std::string());
    settings.reference = reference;
    if (described) settings.layout = described->layout;
    RunSummary summary = summaryOf(
        runStation(path, settings, extras, options.stop != nullptr ? *options.stop : never, counters).outcome);
    summary.reference = referenceName(reference);
    summary.described = described.has_value();
    return summary;
}

std::vector<std::string> stationFiles(const std::vector<std::string>& paths) {
    // Checked before expansion, so a path with nothing there raises FileMissing, not BadArgument.
    for (const std::string& path : paths) requireFile(path);
    StationPaths named = expandStationPaths(paths);
    if (!named.problem.empty()) throw BadArgument(named.problem);
    // A member is not moved implicitly on return, so without the move the list would be copied.
    return std::move(named.files);
}

}  // namespace kova
