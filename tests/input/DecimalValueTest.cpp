#include "input/DecimalValue.h"

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "support/ExpectRunError.h"

namespace kova {
namespace {

// The 80 bits of an extended value: significand and sign with exponent.
std::string bitsOf(Ext value) {
    unsigned char bytes[10];
    std::memcpy(bytes, &value, sizeof bytes);
    std::string hex;
    for (int i = 9; i >= 0; --i) {
        hex += "0123456789abcdef"[bytes[i] >> 4];
        hex += "0123456789abcdef"[bytes[i] & 15];
    }
    return hex;
}

// Every bit of the extended value, against the C library's correctly rounded
// conversion, over the whole range of exponents: the exact powers of ten and
// the long arithmetic beyond them are held to one rule.
TEST(NearestExtended, IsTheCorrectlyRoundedExtendedValue) {
    const std::uint64_t mantissas[] = {1,
                                       5,
                                       9999999999999999999u,
                                       1844674407370955161u,
                                       4503599627370497u,
                                       7318506222971201236u,
                                       123456789,
                                       2225073858507201u,
                                       3,
                                       7,
                                       8315947896112341482u};
    for (const std::uint64_t digits : mantissas) {
        for (int exponent = -343; exponent <= 308; ++exponent) {
            const std::string text = std::to_string(digits) + "e" + std::to_string(exponent);
            SCOPED_TRACE(text);
            EXPECT_EQ(bitsOf(nearestExtended(digits, exponent)), bitsOf(std::strtold(text.c_str(), nullptr)));
        }
    }
}

TEST(DecimalValue, RoundsTheExtendedValueToADoubleOrRaises6) {
    EXPECT_EQ(decimalValue(0, 400), 0.0);
    EXPECT_EQ(decimalValue(1, -344), 0.0);
    EXPECT_EQ(decimalValue(9999999999999999999u, -343), 0.0);
    EXPECT_EQ(decimalValue(17976931348623157u, 292), 1.7976931348623157e308);
    EXPECT_RUN_ERROR((void)decimalValue(17976931348623159u, 292), ErrorNumber::Overflow);
    EXPECT_RUN_ERROR((void)decimalValue(1, 309), ErrorNumber::Overflow);
}

}  // namespace
}  // namespace kova
