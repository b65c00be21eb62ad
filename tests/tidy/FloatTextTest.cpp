#include "tidy/FloatText.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace kova {
namespace {

float fromBits(std::uint32_t bits) { return std::bit_cast<float>(bits); }

bool isFinite(std::uint32_t bits) { return (bits & 0x7F800000u) != 0x7F800000u; }

// The single the text reads back as, and whether all of it was read.
std::uint32_t readBack(const std::string& text, bool& whole) {
    float value = -1.0f;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    whole = ec == std::errc() && end == text.data() + text.size();
    return std::bit_cast<std::uint32_t>(value);
}

// The text reads back to the very bits, and reads as a floating-point number
// to any reader: it has a decimal point or an exponent.
void expectRoundTrip(std::uint32_t bits) {
    const std::string text = floatText(fromBits(bits));
    bool whole = false;
    const std::uint32_t back = readBack(text, whole);
    ASSERT_TRUE(whole) << text;
    ASSERT_EQ(back, bits) << std::hex << "0x" << bits << " as " << text;
    ASSERT_NE(text.find_first_of(".e"), std::string::npos) << text;
    ASSERT_LE(text.size(), floatTextCapacity);
}

TEST(FloatText, WritesTheShortestTextAndMarksWholeNumbersAsFloatingPoint) {
    const struct {
        std::uint32_t bits;
        std::string_view expected;
    } cases[] = {
        {0x00000000u, "0.0"},
        {0x80000000u, "-0.0"},            // the sign of zero is kept
        {0x3F800000u, "1.0"},
        {0xBF800000u, "-1.0"},
        {0x43430000u, "195.0"},
        {0x3DCCCCCDu, "0.1"},
        {0x3E4CCCCDu, "0.2"},
        {0x41AA6666u, "21.3"},
        {0xC2ACE595u, "-86.4484"},
        {0x3C33CB09u, "0.0109737"},       // never rounded to a report's places
        {0x4B800000u, "16777216.0"},
        {0x4B800001u, "16777218.0"},
        {0x461C4000u, "10000.0"},         // plain digits on a tie
        {0x47C35000u, "1e+05"},           // the exponent form where it is shorter
        {0x501502F9u, "1e+10"},
        {0x7F7FFFFFu, "3.4028235e+38"},
        {0x00800000u, "1.1754944e-38"},   // the smallest normal
        {0x00000001u, "1e-45"},           // the smallest subnormal
        {0x80000001u, "-1e-45"},
        {0x007FFFFFu, "1.1754942e-38"},   // the largest subnormal
        {0x00000400u, "1.435e-42"},
        {0x38D1B717u, "1e-04"},
        {0x3A83126Fu, "0.001"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << "0x" << c.bits);
        EXPECT_EQ(floatText(fromBits(c.bits)), c.expected);
        expectRoundTrip(c.bits);
    }
}

TEST(FloatText, InfinitiesAndNanAreWrittenAsToCharsWritesThem) {
    EXPECT_EQ(floatText(std::numeric_limits<float>::infinity()), "inf");
    EXPECT_EQ(floatText(-std::numeric_limits<float>::infinity()), "-inf");
    EXPECT_EQ(floatText(std::numeric_limits<float>::quiet_NaN()), "nan");
}

TEST(FloatText, RandomBitPatternsReadBackToTheSameBits) {
    std::mt19937 random(20030714);
    int checked = 0;
    while (checked < 1'000'000) {
        const std::uint32_t bits = random();
        if (!isFinite(bits)) continue;
        expectRoundTrip(bits);
        ++checked;
    }
}

TEST(FloatText, SubnormalsAndTheNormalBoundaryReadBackToTheSameBits) {
    for (std::uint32_t bits = 0; bits < 0x00800000u; bits += 997) {
        expectRoundTrip(bits);
        expectRoundTrip(bits | 0x80000000u);
    }
    for (std::uint32_t bits = 0x007FF000u; bits < 0x00801000u; ++bits) {
        expectRoundTrip(bits);
        expectRoundTrip(bits | 0x80000000u);
    }
}

TEST(FloatText, EveryWholeNumberASingleHoldsExactlyIsMarked) {
    // Up to 2^24 every whole number is a single, and all of them are written
    // in plain digits.
    for (std::uint32_t n = 0; n <= (1u << 24); n += 4099) {
        const float value = static_cast<float>(n);
        EXPECT_EQ(floatText(value), std::to_string(n) + ".0");
    }
}

// Counting columns: integers where whole within 2^24, which every reader
// takes back to the same single; the floating-point text otherwise.
TEST(CountText, WholeNumbersUpTo2To24AreIntegersAndEveryTextReadsBack) {
    const struct {
        float value;
        std::string_view expected;
    } cases[] = {
        {1.0f, "1"},          {195.0f, "195"},           {0.0f, "0"},
        {-3.0f, "-3"},        {16777216.0f, "16777216"}, {-16777216.0f, "-16777216"},
        {-0.0f, "-0.0"},      {12.5f, "12.5"},           {16777218.0f, "16777218.0"},
        {-16777218.0f, "-16777218.0"}, {1e30f, "1e+30"}, {1e-45f, "1e-45"},
        {std::numeric_limits<float>::infinity(), "inf"}, {std::numeric_limits<float>::quiet_NaN(), "nan"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        const std::string text = countText(c.value);
        EXPECT_EQ(text, c.expected);
        if (std::isfinite(c.value)) {
            bool whole = false;
            EXPECT_EQ(readBack(text, whole), std::bit_cast<std::uint32_t>(c.value));
            EXPECT_TRUE(whole);
        }
    }
    for (std::uint32_t n = 0; n <= (1u << 24); n += 4099) {
        EXPECT_EQ(countText(static_cast<float>(n)), std::to_string(n));
    }
}

}  // namespace
}  // namespace kova
