// The daily chart of a station's run: ETo per day as bars with Rs as a line
// on a second axis above, the day's Rn, G, H and LE as lines below, sharing
// the date axis. An SVG document of 900 x 560 px. A file of more than
// dailyChartDayLimit closed days is drawn by month instead (MonthlyChart.h).
#pragma once

#include <span>
#include <string>

#include "charts/ChartData.h"

namespace kova {

// About two years: the longest run of closed days drawn day by day.
inline constexpr std::size_t dailyChartDayLimit = 731;

// A run that stopped before the end of its file (`stop`) gets one slot more,
// the day it stopped in, under the stop's band and label.
std::string drawDailyChart(const ChartStation& station, std::span<const ChartDay> days,
                           const ChartStop& stop = {});

// A day's label on a date axis, UTF-8, not escaped: its ISO date when it has
// one, else its date text.
std::string dayLabel(const ChartDay& day);

}  // namespace kova
