// What `kova run --check` keeps of the checker's findings for a station: its
// counts and most frequent codes for the summary, its first findings for the
// network page.
#pragma once

#include <string>

#include "check/FindingSink.h"
#include "htmlreport/NetworkReport.h"
#include "station/StationOutcome.h"

namespace kova {

// The codes shown beside a station's counts.
inline constexpr std::size_t summaryCodes = 3;

// The counts, the three most frequent codes (ties in the codes' own order)
// and the first findings in line order.
CheckCounts checkCountsOf(const FileFindings& findings);

}  // namespace kova
