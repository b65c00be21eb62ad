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
#include "check/SourceLines.h"

namespace kova {

// How a text report looks at a terminal: the severities in colour, the
// place in bold, and under each finding its line of the file with a caret
// under its column, as a compiler shows them.
//   ESC[1m bold, ESC[1;31m red (error), ESC[1;35m magenta (warning),
//   ESC[1;36m cyan (note), ESC[1;32m green (the caret), ESC[0m back to plain.
struct TextStyle {
    bool colour = false;
    const SourceLines* source = nullptr;  // the lines to show; none: no lines
};

void appendTextReport(std::string& out, std::string_view file, const FileFindings& findings,
                      const TextStyle& style = {});

void appendJsonReport(std::string& out, std::string_view file, const FileFindings& findings);

}  // namespace kova
