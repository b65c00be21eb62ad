#include "batch/StationJob.h"

#include <filesystem>
#include <new>
#include <source_location>

#include <sys/stat.h>

#include "input/StationPaths.h"
#include "report/ScreenLines.h"
#include "station/StationListener.h"
#include "station/StationRun.h"

namespace kova {
namespace {

// The summary's part of the hours and days: the closed days' ETo and the
// first and last date; then whatever else watches the run.
class OutcomeListener final : public StationListener {
public:
    OutcomeListener(StationOutcome& outcome, StationListener* next) : outcome_(outcome), next_(next) {}

    void siteRead(const SiteParams& site, std::string_view siteName) override {
        if (next_ != nullptr) next_->siteRead(site, siteName);
    }
    void hourWritten(const HourRecord& record, std::string_view dateField, std::string_view dateText) override {
        if (outcome_.records == 0) outcome_.firstDate.assign(dateField);
        ++outcome_.records;
        lastDate_ = dateField;
        if (next_ != nullptr) next_->hourWritten(record, dateField, dateText);
    }
    void dayWritten(const DaySummary& summary, std::string_view dateField, float doy) override {
        ++outcome_.days;
        outcome_.etoSum += static_cast<long double>(summary.ETo);
        if (next_ != nullptr) next_->dayWritten(summary, dateField, doy);
    }
    void finish() { outcome_.lastDate.assign(lastDate_); }

private:
    StationOutcome& outcome_;
    StationListener* next_;
    std::string lastDate_;
};

// The records between two updates of the shared counters.
constexpr std::uint64_t countEvery = 4096;

}  // namespace

RunSettings stationSettings(const std::string& path, const std::string& outDir, float horizonAngle) {
    RunSettings settings;
    settings.baseName = stationBaseName(path);
    settings.inputFileName = path;
    const std::filesystem::path directory =
        outDir.empty() ? std::filesystem::path(path).parent_path() : std::filesystem::path(outDir);
    settings.hourlyFileName = (directory / (settings.baseName + ".hly")).string();
    settings.dailyFileName = (directory / (settings.baseName + ".dly")).string();
    settings.horizonAngle = horizonAngle;
    return settings;
}

StationOutcome runStation(const std::string& path, const RunSettings& settings,
                          const std::atomic<bool>& stop, BatchCounters& counters,
                          StationListener* listener) {
    StationOutcome outcome;
    outcome.file = path;
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0) outcome.bytes = static_cast<std::uint64_t>(status.st_size);

    NoScreen screen;
    OutcomeListener watcher(outcome, listener);
    RunPosition position;
    StationRun run(position, screen, &watcher);
    std::uint64_t counted = 0;
    std::uint64_t bytesCounted = 0;
    const auto count = [&] {
        counters.records.fetch_add(run.recordsWritten() - counted, std::memory_order_relaxed);
        counted = run.recordsWritten();
        if (run.files().readerReady()) {
            const std::uint64_t offset = run.files().reader().scanner().offset();
            counters.bytes.fetch_add(offset - bytesCounted, std::memory_order_relaxed);
            bytesCounted = offset;
        }
    };
    const auto failWith = [&](const RunError& error) {
        outcome.error = error;
        outcome.place = placeOfError(run, error, position);
        outcome.end = !run.recordTrapSet()              ? StationEnd::StartError
                      : isDataError(error.number()) ? StationEnd::RecordError
                                                    : StationEnd::FileError;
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
        run.initModel();
        run.open(settings);
        run.start(settings.horizonAngle);
        while (run.nextRecord()) {
            if (run.recordsWritten() - counted >= countEvery) count();
            if (stop.load(std::memory_order_relaxed)) {
                outcome.end = StationEnd::Interrupted;
                break;
            }
        }
        if (outcome.end == StationEnd::Interrupted) {
            run.closeQuietly();
        } else {
            position.section = RunSection::Closing;
            position.step = RunStep::CloseFiles;
            run.close();
            outcome.end = StationEnd::Ok;
        }
    } catch (const RunError& error) {
        failWith(error);
    } catch (const std::bad_alloc&) {
        failWith(RunError(ErrorNumber::OutOfStringSpace, siteOf(std::source_location::current())));
    }
    watcher.finish();
    count();
    counters.filesDone.fetch_add(1, std::memory_order_relaxed);
    return outcome;
}

}  // namespace kova
