#include "report/DecimalDigits.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace kova {

void PrintTo(const DecimalDigits& d, std::ostream* os) {
    *os << (d.negative ? "-" : "+") << d.text() << "E" << d.exponent;
}

namespace {

float fromBits(std::uint32_t bits) { return std::bit_cast<float>(bits); }

// Any finite single, both signs, from random bit patterns.
float randomFinite(std::mt19937& random) {
    for (;;) {
        const auto bits = static_cast<std::uint32_t>(random());
        if ((bits & 0x7F800000u) != 0x7F800000u) return fromBits(bits);
    }
}

DecimalDigits digits(bool negative, std::string_view text, int exponent) {
    DecimalDigits d;
    d.negative = negative;
    d.count = static_cast<std::int16_t>(text.size());
    d.digits = 0;
    for (const char c : text) d.digits = d.digits * 10 + static_cast<std::uint64_t>(c - '0');
    d.exponent = exponent;
    return d;
}

struct ConversionCase {
    std::uint32_t bits;
    const char* digitText;
    int exponent;
    const char* note;
};

// Expected digits are those of the exact stored value cut to 16 digits, a
// 17th digit of 5 or more rounding up.
TEST(ToDecimalDigits, GivesTheSixteenDigitsOfTheStoredValue) {
    const ConversionCase cases[] = {
        {0x3F800000, "1", 0, "1"},
        {0x42C80000, "1", 2, "100: trailing zeros go into the exponent"},
        {0x3EB33333, "3499999940395355", -16, "0.35"},
        {0x3D4CCCCD, "5000000074505806", -17, "0.05"},
        {0x3E99999A, "300000011920929", -15, "0.3: the carry leaves a trailing zero"},
        {0x4479FCCD, "9999500122070313", -13, "999.95 = 999.95001220703125, up at the 17th"},
        {0x4B3C614F, "12345679", 0, "12345678.9"},
        {0x40533333, "3299999952316284", -15, "3.3"},
        {0x43DEDC8B, "4457229919433594", -13, "445.723"},
        {0x33D6BF95, "1000000011686097", -22, "1e-7"},
        {0x38D1B717, "9999999747378752", -20, "0.0001"},
        {0x42C80008, "1000000610351563", -13,
         "100.00006103515625: an exact tie at the 17th digit goes up, not to even"},
        {0x7F7FFFFF, "3402823466385289", 23, "largest single"},
        {0x00800000, "1175494350822288", -53, "smallest normal"},
        {0x007FFFFF, "1175494210692441", -53, "largest subnormal"},
        {0x00000001, "1401298464324817", -60, "smallest subnormal"},
    };
    for (const ConversionCase& c : cases) {
        SCOPED_TRACE(c.note);
        const float value = fromBits(c.bits);
        EXPECT_EQ(toDecimalDigits(value), digits(false, c.digitText, c.exponent));
        EXPECT_EQ(toDecimalDigits(-value), digits(true, c.digitText, c.exponent));
        EXPECT_EQ(toDecimalDigitsExact(value), digits(false, c.digitText, c.exponent));
        EXPECT_EQ(toDecimalDigitsExact(-value), digits(true, c.digitText, c.exponent));
    }
}

TEST(ToDecimalDigits, ZeroOfEitherSignIsTheDigitZeroAndNotNegative) {
    for (const float zero : {0.0f, -0.0f}) {
        EXPECT_EQ(toDecimalDigits(zero), digits(false, "0", 0));
        EXPECT_EQ(toDecimalDigitsExact(zero), digits(false, "0", 0));
        EXPECT_TRUE(toDecimalDigits(zero).isZero());
    }
}

// Every decimal digit of the stored value, from the C library's exact
// formatting, with the rounding rule applied by hand: an oracle that shares
// nothing with either conversion.
DecimalDigits byPrintf(float value) {
    char text[200];
    std::snprintf(text, sizeof text, "%.120e", static_cast<double>(std::fabs(value)));
    std::string all;
    const char* p = text;
    for (; *p != 'e'; ++p) {
        if (*p != '.') all.push_back(*p);
    }
    const int power = std::atoi(p + 1);
    // all = d0 d1 ... d120, the value is d0.d1d2... * 10^power
    int exponent = power - 120;
    while (all.size() > 1 && all.back() == '0') {
        all.pop_back();
        ++exponent;
    }
    if (all.size() > 16) {
        const bool up = all[16] >= '5';
        exponent += static_cast<int>(all.size()) - 16;
        all.resize(16);
        if (up) {
            int i = 15;
            while (i >= 0 && all[static_cast<std::size_t>(i)] == '9') all[static_cast<std::size_t>(i--)] = '0';
            if (i < 0) {
                all = "1" + all;
                all.pop_back();
                ++exponent;
            } else {
                ++all[static_cast<std::size_t>(i)];
            }
        }
        while (all.back() == '0') {
            all.pop_back();
            ++exponent;
        }
    }
    return digits(value < 0.0f, all, exponent);
}

// The values around which conversions go wrong: every power of two, the ends
// of the normal and subnormal ranges, the neighbours of every power of ten,
// and values whose 17th digit is a 5.
std::vector<float> boundaryValues() {
    std::vector<float> values;
    for (int power = -149; power <= 127; ++power) {
        const float p = std::ldexp(1.0f, power);
        values.insert(values.end(), {p, std::nextafter(p, 0.0f), std::nextafter(p, INFINITY)});
    }
    values.insert(values.end(), {std::numeric_limits<float>::max(), std::numeric_limits<float>::min(),
                                 std::numeric_limits<float>::denorm_min(), fromBits(0x007FFFFF)});
    for (int power = -45; power <= 38; ++power) {
        const std::string decimal = "1e" + std::to_string(power);
        float near = std::strtof(decimal.c_str(), nullptr);  // 1e-45 underflows to a subnormal
        for (int step = 0; step < 3; ++step) near = std::nextafter(near, 0.0f);
        for (int step = 0; step < 7; ++step) {
            values.push_back(near);
            near = std::nextafter(near, INFINITY);
        }
    }
    std::mt19937 random(20030701u);
    int fives = 0;
    while (fives < 2000) {
        const float value = std::fabs(randomFinite(random));
        char text[200];
        std::snprintf(text, sizeof text, "%.40e", static_cast<double>(value));
        if (text[17] == '5') {  // "d.dddddddddddddddD..."
            values.push_back(value);
            ++fives;
        }
    }
    return values;
}

TEST(ToDecimalDigitsExact, AgreesWithTheExactLibraryExpansion) {
    for (const float value : boundaryValues()) {
        ASSERT_EQ(toDecimalDigitsExact(value), byPrintf(value)) << std::hexfloat << value;
        ASSERT_EQ(toDecimalDigitsExact(-value), byPrintf(-value)) << std::hexfloat << value;
    }
    std::mt19937 random(1816u);
    for (int i = 0; i < 20000; ++i) {
        const std::uint32_t bits = random();
        if ((bits & 0x7F800000u) == 0x7F800000u) continue;
        const float value = fromBits(bits);
        ASSERT_EQ(toDecimalDigitsExact(value), byPrintf(value)) << std::hexfloat << value;
    }
}

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_UNDEFINED__)
constexpr int randomSingles = 500'000;
#else
constexpr int randomSingles = 2'000'000;
#endif

