// kova run --layout: the example layouts of three networks run end to end,
// their values, missing and filled hours and days; a layout's fault stops
// the run before any report; a file in the fixed layout's own numbers gives
// the same reports through a described layout.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "bench/input/FixedLayoutDescribed.h"
#include "BatchSupport.h"

namespace kova::test {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

std::string fileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The tidy hourly row of the hour ending `time` (2023-07-14T14:00).
std::string tidyRowAt(const std::vector<std::string>& rows, const std::string& time) {
    for (const std::string& row : rows) {
        if (row.find("," + time + ",") != std::string::npos) return row;
    }
    return {};
}

std::string lastField(const std::string& row) { return row.substr(row.rfind(',') + 1); }

struct MarkedHour {
    std::string time;    // the hour's end, as the tidy file gives it
    std::string filled;  // its filled column; "missing" for an hour without values
};

struct Example {
    std::string name;                     // examples/layouts/NAME.toml and NAME.csv
    std::vector<std::string> hourLines;   // lines the .hly holds
    std::vector<MarkedHour> marked;
    std::vector<std::string> dayHours;    // the tidy daily file's hours, day by day
    std::string summaryCounts;            // the summary's filled and missing
};

TEST(LayoutRun, TheExampleLayoutsRunToTheirReports) {
    const Example examples[] = {
        {"cimis-hourly",
         {"   0,  7/14/2023,   1, 195,    0,  18.1,   1.1,   9.4, -76.6, -38.3, -41.2,   2.9,  0.00",
          "   0,  7/15/2023,  17, 196,     ,      ,      ,      ,      ,      ,      ,      ,      "},
         {{"2023-07-14T14:00", "t"}, {"2023-07-14T21:00", "u"}, {"2023-07-15T17:00", "missing"},
          {"2023-07-15T19:00", "missing"}, {"2023-07-15T20:00", ""}},
         {"24", "21", "24"},
         "2,12"},
        {"agrimet-hourly",
         // OB 70.16 degF is 21.2 degC; the autumn's repeated 01 is hour 24 of
         // 11/4 and then hour 1 of 11/5 in standard time.
         {"   0,  11/4/2023,   1, 308,    0,  21.2,   1.3,  11.8, -74.6, -37.3, -43.0,   5.7,  0.01",
          "   0,  11/4/2023,  24, 308,    0,  18.8,   1.4,   9.3, -27.2, -13.6, -32.7,  19.1,  0.03",
          "   0,  11/5/2023,   1, 309,    0,  17.8,   1.2,   9.0, -27.0, -13.5, -28.0,  14.5,  0.02"},
         {{"2023-11-04T16:00", "t"}, {"2023-11-06T13:00", "missing"}},
         {"24", "24", "22"},
         "2,8"},
        {"logger-hourly",
         {},
         {{"2024-05-20T10:00", "rs"}, {"2024-05-21T07:00", "missing"}, {"2024-05-21T10:00", "missing"},
          {"2024-05-22T03:00", "td"}, {"2024-05-22T10:00", ""}},
         {"24", "20", "24"},
         "2,16"},
    };
    for (const Example& example : examples) {
        SCOPED_TRACE(example.name);
        const TempDir dir;
        const fs::path layouts = fs::path(examplesDir) / "layouts";
        const ProcessResult run =
            runBatch(dir.path(), {"--layout", (layouts / (example.name + ".toml")).string(), "--tidy", "--out",
                                  dir.path().string(), "--summary", "summary.csv", "--report", "page.html",
                                  (layouts / (example.name + ".csv")).string()});
        ASSERT_EQ(run.exitStatus, 0) << run.standardError;

        const Reports reports = reportsIn(dir.path(), example.name);
        const std::vector<std::string> hourly = linesOf(reports.hourly);
        ASSERT_EQ(hourly.size(), 2u + 72u);
        for (std::size_t i = 2; i < hourly.size(); ++i) EXPECT_EQ(hourly[i].size(), 88u) << hourly[i];
        for (const std::string& line : example.hourLines) {
            EXPECT_NE(std::find(hourly.begin(), hourly.end(), line), hourly.end()) << line;
        }
        const std::vector<std::string> daily = linesOf(reports.daily);
        ASSERT_EQ(daily.size(), 2u + example.dayHours.size());
        for (std::size_t d = 0; d < example.dayHours.size(); ++d) {
            const std::string& line = daily[2 + d];
            EXPECT_EQ(line.size(), 87u) << line;
            // A day of fewer than 24 hours of values has no totals.
            EXPECT_EQ(line.substr(18).find_first_not_of(" ,") == std::string::npos, example.dayHours[d] != "24")
                << line;
        }

        const std::vector<std::string> tidyHours = linesOf(fileText(dir.path() / (example.name + "-hourly.csv")));
        EXPECT_EQ(lastField(tidyHours.front()), "filled");
        for (const MarkedHour& hour : example.marked) {
            SCOPED_TRACE(hour.time);
            const std::string row = tidyRowAt(tidyHours, hour.time);
            ASSERT_FALSE(row.empty());
            if (hour.filled == "missing") {
                // No value is made up: the ETo and the fluxes are empty.
                EXPECT_NE(row.find(",,,,,,"), std::string::npos) << row;
            } else {
                EXPECT_EQ(lastField(row), hour.filled);
                EXPECT_EQ(row.find(",,"), std::string::npos) << row;
            }
        }
        const std::vector<std::string> tidyDays = linesOf(fileText(dir.path() / (example.name + "-daily.csv")));
        ASSERT_EQ(tidyDays.size(), 1u + example.dayHours.size());
        EXPECT_EQ(lastField(tidyDays.front()), "hours");
        for (std::size_t d = 0; d < example.dayHours.size(); ++d) {
            EXPECT_EQ(lastField(tidyDays[1 + d]), example.dayHours[d]);
        }
        const std::vector<std::string> summary = linesOf(fileText(dir.path() / "summary.csv"));
        ASSERT_EQ(summary.size(), 2u);
        EXPECT_TRUE(summary[0].ends_with(",filled,missing"));
        EXPECT_TRUE(summary[1].ends_with("," + example.summaryCounts)) << summary[1];
        // The days of fewer than 24 hours of values add nothing to the ETo.
        EXPECT_EQ(summary[1].find("nan"), std::string::npos) << summary[1];

        // The page shows the same counts in the station's row and its card.
        const std::string page = fileText(dir.path() / "page.html");
        const std::string filled = example.summaryCounts.substr(0, example.summaryCounts.find(','));
        const std::string missing = example.summaryCounts.substr(example.summaryCounts.find(',') + 1);
        EXPECT_NE(page.find("<th scope=\"col\" data-type=\"num\">Filled</th><th scope=\"col\" "
                            "data-type=\"num\">Missing</th></tr></thead>"),
                  std::string::npos);
        EXPECT_NE(page.find("<td class=\"num\">" + filled + "</td><td class=\"num\">" + missing + "</td></tr>"),
                  std::string::npos);
        EXPECT_NE(page.find("; " + filled + " values filled, " + missing + " missing</p>"), std::string::npos);
    }
}

// A layout that names a column the header lacks, or one that does not read:
// a usage error naming the place, and no report written.
TEST(LayoutRun, ALayoutFaultTouchesNoReport) {
    const TempDir dir;
    const fs::path layouts = fs::path(examplesDir) / "layouts";
    std::string layout = fileText(layouts / "cimis-hourly.toml");
    layout.replace(layout.find("\"Air Temp (C)\""), 14, "\"Air Tmp\"");
    std::ofstream(dir.path() / "bad.toml") << layout;
    std::ofstream(dir.path() / "unit.toml") << "[file]\nheader_rows = \"one\"\n";
    fs::copy_file(layouts / "cimis-hourly.csv", dir.path() / "st.csv");
    const struct {
        std::string layout;
        std::string message;
    } cases[] = {
        {"bad.toml", "bad.toml:24:16: error: column \"Air Tmp\" is not in the header; its columns are \"Stn Id\""},
        {"unit.toml", "unit.toml:2:15: error:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layout);
        const ProcessResult run = runBatch(dir.path(), {"--layout", c.layout, "st.csv"});
        EXPECT_EQ(run.exitStatus, 2);
        EXPECT_NE(run.standardError.find("kova run: " + c.message), std::string::npos) << run.standardError;
        EXPECT_FALSE(fs::exists(dir.path() / "st.hly"));
        EXPECT_FALSE(fs::exists(dir.path() / "st.dly"));
    }
}

// A row that does not read stops the run with a numbered error at its line
// and column; the hours before it are kept.
TEST(LayoutRun, ARepeatedHourIsANumberedErrorAtItsPlace) {
    const TempDir dir;
    const fs::path layouts = fs::path(examplesDir) / "layouts";
    std::vector<std::string> lines = linesOf(fileText(layouts / "logger-hourly.csv"));
    lines.insert(lines.begin() + 4, lines[3]);
    std::ofstream out(dir.path() / "st.csv");
    for (const std::string& line : lines) out << line << '\n';
    out.close();
    const ProcessResult run =
        runBatch(dir.path(), {"--layout", (layouts / "logger-hourly.toml").string(), "st.csv"});
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_NE(run.standardError.find("st.csv:5:1: error 13: Type mismatch (record 4, field Hr, text \"2024-05-20 "
                                     "03:00:00\", a second row for the hour ending 2024-05-20 03:00)"),
              std::string::npos)
        << run.standardError;
    EXPECT_EQ(linesOf(reportsIn(dir.path(), "st").hourly).size(), 2u + 3u);
}

}  // namespace
}  // namespace kova::test

