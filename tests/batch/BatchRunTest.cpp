// kova run gives every file the reports the interactive run gives it, with
// any number of workers, and a summary of how each ended.
#include <gtest/gtest.h>

#include <sstream>

#include "BatchSupport.h"

namespace kova::test {
namespace {

// Turns each CR LF pair into one LF and copies everything else, a lone CR included. At the last
// character compare sees just that one character, so it cannot match and does not read past the
// end.
std::string withLfLineEnds(std::string text) {
    std::string out;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text.compare(at, 2, "\r\n") == 0) {
            out += '\n';
            // Skips the CR; the loop's own step then skips the LF.
            ++at;
        } else {
            out += text[at];
        }
    }
    return out;
}

// One input for a run: the file's name without its extension, and the exact bytes of its contents,
// line ends included.
struct Station {
    std::string name;
    std::string csv;
};

// Stations that end every way a run can end, each through its own part of
// the run's rules.
std::vector<Station> mixedStations() {
    const std::string example = readFile(examplesDir + "/northfarm.csv");
    // Besides two good files these hold a bad field after 60 good records with more text behind
    // it, a file that ends after its first line, an empty line at the end, and an hour of 40000,
    // beyond the 32767 of a signed 16-bit number. An error must leave the same partial reports as
    // the interactive run does.
    std::vector<Station> stations = {
        {"northfarm", example},
        {"lf", withLfLineEnds(example)},
        {"record-error", generatedStation(60, 3) + "1,7/16/2003,13,197,45.5%,20,2,9\r\n" + generatedStation(5, 4)},
        {"start-error", "Station,41.7\r\n"},
        {"empty-last-line", generatedStation(30, 5) + "\r\n"},
        {"big-hour", generatedStation(26, 6) + "1,7/16/2003,40000,197,0,20,2,9\r\n"},
    };
    for (std::uint64_t seed = 10; seed < 14; ++seed) {
        // Gives 55, 79, 103 and 127 records for seeds 10 to 13: whole days plus 7 hours, so each
        // file ends in the middle of a day.
        stations.push_back({"gen" + std::to_string(seed), generatedStation(24 * (seed - 8) + 7, seed)});
    }
    return stations;
}

// The interactive run is the reference: each station is run through it alone, and its reports are
// compared with those the batch left for the same name. Eight workers share ten files, so reports
// mixed up between files would show here.
TEST(BatchRun, EveryFileGetsTheInteractiveRunsReportsWithOneWorkerOrEight) {
    const std::vector<Station> stations = mixedStations();
    for (const char* jobs : {"1", "8"}) {
        SCOPED_TRACE(std::string("-j ") + jobs);
        // A new directory for each worker count, so that reports left by the first run cannot
        // stand in for those of the second.
        TempDir dir;
        std::filesystem::create_directory(dir / "net");
        for (const Station& station : stations) dir.write("net/" + station.name + ".csv", station.csv);
        const ProcessResult result = runBatch(dir.path(), {"-j", jobs, "--quiet", "net"});
        // Some of the stations end in an error, which makes the status of the whole run 1 although
        // the others are finished.
        EXPECT_EQ(result.exitStatus, 1) << result.standardError;
        for (const Station& station : stations) {
            SCOPED_TRACE(station.name);
            Reports expected = interactiveReports(station.name, station.csv);
            // Reports read from a directory carry no process status and hold -1 there; setting the
            // same here leaves only the reports to be compared.
            expected.exitStatus = -1;
            EXPECT_TRUE(reportsIn(dir / "net", station.name) == expected);
        }
    }
}

