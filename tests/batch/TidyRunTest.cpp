// kova run --tidy: one row for every report line, every number the stored
// single itself, also when a record stopped the run.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <sstream>

#include "BatchSupport.h"
#include "station/StationOutput.h"

namespace kova::test {
namespace {

// The engine's stored values of every hour and day, as bit patterns.
struct Stored final : StationOutput {
    // Each row holds its values in the order of the number columns of the tidy file, so that whole
    // tables can be compared at once. A change in the tidy columns needs the same change in the
    // lists below.
    std::vector<std::vector<std::uint32_t>> hours;
    std::vector<std::vector<std::uint32_t>> days;
    void hour(const HourRecord& record, std::string_view, std::string_view) override {
        std::vector<std::uint32_t> row;
        for (std::size_t slot : {HourRecord::Sta, HourRecord::Hr, HourRecord::Doy, HourRecord::Rs, HourRecord::T,
                                 HourRecord::U, HourRecord::Td, HourRecord::Rn, HourRecord::G, HourRecord::H,
                                 HourRecord::Le, HourRecord::Eto}) {
            // Bits are compared instead of floats because == takes 0 and -0 as equal and a NaN as
            // different from itself; here each stored value must come back exactly.
            row.push_back(std::bit_cast<std::uint32_t>(record.values[slot]));
        }
        hours.push_back(row);
    }
    void day(const DaySummary& s, std::string_view, std::string_view, float doy) override {
        std::vector<std::uint32_t> row;
        // The day of the year is passed beside the summary and not in it. It comes first because
        // it is the first number column of the daily file.
        for (float v : {doy, s.Rs, s.Tx, s.Tn, s.U2, s.Td, s.Rn, s.G, s.H, s.LE, s.ETo}) {
            row.push_back(std::bit_cast<std::uint32_t>(v));
        }
        days.push_back(row);
    }
};

// Runs the file in the test's own process. A record that stops the run leaves the rows stored up
// to then, which are the ones the tidy files must hold.
Stored storedValues(const std::filesystem::path& csv) {
    Stored stored;
    runInProcess(csv, stored);
    return stored;
}

// The number columns of a tidy file (those after `skip` text columns and the
// ones named by `texts`), as bit patterns; text fields hold no comma here.
std::vector<std::vector<std::uint32_t>> tidyNumbers(const std::string& content, std::vector<std::size_t> texts) {
    std::vector<std::vector<std::uint32_t>> rows;
    std::istringstream lines(content);
    std::string line;
    std::getline(lines, line);  // the header
    while (std::getline(lines, line)) {
        std::vector<std::uint32_t> row;
        std::size_t column = 0;
        std::istringstream fields(line);
        std::string field;
        while (std::getline(fields, field, ',')) {
            // The column number goes up for every field, skipped or not, so that the positions in
            // texts count from the start of the line.
            if (std::find(texts.begin(), texts.end(), column++) != texts.end()) continue;
            float value = 0;
            // The whole field must be used up by the number: a stray space, a unit or a "\r" at
            // the end of the line fails the check. Reading straight into a float gives the nearest
            // single, so the text must have enough digits to lead back to the same bits.
            const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
            EXPECT_TRUE(error == std::errc() && end == field.data() + field.size()) << field;
            row.push_back(std::bit_cast<std::uint32_t>(value));
        }
        rows.push_back(row);
    }
    return rows;
}

TEST(TidyRun, EveryRowHoldsTheStoredSinglesOfItsReportLine) {
    // In the stopped station, 50 good records come before one whose fifth field is 1e39, beyond
    // the largest single of about 3.4e38.
    const std::vector<std::pair<std::string, std::string>> stations = {
        {"plain", generatedStation(24 * 9 + 5, 31)},
        {"stopped", generatedStation(50, 32) + "1,7/16/2003,3,197,1e39,20,2,9\r\n"},
        {"cold", generatedStation(24 * 3, 33)},
    };
    TempDir dir;
    for (const auto& [name, csv] : stations) dir.write(name + ".csv", csv);
    const ProcessResult result = runBatch(dir.path(), {"--tidy", "--quiet", "--out", "out", "."});
    // The stopped station alone makes the status 1; the files of all three are compared below.
    EXPECT_EQ(result.exitStatus, 1);
    for (const auto& [name, csv] : stations) {
        SCOPED_TRACE(name);
        const Stored stored = storedValues(dir / (name + ".csv"));
        // The text columns are the name, the date and the time. They are at 0, 2 and 3 in the
        // hourly file, where the station number comes second, and at 0, 1 and 2 in the daily one.
        EXPECT_EQ(tidyNumbers(dir.read("out/" + name + "-hourly.csv"), {0, 2, 3}), stored.hours);
        EXPECT_EQ(tidyNumbers(dir.read("out/" + name + "-daily.csv"), {0, 1, 2}), stored.days);
        const std::string report = dir.read("out/" + name + ".hly");
        // The report has two lines ahead of its records, the station's header and the column
        // headings, so 50 stored hours go with 52 line ends.
        EXPECT_EQ(stored.hours.size() + 2, static_cast<std::size_t>(std::count(report.begin(), report.end(), '\n')));
    }
}

// Hour 24 is midnight and belongs to the next date: 12/31/1999 becomes 2000-01-01T00:00. The last
// record's date cannot be read, so its time field stays empty, and its byte 0x82 comes out as the
// UTF-8 bytes C3 A9.
TEST(TidyRun, DatesAndTimesAreThoseOfTheRecord) {
    TempDir dir;
    dir.write("d.csv", generatedStation(0, 1) +
                           "1,\"Nov 08, 2011\",24,312,0,10,1,2\r\n"
                           "1,12/31/1999,24,365,0,10,1,2\r\n"
                           "1,2004-02-29,13,60,100,10,1,2\r\n"
                           "1,day \x82,24,61,0,10,1,2\r\n");
    ASSERT_EQ(runBatch(dir.path(), {"--tidy", "--quiet", "d.csv"}).exitStatus, 0);
    const std::string hourly = dir.read("d-hourly.csv");
    EXPECT_NE(hourly.find("\"Nov 08, 2011\",2011-11-09T00:00,24,"), std::string::npos) << hourly;
    EXPECT_NE(hourly.find("12/31/1999,2000-01-01T00:00,"), std::string::npos) << hourly;
    EXPECT_NE(hourly.find("2004-02-29,2004-02-29T13:00,"), std::string::npos) << hourly;
    EXPECT_NE(hourly.find("day \xC3\xA9,,24,"), std::string::npos) << hourly;
    const std::string daily = dir.read("d-daily.csv");
    // The daily file gives the date of the day itself, 2011-11-08, where the hourly row for hour
    // 24 has already passed to the 9th. The date as read holds a comma and so is quoted.
    EXPECT_NE(daily.find("\"Nov 08, 2011\",2011-11-08,312,"), std::string::npos) << daily;
    EXPECT_NE(daily.find("day \xC3\xA9,,61,"), std::string::npos) << daily;
    // Every row begins with the file's base name; the numbers that count
    // are integers.
    for (const std::string& file : {hourly, daily}) {
        std::istringstream lines(file);
        std::string line;
        std::getline(lines, line);
        EXPECT_TRUE(line.starts_with("name,")) << line;
        while (std::getline(lines, line)) EXPECT_TRUE(line.starts_with("d,")) << line;
    }
    // The station, hour and day of the year are written without a decimal point, while a measured
    // value keeps one even when it is whole: 100 is written as 100.0.
    EXPECT_NE(hourly.find("d,1,2004-02-29,2004-02-29T13:00,13,60,100.0,"), std::string::npos) << hourly;
}

}  // namespace
}  // namespace kova::test
