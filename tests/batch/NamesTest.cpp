// kova run takes names as they are: what follows "--" is a weather file
// whatever it looks like, an empty name or one too long for its directory is
// refused, and the summary shows names as the file system holds them.
#include <gtest/gtest.h>

#include <filesystem>

#include "BatchSupport.h"

namespace kova::test {
namespace {

// A base name that makes NAME.csv the longest name a directory takes.
const std::string longBase(255 - 4, 'x');

TEST(Names, WhatTheCommandLineCannotMeanIsAUsageErrorTouchingNothing) {
    struct Case {
        std::vector<std::string> arguments;
        std::string problem;  // the first line of standard error
    };
    const Case cases[] = {
        {{"-j", "0", "a.csv"},
         "kova run: --jobs: must be a whole number of files from 1 up (more than 256 are run as 256): 0"},
        {{"-j", "-3", "a.csv"},
         "kova run: --jobs: must be a whole number of files from 1 up (more than 256 are run as 256): -3"},
        {{"--out", "", "a.csv"}, "kova run: --out: an empty name names no file"},
        {{"--summary", "", "a.csv"}, "kova run: --summary: an empty name names no file"},
        {{"--report", "", "a.csv"}, "kova run: --report: an empty name names no file"},
        {{"--"}, "kova run: no weather file given"},
        {{"--tidy", longBase + ".csv"},
         "kova run: " + longBase + "-hourly.csv (the hourly tidy file of " + longBase +
             ".csv) is a longer name than the 255 bytes its directory takes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.problem);
        TempDir dir;
        dir.write("a.csv", generatedStation(24, 1));
        dir.write(longBase + ".csv", generatedStation(24, 2));
        expectUsageErrorTouchingNothing(dir.path(), c.arguments, c.problem);
    }
}

// After "--" every argument is a weather file, also after one named before
// the mark; the longest name a directory takes gets its reports.
TEST(Names, ArgumentsAfterTheMarkAndTheLongestNamesAreWeatherFiles) {
    TempDir dir;
    dir.write("a.csv", generatedStation(24, 1));
    dir.write("-j.csv", generatedStation(48, 2));
    dir.write(longBase + ".csv", generatedStation(72, 3));
    const ProcessResult result = runBatch(dir.path(), {"--quiet", "a.csv", "--", "-j.csv", longBase + ".csv"});
    EXPECT_EQ(result.exitStatus, 0) << result.standardError;
    EXPECT_TRUE(dir.exists("-j.hly"));
    EXPECT_TRUE(dir.exists(longBase + ".hly"));
    EXPECT_TRUE(dir.exists(longBase + ".dly"));
    EXPECT_NE(result.standardOutput.find("\n-j.csv "), std::string::npos) << result.standardOutput;
}

// A UTF-8 name is shown as it is in the summary table (its columns as wide
// as their characters), the summary file, the page and the charts; control
// bytes of a name never reach the terminal as they are.
TEST(Names, AUtf8NameIsShownAsItIsAndAControlByteEscaped) {
    TempDir dir;
    dir.write("z\xC3\xBCrich.csv", generatedStation(48, 1));
    dir.write("ab.csv", generatedStation(24, 2));
    dir.write("s\x1b[2Jt.csv", generatedStation(24, 3));
    const ProcessResult result =
        runBatch(dir.path(), {"--quiet", "--plot", "--summary", "s.csv", "--report", "page.html", "--", "ab.csv",
                              "z\xC3\xBCrich.csv", "s\x1b[2Jt.csv"});
    EXPECT_EQ(result.exitStatus, 1);
    const std::string& table = result.standardOutput;
    EXPECT_NE(table.find("\nab.csv         ok "), std::string::npos) << table;
    EXPECT_NE(table.find("\nz\xC3\xBCrich.csv     ok "), std::string::npos) << table;
    EXPECT_NE(table.find("\ns\\x1B[2Jt.csv  error 64: Bad file name"), std::string::npos) << table;
    EXPECT_EQ(table.find('\x1b'), std::string::npos) << table;
    EXPECT_NE(dir.read("s.csv").find("\r\nz\xC3\xBCrich.csv,ok,"), std::string::npos) << dir.read("s.csv");
    const std::string page = dir.read("page.html");
    EXPECT_NE(page.find("<h3>z\xC3\xBCrich.csv</h3>"), std::string::npos);
    EXPECT_EQ(page.find("\xE2\x94\x9C"), std::string::npos) << "a PC glyph of the name's bytes";
    EXPECT_NE(dir.read("z\xC3\xBCrich-daily.svg").find("z\xC3\xBCrich"), std::string::npos);
    EXPECT_NE(dir.read("z\xC3\xBCrich-hourly.svg").find("Hourly ETo and energy balance, z\xC3\xBCrich"),
              std::string::npos);
}

}  // namespace
}  // namespace kova::test
