#include "charts/MonthlyChart.h"

#include <algorithm>
#include <limits>
#include <string_view>
#include <vector>

#include "charts/ChartCanvas.h"
#include "charts/DayPanels.h"
#include "charts/DailyChart.h"
#include "charts/SvgText.h"
#include "common/Utf8Text.h"

namespace kova {

using namespace canvas;

namespace {

using dayPanels::lowerArea;
constexpr double minorTickSpacing = 4;  // px, least room between month marks
constexpr long double meanMonthDays = 365.2425L / 12;  // days of the calendar's mean month
constexpr std::size_t yearTickLimit = 40;  // years up to which each has a tick

constexpr std::string_view etoUnit = "mm/month";
constexpr std::string_view rsLabel = "Rs (MJ/m\u00B2 per day)";
constexpr std::string_view energyLabel = "Energy (MJ/m\u00B2 per month)";

constexpr auto rsColumn = [] { return dayColumn("rs_mjm2"); };
constexpr SeriesStyle rsStyle{seriesKey<rsColumn>, "Rs (MJ/m\u00B2, mean day, right axis)", colour::orange, {}, false,
                              true};

// A period's label: its first day's.
std::string periodLabel(const ChartPeriod& period) {
    ChartDay first;
    first.isoDate = period.firstIsoDate;
    first.dateText = period.firstDateText;
    return dayLabel(first);
}

// The year of a period that begins a year, as a label; empty otherwise.
std::string yearLabel(std::span<const ChartPeriod> periods, std::size_t index) {
    const ChartPeriod& period = periods[index];
    if (period.month < 0) return {};
    const std::int32_t year = period.month / 12;
    if (index > 0 && periods[index - 1].month >= 0 && periods[index - 1].month / 12 == year) return {};
    return std::to_string(year);
}

}  // namespace

std::string drawMonthlyChart(const ChartStation& station, std::span<const ChartPeriod> periods,
                             std::uint64_t closedDays, std::uint32_t monthsPerPeriod, const ChartStop& stop) {
    std::string span;
    if (periods.empty()) {
        span = "no closed day";
    } else {
        ChartDay last;
        last.isoDate = periods.back().lastIsoDate;
        last.dateText = periods.back().lastDateText;
        span = periodLabel(periods.front()) + " to " + dayLabel(last) + ", " + std::to_string(closedDays) +
               " closed days in " +
               std::to_string(periods.size()) +
               (monthsPerPeriod == 1 ? " months"
                                     : " periods of " + std::to_string(monthsPerPeriod) + " months, each as its mean month");
    }
    // The run's evapotranspiration, named for its reference.
    const ReferenceWords& words = referenceWords(station.reference);
    const std::string etoLabel = headingWith(words, etoUnit);
    const std::string etoLegend = namedWith(words, etoUnit);
    const SeriesStyle etoStyle{evapotranspirationKey(station.reference), etoLegend, colour::skyBlue, {}, true};

    std::string out;
    out.reserve(8192 + periods.size() * 600);
    openSvg(out, chartWidth, chartHeight,
            "Monthly " + std::string(words.name) + " and energy balance, " + fileNameAsUtf8(station.baseName),
            "Monthly reference evapotranspiration " + namedWith(words, "bars, mm per month") +
                " with the mean day's solar radiation Rs (line, MJ/m\u00B2, right axis) above; net radiation "
                "Rn, soil heat flux G, sensible heat H and latent heat LE (MJ/m\u00B2 per month) below; " +
                span + ".",
            true, {});
    drawHeading(out, chartWidth, station, "Monthly values, " + span);

    // Drawing numbers: the months' sums, or for periods of several months
    // their mean month; the mean day of Rs.
    const std::size_t slots = periods.size() + (stop.stopped() ? 1 : 0);
    const double none = std::numeric_limits<double>::quiet_NaN();
    dayPanels::Series series{std::vector<double>(slots, none),
                             std::vector<double>(slots, none),
                             {std::vector<double>(slots, none), std::vector<double>(slots, none),
                              std::vector<double>(slots, none), std::vector<double>(slots, none)}};
    for (std::size_t i = 0; i < periods.size(); ++i) {
        const ChartPeriod& p = periods[i];
        const long double days = static_cast<long double>(p.days);
        const long double perMonth = monthsPerPeriod == 1 ? 1.0L : meanMonthDays / days;
        series.eto[i] = static_cast<double>(p.eto * perMonth);
        series.rs[i] = static_cast<double>(p.rs / days);
        series.energy[0][i] = static_cast<double>(p.rn * perMonth);
        series.energy[1][i] = static_cast<double>(p.g * perMonth);
        series.energy[2][i] = static_cast<double>(p.h * perMonth);
        series.energy[3][i] = static_cast<double>(p.le * perMonth);
    }
    const dayPanels::Scales scales = dayPanels::drawValueAxes(out, series, etoLabel, rsLabel, energyLabel);

    // A tick and a label at the start of each year, the label at the middle
    // of the year's slots; a short mark for each period where they stand
    // apart. Without dates, each period's first day labels it.
    const double slot = lowerArea.width / static_cast<double>(std::max<std::size_t>(slots, 1));
    std::vector<double> ticks;
    std::vector<TimeLabel> labels;
    std::vector<double> marks;
    const bool dated = std::all_of(periods.begin(), periods.end(), [](const ChartPeriod& p) { return p.month >= 0; });
    for (std::size_t index = 0; index < periods.size(); ++index) {
        const double left = lowerArea.left + static_cast<double>(index) * slot;
        if (slot >= minorTickSpacing) marks.push_back(left + slot / 2);
        if (!dated) {
            labels.push_back({left + slot / 2, periodLabel(periods[index])});
            continue;
        }
        std::string year = yearLabel(periods, index);
        if (year.empty()) continue;
        std::size_t end = index + 1;
        while (end < periods.size() && yearLabel(periods, end).empty()) ++end;
        ticks.push_back(left);
        labels.push_back({left + static_cast<double>(end - index) * slot / 2, std::move(year)});
    }
    if (!ticks.empty()) ticks.push_back(lowerArea.left + static_cast<double>(periods.size()) * slot);
    // Over many years, ticks only where a label is shown.
    if (ticks.size() > yearTickLimit + 1) ticks.clear();
    drawTimeAxis(out, dayPanels::panels, ticks, marks, labels, chartWidth, dated ? "Year" : "Date");
    dayPanels::drawSeriesAndClose(out, scales, series, etoStyle, rsStyle, false, periods.size(), slot, stop);
    return out;
}

}  // namespace kova
