/*
 * Builds the batch's network page and writes it under its staged name. Each station becomes one
 * row made of its outcome, its thumbnail and links to the files found on disk; writeNetworkPage
 * turns the rows into text and writeWholeFile stores it. Links are relative to the page's
 * directory where possible, so page and reports can move together. Files are looked for under
 * their final names while the rows are built, so they must be in place before the call.
 */
#include "batch/NetworkPageOutput.h"

#include <ctime>
#include <filesystem>
#include <system_error>

#include "batch/WholeFile.h"

namespace kova {
namespace {

namespace fs = std::filesystem;

// The local time the page was written, as "2026-12-24 03:30".
std::string runDate() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // Fills the caller's own buffer, where localtime would use one shared by the whole process.
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return text;
}

}  // namespace

std::string linkFrom(const std::string& pagePath, const std::string& file) {
    std::error_code error;
    fs::path directory = fs::path(pagePath).parent_path();
    // A page named just "net.html" has no parent path; its directory is then the current one.
    if (directory.empty()) directory = ".";
    // For the page out/net.html, out/a.hly gives "a.hly" and data/a.hly gives "../data/a.hly".
    // Symbolic links are resolved on both sides first.
    const fs::path relative = fs::relative(file, directory, error);
    // The result is empty when no relative path leads from one to the other; the absolute path is
    // used then.
    return error || relative.empty() ? fs::absolute(file, error).string() : relative.string();
}

void writeNetworkPageFile(const BatchSettings& settings, const std::vector<PageStation>& stations,
                          const std::string& stagedPath) {
    const std::string& pagePath = settings.reportPath;
    // The format is looked at only when plots are asked for, and any word but "png" means SVG.
    const PlotFormat plot = !settings.plot ? PlotFormat::None
                            : settings.plotFormat == "png" ? PlotFormat::Png
                                                           : PlotFormat::Svg;
    NetworkReport report;
    report.runDate = runDate();
    report.version = std::string("kova ") + KOVA_VERSION;
    report.commandLine = settings.commandLine;
    report.horizonAngle = settings.horizonAngle;
    report.reference = settings.reference;
    report.stations.reserve(stations.size());
    for (const PageStation& station : stations) {
        ReportStation row;
        row.outcome = station.products.outcome;
        // Files of these names may be left from an earlier run, so a station that was not started
        // gets no links to them.
        if (row.outcome.end != StationEnd::NotStarted) {
            const std::string hourly = linkFrom(pagePath, station.names.hourlyFileName);
            const std::string daily = linkFrom(pagePath, station.names.dailyFileName);
            std::error_code error;
            // With the error code, a check that fails counts as no file instead of raising, and
            // the row goes without that link.
            if (fs::exists(station.names.hourlyFileName, error)) row.hourlyLink = hourly;
            if (fs::exists(station.names.dailyFileName, error)) row.dailyLink = daily;
            if (plot != PlotFormat::None) {
                const std::string dailyChart = chartName(station.names, "daily", plot);
                const std::string hourlyChart = chartName(station.names, "hourly", plot);
                if (fs::exists(dailyChart, error)) row.dailyChartLink = linkFrom(pagePath, dailyChart);
                if (fs::exists(hourlyChart, error)) row.hourlyChartLink = linkFrom(pagePath, hourlyChart);
            }
            if (settings.tidy) {
                const std::string tidyHourly = tidyHourlyName(station.names);
                const std::string tidyDaily = tidyDailyName(station.names);
                if (fs::exists(tidyHourly, error)) row.tidyHourlyLink = linkFrom(pagePath, tidyHourly);
                if (fs::exists(tidyDaily, error)) row.tidyDailyLink = linkFrom(pagePath, tidyDaily);
            }
        }
        // Outside the branch above: a station that was not started passes on its thumbnail too,
        // whatever it holds.
        row.chartSvg = station.products.thumbnailSvg;
        report.stations.push_back(std::move(row));
    }
    writeWholeFile(pagePath, writeNetworkPage(report), stagedPath);
}

}  // namespace kova
