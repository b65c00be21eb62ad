/*
 * Feeds a station's values to a ChartCollector during the run and draws from it once the run has
 * ended. ended() has to come before finish(), because the charts mark the stop it records. Chart
 * files go through StagedFiles, while the small chart is handed back through a string of the
 * caller's.
 */
#include "batch/ChartOutput.h"

#include <filesystem>
#include <source_location>
#include <utility>
#include <vector>

#include "batch/WholeFile.h"
#include "charts/DailyChart.h"
#include "charts/MonthlyChart.h"
#include "charts/EtoThumbnail.h"
#include "charts/HourlyChart.h"
#include "charts/PngRender.h"

namespace kova {

// The directory comes from the hourly report's name: with "out/ab.hly", base name "ab" and "daily"
// as PNG, the result is "out/ab-daily.png".
std::string chartName(const RunSettings& settings, std::string_view which, PlotFormat format) {
    const std::filesystem::path hourly(settings.hourlyFileName);
    const std::string suffix = "-" + std::string(which) + (format == PlotFormat::Png ? ".png" : ".svg");
    return (hourly.parent_path() / (settings.baseName + suffix)).string();
}

// `staged` and `thumbnail` are held, not copied, and must live until finish() is done. Hours are
// collected only when chart files are wanted, as the small chart needs the days alone.
ChartOutput::ChartOutput(const RunSettings& settings, PlotFormat plot, std::string* thumbnail, std::string idPrefix,
                         StagedFiles& staged)
    : settings_(settings),
      plot_(plot),
      thumbnail_(thumbnail),
      idPrefix_(std::move(idPrefix)),
      staged_(staged),
      charts_(settings.baseName, settings.reference, plot != PlotFormat::None) {}

void ChartOutput::site(const SiteParams& site, std::string_view siteName, std::string_view) {
    charts_.site(site, siteName);
}

void ChartOutput::hour(const HourRecord& record, std::string_view dateField, std::string_view) {
    charts_.hour(record, dateField);
}

void ChartOutput::day(const DaySummary& summary, std::string_view dateField, std::string_view, float) {
    charts_.day(summary, dateField);
}

void ChartOutput::ended(const StationOutcome& outcome) { stop_ = chartStopOf(outcome); }

// A chart that fails does not hold back the next one, and only the first failure is returned.
// Without a site header the thumbnail string is left untouched.
std::optional<OutputFailure> ChartOutput::finish() {
    if (!charts_.hasSite()) return std::nullopt;
    std::optional<OutputFailure> failure;
    if (plot_ != PlotFormat::None) {
        const std::vector<ChartHour> hours = charts_.hours();
        const std::vector<std::size_t> dayEnds = charts_.dayEnds();
        const DayPeriods& periods = charts_.periods();
        // Both charts are drawn as SVG text before either is written; a PNG is rendered from that
        // same text.
        const std::pair<std::string_view, std::string> charts[] = {
            {"daily", charts_.byPeriods() ? drawMonthlyChart(charts_.station(), periods.periods(), periods.days(),
                                                             periods.monthsPerPeriod(), stop_)
                                          : drawDailyChart(charts_.station(), charts_.days(), stop_)},
            {"hourly", drawHourlyChart(charts_.station(), hours, dayEnds, charts_.fileHours(), stop_)},
        };
        for (const auto& [which, svg] : charts) {
            const std::string path = chartName(settings_, which, plot_);
            try {
                if (plot_ == PlotFormat::Png) {
                    const PngRendering png = renderPng(svg);
                    if (!png.error.empty()) {
                        // A device fault, in the words of the library that could not draw it.
                        const RunError fault(ErrorNumber::DeviceFault, siteOf(std::source_location::current()));
                        // The library's own message goes along as a third value, which the
                        // failures caught below do not have.
                        if (!failure) failure = OutputFailure{fault, path, png.error};
                        continue;
                    }
                    writeWholeFile(path, png.png, staged_.stage(path));
                } else {
                    writeWholeFile(path, svg, staged_.stage(path));
                }
            } catch (const RunError& error) {
                // Caught inside the loop, so that a daily chart that cannot be written still lets
                // the hourly one be tried.
                if (!failure) failure = OutputFailure{error, path};
            }
        }
    }
    // Drawn even when a chart file failed, since it depends only on the collected values.
    if (thumbnail_ != nullptr) *thumbnail_ = thumbnail();
    return failure;
}

std::string ChartOutput::thumbnail() const {
    if (charts_.byPeriods()) {
        // A long file: each month by its highest day.
        std::vector<ChartDay> highest;
        // The collector has emptied its days by now, so each period's highest day stands in for
        // them. The true number of days is passed as well, as this shorter list no longer tells
        // it.
        for (const ChartPeriod& period : charts_.periods().periods()) highest.push_back(period.highest);
        return drawDailyEtoThumbnail(charts_.station(), highest, idPrefix_, charts_.periods().days());
    }
    return drawDailyEtoThumbnail(charts_.station(), charts_.days(), idPrefix_);
}

}  // namespace kova
