// Findings that persist, gathered into one per period. A sensor that reads
// wrong, or a clock that is off, does so for weeks: a line for each hour of
// it buries everything else. A code that fires on hours of three or more
// days in a row (a day or two without it in between does not break the row)
// is one finding at the period's first line, naming the period; a code that
// fires on fewer days keeps a finding for each hour. Memory stays bounded:
// a period keeps its ends and counts, and only the findings of a row not yet
// three days long wait to be told.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "check/EditorLines.h"
#include "check/FindingSink.h"

namespace kova {

// The day a record belongs to: its place in the file's sequence of days
// (consecutive days count on by one) and the name the messages give it.
struct DayOfRecord {
    std::int64_t sequence = 0;
    std::string_view name;  // "5/3/2012", or "day 124" where the date field says no more
};

class PeriodFindings {
public:
    static constexpr std::uint64_t periodDays = 3;  // days with the fault that make a period
    static constexpr std::int64_t bridgedDays = 2;  // days without it that do not end one

    PeriodFindings(FindingSink& sink, const EditorLines& editorLines) : sink_(sink), editorLines_(editorLines) {}

    // `what` says the fault in a few words, for the period's message ("Rs
    // above the clear sky"); `makeMessage()` the hour's own message.
    template <typename MakeMessage>
    void add(FindingCode code, Place place, FindingField field, const DayOfRecord& day, std::string_view what,
             MakeMessage&& makeMessage) {
        Row& row = rows_[slot(code)];
        if (row.hours > 0 && day.sequence > row.lastDay + bridgedDays) close(row);
        const auto make = [&] {
            Finding finding{place, code, makeMessage(), std::nullopt};
            finding.field = field.field;
            finding.value.assign(field.value);
            return finding;
        };
        if (row.hours == 0) {
            open(row, day, what, make());
        } else {
            extend(row, place, day, make);
        }
    }

    // At the end of the data, every row is told.
    void finish();

private:
    struct Row {
        FindingCode code = FindingCode::RsNegative;
        std::uint64_t hours = 0;
        std::uint64_t daysWithFault = 0;
        std::int64_t firstDay = 0;
        std::int64_t lastDay = 0;
        std::uint64_t lastLine = 0;
        std::string firstName;
        std::string lastName;
        std::string what;
        Finding first;
        std::vector<Finding> waiting;  // the row's findings while it is short of a period
    };
    static constexpr std::size_t codeSlots = 7;

    static std::size_t slot(FindingCode code) noexcept;
    void open(Row& row, const DayOfRecord& day, std::string_view what, Finding first);
    template <typename MakeFinding>
    void extend(Row& row, Place place, const DayOfRecord& day, MakeFinding&& makeFinding) {
        ++row.hours;
        if (day.sequence != row.lastDay) {
            ++row.daysWithFault;
            row.lastDay = day.sequence;
            row.lastName.assign(day.name);
        }
        row.lastLine = place.line;
        if (row.daysWithFault < periodDays) {
            row.waiting.push_back(makeFinding());
        } else if (!row.waiting.empty()) {
            row.waiting.clear();
            row.waiting.shrink_to_fit();
        }
    }
    void close(Row& row);

    FindingSink& sink_;
    const EditorLines& editorLines_;
    std::array<Row, codeSlots> rows_{};
};

}  // namespace kova
