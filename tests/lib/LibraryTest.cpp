// The library's public calls, through its installed headers only: the horizon
// rule, the site header, one file run to its reports or computed to its
// values, the station files of a command line, and the errors of each.
#include "kova/kova.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "support/TempDir.h"

namespace kova {
namespace {

using test::TempDir;

// Read while the program starts, before any test runs.
const std::string exampleStation = test::readFile(std::string(KOVA_EXAMPLES) + "/northfarm.csv");
// Everything before the first record: the site line and the heading line. It is built from
// exampleStation and so has to be defined after it.
const std::string header = exampleStation.substr(0, exampleStation.find("1,7/14/2003"));

// The example's first `count` records.
std::string exampleRecords(std::size_t count) {
    // Moves past one CRLF per record, so the result ends in a line end and another record can be
    // appended directly. `count` must not exceed the records of the example, which are 168.
    std::size_t at = header.size();
    for (std::size_t line = 0; line < count; ++line) at = exampleStation.find("\r\n", at) + 2;
    return exampleStation.substr(header.size(), at - header.size());
}

// The files a directory holds, by name.
std::vector<std::string> namesIn(const TempDir& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        names.push_back(entry.path().filename().string());
    }
    // directory_iterator gives no fixed order, and the tests compare whole lists.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(HorizonAngle, TakesTheShortestTextOfTheNumberByTheCommandsRule) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double infinity = std::numeric_limits<double>::infinity();
    struct Case {
        double degrees;
        std::optional<float> angle;  // none: BadArgument
    };
    // The range of 1 to 89 is tested on the value after it has become a single. Singles near 89
    // lie about 0.0000076 apart, so 89.00000001 turns into 89 and passes, while 89.01 stays above
    // and is refused.
    const Case cases[] = {
        {15.0, 15.0f},
        {1.0, 1.0f},
        {89.0, 89.0f},
        {22.3, 22.3f},
        {45.125, 45.125f},
        // The text reads as a single of 89 or of 1, which the command takes.
        {89.00000001, 89.0f},
        {0.99999999999, 1.0f},
        {0.999, std::nullopt},
        {89.01, std::nullopt},
        {0.0, std::nullopt},
        {-15.0, std::nullopt},
        {90.0, std::nullopt},
        {1e-300, std::nullopt},
        {nan, std::nullopt},
        {infinity, std::nullopt},
        {-infinity, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        if (c.angle) {
            EXPECT_EQ(horizonAngle(c.degrees), *c.angle);
        } else {
            EXPECT_THROW(horizonAngle(c.degrees), BadArgument);
        }
    }
}

TEST(PcText, ShowsEveryByteByItsGlyph) {
    struct Case {
        std::string pcText;
        std::u32string unicode;
        std::string utf8;
    };
    // The hex escape in "J\x81l" ends before the l because l is no hex digit; a following letter
    // from a to f would be drawn into it. The text with the zero byte needs its length given, or
    // it would end at the a. Control bytes come out as the symbols of the PC character set, and
    // the zero byte as a blank.
    const Case cases[] = {
        {"7/14/2003", U"7/14/2003", "7/14/2003"},
        {"14 J\x81l 2003", U"14 Jül 2003", "14 Jül 2003"},
        {"\x8e\xe1\xf8\xff", U"Äß°\u00A0", "Äß°\u00A0"},
        {std::string("a\0b", 3), U"a b", "a b"},
        {"\t\r\n\x1b\x7f", U"○♪◙←⌂", "○♪◙←⌂"},
        {"", U"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(pcTextToUnicode(c.pcText), c.unicode);
        EXPECT_EQ(pcTextToUtf8(c.pcText), c.utf8);
    }
}

TEST(ReadSite, GivesTheHeaderAsTheRunReadsIt) {
    const StationSite site = readSite(std::string(KOVA_EXAMPLES) + "/northfarm.csv");
    EXPECT_EQ(site.name, "North Farm");
    // The fields are singles, so exact comparison with f literals holds; against the double 42.55
    // it would fail.
    EXPECT_EQ(site.latitude, 42.55f);
    EXPECT_EQ(site.longitude, 114.35f);
    EXPECT_EQ(site.elevation, 1195.0f);
    EXPECT_EQ(site.meridian, 105.0f);
}

TEST(ReadSite, AHeaderThatCannotBeReadIsAFailureAtItsItem) {
    struct Case {
        const char* name;
        std::string content;
        int number;
        std::uint64_t line;
        const char* field;
        const char* text;
    };
    const Case cases[] = {
        {"an empty file", "", 62, 1, "name", ""},
        {"a number beyond the single range", "X,1e39,114.35,1195,105,0,0,0\r\n", 6, 1, "latitude", "1e39"},
        {"a failing type mark", "X,42.55,114.35%,1195,105,0,0,0\r\n", 13, 1, "longitude", "114.35%"},
        {"a header cut short", "X,42.55,114.35\r\n", 62, 2, "elevation", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        dir.write("st.csv", c.content);
        try {
            (void)readSite(dir.file("st.csv"));
            ADD_FAILURE() << "no failure";
        } catch (const StationFailure& failure) {
            const StationError& error = failure.error();
            EXPECT_EQ(error.number, c.number);
            EXPECT_EQ(error.line, c.line);
            // The header comes before the first record, hence record 0.
            EXPECT_EQ(error.record, 0u);
            EXPECT_EQ(error.field, c.field);
            EXPECT_EQ(error.text, c.text);
            EXPECT_EQ(error.file, dir.file("st.csv"));
            // The run meets the same error at the same place.
            const std::optional<StationError> run = computeFile(dir.file("st.csv")).error;
            ASSERT_TRUE(run);
            // `doing` takes part in the comparison, so readSite and computeFile must also describe
            // the step in the same words.
            EXPECT_EQ(std::tie(run->number, run->doing, run->line, run->record, run->field, run->text),
                      std::tie(error.number, error.doing, error.line, error.record, error.field, error.text));
        }
    }
    TempDir dir;
    std::filesystem::create_directory(dir / "st.csv");
    try {
        (void)readSite(dir.file("st.csv"));
        ADD_FAILURE() << "no failure for a directory";
    } catch (const StationFailure& failure) {
        EXPECT_EQ(failure.error().number, 75);
        EXPECT_EQ(failure.error().line, 0u);
        // computeFile hands the error back in its values, where readSite throws it.
        EXPECT_EQ(failure.error().doing, computeFile(dir.file("st.csv")).error->doing);
    }
    EXPECT_THROW((void)readSite(dir.file("none.csv")), FileMissing);
}

TEST(RunFile, WritesTheReportsAndGivesTheSummaryRow) {
    TempDir dir;
    dir.write("northfarm.csv", exampleStation);
    const RunSummary summary = runFile(dir.file("northfarm.csv"));
    EXPECT_EQ(summary.file, dir.file("northfarm.csv"));
    EXPECT_EQ(summary.outcome, "ok");
    EXPECT_FALSE(summary.failed());
    // Seven days of 24 hours.
    EXPECT_EQ(summary.records, 168u);
    EXPECT_EQ(summary.days, 7u);
    EXPECT_EQ(summary.firstDate, "7/14/2003");
    EXPECT_EQ(summary.lastDate, "7/20/2003");
    // Without an outDir both reports land beside the station file, under its name.
    EXPECT_EQ(namesIn(dir), (std::vector<std::string>{"northfarm.csv", "northfarm.dly", "northfarm.hly"}));

    // The summary's ETo is the written days' stored ETo, summed as the run sums it.
    const StationValues values = computeFile(dir.file("northfarm.csv"));
    // Summed in long double over the stored singles, in the order of the days. The comparison
    // below is exact, so another order or a narrower type could miss it by a last digit.
    long double sum = 0;
    for (const StationDay& day : values.days) sum += static_cast<long double>(day.eto);
    EXPECT_EQ(summary.eto, sum);

    RunOptions options;
    // Neither of the two levels exists yet; the run has to create both.
    options.outDir = dir.file("out/deeper");
    options.horizon = 20.0;
    EXPECT_EQ(runFile(dir.file("northfarm.csv"), options).records, 168u);
    EXPECT_TRUE(dir.exists("out/deeper/northfarm.hly"));
    EXPECT_TRUE(dir.exists("out/deeper/northfarm.dly"));
}

TEST(RunFile, WhatItDoesNotTakeTouchesNothing) {
    struct Case {
        const char* name;
        const char* path;
        double horizon;
        bool tidy;
        bool plot;
        enum { Missing, Bad } raises;
    };
    // The path of the last case is a directory whose name ends in .csv and which holds a proper
    // station file. It must be refused as an argument, not run as a batch.
    const Case cases[] = {
        {"no such file", "none.csv", 15.0, false, false, Case::Missing},
        {"a horizon of 0", "st.csv", 0.0, false, false, Case::Bad},
        {"a horizon of 90", "st.csv", 90.0, false, false, Case::Bad},
        {"a name without .csv", "st.txt", 15.0, false, false, Case::Bad},
        {"a directory", "stations.csv", 15.0, false, false, Case::Bad},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        dir.write("st.csv", exampleStation);
        dir.write("st.txt", exampleStation);
        std::filesystem::create_directory(dir / "stations.csv");
        dir.write("stations.csv/a.csv", exampleStation);
        // Taken after the setup, so any report or directory a refused run leaves behind shows up
        // as a difference.
        const std::vector<std::string> before = namesIn(dir);
        const std::string path = dir.file(c.path);
        RunOptions options;
        options.horizon = c.horizon;
        options.tidy = c.tidy;
        options.plot = c.plot;
        switch (c.raises) {
        case Case::Missing: EXPECT_THROW(runFile(path, options), FileMissing); break;
        case Case::Bad: EXPECT_THROW(runFile(path, options), BadArgument); break;
        }
        EXPECT_EQ(namesIn(dir), before);
        // namesIn lists the top level only, so the inside of the directory needs a check of its
        // own.
        EXPECT_FALSE(dir.exists("stations.csv/a.hly"));
    }
}

TEST(ComputeFile, KeepsEveryHourAndDayAndWritesNothing) {
    TempDir dir;
    dir.write("northfarm.csv", exampleStation);
    const StationValues values = computeFile(dir.file("northfarm.csv"));
    // Unlike runFile, no .hly or .dly may appear.
    EXPECT_EQ(namesIn(dir), std::vector<std::string>{"northfarm.csv"});
    ASSERT_TRUE(values.site);
    EXPECT_EQ(values.site->name, "North Farm");
    EXPECT_FALSE(values.error);
    ASSERT_EQ(values.hours.size(), 168u);
    ASSERT_EQ(values.days.size(), 7u);
    EXPECT_EQ(values.dates, (std::vector<std::string>{"7/14/2003", "7/15/2003", "7/16/2003", "7/17/2003",
                                                      "7/18/2003", "7/19/2003", "7/20/2003"}));
    for (std::size_t i = 0; i < values.hours.size(); ++i) {
        SCOPED_TRACE(i);
        const StationHour& hour = values.hours[i];
        // The date is a position in values.dates, not a text; 24 hours share one entry.
        EXPECT_EQ(hour.date, i / 24);
        EXPECT_EQ(hour.station, 1.0f);
        EXPECT_EQ(hour.hour, static_cast<float>(i % 24 + 1));
        EXPECT_EQ(hour.doy, static_cast<float>(195 + i / 24));
        // The sensible heat flux is what the net radiation leaves (Rn - G - LE).
        EXPECT_EQ(hour.h, static_cast<float>(static_cast<long double>(hour.rn) - hour.g - hour.le));
    }
    // The first record as the file gives it.
    EXPECT_EQ(values.hours[0].rs, 0.0f);
    EXPECT_EQ(values.hours[0].t, 21.3f);
    EXPECT_EQ(values.hours[0].u, 1.1f);
    EXPECT_EQ(values.hours[0].td, 6.7f);
    for (std::size_t d = 0; d < values.days.size(); ++d) {
        SCOPED_TRACE(d);
        const StationDay& day = values.days[d];
        EXPECT_EQ(day.date, d);
        EXPECT_EQ(day.doy, static_cast<float>(195 + d));
        // Start values beyond the temperatures of the example, so that the first hour of the day
        // replaces both.
        float tx = -100.0f;
        float tn = 100.0f;
        // Hours are stored without gaps, so day d owns the positions 24 * d to 24 * d + 23.
        for (std::size_t h = 24 * d; h < 24 * d + 24; ++h) {
            tx = std::max(tx, values.hours[h].t);
            tn = std::min(tn, values.hours[h].t);
        }
        EXPECT_EQ(day.tx, tx);
        EXPECT_EQ(day.tn, tn);
    }
}

TEST(ComputeFile, AnErrorEndsTheValuesWhereTheReportsEnd) {
    // `hours` and `days` are what was finished before the error. `site` tells whether the header
    // could be read, which fails here just for the empty file.
    struct Case {
        const char* name;
        std::string content;
        std::size_t hours, days;
        bool site;
        StationError error;
    };
    const Case cases[] = {
        {"an hour beyond 16 bits", header + exampleRecords(30) + "1,7/15/2003,40000,196,0,18,1,8\r\n" + exampleRecords(3),
         30, 1, true, {6, "Overflow", "computing", "", 33, 31, "Hr", "40000"}},
        {"a failing type mark", header + exampleRecords(2) + "1,7/14/2003,3,195,45.5%,18,1,8\r\n",
         2, 0, true, {13, "Type mismatch", "reading", "", 5, 3, "Rs", "45.5%"}},
        {"an empty last line", header + exampleRecords(24) + "\r\n", 24, 1, true,
         {62, "Input past end of file", "reading", "", 27, 25, "CalDate", ""}},
        {"no heading line", header.substr(0, header.find("\r\n") + 2), 0, 0, true,
         {62, "Input past end of file", "skipping the heading line", "", 2, 0, "", ""}},
        {"an elevation above the atmosphere", "X,42.55,114.35,50000,105,0,0,0\r\n" + exampleRecords(3), 0, 0, true,
         {5, "Illegal function call", "deriving the site values", "", 1, 0, "elevation", ""}},
        {"an empty file", "", 0, 0, false, {62, "Input past end of file", "reading the header", "", 1, 0, "name", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        dir.write("st.csv", c.content);
        const StationValues values = computeFile(dir.file("st.csv"));
        EXPECT_EQ(values.hours.size(), c.hours);
        EXPECT_EQ(values.days.size(), c.days);
        EXPECT_EQ(values.site.has_value(), c.site);
        // Ends the test if there is no error, since the next line dereferences it.
        ASSERT_TRUE(values.error);
        const StationError& error = *values.error;
        EXPECT_EQ(error.number, c.error.number);
        EXPECT_EQ(error.message, c.error.message);
        EXPECT_EQ(error.doing, c.error.doing);
        // The table leaves the file empty because each case gets a new directory; the path is
        // known only here.
        EXPECT_EQ(error.file, dir.file("st.csv"));
        EXPECT_EQ(error.line, c.error.line);
        EXPECT_EQ(error.record, c.error.record);
        EXPECT_EQ(error.field, c.error.field);
        EXPECT_EQ(error.text, c.error.text);
        // An error leaves no partial reports either.
        EXPECT_EQ(namesIn(dir), std::vector<std::string>{"st.csv"});
    }
}

TEST(ComputeFile, AMissingFileOrABadHorizonIsRaisedBeforeAnyRead) {
    TempDir dir;
    EXPECT_THROW(computeFile(dir.file("none.csv")), FileMissing);
    // A missing directory counts as a missing file, with no error of its own.
    EXPECT_THROW(computeFile(dir.file("none/st.csv")), FileMissing);
    dir.write("st.csv", exampleStation);
    // The file is there and good, so the horizon alone is the cause.
    EXPECT_THROW(computeFile(dir.file("st.csv"), 95.0), BadArgument);
    try {
        (void)computeFile(dir.file("gone.csv"));
    } catch (const FileMissing& missing) {
        // The exception carries the path as the caller wrote it.
        EXPECT_EQ(missing.path(), dir.file("gone.csv"));
    }
}

TEST(StationFiles, NameTheFilesAsTheBatchCommandTakesThem) {
    TempDir dir;
    // The suffix counts in capitals too. Within a directory, the hidden file and the one with
    // another suffix are passed over silently.
    for (const char* name : {"b.csv", "A.CSV", ".hidden.csv", "notes.txt"}) dir.write(name, exampleStation);
    std::filesystem::create_directory(dir / "empty");
    EXPECT_EQ(stationFiles({dir.path().string()}), (std::vector<std::string>{dir.file("A.CSV"), dir.file("b.csv")}));
    // b.csv is named directly and found again through its directory. It is listed once, at the
    // place where it came first.
    EXPECT_EQ(stationFiles({dir.file("b.csv"), dir.path().string()}),
              (std::vector<std::string>{dir.file("b.csv"), dir.file("A.CSV")}));
    EXPECT_THROW(stationFiles({dir.file("none.csv")}), FileMissing);
    // Named directly, a file with another suffix is an error, though the same file was skipped in
    // the directory above. A directory without stations and an empty list are refused as well, so
    // a returned list is not empty in these cases.
    EXPECT_THROW(stationFiles({dir.file("notes.txt")}), BadArgument);
    EXPECT_THROW(stationFiles({dir.file("empty")}), BadArgument);
    EXPECT_THROW(stationFiles({}), BadArgument);
}

}  // namespace
}  // namespace kova
