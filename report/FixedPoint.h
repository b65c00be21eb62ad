// A number as a field of D decimal places shows it, found straight from the
// single: the magnitude rounded half away from zero on its 16-digit decimal
// form to D places, as a whole number of units of 10^-D.
//
// It is the same number that the digit route gives (toDecimalDigits, then
// roundDigits to the digits down to the last decimal place), without forming
// the digit string: a field that holds the number lays it out from here.
#pragma once

#include <cstdint>

#include "report/DecimalDigits.h"

namespace kova {

struct FixedPoint {
    static constexpr int maxDecimals = 4;

    // The shown magnitude times 10^decimals; 0 when it shows as zero.
    std::uint64_t scaled = 0;
    // Below zero; a number that shows as zero keeps its sign, a zero of either
    // sign is not negative.
    bool negative = false;

    friend bool operator==(const FixedPoint&, const FixedPoint&) = default;
};

// The fast conversion, for 0 to maxDecimals places and magnitudes below 2^40;
// false for any other value, which the digit route then serves.
bool toFixedPoint(float value, int decimals, FixedPoint& fixed);

// The digit route: `digits` (toDecimalDigits or toDecimalDigitsExact of a
// value) rounded to `decimals` places. The reference the fast conversion is
// held to; `decimals` and the value as toFixedPoint takes them.
FixedPoint fixedPointOfDigits(const DecimalDigits& digits, int decimals);

}  // namespace kova
