// The horizon angle a run takes when none is given: the sun below it counts
// as night. Every face starts from it: the interactive question, `kova run`
// and `kova check`, the page, the library and the Python module.
#pragma once

#include <string_view>

namespace kova {

inline constexpr float defaultHorizonAngle = 15.0f;  // degrees

// The same angle as a command line gives it, read by the horizon's rule.
inline constexpr std::string_view defaultHorizonText = "15";

}  // namespace kova
