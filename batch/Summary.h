// The batch's summary: one row per file in the order run, as a table for
// the terminal and as a CSV file (RFC 4180, UTF-8, a header row).
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "common/Reference.h"
#include "station/StationOutcome.h"

namespace kova {

// The CSV file's header row.
inline constexpr std::string_view summaryCsvHeader =
    "file,outcome,error,message,line,record,records,days,eto_mm,first_date,last_date";

// The same for a run of the tall reference, whose sum is of ETr.
inline constexpr std::string_view tallSummaryCsvHeader =
    "file,outcome,error,message,line,record,records,days,etr_mm,first_date,last_date";

// With --check, the columns after those.
inline constexpr std::string_view summaryCsvCheckColumns = ",check_errors,check_warnings,check_notes,check_codes";

// With a described layout, the columns after those: the values filled in and
// still missing, over the four quantities.
inline constexpr std::string_view summaryCsvMarkColumns = ",filled,missing";

// The closed days' ETo as the summary writes it, two decimals.
std::string etoText(long double sum);

// The sums are named for the run's reference surface: ETo, or ETr for the tall one.
// `marks`: a run of a described layout, whose counts of filled and missing
// values are shown.
void writeSummaryTable(std::ostream& out, const std::vector<StationOutcome>& outcomes,
                       Reference reference = Reference::Short, bool marks = false);

// Raises nothing: false when the file could not be written whole.
bool writeSummaryCsv(const std::string& path, const std::vector<StationOutcome>& outcomes,
                     Reference reference = Reference::Short, bool marks = false);

}  // namespace kova
