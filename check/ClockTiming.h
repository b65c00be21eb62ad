// The logger's clock against the sun. On a day of sun, Rs is spread about
// solar noon: the centre of the day's Rs (each hour's midpoint weighted by
// its Rs) stands near the noon the site's longitude and meridian give. A
// clock that runs an hour late moves every day's centre an hour after noon.
// Each day's centre is taken against noon, a day's estimate is the median of
// the days within three days of it (a week, so that cloud does not move it),
// and each period of a week or more whose estimate is half an hour off or
// more is one finding at its first line. A one-hour offset that begins and
// ends at the seasons of daylight-saving time is named as a clock that keeps
// daylight time.
//
// Memory: a few numbers per day (3,650 for ten years), never per hour.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "check/FindingSink.h"
#include "check/PeriodFindings.h"

namespace kova {

class ClockTiming {
public:
    static constexpr long double offAt = 0.5L;        // h: a clock off by this much is named
    static constexpr std::int64_t windowDays = 3;      // days on either side of a day's estimate
    static constexpr std::int64_t shortestPeriod = 7;  // days
    static constexpr float leastRs = 10.0f;            // W m-2: an hour below this does not count
    static constexpr long double leastDayRs = 1000.0L; // W h m-2 in the day: less is too dark to tell
    static constexpr std::uint64_t leastHours = 20;    // records in the day

    explicit ClockTiming(FindingSink& sink) : sink_(sink) {}

    // One record of a day: its Rs [W m-2] and the hour angle of its midpoint
    // [rad] (negative before solar noon); `dayNumber` is its DOY.
    void hour(const DayOfRecord& day, int dayNumber, Place place, float rs, float hourAngle);

    // At the end of the data: the days are weighed and the periods told.
    void finish();

private:
    struct Day {
        std::int64_t sequence = 0;
        int dayNumber = 0;
        Place firstPlace;
        std::uint64_t lastLine = 0;
        std::uint64_t hours = 0;
        long double weight = 0.0L;      // sum of Rs [W h m-2]
        long double weightedHours = 0.0L;  // sum of Rs x hours from noon
        std::string name;
        long double centre() const { return weightedHours / weight; }  // h after solar noon
    };

    void closeDay();
    void tell(std::size_t first, std::size_t last);
    bool isUsable(const Day& day) const noexcept { return day.hours >= leastHours && day.weight >= leastDayRs; }

    FindingSink& sink_;
    std::vector<Day> days_;
    bool dayOpen_ = false;
};

}  // namespace kova
