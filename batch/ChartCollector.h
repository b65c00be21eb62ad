// The values a station's charts are drawn from, gathered as the run goes:
// the closed days up to about two years (beyond them, the days' monthly sums
// alone), and the hours of the last fifteen closed days and the day still
// open, no more than twice the hours a chart draws (the hourly chart shows a
// file of up to fourteen days whole, and otherwise its last seven closed
// days), so that a long file costs no more memory than a short one.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "charts/ChartData.h"
#include "charts/DailyChart.h"
#include "charts/DayPeriods.h"
#include "charts/HourWindow.h"
#include "common/HourRecord.h"
#include "common/Reference.h"
#include "common/SiteParams.h"
#include "model/DailySummary.h"

namespace kova {

class ChartCollector {
public:
    // `reference`: the run's, which the charts name; `keepHours`: whether the
    // hourly chart is drawn too.
    ChartCollector(std::string baseName, Reference reference, bool keepHours) : keepHours_(keepHours) {
        station_.baseName = std::move(baseName);
        station_.reference = reference;
    }

    // `siteName`: the station's name as the site header gave it.
    void site(const SiteParams& site, std::string_view siteName);
    void hour(const HourRecord& record, std::string_view dateField);
    void day(const DaySummary& summary, std::string_view dateField);

    // Whether the site header was read: without it there is nothing to draw.
    bool hasSite() const noexcept { return hasSite_; }
    const ChartStation& station() const noexcept { return station_; }
    // Every closed day while they are no more than dailyChartDayLimit; none
    // beyond, when the periods are drawn instead.
    const std::vector<ChartDay>& days() const noexcept { return days_; }
    bool byPeriods() const noexcept { return periods_.days() > dailyChartDayLimit; }
    const DayPeriods& periods() const noexcept { return periods_; }

    // The hours kept, and for each closed day among them the index one past
    // its last hour.
    std::vector<ChartHour> hours() const { return {hours_.begin(), hours_.end()}; }
    std::vector<std::size_t> dayEnds() const { return {dayEnds_.begin(), dayEnds_.end()}; }
    // The hours of the whole file, kept or not.
    std::size_t fileHours() const noexcept { return fileHours_; }

private:
    void dropHours(std::size_t count);
    static constexpr std::size_t keptClosedDays = 15;
    static constexpr std::size_t maxKeptHours = 2 * maxHoursShown;

    const bool keepHours_;
    ChartStation station_;
    bool hasSite_ = false;
    std::vector<ChartDay> days_;
    DayPeriods periods_;
    std::deque<ChartHour> hours_;
    std::deque<std::size_t> dayEnds_;
    std::size_t fileHours_ = 0;
};

}  // namespace kova
