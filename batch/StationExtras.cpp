/*
 * Decides which files a station writes and builds the outputs that write them. The names come from
 * the same helpers in the plan (stationFiles) and in the outputs, so both agree on every path.
 * BatchOutputs owns the outputs and hands the run a list of plain pointers to them, in the order
 * added; files are registered with the StagedFiles it is given, which must outlive the writing.
 */
#include "batch/StationExtras.h"

#include <filesystem>

#include "batch/OutcomeCounts.h"
#include "station/ReportOutput.h"

namespace kova {
namespace {

std::string besideReports(const RunSettings& settings, std::string_view suffix) {
    // Only the directory comes from the hourly report; the name is the base name: "out/a.hly" with
    // base name "a" gives "out/a-daily.csv".
    const std::filesystem::path hourly(settings.hourlyFileName);
    return (hourly.parent_path() / (settings.baseName + std::string(suffix))).string();
}

}  // namespace

std::string tidyHourlyName(const RunSettings& settings) { return besideReports(settings, "-hourly.csv"); }
std::string tidyDailyName(const RunSettings& settings) { return besideReports(settings, "-daily.csv"); }

std::vector<PlannedFile> stationFiles(const ExtraOutputs& extras, const RunSettings& settings,
                                      const std::string& weatherFile) {
    const std::string of = " of " + weatherFile;
    std::vector<PlannedFile> files = {{settings.hourlyFileName, "the hourly report" + of},
                                      {settings.dailyFileName, "the daily report" + of}};
    if (extras.tidy) {
        files.push_back({tidyHourlyName(settings), "the hourly tidy file" + of});
        files.push_back({tidyDailyName(settings), "the daily tidy file" + of});
    }
    // A thumbnail alone adds no file here, since it is drawn into a string of the products.
    if (extras.plot != PlotFormat::None) {
        files.push_back({chartName(settings, "daily", extras.plot), "the daily chart" + of});
        files.push_back({chartName(settings, "hourly", extras.plot), "the hourly chart" + of});
    }
    return files;
}

TidyOutput::TidyOutput(const RunSettings& settings, StagedFiles& staged)
    : names_(tidyHourlyName(settings) + " or " + tidyDailyName(settings)),
      tidy_(settings.baseName, tidyHourlyName(settings), tidyDailyName(settings), staged.stage(tidyHourlyName(settings)),
            staged.stage(tidyDailyName(settings)), settings.reference) {}

void TidyOutput::hour(const HourRecord& record, std::string_view dateField, std::string_view) {
    tidy_.writeHour(record, dateField);
}

void TidyOutput::day(const DaySummary& summary, std::string_view dateField, std::string_view, float doy) {
    tidy_.writeDay(summary, dateField, doy);
}

std::optional<OutputFailure> TidyOutput::finish() {
    try {
        tidy_.close();
    } catch (const RunError& error) {
        // The error is returned, not thrown, so that the caller still finishes the outputs after
        // this one.
        tidy_.closeQuietly();
        return OutputFailure{error, names_};
    }
    return std::nullopt;
}

BatchOutputs::BatchOutputs(const ExtraOutputs& extras, const RunSettings& settings, ScreenLines& screen,
                           StationProducts& products, std::size_t index, StagedFiles& staged) {
    auto reports = std::make_unique<ReportOutput>(screen, settings.hourlyFileName, settings.dailyFileName,
                                                  staged.stage(settings.hourlyFileName),
                                                  staged.stage(settings.dailyFileName), settings.reference);
    // Taken before the pointer is moved away. The object itself stays where it is on the heap, so
    // the counts can go on referring to it.
    const ReportOutput& told = *reports;
    add(std::move(reports));
    add(std::make_unique<OutcomeCounts>(products.outcome, told));
    if (extras.tidy) add(std::make_unique<TidyOutput>(settings, staged));
    if (extras.plot != PlotFormat::None || extras.thumbnail) {
        // The index counts from 0 and the prefix from 1: the first station's ids begin with
        // "station1-". A null pointer means that no thumbnail is wanted.
        add(std::make_unique<ChartOutput>(settings, extras.plot, extras.thumbnail ? &products.thumbnailSvg : nullptr,
                                          "station" + std::to_string(index + 1) + "-", staged));
    }
}

void BatchOutputs::add(std::unique_ptr<StationOutput> output) {
    // The plain pointer must be stored first, as the move on the next line leaves `output` null.
    list_.push_back(output.get());
    owned_.push_back(std::move(output));
}

}  // namespace kova
