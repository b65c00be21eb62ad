/*
 * Parses the date field once, then formats an hour's end or a plain date.
 */
#include "lib/IsoTime.h"

#include "common/CalendarDate.h"

namespace kova {

std::string isoTimeOf(std::string_view dateField, std::optional<float> hour) {
    const std::optional<CalendarDate> date = readCalendarDate(dateField);
    if (!date) return {};
    return hour ? isoHourEnd(*date, *hour) : isoDate(*date);
}

}  // namespace kova