TEST(ToDecimalDigits, FastConversionEqualsTheExactOneEverywhere) {
    for (const float value : boundaryValues()) {
        ASSERT_EQ(toDecimalDigits(value), toDecimalDigitsExact(value)) << std::hexfloat << value;
        ASSERT_EQ(toDecimalDigits(-value), toDecimalDigitsExact(-value)) << std::hexfloat << value;
    }
    std::mt19937 random(5021u);
    for (int i = 0; i < randomSingles; ++i) {
        const std::uint32_t bits = random();
        if ((bits & 0x7F800000u) == 0x7F800000u) continue;  // not finite
        const float value = fromBits(bits);
        ASSERT_EQ(toDecimalDigits(value), toDecimalDigitsExact(value)) << std::hexfloat << value;
    }
}

// Report values are mostly moderate: a second pass over magnitudes from
// 1e-7 to 1e8, where the fast conversion does all the work.
TEST(ToDecimalDigits, FastConversionEqualsTheExactOneOverReportMagnitudes) {
    std::mt19937 random(182u);
    const std::uint32_t low = std::bit_cast<std::uint32_t>(1e-7f);
    const std::uint32_t high = std::bit_cast<std::uint32_t>(1e8f);
    std::uniform_int_distribution<std::uint32_t> pattern(low, high);
    for (int i = 0; i < randomSingles / 2; ++i) {
        const float value = fromBits(pattern(random) | (i % 2 == 0 ? 0u : 0x80000000u));
        ASSERT_EQ(toDecimalDigits(value), toDecimalDigitsExact(value)) << std::hexfloat << value;
    }
}

