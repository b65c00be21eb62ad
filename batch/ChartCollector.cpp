/*
 * Turns each hour and closed day of a run into chart values and discards old ones as it goes.
 * hours_ and dayEnds_ move together: each end is an index into hours_, so hours leave only through
 * dropHours, which shifts the ends too. The hours of a day must arrive before its day() call,
 * which marks where they end.
 */
#include "batch/ChartCollector.h"

#include "common/CalendarDate.h"

namespace kova {

void ChartCollector::site(const SiteParams& site, std::string_view siteName) {
    station_.siteName.assign(siteName);
    station_.latitude = site.latitude;
    station_.longitude = site.longitude;
    station_.elevation = site.elevation;
    hasSite_ = true;
}

void ChartCollector::hour(const HourRecord& record, std::string_view dateField) {
    if (!keepHours_) return;
    ChartHour hour;
    hour.dateText.assign(dateField);
    // A date that cannot be read leaves isoTime empty; the hour is kept all the same.
    if (const std::optional<CalendarDate> date = readCalendarDate(dateField)) {
        hour.isoTime = isoHourEnd(*date, record[HourRecord::Hr]);
    }
    hour.hour = record[HourRecord::Hr];
    hour.doy = record[HourRecord::Doy];
    hour.eto = record[HourRecord::Eto];
    hour.rn = record[HourRecord::Rn];
    hour.g = record[HourRecord::G];
    hour.h = record[HourRecord::H];
    hour.le = record[HourRecord::Le];
    hours_.push_back(std::move(hour));
    ++fileHours_;
    // Days that never close, or run long, keep no more than a chart draws.
    if (hours_.size() > maxKeptHours) dropHours(hours_.size() - maxHoursShown);
}

// `count` must not exceed the hours held. Dropping 24 with ends 24, 48, 72 removes the first end
// and leaves 24, 48.
void ChartCollector::dropHours(std::size_t count) {
    hours_.erase(hours_.begin(), hours_.begin() + static_cast<std::ptrdiff_t>(count));
    while (!dayEnds_.empty() && dayEnds_.front() <= count) dayEnds_.pop_front();
    for (std::size_t& end : dayEnds_) end -= count;
}

void ChartCollector::day(const DaySummary& summary, std::string_view dateField) {
    ChartDay day;
    day.dateText.assign(dateField);
    if (const std::optional<CalendarDate> date = readCalendarDate(dateField)) day.isoDate = isoDate(*date);
    day.eto = summary.ETo;
    day.rs = summary.Rs;
    day.rn = summary.Rn;
    day.g = summary.G;
    day.h = summary.H;
    day.le = summary.LE;
    periods_.add(day);
    if (byPeriods()) {
        // Swapped with an empty vector to give the memory back, which clear() would not do.
        if (!days_.empty()) std::vector<ChartDay>().swap(days_);
    } else {
        days_.push_back(std::move(day));
    }

    dayEnds_.push_back(hours_.size());
    if (dayEnds_.size() > keptClosedDays) dropHours(dayEnds_.front());
}

}  // namespace kova