// Also shows that the extension is matched in capitals, that a nested output directory is created
// when it does not exist, and that nothing is written beside the input.
TEST(BatchRun, TheHorizonAndTheOutputDirectoryAreThoseOfTheInteractiveRun) {
    const std::string csv = generatedStation(24 * 5, 21);
    TempDir dir;
    dir.write("a.CSV", csv);
    const ProcessResult result = runBatch(dir.path(), {"--horizon", "27.5", "--out", "out/deep", "a.CSV"});
    EXPECT_EQ(result.exitStatus, 0) << result.standardError;
    Reports expected = interactiveReports("a", csv, "27.5");
    expected.exitStatus = -1;
    EXPECT_TRUE(reportsIn(dir / "out/deep", "a") == expected);
    EXPECT_FALSE(dir.exists("a.hly"));
    // Guards the comparison above: "none" has no reports, so two sides that are both empty would
    // pass there but fail here.
    EXPECT_NE(reportsIn(dir / "out/deep", "a"), reportsIn(dir.path(), "none"));
}

TEST(BatchRun, TheSummaryHasARowPerFileInTheOrderRunAndItsCsvTheSame) {
    TempDir dir;
    // The seed fixes the generated data, so the totals expected below, such as 10.31 mm for 48
    // records, hold only for these counts and seeds.
    dir.write("b.csv", generatedStation(48, 1));
    dir.write("a.csv", "Station,41.7\r\n");
    dir.write("c.csv", generatedStation(30, 2) + "1,7/16/2003,7,197,0,20,2,1e39\r\n");
    // b.csv is named twice and is also found through the directory, yet it gets one row, at its
    // first place. The directory adds the other two, with "./" before their names.
    const ProcessResult result =
        runBatch(dir.path(), {"--quiet", "--summary", "summary.csv", "b.csv", ".", "b.csv"});
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.standardOutput,
              "file     outcome                                    records  days  ETo mm  first date  last date\n"
              "b.csv    ok                                              48     2   10.31  7/14/2003   7/15/2003\n"
              "./a.csv  error 62: Input past end of file (line 2)        0     0    0.00\n"
              "./c.csv  error 6: Overflow (line 33)                     30     1    6.53  7/14/2003   7/15/2003\n");
    // The record column names the failing record, 31, while records counts the good ones, 30. A
    // start-up error comes before any record, so that column is empty for a.csv.
    EXPECT_EQ(dir.read("summary.csv"),
              "file,outcome,error,message,line,record,records,days,eto_mm,first_date,last_date\r\n"
              "b.csv,ok,,,,,48,2,10.31,7/14/2003,7/15/2003\r\n"
              "./a.csv,start-up error,62,Input past end of file,2,,0,0,0.00,,\r\n"
              "./c.csv,record error,6,Overflow,33,31,30,1,6.53,7/14/2003,7/15/2003\r\n");
}

