// The batch's network page (--report FILE.html): every station's outcome,
// links to its files, its small chart and, when checked, its findings.
#pragma once

#include <string>
#include <vector>

#include "batch/BatchSettings.h"
#include "batch/StationExtras.h"
#include "common/RunSettings.h"
#include "htmlreport/NetworkReport.h"

namespace kova {

struct PageStation {
    StationProducts products;
    RunSettings names;  // where its reports went
};

// The link from the page's directory to `file`, as the file system names it.
std::string linkFrom(const std::string& pagePath, const std::string& file);

// Writes the page at settings.reportPath, under the temporary name
// `stagedPath` that the caller renames to it: the run's version, command
// line, horizon and time, and each station with links to the files the
// settings asked for. Raises as a report does when it cannot be written.
void writeNetworkPageFile(const BatchSettings& settings, const std::vector<PageStation>& stations,
                          const std::string& stagedPath);

}  // namespace kova
