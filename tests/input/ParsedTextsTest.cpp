// The record fields' conversion with its results kept for reuse, held to
// parseSingle on generated texts of every length up to and past the longest
// kept, errors included, each converted several times and among texts that
// share all but one byte.
#include "input/ParsedTexts.h"

#include <bit>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/RunError.h"
#include "input/NumberParse.h"
#include "support/ExpectRunError.h"

namespace kova {
namespace {

// The single's bits, or the error's number.
struct Parsed {
    std::optional<std::uint32_t> bits;
    std::optional<std::int16_t> error;
    friend bool operator==(const Parsed&, const Parsed&) = default;
};

template <typename Parse>
Parsed attempt(Parse parse) {
    Parsed p;
    try {
        p.bits = std::bit_cast<std::uint32_t>(parse());
    } catch (const RunError& error) {
        p.error = error.code();
    }
    return p;
}

void PrintTo(const Parsed& p, std::ostream* os) {
    if (p.bits) *os << "bits 0x" << std::hex << *p.bits;
    if (p.error) *os << "error " << *p.error;
}

TEST(ParsedTexts, EqualsParseSingleOnGeneratedTexts) {
    // Characters that matter to the conversion, and some that do not.
    constexpr std::string_view alphabet = "0123456789012345.-+eEdD%&!#@H ,\t\nx/\"";
    std::mt19937 random(77u);
    std::vector<std::string> texts;
    for (int i = 0; i < 20000; ++i) {
        std::string text(random() % 21, ' ');
        for (char& c : text) c = alphabet[random() % alphabet.size()];
        texts.push_back(text);
    }
    // Logger fields, and neighbours differing in one byte at every place.
    for (const char* field : {"1", "7/15/2003", "12/31/2003", "13", "196", "842", "29.6", "-2.4", "1e39",
                              "45.5%", "45%", "&HFFFF", "-32768.5", "0.000000000001", "1234567.890123",
                              "12345678.9012345", "123456789.0123456"}) {
        const std::string base = field;
        texts.push_back(base);
        for (std::size_t at = 0; at < base.size(); ++at) {
            for (const char c : {'0', '5', '9', '.', '%'}) {
                std::string variant = base;
                variant[at] = c;
                texts.push_back(variant);
            }
        }
    }
    ParsedTexts parsed;
    for (int round = 0; round < 3; ++round) {
        std::size_t field = 0;
        for (const std::string& text : texts) {
            ASSERT_EQ(attempt([&] { return parsed.parse(field, text); }), attempt([&] { return parseSingle(text); }))
                << "\"" << text << "\", round " << round;
            // The fields in turn, and now and then one field for many texts in a row.
            if (text.size() % 3 != 0) field = (field + 1) % ParsedTexts::fieldCount;
        }
    }
}

TEST(ParsedTexts, ATextWhoseConversionFailedFailsAgain) {
    ParsedTexts parsed;
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_RUN_ERROR(parsed.parse(5, "45.5%"), ErrorNumber::TypeMismatch);
        EXPECT_RUN_ERROR(parsed.parse(5, "1e39"), ErrorNumber::Overflow);
        EXPECT_EQ(parsed.parse(5, "45%"), 45.0f);
    }
}

}  // namespace
}  // namespace kova
