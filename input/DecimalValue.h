// A decimal number, given as its digits and a power of ten, turned into a double.
#pragma once

#include <cstdint>

#include "common/Numeric.h"

namespace kova {

// The extended value nearest to digits × 10^exponent (ties to even), for
// -344 < exponent < 309: one multiplication or division by an exact power of
// ten for |exponent| <= 27, long integer arithmetic on the exact value beyond.
Ext nearestExtended(std::uint64_t digits, int exponent);

// The double nearest to the extended value nearest to digits × 10^exponent:
// the value is formed in extended precision and then rounded to a double.
// A result beyond the largest double raises 6; one too small for a double
// gives 0 or a subnormal.
double decimalValue(std::uint64_t digits, int exponent);

}  // namespace kova
