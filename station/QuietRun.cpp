#include "station/QuietRun.h"

#include <new>
#include <source_location>
#include <utility>

namespace kova {

std::optional<RunFailure> runQuietly(StationRun& run, RunPosition& position, const RunSettings& settings,
                                     StationOutputs outputs, std::unique_ptr<RecordSource> source) {
    std::optional<RunFailure> failure;
    const auto failWith = [&](const RunError& error) {
        failure.emplace(RunFailure{error, placeOfError(run, error, position)});
        run.closeQuietly();
    };
    try {
        run.initModel();
        if (source) {
            run.open(std::move(source), settings, std::move(outputs));
        } else {
            run.open(settings, std::move(outputs));
        }
        run.start(settings.horizonAngle);
        while (run.nextRecord()) {
        }
        position.section = RunSection::Closing;
        position.step = RunStep::CloseFiles;
        run.close();
    } catch (const RunError& error) {
        failWith(error);
    } catch (const std::bad_alloc&) {
        failWith(RunError(ErrorNumber::OutOfStringSpace, siteOf(std::source_location::current())));
    }
    return failure;
}

}  // namespace kova
