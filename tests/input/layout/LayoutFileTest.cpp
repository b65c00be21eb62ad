/*
 * Checks how a layout's TOML text is read into a Layout, and the wording and place of its faults.
 * One complete layout serves as the base: a test reads it as it is or has edited change a piece of
 * it, then compares the fields of the result or the lines faultLines makes of the faults. Faults
 * are collected in the reading and not thrown, so a test has to see that there are none before it
 * trusts the fields.
 */
#include "input/layout/LayoutFile.h"

#include <gtest/gtest.h>

#include <string>

namespace kova {
namespace {

constexpr std::string_view cimisLayout = R"~([file]
header_rows = 1
delimiter = ","
missing = ["", "M", "-999", " -9999 ", "NaN"]
fill_hours = 2

[site]
name = "Thermal South"
latitude = 33.5957
longitude = -116.1581
elevation = -45.7
utc_offset = -8

[time]
date = { column = "Date", format = "%m/%d/%Y" }
hour = { column = "Hour (PST)", format = "%H%M" }
label = "end"
clock = "standard"

[columns]
rs = { column = "Sol Rad (W/sq.m)", unit = "W/m2", flag = "next" }
t  = { column = "Air Temp (C)", unit = "C", flag = "next" }
td = { column = "Dew Point (C)", unit = "C", flag = "qc" }
u  = { column = "Wind Speed (m/s)", unit = "m/s", height = 2.0, flag = "next" }
bad_flags = ["M", "R", "S", "Q", "I", "N"]
)~";

// The layout's text with the first `from` replaced by `to`.
std::string edited(std::string_view from, std::string_view to) {
    std::string text(cimisLayout);
    // Finds the first match only, so a piece that occurs more than once needs enough text around
    // it to pick the right one.
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    // replace() throws out_of_range for npos, so the check keeps a mistyped piece to a failed
    // expectation, and the text comes back unchanged.
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

std::string faultLines(std::string_view text) {
    const LayoutReading reading = readLayoutText(text, "cimis.toml");
    std::string lines;
    // Each fault ends in a line end, so a layout without faults gives the empty string and several
    // faults compare as one text, in the order reported.
    for (const LayoutFault& fault : reading.faults) lines += layoutFaultLine("cimis.toml", fault) + "\n";
    return lines;
}

TEST(LayoutFile, ReadsEveryKey) {
    const LayoutReading reading = readLayoutText(cimisLayout, "cimis.toml");
    // Stops here with the fault lines in the output, before the fields of a failed reading are
    // compared.
    ASSERT_EQ(faultLines(cimisLayout), "");
    const Layout& layout = reading.layout;
    EXPECT_EQ(layout.file.headerRows, 1);
    EXPECT_EQ(layout.file.delimiter, ',');
    // The blanks around -9999 are gone. Fields are compared without their outer blanks, so a
    // missing text that kept its own could not match.
    EXPECT_EQ(layout.file.missing, (std::vector<std::string>{"", "M", "-999", "-9999", "NaN"}));
    EXPECT_EQ(layout.file.fillHours, 2);
    ASSERT_TRUE(layout.site);
    EXPECT_EQ(layout.site->name, "Thermal South");
    EXPECT_EQ(layout.site->latitude, 33.5957);
    EXPECT_EQ(layout.site->longitude, -116.1581);
    EXPECT_EQ(layout.site->elevation, -45.7);
    EXPECT_EQ(layout.site->utcOffset, -8.0);
    EXPECT_EQ(layout.time.form, TimeForm::DateAndHour);
    EXPECT_EQ(layout.time.date.column.name, "Date");
    EXPECT_EQ(layout.time.date.column.place, (LayoutPlace{15, 19}));
    EXPECT_EQ(layout.time.date.format->text, "%m/%d/%Y");
    EXPECT_EQ(layout.time.hour.column.name, "Hour (PST)");
    EXPECT_EQ(layout.time.hour.format->text, "%H%M");
    EXPECT_EQ(layout.time.label, StampLabel::End);
    EXPECT_EQ(layout.time.clock, StampClock::Standard);
    const QuantityColumns& columns = layout.columns;
    EXPECT_EQ(columns.rs.column.name, "Sol Rad (W/sq.m)");
    EXPECT_EQ(columns.rs.flag, FlagPlace::Next);
    EXPECT_EQ(columns.rsUnit, RadiationUnit::WattsPerSquareMetre);
    EXPECT_EQ(columns.t.column.name, "Air Temp (C)");
    EXPECT_EQ(columns.humidityKind, HumidityKind::DewPoint);
    EXPECT_EQ(columns.humidity.flag, FlagPlace::Named);
    EXPECT_EQ(columns.humidity.flagColumn.name, "qc");
    EXPECT_EQ(columns.u.column.name, "Wind Speed (m/s)");
    EXPECT_EQ(columns.windHeight, 2.0);
    EXPECT_EQ(columns.badFlags, (std::vector<std::string>{"M", "R", "S", "Q", "I", "N"}));
}

TEST(LayoutFile, OtherForms) {
    // The new time section leaves out label as well, so reading it without faults shows that label
    // may be absent.
    const std::string agrimet = edited(R"~(date = { column = "Date", format = "%m/%d/%Y" }
hour = { column = "Hour (PST)", format = "%H%M" }
label = "end"
clock = "standard")~",
                                       R"~(year = "YEAR"
month = "MONTH"
day = "DAY"
hour = "HOUR"
clock = "local"
zone = "America/Boise")~");
    const LayoutReading reading = readLayoutText(agrimet, "agrimet.toml");
    ASSERT_TRUE(reading.ok()) << faultLines(agrimet);
    EXPECT_EQ(reading.layout.time.form, TimeForm::Parts);
    EXPECT_EQ(reading.layout.time.hour.column.name, "HOUR");
    EXPECT_FALSE(reading.layout.time.hour.format);
    EXPECT_EQ(reading.layout.time.zoneName, "America/Boise");
    // The zone is looked up while the layout is read, so the test needs a tz database that knows
    // the name.
    EXPECT_NE(reading.layout.time.zone, nullptr);

    // A column may be given as a bare string, which sets its name and leaves the format empty,
    // even beside a date that has one.
    const std::string integerHour = edited(R"~(hour = { column = "Hour (PST)", format = "%H%M" })~", R"~(hour = "Hour")~");
    const LayoutReading dateAndHour = readLayoutText(integerHour, "hourly.toml");
    ASSERT_TRUE(dateAndHour.ok()) << faultLines(integerHour);
    EXPECT_EQ(dateAndHour.layout.time.form, TimeForm::DateAndHour);
    EXPECT_EQ(dateAndHour.layout.time.hour.column.name, "Hour");
    EXPECT_FALSE(dateAndHour.layout.time.hour.format);

    const std::string logger =
        edited(R"~(td = { column = "Dew Point (C)", unit = "C", flag = "qc" })~", R"~(ea = { column = "VP", unit = "kPa" })~");
    const LayoutReading vapour = readLayoutText(logger, "logger.toml");
    ASSERT_TRUE(vapour.ok()) << faultLines(logger);
    EXPECT_EQ(vapour.layout.columns.humidityKind, HumidityKind::VapourPressure);
    EXPECT_EQ(vapour.layout.columns.humidity.flag, FlagPlace::None);

    // The edit leaves [site] with stations as its one key, so the section is there but layout.site
    // stays empty and stationsFile is set instead.
    const std::string network = edited(R"~(name = "Thermal South"
latitude = 33.5957
longitude = -116.1581
elevation = -45.7
utc_offset = -8)~",
                                       "stations = \"cimis-stations.csv\"\n\n[station]\ncolumn = \"Stn Id\"");
    const LayoutReading stations = readLayoutText(network, "network.toml");
    ASSERT_TRUE(stations.ok()) << faultLines(network);
    EXPECT_FALSE(stations.layout.site);
    EXPECT_EQ(stations.layout.stationsFile, "cimis-stations.csv");
    EXPECT_EQ(stations.layout.stationColumn.name, "Stn Id");
}

