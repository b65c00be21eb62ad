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
        if (periods_.size() == maxChartPeriods) mergePairs();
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

void DayPeriods::mergePairs() {
    std::vector<ChartPeriod> merged;
    merged.reserve(periods_.size() / 2 + 1);
    for (std::size_t i = 0; i < periods_.size(); i += 2) {
        ChartPeriod period = std::move(periods_[i]);
        if (period.month >= 0) period.month -= period.month % static_cast<std::int32_t>(2 * monthsPerPeriod_);
        if (i + 1 < periods_.size()) {
            const ChartPeriod& next = periods_[i + 1];
            if (next.highest.eto > period.highest.eto) period.highest = next.highest;
            period.lastIsoDate = next.lastIsoDate;
            period.lastDateText = next.lastDateText;
            period.days += next.days;
            period.eto += next.eto;
            period.rs += next.rs;
            period.rn += next.rn;
            period.g += next.g;
            period.h += next.h;
            period.le += next.le;
        }
        merged.push_back(std::move(period));
    }
    periods_ = std::move(merged);
    monthsPerPeriod_ *= 2;
}

}  // namespace kova
