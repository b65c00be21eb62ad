// The ISO 8601 time of a record, from its date field as read.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kova {

// With `hour`, the end of that hour of the date ("2003-07-14T13:00"; hour 24
// is T00:00 of the next day); without, the date ("2003-07-14"). Empty when
// the date field does not read as a calendar date.
std::string isoTimeOf(std::string_view dateField, std::optional<float> hour);

}  // namespace kova
