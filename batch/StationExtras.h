// What a batch run writes for a station besides its reports, when asked:
// the tidy CSV files, row for row with the reports' lines, and the charts
// of the run, drawn once it has ended.
#pragma once

#include <optional>
#include <string>

#include "batch/ChartCollector.h"
#include "batch/StationJob.h"
#include "station/StationOutcome.h"
#include "common/RunSettings.h"
#include "station/StationListener.h"
#include "tidy/TidyWriter.h"

namespace kova {

enum class PlotFormat : unsigned char { None, Svg, Png };

struct ExtraOutputs {
    bool tidy = false;
    PlotFormat plot = PlotFormat::None;
    bool thumbnail = false;  // the small daily-ETo chart of the network page
};

// A station's run with what it gave besides its reports and files.
struct StationProducts {
    StationOutcome outcome;
    std::string thumbnailSvg;  // when asked for and the header was read
};

// NAME-hourly.csv and NAME-daily.csv beside the reports.
std::string tidyHourlyName(const RunSettings& settings);
std::string tidyDailyName(const RunSettings& settings);
// NAME-hourly.svg and NAME-daily.svg (or .png) beside the reports.
std::string chartName(const RunSettings& settings, std::string_view which, PlotFormat format);

class StationExtras final : public StationListener {
public:
    StationExtras(const ExtraOutputs& outputs, const RunSettings& settings);

    // Creates, or empties, the files that are written as the run goes; an
    // error raises as a report's does.
    void open();

    void siteRead(const SiteParams& site, std::string_view siteName) override;
    void hourWritten(const HourRecord& record, std::string_view dateField, std::string_view dateText) override;
    void dayWritten(const DaySummary& summary, std::string_view dateField, float doy) override;

    // Closes what the run wrote and writes what follows it. A failure, when
    // the run itself ended well, becomes the outcome's error.
    void finish(StationOutcome& outcome);

    // The small daily-ETo chart, its ids starting with `idPrefix`; empty when
    // not asked for or without a site header.
    std::string thumbnail(std::string_view idPrefix) const;

private:
    const ExtraOutputs outputs_;
    const RunSettings settings_;
    void writeCharts(StationOutcome& outcome, const ChartStop& stop);

    std::optional<TidyWriter> tidy_;
    std::optional<ChartCollector> charts_;
};

// The station run to its reports and to the extra outputs asked for, as
// runStation does; an extra file that cannot be created stops the station
// before its reports are touched.
// `index`, the station's place in the batch, keeps its chart's ids apart.
StationProducts runStationWithExtras(const std::string& path, const RunSettings& settings,
                                     const ExtraOutputs& outputs, const std::atomic<bool>& stop,
                                     BatchCounters& counters, std::size_t index = 0);

}  // namespace kova
