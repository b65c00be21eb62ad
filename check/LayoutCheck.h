// kova check --layout: the layout's faults first, each with its line and
// column, then for each file the faults of its header against the layout,
// or the rows that do not read, the gaps in its hours and the counts of
// filled and missing values per quantity, with the findings of its hours'
// values as the fixed layout's records have them (check/DescribedHourCheck.h),
// in the checker's line form.
#pragma once

#include <string>
#include <vector>

#include "check/StationCheck.h"

namespace kova {

// The report on standard output; gives the exit status: 0, or 1 when a
// fault or an error was found (or, with `strict`, a warning).
// `options` are the run's the files are checked for.
int checkDescribedFiles(const std::string& layoutPath, const std::vector<std::string>& files, bool strict,
                        const CheckOptions& options = {});

}  // namespace kova
