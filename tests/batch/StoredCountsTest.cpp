// kova run counts what its reports hold: after a full disk, the summary's
// records, days, ETo and last date are those of the lines kept.
#include <gtest/gtest.h>

#include <sstream>

#include "BatchSupport.h"
#include "support/FileSizeLimit.h"

namespace kova::test {
namespace {

std::vector<std::string> linesOf(const std::string& text, const std::string& end) {
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t next = text.find(end, at);
        lines.push_back(text.substr(at, next - at));
        at = next == std::string::npos ? text.size() : next + end.size();
    }
    return lines;
}

std::vector<std::string> fieldsOf(const std::string& line) {
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, ',');) fields.push_back(field);
    return fields;
}

TEST(StoredCounts, AfterAFullDiskTheSummaryCountsTheLinesTheReportsHold) {
    TempDir dir;
    const std::string csv = generatedStation(12000, 11);
    dir.write("s.csv", csv);
    ProcessResult result;
    {
        // Room for a part of the hourly report, the whole daily one and the summary.
        const FileSizeLimit limit(300000);
        result = runBatch(dir.path(), {"--quiet", "--summary", "summary.csv", "s.csv"});
    }
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.standardError, "s.csv: error 61: Disk full (writing s.hly)\n");
    const std::vector<std::string> hourly = linesOf(dir.read("s.hly"), "\r\n");
    const std::vector<std::string> daily = linesOf(dir.read("s.dly"), "\r\n");
    ASSERT_GT(hourly.size(), 2u);
    ASSERT_GT(daily.size(), 2u);
    const std::vector<std::string> summary = linesOf(dir.read("summary.csv"), "\r\n");
    ASSERT_EQ(summary.size(), 2u);
    const std::vector<std::string> row = fieldsOf(summary[1]);
    ASSERT_EQ(row.size(), 11u) << summary[1];
    const std::size_t records = hourly.size() - 2;
    EXPECT_EQ(row[6], std::to_string(records));
    EXPECT_EQ(row[7], std::to_string(daily.size() - 2));
    // The date field of the last record kept, as read.
    EXPECT_EQ(row[10], fieldsOf(linesOf(csv, "\r\n")[records + 1])[1]);
}

}  // namespace
}  // namespace kova::test
