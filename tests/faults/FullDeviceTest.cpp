// Reports on a device that takes nothing (/dev/full) and on a file system that
// fills up part way. "Disk full" goes to the record-loop handler, or to the
// error report when no record was read or the handler itself meets it; every
// line that did reach a report stays, and no report ends in a cut line.
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "FaultRun.h"
#include "support/TempDir.h"

namespace kova::faults {
namespace {

void onFullDevice(const test::TempDir& dir, const char* name) {
    std::filesystem::create_symlink("/dev/full", dir / name);
}

bool isPrefixOf(const std::string& part, const std::string& whole) {
    return whole.compare(0, part.size(), part) == 0;
}

// The closing writes out the reports: the hourly one finds no room. The
// weather file is not at fault: the message names the disk and the report,
// and the run ends with a failure status.
TEST(FullDevice, TheHourlyReportFullAtTheClosingGoesToTheRecordLoopHandler) {
    const std::string csv = weather(48);
    const Reports reference = referenceReports(csv);
    test::TempDir dir;
    dir.write("T.csv", csv);
    onFullDevice(dir, "T.hly");
    const KovaRun run = runKova(dir.path(), "T");
    EXPECT_EQ(run.status, 1);
    const std::string ending = std::string(finishLine) + "\r\n\r\nDisk full closing T.hly\r\n";
    EXPECT_TRUE(run.screen.ends_with(ending)) << lastScreenLine(run.screen);
    EXPECT_EQ(dir.read("T.dly"), reference.daily);
}

TEST(FullDevice, TheDailyReportFullAtTheClosingKeepsTheHourlyReportWhole) {
    const std::string csv = weather(48);
    const Reports reference = referenceReports(csv);
    test::TempDir dir;
    dir.write("T.csv", csv);
    onFullDevice(dir, "T.dly");
    const KovaRun run = runKova(dir.path(), "T");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(lastScreenLine(run.screen), "Disk full closing T.dly");
    EXPECT_EQ(dir.read("T.hly"), reference.hourly);
}

// Without a record the trap was never set: the error report, in the closing.
TEST(FullDevice, WithoutAnyRecordTheClosingErrorGetsTheErrorReport) {
    test::TempDir dir;
    dir.write("T.csv", weather(0));
    onFullDevice(dir, "T.hly");
    const KovaRun run = runKova(dir.path(), "T");
    EXPECT_EQ(run.status, 255);
    EXPECT_TRUE(isErrorReportLine(lastScreenLine(run.screen), "Disk full", 4000)) << lastScreenLine(run.screen);
}

// An empty last line is error 62 in the loop; the handler then closes the
// hourly report on the full device and gets the error report itself. The
// daily report is still written out.
TEST(FullDevice, DiskFullWhileTheHandlerClosesTheFilesGetsTheErrorReport) {
    const std::string csv = weather(48);
    const Reports reference = referenceReports(csv);
    test::TempDir dir;
    dir.write("T.csv", csv + "\r\n");
    onFullDevice(dir, "T.hly");
    const KovaRun run = runKova(dir.path(), "T");
    EXPECT_EQ(run.status, 255);
    EXPECT_NE(run.screen.find(std::string(recordErrorLine) + "\r\n"), std::string::npos);
    EXPECT_TRUE(isErrorReportLine(lastScreenLine(run.screen), "Disk full", 5000)) << lastScreenLine(run.screen);
    EXPECT_EQ(dir.read("T.dly"), reference.daily);
}

// Enough hours that the hourly report is written out during the loop.
TEST(FullDevice, TheHourlyReportFullInTheLoopKeepsTheDaysClosedBeforeIt) {
    const std::string csv = weather(24 * 60);
    const Reports reference = referenceReports(csv);
    test::TempDir dir;
    dir.write("T.csv", csv);
    onFullDevice(dir, "T.hly");
    const KovaRun run = runKova(dir.path(), "T");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(lastScreenLine(run.screen), "Disk full writing T.hly");
    EXPECT_EQ(run.screen.find(std::string(finishLine)), std::string::npos);
    const std::string daily = dir.read("T.dly");
    EXPECT_TRUE(endsWithCompleteLine(daily));
    EXPECT_TRUE(isPrefixOf(daily, reference.daily));
    EXPECT_GT(reportLines(daily).size(), 2u);
    EXPECT_LT(daily.size(), reference.daily.size());
}

// A file system that fills up part way through a write: the report keeps the
// lines that were stored whole and nothing of the one that was cut.
TEST(FullDevice, AFileSystemFullInTheMiddleOfALineKeepsOnlyWholeLines) {
    const std::string csv = weather(24 * 60);
    const Reports reference = referenceReports(csv);
    test::TempDir dir;
    dir.write("T.csv", csv);
    std::filesystem::create_directory(dir / "small");
    // Eight pages for the hourly report; the weather file and the daily
    // report stay outside.
    const KovaRun run = runKova(dir.path(), "T", {},
                                {sandboxPath(), "--small", "32768", "--link", "T.csv", "--link", "T.dly",
                                 "--keep", "T.hly", dir.path().string()});
    if (run.status == 77) GTEST_SKIP() << "no small file system can be mounted here";
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(lastScreenLine(run.screen), "Disk full writing T.hly");
    const std::string hourly = dir.read("T.hly");
    EXPECT_TRUE(endsWithCompleteLine(hourly)) << "the last line holds " << reportLines(hourly).back().size()
                                              << " bytes";
    EXPECT_TRUE(isPrefixOf(hourly, reference.hourly));
    EXPECT_GT(hourly.size(), 16384u);
    EXPECT_LE(hourly.size(), 32768u);
    const std::string daily = dir.read("T.dly");
    EXPECT_TRUE(endsWithCompleteLine(daily));
    EXPECT_TRUE(isPrefixOf(daily, reference.daily));
    EXPECT_GT(reportLines(daily).size(), 2u);
}

}  // namespace
}  // namespace kova::faults
