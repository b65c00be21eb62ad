// The parts every chart is drawn from: the SVG frame, a panel's plot area and
// value axes, series as bars and lines, the legend and the time axis. Each
// appends SVG text. Positions are pixels of a layout in double; the values are
// the run's singles, read as they are.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "charts/AxisTicks.h"
#include "charts/ChartData.h"
#include "report/OutputColumns.h"
#include "report/ReferenceWords.h"

namespace kova::canvas {

// The Okabe-Ito colours, apart for readers of every common colour vision.
namespace colour {
inline constexpr std::string_view orange = "#E69F00";
inline constexpr std::string_view skyBlue = "#56B4E9";
inline constexpr std::string_view bluishGreen = "#009E73";
inline constexpr std::string_view blue = "#0072B2";
inline constexpr std::string_view vermillion = "#D55E00";
inline constexpr std::string_view reddishPurple = "#CC79A7";
inline constexpr std::string_view black = "#000000";
}  // namespace colour

inline constexpr std::string_view fontFamily = "DejaVu Sans, Verdana, Helvetica, Arial, sans-serif";

// A width wide enough for `glyphs` glyphs of a sans-serif font at `fontSize`.
double textWidth(std::size_t glyphs, double fontSize);

struct Rect {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    double right() const { return left + width; }
    double bottom() const { return top + height; }
};

// A value axis over a plot area: value to pixel row.
struct ValueScale {
    AxisTicks ticks;
    Rect area;
    double y(double value) const;
};

// The series of a chart, each a quantity of the day or hour.
struct SeriesStyle {
    std::string_view key;    // the series' name in the SVG (data-series)
    std::string_view label;  // its legend text, UTF-8
    std::string_view colour;
    std::string_view dash;  // stroke-dasharray, empty for a solid line
    bool bars = false;
    bool halo = false;  // a line with a white edge, to read over bars
};

// A series drawn from an output column, the column given as a function
// ([] { return hourColumn("rn_wm2"); }): its key, the column's heading in
// small letters ("eto"), and its heading with its unit ("ETo (mm/h)").
template <auto column>
inline constexpr std::string_view seriesKey = lowerCaseText<[] { return column().heading; }>;
template <auto column>
inline constexpr std::string_view headingWithUnit =
    joinedText<[] { return std::array<std::string_view, 4>{column().heading, " (", column().unit, ")"}; }>;

// The key of the series of the run's evapotranspiration, named for its
// reference as its column is: "eto", or "etr" for the tall one.
inline constexpr std::string_view etoKey = lowerCaseText<[] { return shortReferenceWords.heading; }>;
inline constexpr std::string_view etrKey = lowerCaseText<[] { return tallReferenceWords.heading; }>;
constexpr std::string_view evapotranspirationKey(Reference reference) noexcept {
    return reference == Reference::Tall ? etrKey : etoKey;
}

// The energy balance's four lines, alike in every chart that draws them:
// the hours' and the days' columns of the same name.
namespace energy {
inline constexpr auto rn = [] { return hourColumn("rn_wm2"); };
inline constexpr auto g = [] { return hourColumn("g_wm2"); };
inline constexpr auto h = [] { return hourColumn("h_wm2"); };
inline constexpr auto le = [] { return hourColumn("le_wm2"); };
static_assert(rn().heading == dayColumn("rn_mjm2").heading && g().heading == dayColumn("g_mjm2").heading &&
              h().heading == dayColumn("h_mjm2").heading && le().heading == dayColumn("le_mjm2").heading);
}  // namespace energy

inline constexpr SeriesStyle energyStyles[] = {
    {seriesKey<energy::rn>, energy::rn().heading, colour::vermillion, {}, false},
    {seriesKey<energy::g>, energy::g().heading, colour::reddishPurple, "6 3", false},
    {seriesKey<energy::h>, energy::h().heading, colour::bluishGreen, {}, false},
    {seriesKey<energy::le>, energy::le().heading, colour::blue, "2 2", false},
};

// Texts from the file are shortened to these many glyphs where they label.
inline constexpr std::size_t maxNameGlyphs = 48;
inline constexpr std::size_t maxDateGlyphs = 16;

// One quantity of each day or hour, as drawing numbers.
template <typename Record>
std::vector<double> valuesOf(std::span<const Record> records, float Record::*quantity) {
    std::vector<double> values;
    values.reserve(records.size());
    for (const Record& record : records) values.push_back(record.*quantity);
    return values;
}

// The axis of the values (axisFor), only finite values counted.
AxisTicks ticksCovering(std::span<const std::span<const double>> values, int maxTicks, bool zeroAtEdge);

// <svg ...> with its <title> and <desc>, a white ground, the fonts. With
// `prolog`, the XML declaration first. `idPrefix` names the title and desc
// elements for aria-labelledby.
void openSvg(std::string& out, double width, double height, std::string_view titleUtf8,
             std::string_view descUtf8, bool prolog, std::string_view idPrefix);
void closeSvg(std::string& out);

// <text> at (x, y) with the attributes given verbatim, the UTF-8 content
// escaped.
void appendText(std::string& out, double x, double y, std::string_view attributes, std::string_view utf8);

// The station's line: base name, latitude, longitude, elevation.
std::string stationLine(const ChartStation& station);

// The chart's title, the station's line, and under it a line that says what
// is drawn.
void drawHeading(std::string& out, double chartWidth, const ChartStation& station,
                 std::string_view subtitleUtf8);

// The plot area's white ground, drawn first, and its frame, drawn last.
void drawPlotArea(std::string& out, const Rect& area);
void drawFrame(std::string& out, const Rect& area);

enum class Side { Left, Right };

// Ticks, their labels and the axis title on one side; on the left, the
// horizontal grid lines and a darker line at zero as well.
void drawValueAxis(std::string& out, const ValueScale& scale, Side side, std::string_view titleUtf8);

// Bars from zero to each value, one per slot of the area's width.
void drawBars(std::string& out, const ValueScale& scale, const SeriesStyle& style,
              std::span<const double> values);

// A line through the values at the slot centres, broken where a value is not
// finite; with `markers`, a dot at each point.
void drawLine(std::string& out, const ValueScale& scale, const SeriesStyle& style,
              std::span<const double> values, bool markers, bool area);

// The legend in a row from `left` with its text's baseline at `baseline`.
void drawLegend(std::string& out, double left, double baseline, std::span<const SeriesStyle> series);

// A label of the time axis: the text at the centre x of what it names.
struct TimeLabel {
    double x = 0;
    std::string textUtf8;
};

// The time axis under `panels.back()`: tick marks at `ticks` (at the labels
// shown when empty), light vertical grid lines through every panel at the
// same places, drawn before the series so they stay behind the data, short
// marks at `minorTicks`, the labels thinned to
// every stride-th and then to those that do not touch the one before or the
// chart's edges, and the axis title.
void drawTimeAxis(std::string& out, std::span<const Rect> panels, std::span<const double> ticks,
                  std::span<const double> minorTicks, std::span<const TimeLabel> labels, double chartWidth,
                  std::string_view titleUtf8);

// Where the run stopped: a grey band through every panel from `x` to its
// right edge, a dashed line at `x`, and the label above the first panel's
// right end.
void drawStopBand(std::string& out, std::span<const Rect> panels, double x, std::string_view labelUtf8);

// A grey note across the middle of an area, for a chart with nothing to draw.
void drawNote(std::string& out, const Rect& area, std::string_view utf8);

}  // namespace kova::canvas
