#include "check/StationCheck.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "CheckFiles.h"
#include "input/ChunkSizes.h"
#include "bench/input/WeatherGenerator.h"
#include "common/RunError.h"

namespace kova {
namespace {

using test::checkBytes;
using test::checkData;
using test::placesAndCodes;
using test::readWhole;
using Found = std::vector<std::string>;

// Each fixture holds one planted problem; some bring others with them, as
// the run would meet them (a record out of step ends the file early, a sun
// in the wrong place leaves Rs above its clear sky), and those are listed too.
TEST(StationCheckFixtures, EachPlantedProblemIsFoundWithItsCodeAtItsPlace) {
    struct Case {
        const char* file;
        Found found;
    };
    const Found latitudeRs = {"11:19 rs-above-clear-sky", "12:20 rs-above-clear-sky", "13:20 rs-above-clear-sky",
                              "14:20 rs-above-clear-sky", "15:20 rs-above-clear-sky", "16:20 rs-above-clear-sky",
                              "17:20 rs-above-clear-sky", "18:20 rs-above-clear-sky", "19:20 rs-above-clear-sky"};
    Found latitude = {"1:12 latitude-range"};
    latitude.insert(latitude.end(), latitudeRs.begin(), latitudeRs.end());
    const Case cases[] = {
        // Errors.
        {"items-per-line-seven", {"6:1 items-per-line", "26:3 ends-early"}},
        {"items-per-line-empty", {"3:1 day-open-at-end", "7:1 items-per-line", "27:31 ends-early"}},
        {"items-per-line-header", {"1:40 items-per-line"}},
        {"items-per-line-then-more",
         {"6:1 items-per-line", "10:19 missing-value", "15:13 hour-repeat", "21:33 td-above-t", "27:3 ends-early"}},
        {"unclosed-quote", {"3:1 day-open-at-end", "25:1 ends-early", "25:3 unclosed-quote"}},
        {"empty-last-line", {"27:1 empty-last-line"}},
        {"ends-early", {"3:1 day-open-at-end", "26:1 ends-early"}},
        {"too-long", {"11:23 too-long"}},
        {"number-overflow", {"8:19 number-overflow"}},
        {"type-mark", {"8:22 type-mark"}},
        {"above-atmosphere", {"1:25 above-atmosphere"}},
        {"hour-overflow", {"8:13 hour-overflow"}},
        {"day-overflow", {"8:15 day-overflow"}},
        {"temperature-pole", {"8:22 temperature-pole", "8:22 t-range", "8:33 td-above-t"}},
        {"model-error", {"8:1 model-error", "8:22 t-range"}},
        // Warnings.
        {"missing-value", {"4:19 missing-value"}},
        {"not-a-number", {"8:22 not-a-number"}},
        {"trailing-text", {"8:27 trailing-text"}},
        {"hour-not-whole", {"7:13 hour-not-whole"}},
        {"hour-range", {"26:13 hour-range"}},
        {"hour-gap", {"11:13 hour-gap", "25:13 day-length"}},
        {"hour-repeat", {"9:13 hour-repeat", "27:13 day-length"}},
        {"hour-back", {"10:13 hour-back", "10:19 rs-above-clear-sky", "11:13 hour-gap"}},
        {"day-number", {"15:16 day-number"}},
        {"date-mismatch", {"3:15 date-mismatch"}},
        {"day-open-at-end", {"3:1 day-open-at-end"}},
        {"ctrl-z", {"27:1 ctrl-z"}},
        {"nul-byte", {"4:33 nul-byte"}},
        {"mixed-line-ends", {"26:34 mixed-line-ends"}},
        {"rs-negative", {"4:19 rs-negative"}},
        {"rs-above-clear-sky", {"15:20 rs-above-clear-sky"}},
        {"rs-at-night", {"4:19 rs-at-night"}},
        {"t-range", {"17:24 t-range"}},
        {"td-above-t", {"8:31 td-above-t"}},
        {"u-range", {"8:27 u-range"}},
        {"flat-value", {"3:21 flat-value"}},
        {"latitude-range", latitude},
        {"longitude-range", {"1:18 longitude-range"}},
        {"meridian-range", {"1:30 meridian-range"}},
        {"longitude-meridian",
         {"1:18 longitude-meridian", "8:19 rs-above-clear-sky", "9:19 rs-at-night", "10:19 rs-at-night",
          "11:19 rs-at-night", "12:20 rs-at-night", "13:20 rs-at-night", "14:20 rs-at-night", "15:20 rs-at-night",
          "16:20 rs-above-clear-sky", "17:20 rs-above-clear-sky", "18:20 rs-above-clear-sky",
          "19:20 rs-above-clear-sky"}},
        {"elevation-range", {"1:25 elevation-range"}},
        // Notes.
        {"meridian-not-15", {"1:30 meridian-not-15"}},
        {"day-length", {"14:13 day-length"}},
        {"date-cut", {"3:1 day-open-at-end", "3:3 date-cut"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string bytes = readWhole(checkData / (std::string(c.file) + ".csv"));
        ASSERT_FALSE(bytes.empty());
        EXPECT_EQ(placesAndCodes(checkBytes(bytes)), c.found);
    }
}

// The places are an editor's: a LF alone in a file of CR LF ends a line for
// the editor though not for the run, and so does a CR inside quotes; the
// run's own line stays with each finding.
TEST(StationCheckFixtures, PlacesAreWhereAnEditorCountsTheLines) {
    const FileFindings findings = checkBytes(readWhole(checkData / "editor-lines.csv"));
    EXPECT_EQ(placesAndCodes(findings),
              (Found{"3:1 day-open-at-end", "4:30 mixed-line-ends", "6:30 not-a-number", "8:31 not-a-number"}));
    std::vector<std::uint64_t> runLines;
    for (const Finding& finding : findings.findings) runLines.push_back(finding.runLine);
    EXPECT_EQ(runLines, (std::vector<std::uint64_t>{3, 4, 5, 6}));
}

// After a line that puts the run out of step, the lines are still checked as
// they stand, and their findings say that the run reads them otherwise.
TEST(StationCheckFixtures, LinesAfterALineFaultAreCheckedAsTheyStand) {
    const FileFindings findings = checkBytes(readWhole(checkData / "items-per-line-then-more.csv"));
    ASSERT_EQ(findings.findings.size(), 5u);
    EXPECT_EQ(findings.findings[2].message,
              "hour 12 of day 195 comes twice: the run computes both and counts both in the day (this line as it "
              "stands; the run itself reads it out of step)");
    EXPECT_EQ(findings.warnings, 3u);
}

// Where the scanner's refills fall changes nothing the checker says.
TEST(StationCheckFixtures, FindTheSameWhateverChunksTheBytesArriveIn) {
    for (const auto& entry : std::filesystem::directory_iterator(checkData)) {
        const std::string bytes = readWhole(entry.path());
        const Found whole = placesAndCodes(checkBytes(bytes));
        for (const auto& plan : kova::testing::chunkPlans()) {
            SCOPED_TRACE(entry.path().filename().string() + ", " + plan.name);
            EXPECT_EQ(placesAndCodes(checkBytes(bytes, plan.sizes)), whole);
        }
    }
}

TEST(StationCheckClean, TheBundledExampleHasNoFinding) {
    const FileFindings findings = checkBytes(readWhole(std::filesystem::path(KOVA_SOURCE_DIR) / "examples/northfarm.csv"));
    EXPECT_EQ(placesAndCodes(findings), Found{});
    EXPECT_EQ(findings.errors + findings.warnings + findings.notes, 0u);
}

// The generator's stations are clean wherever they stand: both hemispheres,
// east and west, the tropics, a polar night and the midnight sun, a leap year.
TEST(StationCheckClean, GeneratedStationsHaveNoFinding) {
    struct Case {
        const char* name;
        double latitude, longitude, elevation, meridian;
        weathergen::CalendarDate start;
        std::size_t days;
    };
    const Case cases[] = {
        {"the example's site, a leap year", 42.55, 114.35, 1195, 105, {1, 1, 2004}, 366},
        {"southern, east of Greenwich", -33.9, -18.4, 40, -30, {6, 1, 2010}, 400},
        {"far east", 35.7, -139.7, 40, -135, {3, 1, 2011}, 365},
        {"tropical highland", 0.5, -36.8, 1800, -45, {1, 1, 2011}, 365},
        {"polar nights and days", 78.2, -15.6, 10, -15, {1, 1, 2011}, 730},
        {"on the polar circle", 66.6, 150, 100, 150, {1, 1, 2011}, 365},
        {"high mountain", 30.0, -90.0, 4500, -90, {7, 1, 2012}, 60},
    };
    std::uint64_t seed = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        weathergen::WeatherSettings settings;
        settings.records = c.days * 24;
        settings.start = c.start;
        settings.seed = ++seed;
        settings.latitude = c.latitude;
        settings.longitude = c.longitude;
        settings.elevation = c.elevation;
        settings.standardMeridian = c.meridian;
        const FileFindings findings = checkBytes(weathergen::generateWeather(settings));
        EXPECT_EQ(placesAndCodes(findings), Found{});
    }
}

// The same stations with a real sky: the hours of sunrise and sunset partly
// sunlit, broken cloud lifting Rs above the clear sky, a sensor's zero of a
// few W/m2 at night. Still nothing, and no clock found off.
TEST(StationCheckClean, GeneratedStationsUnderARealSkyHaveNoFinding) {
    struct Case {
        const char* name;
        double latitude, longitude, elevation, meridian;
        weathergen::CalendarDate start;
        std::size_t days;
    };
    const Case cases[] = {
        {"four years at the example's site", 42.55, 114.35, 1195, 105, {1, 1, 2011}, 4 * 365 + 1},
        {"coastal valley", 36.6, 121.5, 20, 120, {1, 1, 2014}, 365},
        {"southern, east of Greenwich", -33.9, -18.4, 40, -30, {6, 1, 2010}, 400},
        {"tropical highland", 0.5, -36.8, 1800, -45, {1, 1, 2011}, 365},
        {"polar nights and days", 78.2, -15.6, 10, -15, {1, 1, 2011}, 730},
        {"far from its meridian", 44.0, 119.0, 800, 105, {3, 1, 2012}, 300},
    };
    std::uint64_t seed = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        weathergen::WeatherSettings settings;
        settings.records = c.days * 24;
        settings.start = c.start;
        settings.seed = ++seed;
        settings.latitude = c.latitude;
        settings.longitude = c.longitude;
        settings.elevation = c.elevation;
        settings.standardMeridian = c.meridian;
        settings.realisticSky = true;
        EXPECT_EQ(placesAndCodes(checkBytes(weathergen::generateWeather(settings))), Found{});
    }
}

// Of each code the first 20 in line order are kept, the rest counted.
TEST(StationCheckBounds, KeepsTwentyOfACodeAndCountsTheRest) {
    std::string bytes = readWhole(std::filesystem::path(KOVA_SOURCE_DIR) / "examples/northfarm.csv");
    const std::size_t first = bytes.find("\r\n", bytes.find("\r\n") + 2) + 2;
    std::string records = bytes.substr(first);
    // Every U of the week's 168 records as 'n/a'.
    std::string marked;
    std::size_t at = 0;
    while (at < records.size()) {
        const std::size_t end = records.find("\r\n", at);
        std::string line = records.substr(at, end - at);
        const std::size_t lastComma = line.rfind(',');
        const std::size_t uComma = line.rfind(',', lastComma - 1);
        line = line.substr(0, uComma + 1) + "n/a" + line.substr(lastComma);
        marked += line + "\r\n";
        at = end + 2;
    }
    const FileFindings findings = checkBytes(bytes.substr(0, first) + marked);
    ASSERT_EQ(findings.findings.size(), 20u);
    EXPECT_EQ(findings.findings.front().place.line, 3u);
    EXPECT_EQ(findings.findings.back().place.line, 22u);
    EXPECT_EQ(findings.counts[static_cast<std::size_t>(FindingCode::NotANumber)], 168u);
    EXPECT_EQ(findings.omitted(FindingCode::NotANumber), 148u);
    EXPECT_EQ(findings.warnings, 168u);
}

// A source that fails part way is a finding where the reading stopped.
class FailingSource final : public ByteSource {
public:
    explicit FailingSource(std::string head) : head_(std::move(head)) {}
    std::size_t read(char* buffer, std::size_t capacity) override {
        if (given_) raiseError(ErrorNumber::DeviceIoError);
        given_ = true;
        const std::size_t count = std::min(capacity, head_.size());
        std::copy_n(head_.data(), count, buffer);
        return count;
    }

private:
    std::string head_;
    bool given_ = false;
};

TEST(StationCheckSources, AFileThatFailsToBeReadIsAnErrorWhereTheReadingStopped) {
    FailingSource source("North Farm,42.55,114.35,1195,105,0,0,0\r\nSta,CalDate,Hr,DOY,Rs,T,U,Td\r\n1,7/14/2003,1");
    const FileFindings findings = checkStation(source);
    ASSERT_EQ(findings.findings.size(), 1u);
    EXPECT_EQ(findings.findings[0].code, FindingCode::Unreadable);
    EXPECT_EQ(findings.findings[0].place, (Place{3, 13}));
    EXPECT_EQ(findings.findings[0].message, "the file cannot be read on from here: error 57 (Device I/O error)");
}

TEST(StationCheckSources, AFileThatCannotBeOpenedIsAnErrorOnItsFirstLine) {
    const FileFindings findings = checkStationFile((checkData / "no-such-station.csv").string());
    ASSERT_EQ(findings.findings.size(), 1u);
    EXPECT_EQ(findings.findings[0].code, FindingCode::Unreadable);
    EXPECT_EQ(findings.findings[0].message, "the file cannot be opened: error 53 (File not found)");
    EXPECT_EQ(findings.errors, 1u);
}

// The NUL bytes are counted over the whole data, also where the reading
// stops short (at an item too long to read), however the bytes arrive.
TEST(StationCheckSources, NulBytesAreCountedOverTheWholeDataWhereverTheReadingStops) {
    std::string bytes = "N,42.55,114.35,1195,105,0,0,0\r\n";
    bytes += std::string("\0", 1) + std::string(40000, 'x') + std::string("\0\0", 2) + "\r\n";
    for (const auto& plan : kova::testing::chunkPlans()) {
        SCOPED_TRACE(plan.name);
        const FileFindings findings = checkBytes(bytes, plan.sizes);
        EXPECT_EQ(placesAndCodes(findings), (Found{"2:1 nul-byte", "2:2 too-long"}));
        ASSERT_FALSE(findings.findings.empty());
        EXPECT_EQ(findings.findings[0].message, "a NUL byte here, 3 in the data in all: the run drops every one");
    }
}

// The horizon angle decides which hours the run takes as night, and so
// whether the ratio of Rs to the clear sky is computed at all.
TEST(StationCheckOptions, AnHoursClearSkyDoesNotHangOnTheHorizonAngle) {
    std::string bytes = readWhole(checkData / "rs-above-clear-sky.csv");
    EXPECT_EQ(placesAndCodes(checkBytes(bytes, {}, CheckOptions{1.0f})), Found{"15:20 rs-above-clear-sky"});
    EXPECT_EQ(placesAndCodes(checkBytes(bytes, {}, CheckOptions{89.0f})), Found{"15:20 rs-above-clear-sky"});
}

// The file with its hour's Rs replaced.
std::string withRs(std::string bytes, int hour, std::string_view rs) {
    const std::string key = "," + std::to_string(hour) + ",195,";
    const std::size_t at = bytes.find(key) + key.size();
    return bytes.replace(at, bytes.find(',', at) - at, rs);
}

// The hours of sunrise and sunset hold Rs against the clear sky of their
// sunlit part only, with room for the low sun; broken cloud may lift Rs a
// fifth above the clear sky; a sensor's zero and the twilight give a few W/m2
// at night. None of it is a fault.
TEST(StationCheckClearSky, SunriseSunsetBrokenCloudAndASensorsZeroAreFine) {
    const std::string bytes = readWhole(checkData / "low-sun.csv");
    EXPECT_EQ(placesAndCodes(checkBytes(bytes)), Found{});
    struct Case {
        int hour;
        const char* rs;
        Found found;
    };
    const Case cases[] = {
        // Hour 21 ends 10 minutes after sunset: 1.6 W/m2 of clear sky.
        {21, "21", {}},
        {21, "22", {"23:20 rs-above-clear-sky"}},
        // Hour 6 begins 15 minutes before sunrise: 43.6 W/m2.
        {6, "72", {}},
        {6, "73", {"8:19 rs-above-clear-sky"}},
        // The sun is 24.9 degrees below the horizon.
        {2, "10", {}},
        {2, "10.5", {"4:19 rs-at-night"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.hour) + ": " + c.rs);
        EXPECT_EQ(placesAndCodes(checkBytes(withRs(bytes, c.hour, c.rs))), c.found);
    }
    const FileFindings findings = checkBytes(withRs(bytes, 6, "80"));
    ASSERT_EQ(findings.findings.size(), 1u);
    EXPECT_EQ(findings.findings[0].message,
              "Rs 80 W/m2 is above 1.2 x the clear-sky radiation of the hour at the site, 44 W/m2, and 20 W/m2 more: "
              "the hours, the longitude or the sensor are wrong");
}

// A generated station from 5/1/2012, 60 days, with U of 40 to 49 m/s on the
// days from `fromDay` to `toDay` (counted from 0).
std::string stationWithBadWind(int fromDay, int toDay) {
    weathergen::WeatherSettings settings;
    settings.records = 60 * 24;
    settings.start = {5, 1, 2012};
    const std::string bytes = weathergen::generateWeather(settings);
    std::string out;
    std::size_t at = 0;
    for (int line = 1; at < bytes.size(); ++line) {
        const std::size_t end = bytes.find("\r\n", at) + 2;
        std::string text = bytes.substr(at, end - at);
        const int day = (line - 3) / 24;
        if (line >= 3 && day >= fromDay && day <= toDay) {
            const std::size_t lastComma = text.rfind(',');
            const std::size_t uComma = text.rfind(',', lastComma - 1);
            text = text.substr(0, uComma + 1) + std::to_string(40 + line % 10) + text.substr(lastComma);
        }
        out += text;
        at = end;
    }
    return out;
}

// A fault on the hours of many days in a row is one finding at its first
// line that names the period; on one or two days, a finding for each hour.
TEST(StationCheckPeriods, AFaultOverDaysIsOneFindingNamingThePeriod) {
    const FileFindings findings = checkBytes(stationWithBadWind(2, 39));
    ASSERT_EQ(placesAndCodes(findings), Found{"51:25 u-range"});
    const Finding& period = findings.findings[0];
    EXPECT_EQ(period.message,
              "U outside 0 to 30 m/s on 38 days from 5/3/2012 to 6/9/2012, 912 hours to line 962; the first here: "
              "U 41 m/s is outside 0 to 30 m/s");
    ASSERT_TRUE(period.period.has_value());
    EXPECT_EQ(period.period->lastLine, 962u);
    EXPECT_EQ(period.period->days, 38u);
    EXPECT_EQ(findings.warnings, 1u);

    const FileFindings twoDays = checkBytes(stationWithBadWind(2, 3));
    EXPECT_EQ(twoDays.counts[static_cast<std::size_t>(FindingCode::URange)], 48u);
    ASSERT_FALSE(twoDays.findings.empty());
    EXPECT_FALSE(twoDays.findings[0].period.has_value());
}

// The findings of one code.
std::vector<Finding> findingsOf(const FileFindings& findings, FindingCode code) {
    std::vector<Finding> out;
    for (const Finding& finding : findings.findings) {
        if (finding.code == code) out.push_back(finding);
    }
    return out;
}

// A logger clock that is off for weeks is one finding, with its offset and
// its dates, at its first line; one that keeps daylight-saving time is named
// so; at half an hour off (or less) no day's estimate moves far enough.
TEST(StationCheckClock, AClockOffForWeeksIsOneFindingWithItsOffsetAndDates) {
    struct Case {
        const char* name;
        double shift;
        int from, days;
        bool daylight;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {"an hour late for 125 days", 1.0, 99, 125, false,
         {"the clock runs 1 h late from 4/9/2014 to 8/11/2014, 125 days (Rs centre 1.0 h after solar noon): the "
          "run's sun is 1 h off on these days"}},
        {"an hour late for 30 days", 1.0, 150, 30, false,
         {"the clock runs 1 h late from 5/30/2014 to 6/28/2014, 30 days (Rs centre 1.0 h after solar noon): the "
          "run's sun is 1 h off on these days"}},
        {"two hours early for 20 days", -2.0, 300, 20, false,
         {"the clock runs 2 h early from 10/27/2014 to 11/15/2014, 20 days (Rs centre 2.0 h before solar noon): "
          "the run's sun is 2 h off on these days"}},
        {"daylight time", 0.0, 0, 0, true,
         {"the clock keeps daylight-saving time from 3/9/2014 to 11/1/2014, 238 days (Rs centre 1.0 h after solar "
          "noon): the run takes its hours as standard time, 1 h late"}},
        {"a quarter hour late all year", 0.25, 1, 365, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        weathergen::WeatherSettings settings;
        settings.records = 365 * 24;
        settings.start = {1, 1, 2014};
        settings.seed = 5;
        settings.realisticSky = true;
        settings.clockShiftHours = c.shift;
        settings.shiftFromDay = c.from;
        settings.shiftDays = c.days;
        settings.daylightClock = c.daylight;
        const FileFindings findings = checkBytes(weathergen::generateWeather(settings));
        std::vector<std::string> messages;
        for (const Finding& finding : findingsOf(findings, FindingCode::ClockOffset)) {
            messages.push_back(finding.message);
            // At the first hour of the period's first day.
            EXPECT_EQ((finding.place.line - 3) % 24, 0u);
            ASSERT_TRUE(finding.period.has_value());
            EXPECT_EQ(finding.period->lastLine - finding.place.line + 1, finding.period->days * 24);
        }
        EXPECT_EQ(messages, c.messages);
    }
}

// A record whose model raises part way is still compared with what the
// stages before the raising one found: the sun, once the radiation balance
// raises; the clear-sky radiation, once the hourly ETo does.
TEST(StationCheckModel, AnHourThatRaisesKeepsWhatItsEarlierStagesFound) {
    struct Case {
        const char* record;
        Found found;
    };
    const Case cases[] = {
        {"1,7/14/2003,2,195,300,-237.3,1.1,6.8",
         {"3:1 day-open-at-end", "3:19 rs-at-night", "3:23 temperature-pole", "3:23 t-range", "3:34 td-above-t"}},
        {"1,7/14/2003,7,195,1200,18,-3e38,6.9",
         {"3:1 model-error", "3:1 day-open-at-end", "3:19 rs-above-clear-sky", "3:27 u-range"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        const std::string bytes = "North Farm,42.55,114.35,1195,105,0,0,0\r\nSta,CalDate,Hr,DOY,Rs,T,U,Td\r\n" +
                                  std::string(c.record) + "\r\n";
        const FileFindings findings = checkBytes(bytes);
        EXPECT_EQ(placesAndCodes(findings), c.found);
    }
}

}  // namespace
}  // namespace kova
