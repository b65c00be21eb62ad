#include "tidy/TidyWriter.h"

namespace kova {

namespace {

// The filled values' names, as a layout's [columns] names them.
constexpr std::string_view quantityNames[] = {"rs", "t", "u", "td"};

}  // namespace

TidyWriter::TidyWriter(std::string_view fileName, std::string_view hourlyPath, std::string_view dailyPath,
                       Reference reference, bool marks)
    : TidyWriter(fileName, hourlyPath, dailyPath, {}, {}, reference, marks) {}

TidyWriter::TidyWriter(std::string_view fileName, std::string_view hourlyPath, std::string_view dailyPath,
                       std::string_view hourlyStaged, std::string_view dailyStaged, Reference reference, bool marks)
    : hourly_(hourlyPath, LineEnd::Lf, hourlyStaged),
      daily_(dailyPath, LineEnd::Lf, dailyStaged),
      rows_(fileName),
      marks_(marks) {
    if (!marks_) {
        hourly_.writeLine(hourlyCsvHeaderFor(reference));
        daily_.writeLine(dailyCsvHeaderFor(reference));
        return;
    }
    hourly_.writeLine(std::string(hourlyCsvHeaderFor(reference)) + ",filled");
    daily_.writeLine(std::string(dailyCsvHeaderFor(reference)) + ",hours");
}

void TidyWriter::writeHour(const HourRecord& record, std::string_view dateText, std::uint8_t filled) {
    if (!marks_) {
        hourly_.writeLine(rows_.hourRow(record, dateText));
        return;
    }
    line_.assign(rows_.hourRow(record, dateText));
    line_ += ',';
    bool first = true;
    for (std::size_t q = 0; q < std::size(quantityNames); ++q) {
        if ((filled >> q & 1U) == 0) continue;
        if (!first) line_ += ';';
        line_ += quantityNames[q];
        first = false;
    }
    hourly_.writeLine(line_);
}

void TidyWriter::writeDay(const DaySummary& summary, std::string_view dateText, float doy) {
    if (!marks_) {
        daily_.writeLine(rows_.dayRow(summary, dateText, doy));
        return;
    }
    line_.assign(rows_.dayRow(summary, dateText, doy));
    line_ += ',';
    line_ += std::to_string(summary.hours);
    daily_.writeLine(line_);
}

void TidyWriter::close() {
    hourly_.close();
    daily_.close();
}

void TidyWriter::closeQuietly() noexcept {
    for (ReportFile* file : {&hourly_, &daily_}) {
        try {
            file->close();
        } catch (const RunError&) {
            // A file that fails to close is closed all the same.
        }
    }
}

}  // namespace kova
