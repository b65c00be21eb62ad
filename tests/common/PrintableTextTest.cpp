#include "common/PrintableText.h"

#include <gtest/gtest.h>

namespace kova {
namespace {

using namespace std::string_literals;

TEST(PrintableText, ControlBytesAsEscapesAndBytesFrom80hAsPcGlyphs) {
    struct Case {
        std::string bytes;
        std::string shown;
    };
    const Case cases[] = {
        {"plain 12.5, \"quoted\" \\ ~", "plain 12.5, \"quoted\" \\ ~"},
        {"a\x1B[2J\r\x82", "a\\x1B[2J\\x0D\xC3\xA9"},
        {"\0\x01\x1F\x7F"s, "\\x00\\x01\\x1F\\x7F"},
        // 9Bh is a terminal's one-byte ESC [ when it passes as it is.
        {"\x9B" "2J", "\xC2\xA2" "2J"},
        {"\x80\xFF", "\xC3\x87\xC2\xA0"},  // capital C cedilla, the no-break space
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(printableText(c.bytes), c.shown);
        std::string appended = "x";
        appendPrintableText(appended, c.bytes);
        EXPECT_EQ(appended, "x" + c.shown);
    }
}

}  // namespace
}  // namespace kova
