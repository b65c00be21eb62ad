/*
 * Picks the range of hours to draw as indices from first up to but not including end, and can then
 * cut that range to a limit, keeping its latest hours.
 */
#include "charts/HourWindow.h"

#include <vector>

namespace kova {

HourWindow chooseHourWindow(std::size_t hourCount, std::span<const std::size_t> dayEnds) {
    std::vector<std::size_t> ends;
    for (const std::size_t end : dayEnds) {
        if (end > (ends.empty() ? 0 : ends.back()) && end <= hourCount) ends.push_back(end);
    }
    const bool openDay = hourCount > (ends.empty() ? 0 : ends.back());
    if (ends.size() + (openDay ? 1 : 0) <= wholeFileDayLimit) return {0, hourCount, true};
    // More than fourteen days, an open one included, means at least fourteen ends, so last - 7 is
    // 6 or more. With twenty closed days of 24 hours this gives hours 312 to 480.
    const std::size_t last = ends.size() - 1;
    return {ends[last - lastClosedDaysShown], ends[last], false};
}

HourWindow capHourWindow(HourWindow window, std::size_t limit) {
    if (window.end - window.first <= limit) return window;
    return {window.end - limit, window.end, false, true};
}

}  // namespace kova
