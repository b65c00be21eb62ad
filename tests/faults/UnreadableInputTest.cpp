// Files that fail after they were opened: the weather file stops being
// readable part way, a report stops taking bytes part way. A library
// preloaded into the program makes read(2) or write(2) of that one file fail
// after a given number of bytes, with the error the test names.
#include <cerrno>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FaultRun.h"
#include "support/TempDir.h"

namespace kova::faults {
namespace {

std::vector<std::string> readFault(std::size_t after, int error, bool once = false) {
    return {"KOVA_FAULT_READ_FILE=T.csv", "KOVA_FAULT_READ_AFTER=" + std::to_string(after),
            "KOVA_FAULT_READ_ERRNO=" + std::to_string(error), once ? "KOVA_FAULT_READ_ONCE=1" : "KOVA_FAULT_READ_ONCE=0"};
}

std::vector<std::string> writeFault(const char* file, std::size_t after, int error, bool once = false) {
    return {std::string("KOVA_FAULT_WRITE_FILE=") + file, "KOVA_FAULT_WRITE_AFTER=" + std::to_string(after),
            "KOVA_FAULT_WRITE_ERRNO=" + std::to_string(error), once ? "KOVA_FAULT_WRITE_ONCE=1" : "KOVA_FAULT_WRITE_ONCE=0"};
}

// The lines of `report` that end at or before byte `limit`.
std::string wholeLinesWithin(const std::string& report, std::size_t limit) {
    const std::size_t end = report.rfind("\r\n", limit - 2);
    return end == std::string::npos ? std::string() : report.substr(0, end + 2);
}

// Before the record loop the error report names the error.
TEST(UnreadableInput, AReadFailureBeforeTheRecordLoopIsReportedByItsNumber) {
    struct Case {
        std::size_t after;
        int error;
        const char* message;
    };
    const Case cases[] = {
        {0, EIO, "Disk-media error"},
        {20, EIO, "Disk-media error"},  // inside the site header
        {60, EIO, "Disk-media error"},  // inside the heading line
        {0, EINVAL, "Device I/O error"},
        {0, ENXIO, "Device unavailable"},
    };
    const std::string csv = weather(24);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.message) + " after " + std::to_string(c.after) + " bytes");
        test::TempDir dir;
        dir.write("T.csv", csv);
        const KovaRun run = runKovaWithFaults(dir.path(), "T", readFault(c.after, c.error));
        EXPECT_EQ(run.status, 255);
        EXPECT_TRUE(isErrorReportLine(lastScreenLine(run.screen), c.message, 0)) << lastScreenLine(run.screen);
        EXPECT_EQ(dir.read("T.hly"), "");
        EXPECT_EQ(dir.read("T.dly"), "");
    }
}

