#include "batch/StationExtras.h"

#include <filesystem>

namespace kova {
namespace {

std::string besideReports(const RunSettings& settings, std::string_view suffix) {
    const std::filesystem::path hourly(settings.hourlyFileName);
    return (hourly.parent_path() / (settings.baseName + std::string(suffix))).string();
}

}  // namespace

std::string tidyHourlyName(const RunSettings& settings) { return besideReports(settings, "-hourly.csv"); }
std::string tidyDailyName(const RunSettings& settings) { return besideReports(settings, "-daily.csv"); }

StationExtras::StationExtras(const ExtraOutputs& outputs, const RunSettings& settings)
    : outputs_(outputs), settings_(settings) {}

void StationExtras::open() {
    if (outputs_.tidy) tidy_.emplace(tidyHourlyName(settings_), tidyDailyName(settings_));
}

void StationExtras::hourWritten(const HourRecord& record, std::string_view dateField, std::string_view) {
    if (tidy_) tidy_->writeHour(record, dateField);
}

void StationExtras::dayWritten(const DaySummary& summary, std::string_view dateField, float doy) {
    if (tidy_) tidy_->writeDay(summary, dateField, doy);
}

void StationExtras::finish(StationOutcome& outcome) {
    if (!tidy_) return;
    try {
        tidy_->close();
    } catch (const RunError& error) {
        tidy_->closeQuietly();
        if (outcome.end == StationEnd::Ok) {
            outcome.end = StationEnd::FileError;
            outcome.error = error;
            outcome.place = ErrorPlace{};
            outcome.place.doing = "writing";
            outcome.place.file = tidyHourlyName(settings_) + " or " + tidyDailyName(settings_);
        }
    }
}

StationOutcome runStationWithExtras(const std::string& path, const RunSettings& settings,
                                    const ExtraOutputs& outputs, const std::atomic<bool>& stop,
                                    BatchCounters& counters) {
    StationExtras extras(outputs, settings);
    try {
        extras.open();
    } catch (const RunError& error) {
        StationOutcome outcome;
        outcome.file = path;
        outcome.end = StationEnd::StartError;
        outcome.error = error;
        outcome.place.doing = "creating";
        outcome.place.file = tidyHourlyName(settings) + " or " + tidyDailyName(settings);
        counters.filesDone.fetch_add(1, std::memory_order_relaxed);
        return outcome;
    }
    StationOutcome outcome = runStation(path, settings, stop, counters, &extras);
    extras.finish(outcome);
    return outcome;
}

}  // namespace kova
