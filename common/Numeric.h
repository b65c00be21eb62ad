// The numeric core of the model.
//
// Every model quantity is stored as a single (`float`); every intermediate is
// extended precision (`Ext`, the x87 80-bit long double: 64-bit significand,
// rounding to nearest, ties to even). A formula promotes its operands to Ext,
// is evaluated step by step in its written order, and its named result is
// stored through toSingle, the one checked conversion to single.
//
// The operations below take and give Ext values and raise the numbered errors
// instead of ever producing an infinity or a not-a-number:
//   toSingle     beyond the single range                      -> 6 Overflow
//   divide       by zero                                      -> 11 Division by zero
//   exponential  beyond the extended range                    -> 6 Overflow
//                far below it                                 -> 0
//   power        x^y = e^(y ln x) for x > 0; 0^0 = 1, 0^y = 0 for y > 0;
//                x < 0: 1 for y = 0, |x|^y (negative for odd y) for whole y
//                with 1 <= |y| < 2^64
//                0^y with y < 0, x < 0 with any other y        -> 5 Illegal function call
//                beyond the extended range                    -> 6 Overflow
//   sine, cosine an argument of magnitude 2^31 or more        -> 5 Illegal function call
//   squareRoot   of a negative number                         -> 5 Illegal function call
//   arcTangent   never fails
//   roundToInt16 nearest integer, ties to even, as a 16-bit signed integer;
//                outside -32768 to 32767                       -> 6 Overflow
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

#include "common/RunError.h"

namespace kova {

using Ext = long double;

static_assert(std::numeric_limits<Ext>::digits == 64,
              "the model needs the x87 extended type (64-bit significand)");
static_assert(std::numeric_limits<float>::is_iec559);

// Rounds to the nearest single; a value whose rounding is beyond the single
// range (from 2^128 - 2^103 on) is an overflow.
[[nodiscard]] inline float toSingle(Ext x) {
    const float stored = static_cast<float>(x);
    if (!std::isfinite(stored)) [[unlikely]] {
        raiseError(ErrorNumber::Overflow);
    }
    return stored;
}

[[nodiscard]] inline Ext divide(Ext numerator, Ext denominator) {
    if (denominator == 0.0L) [[unlikely]] {
        raiseError(ErrorNumber::DivisionByZero);
    }
    return numerator / denominator;
}

[[nodiscard]] inline Ext exponential(Ext x) {
    const Ext result = std::exp(x);
    if (std::isinf(result)) [[unlikely]] {
        raiseError(ErrorNumber::Overflow);
    }
    return result;
}

[[nodiscard]] inline Ext power(Ext base, Ext exponent) {
    if (base > 0.0L) {
        return exponential(exponent * std::log(base));
    }
    if (base == 0.0L) {
        if (exponent == 0.0L) return 1.0L;
        if (exponent > 0.0L) return 0.0L;
        raiseError(ErrorNumber::IllegalFunctionCall);
    }
    if (exponent == 0.0L) return 1.0L;
    const Ext magnitude = std::fabs(exponent);
    constexpr Ext twoTo64 = 18446744073709551616.0L;
    if (magnitude < 1.0L || magnitude >= twoTo64 || std::trunc(exponent) != exponent) {
        raiseError(ErrorNumber::IllegalFunctionCall);
    }
    const Ext result = exponential(exponent * std::log(-base));
    const bool odd = std::fmod(magnitude, 2.0L) != 0.0L;
    return odd ? -result : result;
}

[[nodiscard]] inline Ext sine(Ext x) {
    constexpr Ext twoTo31 = 2147483648.0L;
    if (std::fabs(x) >= twoTo31) [[unlikely]] {
        raiseError(ErrorNumber::IllegalFunctionCall);
    }
    return std::sin(x);
}

[[nodiscard]] inline Ext cosine(Ext x) {
    constexpr Ext twoTo31 = 2147483648.0L;
    if (std::fabs(x) >= twoTo31) [[unlikely]] {
        raiseError(ErrorNumber::IllegalFunctionCall);
    }
    return std::cos(x);
}

[[nodiscard]] inline Ext squareRoot(Ext x) {
    if (x < 0.0L) [[unlikely]] {
        raiseError(ErrorNumber::IllegalFunctionCall);
    }
    return std::sqrt(x);
}

[[nodiscard]] inline Ext arcTangent(Ext x) { return std::atan(x); }

// 0.5 gives 0, 1.5 gives 2, 23.5 gives 24, 24.5 gives 24, -32768.5 gives -32768.
[[nodiscard]] inline std::int16_t roundToInt16(float value) {
    const Ext nearest = std::nearbyint(static_cast<Ext>(value));  // ties to even
    if (!(nearest >= -32768.0L && nearest <= 32767.0L)) [[unlikely]] {
        raiseError(ErrorNumber::Overflow);
    }
    return static_cast<std::int16_t>(nearest);
}

// Whether roundToInt16 takes the value without raising.
[[nodiscard]] inline bool roundsToInt16(float value) noexcept {
    const Ext nearest = std::nearbyint(static_cast<Ext>(value));
    return nearest >= -32768.0L && nearest <= 32767.0L;
}

}  // namespace kova
