/*
 * Maps each finding code to its printed name and severity through one constant table, and a
 * severity to its word. The lookup goes by position alone, so the enum in the header and this
 * table must change together.
 */
#include "check/Finding.h"

namespace kova {
namespace {

// Row n belongs to the code whose value is n: TypeMark is 6, and the seventh row is "type-mark".
// Rows in the wrong order still compile, and a row left out at the end becomes an empty name with
// severity Error, the enum's zero.
constexpr std::array<CodeInfo, findingCodeCount> codes = {{
    {"items-per-line", Severity::Error},
    {"unclosed-quote", Severity::Error},
    {"empty-last-line", Severity::Error},
    {"ends-early", Severity::Error},
    {"too-long", Severity::Error},
    {"number-overflow", Severity::Error},
    {"type-mark", Severity::Error},
    {"above-atmosphere", Severity::Error},
    {"hour-overflow", Severity::Error},
    {"day-overflow", Severity::Error},
    {"temperature-pole", Severity::Error},
    {"model-error", Severity::Error},
    {"unreadable", Severity::Error},
    {"missing-value", Severity::Warning},
    {"not-a-number", Severity::Warning},
    {"trailing-text", Severity::Warning},
    {"hour-not-whole", Severity::Warning},
    {"hour-range", Severity::Warning},
    {"hour-gap", Severity::Warning},
    {"hour-repeat", Severity::Warning},
    {"hour-back", Severity::Warning},
    {"day-number", Severity::Warning},
    {"date-mismatch", Severity::Warning},
    {"day-open-at-end", Severity::Warning},
    {"ctrl-z", Severity::Warning},
    {"nul-byte", Severity::Warning},
    {"mixed-line-ends", Severity::Warning},
    {"rs-negative", Severity::Warning},
    {"rs-above-clear-sky", Severity::Warning},
    {"rs-at-night", Severity::Warning},
    {"t-range", Severity::Warning},
    {"td-above-t", Severity::Warning},
    {"u-range", Severity::Warning},
    {"flat-value", Severity::Warning},
    {"clock-offset", Severity::Warning},
    {"latitude-range", Severity::Warning},
    {"longitude-range", Severity::Warning},
    {"meridian-range", Severity::Warning},
    {"longitude-meridian", Severity::Warning},
    {"elevation-range", Severity::Warning},
    {"meridian-not-15", Severity::Note},
    {"day-length", Severity::Note},
    {"date-cut", Severity::Note},
}};

}  // namespace

// There is no bounds check, so a code cast from an integer must be below findingCodeCount. The
// reference stays valid as long as the program runs.
const CodeInfo& codeInfo(FindingCode code) noexcept { return codes[static_cast<std::size_t>(code)]; }

std::string_view severityName(Severity severity) noexcept {
    switch (severity) {
    case Severity::Error: return "error";
    case Severity::Warning: return "warning";
    case Severity::Note: return "note";
    }
    // Reached only by a value cast from outside the enum.
    return "note";
}

}  // namespace kova