TEST(LayoutFile, EveryFaultAtItsPlace) {
    const struct {
        std::string_view from;
        std::string_view to;
        std::string_view faults;
    } cases[] = {
        {"fill_hours = 2", "fill_hours = 2\nfill_days = 1",
         "cimis.toml:6:1: error: unknown key fill_days in [file]; its keys are header_rows, delimiter, missing, "
         "fill_hours\n"},
        {"header_rows = 1", "header_rows = \"1\"", "cimis.toml:2:15: error: header_rows in [file] must be a whole number\n"},
        {"header_rows = 1", "header_rows = 0", "cimis.toml:2:15: error: header_rows in [file] must be a whole number from 1 to 1000\n"},
        {"fill_hours = 2", "fill_hours = 25", "cimis.toml:5:14: error: fill_hours in [file] must be a whole number from 0 to 24\n"},
        {"delimiter = \",\"", "delimiter = \",,\"",
         "cimis.toml:3:13: error: delimiter in [file] must be one character, not a quote, a blank or a line end\n"},
        {"missing = [\"\", \"M\"", "missing = [1, \"M\"", "cimis.toml:4:12: error: missing in [file] must hold strings only\n"},
        {"latitude = 33.5957", "latitude = 93.5957", "cimis.toml:9:12: error: latitude in [site] must be from -90 to 90 degrees\n"},
        {"latitude = 33.5957\n", "", "cimis.toml:7:1: error: [site] has no latitude\n"},
        {"utc_offset = -8", "utc_offset = \"PST\"", "cimis.toml:12:14: error: utc_offset in [site] must be a number\n"},
        {"label = \"end\"", "label = \"ending\"",
         "cimis.toml:17:9: error: label in [time] must be \"end\" or \"start\", not \"ending\"\n"},
        {"clock = \"standard\"", "clock = \"utc\"",
         "cimis.toml:18:9: error: clock in [time] must be \"standard\" or \"local\", not \"utc\"\n"},
        {"clock = \"standard\"", "clock = \"local\"",
         "cimis.toml:18:9: error: clock = \"local\" needs zone in [time], as zone = \"America/Los_Angeles\"\n"},
        {"clock = \"standard\"", "clock = \"local\"\nzone = \"America/Thermal\"",
         "cimis.toml:19:8: error: zone America/Thermal is not in the tz database\n"},
        {"clock = \"standard\"", "zone = \"America/Los_Angeles\"",
         "cimis.toml:18:8: error: zone in [time] goes with clock = \"local\" only\n"},
        {"format = \"%H%M\"", "format = \"%H%q\"",
         "cimis.toml:16:42: error: format in [time] hour: unknown directive %q (the directives are %Y %m %d %H %M "
         "%S and %%)\n"},
        {"format = \"%m/%d/%Y\"", "format = \"%m/%d/%Y %H\"",
         "cimis.toml:15:36: error: format in [time] date must hold %Y, %m and %d and no time of day\n"},
        {"hour = { column = \"Hour (PST)\", format = \"%H%M\" }\n", "",
         "cimis.toml:14:1: error: [time] mixes or lacks time columns; the time comes from stamp; or date and hour; "
         "or year, month, day and hour\n"},
        {"unit = \"W/m2\"", "unit = \"W/m^2\"",
         "cimis.toml:21:44: error: unknown unit W/m^2 in [columns] rs; its units are W/m2, MJ/m2/h, kJ/m2/h, ly/h\n"},
        {"unit = \"m/s\"", "unit = \"mps\"",
         "cimis.toml:24:44: error: unknown unit mps in [columns] u; its units are m/s, km/h, mph, knots\n"},
        {"height = 2.0", "height = 0.0", "cimis.toml:24:60: error: height in [columns] u must be from 0.5 to 100 m\n"},
        {"t  = { column = \"Air Temp (C)\", unit = \"C\", flag = \"next\" }",
         "t  = { column = \"Air Temp (C)\", unit = \"C\", flag = \"next\" }\nrh = { column = \"Rel Hum (%)\", unit = \"%\" }",
         "cimis.toml:20:1: error: [columns] has more than one of td, rh and ea; give one\n"},
        {", unit = \"C\", flag = \"next\" }", ", flag = \"next\" }", "cimis.toml:22:6: error: [columns] t has no unit\n"},
        {"[columns]", "[columnz]",
         "cimis.toml:20:2: error: unknown key columnz in the layout; its keys are file, site, station, time, columns\n"
         "cimis.toml:1:1: error: the layout has no [columns]\n"},
        {"latitude = 33.5957", "latitude = ", "cimis.toml:9:12: error: Error while parsing key-value pair: expected value, saw '\\n'\n"},
    };
    // Comparing the whole text means that one mistake must not bring follow-up faults. Renaming
    // [columns] is the case with two, the unknown key and the section then lacking, in that order
    // although the second has the earlier place.
    for (const auto& c : cases) {
        // The new text names the case, since several cases change the same piece.
        SCOPED_TRACE(c.to);
        EXPECT_EQ(faultLines(edited(c.from, c.to)), c.faults);
    }
}

