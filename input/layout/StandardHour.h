// The hour a row stands for, in the station's standard time.
//
// A row's stamp is read as a local date and clock time; the clock rules
// (standard time, or the local clock of a tz database zone, whose daylight
// hours are moved back into standard time) give the instant it marks, and
// the label (it marks the end or the start of its hour) the end of the
// hour. Hours are counted by the hour at which they end, 1 to 24: a stamp
// ending its hour at 00:00 or 24:00 is hour 24 of the day before.
//
// On the local clock the repeated autumn hour is read as daylight time the
// first time and as standard time when a row for that daylight hour came
// before; a stamp inside the skipped spring hour is read on the clock before
// the change (the clock that has not yet been set forward).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "common/CalendarDate.h"
#include "input/layout/Layout.h"

namespace kova {

struct StandardHour {
    // Hours counted in standard time: the hour ending 1970-01-01 01:00 is 1.
    std::int64_t index = 0;
    CalendarDate date;  // the standard-time calendar day the hour belongs to
    int dayOfYear = 1;
    int hour = 1;  // hour-ending, 1 to 24
};

// The hour of a given index; its date is the Gregorian one even beyond the
// years 1 to 9999.
StandardHour standardHourAt(std::int64_t index) noexcept;

// The tz database zone of a name ("America/Los_Angeles"), read from the
// system's zoneinfo; none for a name the database does not hold.
const date::time_zone* findZone(const std::string& name) noexcept;

// The hour of a stamp read as `date` at `minuteOfDay` (0 to 1440; 1440 is
// 24:00) under the layout's time rules, for a station whose standard time is
// `utcOffsetHours` from UTC. `previous` is the index of the row before, if
// any: it decides the repeated autumn hour. Gives an empty text, or why the
// stamp marks no hour ("13:30 is not on the full hour").
std::string standardHourOf(const CalendarDate& date, int minuteOfDay, const TimeRules& rules,
                           double utcOffsetHours, std::optional<std::int64_t> previous, StandardHour& hour);

// Why an hour cannot follow the one before ("a second row for the hour
// ending 2023-07-14 13:00", "the hour ending ... comes after the hour ending
// ..."), or an empty text when it comes later.
std::string hourOrderFault(std::int64_t index, std::optional<std::int64_t> previous);

// `2023-07-14 13:00`, the hour 24 as `24:00` of its own day.
std::string hourEndText(const StandardHour& hour);

}  // namespace kova
