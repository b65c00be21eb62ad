// NumberParse over arbitrary text.
//
// Properties:
//   - it raises only 6 (beyond the largest double) or 13 (a type mark whose
//     condition fails); its result is finite and never a negative zero;
//   - blanks in front of the text, or one blank after it, change nothing:
//     neither the value nor the error (the quick path for a logger's plain
//     decimals and the full rules must agree);
//   - a plain decimal of at most 19 significant digits and a short exponent
//     is the double nearest to the extended value nearest to it, which the C
//     library's strtold gives independently;
//   - parseSingle is that double stored as a single, or 6 when the single
//     overflows.
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "input/NumberParse.h"

namespace kova::fuzz {
namespace {

struct Outcome {
    std::optional<double> value;
    ErrorNumber error{};

    bool operator==(const Outcome& other) const {
        if (value.has_value() != other.value.has_value()) return false;
        if (!value) return error == other.error;
        return std::bit_cast<std::uint64_t>(*value) == std::bit_cast<std::uint64_t>(*other.value);
    }
};

Outcome parse(std::string_view text) {
    Outcome outcome;
    try {
        outcome.value = NumberParse(text);
    } catch (const RunError& error) {
        KOVA_FUZZ_CHECK(isOneOf(error, {ErrorNumber::Overflow, ErrorNumber::TypeMismatch}));
        outcome.error = error.number();
    }
    return outcome;
}

// The text when it is a plain decimal the C library reads the same way:
// sign, digits, point, digits, an exponent of at most four digits; at most
// 19 significant digits in all, no blanks, and no more than the 255
// characters NumberParse looks at.
bool isPlainDecimal(std::string_view text) {
    if (text.size() > 255) return false;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    int significant = 0;
    int digits = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            ++digits;
            if (significant > 0 || c != '0') ++significant;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (digits == 0 || significant > 19) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        int exponentDigits = 0;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) ++exponentDigits;
        if (exponentDigits == 0 || exponentDigits > 4) return false;
    }
    return i == text.size();
}

}  // namespace
}  // namespace kova::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kova;
    using namespace kova::fuzz;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const Outcome outcome = parse(text);
    if (outcome.value) {
        KOVA_FUZZ_CHECK(std::isfinite(*outcome.value));
        KOVA_FUZZ_CHECK(!(*outcome.value == 0.0 && std::signbit(*outcome.value)));
    }

    KOVA_FUZZ_CHECK(parse(" \t\n " + text) == outcome);
    KOVA_FUZZ_CHECK(parse(text + " ") == outcome);

    if (isPlainDecimal(text)) {
        const long double nearest = std::strtold(text.c_str(), nullptr);
        const double expected = static_cast<double>(nearest);
        if (std::isinf(expected)) {
            KOVA_FUZZ_CHECK(!outcome.value && outcome.error == ErrorNumber::Overflow);
        } else {
            KOVA_FUZZ_CHECK(outcome.value.has_value());
            // A zero is never negative.
            KOVA_FUZZ_CHECK(*outcome.value == (expected == 0.0 ? 0.0 : expected));
        }
    }

    try {
        const float single = parseSingle(text);
        KOVA_FUZZ_CHECK(outcome.value.has_value());
        KOVA_FUZZ_CHECK(std::bit_cast<std::uint32_t>(single) ==
                        std::bit_cast<std::uint32_t>(static_cast<float>(*outcome.value)));
    } catch (const RunError& error) {
        if (outcome.value) {
            KOVA_FUZZ_CHECK(error.number() == ErrorNumber::Overflow);
            KOVA_FUZZ_CHECK(std::isinf(static_cast<float>(*outcome.value)));
        } else {
            KOVA_FUZZ_CHECK(error.number() == outcome.error);
        }
    }
    return 0;
}
