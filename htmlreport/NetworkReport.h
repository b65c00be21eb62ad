// One HTML page over a batch run: what the page is given, as plain data, and
// the function that turns it into the page's text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "batch/StationOutcome.h"

namespace kova {

// One thing the checker found in a weather file.
struct ReportFinding {
    std::uint64_t line = 0;    // from 1
    std::uint64_t column = 0;  // from 1; 0 when the finding is about the whole line
    std::string severity;      // "error", "warning", "note"
    std::string code;
    std::string message;       // may quote a field's bytes as read
};

// The checker's counts for one weather file and its first findings.
struct CheckCounts {
    std::uint64_t errors = 0;
    std::uint64_t warnings = 0;
    std::uint64_t notes = 0;
    std::vector<std::string> topCodes;     // the most frequent codes, most frequent first
    std::vector<ReportFinding> findings;   // in line order; the page shows the first 20
};

struct ReportStation {
    StationOutcome outcome;
    // The station's reports, relative to the page's directory, as the file
    // system names them (bytes); empty when not written.
    std::string hourlyLink, dailyLink, tidyHourlyLink, tidyDailyLink;
    // A small inline SVG of the daily ETo, drawn by the charts, with its
    // <title> and <desc>. Taken as it is: it escapes its own texts, keeps its
    // element ids unique in the page, and styles by presentation attributes
    // (fill="..."), since the page's policy refuses style attributes and any
    // <style> but the page's own. Empty: no chart.
    std::string chartSvg;
    std::optional<CheckCounts> check;  // when the checker ran
};

struct NetworkReport {
    std::string runDate;  // as the page shows it, UTF-8
    float horizonAngle = 15.0f;  // degrees
    std::vector<ReportStation> stations;  // in the order run
};

// The findings shown per station; the rest are counted.
inline constexpr std::size_t shownFindings = 20;

// The whole page: HTML5, its styles and script inline, nothing fetched.
// Station and file names, date texts, field texts and findings' messages
// are bytes in the PC character set, shown as such.
std::string writeNetworkPage(const NetworkReport& report);

}  // namespace kova
