// The two panels that the daily and the monthly chart share: evapotranspiration
// as bars with Rs as a line on a second axis above, Rn, G, H and LE as lines
// below, a slot for each day or period along one time axis. The charts differ
// in their numbers, their labels and their time axis alone.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "charts/ChartCanvas.h"
#include "charts/ChartData.h"

namespace kova::dayPanels {

inline constexpr canvas::Rect upperArea{72, 72, 756, 190};
inline constexpr canvas::Rect lowerArea{72, 302, 756, 188};
inline constexpr canvas::Rect panels[] = {upperArea, lowerArea};

// Each series a value a slot; NaN where a slot has none.
struct Series {
    std::vector<double> eto;
    std::vector<double> rs;
    std::vector<double> energy[4];  // Rn, G, H, LE
};

struct Scales {
    canvas::ValueScale eto;
    canvas::ValueScale rs;
    canvas::ValueScale energy;
};

// The scales that cover the series; the plot areas and the value axes drawn
// with them.
Scales drawValueAxes(std::string& out, const Series& series, std::string_view etoLabel, std::string_view rsLabel,
                     std::string_view energyLabel);

// The series over the time axis, `markers` giving each line value a dot; a
// stopped run's band from the end of `filled` slots of `slot` px each; "no
// closed day" when there is none; the frames and the legends; the document
// closed.
void drawSeriesAndClose(std::string& out, const Scales& scales, const Series& series,
                        const canvas::SeriesStyle& etoStyle, const canvas::SeriesStyle& rsStyle, bool markers,
                        std::size_t filled, double slot, const ChartStop& stop);

}  // namespace kova::dayPanels
