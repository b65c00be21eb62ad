// The weather file cut at every byte, as a transfer that broke off leaves it.
// Whatever is left, the run either ends normally with the lines of every
// record it could read, or stops with "Input past end of file": before the
// record loop when the header is cut, in the loop when a record lacks fields.
// A record cut inside its last field is read with what is there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FaultRun.h"
#include "support/TempDir.h"

namespace kova::faults {
namespace {

// A station whose name holds a comma, four records, the third closing the day.
const std::string header = "\"North Farm, Site 3\",42.55,114.35,1195,105,0,0,0\r\n";
const std::string heading = "Sta,CalDate,Hr,DOY,Rs,T,U,Td\r\n";
const std::vector<std::string> records = {
    "1,7/14/2003,12,195,883,27.7,2.4,7.6\r\n",
    "1,7/14/2003,23,195,12,22.1,1.9,17.9\r\n",
    "1,7/14/2003,24,195,0,21.3,1.1,6.7\r\n",
    "1,7/15/2003,1,196,0,20.0,1.0,7.1\r\n",
};
constexpr std::size_t dayClosingRecord = 3;  // counted from 1

Reports reportsOf(const test::TempDir& dir) { return {dir.read("T.hly"), dir.read("T.dly")}; }

// The reports after the first `count` records, from the run of the whole file.
Reports expectedAfter(const Reports& whole, std::size_t count) {
    const std::vector<std::string> hourly = reportLines(whole.hourly);
    const std::vector<std::string> daily = reportLines(whole.daily);
    return {joined(hourly, 2 + count), joined(daily, count >= dayClosingRecord ? 3 : 2)};
}

TEST(Truncation, EveryCutOfTheWeatherFileEndsTheRunAsItsContentSays) {
    std::string file = header + heading;
    std::vector<std::size_t> recordStart;
    std::vector<std::size_t> lastFieldStart;
    for (const std::string& record : records) {
        recordStart.push_back(file.size());
        lastFieldStart.push_back(file.size() + record.rfind(',') + 1);
        file += record;
    }
    const std::size_t headerEnd = header.size();
    const std::size_t headingEnd = headerEnd + heading.size();

    test::TempDir wholeDir;
    wholeDir.write("T.csv", file);
    const KovaRun wholeRun = runKova(wholeDir.path(), "T");
    ASSERT_EQ(wholeRun.status, 0);
    const Reports whole = reportsOf(wholeDir);
    ASSERT_EQ(reportLines(whole.hourly).size(), 2 + records.size());
    ASSERT_EQ(reportLines(whole.daily).size(), 3u);

    for (std::size_t cut = 0; cut <= file.size(); ++cut) {
        SCOPED_TRACE("cut after " + std::to_string(cut) + " bytes");
        test::TempDir dir;
        const std::string kept = file.substr(0, cut);
        dir.write("T.csv", kept);
        const KovaRun run = runKova(dir.path(), "T");
        const Reports left = reportsOf(dir);
        EXPECT_TRUE(endsWithCompleteLine(left.hourly));
        EXPECT_TRUE(endsWithCompleteLine(left.daily));

        if (cut <= headerEnd) {
            // The header, or the heading line after it, finds no byte.
            EXPECT_EQ(run.status, 255);
            EXPECT_TRUE(isErrorReportLine(lastScreenLine(run.screen), "Input past end of file", 0))
                << lastScreenLine(run.screen);
            EXPECT_EQ(left.hourly, "");
            EXPECT_EQ(left.daily, "");
            continue;
        }
        if (cut <= headingEnd) {
            // Any part of the heading line is a heading line, and no record follows.
            EXPECT_EQ(run.status, 0);
            EXPECT_EQ(lastScreenLine(run.screen), finishLine);
            EXPECT_EQ(left.hourly, expectedAfter(whole, 0).hourly);
            EXPECT_EQ(left.daily, expectedAfter(whole, 0).daily);
            continue;
        }
        std::size_t complete = 0;  // records before the one the cut falls in
        while (complete + 1 < records.size() && cut > recordStart[complete + 1]) ++complete;
        if (cut == recordStart[complete]) {
            // Right after a record's line end: the data simply end there.
            EXPECT_EQ(run.status, 0);
            EXPECT_EQ(lastScreenLine(run.screen), finishLine);
            EXPECT_EQ(left.hourly, expectedAfter(whole, complete).hourly);
            EXPECT_EQ(left.daily, expectedAfter(whole, complete).daily);
        } else if (cut <= lastFieldStart[complete]) {
            // A field of the record finds no byte.
            EXPECT_EQ(run.status, 0);
            EXPECT_EQ(lastScreenLine(run.screen), recordErrorLine);
            EXPECT_EQ(left.hourly, expectedAfter(whole, complete).hourly);
            EXPECT_EQ(left.daily, expectedAfter(whole, complete).daily);
        } else {
            // The last field is read with what is there: the same lines as the
            // file whose last record ends there with its line end.
            EXPECT_EQ(run.status, 0);
            EXPECT_EQ(lastScreenLine(run.screen), finishLine);
            test::TempDir endedDir;
            endedDir.write("T.csv", kept + "\r\n");
            ASSERT_EQ(runKova(endedDir.path(), "T").status, 0);
            const Reports ended = reportsOf(endedDir);
            const std::vector<std::string> hourly = reportLines(left.hourly);
            ASSERT_EQ(hourly.size(), 2 + complete + 1);
            EXPECT_EQ(joined(hourly, 2 + complete), expectedAfter(whole, complete).hourly);
            EXPECT_EQ(left.hourly, ended.hourly);
            EXPECT_EQ(left.daily, ended.daily);
            EXPECT_EQ(reportLines(left.daily).size(), complete + 1 >= dayClosingRecord ? 3u : 2u);
            if (cut >= recordStart[complete] + records[complete].size() - 2) {
                // The whole last field, with or without its CR.
                EXPECT_EQ(left.hourly, expectedAfter(whole, complete + 1).hourly);
                EXPECT_EQ(left.daily, expectedAfter(whole, complete + 1).daily);
            }
        }
    }
}

}  // namespace
}  // namespace kova::faults
