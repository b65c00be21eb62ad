#include "batch/BatchCommand.h"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <system_error>
#include <vector>

#include "batch/BatchOptions.h"
#include "batch/BatchSignals.h"
#include "batch/Diagnostics.h"
#include "batch/NetworkPageOutput.h"
#include "batch/Progress.h"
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
    explicit CheckingNow(BatchCounters& counters) : counters_(counters) { counters_.checking.fetch_add(1); }
    ~CheckingNow() { counters_.checking.fetch_sub(1); }
    CheckingNow(const CheckingNow&) = delete;
    CheckingNow& operator=(const CheckingNow&) = delete;

private:
    BatchCounters& counters_;
};

int usageError(const std::string& problem) {
    std::fprintf(stderr, "kova run: %s\nTry 'kova run --help'.\n", printableName(problem).c_str());
    return usageStatus;
}

// With --out, two files of one base name would write the same reports.
std::string sameBaseNames(const std::vector<std::string>& files) {
    std::map<std::string, const std::string*> byName;
    for (const std::string& file : files) {
        const auto [at, fresh] = byName.emplace(stationBaseName(file), &file);
        if (!fresh) return "--out would give " + at->first + " the reports of both " + *at->second + " and " + file;
    }
    return {};
}

std::uint64_t totalBytes(const std::vector<std::string>& files) {
    std::uint64_t total = 0;
    for (const std::string& file : files) {
        std::error_code error;
        const auto size = std::filesystem::file_size(file, error);
        if (!error) total += size;
    }
    return total;
}

std::string parentOf(const std::string& path) {
    return path.empty() ? std::string() : std::filesystem::path(path).parent_path().string();
}

// One station of the run: a weather file, or one station of a file of several.
struct StationJob {
    std::string file;
    std::string stationId;
};

// The layout read and every file's header matched, before anything is
// written; each fault a line on standard error, and a usage error then.
std::optional<int> describedJobs(const std::string& layoutPath, const std::vector<std::string>& files,
                                 std::shared_ptr<const SourceOpener>& opener, std::vector<StationJob>& jobs) {
    std::string why;
    const LayoutEntries* module = layoutEntries(why);
    if (module == nullptr) {
        std::fprintf(stderr, "kova run: %s\n", why.c_str());
        return 1;
    }
    const LoadedLayout reading = module->readLayout(layoutPath);
    std::vector<std::string> faults = reading.faults;
    if (reading.layout) {
        for (const std::string& file : files) {
            DataFileSurvey survey = module->surveyFile(*reading.layout, file);
            faults.insert(faults.end(), survey.faults.begin(), survey.faults.end());
            if (!reading.stationTable) {
                jobs.push_back({file, {}});
                continue;
            }
            for (std::string& id : survey.stationIds) jobs.push_back({file, std::move(id)});
        }
    }
    if (faults.empty()) {
        opener = reading.layout;
        return std::nullopt;
    }
    for (const std::string& fault : faults) std::fprintf(stderr, "kova run: %s\n", fault.c_str());
    return usageStatus;
}

int exitStatus(const std::vector<StationOutcome>& outcomes) {
    if (const int signal = BatchSignals::signal(); signal != 0) return 128 + signal;
    for (const StationOutcome& outcome : outcomes) {
        if (outcome.failed()) return 1;
    }
    return 0;
}

}  // namespace

int runBatch(BatchSettings settings) {
    if (const std::string problem = settleHorizon(settings); !problem.empty()) return usageError(problem);
    if (const std::string problem = settlePlotFormat(settings); !problem.empty()) return usageError(problem);
    const StationPaths stations = expandStationPaths(settings.paths);
    if (!stations.problem.empty()) return usageError(stations.problem);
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
    std::vector<std::string> files;
    for (const StationJob& job : jobs) files.push_back(job.file);
    if (!settings.outDir.empty() && settings.layoutPath.empty()) {
        if (const std::string problem = sameBaseNames(files); !problem.empty()) return usageError(problem);
    }
    // The directories the run writes into, created when missing.
    for (const std::string& directory :
         {settings.outDir, parentOf(settings.summaryPath), parentOf(settings.reportPath)}) {
        if (directory.empty()) continue;
        std::error_code error;
        std::filesystem::create_directories(directory, error);
        if (error) {
            std::fprintf(stderr, "kova run: cannot create %s: %s\n", printableName(directory).c_str(),
                         error.message().c_str());
            return 1;
        }
    }
    const unsigned workers = workerCount(settings.jobs, availableProcessors(), files.size(), openFileLimit());
    ExtraOutputs extras;
    extras.tidy = settings.tidy;
    if (settings.plot) extras.plot = settings.plotFormat == "png" ? PlotFormat::Png : PlotFormat::Svg;
    extras.thumbnail = !settings.reportPath.empty();

    const BatchSignals signals;
    BatchCounters counters;
    std::vector<StationOutcome> outcomes(files.size());
    std::vector<PageStation> page(settings.reportPath.empty() ? 0 : files.size());
    {
        Progress progress(!settings.quiet, files.size(), totalBytes(files), counters);
        runOnWorkers(files.size(), workers, [&](std::size_t index) {
            const std::string& file = files[index];
            const auto notBegun = [&] {
                outcomes[index].file = file;
                if (!page.empty()) page[index].products.outcome = outcomes[index];
            };
            if (BatchSignals::stop().load()) return notBegun();
            RunSettings names = stationSettings(file, settings.outDir, settings.horizonAngle, jobs[index].stationId);
            names.reference = settings.reference;
            names.layout = layout;
            std::optional<CheckCounts> check;
            if (settings.check) {
                try {
                    const ReadStop reads(BatchSignals::stop());
                    const CheckingNow checking(counters);
                    check = checkCountsOf(checkStationFile(file, {settings.horizonAngle, settings.reference}));
                } catch (const ReadStopped&) {
                    return notBegun();
                }
            }
            StationProducts products = runStation(file, names, extras, BatchSignals::stop(), counters, index);
            products.outcome.check = std::move(check);
            outcomes[index] = products.outcome;
            if (!page.empty()) page[index] = {std::move(products), names};
            if (const std::string line = diagnosticLine(outcomes[index]); !line.empty()) progress.print(line);
        });
    }

    const bool marks = layout != nullptr;
    writeSummaryTable(std::cout, outcomes, settings.reference, marks);
    std::cout.flush();
    int status = exitStatus(outcomes);
    if (!settings.summaryPath.empty() && !writeSummaryCsv(settings.summaryPath, outcomes, settings.reference, marks)) {
        std::fprintf(stderr, "kova run: cannot write the summary %s\n", printableName(settings.summaryPath).c_str());
        if (status == 0) status = 1;
    }
    if (!page.empty()) {
        try {
            writeNetworkPageFile(settings.reportPath, settings.horizonAngle, settings.tidy, page);
        } catch (const RunError& error) {
            std::fprintf(stderr, "kova run: cannot write the page %s: %s\n",
                         printableName(settings.reportPath).c_str(), error.what());
            if (status == 0) status = 1;
        }
    }
    return status;
}

}  // namespace kova
