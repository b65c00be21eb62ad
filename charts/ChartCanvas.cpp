/*
 * Builds charts as SVG text by appending markup to a string the caller owns. Nothing is kept from
 * one call to the next, so the order of calls is the paint order and later shapes cover earlier
 * ones. A value reaches the page through a ValueScale, which gives its y, and through slotCentre,
 * which shares the plot's width evenly among a series' values. ticksCovering finds the axis such a
 * scale needs. openSvg has to come first and closeSvg last for the markup to be well formed.
 */
#include "charts/ChartCanvas.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "charts/SvgText.h"

namespace kova::canvas {
namespace {

constexpr std::string_view frameColour = "#444444";
constexpr std::string_view gridColour = "#e3e3e3";
constexpr std::string_view zeroColour = "#9a9a9a";
constexpr double tickLength = 5;
// Text widths are estimated from this number, while the tick and time labels carry font-size 11 as
// literal text. Change them together, or the spacing no longer fits the letters.
constexpr double tickFont = 11;
constexpr double labelGap = 10;     // least room between two time labels
constexpr double maxBarWidth = 64;  // a bar of few days stays a bar

// The leading space lets calls follow an element name or one another directly.
void attribute(std::string& out, std::string_view name, double value) {
    out += ' ';
    out += name;
    out += "=\"";
    appendNumber(out, value);
    out += '"';
}

// Escapes the value but not the name, so the name has to be a plain literal.
void attribute(std::string& out, std::string_view name, std::string_view text) {
    out += ' ';
    out += name;
    out += "=\"";
    appendXmlEscaped(out, text);
    out += '"';
}

// `extra` goes into the tag as ready-made attributes, unescaped, so it must already be valid
// markup.
void appendLine(std::string& out, double x1, double y1, double x2, double y2, std::string_view stroke,
                std::string_view extra = {}) {
    out += "<line";
    attribute(out, "x1", x1);
    attribute(out, "y1", y1);
    attribute(out, "x2", x2);
    attribute(out, "y2", y2);
    attribute(out, "stroke", stroke);
    if (!extra.empty()) {
        out += ' ';
        out += extra;
    }
    out += "/>\n";
}

// Needs a count above zero. With left 50, width 240 and 24 slots, each slot is 10 wide: index 0
// lies at 55 and index 23 at 285.
double slotCentre(const Rect& area, std::size_t count, std::size_t index) {
    return area.left + (static_cast<double>(index) + 0.5) * area.width / static_cast<double>(count);
}

std::string degreesText(float value, std::string_view positive, std::string_view negative) {
    if (value == 0) return "0\u00B0";
    return shortestText(std::fabs(value)) + "\u00B0\u00A0" + std::string(value > 0 ? positive : negative);
}

}  // namespace

// An estimate of 0.62 of the font size per glyph, as no font is measured here: 10 glyphs at size
// 11 count as 68.2. Label spacing, the axis title's place and the legend's steps rest on it.
double textWidth(std::size_t glyphs, double fontSize) {
    return static_cast<double>(glyphs) * 0.62 * fontSize;
}

// SVG's y grows downwards, so the high limit maps to the top edge. With top 60, height 200 and an
// axis from 0 to 50, 50 lies at 60, 20 at 180 and 0 at 260. Values beyond the limits are not
// clamped and land outside the area.
double ValueScale::y(double value) const {
    return area.top + (ticks.high - value) / (ticks.high - ticks.low) * area.height;
}

// Both limits start at zero, so series without a finite value reach axisFor with no span and get
// its default axis. For 3, 12 and -4 the range is -4 to 12, which axisFor widens by 0.8 at each
// end.
AxisTicks ticksCovering(std::span<const std::span<const double>> values, int maxTicks, bool zeroAtEdge) {
    double min = 0;
    double max = 0;
    for (const std::span<const double> series : values) {
        for (const double value : series) {
            // An infinity let through would make the span infinite, and axisFor would then drop
            // the data's range for its default axis.
            if (!std::isfinite(value)) continue;
            min = std::min(min, value);
            max = std::max(max, value);
        }
    }
    return axisFor(min, max, maxTicks, zeroAtEdge);
}

// `prolog` must be false when the chart is embedded in another document, since an XML declaration
// may stand only at the very start. `idPrefix` keeps the title and desc ids distinct when several
// charts share a page, because aria-labelledby finds them by id.
void openSvg(std::string& out, double width, double height, std::string_view titleUtf8,
             std::string_view descUtf8, bool prolog, std::string_view idPrefix) {
    if (prolog) out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    const std::string titleId = std::string(idPrefix) + "title";
    const std::string descId = std::string(idPrefix) + "desc";
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\"";
    attribute(out, "width", width);
    attribute(out, "height", height);
    out += " viewBox=\"0 0 ";
    appendNumber(out, width);
    out += ' ';
    appendNumber(out, height);
    out += "\" role=\"img\"";
    attribute(out, "aria-labelledby", titleId + " " + descId);
    attribute(out, "font-family", fontFamily);
    out += ">\n<title";
    attribute(out, "id", titleId);
    out += '>';
    appendXmlEscaped(out, titleUtf8);
    out += "</title>\n<desc";
    attribute(out, "id", descId);
    out += '>';
    appendXmlEscaped(out, descUtf8);
    // The white background comes before any other shape, so that it lies beneath them.
    out += "</desc>\n<rect";
    attribute(out, "width", width);
    attribute(out, "height", height);
    out += " fill=\"#ffffff\"/>\n";
}

void closeSvg(std::string& out) { out += "</svg>\n"; }

// `attributes` is written as it stands and must be valid markup; the text itself is escaped. `y`
// is the baseline, not the top of the letters.
void appendText(std::string& out, double x, double y, std::string_view attributes, std::string_view utf8) {
    out += "<text";
    attribute(out, "x", x);
    attribute(out, "y", y);
    if (!attributes.empty()) {
        out += ' ';
        out += attributes;
    }
    out += '>';
    appendXmlEscaped(out, utf8);
    out += "</text>\n";
}

std::string stationLine(const ChartStation& station) {
    // The header's station name is the file's text (the PC character set),
    // the file's base name a name of the file system.
    std::string line = station.siteName.empty() ? nameLabelOf(station.baseName, maxNameGlyphs)
                                                : labelOf(station.siteName, maxNameGlyphs);
    // A name whose label comes out empty leaves no separator in front of the coordinates.
    if (!line.empty()) line += "  \u00B7  ";
    line += degreesText(station.latitude, "N", "S");
    // Positive longitudes are west here, so 105 is labelled W and -105 E.
    line += ", ";
    line += degreesText(station.longitude, "W", "E");
    line += ", ";
    std::string elevation = shortestText(station.elevation);
    useMinusSign(elevation);
    line += elevation;
    line += "\u00A0m";
    return line;
}

void drawHeading(std::string& out, double chartWidth, const ChartStation& station,
                 std::string_view subtitleUtf8) {
    appendText(
        out, chartWidth / 2, 26,
        "class=\"title\" font-size=\"16\" font-weight=\"bold\" text-anchor=\"middle\" fill=\"#222222\"",
        stationLine(station));
    // A title that names the station by its header leaves the file's name to
    // the line under it.
    std::string subtitle;
    if (!station.siteName.empty()) subtitle = labelOf(station.baseName, maxNameGlyphs) + "  \u00B7  ";
    subtitle += subtitleUtf8;
    appendText(out, chartWidth / 2, 46,
               "class=\"subtitle\" font-size=\"12\" text-anchor=\"middle\" fill=\"#555555\"", subtitle);
}

// Filled white, so it has to be drawn before the grid and the series or it would hide them.
void drawPlotArea(std::string& out, const Rect& area) {
    out += "<rect class=\"plot-area\"";
    attribute(out, "x", area.left);
    attribute(out, "y", area.top);
    attribute(out, "width", area.width);
    attribute(out, "height", area.height);
    out += " fill=\"#ffffff\" stroke=\"none\"/>\n";
}

// Has no fill, so it can be drawn after the series and cover bar ends at the edge without hiding
// the data.
void drawFrame(std::string& out, const Rect& area) {
    out += "<rect class=\"frame\"";
    attribute(out, "x", area.left);
    attribute(out, "y", area.top);
    attribute(out, "width", area.width);
    attribute(out, "height", area.height);
    attribute(out, "stroke", frameColour);
    out += " fill=\"none\"/>\n";
}

// Grid lines are drawn for the left axis alone, so a second axis on the right adds ticks and
// labels but no competing grid. They cross the whole area, so call this before the series are
// drawn.
void drawValueAxis(std::string& out, const ValueScale& scale, Side side, std::string_view titleUtf8) {
    const Rect& area = scale.area;
    const bool left = side == Side::Left;
    const double edge = left ? area.left : area.right();
    const double outward = left ? -1 : 1;
    out += left ? "<g class=\"axis\" data-side=\"left\">\n" : "<g class=\"axis\" data-side=\"right\">\n";
    std::size_t widest = 0;
    for (std::int64_t index = scale.ticks.firstIndex; index <= scale.ticks.lastIndex; ++index) {
        const double y = scale.y(scale.ticks.value(index));
        std::string label = scale.ticks.label(index);
        useMinusSign(label);
        widest = std::max(widest, glyphCount(label));
        if (left) {
            // Index 0 is the tick of value zero, whatever the step, and gets the darker line.
            appendLine(out, area.left, y, area.right(), y, index == 0 ? zeroColour : gridColour,
                       "class=\"grid\"");
        }
        out += "<g class=\"tick\">";
        appendLine(out, edge, y, edge + outward * tickLength, y, frameColour);
        // The baseline sits 4 below the tick so that the digits look centred on it.
        appendText(out, edge + outward * (tickLength + 3), y + 4,
                   left ? "font-size=\"11\" text-anchor=\"end\" fill=\"#222222\""
                        : "font-size=\"11\" text-anchor=\"start\" fill=\"#222222\"",
                   label);
        out += "</g>\n";
    }
    // The title stands clear of the widest tick label, turned to read upwards
    // (downwards on the right), but never beyond the chart's edge.
    constexpr double titleRoom = 13;
    // With the left edge at 70 and a widest label of 4 glyphs, the title stands at 70 - (5 + 3 +
    // 27.28 + 8) = 26.72. With the edge at 40 the sum falls below zero and the clamp puts it at
    // 13.
    const double titleX = std::clamp(edge + outward * (tickLength + 3 + textWidth(widest, tickFont) + 8),
                                     titleRoom, chartWidth - titleRoom);
    const double titleY = area.top + area.height / 2;
    out += "<text class=\"axis-title\"";
    attribute(out, "x", titleX);
    attribute(out, "y", titleY);
    // The rotation names the title's own point as its centre; without it the text would swing
    // about the chart's origin.
    out += " font-size=\"12\" text-anchor=\"middle\" fill=\"#222222\" transform=\"rotate(";
    appendNumber(out, left ? -90 : 90);
    out += ' ';
    appendNumber(out, titleX);
    out += ' ';
    appendNumber(out, titleY);
    out += ")\">";
    appendXmlEscaped(out, titleUtf8);
    out += "</text>\n</g>\n";
}

// Bars grow from the zero line, so the scale must include zero, as axes from ticksCovering do.
void drawBars(std::string& out, const ValueScale& scale, const SeriesStyle& style,
              std::span<const double> values) {
    const Rect& area = scale.area;
    const double slot = area.width / static_cast<double>(std::max<std::size_t>(values.size(), 1));
    // Over a width of 720, 24 values give slots of 30 and bars of 21.6. Three values would give
    // 172.8 and are held to 64; 2000 would give 0.26 and are raised to 0.5 so that they stay
    // visible.
    const double width = std::clamp(slot * 0.72, 0.5, maxBarWidth);
    const double zero = scale.y(0);
    out += "<g class=\"series\"";
    attribute(out, "data-series", style.key);
    attribute(out, "fill", style.colour);
    out += ">\n";
    for (std::size_t index = 0; index < values.size(); ++index) {
        // A missing value leaves its slot empty, and the others keep their places.
        if (!std::isfinite(values[index])) continue;
        const double y = scale.y(values[index]);
        out += "<rect";
        attribute(out, "x", slotCentre(area, values.size(), index) - width / 2);
        // A rect's height may not be negative, so the top is the smaller y: the value's for a
        // positive bar, the zero line for a negative one.
        attribute(out, "y", std::min(y, zero));
        attribute(out, "width", width);
        attribute(out, "height", std::fabs(zero - y));
        out += "/>\n";
    }
    out += "</g>\n";
}

// Gaps are not bridged: 1, 2, NaN, 4 gives a line through two points and a lone dot in the fourth
// slot. Within a run the paint order is area, halo, line, dots.
void drawLine(std::string& out, const ValueScale& scale, const SeriesStyle& style,
              std::span<const double> values, bool markers, bool area) {
    const std::size_t count = values.size();
    out += "<g class=\"series\"";
    attribute(out, "data-series", style.key);
    out += ">\n";
    // Each run of finite values is one polyline (and, with `area`, one filled
    // shape down to zero); a run of one point is drawn as a dot.
    std::size_t index = 0;
    while (index < count) {
        if (!std::isfinite(values[index])) {
            ++index;
            continue;
        }
        // `end` stops one past the run. The value at `index` is finite, so a run holds at least
        // one point and the outer loop advances.
        std::size_t end = index;
        std::string points;
        while (end < count && std::isfinite(values[end])) {
            if (!points.empty()) points += ' ';
            appendNumber(points, slotCentre(scale.area, count, end));
            points += ',';
            appendNumber(points, scale.y(values[end]));
            ++end;
        }
        if (area) {
            // The outline starts on the zero line under the first point and ends on it under the
            // last; the polygon closes itself along zero.
            std::string shape;
            appendNumber(shape, slotCentre(scale.area, count, index));
            shape += ',';
            appendNumber(shape, scale.y(0));
            shape += ' ';
            shape += points;
            shape += ' ';
            appendNumber(shape, slotCentre(scale.area, count, end - 1));
            shape += ',';
            appendNumber(shape, scale.y(0));
            out += "<polygon class=\"area\"";
            attribute(out, "points", shape);
            attribute(out, "fill", style.colour);
            out += " fill-opacity=\"0.25\" stroke=\"none\"/>\n";
        }
        // The wider white stroke goes beneath the coloured one and shows 1.2 on either side, which
        // sets the line off from whatever it crosses.
        if (style.halo) {
            out += "<polyline class=\"halo\"";
            attribute(out, "points", points);
            out += " stroke=\"#ffffff\" stroke-width=\"4.2\" stroke-linejoin=\"round\" fill=\"none\"/>\n";
        }
        out += "<polyline";
        attribute(out, "points", points);
        attribute(out, "stroke", style.colour);
        if (!style.dash.empty()) attribute(out, "stroke-dasharray", style.dash);
        out += " stroke-width=\"1.8\" stroke-linejoin=\"round\" stroke-linecap=\"round\" fill=\"none\"/>\n";
        // A single point has no segment to stroke, so it gets its dot even without markers.
        if (markers || end - index == 1) {
            for (std::size_t point = index; point < end; ++point) {
                out += "<circle";
                attribute(out, "cx", slotCentre(scale.area, count, point));
                attribute(out, "cy", scale.y(values[point]));
                attribute(out, "r", 2.6);
                attribute(out, "fill", style.colour);
                if (style.halo) out += " stroke=\"#ffffff\" stroke-width=\"1\"";
                out += "/>\n";
            }
        }
        index = end;
    }
    out += "</g>\n";
}

// Lays the entries out in one row without wrapping, so the caller has to leave enough width.
void drawLegend(std::string& out, double left, double baseline, std::span<const SeriesStyle> series) {
    out += "<g class=\"legend\" font-size=\"12\" fill=\"#222222\">\n";
    double x = left;
    for (const SeriesStyle& style : series) {
        if (style.bars) {
            out += "<rect";
            attribute(out, "x", x);
            attribute(out, "y", baseline - 9);
            attribute(out, "width", 16);
            attribute(out, "height", 9);
            attribute(out, "fill", style.colour);
            out += "/>\n";
        } else {
            std::string extra = "stroke-width=\"2.2\"";
            if (!style.dash.empty()) extra += " stroke-dasharray=\"" + std::string(style.dash) + "\"";
            appendLine(out, x, baseline - 4, x + 22, baseline - 4, style.colour, extra);
        }
        const double textX = x + (style.bars ? 21 : 27);
        appendText(out, textX, baseline, {}, style.label);
        // The size 12 matches the group's font-size. A line entry with a label of 8 glyphs takes
        // 27 + 59.52 + 20 = 106.52 before the next begins.
        x = textX + textWidth(glyphCount(style.label), 12) + 20;
    }
    out += "</g>\n";
}

// The panels share one time axis: grid lines run through each, while ticks, labels and title go
// below the last, which must be the lowest. Labels must be in order of x, as the spacing and the
// overlap test assume. Call it before the series so that the grid lies behind them.
void drawTimeAxis(std::string& out, std::span<const Rect> panels, std::span<const double> ticks,
                  std::span<const double> minorTicks, std::span<const TimeLabel> labels, double chartWidth,
                  std::string_view titleUtf8) {
    if (panels.empty()) return;
    const Rect& lowest = panels.back();
    std::size_t widest = 0;
    for (const TimeLabel& label : labels) widest = std::max(widest, glyphCount(label.textUtf8));
    // The mean distance between neighbours; a lone label has the whole chart width to itself.
    const double spacing = labels.size() > 1
                               ? (labels.back().x - labels.front().x) / static_cast<double>(labels.size() - 1)
                               : chartWidth;
    // With labels 22 apart and a widest of 10 glyphs, 78.2 is needed: strides 1 and 2 give 22 and
    // 44, so 5 is taken, with 110.
    const std::size_t stride = labelStride(spacing, textWidth(widest, tickFont) + labelGap);

    // Points into the caller's labels, which have to outlive this call only.
    std::vector<const TimeLabel*> shown;
    double lastRight = -std::numeric_limits<double>::infinity();
    for (std::size_t index = 0; index < labels.size(); index += stride) {
        const TimeLabel& label = labels[index];
        const double half = textWidth(glyphCount(label.textUtf8), tickFont) / 2;
        // The stride relies on the mean spacing, so unevenly placed labels can still collide; this
        // drops them, as well as those within 2 of the chart's sides. A dropped label leaves
        // lastRight alone and so takes no room from the next.
        if (label.x - half < std::max(lastRight + labelGap, 2.0) || label.x + half > chartWidth - 2) continue;
        shown.push_back(&label);
        lastRight = label.x + half;
    }

    std::vector<double> marks(ticks.begin(), ticks.end());
    // Without ticks of their own, the marks follow the labels that were kept, not those passed in.
    if (marks.empty()) {
        for (const TimeLabel* label : shown) marks.push_back(label->x);
    }
    out += "<g class=\"axis\" data-side=\"bottom\">\n";
    for (const double x : marks) {
        for (const Rect& panel : panels) {
            appendLine(out, x, panel.top, x, panel.bottom(), gridColour, "class=\"grid\"");
        }
        appendLine(out, x, lowest.bottom(), x, lowest.bottom() + tickLength, frameColour);
    }
    for (const double x : minorTicks) {
        appendLine(out, x, lowest.bottom(), x, lowest.bottom() + tickLength / 2, frameColour);
    }
    for (const TimeLabel* label : shown) {
        appendText(out, label->x, lowest.bottom() + tickLength + 13,
                   "class=\"time-label\" font-size=\"11\" text-anchor=\"middle\" fill=\"#222222\"",
                   label->textUtf8);
    }
    // The baseline lies 41 below the lowest panel, so the chart needs more room than that beneath
    // it.
    appendText(out, lowest.left + lowest.width / 2, lowest.bottom() + tickLength + 36,
               "class=\"axis-title\" font-size=\"12\" text-anchor=\"middle\" fill=\"#222222\"", titleUtf8);
    out += "</g>\n";
}

// Shades each panel from `x` to its right end. The fill is translucent, so series drawn earlier
// show through.
void drawStopBand(std::string& out, std::span<const Rect> panels, double x, std::string_view labelUtf8) {
    if (panels.empty()) return;
    out += "<g class=\"stop\">\n";
    for (const Rect& panel : panels) {
        // An `x` left of the panel shades it whole; one beyond its right end leaves a band of no
        // width and the dashed line on the edge.
        const double left = std::clamp(x, panel.left, panel.right());
        out += "<rect class=\"stop-band\"";
        attribute(out, "x", left);
        attribute(out, "y", panel.top);
        attribute(out, "width", panel.right() - left);
        attribute(out, "height", panel.height);
        out += " fill=\"#000000\" fill-opacity=\"0.1\" stroke=\"none\"/>\n";
        appendLine(out, left, panel.top, left, panel.bottom(), colour::vermillion,
                   "class=\"stop-line\" stroke-width=\"1.5\" stroke-dasharray=\"4 3\"");
    }
    // The label stands above the first panel's right end, in the legend's
    // row, clear of the data and of the legend, which starts at the left.
    const Rect& upper = panels.front();
    // paint-order puts the white stroke beneath the fill, so it outlines the letters instead of
    // eating into them.
    appendText(out, upper.right(), upper.top - 8,
               "class=\"stop-label\" font-size=\"12\" font-weight=\"bold\" text-anchor=\"end\" "
               "fill=\"#8a3300\" stroke=\"#ffffff\" stroke-width=\"3\" paint-order=\"stroke\"",
               labelUtf8);
    out += "</g>\n";
}

// The extra 5 lowers the baseline so that a single line of size 14 looks centred in the area.
void drawNote(std::string& out, const Rect& area, std::string_view utf8) {
    appendText(out, area.left + area.width / 2, area.top + area.height / 2 + 5,
               "class=\"note\" font-size=\"14\" text-anchor=\"middle\" fill=\"#666666\"", utf8);
}

}  // namespace kova::canvas
