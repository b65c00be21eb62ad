#include "batch/StationExtras.h"

#include <filesystem>

#include "charts/ChartStop.h"
#include "charts/DailyChart.h"
#include "charts/MonthlyChart.h"
#include "charts/HourlyChart.h"
#include "charts/PngRender.h"
#include "batch/WholeFile.h"
#include "charts/EtoThumbnail.h"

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
    if (outputs_.tidy) tidy_.emplace(settings_.baseName, tidyHourlyName(settings_), tidyDailyName(settings_));
    if (outputs_.plot != PlotFormat::None || outputs_.thumbnail) {
        charts_.emplace(settings_.baseName, outputs_.plot != PlotFormat::None);
    }
}

void StationExtras::siteRead(const SiteParams& site, std::string_view siteName) {
    if (charts_) charts_->site(site, siteName);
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

}  // namespace

std::string StationExtras::thumbnail(std::string_view idPrefix) const {
    if (!outputs_.thumbnail || !charts_ || !charts_->hasSite()) return {};
    if (charts_->byPeriods()) {
        // A long file: each month by its highest day.
        std::vector<ChartDay> highest;
        for (const ChartPeriod& period : charts_->periods().periods()) highest.push_back(period.highest);
        return drawDailyEtoThumbnail(charts_->station(), highest, idPrefix, charts_->periods().days());
    }
    return drawDailyEtoThumbnail(charts_->station(), charts_->days(), idPrefix);
}

void StationExtras::writeCharts(StationOutcome& outcome, const ChartStop& stop) {
    if (outputs_.plot == PlotFormat::None || !charts_ || !charts_->hasSite()) return;
    const std::vector<ChartHour> hours = charts_->hours();
    const std::vector<std::size_t> dayEnds = charts_->dayEnds();
    const DayPeriods& periods = charts_->periods();
    const std::pair<std::string_view, std::string> charts[] = {
        {"daily", charts_->byPeriods() ? drawMonthlyChart(charts_->station(), periods.periods(), periods.days(),
                                                          periods.monthsPerPeriod(), stop)
                                       : drawDailyChart(charts_->station(), charts_->days(), stop)},
        {"hourly", drawHourlyChart(charts_->station(), hours, dayEnds, charts_->fileHours(), stop)},
    };
    for (const auto& [which, svg] : charts) {
        const std::string path = chartName(settings_, which, outputs_.plot);
        try {
            if (outputs_.plot == PlotFormat::Png) {
                const PngRendering png = renderPng(svg);
                if (!png.error.empty()) {
                    raiseError(ErrorNumber::DeviceFault);
                }
                writeWholeFile(path, png.png);
            } else {
                writeWholeFile(path, svg);
            }
        } catch (const RunError& error) {
            noteFailure(outcome, error, path);
        }
    }
}

void StationExtras::finish(StationOutcome& outcome) {
    // The charts mark where the run itself stopped, before any extra output
    // could fail.
    const ChartStop stop = chartStopOf(outcome);
    if (tidy_) {
        try {
            tidy_->close();
        } catch (const RunError& error) {
            tidy_->closeQuietly();
            noteFailure(outcome, error, tidyHourlyName(settings_) + " or " + tidyDailyName(settings_));
        }
    }
    writeCharts(outcome, stop);
}

StationProducts runStationWithExtras(const std::string& path, const RunSettings& settings,
                                     const ExtraOutputs& outputs, const std::atomic<bool>& stop,
                                     BatchCounters& counters, std::size_t index) {
    StationExtras extras(outputs, settings);
    StationProducts products;
    try {
        extras.open();
    } catch (const RunError& error) {
        StationOutcome& outcome = products.outcome;
        outcome.file = path;
        outcome.end = StationEnd::StartError;
        outcome.error = error;
        outcome.place.doing = "creating";
        outcome.place.file = tidyHourlyName(settings) + " or " + tidyDailyName(settings);
        counters.filesDone.fetch_add(1, std::memory_order_relaxed);
        return products;
    }
    products.outcome = runStation(path, settings, stop, counters, &extras);
    extras.finish(products.outcome);
    products.thumbnailSvg = extras.thumbnail("station" + std::to_string(index + 1) + "-");
    return products;
}

}  // namespace kova
