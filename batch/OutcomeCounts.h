// The summary's part of a station's hours and days, as an output of its run:
// the lines the reports hold, the closed days' ETo, the first and last date.
// What the run computed but the reports did not keep (after a full disk) is
// not counted.
#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "station/ReportOutput.h"
#include "station/StationOutcome.h"
#include "station/StationOutput.h"

namespace kova {

class OutcomeCounts final : public StationOutput {
public:
    // `reports` is told each hour and day before these counts are.
    OutcomeCounts(StationOutcome& outcome, const ReportOutput& reports) : outcome_(outcome), reports_(reports) {}

    void hour(const HourRecord&, std::string_view dateField, std::string_view) override;
    void day(const DaySummary& summary, std::string_view, std::string_view, float) override;

    // The counts held to the lines that the closed reports hold.
    std::optional<OutputFailure> finish() override;

private:
    // The hours and days told beyond those the reports are known to hold,
    // dropped as the reports write them out.
    void settle(std::uint64_t hoursStored, std::uint64_t daysStored);

    StationOutcome& outcome_;
    const ReportOutput& reports_;
    std::uint64_t hoursKept_ = 0;
    std::uint64_t daysKept_ = 0;
    std::string lastDateKept_;
    long double etoKept_ = 0;
    std::deque<std::string> pendingDates_;  // of the hours told beyond hoursKept_
    std::deque<float> pendingEto_;          // of the days told beyond daysKept_
};

}  // namespace kova
