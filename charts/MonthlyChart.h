// The daily chart of a file too long to draw day by day: one slot per
// calendar month (DayPeriods), ETo as the month's total in bars with Rs as the
// month's mean day on a second axis above, the month's Rn, G, H and LE sums
// below, the axis labelled by year. An SVG document of 900 x 560 px, its
// size bounded whatever the file's length.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "charts/ChartData.h"

namespace kova {

// `monthsPerPeriod`: the months each period spans (DayPeriods).
std::string drawMonthlyChart(const ChartStation& station, std::span<const ChartPeriod> periods,
                             std::uint64_t closedDays, std::uint32_t monthsPerPeriod, const ChartStop& stop = {});

}  // namespace kova