TEST(LayoutFile, NoTimeColumnsAndNoHumidity) {
    // With both lines gone no time column is left, which has its own message; taking away hour
    // alone, as in the cases above, counts as a mixture.
    const std::string text = edited(R"~(date = { column = "Date", format = "%m/%d/%Y" }
hour = { column = "Hour (PST)", format = "%H%M" }
)~",
                                    "");
    EXPECT_EQ(faultLines(edited(R"~(td = { column = "Dew Point (C)", unit = "C", flag = "qc" })~", "")),
              "cimis.toml:20:1: error: [columns] has no humidity: one of td (dew point), rh or ea\n");
    EXPECT_EQ(faultLines(text),
              "cimis.toml:14:1: error: [time] names no time columns; the time comes from stamp; or date and hour; or "
              "year, month, day and hour\n");
}

TEST(LayoutFile, AFileThatCannotBeRead) {
    const LayoutReading reading = readLayoutFile("/nonexistent/layout.toml");
    ASSERT_EQ(reading.faults.size(), 1u);
    // No line and column are printed, as there is no text to point into. The end is the system's
    // own message for a file that does not exist, so its wording belongs to the platform.
    EXPECT_EQ(layoutFaultLine("/nonexistent/layout.toml", reading.faults[0]),
              "/nonexistent/layout.toml: error: cannot read the layout: No such file or directory");
}

}  // namespace
}  // namespace kova
