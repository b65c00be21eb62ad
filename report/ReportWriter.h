// Every report line of a run: the title and heading lines of both files, the
// screen line and file line of each hour, and the lines of each closed day.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/HourRecord.h"
#include "common/ReuseTable.h"
#include "common/Reference.h"
#include "model/DailySummary.h"
#include "report/Headings.h"
#include "report/ReportFile.h"
#include "report/ScreenLines.h"

namespace kova {

// A number's text in its screen column and in its file column, each with the
// literal after it.
struct RenderedColumn {
    // Room for the longest: a field of six positions overflowing by six
    // (maxOverflowLength), and its comma.
    static constexpr std::size_t capacity = 16;
    std::array<char, capacity> screen{};
    std::array<char, capacity> file{};
    std::uint8_t screenLength = 0;
    std::uint8_t fileLength = 0;
};

class ReportWriter {
public:
    ReportWriter(ScreenLines& screen, ReportFile& hourly, ReportFile& daily);

    // Hourly file: the title line, the hourly heading; daily file: the title
    // line, the daily heading. The headings, and the daily screen heading
    // from then on, name the reference's column (ETo unless told).
    void writeFileHeadings(std::string_view titleLine, Reference reference = Reference::Short);

    // The hour's screen line, then its line in the hourly file.
    void writeHourLines(const HourRecord& record, std::string_view dateText);

    // The daily screen heading, the day's screen line, then its line in the
    // daily file. `dateText` and `doy` are those of the record that closed
    // the day, the day number as read.
    void writeDayLines(const DaySummary& summary, std::string_view dateText, float doy);

private:
    static constexpr std::size_t measuredSlotBits = 11;
    static constexpr std::size_t measuredColumns = 7;  // Sta, Hr, DOY, Rs, T, U, Td

    std::string_view lineUpTo(const char* end) const;

    ScreenLines& screen_;
    const ReportHeadings* headings_ = &shortHeadings;
    ReportFile& hourly_;
    ReportFile& daily_;
    // Room for the longest line, every column overflowing; lines are built
    // in it from the start, with no allocation per line. The hour's file line
    // is built beside its screen line.
    std::string line_;
    std::string fileLine_;
    // The texts of the hour's measured values by their bit patterns, one
    // table for each column: the same singles give the same texts.
    std::array<ReuseTable<std::uint32_t, RenderedColumn, measuredSlotBits>, measuredColumns> measured_;
};

}  // namespace kova
