// The hourly chart of a station's run: ETo above, Rn, G, H and LE below, over
// the hours chooseHourWindow picks. An SVG document of 900 x 560 px.
#pragma once

#include <cstddef>
#include <span>
#include <string>

#include "charts/ChartData.h"

namespace kova {

// `dayEnds`: for each closed day, the index in `hours` one past its last hour.
std::string drawHourlyChart(const ChartStation& station, std::span<const ChartHour> hours,
                            std::span<const std::size_t> dayEnds);

}  // namespace kova
