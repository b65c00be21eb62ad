// kova run --reference: the short reference is the run without the option,
// byte for byte; the tall one names its column ETr in every output and
// changes nothing but that column and the fluxes that follow from it.
#include <gtest/gtest.h>

#include <sstream>

#include "BatchSupport.h"
#include "charts/DailyChart.h"
#include "report/Headings.h"

namespace kova::test {
namespace {

// Splits at "\n" only, so a line that ended in "\r\n" keeps its "\r". That is why the headings
// expected of the reports and the summary end in "\r" and those of the tidy files do not.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The first `count` comma-separated fields of a line.
std::string leadingFields(const std::string& line, std::size_t count) {
    // Each search starts one past the comma found before. For "1,7/14/2003,5" and a count of 2 it
    // stops at 1 and then at 11, giving "1,7/14/2003". A line with too few commas is returned
    // whole. Quotes are not looked at, so a comma inside a quoted field would count.
    std::size_t at = 0;
    for (std::size_t i = 0; i < count && at != std::string::npos; ++i) at = line.find(',', at + 1);
    return line.substr(0, at);
}

// Runs the program with the arguments just as given, so the caller names the command itself, be it
// "run" or "check". Relative file names are resolved in the directory.
ProcessResult runKova(const std::filesystem::path& directory, const std::vector<std::string>& arguments) {
    ProcessOptions options;
    options.argv = {kovaBinary};
    options.argv.insert(options.argv.end(), arguments.begin(), arguments.end());
    options.workingDirectory = directory;
    return runProcess(options);
}

// Both runs read the same file in the same directory, so each needs its own --out directory and
// its own summary name to keep the second from writing over the first.
TEST(ReferenceRun, ShortIsTheRunWithoutTheOption) {
    const std::string csv = generatedStation(24 * 3, 5);
    TempDir dir;
    dir.write("a.csv", csv);
    ASSERT_EQ(runBatch(dir.path(), {"-q", "--tidy", "--plot", "--summary", "s.csv", "--out", "plain", "a.csv"}).exitStatus, 0);
    const ProcessResult shortRun = runBatch(
        dir.path(), {"-q", "--reference", "short", "--tidy", "--plot", "--summary", "s2.csv", "--out", "short", "a.csv"});
    ASSERT_EQ(shortRun.exitStatus, 0) << shortRun.standardError;
    for (const char* name : {"a.hly", "a.dly", "a-hourly.csv", "a-daily.csv", "a-daily.svg", "a-hourly.svg"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(dir.read(std::string("short/") + name), dir.read(std::string("plain/") + name));
    }
    EXPECT_EQ(dir.read("s2.csv"), dir.read("s.csv"));
}

TEST(ReferenceRun, TallNamesItsColumnEtrEverywhere) {
    const std::string csv = generatedStation(24 * 3, 5);
    TempDir dir;
    dir.write("a.csv", csv);
    ASSERT_EQ(runBatch(dir.path(), {"-q", "--tidy", "--summary", "s.csv", "--out", "short", "a.csv"}).exitStatus, 0);
    // There is no "-q" here, unlike in the short run above, because the table on standard output
    // is checked at the end.
    const ProcessResult tall =
        runBatch(dir.path(), {"--reference", "tall", "--tidy", "--summary", "t.csv", "--out", "tall", "a.csv"});
    ASSERT_EQ(tall.exitStatus, 0) << tall.standardError;

    const std::vector<std::string> hourly = linesOf(dir.read("tall/a.hly"));
    const std::vector<std::string> shortHourly = linesOf(dir.read("short/a.hly"));
    // The loop below uses one index for both reports, so their lengths must agree before it
    // starts.
    ASSERT_EQ(hourly.size(), shortHourly.size());
    // The first line comes from the station and not from the reference, so it is the same in both;
    // the column headings are on the second.
    EXPECT_EQ(hourly[0], shortHourly[0]);
    EXPECT_EQ(hourly[1], std::string(tallHourlyHeading) + "\r");
    // The measured values stand as they are; the computed ones from Rn on may differ.
    for (std::size_t i = 2; i < hourly.size(); ++i) EXPECT_EQ(leadingFields(hourly[i], 8), leadingFields(shortHourly[i], 8));
    EXPECT_NE(hourly, shortHourly);
    EXPECT_EQ(linesOf(dir.read("tall/a.dly"))[1], std::string(tallDailyFileHeading) + "\r");

    EXPECT_EQ(linesOf(dir.read("tall/a-hourly.csv"))[0],
              "name,station,date,time,hour,doy,rs_wm2,t_c,u_ms,td_c,rn_wm2,g_wm2,h_wm2,le_wm2,etr_mm");
    EXPECT_EQ(linesOf(dir.read("tall/a-daily.csv"))[0],
              "name,date,time,doy,rs_mjm2,tx_c,tn_c,u2_ms,td_c,rn_mjm2,g_mjm2,h_mjm2,le_mjm2,etr_mm");
    // The column for the reference is the ninth here, between the days and the first date, and not
    // the last as in the tidy files.
    EXPECT_EQ(linesOf(dir.read("t.csv"))[0],
              "file,outcome,error,message,line,record,records,days,etr_mm,first_date,last_date\r");
    EXPECT_NE(tall.standardOutput.find("ETr mm"), std::string::npos) << tall.standardOutput;
    EXPECT_EQ(tall.standardOutput.find("ETo"), std::string::npos) << tall.standardOutput;
}

// The charts, by day and by month, and the page with its small charts.
TEST(ReferenceRun, TheTallOnesChartsAndPageNameItsEtrAndNeverEto) {
    TempDir dir;
    dir.write("days.csv", generatedStation(24 * 3, 5));
    // 31 days beyond the limit for daily charts, so that this station's chart is drawn by month,
    // while the three days of the other are drawn by day.
    dir.write("years.csv", generatedStation(24 * (dailyChartDayLimit + 31), 6));
    const ProcessResult tall =
        runBatch(dir.path(), {"-q", "--reference", "tall", "--plot", "--report", "page.html", "days.csv", "years.csv"});
    ASSERT_EQ(tall.exitStatus, 0) << tall.standardError;
    for (const char* name : {"days-daily.svg", "days-hourly.svg", "years-daily.svg", "years-hourly.svg", "page.html"}) {
        SCOPED_TRACE(name);
        const std::string text = dir.read(name);
        EXPECT_NE(text.find("ETr (tall reference)"), std::string::npos);
        EXPECT_EQ(text.find("ETo"), std::string::npos);
        // The search for "ETo" minds the case of letters and would pass over a series still marked
        // "eto", so that is looked for separately.
        EXPECT_EQ(text.find("data-series=\"eto\""), std::string::npos);
    }
    // The word "Monthly" in the title shows that the longer file did reach the chart by month;
    // without it the loop above could pass on two daily charts.
    EXPECT_NE(dir.read("years-daily.svg").find("<title id=\"title\">Monthly ETr (tall reference)"), std::string::npos);
    EXPECT_NE(dir.read("page.html").find("<dt>Reference</dt><dd>ETr (tall reference)</dd>"), std::string::npos);
}

// One value is an unknown word and the other is "Tall", which differs from the accepted "tall"
// only in its capital: the names must match in case. Both commands that take the option are tried.
TEST(ReferenceRun, AnUnknownReferenceIsAUsageError) {
    TempDir dir;
    dir.write("a.csv", generatedStation(24, 5));
    for (const std::vector<std::string>& command :
         {std::vector<std::string>{"run", "--reference", "alfalfa", "a.csv"},
          std::vector<std::string>{"check", "--reference", "Tall", "a.csv"}}) {
        SCOPED_TRACE(command[0]);
        const ProcessResult result = runKova(dir.path(), command);
        EXPECT_EQ(result.exitStatus, 2);
        EXPECT_NE(result.standardError.find("--reference"), std::string::npos) << result.standardError;
        // The weather file itself is good, so a report here would mean that the run had started
        // before the option was refused.
        EXPECT_FALSE(dir.exists("a.hly"));
    }
    // The same command with a known value succeeds, which shows that "check" refused the value
    // above and not the option.
    EXPECT_EQ(runKova(dir.path(), {"check", "--reference", "tall", "a.csv"}).exitStatus, 0);
}

}  // namespace
}  // namespace kova::test
