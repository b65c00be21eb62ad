// A stored single as the shortest decimal text that reads back to the same
// single, for files that other programs read.
//
// The digits are those of std::to_chars: the fewest that round back to the
// same bits, in plain or exponent form, whichever is shorter (1e+10,
// 3.4028235e+38, 1e-45 for the smallest subnormal; every subnormal reads back
// exactly). Text that would look like a whole number gets ".0" after it
// (1.0, 195.0, -0.0), so that every reader types the column as floating
// point, a column of whole numbers included. The sign of zero is kept: -0.0.
// Infinities and NaN, which no stored value of a run holds, are written as
// to_chars writes them (inf, -inf, nan, -nan).
#pragma once

#include <cstddef>
#include <string>

namespace kova {

// Room for the longest text: -1.17549435e-38 and the like, or ".0" after
// eight digits and a sign.
inline constexpr std::size_t floatTextCapacity = 24;

// Writes the text at `out`, which has room for floatTextCapacity bytes, and
// gives its end.
char* writeFloatText(char* out, float value) noexcept;

std::string floatText(float value);

// A counting number (a station, an hour, a day) in the same way, but as an
// integer, without ".0", when it is a whole number from -2^24 to 2^24: every
// such single is exactly its integer, so the text reads back to the same
// single and a reader types the column as integers. Negative zero keeps its
// "-0.0", which no integer holds.
char* writeCountText(char* out, float value) noexcept;

std::string countText(float value);

}  // namespace kova
