/*
 * Turns a single into text with std::to_chars; the count form falls back to the floating-point
 * form where an integer would not do.
 */
#include "tidy/FloatText.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace kova {

char* writeFloatText(char* out, float value) noexcept {
    char* end = std::to_chars(out, out + floatTextCapacity, value).ptr;
    // A character other than a digit or minus, such as the point in 0.1, the e in 1e+10 or the n
    // in nan, leaves the text as it is; 195 goes on to become 195.0.
    for (const char* c = out; c != end; ++c) {
        if (*c != '-' && (*c < '0' || *c > '9')) return end;
    }
    *end++ = '.';
    *end++ = '0';
    return end;
}

char* writeCountText(char* out, float value) noexcept {
    constexpr float wholeLimit = 16777216.0f;  // 2^24: every whole single up to it is exact
    const bool inRange = value >= -wholeLimit && value <= wholeLimit;  // false for NaN
    const bool negativeZero = value == 0.0f && std::signbit(value);
    // Only whole values in range pass, so the cast to a 32-bit integer below is defined and exact.
    if (!inRange || std::trunc(value) != value || negativeZero) return writeFloatText(out, value);
    return std::to_chars(out, out + floatTextCapacity, static_cast<std::int32_t>(value)).ptr;
}

std::string countText(float value) {
    char text[floatTextCapacity];
    return {text, writeCountText(text, value)};
}

std::string floatText(float value) {
    char text[floatTextCapacity];
    return {text, writeFloatText(text, value)};
}

}  // namespace kova
