// kova run --plot: the charts of each station drawn from the run's stored
// values, the hours of a long file kept no longer than its chart needs.
#include <gtest/gtest.h>

#include "BatchSupport.h"
#include "charts/DailyChart.h"
#include "charts/DayPeriods.h"
#include "charts/HourWindow.h"
#include "charts/HourlyChart.h"
#include "charts/MonthlyChart.h"
#include "common/CalendarDate.h"
#include "station/StationOutput.h"

namespace kova::test {
namespace {

// Every hour and day of a run, as the charts take them, none left out.
struct AllValues final : StationOutput {
    // The base name comes from allValues; the other members are filled by site() and keep their
    // defaults if the run never gets as far as calling it.
    ChartStation station;
    std::vector<ChartDay> days;
    std::vector<ChartHour> hours;
    // How many hours were stored when each day closed, one entry for each entry of days. Two days
    // of 24 records, each closed before the next hour arrives, give 24 and 48.
    std::vector<std::size_t> dayEnds;
    void site(const SiteParams& site, std::string_view siteName, std::string_view) override {
        station.siteName = siteName;
        station.latitude = site.latitude;
        station.longitude = site.longitude;
        station.elevation = site.elevation;
    }
    void hour(const HourRecord& r, std::string_view dateField, std::string_view) override {
        ChartHour hour{std::string(dateField), "", r[HourRecord::Hr], r[HourRecord::Doy], r[HourRecord::Eto],
                       r[HourRecord::Rn], r[HourRecord::G], r[HourRecord::H], r[HourRecord::Le]};
        // A date that cannot be read leaves isoTime empty, but the hour is still stored, so the
        // charts are given as many hours as the run had.
        if (const auto date = readCalendarDate(dateField)) hour.isoTime = isoHourEnd(*date, r[HourRecord::Hr]);
        hours.push_back(hour);
    }
    void day(const DaySummary& s, std::string_view dateField, std::string_view, float) override {
        ChartDay day{std::string(dateField), "", s.ETo, s.Rs, s.Rn, s.G, s.H, s.LE};
        if (const auto date = readCalendarDate(dateField)) day.isoDate = isoDate(*date);
        days.push_back(day);
        dayEnds.push_back(hours.size());
    }
};

// Runs the file inside the test's own process, with the collector as its output, to get the values
// that the expected charts are drawn from.
AllValues allValues(const std::filesystem::path& csv, const std::string& baseName) {
    AllValues values;
    values.station.baseName = baseName;
    runInProcess(csv, values);
    return values;
}

// The kova program draws its charts while it runs; the expected ones are drawn here afterwards
// from complete lists. Equal bytes show that what the run keeps in memory is enough for files from
// 7 to over 61 days long.
TEST(PlotRun, TheChartsAreThoseOfEveryStoredValueWhateverTheFilesLength) {
    const struct {
        std::string name, csv;
        ChartStop stop;
    } stations[] = {
        {"week", generatedStation(24 * 7, 41), {}},
        {"fortnight-and-a-bit", generatedStation(24 * 14 + 9, 42), {}},
        {"two-months", generatedStation(24 * 61 + 5, 43), {}},
        // The header, the heading line, 483 records, then the one that stops the run.
        {"stopped", generatedStation(24 * 20 + 3, 44) + "1,8/4/2003,4,216,0,20,2,-237.3\r\n",
         {"stopped at line 486: error 11, Division by zero"}},
    };
    TempDir dir;
    for (const auto& station : stations) dir.write(station.name + ".csv", station.csv);
    // One run covers all four files. Its exit status is 1 because of the stopped station, and the
    // charts of the other three must still be complete.
    const ProcessResult result = runBatch(dir.path(), {"--plot", "--quiet", "."});
    EXPECT_EQ(result.exitStatus, 1) << result.standardError;
    for (const auto& [name, csv, stop] : stations) {
        SCOPED_TRACE(name);
        const AllValues values = allValues(dir / (name + ".csv"), name);
        EXPECT_EQ(dir.read(name + "-daily.svg"), drawDailyChart(values.station, values.days, stop));
        // All the hours are passed here, with 0 after the day ends; the endless file's chart below
        // is given only its last hours, with the full count of 3000 in that place.
        EXPECT_EQ(dir.read(name + "-hourly.svg"),
                  drawHourlyChart(values.station, values.hours, values.dayEnds, 0, stop));
    }
}

// Beyond two years the daily chart is drawn by month from every day's values;
// a day that never closes keeps the hourly chart to its last hours.
TEST(PlotRun, LongFilesAreDrawnByMonthAndEndlessDaysByTheirLastHours) {
    TempDir dir;
    dir.write("three-years.csv", generatedStation(24 * 365 * 3, 45));
    std::string endless = generatedStation(0, 46);
    // The 3000 records are identical, so neither the date, the hour nor the day of the year ever
    // changes to end the day.
    for (int i = 0; i < 3000; ++i) endless += "1,7/14/2003,5,195,0,20,2,9\r\n";
    dir.write("endless.csv", endless);
    ASSERT_EQ(runBatch(dir.path(), {"--plot", "--quiet", "."}).exitStatus, 0);

    const AllValues values = allValues(dir / "three-years.csv", "three-years");
    // 26280 hourly records make 1095 days. The count is asserted first, so that a short run is not
    // reported as a difference between two charts.
    ASSERT_EQ(values.days.size(), 365u * 3);
    DayPeriods periods;
    for (const ChartDay& day : values.days) periods.add(day);
    // The file keeps its "-daily" name although the chart in it is drawn by month.
    EXPECT_EQ(dir.read("three-years-daily.svg"),
              drawMonthlyChart(values.station, periods.periods(), periods.days(), periods.monthsPerPeriod()));

    const AllValues endlessValues = allValues(dir / "endless.csv", "endless");
    ASSERT_EQ(endlessValues.hours.size(), 3000u);
    // The last() of a span must not ask for more elements than it has, so the 3000 hours are
    // asserted before it. The day ends are empty because no day has closed.
    EXPECT_EQ(dir.read("endless-hourly.svg"),
              drawHourlyChart(endlessValues.station, std::span(endlessValues.hours).last(maxHoursShown), {}, 3000));
}

// The first file ends after one line, before its header is complete, and gets no daily chart. The
// second has its header but no records, and gets both charts all the same.
TEST(PlotRun, ChartsAreDrawnForAnyStationWhoseHeaderWasRead) {
    TempDir dir;
    dir.write("no-header.csv", "S,1\r\n");
    dir.write("no-record.csv", generatedStation(0, 1));
    EXPECT_EQ(runBatch(dir.path(), {"--plot", "--quiet", "."}).exitStatus, 1);
    EXPECT_FALSE(dir.exists("no-header-daily.svg"));
    EXPECT_TRUE(dir.exists("no-record-daily.svg"));
    EXPECT_TRUE(dir.exists("no-record-hourly.svg"));
}

// The PNG form: a PNG signature and twice the SVG's 900 x 560.
TEST(PlotRun, PngChartsAreTwiceTheSize) {
    TempDir dir;
    dir.write("p.csv", generatedStation(48, 1));
    const ProcessResult result = runBatch(dir.path(), {"--plot", "--plot-format", "png", "--quiet", "p.csv"});
    // Exit status 2 is the one for a usage error: a build without PNG support refuses the option,
    // and the test is skipped rather than failed.
    if (result.exitStatus == 2) GTEST_SKIP() << "this build writes no PNG: " << result.standardError;
    ASSERT_EQ(result.exitStatus, 0);
    for (const char* name : {"p-daily.png", "p-hourly.png"}) {
        const std::string png = dir.read(name);
        // The size is checked before the reads below, which reach byte 23.
        ASSERT_GT(png.size(), 24u);
        EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
        // Reads four bytes as a number, highest byte first, as PNG stores them. The cast to
        // unsigned char comes first because a plain char may be signed, and a byte of 0x80 or more
        // would then fill the higher bits with ones.
        const auto word = [&](std::size_t at) {
            return static_cast<unsigned>(static_cast<unsigned char>(png[at])) << 24 |
                   static_cast<unsigned>(static_cast<unsigned char>(png[at + 1])) << 16 |
                   static_cast<unsigned>(static_cast<unsigned char>(png[at + 2])) << 8 |
                   static_cast<unsigned>(static_cast<unsigned char>(png[at + 3]));
        };
        // The width follows the 8-byte signature and the first chunk's length and type, 4 bytes
        // each, so it starts at 16, and the height at 20. The bytes 00 00 07 08 give 7 * 256 + 8 =
        // 1800.
        EXPECT_EQ(word(16), 1800u);
        EXPECT_EQ(word(20), 1120u);
    }
}

}  // namespace
}  // namespace kova::test

namespace kova::test {
namespace {

// The README shows the example's charts: they are what a run draws now
// (scripts/example-charts draws them anew).
TEST(PlotRun, TheExamplesChartsAreCurrent) {
    // "--out ." sends the charts to the temporary directory, the run's working directory, and not
    // beside the example, where the charts they are compared with are kept.
    TempDir dir;
    ASSERT_EQ(runBatch(dir.path(), {"--plot", "--quiet", "--out", ".", examplesDir + "/northfarm.csv"}).exitStatus, 0);
    EXPECT_EQ(dir.read("northfarm-daily.svg"), readFile(examplesDir + "/northfarm-daily.svg"));
    EXPECT_EQ(dir.read("northfarm-hourly.svg"), readFile(examplesDir + "/northfarm-hourly.svg"));
}

}  // namespace
}  // namespace kova::test
