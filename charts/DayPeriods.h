// Closed days gathered into calendar months as they come, for the daily
// chart of a file too long to draw day by day. A day joins the period before
// it when it falls in that period's months, or reads as no date; otherwise it
// opens the next period. Beyond maxChartPeriods periods, months are merged
// into quarters, then half years, years, two years..., so that however many
// days come, the periods, and the memory they take, stay few.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "charts/ChartData.h"

namespace kova {

inline constexpr std::size_t maxChartPeriods = 480;  // 40 years of months

class DayPeriods {
public:
    void add(const ChartDay& day);

    std::span<const ChartPeriod> periods() const noexcept { return periods_; }
    std::uint64_t days() const noexcept { return days_; }
    // The calendar months a period spans: 1, then 3, 6, 12... after merges.
    std::uint32_t monthsPerPeriod() const noexcept { return monthsPerPeriod_; }

private:
    void merge();

    std::vector<ChartPeriod> periods_;
    std::uint64_t days_ = 0;
    std::uint32_t monthsPerPeriod_ = 1;
};

// The months since year 0 of an ISO date "2003-07-14" (year * 12 + month - 1);
// -1 when the text is no such date.
std::int32_t monthOfIsoDate(std::string_view iso) noexcept;

}  // namespace kova
