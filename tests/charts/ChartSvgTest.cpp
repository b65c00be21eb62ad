// The charts read back through a real XML parser: their texts, and where
// their bars and lines stand against the axes they draw.
#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SampleCharts.h"
#include "SvgDocument.h"
#include "charts/DailyChart.h"
#include "charts/EtoThumbnail.h"
#include "charts/HourlyChart.h"
#include "charts/SvgText.h"

namespace kova {
namespace {

using test::attribute;
using test::DayValues;
using test::numberAttribute;
using test::pointsOf;
using test::readAxis;
using test::ReadAxis;
using test::SvgDocument;
using test::textOf;

// Coordinates are written with two decimals; a point read back against ticks
// written the same way is this close to where its value puts it.
constexpr double pixel = 0.02;

// A rectangle in the chart's coordinates, where y grows downwards: top + height is the lower edge.
struct Area {
    double left, top, width, height;
};

Area areaOf(const xmlNode* rect) {
    return {numberAttribute(rect, "x"), numberAttribute(rect, "y"), numberAttribute(rect, "width"),
            numberAttribute(rect, "height")};
}

// The order is that of the document. The tests take index 0 as the upper ETo panel and index 1 as
// the energy panel below it, so drawing the panels in another order would break them.
std::vector<Area> plotAreas(const SvgDocument& svg) {
    std::vector<Area> areas;
    for (xmlNode* rect : svg.select("//s:rect[@class='plot-area']")) areas.push_back(areaOf(rect));
    return areas;
}

std::vector<std::string> textsOf(const SvgDocument& svg, const std::string& xpath) {
    std::vector<std::string> texts;
    for (xmlNode* node : svg.select(xpath)) texts.push_back(textOf(node));
    return texts;
}

// Days or hours share the panel's width in equal slots, and a value stands in the middle of its
// slot. With left 50, width 800 and 4 slots, index 1 is centred at 50 + 1.5 * 200 = 350. A count
// of 0 would divide by zero, so callers pass the number of values drawn.
double slotCentre(const Area& area, std::size_t count, std::size_t index) {
    return area.left + (static_cast<double>(index) + 0.5) * area.width / static_cast<double>(count);
}

// Each element of the chart is one of the few it is drawn with.
void expectOnlyDrawingElements(const SvgDocument& svg) {
    const std::set<std::string> drawing = {"svg",      "title",   "desc",   "g",    "rect", "line",
                                           "polyline", "polygon", "circle", "path", "text"};
    // The XPath takes elements of any namespace, so one outside the SVG namespace is also visited
    // and then fails the namespace check, instead of being passed over by the s: prefix.
    for (xmlNode* node : svg.select("//*")) {
        EXPECT_TRUE(drawing.count(reinterpret_cast<const char*>(node->name)) == 1) << node->name;
        EXPECT_TRUE(node->ns != nullptr && std::string(reinterpret_cast<const char*>(node->ns->href)) ==
                                               "http://www.w3.org/2000/svg");
    }
    // A second svg element, nested in the first, would pass the name check above, so the count has
    // to rule it out.
    EXPECT_EQ(svg.select("//s:svg").size(), 1u);
}

// No two time labels touch, none leaves the chart: each as wide as the
// chart allows for its glyphs.
void expectTimeLabelsApart(const SvgDocument& svg, double chartWidth) {
    // Starts below zero so that a first label whose left edge is exactly at 0 still passes the
    // strict comparison.
    double lastRight = -1;
    for (xmlNode* label : svg.select("//s:text[@class='time-label']")) {
        // Half the label's width, because x is taken as its middle. A ten-glyph ISO date counts as
        // 10 * 0.62 * 11 = 68.2 wide, so two of them need centres more than 68.2 apart. Glyphs are
        // counted rather than bytes, since a UTF-8 character can take several bytes.
        const double half = static_cast<double>(glyphCount(textOf(label))) * 0.62 * 11 / 2;
        const double x = numberAttribute(label, "x");
        // Comparing only with the label before is enough as long as the labels are written from
        // left to right; one out of order fails here too.
        EXPECT_GT(x - half, lastRight) << textOf(label);
        EXPECT_GE(x - half, 0);
        EXPECT_LE(x + half, chartWidth);
        lastRight = x + half;
    }
}

const std::vector<DayValues> fourDays = {
    // eto, rs, rn, g, h, le
    {2, 10, 12, 0.5f, -2, 14},
    {4, 20, 14, -0.5f, -4, 18},
    {6, 30, 6, 0, 1, 5},
    {8, 15, -3, 1, 3, -1},
};

TEST(DailyChart, HoldsTheStationTheAxesAndTheLegendAsText) {
    const std::string text = drawDailyChart(test::northFarm, test::daysOf(fourDays));
    // rfind with position 0 can match only at the start, so this is a prefix test: the declaration
    // must come first, with the root element straight after it. It is an ASSERT because the
    // remaining checks make no sense on other text.
    ASSERT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg ", 0), 0u);
    const SvgDocument svg(text);
    ASSERT_TRUE(svg.parsed());
    EXPECT_EQ(svg.problems(), "");
    expectOnlyDrawingElements(svg);

    EXPECT_EQ(attribute(svg.root(), "width"), "900");
    EXPECT_EQ(attribute(svg.root(), "height"), "560");
    EXPECT_EQ(attribute(svg.root(), "viewBox"), "0 0 900 560");
    // The list of fonts has to end in the generic family, which gives a viewer something to fall
    // back on when it has none of the named ones.
    EXPECT_TRUE(attribute(svg.root(), "font-family").ends_with(", sans-serif"));
    EXPECT_EQ(textOf(svg.only("/s:svg/s:title")), "Daily ETo and energy balance, northfarm");
    EXPECT_EQ(textOf(svg.only("//s:text[@class='title']")),
              "northfarm  \u00B7  42.55\u00B0\u00A0N, 114.35\u00B0\u00A0W, 1195\u00A0m");
    EXPECT_EQ(textOf(svg.only("//s:text[@class='subtitle']")),
              "Daily values, 2003-07-01 to 2003-07-04, 4 closed days");
    EXPECT_EQ(textsOf(svg, "//s:text[@class='axis-title']"),
              (std::vector<std::string>{"ETo (mm/day)", "Rs (MJ/m\u00B2)", "Energy (MJ/m\u00B2)", "Date"}));
    EXPECT_EQ(
        textsOf(svg, "//s:g[@class='legend']/s:text"),
        (std::vector<std::string>{"ETo (mm/day)", "Rs (MJ/m\u00B2, right axis)", "Rn", "G", "H", "LE"}));
    EXPECT_EQ(textsOf(svg, "//s:text[@class='time-label']"),
              (std::vector<std::string>{"2003-07-01", "2003-07-02", "2003-07-03", "2003-07-04"}));
    EXPECT_EQ(textsOf(svg, "(//s:g[@data-side='left'])[1]/s:g[@class='tick']/s:text"),
              (std::vector<std::string>{"0", "2", "4", "6", "8"}));
    // The energy values run from -4 (H) to 18 (LE). With 5 % room that is -5.1 to 19.1, which is
    // why a tick at -5 fits although no value is that low. The chart writes U+2212 as the minus
    // sign, while the tick label function itself gives an ASCII hyphen.
    EXPECT_EQ(textsOf(svg, "(//s:g[@data-side='left'])[2]/s:g[@class='tick']/s:text"),
              (std::vector<std::string>{"\u22125", "0", "5", "10", "15"}));
}

TEST(DailyChart, BarsAndLinePointsStandWhereTheAxesPutTheirValues) {
    const SvgDocument svg(drawDailyChart(test::northFarm, test::daysOf(fourDays)));
    ASSERT_TRUE(svg.parsed());
    const std::vector<Area> areas = plotAreas(svg);
    ASSERT_EQ(areas.size(), 2u);
    const std::vector<xmlNode*> leftAxes = svg.select("//s:g[@class='axis'][@data-side='left']");
    ASSERT_EQ(leftAxes.size(), 2u);
    // The scale is taken from the ticks as drawn, not from the chart's own calculation, so a bar
    // that disagrees with the numbers printed beside it fails even if both came from the same
    // code.
    const ReadAxis eto = readAxis(svg, leftAxes[0]);
    const ReadAxis energy = readAxis(svg, leftAxes[1]);
    const ReadAxis rs = readAxis(svg, svg.only("//s:g[@class='axis'][@data-side='right']"));

    const std::vector<xmlNode*> bars = svg.select("//s:g[@data-series='eto']/s:rect");
    ASSERT_EQ(bars.size(), fourDays.size());
    for (std::size_t day = 0; day < fourDays.size(); ++day) {
        SCOPED_TRACE("day " + std::to_string(day));
        const Area bar = areaOf(bars[day]);
        EXPECT_NEAR(bar.left + bar.width / 2, slotCentre(areas[0], 4, day), pixel);
        EXPECT_NEAR(bar.top, eto.y(fourDays[day].eto), pixel);
        EXPECT_NEAR(bar.top + bar.height, eto.y(0), pixel);
        EXPECT_NEAR(bar.top + bar.height, areas[0].top + areas[0].height, pixel);  // bars stand on the frame
    }

    // The pointer to member lets one loop compare each series with its own field of DayValues. The
    // axis is held by reference, so the ReadAxis objects above must outlive the table.
    struct Line {
        const char* series;
        const ReadAxis& axis;
        float DayValues::*value;
    };
    const Line lines[] = {{"rs", rs, &DayValues::rs},
                          {"rn", energy, &DayValues::rn},
                          {"g", energy, &DayValues::g},
                          {"h", energy, &DayValues::h},
                          {"le", energy, &DayValues::le}};
    for (const Line& line : lines) {
        SCOPED_TRACE(line.series);
        const std::string series = std::string("//s:g[@data-series='") + line.series + "']";
        // The unclassed polyline is the one that carries the data points; only() then needs the
        // selection to narrow down to it, so a further polyline in the group must have a class.
        const auto points = pointsOf(svg.only(series + "/s:polyline[not(@class)]"));
        ASSERT_EQ(points.size(), fourDays.size());
        for (std::size_t day = 0; day < fourDays.size(); ++day) {
            // The upper panel's area gives x for the energy lines as well, which holds only while
            // both panels have the same left edge and width. A day must stand at the same x in
            // both.
            EXPECT_NEAR(points[day].first, slotCentre(areas[0], 4, day), pixel);
            EXPECT_NEAR(points[day].second, line.axis.y(fourDays[day].*line.value), pixel);
        }
        // A few days: a dot on each point too.
        EXPECT_EQ(svg.select(series + "/s:circle").size(), fourDays.size());
    }
    // The lowest energy value and the zero line lie inside the lower panel.
    EXPECT_GT(energy.y(-4), areas[1].top);
    EXPECT_LT(energy.y(-4), areas[1].top + areas[1].height);
}

TEST(DailyChart, EdgeCasesDrawAndParse) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        std::vector<DayValues> values;
        std::size_t bars;
        std::size_t rnPolylines;
        const char* note;
    };
    // An all-zero day still has its bar, of no height, so nine days give nine bars. A NaN has
    // none: in the last case the middle day leaves two bars, and the Rn line breaks into two
    // polylines of one point each. The huge values are close to the largest float, where a span
    // worked out in single precision would overflow.
    const Case cases[] = {
        {"no closed day", {}, 0, 0, "no closed day"},
        {"one day", {{5, 25, 14, 0.5f, 2, 11}}, 1, 1, nullptr},
        {"all zero", std::vector<DayValues>(9, DayValues{0, 0, 0, 0, 0, 0}), 9, 1, nullptr},
        {"negative", {{-1, 3, -8, -1, -6, -2}, {-0.5f, 1, -4, -0.5f, -3, -1}}, 2, 1, nullptr},
        {"huge", {{3.0e38f, 3.4e38f, -3.4e38f, 1, 3.4e38f, 0}, {1, 1, 1, 1, 1, 1}}, 2, 1, nullptr},
        {"not a number leaves a gap",
         {{1, 1, 1, 1, 1, 1}, {nan, nan, nan, 1, 1, 1}, {1, 1, 1, 1, 1, 1}},
         2,
         2,
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SvgDocument svg(drawDailyChart(test::northFarm, test::daysOf(c.values)));
        ASSERT_TRUE(svg.parsed());
        EXPECT_EQ(svg.problems(), "");
        const std::vector<Area> areas = plotAreas(svg);
        ASSERT_EQ(areas.size(), 2u);
        const std::vector<xmlNode*> bars = svg.select("//s:g[@data-series='eto']/s:rect");
        EXPECT_EQ(bars.size(), c.bars);
        EXPECT_EQ(svg.select("//s:g[@data-series='rn']/s:polyline").size(), c.rnPolylines);
        EXPECT_EQ(svg.select("//s:text[@class='note']").size(), c.note ? 1u : 0u);
        if (c.note) {
            EXPECT_EQ(textOf(svg.only("//s:text[@class='note']")), c.note);
        }
        const ReadAxis eto = readAxis(svg, svg.select("//s:g[@class='axis'][@data-side='left']")[0]);
        // Counts drawn bars apart from days, because a day whose ETo is not finite has no
        // rectangle. Indexing the bars by day would compare each later day with its neighbour's
        // bar.
        std::size_t bar = 0;
        for (const DayValues& day : c.values) {
            if (!std::isfinite(day.eto)) continue;
            ASSERT_LT(bar, bars.size());
            const Area drawn = areaOf(bars[bar++]);
            // With one day the slot is the whole panel; the cap keeps the bar from filling it.
            EXPECT_LE(drawn.width, 64);
            EXPECT_GE(drawn.top, areas[0].top - pixel);
            EXPECT_LE(drawn.top + drawn.height, areas[0].top + areas[0].height + pixel);
            // A bar reaches from zero to its value, downwards for a value below zero.
            EXPECT_NEAR(day.eto < 0 ? drawn.top : drawn.top + drawn.height, eto.y(0), pixel);
            EXPECT_NEAR(day.eto < 0 ? drawn.top + drawn.height : drawn.top, eto.y(day.eto), pixel);
        }
        for (xmlNode* line : svg.select("//s:g[@data-series]/s:polyline")) {
            const auto points = pointsOf(line);
            for (const auto& [x, y] : points) {
                // The panel is chosen from the point's own y: more than 1 px below the upper frame
                // counts as the lower panel. A point in the gap between the two is therefore held
                // against the lower panel's top and fails.
                const Area& area = y > areas[0].top + areas[0].height + 1 ? areas[1] : areas[0];
                EXPECT_GE(y, area.top - pixel);
                EXPECT_LE(y, area.top + area.height + pixel);
                // No tolerance is needed for x, since points stand at slot centres and so half a
                // slot inside the frame.
                EXPECT_GE(x, area.left);
                EXPECT_LE(x, area.left + area.width);
            }
        }
    }
}

TEST(DailyChart, ZerosInALineStayOffTheFrame) {
    const SvgDocument svg(
        drawDailyChart(test::northFarm, test::daysOf(std::vector<DayValues>(5, DayValues{}))));
    // When all values are zero the line axis runs from -1 to 1, which puts zero at half the
    // panel's height. An axis from 0 would draw the line on top of the frame.
    const Area lower = plotAreas(svg).at(1);
    for (const auto& [x, y] : pointsOf(svg.only("//s:g[@data-series='le']/s:polyline"))) {
        EXPECT_NEAR(y, lower.top + lower.height / 2, pixel);
    }
}

TEST(DailyChart, DateAxisLabelsAreIsoDatesElseDateTextsThinnedApart) {
    // A month, some days with no ISO date: those show their date text.
    std::vector<ChartDay> month = test::daysOf(std::vector<DayValues>(30, DayValues{3, 20, 10, 0, 1, 9}));
    // Days 0, 3, 6 and so on lose their ISO date. Their texts begin with three spaces, which the
    // label is expected to drop: "   Day 6" is shown as "Day 6".
    for (std::size_t day = 0; day < month.size(); day += 3) {
        month[day].isoDate.clear();
        month[day].dateText = "   Day " + std::to_string(day);
    }
    const SvgDocument svg(drawDailyChart(test::northFarm, month));
    const std::vector<Area> areas = plotAreas(svg);
    const std::vector<xmlNode*> labels = svg.select("//s:text[@class='time-label']");
    // Fewer labels than days proves that some were left out, and at least five that the axis is
    // still readable. The exact stride is left open.
    ASSERT_GE(labels.size(), 5u);
    ASSERT_LT(labels.size(), 30u);
    for (xmlNode* label : labels) {
        // Undoes the slot formula to find which day a label belongs to: 5.5 slots from the left
        // edge, less the half slot, is day 5. The text can then be checked against that day,
        // whichever days were kept.
        const double slot = (numberAttribute(label, "x") - areas[1].left) / (areas[1].width / 30) - 0.5;
        const std::size_t day = static_cast<std::size_t>(std::lround(slot));
        EXPECT_NEAR(slot, static_cast<double>(day), 0.001);
        EXPECT_EQ(textOf(label), day % 3 == 0 ? "Day " + std::to_string(day) : month[day].isoDate);
    }
    expectTimeLabelsApart(svg, chartWidth);
}

TEST(DailyChart, AYearOfIsoDatesIsLabelledByMonth) {
    // 62 days still get full dates, while the 360 days below get months, so the change lies
    // somewhere between these lengths.
    const SvgDocument svg(drawDailyChart(
        test::northFarm, test::daysOf(std::vector<DayValues>(62, DayValues{3, 20, 10, 0, 1, 9}))));
    EXPECT_EQ(textsOf(svg, "//s:text[@class='time-label']").front(), "2003-07-01");

    std::vector<ChartDay> year;
    for (int month = 1; month <= 12; ++month) {
        // Every month gets 30 days, so the list holds 2004-02-30. The labels are expected to
        // follow the month written in the text, not a calendar.
        for (int day = 1; day <= 30; ++day) {
            char iso[32];
            std::snprintf(iso, sizeof iso, "2004-%02d-%02d", month, day);
            year.push_back({"", iso, 3, 20, 10, 0, 1, 9});
        }
    }
    const SvgDocument yearSvg(drawDailyChart(test::northFarm, year));
    const std::vector<std::string> labels = textsOf(yearSvg, "//s:text[@class='time-label']");
    EXPECT_EQ(labels,
              (std::vector<std::string>{"2004-01", "2004-02", "2004-03", "2004-04", "2004-05", "2004-06",
                                        "2004-07", "2004-08", "2004-09", "2004-10", "2004-11", "2004-12"}));
    expectTimeLabelsApart(yearSvg, chartWidth);
}

// A name and date texts that would be markup if they were not escaped, with
// bytes from 80h up.
ChartStation hostileStation() {
    std::string name = "a<b&c \"q\" 'x' </svg><script>";
    // The length is given because the bytes are raw PC text, not UTF-8. Copied into the chart
    // unconverted they would make the XML malformed, and the parser would reject it.
    name += std::string("\x80\x9B\xE1\xFE\xFF", 5);
    return {name, -33.9f, -18.4f, -12.0f, {}};
}

std::string hostileDate(std::size_t day) {
    return "<" + std::to_string(day) + "/14>&\"'" + std::string("\xE1\xB0", 2);
}

TEST(Charts, TextsFromTheFileDrawAsThemselvesAndAddNoMarkup) {
    const ChartStation station = hostileStation();
    // The expected name goes through the same conversion as the chart's, so here it tests the
    // escaping. The conversion itself is tested by the date labels, whose two last bytes, E1h and
    // B0h, are compared with U+00DF and U+2591 written out.
    const std::string name = pcTextAsUtf8(station.baseName);
    std::vector<ChartDay> days = test::daysOf(std::vector<DayValues>(12, DayValues{3, 20, 10, 0, 1, 9}));
    std::vector<std::size_t> dayEnds;
    std::vector<ChartHour> hours = test::hoursOf(12, dayEnds);
    // The ISO dates and times are cleared because the charts prefer them; with them in place the
    // hostile date texts would not reach the labels.
    for (std::size_t day = 0; day < days.size(); ++day) {
        days[day].dateText = hostileDate(day);
        days[day].isoDate.clear();
    }
    for (std::size_t hour = 0; hour < hours.size(); ++hour) {
        hours[hour].dateText = hostileDate(hour / 24);
        hours[hour].isoTime.clear();
    }

    const std::string line = name + "  \u00B7  33.9\u00B0\u00A0S, 18.4\u00B0\u00A0E, \u221212\u00A0m";
    struct Case {
        const char* chart;
        std::string text;
        std::string title;
    };
    const Case cases[] = {
        {"daily", drawDailyChart(station, days), "Daily ETo and energy balance, " + name},
        {"hourly", drawHourlyChart(station, hours, dayEnds), "Hourly ETo and energy balance, " + name},
        {"thumbnail", drawDailyEtoThumbnail(station, days, "x"), "Daily ETo, " + name},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chart);
        const SvgDocument svg(c.text);
        ASSERT_TRUE(svg.parsed()) << svg.problems();
        EXPECT_EQ(svg.problems(), "");
        expectOnlyDrawingElements(svg);
        EXPECT_EQ(textOf(svg.only("/s:svg/s:title")), c.title);
        // Comparing with a std::string compares the characters; two const char pointers would
        // compare addresses. The thumbnail goes the other way because it is checked through its
        // desc, not a title line or time labels.
        if (c.chart != std::string("thumbnail")) {
            EXPECT_EQ(textOf(svg.only("//s:text[@class='title']")), line);
            const std::vector<std::string> labels = textsOf(svg, "//s:text[@class='time-label']");
            ASSERT_FALSE(labels.empty());
            for (const std::string& label : labels) {
                EXPECT_TRUE(label.starts_with("<") && label.ends_with("/14>&\"'\u00DF\u2591")) << label;
            }
            expectTimeLabelsApart(svg, chartWidth);
        } else {
            EXPECT_TRUE(textOf(svg.only("/s:svg/s:desc")).find(name + ": 12 closed days from <0/14>&\"'") !=
                        std::string::npos);
        }
    }
}

