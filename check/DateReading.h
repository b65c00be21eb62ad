// A date text read as a calendar date, so that a record's day number can be
// held against its date: M/D/YYYY, the form loggers write most.
#pragma once

#include <optional>
#include <string_view>

namespace kova {

struct CalendarDay {
    int year = 0;
    int month = 0;  // 1 to 12
    int day = 0;    // 1 to the month's length
};

// The date the text stands for, when it is one: a month of one or two
// digits, a slash, a day of one or two digits, a slash, a year of four.
std::optional<CalendarDay> readDateText(std::string_view text);

// 1 on January 1, 365 or 366 on December 31.
int dayOfYear(const CalendarDay& date);

}  // namespace kova
