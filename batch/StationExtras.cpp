#include "batch/StationExtras.h"

#include <filesystem>

#include "charts/DailyChart.h"
#include "charts/HourlyChart.h"
#include "charts/PngRender.h"
#include "common/FileErrors.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace kova {
namespace {

std::string besideReports(const RunSettings& settings, std::string_view suffix) {
    const std::filesystem::path hourly(settings.hourlyFileName);
    return (hourly.parent_path() / (settings.baseName + std::string(suffix))).string();
}

}  // namespace

std::string tidyHourlyName(const RunSettings& settings) { return besideReports(settings, "-hourly.csv"); }
std::string tidyDailyName(const RunSettings& settings) { return besideReports(settings, "-daily.csv"); }

std::string chartName(const RunSettings& settings, std::string_view which, PlotFormat format) {
    return besideReports(settings, "-" + std::string(which) + (format == PlotFormat::Png ? ".png" : ".svg"));
}

StationExtras::StationExtras(const ExtraOutputs& outputs, const RunSettings& settings)
    : outputs_(outputs), settings_(settings) {}

void StationExtras::open() {
    if (outputs_.tidy) tidy_.emplace(tidyHourlyName(settings_), tidyDailyName(settings_));
    if (outputs_.plot != PlotFormat::None) charts_.emplace(settings_.baseName);
}

void StationExtras::siteRead(const SiteParams& site) {
    if (charts_) charts_->site(site);
}

void StationExtras::hourWritten(const HourRecord& record, std::string_view dateField, std::string_view) {
    if (tidy_) tidy_->writeHour(record, dateField);
    if (charts_) charts_->hour(record, dateField);
}

void StationExtras::dayWritten(const DaySummary& summary, std::string_view dateField, float doy) {
    if (tidy_) tidy_->writeDay(summary, dateField, doy);
    if (charts_) charts_->day(summary, dateField);
}

namespace {

// A failure of an extra output is the outcome's error when the run itself
// ended well; a run that failed keeps its own error.
void noteFailure(StationOutcome& outcome, const RunError& error, std::string file) {
    if (outcome.end != StationEnd::Ok) return;
    outcome.end = StationEnd::FileError;
    outcome.error = error;
    outcome.place = ErrorPlace{};
    outcome.place.doing = "writing";
    outcome.place.file = std::move(file);
}

// The file created, or emptied, and given `bytes`; failures raise the file
// system's numbered errors, as a report's do.
void writeWhole(const std::string& path, std::string_view bytes) {
    if (isBadFileName(path)) raiseError(ErrorNumber::BadFileName);
    int fd;
    do {
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) raiseError(openError(errno, FileUse::Writing, path));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const ErrorNumber failure = n == 0 ? ErrorNumber::DiskFull : writeError(errno);
            ::close(fd);
            raiseError(failure);
        }
        done += static_cast<std::size_t>(n);
    }
    if (::close(fd) != 0 && errno != EINTR) raiseError(writeError(errno));
}

}  // namespace

void StationExtras::writeCharts(StationOutcome& outcome) {
    if (!charts_ || !charts_->hasSite()) return;
    const std::vector<ChartHour> hours = charts_->hours();
    const std::vector<std::size_t> dayEnds = charts_->dayEnds();
    const std::pair<std::string_view, std::string> charts[] = {
        {"daily", drawDailyChart(charts_->station(), charts_->days())},
        {"hourly", drawHourlyChart(charts_->station(), hours, dayEnds, charts_->fileHours())},
    };
    for (const auto& [which, svg] : charts) {
        const std::string path = chartName(settings_, which, outputs_.plot);
        try {
            if (outputs_.plot == PlotFormat::Png) {
                const PngRendering png = renderPng(svg);
                if (!png.error.empty()) {
                    raiseError(ErrorNumber::DeviceFault);
                }
                writeWhole(path, png.png);
            } else {
                writeWhole(path, svg);
            }
        } catch (const RunError& error) {
            noteFailure(outcome, error, path);
        }
    }
}

void StationExtras::finish(StationOutcome& outcome) {
    if (tidy_) {
        try {
            tidy_->close();
        } catch (const RunError& error) {
            tidy_->closeQuietly();
            noteFailure(outcome, error, tidyHourlyName(settings_) + " or " + tidyDailyName(settings_));
        }
    }
    writeCharts(outcome);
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
