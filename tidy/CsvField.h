// The fields of a CSV row (RFC 4180), and PC text made UTF-8 for them.
#pragma once

#include <string>
#include <string_view>

namespace kova {

// A field is put in double quotes when it holds a comma, a double quote, CR
// or LF, or begins or ends with a blank (space or tab), which some readers
// would drop.
bool csvNeedsQuotes(std::string_view field) noexcept;

// Appends the field to `row`, in quotes with each double quote doubled when
// it needs them, as it is otherwise.
void appendCsvField(std::string& row, std::string_view field);


}  // namespace kova
