/*
 * Runs takeAnswer over a table of typed lines; nullopt stands for a refused line, one with a comma
 * outside quotes or text after a closing quote.
 */
#include "app/Answer.h"

#include <gtest/gtest.h>

namespace kova {
namespace {

TEST(TakeAnswer, LeadingBlanksQuotesAndTheComma) {
    struct Case {
        const char* line;
        std::optional<std::string> answer;
    };
    // A quote counts only as the first non-blank, so north"farm" keeps both of its quotes; a tab
    // is no blank and stays.
    const Case cases[] = {
        {"north", "north"},
        {"  NORTH", "NORTH"},
        {"NORTH  ", "NORTH"},
        {"a ", "a"},
        {"  north farm  ", "north farm"},
        {"", ""},
        {"     ", ""},
        {"\"north,2003\"", "north,2003"},
        {"  \"  north \"  ", "  north "},
        {"\"north", "north"},
        {"\"\"", ""},
        {"north,2003", std::nullopt},
        {"north,", std::nullopt},
        {",", std::nullopt},
        {"\"north\" farm", std::nullopt},
        {"\"north\",", std::nullopt},
        {"north\"farm\"", "north\"farm\""},
        {"\tnorth", "\tnorth"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(takeAnswer(c.line), c.answer) << '[' << c.line << ']';
    }
}

}  // namespace
}  // namespace kova
