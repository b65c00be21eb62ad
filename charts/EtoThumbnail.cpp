/*
 * Builds one small SVG string from top to bottom. The finite ETo values first settle the highest
 * day and a value range that includes zero, then the title and description text are put together.
 * The days are then grouped into at most thumbnailColumns columns, and one path is written for
 * them, either as separate bars or as a single closed outline. The zero line follows the path, so
 * it lies over the feet of the bars. The range must be final before the y mapping is used, because
 * that reads low and high by reference.
 */
#include "charts/EtoThumbnail.h"

#include <algorithm>
#include <cmath>

#include "charts/ChartCanvas.h"
#include "charts/DailyChart.h"
#include "charts/SvgText.h"
#include "common/Utf8Text.h"

namespace kova {

using namespace canvas;

namespace {

// Left, top, width and height, so the area ends at x 238 and y 58. The zero line at the end of the
// drawing writes 2 and 238 as plain text and has to change along with this.
constexpr Rect plotArea{2, 15, 236, 43};
constexpr std::size_t separateBarLimit = 40;
constexpr std::string_view etoUnit = dayColumn("eto_mm").unit;

std::string idSafe(std::string_view prefix) {
    std::string id(prefix);
    // Goes byte by byte, so the length stays the same and a UTF-8 letter of two bytes becomes two
    // underscores.
    for (char& c : id) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '-' || c == '_';
        if (!plain) c = '_';
    }
    return id;
}

// A day's ETo for reading: two decimals, or its shortest text when that
// would be more than seven digits long.
std::string millimetres(float value) {
    std::string text;
    if (std::fabs(value) < 1e7f) {
        appendNumber(text, value, 2);
    } else {
        text = shortestText(value);
    }
    useMinusSign(text);
    return text;
}

}  // namespace

std::string drawDailyEtoThumbnail(const ChartStation& station, std::span<const ChartDay> days,
                                  std::string_view idPrefix, std::uint64_t closedDays) {
    if (closedDays == 0) closedDays = days.size();
    const std::string name = fileNameAsUtf8(station.baseName);
    const ChartDay* highest = nullptr;
    // Both ends start at zero, so the zero line is inside the range even when the values all have
    // one sign.
    double low = 0;
    double high = 0;
    for (const ChartDay& day : days) {
        if (!std::isfinite(day.eto)) continue;
        // The strict comparison keeps the earliest day when several share the highest value.
        if (highest == nullptr || day.eto > highest->eto) highest = &day;
        low = std::min<double>(low, day.eto);
        high = std::max<double>(high, day.eto);
    }
    // Equal ends mean that both are still 0: no finite value, or zeros alone. A range of 0 to 1
    // keeps y from dividing by zero and puts the zero line at the bottom, y = 58.
    if (low == high) high = 1;

    // The run's evapotranspiration, named for its reference.
    const std::string quantity(referenceWords(station.reference).name);
    std::string desc = "Daily reference evapotranspiration " + quantity + " of " + name + ": ";
    if (days.empty()) {
        desc += "no closed day.";
    } else {
        desc += std::to_string(closedDays) + (closedDays == 1 ? " closed day" : " closed days") + " from " +
                dayLabel(days.front()) + " to " + dayLabel(days.back());
        if (highest != nullptr) {
            desc += "; the highest, " + millimetres(highest->eto) + " mm/day, on " + dayLabel(*highest);
        }
        desc += '.';
    }

    std::string out;
    out.reserve(1024 + std::min(days.size(), thumbnailColumns) * 24);
    openSvg(out, thumbnailWidth, thumbnailHeight, "Daily " + quantity + ", " + name, desc, false, idSafe(idPrefix));
    appendText(out, plotArea.left, 10, "font-size=\"9\" fill=\"#444444\"", quantity + ", " + std::string(etoUnit));
    if (highest != nullptr) {
        appendText(out, plotArea.right(), 10, "font-size=\"9\" text-anchor=\"end\" fill=\"#444444\"",
                   "max " + millimetres(highest->eto));
    }

    // Up to separateBarLimit columns, a bar each with room between them; more
    // stand side by side as one outline along the zero line, a few bytes a
    // column, so that thousands of thumbnails keep a page small.
    const std::size_t columns = std::min(days.size(), thumbnailColumns);
    // Without days there are no columns; counting at least one avoids a division by zero.
    const double slot = plotArea.width / static_cast<double>(std::max<std::size_t>(columns, 1));
    const auto y = [&](double value) {
        return plotArea.top + (high - value) / (high - low) * plotArea.height;
    };
    // With low -1 and high 4 this is 15 + 4 / 5 * 43 = 49.4, so negative bars hang into the room
    // below it.
    const double zero = y(0);
    const bool separate = columns <= separateBarLimit;
    std::string path;
    std::string lastRow;  // the outline's height so far, as written
    if (!separate && columns > 0) {
        path += 'M';
        appendNumber(path, plotArea.left, 1);
        path += ' ';
        appendNumber(path, zero, 1);
    }
    for (std::size_t column = 0; column < columns; ++column) {
        // The column's days, and the one farthest from zero among them.
        const std::size_t first = column * days.size() / columns;
        const std::size_t end = (column + 1) * days.size() / columns;
        double value = 0;
        for (std::size_t index = first; index < end; ++index) {
            const double eto = days[index].eto;
            // Compares sizes but keeps the sign. Missing values are passed over, so a column
            // without a finite value stays at 0.
            if (std::isfinite(eto) && std::fabs(eto) > std::fabs(value)) value = eto;
        }
        const double left = plotArea.left + static_cast<double>(column) * slot;
        if (!separate) {
            std::string row;
            appendNumber(row, y(value), 1);
            // Compares the rounded text and not the number, so neighbours that look the same need
            // only their H step. lastRow starts empty, which makes the first column write its
            // height.
            if (row != lastRow) path += 'V' + row;
            lastRow = row;
            path += 'H';
            appendNumber(path, left + slot, 1);
            continue;
        }
        // A zero or missing column leaves a gap between bars; the outline instead runs along the
        // zero line there.
        if (value == 0) continue;
        path += 'M';
        // The bar takes the middle 80% of its slot: at 40 columns, about 4.7 of 5.9 px.
        appendNumber(path, left + slot * 0.1, 1);
        path += ' ';
        appendNumber(path, zero, 1);
        path += 'V';
        appendNumber(path, y(value), 1);
        path += 'H';
        appendNumber(path, left + slot * 0.9, 1);
        path += 'V';
        appendNumber(path, zero, 1);
        path += 'Z';
    }
    // Brings the outline back down to the zero line at the right edge, so that Z closes it along
    // that line.
    if (!separate && columns > 0) {
        path += 'V';
        appendNumber(path, zero, 1);
        path += 'Z';
    }
    // Separate bars leave the path empty when there are no days or no value but zero.
    if (!path.empty()) {
        out += "<path class=\"bars\" fill=\"";
        out += colour::blue;
        out += "\" d=\"";
        out += path;
        out += "\"/>\n";
    }
    out += "<line x1=\"2\" x2=\"238\" y1=\"";
    appendNumber(out, zero, 1);
    out += "\" y2=\"";
    appendNumber(out, zero, 1);
    out += "\" stroke=\"#666666\" stroke-width=\"0.8\"/>\n";
    if (days.empty()) {
        appendText(out, thumbnailWidth / 2, 40, "font-size=\"10\" text-anchor=\"middle\" fill=\"#666666\"",
                   "no closed day");
    }
    closeSvg(out);
    return out;
}

}  // namespace kova