TEST(BatchRun, ErrorsAreToldAtTheirLineRecordAndField) {
    const std::string head = generatedStation(0, 1);
    const std::string good = "1,7/14/2003,1,195,0,21.3,1.1,6.7\r\n";
    struct Case {
        const char* name;
        std::string csv;
        std::string line;
    };
    // The literals are split after \x9B and \xA2 because a hex escape takes in every hex digit
    // that follows, and the 2 of "2J" is one. The bytes C2 A2 are the UTF-8 form of the cent sign,
    // the glyph of 9Bh in the PC character set.
    const Case cases[] = {
        {"a field", head + good + good + "1,7/14/2003,3,195,45.5%,21,1,6\r\n",
         "st.csv:5: error 13: Type mismatch (record 3, field Rs, text \"45.5%\")"},
        // 9Bh would reach a terminal as its one-byte ESC [; it shows as its PC glyph.
        {"a field with a byte from 80h up", head + good + "1,7/14/2003,2,195,45.5%\x9B" "2J,21,1,6\r\n",
         "st.csv:4: error 13: Type mismatch (record 2, field Rs, text \"45.5%\xC2\xA2" "2J\")"},
        {"an empty last line", head + good + "\r\n",
         "st.csv:4: error 62: Input past end of file (record 2, field CalDate, text \"\")"},
        {"an hour beyond 16 bits", head + good + "1,7/14/2003,40000,195,0,21.3,1.1,6.7\r\n",
         "st.csv:4: error 6: Overflow (record 2, field Hr, text \"40000\")"},
        {"a dew point that divides by zero", head + "1,7/14/2003,1,195,0,21.3,1.1,-237.3\r\n",
         "st.csv:3: error 11: Division by zero (record 1, field Td, text \"-237.3\")"},
        {"a header field", "S,1e39,1,1,1,1,1,1\r\n",
         "st.csv:1: error 6: Overflow (reading the header, field latitude, text \"1e39\")"},
        {"an elevation above the atmosphere", "S,40,100,50000,105,0,0,0\r\nh\r\n",
         "st.csv:1: error 5: Illegal function call (deriving the site values, field elevation)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        dir.write("st.csv", c.csv);
        const ProcessResult result = runBatch(dir.path(), {"--quiet", "st.csv"});
        EXPECT_EQ(result.exitStatus, 1);
        EXPECT_EQ(result.standardError, c.line + "\n");
    }
}

// A name with a control byte is a bad name, as at the question, and a
// terminal never gets its control bytes as they are.
TEST(BatchRun, ControlBytesInANameAreShownEscaped) {
    TempDir dir;
    dir.write("s\x1b[2Jt.csv", generatedStation(24, 1));
    const ProcessResult result = runBatch(dir.path(), {"--quiet", "s\x1b[2Jt.csv"});
    EXPECT_EQ(result.exitStatus, 1);
    // The file does exist, so the error comes from the name itself and not from a failed search.
    // The one byte 1Bh is shown as the four characters \x1B.
    EXPECT_EQ(result.standardError, "s\\x1B[2Jt.csv: error 64: Bad file name (opening the weather file)\n");
}

TEST(BatchRun, AReportThatCannotBeCreatedIsNamed) {
    TempDir dir;
    dir.write("st.csv", generatedStation(24, 1));
    // A directory already holding the report's name makes its creation fail, without depending on
    // file permissions, which do not bind every user.
    std::filesystem::create_directory(dir / "st.dly");
    const ProcessResult result = runBatch(dir.path(), {"--quiet", "st.csv"});
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.standardError, "st.csv: error 75: Path/File access error (creating st.dly)\n");
}

// Every mistake in the arguments has to be found before the first file is run, since the valid
// a.csv in most of these cases would otherwise already have its reports. Both ends of the horizon,
// 0 and 90, are refused, and so is a number with text behind it. In the last case two inputs share
// the name a, so their reports would overwrite each other in one output directory.
TEST(BatchRun, UsageErrorsTouchNothing) {
    const std::vector<std::vector<std::string>> cases = {
        {"--horizon", "0", "a.csv"},   {"--horizon", "90", "a.csv"}, {"--horizon", "abc", "a.csv"},
        {"--horizon", "45%", "a.csv"}, {"--horizon", "", "a.csv"},   {"--bogus", "a.csv"},
        {},                            {"missing.csv"},              {"empty"},
        {"notes.txt"},                 {"-j", "0", "a.csv"},         {"--out", "o", "a.csv", "sub/a.csv"},
    };
    for (const auto& arguments : cases) {
        std::string shown;
        for (const auto& argument : arguments) shown += argument + " ";
        SCOPED_TRACE(shown);
        TempDir dir;
        dir.write("a.csv", generatedStation(24, 1));
        dir.write("notes.txt", "x");
        std::filesystem::create_directories(dir / "sub");
        std::filesystem::create_directories(dir / "empty");
        dir.write("sub/a.csv", generatedStation(24, 2));
        // The tree is taken after all the files are in place, so any difference later is the run's
        // own doing.
        const auto before = treeOf(dir.path());
        const ProcessResult result = runBatch(dir.path(), arguments);
        EXPECT_EQ(result.exitStatus, 2);
        EXPECT_EQ(result.standardOutput, "");
        EXPECT_NE(result.standardError.find("Try 'kova run --help'."), std::string::npos) << result.standardError;
        // Two line ends mean one line for the mistake and one for the hint, with no further
        // messages.
        EXPECT_EQ(std::count(result.standardError.begin(), result.standardError.end(), '\n'), 2);
        EXPECT_EQ(treeOf(dir.path()), before);
        EXPECT_FALSE(std::filesystem::exists(dir / "o"));
    }
}

