// Which hours the hourly chart draws: the whole file when it holds up to
// fourteen days, otherwise its last seven closed days. A day the file ends in
// before closing it counts as a day of the file.
#pragma once

#include <cstddef>
#include <span>

namespace kova {

inline constexpr std::size_t wholeFileDayLimit = 14;
inline constexpr std::size_t lastClosedDaysShown = 7;

struct HourWindow {
    std::size_t first = 0;  // the first hour drawn
    std::size_t end = 0;    // one past the last
    bool wholeFile = true;
    bool capped = false;    // cut to its last maxHoursShown hours
};

// The most hours one chart draws, fifteen days of 24: a file whose days run
// long, or never close, still draws a chart of bounded size.
inline constexpr std::size_t maxHoursShown = 360;

// `dayEnds` holds, for each closed day in order, the index one past its last
// hour; indices that do not rise or lie beyond `hourCount` are passed over.
HourWindow chooseHourWindow(std::size_t hourCount, std::span<const std::size_t> dayEnds);

// The window cut to its last `limit` hours when it holds more.
HourWindow capHourWindow(HourWindow window, std::size_t limit = maxHoursShown);

}  // namespace kova
