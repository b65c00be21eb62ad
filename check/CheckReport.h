// The checker's report of one file, as lines like a compiler's or as one
// JSON object; what the checks found is written by this one formatter.
//
// Text, one line per kept finding in line order, then one line per code of
// which findings were counted but not kept, then the totals:
//   FILE:LINE:COLUMN: SEVERITY: MESSAGE [CODE]
//   FILE: note: N more like [CODE]
//   FILE: E errors, W warnings, N notes
// JSON: {"file", "errors", "warnings", "notes", "findings": [{"line",
// "column", "severity", "code", "message"}...], "more": [{"code", "count"}...]};
// a finding for a period has "first_line", "last_line" and "days" after its column.
// The totals count every finding, kept or not.
#pragma once

#include <string>
#include <string_view>

#include "check/FindingSink.h"

namespace kova {

void appendTextReport(std::string& out, std::string_view file, const FileFindings& findings);

void appendJsonReport(std::string& out, std::string_view file, const FileFindings& findings);

}  // namespace kova
