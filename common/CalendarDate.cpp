/*
 * Reads dates from text in one left-to-right scan and writes them as fixed-width ISO text.
 * readCalendarDate trims blanks, then readTrimmed picks the form from the first character and the
 * separators, moving one DateScan forward without stepping back. The parts go to validDate, which
 * applies the calendar. The writers put characters at the caller's pointer and return the place
 * after the last one, so they chain; they add no terminating zero, and the caller provides the
 * room.
 */
#include "common/CalendarDate.h"

#include <array>

namespace kova {

bool isLeapYear(int year) noexcept {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month) noexcept {
    constexpr std::array<int, 12> days = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The 0 makes validDate refuse months such as 13, because a day of 1 or more already exceeds
    // it.
    if (month < 1 || month > 12) return 0;
    if (month == 2 && isLeapYear(year)) return 29;
    return days[static_cast<std::size_t>(month - 1)];
}

int dayOfYear(const CalendarDate& date) noexcept {
    int days = date.day;
    // 2004-03-01 starts at 1 and adds 31 and 29, giving 61.
    for (int month = 1; month < date.month; ++month) days += daysInMonth(date.year, month);
    return days;
}

CalendarDate nextDay(const CalendarDate& date) noexcept {
    if (date.day < daysInMonth(date.year, date.month)) return {date.year, date.month, date.day + 1};
    if (date.month < 12) return {date.year, date.month + 1, 1};
    return {date.year + 1, 1, 1};
}

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
char lowered(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

constexpr std::array<std::string_view, 12> monthNames = {
    "january", "february", "march",     "april",   "may",      "june",
    "july",    "august",   "september", "october", "november", "december",
};

// A run of digits: its value and how many digits it has (none: 0).
struct Digits {
    int value = 0;
    int count = 0;
};

// One pass over the text of a date, trimmed of its blanks.
class DateScan {
public:
    // Keeps a view, not a copy: the text must outlive the scan.
    explicit DateScan(std::string_view text) : text_(text) {}

    bool atEnd() const { return at_ == text_.size(); }
    bool atLetter() const { return !atEnd() && isLetter(text_[at_]); }

    bool take(char c) {
        if (atEnd() || text_[at_] != c) return false;
        ++at_;
        return true;
    }

    // Every digit from here; a run longer than a year's is no part of a date.
    Digits digits() {
        Digits run;
        while (!atEnd() && isDigit(text_[at_])) {
            // Counting goes on past the fifth digit while the value stops there, so a long run
            // cannot overflow the int (at most 99999) and its count still gets it refused.
            if (run.count < 5) run.value = run.value * 10 + (text_[at_] - '0');
            ++run.count;
            ++at_;
        }
        return run;
    }

    // The month of the word from here, by its first three letters or in full.
    std::optional<int> monthName() {
        const std::size_t start = at_;
        while (!atEnd() && isLetter(text_[at_])) ++at_;
        const std::string_view word = text_.substr(start, at_ - start);
        for (std::size_t m = 0; m < monthNames.size(); ++m) {
            const std::string_view name = monthNames[m];
            // Sept is refused: four letters are neither three nor the nine of september, and they
            // match neither june nor july. An empty word fits no length, so a missing month gives
            // nothing.
            if (word.size() != 3 && word.size() != name.size()) continue;
            bool same = true;
            for (std::size_t i = 0; i < word.size() && same; ++i) {
                same = lowered(word[i]) == name[i];
            }
            if (same) return static_cast<int>(m) + 1;
        }
        return std::nullopt;
    }

    // Between the parts of a form with a month name: blanks, or a comma with
    // or without blanks around it.
    bool gap() {
        const std::size_t start = at_;
        while (!atEnd() && isBlank(text_[at_])) ++at_;
        if (take(',')) {
            while (!atEnd() && isBlank(text_[at_])) ++at_;
        }
        // False when nothing was passed over, which is why 8Nov2011 is no date.
        return at_ > start;
    }

private:
    std::string_view text_;
    std::size_t at_ = 0;
};

// The year of a date's last part: four digits as they are, two by the pivot.
std::optional<int> yearOf(const Digits& run) {
    if (run.count == 4) return run.value;
    if (run.count == 2) return run.value <= 68 ? 2000 + run.value : 1900 + run.value;
    return std::nullopt;
}

bool isMonthOrDay(const Digits& run) { return run.count == 1 || run.count == 2; }

std::optional<CalendarDate> validDate(std::optional<int> year, int month, int day) {
    // Checked before the day, since February's length needs a year; 0000 has four digits and is
    // refused here.
    if (!year || *year < 1 || *year > 9999) return std::nullopt;
    if (day < 1 || day > daysInMonth(*year, month)) return std::nullopt;
    return CalendarDate{*year, month, day};
}

std::optional<CalendarDate> readTrimmed(std::string_view text) {
    DateScan scan(text);
    // A leading letter leaves just the month-first form: Nov 08, 2011 gives month 11, a gap, 8,
    // the gap of comma and blank, then 2011.
    if (scan.atLetter()) {
        // Mon D, YYYY
        const std::optional<int> month = scan.monthName();
        if (!month || !scan.gap()) return std::nullopt;
        const Digits day = scan.digits();
        if (!isMonthOrDay(day) || !scan.gap()) return std::nullopt;
        const Digits year = scan.digits();
        // Text after the year, such as a time of day, makes the whole no date.
        if (!scan.atEnd()) return std::nullopt;
        return validDate(yearOf(year), *month, day.value);
    }

    const Digits first = scan.digits();
    if (first.count == 0) return std::nullopt;
    if (scan.take('/')) {
        // M/D/YYYY, M/D/YY
        const Digits day = scan.digits();
        if (!isMonthOrDay(first) || !isMonthOrDay(day) || !scan.take('/')) return std::nullopt;
        const Digits year = scan.digits();
        if (!scan.atEnd()) return std::nullopt;
        return validDate(yearOf(year), first.value, day.value);
    }
    if (scan.take('-')) {
        // Four digits before the dash decide for the ISO order, where the year needs no yearOf.
        // 08-Nov-2011 has two and goes on to the month name; 14-07-2003 fails there, as no letters
        // follow the dash.
        if (first.count == 4) {
            // YYYY-MM-DD
            const Digits month = scan.digits();
            if (!isMonthOrDay(month) || !scan.take('-')) return std::nullopt;
            const Digits day = scan.digits();
            if (!isMonthOrDay(day) || !scan.atEnd()) return std::nullopt;
            return validDate(first.value, month.value, day.value);
        }
        // D-Mon-YYYY
        if (!isMonthOrDay(first)) return std::nullopt;
        const std::optional<int> month = scan.monthName();
        if (!month || !scan.take('-')) return std::nullopt;
        const Digits year = scan.digits();
        if (!scan.atEnd()) return std::nullopt;
        return validDate(yearOf(year), *month, first.value);
    }
    // D Mon YYYY
    if (!isMonthOrDay(first) || !scan.gap()) return std::nullopt;
    const std::optional<int> month = scan.monthName();
    if (!month || !scan.gap()) return std::nullopt;
    const Digits year = scan.digits();
    if (!scan.atEnd()) return std::nullopt;
    return validDate(yearOf(year), *month, first.value);
}

// value must be 0 to 99: 7 becomes 07, while 100 would give a character past 9.
char* writeTwoDigits(char* out, int value) {
    *out++ = static_cast<char>('0' + value / 10);
    *out++ = static_cast<char>('0' + value % 10);
    return out;
}

}  // namespace

std::optional<CalendarDate> readCalendarDate(std::string_view text) noexcept {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    // Blank text arrives here empty and fails for want of a first digit.
    return readTrimmed(text);
}

char* writeIsoDate(char* out, const CalendarDate& date) noexcept {
    // 2003 is written as 20 and 03, so the year must have no more than four digits.
    out = writeTwoDigits(out, date.year / 100);
    out = writeTwoDigits(out, date.year % 100);
    *out++ = '-';
    out = writeTwoDigits(out, date.month);
    *out++ = '-';
    return writeTwoDigits(out, date.day);
}

std::string isoDate(const CalendarDate& date) {
    char text[isoDateLength];
    return {text, writeIsoDate(text, date)};
}

char* writeIsoHourEnd(char* out, const CalendarDate& date, float hour) noexcept {
    // Also false for NaN.
    if (!(hour >= 1.0f && hour <= 24.0f)) return out;
    // The range check above keeps this cast defined; 13.5 becomes 13 and the comparison then
    // refuses it.
    const int whole = static_cast<int>(hour);
    if (static_cast<float>(whole) != hour) return out;
    CalendarDate day = date;
    int clock = whole;
    if (whole == 24) {
        day = nextDay(date);
        // Tested before the first character goes out, so a refusal returns the pointer unmoved.
        if (day.year > 9999) return out;
        clock = 0;
    }
    out = writeIsoDate(out, day);
    *out++ = 'T';
    out = writeTwoDigits(out, clock);
    *out++ = ':';
    *out++ = '0';
    *out++ = '0';
    return out;
}

std::string isoHourEnd(const CalendarDate& date, float hour) {
    char text[isoHourEndLength];
    // When nothing was written, the end equals the start and the string is empty.
    return {text, writeIsoHourEnd(text, date, hour)};
}

}  // namespace kova
