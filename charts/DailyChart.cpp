#include "charts/DailyChart.h"

#include <algorithm>
#include <limits>
#include <string_view>
#include <vector>

#include "charts/ChartCanvas.h"
#include "charts/DayPanels.h"
#include "charts/SvgText.h"
#include "common/Utf8Text.h"

namespace kova {

using namespace canvas;

namespace {

using dayPanels::lowerArea;
constexpr double minorTickSpacing = 4;      // px, least room between day marks
constexpr std::size_t monthLabelDays = 62;  // days beyond which months are labelled
constexpr std::size_t markerLimit = 31;     // days up to which each value gets a dot

constexpr std::string_view etoUnit = dayColumn("eto_mm").unit;
constexpr auto rsColumn = [] { return dayColumn("rs_mjm2"); };
constexpr std::string_view rsLabel = headingWithUnit<rsColumn>;
constexpr std::string_view rsLegend = joinedText<[] {
    return std::array<std::string_view, 4>{rsColumn().heading, " (", rsColumn().unit, ", right axis)"};
}>;
constexpr std::string_view energyLabel =
    joinedText<[] { return std::array<std::string_view, 3>{"Energy (", dayColumn("rn_mjm2").unit, ")"}; }>;

constexpr SeriesStyle rsStyle{seriesKey<rsColumn>, rsLegend, colour::orange, {}, false, true};

double slotX(std::size_t index, double slot) {
    return lowerArea.left + (static_cast<double>(index) + 0.5) * slot;
}

// Labels "2003-08" at the first day of each month, when there are more than
// monthLabelDays days and every one has an ISO date; else none.
std::vector<TimeLabel> monthLabels(std::span<const ChartDay> days, double slot) {
    std::vector<TimeLabel> labels;
    if (days.size() <= monthLabelDays) return labels;
    for (std::size_t index = 0; index < days.size(); ++index) {
        const std::string_view iso = days[index].isoDate;
        if (iso.size() != 10) return {};
        if (iso.ends_with("-01")) labels.push_back({slotX(index, slot), pcTextAsUtf8(iso.substr(0, 7))});
    }
    return labels;
}

}  // namespace

std::string dayLabel(const ChartDay& day) {
    return day.isoDate.empty() ? labelOf(day.dateText, maxDateGlyphs) : labelOf(day.isoDate, maxDateGlyphs);
}

std::string drawDailyChart(const ChartStation& station, std::span<const ChartDay> days, const ChartStop& stop) {
    std::string span;
    if (days.empty()) {
        span = "no closed day";
    } else {
        span = days.size() == 1 ? dayLabel(days.front()) + ", 1 closed day"
                                : dayLabel(days.front()) + " to " + dayLabel(days.back()) + ", " +
                                      std::to_string(days.size()) + " closed days";
    }
    // The run's evapotranspiration, named for its reference.
    const ReferenceWords& words = referenceWords(station.reference);
    const std::string etoLabel = headingWith(words, etoUnit);
    const std::string etoLegend = namedWith(words, etoUnit);
    const SeriesStyle etoStyle{evapotranspirationKey(station.reference), etoLegend, colour::skyBlue, {}, true};

    std::string out;
    out.reserve(4096 + days.size() * 400);
    openSvg(out, chartWidth, chartHeight,
            "Daily " + std::string(words.name) + " and energy balance, " + fileNameAsUtf8(station.baseName),
            "Daily reference evapotranspiration " + namedWith(words, "bars, mm/day") +
                " with solar radiation Rs (line, MJ/m\u00B2, right axis) above; net radiation Rn, soil heat "
                "flux G, sensible heat H and latent heat LE (MJ/m\u00B2) below; " +
                span + ".",
            true, {});
    drawHeading(out, chartWidth, station, "Daily values, " + span);

    // A run that stopped gets one more slot, the day it stopped in, with no
    // values.
    const std::size_t slots = days.size() + (stop.stopped() ? 1 : 0);
    dayPanels::Series series{valuesOf(days, &ChartDay::eto),
                             valuesOf(days, &ChartDay::rs),
                             {valuesOf(days, &ChartDay::rn), valuesOf(days, &ChartDay::g),
                              valuesOf(days, &ChartDay::h), valuesOf(days, &ChartDay::le)}};
    for (std::vector<double>* values : {&series.eto, &series.rs, &series.energy[0], &series.energy[1],
                                        &series.energy[2], &series.energy[3]}) {
        values->resize(slots, std::numeric_limits<double>::quiet_NaN());
    }
    const dayPanels::Scales scales = dayPanels::drawValueAxes(out, series, etoLabel, rsLabel, energyLabel);

    // A label for each day, thinned by the axis; over more than two months of
    // ISO dates, a label "2003-08" for each month's first day instead. A short
    // mark for each day where the days stand apart.
    const double slot = lowerArea.width / static_cast<double>(std::max<std::size_t>(slots, 1));
    std::vector<TimeLabel> labels = monthLabels(days, slot);
    const bool byMonth = !labels.empty();
    std::vector<double> dayMarks;
    for (std::size_t index = 0; index < days.size(); ++index) {
        const double x = slotX(index, slot);
        if (!byMonth) labels.push_back({x, dayLabel(days[index])});
        if (slot >= minorTickSpacing) dayMarks.push_back(x);
    }
    drawTimeAxis(out, dayPanels::panels, {}, dayMarks, labels, chartWidth, "Date");
    dayPanels::drawSeriesAndClose(out, scales, series, etoStyle, rsStyle, days.size() <= markerLimit, days.size(),
                                  slot, stop);
    return out;
}

}  // namespace kova