TEST(Charts, ALongNameIsShortenedInTheTitleLineOnly) {
    const ChartStation station{std::string(200, 'N'), 1, 2, 3, {}};
    const SvgDocument svg(drawDailyChart(station, test::daysOf(fourDays)));
    // 47 letters and the ellipsis make 48 characters. The title element keeps all 200, so the full
    // name can still be read from the document. Whole coordinates are written without decimals.
    EXPECT_EQ(textOf(svg.only("//s:text[@class='title']")),
              std::string(47, 'N') + "\u2026  \u00B7  1\u00B0\u00A0N, 2\u00B0\u00A0W, 3\u00A0m");
    EXPECT_EQ(textOf(svg.only("/s:svg/s:title")), "Daily ETo and energy balance, " + std::string(200, 'N'));
}

TEST(HourlyChart, HoldsItsTextsAndPutsEachHourWhereItsValueIs) {
    std::vector<std::size_t> dayEnds;
    const std::vector<ChartHour> hours = test::hoursOf(2, dayEnds);
    const SvgDocument svg(drawHourlyChart(test::northFarm, hours, dayEnds));
    ASSERT_TRUE(svg.parsed());
    EXPECT_EQ(svg.problems(), "");
    expectOnlyDrawingElements(svg);
    EXPECT_EQ(textOf(svg.only("//s:text[@class='subtitle']")),
              "Hourly values, 2003-07-01 to 2003-07-02, the whole file, 48 hours");
    EXPECT_EQ(
        textsOf(svg, "//s:text[@class='axis-title']"),
        (std::vector<std::string>{"ETo (mm/h)", "Energy flux (W/m\u00B2)", "Day (station standard time)"}));
    EXPECT_EQ(textsOf(svg, "//s:g[@class='legend']/s:text"),
              (std::vector<std::string>{"ETo (mm/h)", "Rn", "G", "H", "LE"}));
    EXPECT_EQ(textsOf(svg, "//s:text[@class='time-label']"),
              (std::vector<std::string>{"2003-07-01", "2003-07-02"}));

    const std::vector<Area> areas = plotAreas(svg);
    ASSERT_EQ(areas.size(), 2u);
    const std::vector<xmlNode*> axes = svg.select("//s:g[@class='axis'][@data-side='left']");
    ASSERT_EQ(axes.size(), 2u);
    const ReadAxis eto = readAxis(svg, axes[0]);
    const ReadAxis energy = readAxis(svg, axes[1]);
    const auto etoPoints = pointsOf(svg.only("//s:g[@data-series='eto']/s:polyline"));
    // An ASSERT, since the loop below indexes the points by hour and would read past the end of a
    // shorter list.
    ASSERT_EQ(etoPoints.size(), hours.size());
    EXPECT_EQ(svg.select("//s:g[@data-series='eto']/s:polygon[@class='area']").size(), 1u);
    const auto rnPoints = pointsOf(svg.only("//s:g[@data-series='rn']/s:polyline"));
    ASSERT_EQ(rnPoints.size(), hours.size());
    for (std::size_t hour = 0; hour < hours.size(); ++hour) {
        SCOPED_TRACE("hour " + std::to_string(hour));
        EXPECT_NEAR(etoPoints[hour].first, slotCentre(areas[0], hours.size(), hour), pixel);
        EXPECT_NEAR(etoPoints[hour].second, eto.y(hours[hour].eto), pixel);
        EXPECT_NEAR(rnPoints[hour].second, energy.y(hours[hour].rn), pixel);
    }
    // The day's boundary: a grid line at the end of hour 24.
    const double boundary = areas[0].left + areas[0].width / 2;
    bool found = false;
    for (xmlNode* grid : svg.select("//s:g[@data-side='bottom']/s:line[@class='grid']")) {
        found = found || std::fabs(numberAttribute(grid, "x1") - boundary) < pixel;
    }
    EXPECT_TRUE(found);
}

