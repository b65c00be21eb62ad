// The daily chart of a station's run: ETo per day as bars with Rs as a line
// on a second axis above, the day's Rn, G, H and LE as lines below, sharing
// the date axis. An SVG document of 900 x 560 px.
#pragma once

#include <span>
#include <string>

#include "charts/ChartData.h"

namespace kova {

std::string drawDailyChart(const ChartStation& station, std::span<const ChartDay> days);

// A day's label on a date axis, UTF-8, not escaped: its ISO date when it has
// one, else its date text.
std::string dayLabel(const ChartDay& day);

}  // namespace kova
