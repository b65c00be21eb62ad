/*
 * Turns a date and clock time into a numbered hour of standard time, and such hours into text.
 * standardHourOf counts the stamp in minutes since 1970, adds the shifts for the local clock and
 * for a label at the start of the hour, and leaves standardHourAt to find the calendar day. The
 * index of the row before comes from the caller, both to settle the repeated autumn hour and for
 * hourOrderFault, as nothing is kept between calls.
 */
#include "input/layout/StandardHour.h"

#include <chrono>
#include <cmath>
#include <cstdio>

#include <date/tz.h>

namespace kova {

namespace {

// Rounds down where / rounds toward zero, so that hours before 1970 fall on the right day: -1 by
// 24 gives -1, not 0.
std::int64_t floorDivide(std::int64_t a, std::int64_t b) noexcept {
    const std::int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

std::int64_t daysFromEpoch(const CalendarDate& date) noexcept {
    const date::year_month_day ymd{date::year{date.year}, date::month{static_cast<unsigned>(date.month)},
                                   date::day{static_cast<unsigned>(date.day)}};
    return date::sys_days{ymd}.time_since_epoch().count();
}

// The hours are cut to two digits so that the text fits its buffer; 1440 gives 24:00.
std::string clockText(int minutes) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", minutes / 60 % 100, minutes % 60);
    return text;
}

}  // namespace

StandardHour standardHourAt(std::int64_t index) noexcept {
    StandardHour hour;
    hour.index = index;
    // Taking one off keeps hour 24 on its own day: index 24 gives day 0, hour 24; index 25 gives
    // day 1, hour 1; index 0 gives day -1, hour 24.
    const std::int64_t day = floorDivide(index - 1, 24);
    hour.hour = static_cast<int>(index - day * 24);
    const date::year_month_day ymd{date::sys_days{date::days{day}}};
    hour.date = {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
                 static_cast<int>(static_cast<unsigned>(ymd.day()))};
    const date::year_month_day newYear{ymd.year(), date::month{1}, date::day{1}};
    hour.dayOfYear = static_cast<int>(day - date::sys_days{newYear}.time_since_epoch().count()) + 1;
    return hour;
}

const date::time_zone* findZone(const std::string& name) noexcept {
    try {
        return date::locate_zone(name);
    } catch (const std::exception&) {
        return nullptr;
    }
}

std::string standardHourOf(const CalendarDate& date, int minuteOfDay, const TimeRules& rules,
                           double utcOffsetHours, std::optional<std::int64_t> previous, StandardHour& hour) {
    if (minuteOfDay % 60 != 0) return clockText(minuteOfDay) + " is not on the full hour";
    const std::int64_t local = daysFromEpoch(date) * 1440 + minuteOfDay;  // minutes
    const std::int64_t startShift = rules.label == StampLabel::Start ? 60 : 0;
    // Minutes from the stamp's clock to the station's standard time.
    std::int64_t shift = 0;
    std::int64_t laterShift = 0;
    bool twice = false;
    if (rules.clock == StampClock::Local && rules.zone != nullptr) {
        const std::int64_t standardOffset = std::llround(utcOffsetHours * 60.0);
        const date::local_info info =
            rules.zone->get_info(date::local_time<std::chrono::minutes>{std::chrono::minutes{local}});
        const auto offsetMinutes = [](const date::sys_info& s) {
            return std::chrono::duration_cast<std::chrono::minutes>(s.offset).count();
        };
        // For 13:00 in July in Los Angeles and a station at -8 hours, -480 less -420 is -60: the
        // hour ends at 12:00 standard time.
        shift = standardOffset - offsetMinutes(info.first);
        if (info.result == date::local_info::ambiguous) {
            twice = true;
            laterShift = standardOffset - offsetMinutes(info.second);
        }
    }
    std::int64_t end = local + shift + startShift;
    if (twice && previous && end <= *previous * 60) end = local + laterShift + startShift;
    // The shift need not be whole hours, as when zone and station differ by 30 minutes. Past this
    // check the division by 60 is exact, below zero too.
    if (end % 60 != 0) {
        return clockText(minuteOfDay) + " is not on the full hour of standard time";
    }
    hour = standardHourAt(end / 60);
    return {};
}

std::string hourOrderFault(std::int64_t index, std::optional<std::int64_t> previous) {
    // Only the order counts here: a gap of any length after the previous hour passes.
    if (!previous || index > *previous) return {};
    const std::string text = hourEndText(standardHourAt(index));
    if (index == *previous) return "a second row for the hour ending " + text;
    return "the hour ending " + text + " comes after the hour ending " + hourEndText(standardHourAt(*previous));
}

std::string hourEndText(const StandardHour& hour) {
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:00", hour.date.year, hour.date.month, hour.date.day,
                  hour.hour);
    return text;
}

}  // namespace kova