TEST(HourlyChart, OverFourteenDaysDrawsTheLastSevenClosedDays) {
    std::vector<std::size_t> dayEnds;
    std::vector<ChartHour> hours = test::hoursOf(30, dayEnds);
    // The five added hours come after the last entry of dayEnds, so they belong to no closed day.
    // They count in the total, 30 * 24 + 5 = 725, but are not drawn: the last seven closed days
    // are hours 23 * 24 = 552 to 719, 168 in all.
    hours.resize(hours.size() + 5, hours.back());  // and an open day
    const SvgDocument svg(drawHourlyChart(test::northFarm, hours, dayEnds));
    ASSERT_TRUE(svg.parsed());
    EXPECT_EQ(textOf(svg.only("//s:text[@class='subtitle']")),
              "Hourly values, 2003-07-24 to 2003-07-30, the last 7 closed days, 168 of 725 hours");
    const ReadAxis eto = readAxis(svg, svg.select("//s:g[@class='axis'][@data-side='left']")[0]);
    const auto points = pointsOf(svg.only("//s:g[@data-series='eto']/s:polyline"));
    ASSERT_EQ(points.size(), 168u);
    // Hour i has ETo i / 1000: the first hour drawn is hour 552, the last 719.
    const double perMillimetre = eto.y(1) - eto.y(0);
    EXPECT_NEAR((points.front().second - eto.y(0)) / perMillimetre, 0.552, 0.0005);
    EXPECT_NEAR((points.back().second - eto.y(0)) / perMillimetre, 0.719, 0.0005);
    EXPECT_EQ(textsOf(svg, "//s:text[@class='time-label']"),
              (std::vector<std::string>{"2003-07-24", "2003-07-25", "2003-07-26", "2003-07-27", "2003-07-28",
                                        "2003-07-29", "2003-07-30"}));
    expectTimeLabelsApart(svg, chartWidth);
}

