/*
 * Takes a run through initModel, open, start, its records and close, in that order. An error comes
 * back as a RunFailure, while a raised stop closes the run and comes back as no failure.
 */
#include "station/QuietRun.h"

#include <new>
#include <source_location>
#include <utility>

#include "input/InputFile.h"

namespace kova {

std::optional<RunFailure> runQuietly(StationRun& run, RunPosition& position, const RunSettings& settings,
                                     StationOutputs outputs, std::unique_ptr<RecordSource> source,
                                     const std::atomic<bool>* stop) {
    const std::atomic<bool> never{false};
    const std::atomic<bool>& stopFlag = stop != nullptr ? *stop : never;
    std::optional<RunFailure> failure;
    const auto failWith = [&](const RunError& error) {
        // The place is formed before closing, because it is read from the state of the source and
        // outputs.
        failure.emplace(RunFailure{error, placeOfError(run, error, position)});
        run.closeQuietly();
    };
    try {
        // Being inside the try block, it is gone before a handler closes the run.
        const ReadStop reads(stopFlag);
        run.initModel();
        if (source) {
            run.open(std::move(source), settings, std::move(outputs));
        } else {
            run.open(settings, std::move(outputs));
        }
        run.start(settings.horizonAngle);
        while (run.nextRecord()) {
            if (stopFlag.load(std::memory_order_relaxed)) {
                run.closeQuietly();
                return failure;
            }
        }
        // Set here so that a failure in close is told as closing, not as the last record's step.
        position.section = RunSection::Closing;
        position.step = RunStep::CloseFiles;
        run.close();
    } catch (const ReadStopped&) {
        run.closeQuietly();
    } catch (const RunError& error) {
        failWith(error);
    } catch (const std::bad_alloc&) {
        failWith(RunError(ErrorNumber::OutOfStringSpace, siteOf(std::source_location::current())));
    }
    return failure;
}

}  // namespace kova
