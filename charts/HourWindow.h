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
};

// `dayEnds` holds, for each closed day in order, the index one past its last
// hour; indices that do not rise or lie beyond `hourCount` are passed over.
HourWindow chooseHourWindow(std::size_t hourCount, std::span<const std::size_t> dayEnds);

}  // namespace kova
