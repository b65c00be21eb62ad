// Which codes a report shows, as `--select` and `--ignore` say: a list of
// codes parted by commas, each a code (`rs-at-night`) or the start of codes
// up to a hyphen (`rs-` for every code that begins so). With a selection
// only the codes it names are shown; the ignored are never shown. A report
// so narrowed counts only what it shows.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "check/FindingSink.h"

namespace kova {

using CodeSet = std::array<bool, findingCodeCount>;

// The codes the list names; none when an entry names no code (`problem` then
// says which).
std::optional<CodeSet> readCodeList(std::string_view list, std::string& problem);

// The codes shown: the selected (all, when `select` is empty) that are not ignored.
std::optional<CodeSet> shownCodes(std::string_view select, std::string_view ignore, std::string& problem);

// The findings and the counts of the codes not shown are dropped.
void keepShownCodes(FileFindings& findings, const CodeSet& shown);

}  // namespace kova