namespace kova::test {
namespace {

// kova check --layout: the rows that do not read at their line and column,
// the gaps, the counts of filled and missing values; a fault of the layout
// first, with its place.
TEST(LayoutCheck, RowsGapsAndCountsAtTheirPlaces) {
    const TempDir dir;
    const fs::path layouts = fs::path(examplesDir) / "layouts";
    std::ofstream(dir.path() / "st.csv") << "date_time,Rs_Wm2,Rs_flag,AirT_C,Ea_kPa,WS_ms\n"
                                            "2024-05-20 01:00:00,0.0,OK,18.00,1.140,1.10\n"
                                            "2024-05-20 01:00:00,0.0,OK,18.00,1.140,1.10\n"
                                            "2024-05-20 0x:00:00,0.0,OK,18.00,1.140,1.10\n"
                                            "2024-05-20 04:00:00,0.0,OK,18.00\n"
                                            "2024-05-20 05:00:00,0.0,M,18.00,,1.10\n";
    std::ofstream(dir.path() / "bad.toml") << "[file]\nfill_hours = -1\n";
    const auto check = [&](const std::string& layout) {
        ProcessOptions options;
        options.argv = {kovaBinary, "check", "--layout", layout, "st.csv"};
        options.workingDirectory = dir.path();
        return runProcess(options);
    };
    const ProcessResult found = check((layouts / "logger-hourly.toml").string());
    EXPECT_EQ(found.exitStatus, 1);
    EXPECT_EQ(found.standardOutput,
              "st.csv:2:0: note: rs 0 filled, 4 missing, t 0 filled, 3 missing, u 0 filled, 3 missing, td 0 filled, "
              "4 missing [value-counts]\n"
              "st.csv:3:1: error: a second row for the hour ending 2024-05-20 01:00 [repeated-hour]\n"
              "st.csv:4:1: error: the stamp \"2024-05-20 0x:00:00\" does not read: expected ':' at 13 [bad-stamp]\n"
              "st.csv:5:0: error: the row holds 4 columns, the header 6 [short-row]\n"
              "st.csv:6:0: warning: 3 hours without a row before the hour ending 2024-05-20 05:00 [hour-gap]\n"
              "st.csv: 3 errors, 1 warning, 1 note\n");
    const ProcessResult fault = check("bad.toml");
    EXPECT_EQ(fault.exitStatus, 1);
    EXPECT_TRUE(fault.standardOutput.starts_with("bad.toml:2:14: error:")) << fault.standardOutput;
}

}  // namespace
}  // namespace kova::test

