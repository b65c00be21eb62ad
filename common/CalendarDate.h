// Calendar dates read from the free text of a record's date field, and their
// ISO 8601 forms (Gregorian calendar, years 1 to 9999).
//
// The date texts read, after blanks (spaces, tabs) on either side are put
// aside, month names in any case, either as their first three letters or in
// full:
//   M/D/YYYY    7/14/2003, 07/04/2003
//   M/D/YY      7/14/03
//   YYYY-MM-DD  2003-07-14, 2003-7-4
//   Mon D, YYYY Nov 08, 2011; November 8 2011; nov 8,2011
//   D Mon YYYY  8 Nov 2011; 8 november, 2011
//   D-Mon-YYYY  08-Nov-2011, 8-nov-11
// A year of two digits is 2000 to 2068 for 00 to 68 and 1969 to 1999 for 69
// to 99. Months and days take one or two digits. Between the parts of a
// form with a month name stands one or more blanks, or a comma with or
// without blanks. Any other text, and a day the month does not have
// (2/29/2003, 4/31/2003, 2/30/2004), is no date.
#pragma once

#include <compare>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kova {

struct CalendarDate {
    int year = 1;   // 1 to 9999
    int month = 1;  // 1 to 12
    int day = 1;    // 1 to the days of the month

    auto operator<=>(const CalendarDate&) const = default;
};

bool isLeapYear(int year) noexcept;

// 28 to 31; 0 for a month outside 1 to 12.
int daysInMonth(int year, int month) noexcept;

// 1 for January 1st, up to 365 or 366.
int dayOfYear(const CalendarDate& date) noexcept;

// The day after; December 31st of 9999 gives year 10000.
CalendarDate nextDay(const CalendarDate& date) noexcept;

// The date a date text names, if it reads as one of the forms above.
std::optional<CalendarDate> readCalendarDate(std::string_view text) noexcept;

// `2003-07-14`.
inline constexpr std::size_t isoDateLength = 10;
char* writeIsoDate(char* out, const CalendarDate& date) noexcept;
std::string isoDate(const CalendarDate& date);

// The end of the hour of `date` whose clock hour is `hour`, the hours
// counted 1 to 24 by the hour at which they end: `2003-07-14T13:00`, and
// hour 24 is `T00:00` of the next day. An hour that is not a whole number
// from 1 to 24 has no end time: nothing is written (an empty text), as for
// hour 24 of 9999-12-31, whose next day has no four-digit year.
inline constexpr std::size_t isoHourEndLength = 16;
char* writeIsoHourEnd(char* out, const CalendarDate& date, float hour) noexcept;
std::string isoHourEnd(const CalendarDate& date, float hour);

}  // namespace kova