// Help that was asked for is a success: status 0 and text on standard output, unlike the usage
// errors, which end with 2 and write to standard error. The program is started directly because
// the first call has no subcommand.
TEST(BatchRun, HelpListsTheCommandsAndTheOptions) {
    TempDir dir;
    ProcessOptions options;
    options.argv = {kovaBinary, "--help"};
    const ProcessResult top = runProcess(options);
    EXPECT_EQ(top.exitStatus, 0);
    EXPECT_NE(top.standardOutput.find("  run "), std::string::npos);
    options.argv = {kovaBinary, "run", "--help"};
    const ProcessResult run = runProcess(options);
    EXPECT_EQ(run.exitStatus, 0);
    for (const char* option : {"--horizon", "-j", "--out", "--summary", "--quiet"}) {
        EXPECT_NE(run.standardOutput.find(option), std::string::npos) << option;
    }
}

}  // namespace
}  // namespace kova::test

namespace kova::test {
namespace {

// --check: the checker's counts and most frequent codes beside each row, in
// the table and in the CSV; the run itself goes on as before.
TEST(BatchRun, CheckAddsTheCheckersCountsToTheSummary) {
    TempDir dir;
    const std::string head = generatedStation(0, 1);
    dir.write("clean.csv", generatedStation(48, 1));
    // Two records with three findings: the -999 is taken as a missing value, hour 2 is absent
    // between 1 and 3, and the day is not complete when the file ends. That is also why no day and
    // no ETo are counted.
    dir.write("marked.csv", head + "1,7/14/2003,1,195,0,-999,1.1,6.7\r\n1,7/14/2003,3,195,0,21,1.1,6.7\r\n");
    const ProcessResult checked = runBatch(dir.path(), {"--check", "--quiet", "--summary", "s.csv", "."});
    // The checker's warnings do not change the exit status; both files ran to their end.
    EXPECT_EQ(checked.exitStatus, 0) << checked.standardError;
    EXPECT_EQ(dir.read("s.csv"),
              "file,outcome,error,message,line,record,records,days,eto_mm,first_date,last_date,"
              "check_errors,check_warnings,check_notes,check_codes\r\n"
              "./clean.csv,ok,,,,,48,2,10.31,7/14/2003,7/15/2003,0,0,0,\r\n"
              "./marked.csv,ok,,,,,2,0,0.00,7/14/2003,7/14/2003,0,3,0,missing-value hour-gap day-open-at-end\r\n");
    EXPECT_NE(checked.standardOutput.find("errors  warnings  notes  codes"), std::string::npos)
        << checked.standardOutput;

    const Reports withCheck = reportsIn(dir.path(), "marked");
    // The second run needs its own directory: the first one left s.csv behind, and "." would take
    // that in as another station.
    TempDir plain;
    plain.write("marked.csv", dir.read("marked.csv"));
    const ProcessResult unchecked = runBatch(plain.path(), {"--quiet", "--summary", "s.csv", "."});
    EXPECT_EQ(unchecked.exitStatus, 0);
    EXPECT_TRUE(reportsIn(plain.path(), "marked") == withCheck);
    // Without --check the four extra columns are left out altogether, not written empty, so
    // readers of the plain summary see the same header as before.
    EXPECT_EQ(plain.read("s.csv").find("check_"), std::string::npos);
}

}  // namespace
}  // namespace kova::test
