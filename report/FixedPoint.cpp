#include "report/FixedPoint.h"

#include <array>
#include <bit>

namespace kova {

namespace {

using U128 = unsigned __int128;

// 10^0 to 10^24.
constexpr std::array<U128, 25> powersOfTen = [] {
    std::array<U128, 25> p{};
    p[0] = 1;
    for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10;
    return p;
}();

std::uint64_t tenTo(int k) { return static_cast<std::uint64_t>(powersOfTen[static_cast<std::size_t>(k)]); }

constexpr std::uint32_t twoTo40 = 0x53800000u;     // the bits of 2^40
constexpr std::uint32_t twoToMinus20 = 0x35800000u;  // the bits of 2^-20
constexpr int wholeFrom = 150;  // biased exponents from here on are whole numbers

}  // namespace

// A single of magnitude m * 2^-s (m below 2^24, s at most 43 from 2^-20 on)
// times 10^D is X = p / 2^s with p = m * 10^D, so X rounded half up is
// (p + 2^(s-1)) >> s, the remainder r = p mod 2^s telling how far X lies from
// the half.
//
// The field rounds the 16-digit form of the number, not the number: the
// 16-digit rounding moves the number by at most half a unit of its 16th
// significant digit, which is 10^(16 - I - D) times smaller than the field's
// unit when the number has I integer digits. That moves X across the half only
// when X lies below the half by at most half of that, and only upward (the
// half itself is a whole number of 16th-digit units). Such a number, and any
// within ten times that distance, goes to the digit route; every other number
// rounds to the same place either way.
bool toFixedPoint(float value, int decimals, FixedPoint& fixed) {
    const auto bits = std::bit_cast<std::uint32_t>(value);
    const std::uint32_t magnitude = bits & 0x7FFFFFFFu;
    if (decimals < 0 || decimals > FixedPoint::maxDecimals) return false;
    if (magnitude >= twoTo40) return false;  // and the infinities and not-a-numbers
    fixed.negative = (bits >> 31) != 0 && magnitude != 0;
    // Below 2^-20, and zero: less than a tenth of the last place of any field here.
    if (magnitude < twoToMinus20) {
        fixed.scaled = 0;
        return true;
    }
    const int biased = static_cast<int>(magnitude >> 23);
    const std::uint64_t m = (magnitude & 0x7FFFFFu) | 0x800000u;
    if (biased >= wholeFrom) {
        // A whole number below 2^40: at most 13 digits, shown exactly.
        fixed.scaled = (m << (biased - wholeFrom)) * tenTo(decimals);
        return true;
    }
    const int s = wholeFrom - biased;
    const std::uint64_t p = m * tenTo(decimals);
    const std::uint64_t half = std::uint64_t{1} << (s - 1);
    const std::uint64_t r = p & ((std::uint64_t{1} << s) - 1);
    fixed.scaled = (p + half) >> s;
    if (r < half) {
        // At most this many integer digits: the number is below 2^(biased - 126),
        // and 1233 / 4096 is just below log10(2); one more for safety.
        const int integerDigits = (((biased - 126) * 1233) >> 12) + 2;
        const int unitsApart = DecimalDigits::maxDigits - integerDigits - decimals;
        if (U128{half - r} * powersOfTen[static_cast<std::size_t>(unitsApart)] <= half) return false;
    }
    return true;
}

FixedPoint fixedPointOfDigits(const DecimalDigits& digits, int decimals) {
    FixedPoint fixed;
    fixed.negative = digits.negative;
    const int keep = digits.integerDigits() + decimals;
    if (keep < 0) return fixed;
    const DecimalDigits rounded = roundDigits(digits, keep);
    if (rounded.isZero()) return fixed;
    // Once rounded, no digit lies beyond the last decimal place.
    fixed.scaled = rounded.digits * tenTo(rounded.exponent + decimals);
    return fixed;
}

}  // namespace kova
