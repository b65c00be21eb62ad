/*
 * Sends hour rows and day rows to two separate files, both formatted by one TidyRows. Each row is
 * a view into that object's buffer, so it is written out at once, before another row is asked for.
 */
#include "tidy/TidyWriter.h"

namespace kova {

TidyWriter::TidyWriter(std::string_view fileName, std::string_view hourlyPath, std::string_view dailyPath,
                       Reference reference)
    : TidyWriter(fileName, hourlyPath, dailyPath, {}, {}, reference) {}

TidyWriter::TidyWriter(std::string_view fileName, std::string_view hourlyPath, std::string_view dailyPath,
                       std::string_view hourlyStaged, std::string_view dailyStaged, Reference reference)
    : hourly_(hourlyPath, LineEnd::Lf, hourlyStaged), daily_(dailyPath, LineEnd::Lf, dailyStaged), rows_(fileName) {
    // Written on construction, so a run without any rows still gets its headers.
    hourly_.writeLine(hourlyCsvHeaderFor(reference));
    daily_.writeLine(dailyCsvHeaderFor(reference));
}

void TidyWriter::writeHour(const HourRecord& record, std::string_view dateText) {
    hourly_.writeLine(rows_.hourRow(record, dateText));
}

void TidyWriter::writeDay(const DaySummary& summary, std::string_view dateText, float doy) {
    daily_.writeLine(rows_.dayRow(summary, dateText, doy));
}

void TidyWriter::close() {
    hourly_.close();
    daily_.close();
}

void TidyWriter::closeQuietly() noexcept {
    // Each file has its own try, so a failure on the hourly file does not keep the daily one from
    // being closed.
    for (ReportFile* file : {&hourly_, &daily_}) {
        try {
            file->close();
        } catch (const RunError&) {
            // A file that fails to close is closed all the same.
        }
    }
}

}  // namespace kova
