// The charts of a station as an output of its run: the values gathered as
// the run goes, then, once it has ended, the daily and hourly charts written
// beside the reports and the network page's small daily-ETo chart drawn.
#pragma once

#include <optional>
#include <string>

#include "batch/ChartCollector.h"
#include "charts/ChartStop.h"
#include "batch/StagedFiles.h"
#include "common/RunSettings.h"
#include "station/StationOutput.h"

namespace kova {

enum class PlotFormat : unsigned char { None, Svg, Png };

class ChartOutput final : public StationOutput {
public:
    // `plot`: the charts' files, or none; `thumbnail`, when given, receives
    // the small chart, its ids starting with `idPrefix`. The charts' files
    // are written under their temporary names in `staged`.
    ChartOutput(const RunSettings& settings, PlotFormat plot, std::string* thumbnail, std::string idPrefix,
                StagedFiles& staged);

    void site(const SiteParams& site, std::string_view siteName, std::string_view titleLine) override;
    void hour(const HourRecord& record, std::string_view dateField, std::string_view dateText) override;
    void day(const DaySummary& summary, std::string_view dateField, std::string_view dateText,
             float doy) override;

    // Where the run stopped, for the charts to mark, before any output's
    // finish() could fail.
    void ended(const StationOutcome& outcome) override;

    // Nothing is drawn without a site header. Each chart is written whole or
    // not at all; the first that fails is told.
    std::optional<OutputFailure> finish() override;

private:
    // The small daily-ETo chart of the network page.
    std::string thumbnail() const;

    const RunSettings settings_;
    const PlotFormat plot_;
    std::string* const thumbnail_;
    const std::string idPrefix_;
    StagedFiles& staged_;
    ChartCollector charts_;
    ChartStop stop_;
};

// NAME-hourly.svg and NAME-daily.svg (or .png) beside the reports.
std::string chartName(const RunSettings& settings, std::string_view which, PlotFormat format);

}  // namespace kova
