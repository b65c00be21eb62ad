// The tidy CSV files of a run, NAME-hourly.csv and NAME-daily.csv: a header
// row, then a row for each line of the hourly and the daily report, each row
// ended by LF, in UTF-8.
//
// Both files are written through the reports' buffered file: failures raise
// the same numbered errors, and after a failed write a file keeps only whole
// rows.
#pragma once

#include <string_view>

#include "common/HourRecord.h"
#include "common/Reference.h"
#include "model/DailySummary.h"
#include "report/ReportFile.h"
#include "tidy/TidyRows.h"

namespace kova {

class TidyWriter {
public:
    // Creates, or empties, the hourly file and then the daily one, and gives
    // each its header row, whose names are those of the run's reference
    // surface; `fileName`, the weather file's base name, begins every row. A
    // failed open raises as a report's does.
    TidyWriter(std::string_view fileName, std::string_view hourlyPath, std::string_view dailyPath,
               Reference reference = Reference::Short);
    // The same, the files written under temporary names that their owner
    // renames once they are complete (ReportFile's staged form).
    TidyWriter(std::string_view fileName, std::string_view hourlyPath, std::string_view dailyPath,
               std::string_view hourlyStaged, std::string_view dailyStaged, Reference reference = Reference::Short);

    // The hour's row in the hourly file (TidyRows::hourRow).
    void writeHour(const HourRecord& record, std::string_view dateText);

    // The day's row in the daily file (TidyRows::dayRow).
    void writeDay(const DaySummary& summary, std::string_view dateText, float doy);

    // Closes the hourly file, then the daily one, writing out what they
    // hold. The first failure is raised; a file closed before it stays
    // closed, so calling again closes the rest.
    void close();

    // Closes whatever is still open, writing out what it can, raising nothing.
    void closeQuietly() noexcept;

private:
    ReportFile hourly_;
    ReportFile daily_;
    TidyRows rows_;
};

}  // namespace kova
