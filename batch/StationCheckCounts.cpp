/*
 * Condenses the checker's findings for one station into something short enough to show: totals
 * copied as they are, codes ranked by count, and leading findings spelt out as text.
 */
#include "batch/StationCheckCounts.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace kova {

CheckCounts checkCountsOf(const FileFindings& findings) {
    CheckCounts counts;
    counts.errors = findings.errors;
    counts.warnings = findings.warnings;
    counts.notes = findings.notes;

    // Indexes are sorted, not counts, so that each code keeps its number. Counts 2, 5, 0, 5 give
    // the order 1, 3, 0, 2.
    std::vector<std::size_t> order(findings.counts.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return findings.counts[a] > findings.counts[b]; });
    for (const std::size_t code : order) {
        // The counts fall from here on, so the first zero ends the list.
        if (findings.counts[code] == 0 || counts.topCodes.size() == summaryCodes) break;
        counts.topCodes.emplace_back(codeInfo(static_cast<FindingCode>(code)).name);
    }
    for (const Finding& finding : findings.findings) {
        if (counts.findings.size() == shownFindings) break;
        const CodeInfo& info = codeInfo(finding.code);
        counts.findings.push_back({finding.place.line, finding.place.column, std::string(severityName(info.severity)),
                                   std::string(info.name), finding.message});
    }
    return counts;
}

}  // namespace kova
