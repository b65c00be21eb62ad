/*
 * Passes a run's site, hours and days on to one writer over two report files. The writer exists
 * only once open has succeeded, so open must come before site, hour and day; closing and the
 * queries cope with reports that were never opened.
 */
#include "station/ReportOutput.h"

namespace kova {

void ReportOutput::open() {
    hourly_.emplace(hourlyName_, LineEnd::CrLf, hourlyStaged_);
    daily_.emplace(dailyName_, LineEnd::CrLf, dailyStaged_);
    // Last, since the writer is given the two reports just created.
    writer_.emplace(screen_, *hourly_, *daily_);
}

std::string_view ReportOutput::unopenedFile() const noexcept {
    // A creation that throws leaves its optional empty, so the first gap in opening order tells
    // the file.
    if (!hourly_) return hourlyName_;
    if (!writer_) return dailyName_;
    return {};
}

void ReportOutput::site(const SiteParams&, std::string_view, std::string_view titleLine) { writer_->writeFileHeadings(titleLine, reference_); }

void ReportOutput::hour(const HourRecord& record, std::string_view, std::string_view dateText) {
    writer_->writeHourLines(record, dateText);
}

void ReportOutput::day(const DaySummary& summary, std::string_view, std::string_view dateText, float doy) {
    writer_->writeDayLines(summary, dateText, doy);
}

void ReportOutput::close() {
    if (hourly_) hourly_->close();
    if (daily_) daily_->close();
}

void ReportOutput::closeQuietly() noexcept {
    for (std::optional<ReportFile>* report : {&hourly_, &daily_}) {
        // The try stands inside the loop so that a failing hourly report does not keep the daily
        // one from being closed.
        try {
            if (*report) (*report)->close();
        } catch (const RunError&) {
            // A report that fails to close is closed all the same.
        }
    }
}

namespace {

// Each report begins with its title line and its heading line.
constexpr std::uint64_t headingLines = 2;

std::uint64_t bodyLines(const std::optional<ReportFile>& report) {
    // Tested before subtracting, as the unsigned count would wrap: 1 line stored gives 0, and 26
    // give 24.
    if (!report || report->linesStored() < headingLines) return 0;
    return report->linesStored() - headingLines;
}

}  // namespace

std::uint64_t ReportOutput::hoursStored() const noexcept { return bodyLines(hourly_); }
std::uint64_t ReportOutput::daysStored() const noexcept { return bodyLines(daily_); }

std::string_view ReportOutput::failedFile() const noexcept {
    if (hourly_ && hourly_->hasFailed()) return hourlyName_;
    if (daily_ && daily_->hasFailed()) return dailyName_;
    return {};
}

}  // namespace kova
