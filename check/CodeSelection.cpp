/*
 * Turns the select and ignore lists into one flag per finding code, then cuts a file's findings
 * and counts down to the flagged codes. Both lists go through the same parser, and an unknown
 * entry in either ends the reading with no set and a problem text.
 */
#include "check/CodeSelection.h"

#include <algorithm>

namespace kova {

std::optional<CodeSet> readCodeList(std::string_view list, std::string& problem) {
    CodeSet named{};
    std::size_t at = 0;
    while (at <= list.size()) {
        std::size_t end = list.find(',', at);
        if (end == std::string_view::npos) end = list.size();
        const std::string_view entry = list.substr(at, end - at);
        at = end + 1;
        // Empty entries are passed over, so a trailing comma or an empty list is no problem;
        // entry.back() below also relies on this.
        if (entry.empty()) continue;
        bool found = false;
        for (std::size_t index = 0; index < findingCodeCount; ++index) {
            const std::string_view code = codeInfo(static_cast<FindingCode>(index)).name;
            // `rs-` takes each code that starts with those three characters, while `rs` would have
            // to equal a code in full.
            const bool matches = entry == code || (entry.back() == '-' && code.starts_with(entry));
            if (matches) named[index] = found = true;
        }
        if (!found) {
            problem = "no finding has the code " + std::string(entry);
            return std::nullopt;
        }
    }
    return named;
}

std::optional<CodeSet> shownCodes(std::string_view select, std::string_view ignore, std::string& problem) {
    CodeSet shown{};
    shown.fill(true);
    // An empty list parses to a set with no code in it, so it has to be caught here to mean all
    // codes.
    if (!select.empty()) {
        const std::optional<CodeSet> selected = readCodeList(select, problem);
        if (!selected) return std::nullopt;
        shown = *selected;
    }
    const std::optional<CodeSet> ignored = readCodeList(ignore, problem);
    if (!ignored) return std::nullopt;
    for (std::size_t index = 0; index < findingCodeCount; ++index) shown[index] = shown[index] && !(*ignored)[index];
    return shown;
}

void keepShownCodes(FileFindings& findings, const CodeSet& shown) {
    std::erase_if(findings.findings,
                  [&](const Finding& finding) { return !shown[static_cast<std::size_t>(finding.code)]; });
    // The totals are added up again from the counts per code, not from the length of the kept
    // list.
    findings.errors = findings.warnings = findings.notes = 0;
    for (std::size_t index = 0; index < findingCodeCount; ++index) {
        if (!shown[index]) findings.counts[index] = 0;
        const std::uint64_t count = findings.counts[index];
        switch (codeInfo(static_cast<FindingCode>(index)).severity) {
        case Severity::Error: findings.errors += count; break;
        case Severity::Warning: findings.warnings += count; break;
        case Severity::Note: findings.notes += count; break;
        }
    }
}

}  // namespace kova
