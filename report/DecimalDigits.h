// The decimal form of a single: its sign, up to 16 significant digits and a
// power of ten. Every number the reports print is laid out from this form.
//
// Rounding rule, "half away from zero on the digit string": a digit string is
// shortened by dropping digits from the right; when the first dropped digit is
// 5 or more the kept digits, read as a whole number, go up by one. The sign
// never takes part, so -2.5 kept to one digit is -3.
#pragma once

#include <cstdint>
#include <string>

namespace kova {

// Sixteen bytes, so that it is passed and returned in two registers.
struct DecimalDigits {
    static constexpr int maxDigits = 16;

    // The digit string read as a whole number: 1 to 16 digits, the first and
    // the last of them non-zero, or 0 for the single digit "0".
    std::uint64_t digits = 0;
    // The magnitude is `digits` times 10^exponent.
    std::int32_t exponent = 0;
    std::int16_t count = 1;  // the number of digits
    bool negative = false;   // below zero; a zero of either sign is not negative

    bool isZero() const { return digits == 0; }
    // The number of digits before the decimal point; 0 or less below 1.
    int integerDigits() const { return count + exponent; }

    // Writes the `count` digit characters and returns their end.
    char* writeDigits(char* out) const;
    std::string text() const;

    friend bool operator==(const DecimalDigits&, const DecimalDigits&) = default;
};
static_assert(sizeof(DecimalDigits) == 16);

// The value's exact decimal expansion cut to 16 significant digits, half away
// from zero (a remainder of half a unit in the 16th digit or more rounds up),
// trailing zeros dropped into the exponent. Exact for every finite single.
DecimalDigits toDecimalDigits(float value);

// The same digits found the slow way, from every digit of the exact value in
// a small decimal big number, rounded on the digit characters. The reference
// the fast conversion is held to.
DecimalDigits toDecimalDigitsExact(float value);

// `d` kept to `keep` significant digits (0 or more) by the rule above; a zero
// result is the digit "0" with exponent 0. The sign is kept as it was.
DecimalDigits roundDigits(DecimalDigits d, int keep);

}  // namespace kova
