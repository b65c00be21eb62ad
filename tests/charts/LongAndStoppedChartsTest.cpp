// Charts that say what happened: a run that stopped, a file of many years, a
// day that never closes, a station named in its header; read back through
// the XML parser.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SampleCharts.h"
#include "SvgDocument.h"
#include "charts/DailyChart.h"
#include "charts/DayPeriods.h"
#include "charts/HourWindow.h"
#include "charts/HourlyChart.h"
#include "charts/MonthlyChart.h"

namespace kova {
namespace {

using test::attribute;
using test::numberAttribute;
using test::pointsOf;
using test::SvgDocument;
using test::textOf;

// Tolerance in SVG units, since coordinates are read back from decimal text and a value such as 72
// + 58 * 784 / 72 = 703.555... has no exact decimal form.
constexpr double pixel = 0.02;
const ChartStop typeMismatch{"stopped at line 103: error 13, Type mismatch"};

// Comparing the whole list checks number, order and wording at once, so an extra label fails a
// test as surely as a missing one.
std::vector<std::string> textsOf(const SvgDocument& svg, const std::string& xpath) {
    std::vector<std::string> texts;
    for (xmlNode* node : svg.select(xpath)) texts.push_back(textOf(node));
    return texts;
}

// The stop's label, and its band's left edge in each panel.
void expectStopAt(const SvgDocument& svg, double x) {
    EXPECT_EQ(textOf(svg.only("//s:text[@class='stop-label']")), typeMismatch.labelUtf8);
    const std::vector<xmlNode*> bands = svg.select("//s:rect[@class='stop-band']");
    const std::vector<xmlNode*> areas = svg.select("//s:rect[@class='plot-area']");
    // The loop below indexes both lists, so their sizes are asserted first. A failed ASSERT leaves
    // only this helper; the calling test goes on.
    ASSERT_EQ(bands.size(), 2u);
    ASSERT_EQ(areas.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_NEAR(numberAttribute(bands[i], "x"), x, pixel);
        // The right edges are compared too: the band must reach the end of its plot area, whatever
        // its width.
        EXPECT_NEAR(numberAttribute(bands[i], "x") + numberAttribute(bands[i], "width"),
                    numberAttribute(areas[i], "x") + numberAttribute(areas[i], "width"), pixel);
    }
}

TEST(StoppedCharts, TheDailyChartGivesTheStopsDayASlotUnderTheBand) {
    const std::vector<ChartDay> days = test::daysOf({{2, 10, 12, 0.5f, -2, 14}, {4, 20, 14, -0.5f, -4, 18}});
    const SvgDocument svg(drawDailyChart(test::northFarm, days, typeMismatch));
    ASSERT_TRUE(svg.parsed());
    EXPECT_EQ(svg.problems(), "");
    // Three slots of 756 / 3 px: the bars at the first two, the band from the third.
    const std::vector<xmlNode*> bars = svg.select("//s:g[@data-series='eto']/s:rect");
    ASSERT_EQ(bars.size(), 2u);
    // The second bar's centre is at 72 + 378 = 450. Were the stop's day given no slot, two slots
    // of 378 would put it at 639, so this also proves that the third slot exists.
    EXPECT_NEAR(numberAttribute(bars[1], "x") + numberAttribute(bars[1], "width") / 2, 72 + 1.5 * 252, pixel);
    expectStopAt(svg, 72 + 2 * 252);
    // A run that ended normally has none of it.
    const SvgDocument plain(drawDailyChart(test::northFarm, days));
    EXPECT_TRUE(plain.select("//s:g[@class='stop']").empty());
}

TEST(StoppedCharts, TheHourlyChartRunsToTheEndOfTheStopsDayAndSaysUpToTheStop) {
    std::vector<std::size_t> dayEnds;
    std::vector<ChartHour> hours = test::hoursOf(3, dayEnds);
    // hoursOf closes each day it makes, so the stop is made by hand: 58 of the 72 hours stay, and
    // the third end, 72, is dropped because it would lie beyond them. The ends left are 24 and 48.
    hours.resize(3 * 24 - 14);  // ten hours into the third day
    dayEnds.pop_back();
    const SvgDocument svg(drawHourlyChart(test::northFarm, hours, dayEnds, 0, typeMismatch));
    ASSERT_TRUE(svg.parsed());
    EXPECT_EQ(svg.problems(), "");
    EXPECT_EQ(textOf(svg.only("//s:text[@class='subtitle']")),
              "Hourly values, 2003-07-01 to 2003-07-03, up to the stop, 58 hours");
    // 72 slots, the band from the 58th hour's end.
    expectStopAt(svg, 72 + 58 * 784.0 / 72);
    const auto points = pointsOf(svg.only("//s:g[@data-series='eto']/s:polyline"));
    EXPECT_EQ(points.size(), 58u);
    // A point stands in the middle of its slot: the last hour, index 57, is at 57.5 slots, half a
    // slot before the band begins.
    EXPECT_NEAR(points.back().first, 72 + 57.5 * 784.0 / 72, pixel);

    // The last seven closed days of a long file, and the day it stopped in.
    std::vector<std::size_t> longEnds;
    std::vector<ChartHour> longHours = test::hoursOf(20, longEnds);
    // This leaves 460 hours, 4 of them in the twentieth day, and nineteen ends up to 456. The last
    // seven closed days start at hour 288, on 2003-07-13, and 460 - 288 = 172 hours are drawn:
    // seven days of 24 and the 4 open hours.
    longHours.resize(20 * 24 - 20);
    longEnds.pop_back();
    const SvgDocument longer(drawHourlyChart(test::northFarm, longHours, longEnds, 0, typeMismatch));
    EXPECT_EQ(textOf(longer.only("//s:text[@class='subtitle']")),
              "Hourly values, 2003-07-13 to 2003-07-20, the last 8 days up to the stop, 172 of 460 hours");
}

// A day that never closes draws no more than maxHoursShown hours.
TEST(LongCharts, TheHourlyChartOfAnEndlessDayShowsItsLastHoursOnly) {
    std::vector<std::size_t> dayEnds;
    std::vector<ChartHour> hours = test::hoursOf(50, dayEnds);
    // With one time for all 1200 hours and no day ends passed below, the chart has a single date
    // and nothing that closes it. The ends filled in by hoursOf are not used.
    for (ChartHour& hour : hours) hour.isoTime = "2003-07-01T01:00";
    const SvgDocument svg(drawHourlyChart(test::northFarm, hours, {}, 0));
    ASSERT_TRUE(svg.parsed());
    // HourWindowTest expects hours without a closed day to be given whole, so the cut from 1200
    // hours to 360 needs this limit of its own.
    EXPECT_EQ(pointsOf(svg.only("//s:g[@data-series='eto']/s:polyline")).size(), maxHoursShown);
    EXPECT_EQ(textOf(svg.only("//s:text[@class='subtitle']")),
              "Hourly values, 2003-07-01, the last 360 hours, 360 of 1200 hours");
}

// Feeds 3653 equal days, ten years with the leap days of 2004, 2008 and 2012, and copies the
// periods out. The caller keeps the DayPeriods because it also needs its count of days.
std::vector<ChartPeriod> tenYears(DayPeriods& periods) {
    for (std::size_t i = 0; i < 3653; ++i) {
        // The first field stays the same while the ISO date advances, so the 120 months expected
        // later have to come from the ISO date.
        ChartDay day{" 7/14/2003", test::isoDay(i), 3, 20, 12, 0.5f, -2, 10};
        periods.add(day);
    }
    return {periods.periods().begin(), periods.periods().end()};
}

TEST(LongCharts, TenYearsAreDrawnByMonthWithTheAxisLabelledByYear) {
    DayPeriods periods;
    const std::vector<ChartPeriod> months = tenYears(periods);
    const std::string text = drawMonthlyChart(test::northFarm, months, periods.days(), 1);
    const SvgDocument svg(text);
    ASSERT_TRUE(svg.parsed());
    EXPECT_EQ(svg.problems(), "");
    EXPECT_EQ(textOf(svg.only("/s:svg/s:title")), "Monthly ETo and energy balance, northfarm");
    EXPECT_EQ(textOf(svg.only("//s:text[@class='subtitle']")),
              "Monthly values, 2003-07-01 to 2013-06-30, 3653 closed days in 120 months");
    EXPECT_EQ(textsOf(svg, "//s:text[@class='axis-title']"),
              (std::vector<std::string>{"ETo (mm/month)", "Rs (MJ/m\u00B2 per day)", "Energy (MJ/m\u00B2 per month)",
                                        "Year"}));
    // 2003 and 2013 are labelled although the file covers only half of each.
    EXPECT_EQ(textsOf(svg, "//s:text[@class='time-label']"),
              (std::vector<std::string>{"2003", "2004", "2005", "2006", "2007", "2008", "2009", "2010", "2011",
                                        "2012", "2013"}));
    // One bar per month, a month's total: 31 days of 3 mm in July.
    const std::vector<xmlNode*> bars = svg.select("//s:g[@data-series='eto']/s:rect");
    ASSERT_EQ(bars.size(), 120u);
    // Each panel may have a left axis, and the first in the document is taken as the ETo axis. Bar
    // heights are checked against this axis's own ticks, so the test does not depend on the scale
    // the chart picks.
    const test::ReadAxis eto = test::readAxis(svg, svg.select("//s:g[@class='axis'][@data-side='left']")[0]);
    EXPECT_NEAR(numberAttribute(bars[0], "y"), eto.y(93), pixel);
    EXPECT_NEAR(numberAttribute(bars[7], "y"), eto.y(87), pixel);  // February 2004, 29 days
    // Rs is the mean day's: 20 in every month.
    const test::ReadAxis rs = test::readAxis(svg, svg.only("//s:g[@class='axis'][@data-side='right']"));
    // Only polylines without a class are read; those that carry one are left out of the check.
    for (const auto& point : pointsOf(svg.only("//s:g[@data-series='rs']/s:polyline[not(@class)]"))) {
        EXPECT_NEAR(point.second, rs.y(20), pixel);
    }
    EXPECT_LT(text.size(), 60000u);
}

TEST(LongCharts, AMillionDaysDrawAChartOfBoundedSize) {
    DayPeriods periods;
    // isoDay takes its argument modulo 100000, so these dates start again at 2003-07-01 after each
    // 100000 days, ten runs in all. The size limits below must hold for such a sequence too.
    for (std::size_t i = 0; i < 1000000; ++i) periods.add({"", test::isoDay(i), 3, 20, 12, 0.5f, -2, 10});
    const std::string text = drawMonthlyChart(test::northFarm, periods.periods(), periods.days(),
                                              periods.monthsPerPeriod(), typeMismatch);
    const SvgDocument svg(text);
    ASSERT_TRUE(svg.parsed());
    EXPECT_EQ(svg.problems(), "");
    // An upper bound and not an exact count: what matters is that the bars do not grow with the
    // number of days.
    EXPECT_LE(svg.select("//s:g[@data-series='eto']/s:rect").size(), maxChartPeriods);
    EXPECT_LT(text.size(), 200000u);
    EXPECT_EQ(textOf(svg.only("//s:text[@class='stop-label']")), typeMismatch.labelUtf8);
}

TEST(NamedCharts, AStationNamedInItsHeaderIsTheTitleAndTheFileTheSubtitle) {
    ChartStation station = test::northFarm;
    // The angle brackets test the escaping: written raw, "<Farm>" would be read as a tag that is
    // never closed and the document would not parse. textOf gives the name back with the entities
    // resolved.
    station.siteName = "North <Farm>";
    const std::vector<ChartDay> days = test::daysOf({{2, 10, 12, 0.5f, -2, 14}});
    std::vector<std::size_t> dayEnds;
    const std::vector<ChartHour> hours = test::hoursOf(1, dayEnds);
    for (const std::string& text : {drawDailyChart(station, days), drawHourlyChart(station, hours, dayEnds)}) {
        const SvgDocument svg(text);
        ASSERT_TRUE(svg.parsed());
        EXPECT_EQ(textOf(svg.only("//s:text[@class='title']")),
                  "North <Farm>  \u00B7  42.55\u00B0\u00A0N, 114.35\u00B0\u00A0W, 1195\u00A0m");
        // The station's own name moves to the front of the subtitle once a site name has taken the
        // title; the charts above without a site name begin theirs with "Hourly values" or
        // "Monthly values".
        EXPECT_TRUE(textOf(svg.only("//s:text[@class='subtitle']")).starts_with("northfarm  \u00B7  ")) << text;
    }
}

}  // namespace
}  // namespace kova
