/*
 * Checks the two steps from a field's text to a number. isStrictNumber decides which spellings
 * count, and readFieldValue weighs the text against the missing texts, its flag against the bad
 * flags, and then the spelling. The result is a state and a value, which is 0 unless the state is
 * Present; a number too large throws instead.
 */
#include "input/layout/FieldValue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kova {
namespace {

TEST(FieldValue, StrictNumbers) {
    for (const std::string_view text : {"0", "12", "-3.5", "+7", ".5", "5.", "1e3", "2.5E-2", " 42 ", "\t-0.0"}) {
        EXPECT_TRUE(isStrictNumber(text)) << text;
    }
    // A lenient parser such as strtod would take 12.5 from 12.5mm, 16 from 0x10 and an infinity
    // from inf; here the whole text between the outer blanks has to be a plain decimal number.
    for (const std::string_view text : {"", " ", "-", ".", "e3", "1e", "1e+", "12.5mm", "1 2", "n/a", "0x10",
                                        "&H10", "1.2.3", "1,5", "NaN", "inf", "1d3", "45%", "--1"}) {
        EXPECT_FALSE(isStrictNumber(text)) << text;
    }
}

TEST(FieldValue, MissingTextsBadFlagsAndNonNumbersAreNeverNumbers) {
    const std::vector<std::string> missing = {"", "M", "-999", "NaN"};
    const std::vector<std::string> badFlags = {"M", "R", "Q"};
    // The cases fix the order of the checks: -999 with the flag R is MissingText, so missing texts
    // come before flags. Case counts in the comparison: NaN is in the list, while nan is left to
    // fail as a number.
    const struct {
        std::string_view text;
        std::string_view flag;
        ValueState state;
        double value;
    } cases[] = {
        {"21.4", "", ValueState::Present, 21.4},
        {" 21.4 ", " ", ValueState::Present, 21.4},
        {"842", "Y", ValueState::Present, 842.0},
        {"", "", ValueState::MissingText, 0.0},
        {"   ", "", ValueState::MissingText, 0.0},
        {"-999", "", ValueState::MissingText, 0.0},
        {" -999 ", "", ValueState::MissingText, 0.0},
        {"-999.0", "", ValueState::Present, -999.0},  // missing texts compare as texts
        {"M", "", ValueState::MissingText, 0.0},
        {"NaN", "", ValueState::MissingText, 0.0},
        {"12.0", "R", ValueState::BadFlag, 0.0},
        {"12.0", " Q ", ValueState::BadFlag, 0.0},
        {"-999", "R", ValueState::MissingText, 0.0},
        {"n/a", "", ValueState::NotANumber, 0.0},
        {"12.5mm", "", ValueState::NotANumber, 0.0},
        {"nan", "", ValueState::NotANumber, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + "|" + std::string(c.flag));
        const FieldValue value = readFieldValue(c.text, c.flag, missing, badFlags);
        EXPECT_EQ(value.state, c.state);
        EXPECT_EQ(value.value, Ext(c.value));
    }
}

TEST(FieldValue, ANumberReadsAsTheFixedLayoutReadsIt) {
    // 0.1 as the double nearest it, not the extended value nearest it.
    EXPECT_EQ(readFieldValue("0.1", "", {}, {}).value, Ext(0.1));
    // Holds only where long double is wider than double; otherwise both sides would be the same
    // value.
    EXPECT_NE(Ext(0.1), 0.1L);
}

TEST(FieldValue, AHugeNumberIsAnOverflow) {
    try {
        (void)readFieldValue("1e400", "", {}, {});
        // Without this line a call that returned normally would pass the test.
        ADD_FAILURE() << "no error";
    } catch (const RunError& error) {
        EXPECT_EQ(error.number(), ErrorNumber::Overflow);
    }
}

}  // namespace
}  // namespace kova
