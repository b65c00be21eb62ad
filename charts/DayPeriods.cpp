#include "charts/DayPeriods.h"

#include <utility>

namespace kova {

std::int32_t monthOfIsoDate(std::string_view iso) noexcept {
    if (iso.size() != 10 || iso[4] != '-' || iso[7] != '-') return -1;
    std::int32_t year = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        if (iso[i] < '0' || iso[i] > '9') return -1;
        year = year * 10 + (iso[i] - '0');
    }
    if (iso[5] < '0' || iso[5] > '1' || iso[6] < '0' || iso[6] > '9') return -1;
    const std::int32_t month = (iso[5] - '0') * 10 + (iso[6] - '0');
    if (month < 1 || month > 12) return -1;
    return year * 12 + month - 1;
}

namespace {

void addDay(ChartPeriod& period, const ChartDay& day) {
    if (period.days == 0 || day.eto > period.highest.eto) period.highest = day;
    period.lastIsoDate = day.isoDate;
    period.lastDateText = day.dateText;
    ++period.days;
    period.eto += static_cast<long double>(day.eto);
    period.rs += static_cast<long double>(day.rs);
    period.rn += static_cast<long double>(day.rn);
    period.g += static_cast<long double>(day.g);
    period.h += static_cast<long double>(day.h);
    period.le += static_cast<long double>(day.le);
}

}  // namespace

void DayPeriods::add(const ChartDay& day) {
    const std::int32_t month = monthOfIsoDate(day.isoDate);
    const bool joins = !periods_.empty() &&
                       (month < 0 || (periods_.back().month >= 0 && month >= periods_.back().month &&
                                      month < periods_.back().month + static_cast<std::int32_t>(monthsPerPeriod_)));
    if (!joins) {
        if (periods_.size() == maxChartPeriods) merge();
        ChartPeriod period;
        period.firstIsoDate = day.isoDate;
        period.firstDateText = day.dateText;
        // A merged period begins at a month that is a multiple of its span,
        // so that its neighbours stay the same months whatever came before.
        period.month = month < 0 ? -1 : month - month % static_cast<std::int32_t>(monthsPerPeriod_);
        periods_.push_back(std::move(period));
    }
    addDay(periods_.back(), day);
    ++days_;
}

namespace {

void joinPeriod(ChartPeriod& into, ChartPeriod& next) {
    if (next.highest.eto > into.highest.eto) into.highest = std::move(next.highest);
    into.lastIsoDate = std::move(next.lastIsoDate);
    into.lastDateText = std::move(next.lastDateText);
    into.days += next.days;
    into.eto += next.eto;
    into.rs += next.rs;
    into.rn += next.rn;
    into.g += next.g;
    into.h += next.h;
    into.le += next.le;
}

}  // namespace

void DayPeriods::merge() {
    // Months become quarters, then half years, years, two years...: each
    // period begins at a multiple of its span, so that they stay calendar
    // periods.
    const std::uint32_t span = monthsPerPeriod_ == 1 ? 3 : 2 * monthsPerPeriod_;
    const auto spanMonths = static_cast<std::int32_t>(span);
    std::vector<ChartPeriod> merged;
    merged.reserve(periods_.size());
    for (ChartPeriod& period : periods_) {
        const std::int32_t key = period.month < 0 ? -1 : period.month - period.month % spanMonths;
        if (!merged.empty() && merged.back().month >= 0 && key == merged.back().month) {
            joinPeriod(merged.back(), period);
        } else {
            period.month = key;
            merged.push_back(std::move(period));
        }
    }
    // Dates that go back and forth leave as many periods: neighbours are
    // then joined in pairs, whatever their months.
    if (merged.size() > maxChartPeriods / 2) {
        std::vector<ChartPeriod> pairs;
        pairs.reserve(merged.size() / 2 + 1);
        for (std::size_t i = 0; i < merged.size(); i += 2) {
            pairs.push_back(std::move(merged[i]));
            if (i + 1 < merged.size()) joinPeriod(pairs.back(), merged[i + 1]);
        }
        merged = std::move(pairs);
    }
    periods_ = std::move(merged);
    monthsPerPeriod_ = span;
}

}  // namespace kova