TEST(HourlyChart, FourteenDaysAreDrawnWholeWithLabelsApart) {
    std::vector<std::size_t> dayEnds;
    const std::vector<ChartHour> hours = test::hoursOf(14, dayEnds);
    const SvgDocument svg(drawHourlyChart(test::northFarm, hours, dayEnds));
    // 14 * 24 = 336 points: fourteen days is the longest file drawn whole, and one more day would
    // cut it to the last seven.
    EXPECT_EQ(pointsOf(svg.only("//s:g[@data-series='le']/s:polyline")).size(), 336u);
    EXPECT_GE(svg.select("//s:text[@class='time-label']").size(), 5u);
    expectTimeLabelsApart(svg, chartWidth);
}

TEST(HourlyChart, NoHourGivesAnEmptyChartWithANote) {
    const SvgDocument svg(drawHourlyChart(test::northFarm, {}, {}));
    ASSERT_TRUE(svg.parsed());
    EXPECT_EQ(svg.problems(), "");
    EXPECT_EQ(textOf(svg.only("//s:text[@class='note']")), "no hourly record");
    EXPECT_TRUE(svg.select("//s:polyline").empty());
}

TEST(EtoThumbnail, IsAnInlineSvgWithItsOwnTitleAndDesc) {
    // The highest day fills the 43 px from 58 to 15, and the others are in proportion: 5 / 7.25 *
    // 43 = 29.7 puts the first bar's top at 28.3. The slots are 236 / 3 = 78.67 px wide from x = 2
    // and a bar takes the middle 80 %, so the first runs from 9.9 to 72.8.
    const std::vector<ChartDay> days =
        test::daysOf({{5, 0, 0, 0, 0, 0}, {7.25f, 0, 0, 0, 0, 0}, {3.625f, 0, 0, 0, 0, 0}});
    const std::string text = drawDailyEtoThumbnail(test::northFarm, days, "st 7/");
    // No XML declaration here, unlike the full charts: the text is placed inside a page, where a
    // declaration may not stand.
    EXPECT_EQ(text.rfind("<svg ", 0), 0u);
    const SvgDocument svg(text);
    ASSERT_TRUE(svg.parsed());
    EXPECT_EQ(svg.problems(), "");
    expectOnlyDrawingElements(svg);
    EXPECT_EQ(attribute(svg.root(), "width"), "240");
    EXPECT_EQ(attribute(svg.root(), "height"), "60");
    EXPECT_EQ(attribute(svg.root(), "role"), "img");
    // The caller's prefix keeps ids apart when several thumbnails share a page. aria-labelledby is
    // a list separated by spaces, so a space inside an id would split it; the space and the slash
    // of "st 7/" both become underscores.
    EXPECT_EQ(attribute(svg.root(), "aria-labelledby"), "st_7_title st_7_desc");
    EXPECT_EQ(attribute(svg.only("/s:svg/s:title"), "id"), "st_7_title");
    EXPECT_EQ(textOf(svg.only("/s:svg/s:title")), "Daily ETo, northfarm");
    EXPECT_EQ(textOf(svg.only("/s:svg/s:desc")),
              "Daily reference evapotranspiration ETo of northfarm: 3 closed days from 2003-07-01 to "
              "2003-07-03; the highest, 7.25 mm/day, on 2003-07-02.");
    // One bar a day from the zero line at 58 px up to 15 px for the highest.
    EXPECT_EQ(attribute(svg.only("//s:path[@class='bars']"), "d"),
              "M9.9 58V28.3H72.8V58ZM88.5 58V15H151.5V58ZM167.2 58V36.5H230.1V58Z");
}

