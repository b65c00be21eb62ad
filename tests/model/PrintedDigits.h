// Compares a stored single with a value as the worked examples print it: at
// exactly the number of significant digits the printed text shows.
#pragma once

#include <cctype>
#include <cstdio>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace kova::test {

// The number of significant digits in a printed decimal such as "-0.0752743"
// (6), "1.60460" (6) or "2.0399999745e-10" (11): the digits of the mantissa
// from the first non-zero one on.
inline int significantDigits(std::string_view printed) {
    int count = 0;
    bool started = false;
    for (const char ch : printed) {
        if (ch == 'e' || ch == 'E') break;
        if (!std::isdigit(static_cast<unsigned char>(ch))) continue;
        if (ch != '0') started = true;
        if (started) ++count;
    }
    return count;
}

// `value` rounded to the significant digits of `printed` and written the same
// way: trailing zeros kept when the printed text has a decimal point.
inline std::string atPrintedDigits(float value, std::string_view printed) {
    const bool point = printed.find('.') != std::string_view::npos;
    char text[64];
    std::snprintf(text, sizeof text, point ? "%#.*g" : "%.*g", significantDigits(printed),
                  static_cast<double>(value));
    return text;
}

}  // namespace kova::test

// EXPECT_PRINTED(sun.inverseDistance, "1.000142")
#define EXPECT_PRINTED(value, printed) \
    EXPECT_EQ(::kova::test::atPrintedDigits((value), (printed)), std::string(printed)) << #value
