// The records' hours and days against one another, as the run groups them.
//
// The run closes a day at each record whose hour rounds to 24 or more and
// takes the hours since the last close as that day; it never looks at the
// day numbers or dates. So a missing hour 24 joins two days into one, a day
// left open at the end is never written, and a wrong day number is computed
// with a wrong sun. These checks say so where it happens.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "check/EditorLines.h"
#include "check/FieldNumbers.h"
#include "check/FindingSink.h"

namespace kova {

// One record's time fields, as the checker read them.
struct RecordTime {
    std::uint64_t line = 0;       // the record's first line
    bool aligned = false;         // a line of its own, so its fields are what they seem
    Place hourPlace;
    Place dayPlace;
    float hourValue = 0.0f;       // Hr as read
    std::optional<int> hour;      // Hr rounded as the run rounds it, when it fits 16 bits
    std::optional<int> day;       // DOY likewise
    FieldState hourState = FieldState::Number;
    FieldState dayState = FieldState::Number;
    std::string_view dateText;    // CalDate as read
};

class HoursAndDays {
public:
    // Without `accountsDays`, only the hours and dates are held against one
    // another (for lines read as they stand, not as the run groups them).
    HoursAndDays(FindingSink& sink, const EditorLines& editorLines, bool accountsDays = true)
        : sink_(sink), editorLines_(editorLines), accountsDays_(accountsDays) {}

    void record(const RecordTime& time);

    // A record that could not be read whole: the sequence starts afresh after it.
    void interrupt() noexcept { previous_.reset(); }

    // At the end of the data: a day still open is never written.
    void finish();

private:
    struct HourOfDay {
        int hour = 0;
        int day = 0;
    };

    void checkHourValue(const RecordTime& time);
    void checkSequence(const RecordTime& time, HourOfDay now);
    void checkDate(const RecordTime& time, int day);
    void countDay(const RecordTime& time);

    FindingSink& sink_;
    const EditorLines& editorLines_;
    bool accountsDays_ = true;
    std::optional<HourOfDay> previous_;

    // The date text and day number last held against each other.
    std::string lastDateText_;
    int lastDateDay_ = -1;

    // The day being gathered, as the run gathers it.
    std::uint64_t dayRecords_ = 0;
    std::uint64_t dayFirstLine_ = 0;
    bool dayAligned_ = true;
};

}  // namespace kova