TEST(EtoThumbnail, SaysTheHighestDayShortly) {
    struct Case {
        float eto;
        const char* text;
    };
    // A single negative day is still the highest. 1234567.8 has no exact float, and the label
    // shows the nearest one, 1234567.75, while very large values change to an exponent.
    const Case cases[] = {
        {7.25f, "max 7.25"}, {-3, "max \u22123"}, {1234567.8f, "max 1234567.75"}, {2.1e37f, "max 2.1e+37"}};
    for (const Case& c : cases) {
        const SvgDocument svg(
            drawDailyEtoThumbnail(test::northFarm, test::daysOf({{c.eto, 0, 0, 0, 0, 0}}), "m"));
        EXPECT_EQ(textsOf(svg, "//s:text").back(), c.text);
    }
}

TEST(EtoThumbnail, StaysSmallForAYearAndSaysWhenThereIsNoDay) {
    std::vector<DayValues> values(365, DayValues{4, 0, 0, 0, 0, 0});
    for (std::size_t day = 12; day < 18; ++day) values[day].eto = 2;  // columns 4 and 5 (days 12 to 17) lower
    const std::string year = drawDailyEtoThumbnail(test::northFarm, test::daysOf(values), "s-");
    const SvgDocument svg(year);
    // The columns side by side, two pixels each, as one outline that rises or
    // falls only where a column's height changes.
    const std::string bars = attribute(svg.only("//s:path[@class='bars']"), "d");
    // Four columns at full height reach from x = 2 to 10. Columns 4 and 5 hold only days of 2 mm,
    // half of the highest 4, so they rise 21.5 px to 36.5, and at x = 14 the outline goes back up
    // to 15.
    EXPECT_TRUE(bars.starts_with("M2 58V15H4H6H8H10V36.5H12H14V15H16")) << bars.substr(0, 40);
    EXPECT_TRUE(bars.ends_with("H236H238V58Z")) << bars.substr(bars.size() - 40);
    // One H for each column, even between equal heights: (238 - 2) / 2 = 118 columns.
    EXPECT_EQ(std::count(bars.begin(), bars.end(), 'H'), static_cast<long>(thumbnailColumns));
    // Two thousand of them make a page of a few megabytes.
    EXPECT_LT(year.size(), 2500u);

    const SvgDocument empty(drawDailyEtoThumbnail(test::northFarm, {}, "e-"));
    ASSERT_TRUE(empty.parsed());
    // Without days there is no path at all rather than one with empty data, and both the desc and
    // the visible text say why.
    EXPECT_TRUE(empty.select("//s:path").empty());
    EXPECT_EQ(textOf(empty.only("/s:svg/s:desc")),
              "Daily reference evapotranspiration ETo of northfarm: no closed day.");
    EXPECT_EQ(textsOf(empty, "//s:text").back(), "no closed day");
}

}  // namespace
}  // namespace kova
