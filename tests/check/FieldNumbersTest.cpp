/*
 * Covers how the checker judges the text of a number field. shapeOfNumber finds where the number
 * ends, and NumberParse confirms that the rest of the text has no effect on the value.
 * checkFieldText takes the text together with the value parseSingle made of it, returns a state
 * and adds at most one finding in these cases. When parseSingle throws instead, there is no value
 * to hand over, and reportConversionError turns the error into a finding.
 */
#include "check/FieldNumbers.h"

#include <gtest/gtest.h>

#include "input/NumberParse.h"

namespace kova {
namespace {

TEST(NumberShape, EndsWhereTheRunsReadingEnds) {
    struct Case {
        std::string_view text;
        bool hasDigits;
        std::size_t end;
    };
    // The end counts the characters the reading uses up, blanks included: "12.5 mm" ends at 5,
    // after the blank, and "1 2 3" is a single number of five characters. A sign, a point or an
    // exponent letter is used up even when no digit comes with it, so "e5" ends at 2 and still has
    // no digits. A type mark belongs to the number, which puts the end of "45%" at 3.
    const Case cases[] = {
        {"842", true, 3},       {"-2.4", true, 4},      {"  -3.5", true, 6},   {"", false, 0},
        {"n/a", false, 0},      {"-", false, 1},        {".", false, 1},       {"e5", false, 2},
        {"\"41.7\"", false, 0}, {"12.5 mm", true, 5},   {"12abc", true, 2},    {"7/15/2003", true, 1},
        {"1 2 3", true, 5},     {"1.2.3", true, 3},     {"2e", true, 2},       {"1.5 E 2x", true, 7},
        {"45%", true, 3},       {"45% rh", true, 4},    {"12#", true, 3},      {"&H1F", true, 4},
        {"&h1fz", true, 4},     {"&", false, 1},        {"&H", false, 2},      {"&H1F x", true, 5},
        {"\t7", true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        const NumberShape shape = shapeOfNumber(c.text);
        EXPECT_EQ(shape.hasDigits, c.hasDigits);
        EXPECT_EQ(shape.end, c.end);
        // The number alone reads as the whole text does; no number reads as 0.
        EXPECT_EQ(NumberParse(c.text.substr(0, shape.end)), NumberParse(c.text));
        if (!shape.hasDigits) {
            EXPECT_EQ(NumberParse(c.text), 0.0);
        }
    }
}

TEST(FieldText, MarkersTextsAndTrailingTextAreWarnings) {
    struct Case {
        std::string_view text;
        FieldState state;
        std::optional<FindingCode> code;
    };
    // A marker is known in several spellings: -999.0 and -99.90 count as well as -999, while -99.8
    // is an ordinary number. The marker goes before trailing text, so "-999 C" is reported as
    // missing and not for its C. "na" is a marker, but "n/a" is only a text without a number.
    const Case cases[] = {
        {"842", FieldState::Number, std::nullopt},
        {"0", FieldState::Number, std::nullopt},
        {"45%", FieldState::Number, std::nullopt},
        {"-999", FieldState::Missing, FindingCode::MissingValue},
        {"-999.0", FieldState::Missing, FindingCode::MissingValue},
        {"-9999", FieldState::Missing, FindingCode::MissingValue},
        {"-6999", FieldState::Missing, FindingCode::MissingValue},
        {"-99.90", FieldState::Missing, FindingCode::MissingValue},
        {"9999", FieldState::Missing, FindingCode::MissingValue},
        {"-999 C", FieldState::Missing, FindingCode::MissingValue},
        {"", FieldState::Missing, FindingCode::MissingValue},
        {"NaN", FieldState::Missing, FindingCode::MissingValue},
        {"na", FieldState::Missing, FindingCode::MissingValue},
        {"n/a", FieldState::NoNumber, FindingCode::NotANumber},
        {"-", FieldState::NoNumber, FindingCode::NotANumber},
        {"12.5 mm", FieldState::Number, FindingCode::TrailingText},
        {"45% rh", FieldState::Number, FindingCode::TrailingText},
        {"-99.8", FieldState::Number, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        FindingSink sink;
        const float value = parseSingle(c.text);
        EXPECT_EQ(checkFieldText("T", c.text, value, Place{3, 7}, sink), c.state);
        const FileFindings findings = sink.finish();
        // Rows without a code end here, because the checks below read both the code and a first
        // finding.
        if (!c.code) {
            EXPECT_TRUE(findings.findings.empty());
            continue;
        }
        ASSERT_EQ(findings.findings.size(), 1u);
        EXPECT_EQ(findings.findings[0].code, *c.code);
        EXPECT_EQ(findings.findings[0].place, (Place{3, 7}));
    }
}

TEST(FieldText, MessagesSayWhatTheRunReads) {
    struct Case {
        std::string_view text;
        std::string_view message;
    };
    // The message gives the value the run goes on with: -999 stays -999, while an empty text and
    // NA become 0. The text passed over is quoted without the blank before it, as 'mm'.
    const Case cases[] = {
        {"-999", "T '-999' is a missing-value marker: the run computes it as the value -999"},
        {"", "T is empty, as a missing value often is: the run reads 0"},
        {"NA", "T 'NA' is a missing-value marker: the run reads 0"},
        {"n/a", "T 'n/a' holds no number: the run reads 0"},
        {"\"41.7\"", "T '\"41.7\"' holds no number: the run reads 0 (a number item is read with its quotes)"},
        {"12.5 mm", "T '12.5 mm' has text after its number: the run reads 12.5 and passes over 'mm'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        FindingSink sink;
        (void)checkFieldText("T", c.text, parseSingle(c.text), Place{}, sink);
        const FileFindings findings = sink.finish();
        ASSERT_EQ(findings.findings.size(), 1u);
        EXPECT_EQ(findings.findings[0].message, c.message);
    }
}

TEST(FieldText, TheRunsConversionErrorsAreErrorsOfTheirOwnCode) {
    struct Case {
        std::string_view text;
        FindingCode code;
        std::string_view message;
    };
    // 1e39 is above the largest single, about 3.4E+38. The mark in "45.5%" does not fit a number
    // with a fraction, whereas "45%" passes in the table above.
    const Case cases[] = {
        {"1e39", FindingCode::NumberOverflow,
         "Rs '1e39' is beyond the range of a single (about 3.4E+38): the run stops here with error 6 (Overflow)"},
        {"45.5%", FindingCode::TypeMark,
         "Rs '45.5%' has a type mark its number does not fit: the run stops here with error 13 (Type mismatch)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        FindingSink sink;
        try {
            (void)parseSingle(c.text);
            // This records a failure without leaving the test; the count of findings below then
            // fails as well and ends it.
            ADD_FAILURE() << "no error";
        } catch (const RunError& error) {
            EXPECT_TRUE(reportConversionError(error, "Rs", c.text, Place{5, 19}, sink));
        }
        const FileFindings findings = sink.finish();
        ASSERT_EQ(findings.findings.size(), 1u);
        EXPECT_EQ(findings.findings[0].code, c.code);
        EXPECT_EQ(findings.findings[0].message, c.message);
    }
    FindingSink sink;
    // False tells the caller that the error does not come from converting a number, so it has not
    // been turned into a finding.
    EXPECT_FALSE(reportConversionError(RunError(ErrorNumber::DivisionByZero, 0), "Rs", "x", Place{}, sink));
}

}  // namespace
}  // namespace kova
