/*
 * Counts hours and days as they are told, then holds the counts to what the reports stored. hour()
 * and day() raise the running totals in outcome_ and queue each date and ETo, and settle() moves
 * queued entries into the kept totals as the stored counts grow. finish() overwrites the running
 * totals with the kept ones, so it has to come last.
 */
#include "batch/OutcomeCounts.h"

#include <cmath>

namespace kova {

void OutcomeCounts::hour(const HourRecord&, std::string_view dateField, std::string_view) {
    if (outcome_.records == 0) outcome_.firstDate.assign(dateField);
    ++outcome_.records;
    outcome_.lastDate.assign(dateField);
    pendingDates_.emplace_back(dateField);
    settle(reports_.hoursStored(), reports_.daysStored());
}

void OutcomeCounts::day(const DaySummary& summary, std::string_view, std::string_view, float) {
    ++outcome_.days;
    // A described day of fewer than 24 hours of values has no ETo: it adds nothing.
    const float eto = outcome_.marks && std::isnan(summary.ETo) ? 0.0f : summary.ETo;
    outcome_.etoSum += static_cast<long double>(eto);
    pendingEto_.push_back(eto);
    settle(reports_.hoursStored(), reports_.daysStored());
}

void OutcomeCounts::settle(std::uint64_t hoursStored, std::uint64_t daysStored) {
    // Entries leave in the order they were told: with 10 hours told and 8 stored, the eighth date
    // is kept and two stay queued.
    while (hoursKept_ < hoursStored && !pendingDates_.empty()) {
        lastDateKept_ = std::move(pendingDates_.front());
        pendingDates_.pop_front();
        ++hoursKept_;
    }
    while (daysKept_ < daysStored && !pendingEto_.empty()) {
        etoKept_ += static_cast<long double>(pendingEto_.front());
        pendingEto_.pop_front();
        ++daysKept_;
    }
}

std::optional<OutputFailure> OutcomeCounts::finish() {
    settle(reports_.hoursStored(), reports_.daysStored());
    outcome_.records = hoursKept_;
    outcome_.lastDate = lastDateKept_;
    // The first date belongs to the first hour told, so it holds as soon as one hour is stored.
    if (hoursKept_ == 0) outcome_.firstDate.clear();
    outcome_.days = daysKept_;
    outcome_.etoSum = etoKept_;
    return std::nullopt;
}

}  // namespace kova
