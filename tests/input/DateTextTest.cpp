/*
 * Checks the fixed-width date text: the expected results are those of dropping trailing spaces,
 * putting five spaces in front and keeping the last eleven characters, so "7/15" comes out only
 * nine long and a longer text loses its beginning.
 */
#include "input/DateText.h"

#include <gtest/gtest.h>

namespace kova {
namespace {

TEST(DateText, RightAlignsTheDateInElevenCharacters) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"7/15/2003", "  7/15/2003"},
        {"12/31/2003", " 12/31/2003"},
        {"1/5/2003", "   1/5/2003"},
        {"2003-07-15", " 2003-07-15"},
        {"150703", "     150703"},
        {"7/15", "     7/15"},
        {"", "     "},
        {"2003-07-15 13:00", "07-15 13:00"},
        {"7/15/2003   ", "  7/15/2003"},  // trailing spaces go first
        {"7/15\t", "     7/15\t"},       // a tab is no space
        {"  7/15", "       7/15"},       // leading spaces stay
    };
    // Starts filled and is reused, so leftovers would show.
    std::string dateText = "previous";
    for (const auto& [raw, expected] : cases) {
        formDateText(raw, dateText);
        EXPECT_EQ(dateText, expected) << '"' << raw << '"';
    }
}

}  // namespace
}  // namespace kova
