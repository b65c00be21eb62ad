/*
 * Runs a batch of weather stations from settings to exit status. All that can be refused is
 * settled first: options, station paths, the layout and clashes between planned files; only then
 * are directories created and locked. Workers then take stations by index, each filling its own
 * slot in the outcome and page vectors, with a shared stop flag that ends the work early.
 * Afterwards the table goes to standard output, and the summary and page are staged, then placed
 * or, after a stop, discarded. The status is 0, 1 for a failure, 2 for a usage error, or 128 plus
 * the signal.
 */
#include "batch/BatchCommand.h"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <system_error>
#include <vector>

#include "batch/BatchOptions.h"
#include "batch/BatchSignals.h"
#include "batch/DirectoryLocks.h"
#include "batch/Diagnostics.h"
#include "batch/NetworkPageOutput.h"
#include "batch/OutputPlan.h"
#include "batch/OwnProducts.h"
#include "batch/Progress.h"
#include "batch/StagedFiles.h"
#include "batch/StationCheckCounts.h"
#include "batch/StationJob.h"
#include "batch/Summary.h"
#include "batch/WorkerPool.h"
#include "check/StationCheck.h"
#include "input/InputFile.h"
#include "input/StationPaths.h"
#include "input/layout/LayoutLoader.h"

namespace kova {
namespace {

constexpr int usageStatus = 2;

// A file counted as in the checker's pass while it is, for the progress line.
class CheckingNow {
public:
    // Counting down in the destructor keeps the number right when a stopped read leaves the check
    // by an exception. A copy would count down twice, so copying is ruled out.
    explicit CheckingNow(BatchCounters& counters) : counters_(counters) { counters_.checking.fetch_add(1); }
    ~CheckingNow() { counters_.checking.fetch_sub(1); }
    CheckingNow(const CheckingNow&) = delete;
    CheckingNow& operator=(const CheckingNow&) = delete;

private:
    BatchCounters& counters_;
};

// Returns the status, so that a caller can report and leave in one statement.
int usageError(const std::string& problem) {
    std::fprintf(stderr, "kova run: %s\nTry 'kova run --help'.\n", printableName(problem).c_str());
    return usageStatus;
}

// A file whose size cannot be read adds nothing, as the total serves only the progress display. A
// path listed once per station is added each time: a 10 MB file of three stations counts 30 MB.
std::uint64_t totalBytes(const std::vector<std::string>& files) {
    std::uint64_t total = 0;
    for (const std::string& file : files) {
        std::error_code error;
        const auto size = std::filesystem::file_size(file, error);
        if (!error) total += size;
    }
    return total;
}

// Empty for an empty path and also for a bare name: out/summary.csv gives out, summary.csv gives
// nothing. Callers must expect the empty string.
std::string parentOf(const std::string& path) {
    return path.empty() ? std::string() : std::filesystem::path(path).parent_path().string();
}

// One station of the run: a weather file, or one station of a file of several.
struct StationJob {
    std::string file;
    // Empty when the file is a single station.
    std::string stationId;
};

// The layout read and every file's header matched, before anything is
// written; each fault a line on standard error, and a usage error then.
std::optional<int> describedJobs(const std::string& layoutPath, const std::vector<std::string>& files,
                                 std::shared_ptr<const SourceOpener>& opener, std::vector<StationJob>& jobs) {
    // Returns the status to end with, or nothing when the run may go on; `opener` and `jobs` are
    // filled only in that second case.
    LayoutSurvey survey = surveyLayout(layoutPath, files);
    if (!survey.unavailable.empty()) {
        std::fprintf(stderr, "kova run: %s\n", survey.unavailable.c_str());
        // A survey that could not be made is a failure (1), unlike faults found in it, which are a
        // usage error (2).
        return 1;
    }
    if (!survey.faults.empty()) {
        for (const std::string& fault : survey.faults) std::fprintf(stderr, "kova run: %s\n", fault.c_str());
        return usageStatus;
    }
    for (std::size_t index = 0; index < files.size(); ++index) {
        if (!survey.stationTable) {
            jobs.push_back({files[index], {}});
            continue;
        }
        // stationIds runs parallel to `files`. A file with ids A and B gives two jobs with the
        // same path, and one without ids gives none.
        for (std::string& id : survey.stationIds[index]) jobs.push_back({files[index], std::move(id)});
    }
    opener = std::move(survey.layout);
    return std::nullopt;
}

ExtraOutputs extraOutputs(const BatchSettings& settings) {
    ExtraOutputs extras;
    extras.tidy = settings.tidy;
    // Anything but png means SVG here, so settlePlotFormat() has to run before this.
    if (settings.plot) extras.plot = settings.plotFormat == "png" ? PlotFormat::Png : PlotFormat::Svg;
    // Thumbnails are made only when there is a page to show them.
    extras.thumbnail = !settings.reportPath.empty();
    return extras;
}

// Every file the run will write: each station's, then the summary and the page.
std::vector<PlannedFile> plannedFiles(const BatchSettings& settings, const ExtraOutputs& extras,
                                      const std::vector<StationJob>& jobs) {
    std::vector<PlannedFile> planned;
    for (const StationJob& job : jobs) {
        // The arguments must match those the worker passes to stationSettings() in runBatch();
        // otherwise the collision check and the locks would cover other names than the ones
        // written.
        const std::vector<PlannedFile> station = stationFiles(
            extras, stationSettings(job.file, settings.outDir, settings.horizonAngle, job.stationId), job.file);
        planned.insert(planned.end(), station.begin(), station.end());
    }
    if (!settings.summaryPath.empty()) planned.push_back({settings.summaryPath, "the summary"});
    if (!settings.reportPath.empty()) planned.push_back({settings.reportPath, "the page"});
    return planned;
}

// The directories of the files the run writes.
std::vector<std::string> directoriesOf(const std::vector<PlannedFile>& planned) {
    // One entry per planned file, so a directory shared by several files is listed several times.
    std::vector<std::string> directories;
    for (const PlannedFile& file : planned) directories.push_back(parentOf(file.path));
    return directories;
}

// The stations that a stop left unfinished, their earlier files kept.
std::size_t unfinished(const std::vector<StationOutcome>& outcomes) {
    std::size_t count = 0;
    for (const StationOutcome& outcome : outcomes) {
        if (outcome.end == StationEnd::Interrupted || outcome.end == StationEnd::NotStarted) ++count;
    }
    return count;
}

int exitStatus(const std::vector<StationOutcome>& outcomes) {
    // A signal outranks failed stations: SIGINT (2) gives 130 and SIGTERM (15) gives 143, whatever
    // the outcomes say.
    if (const int signal = BatchSignals::signal(); signal != 0) return 128 + signal;
    for (const StationOutcome& outcome : outcomes) {
        if (outcome.failed()) return 1;
    }
    return 0;
}

}  // namespace

int runBatch(BatchSettings settings) {
    // The horizon and plot format are settled in this function's own copy before anything else,
    // because the planned file names are worked out from them.
    if (const std::string problem = settleHorizon(settings); !problem.empty()) return usageError(problem);
    if (const std::string problem = settlePlotFormat(settings); !problem.empty()) return usageError(problem);
    const StationPaths stations = expandStationPaths(settings.paths, isOwnProduct);
    if (!stations.problem.empty()) return usageError(stations.problem);
    // Stays null for the fixed layout; `marks` below relies on that.
    std::shared_ptr<const SourceOpener> layout;
    std::vector<StationJob> jobs;
    if (!settings.layoutPath.empty() && settings.check) {
        return usageError("--check reads the fixed layout; check described files with kova check --layout");
    }
    if (!settings.layoutPath.empty()) {
        if (const std::optional<int> status = describedJobs(settings.layoutPath, stations.files, layout, jobs)) {
            return *status;
        }
    } else {
        for (const std::string& file : stations.files) jobs.push_back({file, {}});
    }
    // One entry per station, not per file, so paths may repeat. The same index then serves `jobs`,
    // `files`, `outcomes` and `page`; `stations.files` remains the list of inputs as given.
    std::vector<std::string> files;
    for (const StationJob& job : jobs) files.push_back(job.file);
    const ExtraOutputs extras = extraOutputs(settings);
    const std::vector<PlannedFile> planned = plannedFiles(settings, extras, jobs);
    // Done before any directory is created, so a refused run leaves the disk as it was.
    if (const std::string problem = findCollision(stations.files, planned); !problem.empty()) {
        return usageError(problem);
    }
    // The directories the run writes into, created when missing.
    for (const std::string& directory :
         {settings.outDir, parentOf(settings.summaryPath), parentOf(settings.reportPath)}) {
        // Empty means the option was not given or names a file without a directory; there is
        // nothing to create.
        if (directory.empty()) continue;
        std::error_code error;
        std::filesystem::create_directories(directory, error);
        if (error) {
            std::fprintf(stderr, "kova run: cannot create %s: %s\n", printableName(directory).c_str(),
                         error.message().c_str());
            return 1;
        }
    }
    // Taken after the directories exist and held until the function returns, so the placing of the
    // summary and the page is covered too.
    DirectoryLocks locks;
    if (const std::string problem = locks.hold(directoriesOf(planned)); !problem.empty()) {
        std::fprintf(stderr, "kova run: %s\n", printableName(problem).c_str());
        return 1;
    }
    const unsigned workers = workerCount(settings.jobs, availableProcessors(), files.size(), openFileLimit());

    // Named so that it lives to the end of the function; a temporary would be gone before the
    // workers start.
    const BatchSignals signals;
    BatchCounters counters;
    // Sized before the workers start: each call writes to its own element, and no vector grows
    // while others use it.
    std::vector<StationOutcome> outcomes(files.size());
    std::vector<PageStation> page(settings.reportPath.empty() ? 0 : files.size());
    {
        // The inner block destroys the progress display before the table is written to standard
        // output.
        Progress progress(!settings.quiet, files.size(), totalBytes(files), counters);
        runOnWorkers(files.size(), workers, [&](std::size_t index) {
            const std::string& file = files[index];
            // Fills the slots of a station that was not run, so that the table, the page and the
            // count of unfinished stations still include it.
            const auto notRun = [&](StationEnd end) {
                outcomes[index].file = file;
                outcomes[index].end = end;
                if (!page.empty()) page[index].products.outcome = outcomes[index];
            };
            // After a stop the remaining stations still pass through here, but are only marked as
            // not started.
            if (BatchSignals::stop().load()) return notRun(StationEnd::NotStarted);
            RunSettings names = stationSettings(file, settings.outDir, settings.horizonAngle, jobs[index].stationId);
            names.reference = settings.reference;
            names.layout = layout;
            std::optional<CheckCounts> check;
            if (settings.check) {
                try {
                    // Covers the check alone: a stop makes its reads throw ReadStopped, caught
                    // below. runStation() is given the stop flag directly.
                    const ReadStop reads(BatchSignals::stop());
                    const CheckingNow checking(counters);
                    check = checkCountsOf(checkStationFile(file, {settings.horizonAngle, settings.reference}));
                } catch (const ReadStopped&) {
                    // Stopped in its check: nothing of the station was written.
                    return notRun(StationEnd::Interrupted);
                }
            }
            StationProducts products = runStation(file, names, extras, BatchSignals::stop(), counters, index);
            products.outcome.check = std::move(check);
            // Copied before the next line moves `products` into the page; the other way round the
            // outcome would be taken from a moved-from object.
            outcomes[index] = products.outcome;
            if (!page.empty()) page[index] = {std::move(products), names};
            if (const std::string line = diagnosticLine(outcomes[index]); !line.empty()) progress.print(line);
        });
    }

    const bool marks = layout != nullptr;
    writeSummaryTable(std::cout, outcomes, settings.reference, marks);
    std::cout.flush();
    // From here on a failure only turns 0 into 1, so a status of 130 is not replaced when the
    // summary fails as well.
    int status = exitStatus(outcomes);
    // The summary and the page are placed together, and only by a run that
    // was not stopped: a stop leaves the earlier ones as they were.
    StagedFiles staged;
    // The flag is read again before each step, since a signal can come at any time. The order of
    // the conditions matters: stage() is reached only when a summary is wanted and no stop has
    // come.
    if (!BatchSignals::stop().load() && !settings.summaryPath.empty() &&
        !writeSummaryCsv(staged.stage(settings.summaryPath), outcomes, settings.reference, marks)) {
        std::fprintf(stderr, "kova run: cannot write the summary %s\n", printableName(settings.summaryPath).c_str());
        if (status == 0) status = 1;
    }
    if (!BatchSignals::stop().load() && !page.empty()) {
        try {
            writeNetworkPageFile(settings, page, staged.stage(settings.reportPath));
        } catch (const RunError& error) {
            std::fprintf(stderr, "kova run: cannot write the page %s: %s\n",
                         printableName(settings.reportPath).c_str(), error.what());
            if (status == 0) status = 1;
        }
    }
    if (BatchSignals::stop().load()) {
        staged.discard();
        // The stop may have come after the status was worked out. If all stations had ended well
        // by then, 0 becomes 128 plus the signal; a 1 set earlier stays.
        if (status == 0) status = exitStatus(outcomes);
        // May be 0, when the stop came after the last station had finished; the summary and page
        // are still dropped.
        const std::size_t count = unfinished(outcomes);
        std::fprintf(stderr, "kova run: interrupted: %zu of %zu station%s not finished, their earlier outputs kept\n",
                     count, outcomes.size(), outcomes.size() == 1 ? "" : "s");
    } else if (const std::optional<OutputFailure> failure = staged.place()) {
        std::fprintf(stderr, "kova run: cannot write %s: %s\n", printableName(failure->file).c_str(),
                     failure->error.what());
        if (status == 0) status = 1;
    }
    return status;
}

}  // namespace kova
