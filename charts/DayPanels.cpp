/*
 * Draws the two stacked panels in two calls, with the caller's time axis between them.
 * drawValueAxes fits the scales and paints the grounds and value axes; drawSeriesAndClose takes
 * the same scales back, lays the data over them and ends the document. SVG paints later elements
 * over earlier ones, so this order keeps the grid behind the data and the frames above it.
 */
#include "charts/DayPanels.h"

namespace kova::dayPanels {

using namespace canvas;

namespace {

constexpr int maxTicks = 6;

}  // namespace

Scales drawValueAxes(std::string& out, const Series& series, std::string_view etoLabel, std::string_view rsLabel,
                     std::string_view energyLabel) {
    const std::span<const double> etoValues[] = {series.eto};
    const std::span<const double> rsValues[] = {series.rs};
    const std::span<const double> energyValues[] = {series.energy[0], series.energy[1], series.energy[2],
                                                    series.energy[3]};
    const Scales scales{ValueScale{ticksCovering(etoValues, maxTicks, true), upperArea},
                        ValueScale{ticksCovering(rsValues, maxTicks, true), upperArea},
                        ValueScale{ticksCovering(energyValues, maxTicks, false), lowerArea}};
    drawPlotArea(out, upperArea);
    drawPlotArea(out, lowerArea);
    drawValueAxis(out, scales.eto, Side::Left, etoLabel);
    drawValueAxis(out, scales.rs, Side::Right, rsLabel);
    drawValueAxis(out, scales.energy, Side::Left, energyLabel);
    return scales;
}

void drawSeriesAndClose(std::string& out, const Scales& scales, const Series& series, const SeriesStyle& etoStyle,
                        const SeriesStyle& rsStyle, bool markers, std::size_t filled, double slot,
                        const ChartStop& stop) {
    drawBars(out, scales.eto, etoStyle, series.eto);
    drawLine(out, scales.rs, rsStyle, series.rs, markers, false);
    // Styles and values pair by index, so energyStyles and series.energy must both keep the order
    // Rn, G, H, LE.
    for (std::size_t index = 0; index < std::size(energyStyles); ++index) {
        drawLine(out, scales.energy, energyStyles[index], series.energy[index], markers, false);
    }
    if (stop.stopped()) {
        // With 10 of 11 slots filled, slot is 756 / 11 = 68.7 px and the band starts at 72 + 687.3
        // = 759.3.
        drawStopBand(out, panels, lowerArea.left + static_cast<double>(filled) * slot, stop.labelUtf8);
    }
    if (filled == 0) drawNote(out, upperArea, "no closed day");
    drawFrame(out, upperArea);
    drawFrame(out, lowerArea);

    const SeriesStyle upperLegend[] = {etoStyle, rsStyle};
    drawLegend(out, upperArea.left, upperArea.top - 8, upperLegend);
    drawLegend(out, lowerArea.left, lowerArea.top - 8, energyStyles);
    closeSvg(out);
}

}  // namespace kova::dayPanels