// In the loop the handler ends the run, and the records read whole before
// the failure keep their lines.
TEST(UnreadableInput, AReadFailureInTheRecordLoopKeepsTheRecordsReadBeforeIt) {
    const std::string csv = weather(24 * 4);
    const Reports reference = referenceReports(csv);
    const std::vector<std::string> hourly = reportLines(reference.hourly);
    const std::vector<std::string> daily = reportLines(reference.daily);
    const std::vector<std::string> records = reportLines(csv);
    // Records 1 to 50 whole, then the failure inside record 51; and the
    // failure right after the line end of record 48, which closed day 2.
    std::size_t endOf48 = 0;
    for (std::size_t i = 0; i < 2 + 48; ++i) endOf48 += records[i].size();
    struct Case {
        std::size_t after;
        std::size_t recordsKept;
        std::size_t daysKept;
    };
    const Case cases[] = {{endOf48 + records[50].size() + records[51].size() + 10, 50, 2}, {endOf48, 48, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE("failing after " + std::to_string(c.after) + " bytes");
        test::TempDir dir;
        dir.write("T.csv", csv);
        const KovaRun run = runKovaWithFaults(dir.path(), "T", readFault(c.after, EIO));
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(lastScreenLine(run.screen), "Disk-media error reading T.csv");
        EXPECT_EQ(dir.read("T.hly"), joined(hourly, 2 + c.recordsKept));
        EXPECT_EQ(dir.read("T.dly"), joined(daily, 2 + c.daysKept));
    }
}

TEST(UnreadableInput, AReadInterruptedBySignalIsMadeAgain) {
    const std::string csv = weather(48);
    const Reports reference = referenceReports(csv);
    for (const std::size_t after : {std::size_t{0}, std::size_t{700}}) {
        SCOPED_TRACE("interrupted after " + std::to_string(after) + " bytes");
        test::TempDir dir;
        dir.write("T.csv", csv);
        const KovaRun run = runKovaWithFaults(dir.path(), "T", readFault(after, EINTR, true));
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(lastScreenLine(run.screen), finishLine);
        EXPECT_EQ(dir.read("T.hly"), reference.hourly);
        EXPECT_EQ(dir.read("T.dly"), reference.daily);
    }
}

// A file with no record: the reports are written out at the closing, where
// the error report names the write error.
TEST(FailingWrites, AWriteFailureAtTheClosingIsReportedByItsNumber) {
    struct Case {
        int error;
        const char* message;
    };
    const Case cases[] = {{ENOSPC, "Disk full"}, {EIO, "Device fault"}, {EROFS, "Permission denied"},
                          {EINVAL, "Device I/O error"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        test::TempDir dir;
        dir.write("T.csv", weather(0));
        const KovaRun run = runKovaWithFaults(dir.path(), "T", writeFault("T.dly", 0, c.error));
        EXPECT_EQ(run.status, 255);
        EXPECT_TRUE(isErrorReportLine(lastScreenLine(run.screen), c.message, 4000)) << lastScreenLine(run.screen);
        EXPECT_EQ(reportLines(dir.read("T.hly")).size(), 2u);
        EXPECT_EQ(dir.read("T.dly"), "");
    }
}

// The disk fills in the middle of a line: that line is taken back out, the
// handler ends the run, and the other report is written out whole.
TEST(FailingWrites, ADiskThatFillsInsideALineLeavesOnlyWholeLines) {
    const std::string csv = weather(24 * 60);
    const Reports reference = referenceReports(csv);
    // The report's second buffer is written out only at the closing.
    const std::pair<std::size_t, const char*> cases[] = {
        {1000, "Disk full writing T.hly"},
        {40000, "Disk full writing T.hly"},
        {65536 + 4000, "Disk full closing T.hly"},
    };
    for (const auto& [room, message] : cases) {
        SCOPED_TRACE("room for " + std::to_string(room) + " bytes");
        test::TempDir dir;
        dir.write("T.csv", csv);
        const KovaRun run = runKovaWithFaults(dir.path(), "T", writeFault("T.hly", room, ENOSPC));
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(lastScreenLine(run.screen), message);
        EXPECT_EQ(dir.read("T.hly"), wholeLinesWithin(reference.hourly, room));
        const std::string daily = dir.read("T.dly");
        EXPECT_TRUE(endsWithCompleteLine(daily));
        EXPECT_EQ(reference.daily.compare(0, daily.size(), daily), 0);
        EXPECT_GT(reportLines(daily).size(), 2u);
    }
}

// A device fault keeps the report open with what it could not write; the
// handler names the fault and the report, and its closing, meeting the
// fault again, leaves no cut line.
TEST(FailingWrites, ADeviceFaultInsideALineLeavesOnlyWholeLines) {
    const std::string csv = weather(24 * 60);
    const Reports reference = referenceReports(csv);
    test::TempDir dir;
    dir.write("T.csv", csv);
    const KovaRun run = runKovaWithFaults(dir.path(), "T", writeFault("T.hly", 40000, EIO));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(lastScreenLine(run.screen), "Device fault writing T.hly");
    EXPECT_EQ(dir.read("T.hly"), wholeLinesWithin(reference.hourly, 40000));
}

// A fault that passes: the handler's closing writes out what was held, but
// the line whose writing failed half way never was given whole and is taken
// back out.
TEST(FailingWrites, AFaultThatPassesLeavesNoHalfGivenLine) {
    const std::string csv = weather(24 * 60);
    const Reports reference = referenceReports(csv);
    test::TempDir dir;
    dir.write("T.csv", csv);
    const KovaRun run = runKovaWithFaults(dir.path(), "T", writeFault("T.hly", 40000, EIO, true));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(lastScreenLine(run.screen), "Device fault writing T.hly");
    const std::string hourly = dir.read("T.hly");
    EXPECT_TRUE(endsWithCompleteLine(hourly)) << "the last line holds " << reportLines(hourly).back().size()
                                              << " bytes";
    EXPECT_EQ(reference.hourly.compare(0, hourly.size(), hourly), 0);
    EXPECT_GT(hourly.size(), 40000u);
}

}  // namespace
}  // namespace kova::faults
