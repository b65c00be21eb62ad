// Every report line of a run: the title and heading lines of both files, the
// screen line and file line of each hour, and the lines of each closed day.
#pragma once

#include <string>
#include <string_view>

#include "common/HourRecord.h"
#include "model/DailySummary.h"
#include "report/ReportFile.h"
#include "report/ScreenLines.h"

namespace kova {

class ReportWriter {
public:
    ReportWriter(ScreenLines& screen, ReportFile& hourly, ReportFile& daily);

    // Hourly file: the title line, the hourly heading; daily file: the title
    // line, the daily heading.
    void writeFileHeadings(std::string_view titleLine);

    // The hour's screen line, then its line in the hourly file.
    void writeHourLines(const HourRecord& record, std::string_view dateText);

    // The daily screen heading, the day's screen line, then its line in the
    // daily file. `dateText` and `doy` are those of the record that closed
    // the day, the day number as read.
    void writeDayLines(const DaySummary& summary, std::string_view dateText, float doy);

private:
    std::string_view lineUpTo(const char* end) const;

    ScreenLines& screen_;
    ReportFile& hourly_;
    ReportFile& daily_;
    // Room for the longest line, every column overflowing; lines are built
    // in it from the start, with no allocation per line.
    std::string line_;
};

}  // namespace kova
