// What a batch run writes for a station besides its reports, when asked, and
// the list of a station's outputs, built in one place from the checked
// settings: the reports, the outcome's counts, the tidy CSV files (row for
// row with the reports' lines) and the charts, drawn once the run has ended.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "batch/ChartOutput.h"
#include "batch/OutputPlan.h"
#include "batch/StagedFiles.h"
#include "station/StationOutcome.h"
#include "common/RunSettings.h"
#include "report/ScreenLines.h"
#include "station/StationOutput.h"
#include "tidy/TidyWriter.h"

namespace kova {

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

// Every file the outputs of the station of `weatherFile` write, the reports
// first, each with what it is.
std::vector<PlannedFile> stationFiles(const ExtraOutputs& extras, const RunSettings& settings,
                                      const std::string& weatherFile);

// The tidy files as an output: created under their temporary names in
// `staged` when built, before the run touches any file; closed once it has ended.
class TidyOutput final : public StationOutput {
public:
    TidyOutput(const RunSettings& settings, StagedFiles& staged);

    void hour(const HourRecord& record, std::string_view dateField, std::string_view dateText) override;
    void day(const DaySummary& summary, std::string_view dateField, std::string_view dateText,
             float doy) override;
    std::optional<OutputFailure> finish() override;

private:
    const std::string names_;  // "NAME-hourly.csv or NAME-daily.csv"
    TidyWriter tidy_;
};

// The outputs of one station of a batch, and the list the run tells.
class BatchOutputs {
public:
    // In this order: the reports (to `screen`), the counts of `outcome`, the
    // tidy files, the charts (into `products.thumbnailSvg` too, when asked);
    // `index`, the station's place in the batch, keeps its chart's ids apart.
    // Every file is written under its temporary name in `staged`. The tidy
    // files are created here: an error raises before the run begins.
    BatchOutputs(const ExtraOutputs& extras, const RunSettings& settings, ScreenLines& screen,
                 StationProducts& products, std::size_t index, StagedFiles& staged);

    const StationOutputs& list() const noexcept { return list_; }

private:
    void add(std::unique_ptr<StationOutput> output);

    std::vector<std::unique_ptr<StationOutput>> owned_;
    StationOutputs list_;
};

}  // namespace kova
