// The whole program with its answers piped in and its screen text caught:
// the reports byte for byte, what the user is shown, and the exit status.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "RunFixture.h"

namespace kova::test {
namespace {

// The example's name, the default horizon angle, and the key that ends the run.
constexpr std::string_view exampleAnswers = "northfarm\r\n\r\nx";

// The error report's line, its address made steady.
std::string reportLine(const ProcessResult& result) {
    const auto lines = crlfLines(result.standardOutput);
    for (const auto& line : lines) {
        if (line.find(" of module KOVA     at address ") != std::string::npos) {
            return steadyAddresses(line);
        }
    }
    return "";
}

// A weather file: the example's header and heading line, then `records`.
std::string stationWith(std::string_view header, std::string_view records) {
    return std::string(header) + "Sta,CalDate,Hr,DOY,Rs,T,U,Td\r\n" + std::string(records);
}

constexpr std::string_view exampleHeader = "North Farm,42.55,114.35,1195,105,0,0,0\r\n";
constexpr std::string_view threeHours =
    "1,7/14/2003,12,195,883,27.7,2.4,7.6\r\n"
    "1,7/14/2003,13,195,897,29.6,2.9,8.0\r\n"
    "1,7/14/2003,14,195,886,31.3,2.9,8.2\r\n";

class PlainRun : public RunInDirectory {
protected:
    void putExample() { dir_.write("northfarm.csv", exampleStation()); }
    void putStation(std::string_view text) { dir_.write("station.csv", text); }
};

TEST_F(PlainRun, TheExampleGivesTheExpectedReportsAndScreenText) {
    putExample();
    const auto result = run(exampleAnswers);
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(dir_.read("northfarm.hly"), expectedFile("northfarm.hly"));
    EXPECT_EQ(dir_.read("northfarm.dly"), expectedFile("northfarm.dly"));
    EXPECT_EQ(steadyOutput(result), expectedFile("northfarm.screen"));
    EXPECT_EQ(result.standardError, "");
}

// A file whose lines end in LF alone, as most systems write them today, is
// read line by line like its CR LF twin.
TEST_F(PlainRun, AFileWithLfLineEndsGivesTheSameReportsAsItsCrLfTwin) {
    std::string lf = exampleStation();
    for (std::size_t at = lf.find('\r'); at != std::string::npos; at = lf.find('\r', at)) lf.erase(at, 1);
    dir_.write("northfarm.csv", lf);
    const auto result = run(exampleAnswers);
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(dir_.read("northfarm.hly"), expectedFile("northfarm.hly"));
    EXPECT_EQ(dir_.read("northfarm.dly"), expectedFile("northfarm.dly"));
}

TEST_F(PlainRun, NoWeatherFileStopsAfterThePathLineAndTouchesNothing) {
    const auto result = run("northfarm\r\n");
    EXPECT_EQ(result.exitStatus, 255);
    EXPECT_EQ(steadyAddresses(steadyOutput(result)),
              std::string(legend) + "\r\n<DIR>\r\n\r\n"
              "File not found in line 0 of module KOVA     at address XXXX:XXXX\r\n");
    EXPECT_TRUE(std::filesystem::is_empty(dir_.path()));
}

TEST_F(PlainRun, ABaseNameThatNamesNoFileTouchesNoReport) {
    putExample();
    dir_.write("other.hly", "kept\r\n");
    const auto result = run("other\r\n");
    EXPECT_EQ(result.exitStatus, 255);
    EXPECT_EQ(reportLine(result), "File not found in line 0 of module KOVA     at address XXXX:XXXX");
    EXPECT_EQ(dir_.read("other.hly"), "kept\r\n");
    EXPECT_FALSE(dir_.exists("other.dly"));
}

TEST_F(PlainRun, LongNamesAreFineAndOnlyWildcardsAndControlCharactersAreBadNames) {
    dir_.write("north farm, station 3 (2003).csv", exampleStation());
    const auto fine = run("\"north farm, station 3 (2003)\"\r\n\r\nx");
    EXPECT_EQ(fine.exitStatus, 0);
    EXPECT_EQ(dir_.read("north farm, station 3 (2003).dly"), [] {
        std::string expected = expectedFile("northfarm.dly");
        return " north farm, station 3 (2003)" + expected.substr(expected.find(",  42.55"));
    }());
    for (const auto* name : {"north*", "n?rth", "nor\x01th"}) {
        const auto result = run(std::string(name) + "\r\n");
        EXPECT_EQ(result.exitStatus, 255) << name;
        EXPECT_EQ(reportLine(result), "Bad file name in line 0 of module KOVA     at address XXXX:XXXX");
    }
}

// The example's reports as a run on BASE.csv writes them: the title line
// carries the base name.
std::string exampleReportFor(std::string_view baseName, std::string_view expected) {
    const std::string report = expectedFile(expected);
    return " " + std::string(baseName) + report.substr(report.find(",  42.55"));
}

TEST_F(PlainRun, TheCharactersThatAreNoWildcardsOrControlsMakeFineNames) {
    const std::string name = "a\"+:;<=>[]|b";
    dir_.write(name + ".csv", exampleStation());
    const auto result = run(name + "\r\n\r\nx");
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(dir_.read(name + ".dly"), exampleReportFor(name, "northfarm.dly"));
}

// An empty base name leaves ".csv": a name with nothing before its dot, even
// where a hidden file of that name exists. A name too long for the file
// system is a bad name too.
TEST_F(PlainRun, AnEmptyOrOverlongBaseNameIsABadFileNameAndTouchesNothing) {
    putExample();
    dir_.write(".csv", exampleStation());
    std::filesystem::create_directory(dir_ / "sub");
    dir_.write("sub/.csv", exampleStation());
    const std::string answers[] = {"", "   ", "\"\"", "sub/", std::string(252, 'n')};
    for (const std::string& answer : answers) {
        SCOPED_TRACE("answer \"" + answer + "\"");
        const auto result = run(answer + "\r\n\r\nx");
        EXPECT_EQ(result.exitStatus, 255);
        EXPECT_EQ(reportLine(result), "Bad file name in line 0 of module KOVA     at address XXXX:XXXX");
        EXPECT_FALSE(dir_.exists(".hly"));
        EXPECT_FALSE(dir_.exists(".dly"));
        EXPECT_FALSE(dir_.exists("sub/.hly"));
    }
}

// The listing shows NAME.CSV among the data files; typing NAME opens it when
// it is the only one of its kind, and the reports are NAME.hly and NAME.dly.
TEST_F(PlainRun, AWeatherFileListedInAnotherLetterCaseIsOpened) {
    dir_.write("UP.CSV", exampleStation());
    const auto result = run("UP\r\n\r\nx");
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(dir_.read("UP.hly"), exampleReportFor("UP", "northfarm.hly"));
    EXPECT_EQ(dir_.read("UP.dly"), exampleReportFor("UP", "northfarm.dly"));

    // With NAME.csv there, that is the file; with two others and none exact,
    // the name is not found.
    dir_.write("Mixed.Csv", exampleStation());
    dir_.write("Mixed.cSV", exampleStation());
    const auto twoOfThem = run("Mixed\r\n\r\nx");
    EXPECT_EQ(twoOfThem.exitStatus, 255);
    EXPECT_EQ(reportLine(twoOfThem), "File not found in line 0 of module KOVA     at address XXXX:XXXX");
    EXPECT_FALSE(dir_.exists("Mixed.hly"));
    dir_.write("Mixed.csv", stationWith(exampleHeader, threeHours));
    EXPECT_EQ(run("Mixed\r\n\r\nx").exitStatus, 0);
    EXPECT_EQ(crlfLines(dir_.read("Mixed.hly")).size(), 5u);
    // The base name keeps its case: "up" names no file.
    EXPECT_EQ(reportLine(run("up\r\n\r\nx")), "File not found in line 0 of module KOVA     at address XXXX:XXXX");
}

// Piped answers are read as keys: edited by the same keys as on the keyboard.
TEST_F(PlainRun, PipedAnswersAreEditedAsTypedOnTheKeyboard) {
    dir_.write("st.csv", exampleStation());
    struct Case {
        const char* what;
        std::string answers;
    };
    const Case cases[] = {
        {"Backspace", "sx\bt\r15\rx"},
        {"Tab", "st\t\r\r\nx"},
        {"Left and overtype", "sx\x1b[Dt\n15\nx"},
        {"Del and an arrow's bell", "sxt\x1b[D\x1b[D\x1b[3~\x1b[A\r\rx"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto result = run(c.answers);
        EXPECT_EQ(result.exitStatus, 0);
        EXPECT_EQ(dir_.read("st.hly"), exampleReportFor("st", "northfarm.hly"));
        EXPECT_NE(result.standardOutput.find("Filename w/o ext. (.csv):    st"), std::string::npos);
        std::filesystem::remove(dir_ / "st.hly");
    }
}

TEST_F(PlainRun, CtrlCInAPipedAnswerBreaksTheRunOff) {
    putExample();
    const auto result = run("ab\003\r15\rx");
    EXPECT_EQ(result.exitStatus, 0);
    const std::string out = steadyOutput(result);
    const std::string tail = "\r\n\r\nFilename w/o ext. (.csv):    ab*Break*";
    ASSERT_GE(out.size(), tail.size());
    EXPECT_EQ(out.substr(out.size() - tail.size()), tail);
    EXPECT_FALSE(dir_.exists("ab.hly"));
}

// An answer ends with its line end: input that ends inside it stops the run
// at that question, and a run stopped at the file name touches no file.
TEST_F(PlainRun, InputThatEndsInsideAnAnswerIsInputPastEndOfFileThere) {
    dir_.write("st.csv", exampleStation());
    dir_.write("st.hly", "kept\r\n");
    dir_.write("st.dly", "kept\r\n");
    const auto atName = run("st");
    EXPECT_EQ(atName.exitStatus, 255);
    EXPECT_EQ(reportLine(atName), "Input past end of file in line 0 of module KOVA     at address XXXX:XXXX");
    EXPECT_NE(atName.standardOutput.find("Filename w/o ext. (.csv):    st\r\n"), std::string::npos);
    EXPECT_EQ(dir_.read("st.hly"), "kept\r\n");
    EXPECT_EQ(dir_.read("st.dly"), "kept\r\n");

    // At the horizon question the reports are open and left empty.
    const auto atHorizon = run("st\r15");
    EXPECT_EQ(atHorizon.exitStatus, 255);
    EXPECT_EQ(reportLine(atHorizon), "Input past end of file in line 0 of module KOVA     at address XXXX:XXXX");
    EXPECT_EQ(dir_.read("st.hly"), "");
    EXPECT_EQ(dir_.read("st.dly"), "");
}

TEST_F(PlainRun, TheSameFailureAlwaysPrintsTheSameAddress) {
    const auto first = run("");
    const auto second = run("");
    putExample();
    const auto other = run("other\r\n");
    const std::string a = firstAddress(first.standardOutput);
    ASSERT_NE(a, "");
    EXPECT_EQ(firstAddress(second.standardOutput), a);
    EXPECT_NE(firstAddress(other.standardOutput), a);
}

// The horizon angle shows in the hourly report: the cloudiness of hours whose
// sun stands between two angles depends on it.
TEST_F(PlainRun, HorizonAnswersFollowTheHorizonRule) {
    putExample();
    const auto reportFor = [this](std::string_view answer) {
        const auto result = run("northfarm\r\n" + std::string(answer) + "\r\nx");
        EXPECT_EQ(result.exitStatus, 0) << answer;
        return dir_.read("northfarm.hly");
    };
    const std::string at15 = reportFor("15");
    const std::string at1 = reportFor("1");
    const std::string at45 = reportFor("45");
    const std::string at89 = reportFor("89");
    EXPECT_EQ(at15, expectedFile("northfarm.hly"));
    EXPECT_NE(at1, at15);
    EXPECT_NE(at45, at15);
    EXPECT_NE(at89, at15);
    EXPECT_NE(at45, at89);
    for (const auto* answer : {"", "0", "0.5", "89.5", "-10", "abc", "  15  "}) {
        EXPECT_EQ(reportFor(answer), at15) << "answer \"" << answer << "\"";
    }
    EXPECT_EQ(reportFor("89.000001"), at89);  // its nearest single is 89
    EXPECT_EQ(reportFor("0.99999999"), at1);  // and this one's is 1
    EXPECT_EQ(reportFor("45.0"), at45);
}

TEST_F(PlainRun, HorizonAnswersThatAreNoNumberStopTheRunAtStartUp) {
    putExample();
    const std::pair<std::string_view, std::string_view> table[] = {
        {"45.5%", "Type mismatch in line 0 of module KOVA     at address XXXX:XXXX"},
        {"1e39", "Overflow in line 0 of module KOVA     at address XXXX:XXXX"},
    };
    for (const auto& [answer, line] : table) {
        const auto result = run("northfarm\r\n" + std::string(answer) + "\r\n");
        EXPECT_EQ(result.exitStatus, 255) << answer;
        EXPECT_EQ(reportLine(result), line);
        EXPECT_EQ(dir_.read("northfarm.hly"), "");
        EXPECT_EQ(dir_.read("northfarm.dly"), "");
    }
}

TEST_F(PlainRun, AFileWithoutRecordsGivesReportsWithTheirHeadingsOnly) {
    putStation(stationWith(exampleHeader, ""));
    const auto result = run("station\r\n\r\nx");
    EXPECT_EQ(result.exitStatus, 0);
    const std::string title = " station,  42.55,  114.35,  1195,  105\r\n";
    EXPECT_EQ(dir_.read("station.hly"), title + std::string(legend) + "\r\n");
    EXPECT_EQ(dir_.read("station.dly"),
              title + "    CalDate, DOY,    Rs,    Tx,    Tn,    U2,    Td,    Rn,     G,     H,    LE,   ETo\r\n");
    const std::string out = result.standardOutput;
    const std::string tail = "nighttime calculations: \r\nPress any key to finish\r\n";
    ASSERT_GE(out.size(), tail.size());
    EXPECT_EQ(out.substr(out.size() - tail.size()), tail);
}

TEST_F(PlainRun, AnEmptyLastLineKeepsEveryRecordAndEndsWithTheRecordMessage) {
    dir_.write("northfarm.csv", exampleStation() + "\r\n");
    const auto result = run(exampleAnswers);
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(dir_.read("northfarm.hly"), expectedFile("northfarm.hly"));
    EXPECT_EQ(dir_.read("northfarm.dly"), expectedFile("northfarm.dly"));
    const std::string out = result.standardOutput;
    const std::string tail =
        "  7/20/200,201, 27.2, 30.7, 13.3,  1.9,  7.2, 15.2,  0.7, -1.0, 15.5,  6.4\r\n"
        "\r\nError in the last line. Fix and start over!\r\n";
    ASSERT_GE(out.size(), tail.size());
    EXPECT_EQ(out.substr(out.size() - tail.size()), tail);
    EXPECT_EQ(out.find("Press any key to finish"), std::string::npos);
}

TEST_F(PlainRun, AStationAboveTheAtmosphereStopsAtStartUp) {
    putStation(stationWith("High,42.55,114.35,45077,105,0,0,0\r\n", threeHours));
    const auto result = run("station\r\n\r\nx");
    EXPECT_EQ(result.exitStatus, 255);
    EXPECT_EQ(reportLine(result), "Illegal function call in line 0 of module KOVA     at address XXXX:XXXX");
    EXPECT_EQ(dir_.read("station.hly"), "");
    EXPECT_EQ(dir_.read("station.dly"), "");
}

TEST_F(PlainRun, AnHourBeyondSixteenBitsStopsInTheLoopAndKeepsTheLinesBefore) {
    putStation(stationWith(exampleHeader, std::string(threeHours) + "1,7/14/2003,40000,195,0,20,1,8\r\n"));
    const auto result = run("station\r\n\r\nx");
    EXPECT_EQ(result.exitStatus, 0);
    const auto lines = crlfLines(dir_.read("station.hly"));
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[4], "   1,  7/14/2003,  14, 195,  886,  31.3,   2.9,   8.2, 595.0,  59.5,  13.3, 522.2,  0.77");
    EXPECT_NE(result.standardOutput.find("\r\n\r\nError in the last line. Fix and start over!\r\n"),
              std::string::npos);
}

TEST_F(PlainRun, AReportThatIsADirectoryStopsAtStartUpWithTheHourlyReportEmpty) {
    putExample();
    std::filesystem::create_directory(dir_ / "northfarm.dly");
    const auto result = run(exampleAnswers);
    EXPECT_EQ(result.exitStatus, 255);
    EXPECT_EQ(reportLine(result), "Path/File access error in line 0 of module KOVA     at address XXXX:XXXX");
    EXPECT_EQ(dir_.read("northfarm.hly"), "");
}

TEST_F(PlainRun, AReadOnlyReportStopsAtStartUpAndStaysAsItWas) {
    if (const std::string why = whyNoPlainUserRun(); !why.empty()) GTEST_SKIP() << why;
    putExample();
    dir_.write("northfarm.hly", "an earlier run's report\r\n");
    ::chmod((dir_ / "northfarm.hly").c_str(), 0444);
    ::chmod(dir_.path().c_str(), 0777);
    const auto result = run(exampleAnswers, /*asPlainUser=*/true);
    EXPECT_EQ(result.exitStatus, 255);
    EXPECT_EQ(reportLine(result), "Path/File access error in line 0 of module KOVA     at address XXXX:XXXX");
    EXPECT_EQ(dir_.read("northfarm.hly"), "an earlier run's report\r\n");
    EXPECT_FALSE(dir_.exists("northfarm.dly"));
}

// The hourly report fills no disk block before the closing writes it out: the
// error comes at the closing, inside the trap, names the disk and the report,
// not the weather file, and ends with a failure status; the daily report is
// kept.
TEST_F(PlainRun, AFullDiskIsDiskFullAndTheOtherReportIsKept) {
    putExample();
    std::filesystem::create_symlink("/dev/full", dir_ / "northfarm.hly");
    const auto result = run("northfarm\r\n\r\nxy");
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_NE(result.standardOutput.find("Press any key to finish\r\n\r\nDisk full closing northfarm.hly\r\n"),
              std::string::npos);
    EXPECT_EQ(dir_.read("northfarm.dly"), expectedFile("northfarm.dly"));
}

TEST_F(PlainRun, AFullDiskInsideTheHandlerGetsTheErrorReport) {
    putExample();
    std::filesystem::create_symlink("/dev/full", dir_ / "northfarm.dly");
    dir_.write("northfarm.csv", exampleStation() + "\r\n");
    const auto result = run(std::string(exampleAnswers) + "y");
    EXPECT_EQ(result.exitStatus, 255);
    EXPECT_EQ(reportLine(result), "Disk full in line 5000 of module KOVA     at address XXXX:XXXX");
    EXPECT_EQ(dir_.read("northfarm.hly"), expectedFile("northfarm.hly"));
}

TEST_F(PlainRun, TheEndOfTheAnswersAtTheLastKeyIsAnErrorInTheClosingSteps) {
    putStation(stationWith(exampleHeader, ""));
    const auto result = run("station\r\n\r\n");
    EXPECT_EQ(result.exitStatus, 255);
    EXPECT_EQ(reportLine(result), "Input past end of file in line 4000 of module KOVA     at address XXXX:XXXX");
}

TEST_F(PlainRun, HelpAndVersionTouchNothing) {
    for (const auto* option : {"--help", "--version"}) {
        ProcessOptions options;
        options.argv = {kovaBinary, option};
        options.workingDirectory = dir_.path();
        const auto result = runProcess(options);
        EXPECT_EQ(result.exitStatus, 0);
        EXPECT_NE(result.standardOutput.find("kova"), std::string::npos);
    }
    ProcessOptions options;
    options.argv = {kovaBinary, "northfarm"};
    const auto refused = runProcess(options);
    EXPECT_EQ(refused.exitStatus, 2);
    EXPECT_EQ(refused.standardOutput, "");
    EXPECT_TRUE(std::filesystem::is_empty(dir_.path()));
}

// A first word that names no command is told as such, with where to look;
// an unknown option keeps the parser's own words.
TEST_F(PlainRun, AnUnknownCommandIsNamedAndTheHelpSuggested) {
    const struct {
        std::vector<std::string> args;
        std::string_view standardError;
    } cases[] = {
        {{"frobnicate"}, "kova: unknown command 'frobnicate'\nTry 'kova --help'.\n"},
        {{"frobnicate", "--jobs", "2"}, "kova: unknown command 'frobnicate'\nTry 'kova --help'.\n"},
        {{"ru\x1b[2J"}, "kova: unknown command 'ru\\x1B[2J'\nTry 'kova --help'.\n"},
        {{"--frobnicate"}, "kova: The following argument was not expected: --frobnicate\nTry 'kova --help'.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.front());
        ProcessOptions options;
        options.argv = {kovaBinary};
        options.argv.insert(options.argv.end(), c.args.begin(), c.args.end());
        options.workingDirectory = dir_.path();
        const auto result = runProcess(options);
        EXPECT_EQ(result.exitStatus, 2);
        EXPECT_EQ(result.standardOutput, "");
        EXPECT_EQ(result.standardError, c.standardError);
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir_.path()));
}

}  // namespace
}  // namespace kova::test
