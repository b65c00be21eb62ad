/*
 * Gathers findings into rows and, when a row ends, passes on either its separate findings or one
 * finding for the whole period. add picks the row by slot, closes it when the new day lies too far
 * on, then opens or extends it. Rows still open at the end of the data are told only by finish.
 */
#include "check/PeriodFindings.h"

#include <utility>

#include "check/Wording.h"

namespace kova {

std::size_t PeriodFindings::slot(FindingCode code) noexcept {
    switch (code) {
    case FindingCode::RsNegative: return 0;
    case FindingCode::RsAboveClearSky: return 1;
    case FindingCode::RsAtNight: return 2;
    case FindingCode::TRange: return 3;
    case FindingCode::TdAboveT: return 4;
    case FindingCode::URange: return 5;
    // Codes without a case of their own share this last row and would be joined in one period.
    default: return 6;
    }
}

void PeriodFindings::open(Row& row, const DayOfRecord& day, std::string_view what, Finding first) {
    row.code = first.code;
    const Place place = first.place;
    row.hours = 1;
    row.daysWithFault = 1;
    row.firstDay = row.lastDay = day.sequence;
    row.lastLine = place.line;
    row.firstName.assign(day.name);
    row.lastName.assign(day.name);
    row.what.assign(what);
    row.first = std::move(first);
    row.waiting.clear();
}

void PeriodFindings::close(Row& row) {
    if (row.hours == 0) return;
    if (row.daysWithFault < periodDays) {
        sink_.add(std::move(row.first));
        for (Finding& finding : row.waiting) sink_.add(std::move(finding));
    } else {
        // Counts from end to end, days without the fault included: faults on days 10, 11 and 13
        // are 3 days with the fault but a period of 4.
        const auto days = static_cast<std::uint64_t>(row.lastDay - row.firstDay + 1);
        Finding period = std::move(row.first);
        period.message = row.what + " on " + counted(days, "day", "days") + " from " + row.firstName + " to " +
                         row.lastName + ", " + counted(row.hours, "hour", "hours") + " to line " +
                         std::to_string(editorLines_.shownLine(row.lastLine)) + "; the first here: " + period.message;
        period.period = Period{row.lastLine, days};
        sink_.add(std::move(period));
    }
    row.waiting.clear();
    // Zero hours marks the row as free, so closing it again does nothing.
    row.hours = 0;
}

void PeriodFindings::finish() {
    for (Row& row : rows_) close(row);
}

}  // namespace kova
