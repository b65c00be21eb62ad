// Over many field texts built from the pieces of a number, the checker's word
// on each field and the run's conversion of it agree: the checker finds no
// number exactly where the text holds no digit, and there the run reads 0;
// it reports the run's conversion errors under their own codes; and the text
// it says the run passes over is the text after the number, which the run
// reads the same without.
#include <bit>
#include <initializer_list>
#include <optional>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "check/FieldNumbers.h"
#include "check/Wording.h"
#include "input/NumberParse.h"
#include "input/ParsedTexts.h"

namespace kova {
namespace {

struct BuiltText {
    std::string text;
    bool hasDigits = false;     // a digit of a mantissa or of a prefixed integer
    std::size_t numberEnd = 0;  // after the number, its blanks and its type mark
};

// Leading blanks, a decimal or prefixed number whose parts may each be
// missing, blanks, perhaps a type mark, and text that cannot go on with the
// number.
BuiltText buildText(std::mt19937_64& random) {
    const auto pick = [&](std::initializer_list<const char*> options) {
        return std::string(options.begin()[random() % options.size()]);
    };
    const auto blanks = [&] { return pick({"", "", "", " ", "\t", " \r"}); };
    BuiltText built;
    std::string& text = built.text;
    text = pick({"", "", " ", "\t\n"});
    if (random() % 4 == 0) {
        const bool hex = random() % 2 == 0;
        text += hex ? pick({"&H", "&h"}) : pick({"&O", "&o", "&"});
        text += pick({"", "", "-", "+"});
        const std::string digits = hex ? pick({"", "1F", "ffff", "8000", "10000", "FFFFFFFF", "100000000"})
                                       : pick({"", "0", "17", "177777", "40000000000"});
        built.hasDigits = !digits.empty();
        text += digits;
    } else {
        const std::string integer =
            pick({"", "", "0", "7", "45", "842", "32768", "2147483648", "1 2", "12345678901234567890123"});
        const std::string fraction = pick({"", "", ".", ".5", ".25", ".00001", ".1 5"});
        built.hasDigits = !integer.empty() || fraction.size() > 1;
        text += pick({"", "", "-", "+"}) + blanks() + integer + blanks() + fraction + blanks() +
                pick({"", "", "", "e", "E2", "d-3", "e+40", "E 400", "e-400"});
    }
    text += blanks();
    const std::string mark = pick({"", "", "", "!", "#", "%", "&", "@"});
    text += mark;
    if (!mark.empty()) text += blanks();
    built.numberEnd = text.size();
    text += pick({"", "", "x", "mm", "/15/2003", "$5", ",5"});
    return built;
}

struct Conversion {
    std::optional<ErrorNumber> error;
    std::uint32_t bits = 0;
};

Conversion runsConversion(std::string_view text) {
    try {
        return Conversion{std::nullopt, std::bit_cast<std::uint32_t>(parseSingle(text))};
    } catch (const RunError& error) {
        return Conversion{error.number(), 0};
    }
}

TEST(CheckerAndRun, AgreeOnEveryFieldsNumber) {
    std::mt19937_64 random(2003);
    ParsedTexts parsed;
    const Place place{9, 22};
    for (int trial = 0; trial < 20000; ++trial) {
        const BuiltText built = buildText(random);
        const std::string& text = built.text;
        SCOPED_TRACE(::testing::PrintToString(text));
        const Conversion run = runsConversion(text);

        // The checker's word on the field, formed as the station check forms it.
        FindingSink sink;
        std::optional<FieldState> state;
        try {
            const float value = parsed.parse(static_cast<std::size_t>(trial) % ParsedTexts::fieldCount, text);
            state = checkFieldText("T", text, value, place, sink);
        } catch (const RunError& error) {
            EXPECT_TRUE(reportConversionError(error, "T", text, place, sink));
        }
        const FileFindings findings = sink.finish();

        if (run.error) {
            ASSERT_EQ(findings.findings.size(), 1u);
            EXPECT_EQ(findings.findings[0].code, *run.error == ErrorNumber::Overflow ? FindingCode::NumberOverflow
                                                                                       : FindingCode::TypeMark);
            EXPECT_EQ(findings.findings[0].place, place);
            continue;
        }
        ASSERT_TRUE(state.has_value());
        if (text.empty()) continue;  // empty: a missing value
        EXPECT_EQ(*state == FieldState::NoNumber, !built.hasDigits);
        if (!built.hasDigits) {
            EXPECT_EQ(run.bits, 0u);
        }
        EXPECT_EQ(runsConversion(std::string_view(text).substr(0, built.numberEnd)).bits, run.bits);
        if (*state != FieldState::Number) continue;
        const bool passesOver = built.numberEnd < text.size();
        ASSERT_EQ(findings.findings.size(), passesOver ? 1u : 0u);
        if (passesOver) {
            EXPECT_EQ(findings.findings[0].code, FindingCode::TrailingText);
            const std::string said = " and passes over " + kova::quoted(std::string_view(text).substr(built.numberEnd));
            EXPECT_TRUE(findings.findings[0].message.ends_with(said)) << findings.findings[0].message;
        }
    }
}

}  // namespace
}  // namespace kova
