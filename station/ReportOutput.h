// The two reports of a run as one of its outputs: the hourly and the daily
// file, created in that order, and the screen lines written beside them.
#pragma once

#include <optional>
#include <string>

#include "common/Reference.h"
#include "report/ReportFile.h"
#include "report/ReportWriter.h"
#include "report/ScreenLines.h"
#include "station/StationOutput.h"

namespace kova {

class ReportOutput final : public StationOutput {
public:
    // The headings name the column of `reference`'s evapotranspiration.
    ReportOutput(ScreenLines& screen, std::string hourlyName, std::string dailyName,
                 Reference reference = Reference::Short)
        : screen_(screen),
          hourlyName_(std::move(hourlyName)),
          dailyName_(std::move(dailyName)),
          reference_(reference) {}
    // The reports written under temporary names that the caller renames to
    // their names once the run has ended; errors name the reports by their names.
    ReportOutput(ScreenLines& screen, std::string hourlyName, std::string dailyName, std::string hourlyStaged,
                 std::string dailyStaged, Reference reference = Reference::Short)
        : screen_(screen),
          hourlyName_(std::move(hourlyName)),
          dailyName_(std::move(dailyName)),
          hourlyStaged_(std::move(hourlyStaged)),
          dailyStaged_(std::move(dailyStaged)),
          reference_(reference) {}

    // The hourly report, then the daily one; a report is created, or emptied,
    // only once the files before it are open.
    void open() override;
    std::string_view unopenedFile() const noexcept override;

    // The title line and headings of both files.
    void site(const SiteParams& site, std::string_view siteName, std::string_view titleLine) override;
    void hour(const HourRecord& record, std::string_view dateField, std::string_view dateText) override;
    void day(const DaySummary& summary, std::string_view dateField, std::string_view dateText,
             float doy) override;

    // The hourly report, then the daily one, written out and closed.
    void close() override;
    void closeQuietly() noexcept override;
    std::string_view failedFile() const noexcept override;

    // The lines of hours and of days that the reports hold whole, their
    // headings not counted.
    std::uint64_t hoursStored() const noexcept;
    std::uint64_t daysStored() const noexcept;

private:
    ScreenLines& screen_;
    const std::string hourlyName_;
    const std::string dailyName_;
    const std::string hourlyStaged_;  // empty: written at the name itself
    const std::string dailyStaged_;
    const Reference reference_;
    std::optional<ReportFile> hourly_;
    std::optional<ReportFile> daily_;
    std::optional<ReportWriter> writer_;
};

}  // namespace kova
