#include "charts/HourlyChart.h"

#include <limits>
#include <string_view>
#include <vector>

#include "charts/ChartCanvas.h"
#include "charts/HourWindow.h"
#include "charts/SvgText.h"
#include "common/Utf8Text.h"

namespace kova {

using namespace canvas;

namespace {

constexpr Rect upperArea{72, 72, 784, 190};
constexpr Rect lowerArea{72, 302, 784, 188};
constexpr int maxTicks = 6;
constexpr double minorTickSpacing = 6;   // px, least room between hour marks
constexpr std::size_t markerLimit = 48;  // hours up to which each value gets a dot

constexpr std::string_view etoUnit = hourColumn("eto_mm").unit;
constexpr std::string_view energyLabel =
    joinedText<[] { return std::array<std::string_view, 3>{"Energy flux (", energy::rn().unit, ")"}; }>;

// The day an hour belongs to, as an axis label: the date of its ISO time, or
// its date text.
std::string hourDayLabel(const ChartHour& hour) {
    if (hour.isoTime.empty()) return labelOf(hour.dateText, maxDateGlyphs);
    return labelOf(std::string_view(hour.isoTime).substr(0, hour.isoTime.find('T')), maxDateGlyphs);
}

}  // namespace

std::string drawHourlyChart(const ChartStation& station, std::span<const ChartHour> allHours,
                            std::span<const std::size_t> dayEnds, std::size_t fileHours, const ChartStop& stop) {
    if (fileHours == 0) fileHours = allHours.size();
    HourWindow window = chooseHourWindow(allHours.size(), dayEnds);
    // A run that stopped is drawn up to its stop, the day it stopped in too.
    if (stop.stopped()) window.end = allHours.size();
    window = capHourWindow(window);
    if (fileHours != allHours.size()) {
        // Hours kept from a longer file: its last closed days, or, with no
        // closed day among them, its last hours.
        window.wholeFile = false;
        if (dayEnds.empty()) window.capped = true;
    }
    const std::span<const ChartHour> hours = allHours.subspan(window.first, window.end - window.first);

    // The days drawn, as spans of hours from the window's start.
    std::vector<std::size_t> bounds{0};
    for (const std::size_t end : dayEnds) {
        if (end > window.first + bounds.back() && end < window.end) bounds.push_back(end - window.first);
    }
    if (!hours.empty()) bounds.push_back(hours.size());

    // A run that stopped gets empty slots after its last hour, to the end of
    // the day it stopped in as a day of 24 hours, under the stop's band.
    std::size_t slots = hours.size();
    if (stop.stopped()) slots += 24 - (hours.size() - bounds[bounds.size() >= 2 ? bounds.size() - 2 : 0]) % 24;

    // Each day labelled at its middle; the span from the first day's label to
    // the last's.
    const double slot = slots == 0 ? 0 : lowerArea.width / static_cast<double>(slots);
    std::vector<double> ticks;
    std::vector<TimeLabel> labels;
    for (std::size_t day = 0; day + 1 < bounds.size(); ++day) {
        const double start = lowerArea.left + static_cast<double>(bounds[day]) * slot;
        const double end = lowerArea.left + static_cast<double>(bounds[day + 1]) * slot;
        ticks.push_back(start);
        labels.push_back({(start + end) / 2, hourDayLabel(hours[bounds[day]])});
    }
    if (slots != hours.size() && !hours.empty()) {
        ticks.push_back(lowerArea.left + static_cast<double>(hours.size()) * slot);
    }
    if (!hours.empty() || slots != 0) ticks.push_back(lowerArea.right());
    std::string span;
    if (hours.empty()) {
        span = "no hourly record";
    } else {
        const std::string& first = labels.front().textUtf8;
        const std::string& last = labels.back().textUtf8;
        span = first == last ? first + ", " : first + " to " + last + ", ";
        const std::string counted = std::to_string(hours.size()) + " of " + std::to_string(fileHours) + " hours";
        if (window.capped) {
            span += "the last " + std::to_string(hours.size()) + " hours" +
                    (stop.stopped() ? " up to the stop, " : ", ") + counted;
        } else if (stop.stopped() && window.wholeFile) {
            span += "up to the stop, " + std::to_string(hours.size()) + (hours.size() == 1 ? " hour" : " hours");
        } else if (stop.stopped()) {
            span += "the last " + std::to_string(labels.size()) + " days up to the stop, " + counted;
        } else if (window.wholeFile) {
            span +=
                "the whole file, " + std::to_string(hours.size()) + (hours.size() == 1 ? " hour" : " hours");
        } else {
            span += "the last " + std::to_string(labels.size()) + " closed days, " +
                    std::to_string(hours.size()) + " of " + std::to_string(fileHours) + " hours";
        }
    }

    // The run's evapotranspiration, named for its reference.
    const ReferenceWords& words = referenceWords(station.reference);
    const std::string etoLabel = headingWith(words, etoUnit);
    const std::string etoLegend = namedWith(words, etoUnit);
    const SeriesStyle etoStyle{evapotranspirationKey(station.reference), etoLegend, colour::blue, {}, false};

    std::string out;
    out.reserve(4096 + hours.size() * 200);
    openSvg(out, chartWidth, chartHeight,
            "Hourly " + std::string(words.name) + " and energy balance, " + fileNameAsUtf8(station.baseName),
            "Hourly reference evapotranspiration " + namedWith(words, etoUnit) +
                " above; net radiation Rn, soil heat flux G, sensible heat H and latent heat LE (W/m\u00B2) "
                "below; " +
                span + ".",
            true, {});
    drawHeading(out, chartWidth, station, "Hourly values, " + span);

    std::vector<double> eto = valuesOf(hours, &ChartHour::eto);
    std::vector<double> energy[] = {valuesOf(hours, &ChartHour::rn), valuesOf(hours, &ChartHour::g),
                                    valuesOf(hours, &ChartHour::h), valuesOf(hours, &ChartHour::le)};
    for (std::vector<double>* series : {&eto, &energy[0], &energy[1], &energy[2], &energy[3]}) {
        series->resize(slots, std::numeric_limits<double>::quiet_NaN());
    }
    const std::span<const double> etoValues[] = {eto};
    const std::span<const double> energyValues[] = {energy[0], energy[1], energy[2], energy[3]};
    const ValueScale etoScale{ticksCovering(etoValues, maxTicks, false), upperArea};
    const ValueScale energyScale{ticksCovering(energyValues, maxTicks, false), lowerArea};

    drawPlotArea(out, upperArea);
    drawPlotArea(out, lowerArea);
    drawValueAxis(out, etoScale, Side::Left, etoLabel);
    drawValueAxis(out, energyScale, Side::Left, energyLabel);

    // Short marks at the ends of hours 6, 12 and 18 where they stand apart.
    std::vector<double> quarterMarks;
    if (slot * 6 >= minorTickSpacing) {
        for (std::size_t index = 0; index < hours.size(); ++index) {
            const float hour = hours[index].hour;
            if (hour == 6 || hour == 12 || hour == 18) {
                quarterMarks.push_back(lowerArea.left + static_cast<double>(index + 1) * slot);
            }
        }
    }
    const Rect panels[] = {upperArea, lowerArea};
    drawTimeAxis(out, panels, ticks, quarterMarks, labels, chartWidth, "Day (station standard time)");

    const bool markers = hours.size() <= markerLimit;
    drawLine(out, etoScale, etoStyle, eto, markers, true);
    for (std::size_t index = 0; index < std::size(energyStyles); ++index) {
        drawLine(out, energyScale, energyStyles[index], energy[index], markers, false);
    }
    if (stop.stopped()) {
        drawStopBand(out, panels, lowerArea.left + static_cast<double>(hours.size()) * slot, stop.labelUtf8);
    }
    if (hours.empty()) drawNote(out, upperArea, "no hourly record");
    drawFrame(out, upperArea);
    drawFrame(out, lowerArea);

    const SeriesStyle upperLegend[] = {etoStyle};
    drawLegend(out, upperArea.left, upperArea.top - 8, upperLegend);
    drawLegend(out, lowerArea.left, lowerArea.top - 8, energyStyles);
    closeSvg(out);
    return out;
}

}  // namespace kova
