// The charts of a run of the tall reference name its ETr in every text that
// names the quantity, and nowhere ETo; read back through the XML parser.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SampleCharts.h"
#include "SvgDocument.h"
#include "charts/DailyChart.h"
#include "charts/DayPeriods.h"
#include "charts/EtoThumbnail.h"
#include "charts/HourlyChart.h"
#include "charts/MonthlyChart.h"

namespace kova {
namespace {

using test::SvgDocument;
using test::textOf;

// The order of the result matters to the caller, which compares it with a list written in document
// order.
std::vector<std::string> textsOf(const SvgDocument& svg, const std::string& xpath) {
    std::vector<std::string> texts;
    for (xmlNode* node : svg.select(xpath)) texts.push_back(textOf(node));
    return texts;
}

// Draws the same station as four kinds of chart and holds each to its exact title and description,
// so any change of wording in a chart must be made here as well.
TEST(TallReferenceCharts, EveryTextThatNamesTheQuantitySaysEtrOfTheTallReference) {
    // A copy, because northFarm is a constant shared by the chart tests; only the reference
    // differs from it.
    ChartStation tall = test::northFarm;
    tall.reference = Reference::Tall;
    // The second day has the higher value, 4 against 2, which is where the thumbnail's description
    // gets "the highest, 4 mm/day, on 2003-07-02".
    const std::vector<ChartDay> days = test::daysOf({{2, 10, 12, 0.5f, -2, 14}, {4, 20, 14, -0.5f, -4, 18}});
    std::vector<std::size_t> dayEnds;
    const std::vector<ChartHour> hours = test::hoursOf(2, dayEnds);
    DayPeriods periods;
    // 62 days from 2003-07-01 fill July and August exactly, 31 + 31, so the monthly chart has two
    // whole months and ends on 2003-08-31.
    for (std::size_t i = 0; i < 62; ++i) periods.add({" 7/14/2003", test::isoDay(i), 3, 20, 12, 0.5f, -2, 10});

    struct Case {
        const char* chart;
        std::string svg;
        std::string title;
        std::string desc;
        std::vector<std::string> named;  // the texts drawn that name an ET, in document order
        bool series;                     // whether the chart draws the quantity as a series
    };
    // All four charts are drawn while this table is built, before the first check runs.
    const Case cases[] = {
        {"daily", drawDailyChart(tall, days), "Daily ETr (tall reference) and energy balance, northfarm",
         "Daily reference evapotranspiration ETr (tall reference, bars, mm/day) with solar radiation Rs (line, "
         "MJ/m\u00B2, right axis) above; net radiation Rn, soil heat flux G, sensible heat H and latent heat LE "
         "(MJ/m\u00B2) below; 2003-07-01 to 2003-07-02, 2 closed days.",
         {"ETr (mm/day)", "ETr (tall reference, mm/day)"}, true},
        {"monthly", drawMonthlyChart(tall, periods.periods(), periods.days(), periods.monthsPerPeriod()),
         "Monthly ETr (tall reference) and energy balance, northfarm",
         "Monthly reference evapotranspiration ETr (tall reference, bars, mm per month) with the mean day's solar "
         "radiation Rs (line, MJ/m\u00B2, right axis) above; net radiation Rn, soil heat flux G, sensible heat H "
         "and latent heat LE (MJ/m\u00B2 per month) below; 2003-07-01 to 2003-08-31, 62 closed days in 2 months.",
         {"ETr (mm/month)", "ETr (tall reference, mm/month)"}, true},
        {"hourly", drawHourlyChart(tall, hours, dayEnds), "Hourly ETr (tall reference) and energy balance, northfarm",
         "Hourly reference evapotranspiration ETr (tall reference, mm/h) above; net radiation Rn, soil heat flux "
         "G, sensible heat H and latent heat LE (W/m\u00B2) below; 2003-07-01 to 2003-07-02, the whole file, 48 "
         "hours.",
         {"ETr (mm/h)", "ETr (tall reference, mm/h)"}, true},
        {"thumbnail", drawDailyEtoThumbnail(tall, days, "st1-"), "Daily ETr (tall reference), northfarm",
         "Daily reference evapotranspiration ETr (tall reference) of northfarm: 2 closed days from 2003-07-01 to "
         "2003-07-02; the highest, 4 mm/day, on 2003-07-02.",
         {"ETr (tall reference), mm/day"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chart);
        const SvgDocument svg(c.svg);
        ASSERT_TRUE(svg.parsed());
        EXPECT_EQ(svg.problems(), "");
        // The path starts at the root, so only the document's own title counts, not one nested
        // deeper in the drawing.
        EXPECT_EQ(textOf(svg.only("/s:svg/s:title")), c.title);
        EXPECT_EQ(textOf(svg.only("/s:svg/s:desc")), c.desc);
        // 'ET' matches ETr and ETo alike, so a label left with the wrong name would appear in the
        // list and fail the comparison.
        EXPECT_EQ(textsOf(svg, "//s:text[contains(., 'ET')]"), c.named);
        // The thumbnail draws its bars without a series group, hence none is expected there.
        EXPECT_EQ(svg.select("//s:g[@data-series='etr']").size(), c.series ? 1u : 0u);
        EXPECT_TRUE(svg.select("//s:g[@data-series='eto']").empty());
        // Searches the raw text, which also covers attributes and anything else that is not drawn.
        // The search is case-sensitive and would miss the series name 'eto', so that has its own
        // check above.
        EXPECT_EQ(c.svg.find("ETo"), std::string::npos);
    }
}

}  // namespace
}  // namespace kova
