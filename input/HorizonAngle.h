// A horizon angle given as text on a command line or to the library: a plain
// decimal number (digits with at most one decimal point) from 1 to 89
// degrees, read as the interactive answer is read and stored as a single.
#pragma once

#include <optional>
#include <string_view>

namespace kova {

// The angle, or nothing for any other text (0, 90, "abc", "45%", "1e1", "").
std::optional<float> readHorizonAngle(std::string_view text);

}  // namespace kova