namespace kova::test {
namespace {

// The fixed layout's own file read through a described layout that names its
// columns (the site header taken as a first header row, the stations table
// giving the site and the Sta column the station's id): the same reports
// byte for byte below the title line, whose base name is NAME-ID for a
// station of a table.
constexpr std::string_view equivalentLayoutHead = R"([file]
header_rows = 2
[site]
stations = "stations.csv"
[station]
column = "Sta"
)";

std::string belowTitle(const std::string& report) { return report.substr(report.find("\r\n") + 2); }

TEST(LayoutRun, TheFixedLayoutsFileGivesTheSameReportsThroughADescribedLayout) {
    for (const std::uint64_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        const TempDir dir;
        dir.write("gen.csv", generatedStation(24 * 20 + 5, seed));
        dir.write("same.toml", fixedLayoutDescribed(equivalentLayoutHead));
        dir.write("stations.csv", "id,name,latitude,longitude,elevation,utc_offset\n1,North Farm,42.55,-114.35,1195,-7\n");
        fs::create_directory(dir.path() / "fixed");
        fs::create_directory(dir.path() / "described");
        ASSERT_EQ(runBatch(dir.path(), {"--out", "fixed", "gen.csv"}).exitStatus, 0);
        const ProcessResult described = runBatch(dir.path(), {"--layout", "same.toml", "--out", "described", "gen.csv"});
        ASSERT_EQ(described.exitStatus, 0) << described.standardError;
        const Reports fixedReports = reportsIn(dir.path() / "fixed", "gen");
        const Reports describedReports = reportsIn(dir.path() / "described", "gen-1");
        ASSERT_FALSE(fixedReports.hourly.empty());
        EXPECT_EQ(belowTitle(describedReports.hourly), belowTitle(fixedReports.hourly));
        EXPECT_EQ(belowTitle(describedReports.daily), belowTitle(fixedReports.daily));
        // The title line's site values are the same: only the base name differs.
        EXPECT_EQ(linesOf(describedReports.hourly).front(),
                  std::string(" gen-1") + linesOf(fixedReports.hourly).front().substr(4));
    }
}

// A file of several stations runs as one station per id of the table; an id
// the table lacks is named before any report is written.
TEST(LayoutRun, AFileOfSeveralStationsRunsAsOnePerId) {
    const TempDir dir;
    const std::string one = generatedStation(48, 1);
    std::string both = one;
    std::string second = one.substr(one.find('\n', one.find('\n') + 1) + 1);
    for (std::size_t at = 0; at < second.size(); at = second.find('\n', at) + 1) second[at] = '2';
    both += second;
    dir.write("net.csv", both);
    dir.write("same.toml", fixedLayoutDescribed(equivalentLayoutHead));
    dir.write("stations.csv", "id,name,latitude,longitude,elevation,utc_offset\n1,North,42.55,-114.35,1195,-7\n"
                              "2,South,36.0,-110.0,600,-7\n");
    const ProcessResult run = runBatch(dir.path(), {"--layout", "same.toml", "net.csv"});
    ASSERT_EQ(run.exitStatus, 0) << run.standardError;
    const std::vector<std::string> north = linesOf(reportsIn(dir.path(), "net-1").hourly);
    const std::vector<std::string> south = linesOf(reportsIn(dir.path(), "net-2").hourly);
    ASSERT_EQ(north.size(), 2u + 48u);
    ASSERT_EQ(south.size(), 2u + 48u);
    EXPECT_EQ(north[0], " net-1,  42.55,  114.35,  1195,  105");
    EXPECT_EQ(south[0], " net-2,  36,  110,  600,  105");
    EXPECT_TRUE(south[2].starts_with("   2,"));

    dir.write("stations.csv", "id,name,latitude,longitude,elevation,utc_offset\n1,North,42.55,-114.35,1195,-7\n");
    fs::remove(dir.path() / "net-1.hly");
    const ProcessResult lacking = runBatch(dir.path(), {"--layout", "same.toml", "net.csv"});
    EXPECT_EQ(lacking.exitStatus, 2);
    EXPECT_NE(lacking.standardError.find("net.csv:51:1: error: station \"2\" is not in the stations table stations.csv"),
              std::string::npos)
        << lacking.standardError;
    EXPECT_FALSE(fs::exists(dir.path() / "net-1.hly"));
}

}  // namespace
}  // namespace kova::test
