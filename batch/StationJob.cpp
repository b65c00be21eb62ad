/*
 * Carries one weather file through its run and turns whatever happens into a StationOutcome. The
 * outputs are built first, then the records are computed one by one, then each output is told of
 * the end and finished, and last the staged files are placed or discarded. RunError, ReadStopped
 * and lack of memory during the run are caught here and become outcomes. Progress goes to the
 * shared counters in relaxed steps, which serve as tallies only and order no other data between
 * threads.
 */
#include "batch/StationJob.h"

#include <filesystem>
#include <new>
#include <optional>
#include <source_location>

#include <sys/stat.h>

#include "input/InputFile.h"
#include "input/StationPaths.h"
#include "report/ScreenLines.h"
#include "station/ErrorPlace.h"
#include "station/StationRun.h"

namespace kova {
namespace {

// The records between two updates of the shared counters.
constexpr std::uint64_t countEvery = 4096;

// A failure of an extra output is the outcome's error when the run itself
// ended well; a run that failed keeps its own error.
void noteFailure(StationOutcome& outcome, const OutputFailure& failure) {
    // Only the first failure is kept: once it is noted the end is no longer Ok, and later calls
    // return here. An interrupted station keeps its end too.
    if (outcome.end != StationEnd::Ok) return;
    outcome.end = StationEnd::FileError;
    outcome.error = failure.error;
    outcome.place = ErrorPlace{};
    outcome.place.doing = "writing";
    outcome.place.file = failure.file;
    outcome.reason = failure.reason;
}

// A station whose files were not placed gave nothing.
void keepNothing(StationProducts& products) {
    StationOutcome& outcome = products.outcome;
    outcome.records = 0;
    outcome.days = 0;
    outcome.etoSum = 0;
    outcome.firstDate.clear();
    outcome.lastDate.clear();
    products.thumbnailSvg.clear();
}

}  // namespace

RunSettings stationSettings(const std::string& path, const std::string& outDir, float horizonAngle) {
    RunSettings settings;
    settings.baseName = stationBaseName(path);
    settings.inputFileName = path;
    // With an empty `outDir` a path such as "data/a.csv" gives "data/a.hly" and "data/a.dly".
    const std::filesystem::path directory =
        outDir.empty() ? std::filesystem::path(path).parent_path() : std::filesystem::path(outDir);
    settings.hourlyFileName = (directory / (settings.baseName + ".hly")).string();
    settings.dailyFileName = (directory / (settings.baseName + ".dly")).string();
    settings.horizonAngle = horizonAngle;
    return settings;
}

StationProducts runStation(const std::string& path, const RunSettings& settings, const ExtraOutputs& extras,
                           const std::atomic<bool>& stop, BatchCounters& counters, std::size_t index) {
    StationProducts products;
    StationOutcome& outcome = products.outcome;
    outcome.file = path;
    NoScreen screen;
    StagedFiles staged;
    std::optional<BatchOutputs> outputs;
    try {
        // `staged` is declared before `outputs`, so it is destroyed after them, and on the early
        // return below it removes whatever was already created.
        outputs.emplace(extras, settings, screen, products, index, staged);
    } catch (const RunError& error) {
        outcome.end = StationEnd::StartError;
        outcome.error = error;
        outcome.place.doing = "creating";
        outcome.place.file = tidyHourlyName(settings) + " or " + tidyDailyName(settings);
        // A station that could not start still counts as done, so that the counter can reach the
        // number of files.
        counters.filesDone.fetch_add(1, std::memory_order_relaxed);
        return products;
    }
    struct stat status {};
    // The size stays 0 if the file cannot be examined; the run's own opening then reports the
    // trouble.
    if (::stat(path.c_str(), &status) == 0) outcome.bytes = static_cast<std::uint64_t>(status.st_size);

    RunPosition position;
    StationRun run(position);
    std::uint64_t counted = 0;
    std::uint64_t bytesCounted = 0;
    const auto count = [&] {
        // Only the growth since the last call is added, as the counters are summed over all
        // workers.
        counters.records.fetch_add(outcome.records - counted, std::memory_order_relaxed);
        counted = outcome.records;
        if (const RecordSource* source = run.source()) {
            const std::uint64_t offset = source->bytesRead();
            counters.bytes.fetch_add(offset - bytesCounted, std::memory_order_relaxed);
            bytesCounted = offset;
        }
    };
    const auto failWith = [&](const RunError& error) {
        outcome.error = error;
        outcome.place = placeOfError(run, error, position);
        // Before the record trap is set every error is a start error. After it, the error's number
        // decides between the record's data and the files.
        outcome.end = !run.recordTrapSet()              ? StationEnd::StartError
                      : isDataError(error.number()) ? StationEnd::RecordError
                                                    : StationEnd::FileError;
        // After a data error the reports are closed in the ordinary way, so that the lines before
        // the bad record are kept and a failure to write them out is noticed.
        if (outcome.end == StationEnd::RecordError) {
            try {
                run.close();
            } catch (const RunError& closing) {
                // The reports could not be written out after all: that is
                // what the user must hear of.
                outcome.error = closing;
                outcome.place = placeOfError(run, closing, position);
                outcome.end = StationEnd::FileError;
            }
        }
        run.closeQuietly();
    };
    try {
        // Inside the try: the error's place below reads the file again, and
        // must not be stopped half-way.
        const ReadStop reads(stop);
        run.initModel();
        run.open(settings, outputs->list());
        run.start(settings.horizonAngle);
        while (run.nextRecord()) {
            // Counting in batches keeps the workers from contending for the shared counters at
            // each record.
            if (outcome.records - counted >= countEvery) count();
            if (stop.load(std::memory_order_relaxed)) {
                outcome.end = StationEnd::Interrupted;
                break;
            }
        }
        if (outcome.end == StationEnd::Interrupted) {
            run.closeQuietly();
        } else {
            // Set by hand before closing, so that an error raised by close() is placed at the
            // closing step and not at the last record.
            position.section = RunSection::Closing;
            position.step = RunStep::CloseFiles;
            run.close();
            outcome.end = StationEnd::Ok;
        }
    } catch (const ReadStopped&) {
        outcome.end = StationEnd::Interrupted;
        run.closeQuietly();
    } catch (const RunError& error) {
        failWith(error);
    } catch (const std::bad_alloc&) {
        // Running out of memory is given a numbered error, so that it ends this station alone and
        // does not escape the worker.
        failWith(RunError(ErrorNumber::OutOfStringSpace, siteOf(std::source_location::current())));
    }
    // Adds the remainder: 10,000 records give 4,096 twice in the loop and 1,808 here. It must come
    // before keepNothing, which sets the records to 0 and would make the unsigned difference wrap.
    count();
    // All outputs hear the end before any is finished, so each sees the outcome of the run itself,
    // not a failure of another output.
    for (StationOutput* output : outputs->list()) output->ended(outcome);
    for (StationOutput* output : outputs->list()) {
        if (const std::optional<OutputFailure> failure = output->finish()) noteFailure(outcome, *failure);
    }
    if (outcome.end == StationEnd::Interrupted) {
        // Nothing of the station is placed: its earlier files stay as they were.
        staged.discard();
        keepNothing(products);
    } else if (const std::optional<OutputFailure> failure = staged.place()) {
        // Files are placed after a failed run as well; if that run already has an error, a failure
        // to place them does not replace it.
        noteFailure(outcome, *failure);
    }
    counters.filesDone.fetch_add(1, std::memory_order_relaxed);
    return products;
}

}  // namespace kova
