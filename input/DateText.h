// The text that accompanies an hour in the reports: its date field.
#pragma once

#include <string>
#include <string_view>

namespace kova {

// Trailing spaces removed, five spaces put in front, the last 11 characters
// kept: a date of 6 to 11 characters comes out right-aligned in 11.
void formDateText(std::string_view rawDate, std::string& dateText);

}  // namespace kova
