// The summary's part of a station's hours and days, as an output of its run:
// the lines written, the closed days' ETo, the first and last date.
#pragma once

#include <bit>
#include <cmath>

#include "station/StationOutcome.h"
#include "station/StationOutput.h"

namespace kova {

class OutcomeCounts final : public StationOutput {
public:
    explicit OutcomeCounts(StationOutcome& outcome) : outcome_(outcome) {}

    void hourMarks(const RecordMarks& marks) override {
        if (!outcome_.marks) outcome_.marks.emplace();
        outcome_.marks->filled += static_cast<std::uint64_t>(std::popcount(marks.filled));
        outcome_.marks->missing += static_cast<std::uint64_t>(std::popcount(marks.missing));
    }
    void hour(const HourRecord&, std::string_view dateField, std::string_view) override {
        if (outcome_.records == 0) outcome_.firstDate.assign(dateField);
        ++outcome_.records;
        outcome_.lastDate.assign(dateField);
    }
    void day(const DaySummary& summary, std::string_view, std::string_view, float) override {
        ++outcome_.days;
        // A day without totals adds nothing to the sum.
        if (!std::isnan(summary.ETo)) outcome_.etoSum += static_cast<long double>(summary.ETo);
    }

private:
    StationOutcome& outcome_;
};

}  // namespace kova
