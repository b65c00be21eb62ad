// kova check --layout on the values of a described file: the findings the
// fixed layout's records get (the physical ranges, the model, the periods,
// the clock) at the row's line and the value's column, and none for a
// missing value.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "bench/input/FixedLayoutDescribed.h"
#include "BatchSupport.h"
#include "bench/input/WeatherGenerator.h"

namespace kova::test {
namespace {

namespace fs = std::filesystem;

ProcessResult checkLayout(const fs::path& directory, const std::string& layout, const std::string& file) {
    ProcessOptions options;
    options.argv = {kovaBinary, "check", "--layout", layout, file};
    options.workingDirectory = directory;
    return runProcess(options);
}

// The generator's station, its site header taken as a first header row.
constexpr std::string_view generatorLayoutHead = R"([file]
header_rows = 2
missing = ["", "-999"]
[site]
name = "North Farm"
latitude = 42.55
longitude = -114.35
elevation = 1195
utc_offset = -7
)";

// Field `field` (from 0) of line `line` (from 1) set to `text`.
void plant(std::vector<std::string>& lines, std::size_t line, std::size_t field, const std::string& text) {
    std::string& row = lines[line - 1];
    std::size_t begin = 0;
    for (std::size_t i = 0; i < field; ++i) begin = row.find(',', begin) + 1;
    const std::size_t end = row.find(',', begin);
    row.replace(begin, end == std::string::npos ? std::string::npos : end - begin, text);
}

// Forty days of a real-looking sky whose logger clock runs an hour late for
// eight of them, and three planted faults: a dew point above the air
// temperature, Rs at an hour of night, and -999, a missing marker, in T.
TEST(LayoutCheck, TheValuesOfEachHourAreCheckedAtTheirPlaces) {
    weathergen::WeatherSettings settings;
    settings.records = 40 * 24;
    settings.start = {6, 1, 2014};
    settings.seed = 5;
    settings.realisticSky = true;
    settings.clockShiftHours = 1.0;
    settings.shiftFromDay = 170;
    settings.shiftDays = 8;
    std::vector<std::string> lines;
    {
        std::istringstream in(weathergen::generateWeather(settings));
        for (std::string line; std::getline(in, line);) lines.push_back(line.substr(0, line.find('\r')));
    }
    plant(lines, 100, 7, "30.5");  // 6/5/2014 hour 2: T 16.2
    plant(lines, 195, 4, "250");   // 6/9/2014 hour 1, the sun far below the horizon
    plant(lines, 300, 5, "-999");  // no number, so no range to break
    const TempDir dir;
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    dir.write("st.csv", text);
    dir.write("st.toml", fixedLayoutDescribed(generatorLayoutHead));
    const ProcessResult found = checkLayout(dir.path(), "st.toml", "st.csv");
    EXPECT_EQ(found.exitStatus, 0) << found.standardError;
    // The clock's hour late also moves Rs above the clear sky of the hours it
    // is taken for, on the same eight days.
    EXPECT_EQ(found.standardOutput,
              "st.csv:3:0: note: rs 0 filled, 0 missing, t 0 filled, 1 missing, u 0 filled, 0 missing, td 0 filled, "
              "0 missing [value-counts]\n"
              "st.csv:100:29: warning: Td 30.5 degC is above T 16.2 degC: the dew point cannot exceed the air "
              "temperature [td-above-t]\n"
              "st.csv:195:18: warning: Rs 250 W/m2 while the sun is below the horizon all hour (-24.5 deg at its "
              "middle): the hours or the longitude are wrong, or the sensor's zero [rs-at-night]\n"
              "st.csv:435:13: warning: the clock runs 1 h late from 6/19/2014 to 6/26/2014, 8 days (Rs centre 1.0 h "
              "after solar noon): the run's sun is 1 h off on these days [clock-offset]\n"
              "st.csv:451:20: warning: Rs above the clear sky on 8 days from 6/19/2014 to 6/26/2014, 28 hours to "
              "line 623; the first here: Rs 808 W/m2 is above 1.2 x the clear-sky radiation of the hour at the "
              "site, 642 W/m2, and 20 W/m2 more: the hours, the longitude or the sensor are wrong "
              "[rs-above-clear-sky]\n"
              "st.csv: 0 errors, 4 warnings, 1 note\n");
}

// A network's own file in its own units (degF, mph at 3 m, ly/h, the local
// daylight clock): its converted values give no finding of their own, only
// the gap its sample holds and its counts.
TEST(LayoutCheck, AnExampleGivesNoFindingOfItsValues) {
    const TempDir dir;
    const fs::path layouts = fs::path(examplesDir) / "layouts";
    const ProcessResult found =
        checkLayout(dir.path(), (layouts / "agrimet-hourly.toml").string(), (layouts / "agrimet-hourly.csv").string());
    EXPECT_EQ(found.exitStatus, 0) << found.standardError;
    const std::string file = (layouts / "agrimet-hourly.csv").string();
    EXPECT_EQ(found.standardOutput,
              file + ":2:0: note: rs 0 filled, 2 missing, t 1 filled, 2 missing, u 1 filled, 2 missing, td 0 filled, "
                     "2 missing [value-counts]\n" +
                  file + ":62:0: warning: 2 hours without a row before the hour ending 2023-11-06 15:00 [hour-gap]\n" +
                  file + ": 0 errors, 1 warning, 1 note\n");
}

// A value is held against the ranges as the run takes it: 150 degF is
// 65.55556 degC, above 60, at the value's own line and column.
TEST(LayoutCheck, AConvertedValueIsCheckedInTheFixedLayoutsUnits) {
    const TempDir dir;
    const fs::path layouts = fs::path(examplesDir) / "layouts";
    std::ifstream in(layouts / "agrimet-hourly.csv", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::string sample = text.str();
    const std::size_t line6 = [&] {
        std::size_t at = 0;
        for (int i = 0; i < 5; ++i) at = sample.find('\n', at) + 1;
        return at;
    }();
    const std::size_t ob = sample.find(',', sample.find(',', sample.find(',', sample.find(',', line6) + 1) + 1) + 1) + 1;
    sample.replace(ob, sample.find(',', ob) - ob, "150");
    dir.write("st.csv", sample);
    const ProcessResult found = checkLayout(dir.path(), (layouts / "agrimet-hourly.toml").string(), "st.csv");
    EXPECT_NE(found.standardOutput.find("st.csv:6:14: warning: T 65.55556 degC is outside -50 to 60 degC [t-range]\n"),
              std::string::npos)
        << found.standardOutput;
}

// What described files cannot be told in yet is refused, never ignored.
TEST(LayoutCheck, JsonAndAChoiceOfCodesAreRefusedWithALayout) {
    const TempDir dir;
    const fs::path layouts = fs::path(examplesDir) / "layouts";
    struct Case {
        std::vector<std::string> options;
        std::string said;
    };
    const Case cases[] = {
        {{"--format", "json"}, "kova check: --format json does not take --layout yet\n"},
        {{"--select", "t-range"}, "kova check: --select and --ignore do not take --layout yet\n"},
        {{"--ignore", "hour-gap"}, "kova check: --select and --ignore do not take --layout yet\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options[0]);
        ProcessOptions options;
        options.argv = {kovaBinary, "check", "--layout", (layouts / "agrimet-hourly.toml").string()};
        options.argv.insert(options.argv.end(), c.options.begin(), c.options.end());
        options.argv.push_back((layouts / "agrimet-hourly.csv").string());
        options.workingDirectory = dir.path();
        const ProcessResult result = runProcess(options);
        EXPECT_EQ(result.exitStatus, 2);
        EXPECT_EQ(result.standardOutput, "");
        EXPECT_EQ(result.standardError.substr(0, c.said.size()), c.said);
    }
}

}  // namespace
}  // namespace kova::test
