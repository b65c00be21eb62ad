// The values a station's charts are drawn from, gathered as the run goes:
// every closed day, and the hours of the last fifteen closed days and the
// day still open (the hourly chart shows a file of up to fourteen days
// whole, and otherwise its last seven closed days), so that a long file
// costs no more memory than a short one.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "charts/ChartData.h"
#include "common/HourRecord.h"
#include "common/SiteParams.h"
#include "model/DailySummary.h"

namespace kova {

class ChartCollector {
public:
    // `keepHours`: whether the hourly chart is drawn too.
    ChartCollector(std::string baseName, bool keepHours) : keepHours_(keepHours) {
        station_.baseName = std::move(baseName);
    }

    void site(const SiteParams& site);
    void hour(const HourRecord& record, std::string_view dateField);
    void day(const DaySummary& summary, std::string_view dateField);

    // Whether the site header was read: without it there is nothing to draw.
    bool hasSite() const noexcept { return hasSite_; }
    const ChartStation& station() const noexcept { return station_; }
    const std::vector<ChartDay>& days() const noexcept { return days_; }

    // The hours kept, and for each closed day among them the index one past
    // its last hour.
    std::vector<ChartHour> hours() const { return {hours_.begin(), hours_.end()}; }
    std::vector<std::size_t> dayEnds() const { return {dayEnds_.begin(), dayEnds_.end()}; }
    // The hours of the whole file, kept or not.
    std::size_t fileHours() const noexcept { return fileHours_; }

private:
    static constexpr std::size_t keptClosedDays = 15;

    const bool keepHours_;
    ChartStation station_;
    bool hasSite_ = false;
    std::vector<ChartDay> days_;
    std::deque<ChartHour> hours_;
    std::deque<std::size_t> dayEnds_;
    std::size_t fileHours_ = 0;
};

}  // namespace kova
