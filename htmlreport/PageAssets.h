// The page's own style sheet and script, written into it inline; the page's
// Content-Security-Policy allows exactly these texts by their hashes.
#pragma once

#include <string_view>

namespace kova {

// Screen and print; phone widths scroll the summary table sideways with the
// station column held in place.
extern const std::string_view pageStyle;

// Makes the summary table's headings into buttons that sort its rows, and
// opens every station's findings for printing. Without it the table is a
// plain table in the order run.
extern const std::string_view pageScript;

}  // namespace kova
