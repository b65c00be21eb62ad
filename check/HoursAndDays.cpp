/*
 * Follows the records one by one and reports hours and days that do not join up. record takes two
 * separate paths: countDay gathers days by the hour alone, while the sequence check compares each
 * usable record with the one before it, held in previous_. Records must come in file order, and
 * finish must follow the last one, or a day left open goes unreported.
 */
#include "check/HoursAndDays.h"

#include <cmath>

#include "common/CalendarDate.h"
#include "check/Wording.h"

namespace kova {
namespace {

constexpr int firstHour = 1;
constexpr int lastHour = 24;
constexpr int hoursPerDay = 24;

bool isHourOfDay(int hour) { return hour >= firstHour && hour <= lastHour; }

std::string hourOf(int hour, int day) {
    return "hour " + std::to_string(hour) + " of day " + std::to_string(day);
}

}  // namespace

void HoursAndDays::record(const RecordTime& time) {
    // Done before the tests below can return, since a record with a bad hour or day number still
    // belongs to the day being gathered.
    if (accountsDays_) countDay(time);
    const bool usable = time.aligned && time.hourState == FieldState::Number && time.hour &&
                        time.dayState == FieldState::Number && time.day;
    // The hour's own value can be judged without a day number, so this does not wait for usable.
    if (time.aligned && time.hourState == FieldState::Number && time.hour) checkHourValue(time);
    // With previous_ cleared, the next good record has nothing to be compared with: hour 5, an
    // unreadable hour, then hour 7 give no gap.
    if (!usable || !isHourOfDay(*time.hour)) {
        previous_.reset();
        return;
    }
    const HourOfDay now{*time.hour, *time.day};
    if (previous_) checkSequence(time, now);
    checkDate(time, now.day);
    previous_ = now;
}

void HoursAndDays::checkHourValue(const RecordTime& time) {
    const int hour = *time.hour;
    const std::string text = shownNumber(time.hourValue);
    const FindingField field{"Hr", text};
    // By default nearbyint rounds halves to even, so 11.5 and 12.5 both become 12. A value such as
    // 24.6 gets this finding and, as hour 25, the range finding too.
    if (static_cast<long double>(time.hourValue) != std::nearbyint(static_cast<long double>(time.hourValue))) {
        sink_.add(FindingCode::HourNotWhole, time.hourPlace, field, [&] {
            return "Hr " + shownNumber(time.hourValue) + " is not a whole hour: the run takes hour " +
                   std::to_string(hour) + " (rounded half to even)";
        });
    }
    if (!isHourOfDay(hour)) {
        sink_.add(FindingCode::HourRange, time.hourPlace, field, [&] {
            std::string message = "hour " + std::to_string(hour) + " is not from 1 to 24: ";
            message += hour < firstHour ? "the run closes a day only at an hour of 24 or more"
                                        : "the run closes the day here as at hour 24";
            return message;
        });
    }
}

// Gives at most one finding for a pair of records, so the order of the cases matters. previous_
// must hold a value.
void HoursAndDays::checkSequence(const RecordTime& time, HourOfDay now) {
    const HourOfDay before = *previous_;
    // From day 365 to day 1 the plain difference is -364, which would read as days going back; the
    // test below makes it 1.
    int dayStep = now.day - before.day;
    // A new year begins at day 1.
    if (dayStep != 0 && now.day == 1 && before.day >= 365) dayStep = 1;
    const Place place = time.hourPlace;
    if (dayStep == 0) {
        // Tested before the repeat and step-back cases: hour 1 after hour 24 under the same day
        // number points at the day number, not at the hour. Hour 24 twice falls through to the
        // repeat.
        if (before.hour == lastHour && now.hour != lastHour) {
            sink_.add(FindingCode::DayNumber, time.dayPlace, [&] {
                return "DOY " + std::to_string(now.day) + " stays the same after the day closed at hour 24: "
                       "the next day's number is " + std::to_string(now.day + 1);
            });
        } else if (now.hour == before.hour) {
            sink_.add(FindingCode::HourRepeat, place, [&] {
                return hourOf(now.hour, now.day) + " comes twice: the run computes both and counts both in the day";
            });
        } else if (now.hour < before.hour) {
            sink_.add(FindingCode::HourBack, place, [&] {
                return "hour " + std::to_string(now.hour) + " follows hour " + std::to_string(before.hour) +
                       " of the same day " + std::to_string(now.day) + ": the hours step back";
            });
        } else if (now.hour > before.hour + 1) {
            // Hour 9 after hour 5 leaves 9 - 5 - 1 = 3 missing.
            const int missing = now.hour - before.hour - 1;
            sink_.add(FindingCode::HourGap, place, [&] {
                return counted(static_cast<std::uint64_t>(missing), "hour is", "hours are") + " missing: " +
                       hourOf(now.hour, now.day) + " follows hour " + std::to_string(before.hour);
            });
        }
        return;
    }
    if (dayStep < 0) {
        sink_.add(FindingCode::DayNumber, time.dayPlace, [&] {
            return "DOY " + std::to_string(now.day) + " follows DOY " + std::to_string(before.day) +
                   ": the days go back";
        });
        return;
    }
    // Hour 11 of day 101 straight after hour 10 of day 100 keeps the hours running, so the day
    // number is the odd one; the sum below would call it a gap of 24 hours.
    if (dayStep == 1 && before.hour < lastHour && now.hour == before.hour + 1) {
        sink_.add(FindingCode::DayNumber, time.dayPlace, [&] {
            return "DOY changes from " + std::to_string(before.day) + " to " + std::to_string(now.day) +
                   " within the day (hour " + std::to_string(now.hour) + " follows hour " +
                   std::to_string(before.hour) + "): the run takes each hour's sun on its own day number";
        });
        return;
    }
    // Adds the hours left in the old day, the whole days between and the hours before this one in
    // the new day: from hour 22 of day 100 to hour 3 of day 102 that is 2 + 24 + 2 = 28.
    const long long missing = static_cast<long long>(lastHour - before.hour) +
                              static_cast<long long>(dayStep - 1) * hoursPerDay + (now.hour - firstHour);
    // Hour 24 followed by hour 1 of the next day gives 0, the normal step.
    if (missing <= 0) return;
    sink_.add(FindingCode::HourGap, place, [&] {
        std::string message = counted(static_cast<std::uint64_t>(missing), "hour is", "hours are") +
                              " missing: " + hourOf(now.hour, now.day) + " follows " +
                              hourOf(before.hour, before.day);
        if (before.hour < lastHour) message += ", and the day without its hour 24 joins the next one";
        return message;
    });
}

void HoursAndDays::checkDate(const RecordTime& time, int day) {
    // An unchanged pair is not compared again, so a wrong day number gives one finding and not one
    // for each hour of the day.
    if (time.dateText == lastDateText_ && day == lastDateDay_) return;
    lastDateText_.assign(time.dateText);
    lastDateDay_ = day;
    const std::optional<CalendarDate> date = readCalendarDate(time.dateText);
    if (!date) return;
    const int dateDay = dayOfYear(*date);
    if (dateDay == day) return;
    sink_.add(FindingCode::DateMismatch, time.dayPlace, [&] {
        return "DOY " + std::to_string(day) + " does not match the date " + quoted(time.dateText) + ", day " +
               std::to_string(dateDay) + " of its year";
    });
}

void HoursAndDays::countDay(const RecordTime& time) {
    if (dayRecords_++ == 0) {
        dayFirstLine_ = time.line;
        dayAligned_ = true;
    }
    // One unaligned record silences the length note for its whole day.
    dayAligned_ = dayAligned_ && time.aligned;
    // Hour 25 closes the day as 24 does, and a record without an hour leaves it open. Two full
    // days joined by a missing hour 24 close with 23 + 24 = 47 records.
    if (!time.hour || *time.hour < lastHour) return;
    const std::uint64_t records = dayRecords_;
    if (dayAligned_ && records != hoursPerDay) {
        sink_.add(FindingCode::DayLength, Place{time.line, time.hourPlace.column}, [&] {
            return "the day that closes here (from line " + std::to_string(editorLines_.shownLine(dayFirstLine_)) + ") has " +
                   counted(records, "record", "records") + ", not 24";
        });
    }
    dayRecords_ = 0;
}

void HoursAndDays::finish() {
    // No records here means that the last one closed its day.
    if (!accountsDays_ || dayRecords_ == 0) return;
    const std::uint64_t records = dayRecords_;
    sink_.add(FindingCode::DayOpenAtEnd, Place{dayFirstLine_, 1}, [&] {
        return "the last day, from here to the end (" + counted(records, "record", "records") +
               "), never reaches hour 24: its hours are not in the daily report";
    });
    dayRecords_ = 0;
}

}  // namespace kova
