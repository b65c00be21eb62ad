// The hourly chart of a station's run: ETo above, Rn, G, H and LE below, over
// the hours chooseHourWindow picks. An SVG document of 900 x 560 px.
#pragma once

#include <cstddef>
#include <span>
#include <string>

#include "charts/ChartData.h"

namespace kova {

// `dayEnds`: for each closed day, the index in `hours` one past its last hour.
// `fileHours`: the hours of the whole file, when `hours` holds only its last
// days (more than fourteen of them); 0 when `hours` is the whole file.
// A run that stopped before the end of its file (`stop`) is drawn up to its
// last hour, with empty hours after it to the end of that day under the
// stop's band and label. No chart draws more than maxHoursShown hours.
std::string drawHourlyChart(const ChartStation& station, std::span<const ChartHour> hours,
                            std::span<const std::size_t> dayEnds, std::size_t fileHours = 0,
                            const ChartStop& stop = {});

}  // namespace kova