// The rounding rule on digit characters, for a digit text of any length.
std::string roundText(std::string text, int keep, int& exponent) {
    if (keep >= static_cast<int>(text.size())) return text;
    const bool up = text[static_cast<std::size_t>(keep)] >= '5';
    exponent += static_cast<int>(text.size()) - keep;
    text.resize(static_cast<std::size_t>(keep));
    if (up) {
        int i = keep - 1;
        while (i >= 0 && text[static_cast<std::size_t>(i)] == '9') text[static_cast<std::size_t>(i--)] = '0';
        if (i < 0) {
            text.insert(text.begin(), '1');
        } else {
            ++text[static_cast<std::size_t>(i)];
        }
    }
    while (!text.empty() && text.back() == '0') {
        text.pop_back();
        ++exponent;
    }
    if (text.empty()) {
        exponent = 0;
        return "0";
    }
    return text;
}

TEST(RoundDigits, AgreesWithRoundingTheDigitCharacters) {
    std::mt19937 random(240u);
    for (int i = 0; i < randomSingles / 4; ++i) {
        const float value = randomFinite(random);
        const DecimalDigits d = toDecimalDigits(value);
        const int keep = static_cast<int>(random() % 18);
        int exponent = d.exponent;
        const std::string text = roundText(d.text(), keep, exponent);
        ASSERT_EQ(roundDigits(d, keep), digits(d.negative, text, exponent))
            << d.text() << "E" << d.exponent << " keep " << keep;
    }
}

struct RoundCase {
    const char* digitText;
    int exponent;
    int keep;
    const char* expectedText;
    int expectedExponent;
};

TEST(RoundDigits, HalfAwayFromZeroOnTheDigitString) {
    const RoundCase cases[] = {
        {"12344", 0, 4, "1234", 1},     // below 5: the kept digits stand
        {"12345", 0, 4, "1235", 1},     // 5 rounds up
        {"12349", -2, 3, "123", 0},     // only the first dropped digit decides
        {"1295", 0, 3, "13", 2},        // carry, then the trailing zero goes
        {"9995", -3, 3, "1", 1},        // all nines: 1 followed by zeros
        {"25", -1, 1, "3", 0},          // a tie goes up: 2.5 to 3
        {"5", -1, 0, "1", 0},           // keep 0: 0.5 becomes 1
        {"4999", -4, 0, "0", 0},        // keep 0 and below 5: zero
        {"123", 0, 3, "123", 0},        // nothing to drop
        {"123", 5, 7, "123", 5},        // keep beyond the digits
        {"0", 0, 0, "0", 0},            // zero stays zero
        {"9999999999999999", 0, 15, "1", 16},
    };
    for (const RoundCase& c : cases) {
        SCOPED_TRACE(std::string(c.digitText) + " keep " + std::to_string(c.keep));
        EXPECT_EQ(roundDigits(digits(false, c.digitText, c.exponent), c.keep),
                  digits(false, c.expectedText, c.expectedExponent));
        // The sign does not take part: -2.5 goes to -3.
        EXPECT_EQ(roundDigits(digits(true, c.digitText, c.exponent), c.keep),
                  digits(true, c.expectedText, c.expectedExponent));
    }
}

}  // namespace
}  // namespace kova
