/*
 * Parses a date text strictly from left to right and counts its day of the year, with leap years
 * by the Gregorian rule. The whole text must be used up, so a time or a blank after the year makes
 * it no date.
 */
#include "check/DateReading.h"

namespace kova {
namespace {

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int month, int year) {
    constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : days[month - 1];
}

// Digits at `at`, at least `fewest` and at most `most` of them; their value, or -1.
int readDigits(std::string_view text, std::size_t& at, std::size_t fewest, std::size_t most) {
    int value = 0;
    std::size_t taken = 0;
    while (at < text.size() && taken < most && text[at] >= '0' && text[at] <= '9') {
        value = value * 10 + (text[at] - '0');
        ++at;
        ++taken;
    }
    return taken >= fewest ? value : -1;
}

}  // namespace

std::optional<CalendarDay> readDateText(std::string_view text) {
    std::size_t at = 0;
    CalendarDay date;
    date.month = readDigits(text, at, 1, 2);
    // The end is tested before text[at++], which reads the slash and steps past it.
    if (date.month < 0 || at == text.size() || text[at++] != '/') return std::nullopt;
    date.day = readDigits(text, at, 1, 2);
    if (date.day < 0 || at == text.size() || text[at++] != '/') return std::nullopt;
    date.year = readDigits(text, at, 4, 4);
    if (date.year < 0 || at != text.size()) return std::nullopt;
    if (date.month < 1 || date.month > 12) return std::nullopt;
    // The month is checked first because daysInMonth indexes its table with it; 2/29/2023 fails
    // here and 2/29/2024 passes.
    if (date.day < 1 || date.day > daysInMonth(date.month, date.year)) return std::nullopt;
    return date;
}

int dayOfYear(const CalendarDay& date) {
    // 3/1/2024 gives 1 + 31 + 29 = 61.
    int day = date.day;
    for (int month = 1; month < date.month; ++month) day += daysInMonth(month, date.year);
    return day;
}

}  // namespace kova
