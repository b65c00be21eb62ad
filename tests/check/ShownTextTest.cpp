/*
 * Holds the functions that show text to tables of exact expected bytes. Data bytes from 80h up are
 * expected as PC characters turned into UTF-8, while a file name keeps its bytes if they are UTF-8
 * already and is taken as PC characters if not. The output for data bytes also goes through the
 * UTF-8 check, whose own table comes last.
 */
#include "check/ShownText.h"

#include <gtest/gtest.h>

namespace kova {
namespace {

using namespace std::string_literals;

TEST(ShownText, JsonStringsEscapeWhatJsonForbidsAndShowPcGlyphs) {
    struct Case {
        std::string bytes;
        std::string json;
    };
    // The s suffix keeps the length of the literal: without it "\0" would become an empty string,
    // since the conversion from a plain literal stops at the first NUL.
    const Case cases[] = {
        {"plain", "\"plain\""},
        {"a\"b\\c", "\"a\\\"b\\\\c\""},
        {"\t\r\n\b\f", "\"\\t\\r\\n\\b\\f\""},
        {"\x01\x1A\x1F\x7F"s, "\"\\u0001\\u001A\\u001F\\u007F\""},
        {"\0"s, "\"\\u0000\""},
        {"\x82t\xE9", "\"\xC3\xA9t\xCE\x98\""},  // PC 82h is e-acute, E9h is capital theta
        {"\xFF", "\"\xC2\xA0\""},              // PC FFh is the no-break space
        {"/", "\"/\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // Fresh for each case, because the function appends and earlier output would otherwise
        // stay in front.
        std::string out;
        appendJsonString(out, c.bytes);
        EXPECT_EQ(out, c.json);
        EXPECT_TRUE(isValidUtf8(out));
    }
}

TEST(ShownText, NamesThatAreUtf8StayUtf8) {
    struct Case {
        std::string name;
        std::string json;
        std::string shown;
    };
    // The two forms differ: JSON escapes the quote and writes a tab as \t, while the shown name
    // leaves the quote alone and writes \x09.
    const Case cases[] = {
        {"st/\xC3\xA9t\xC3\xA9.csv", "\"st/\xC3\xA9t\xC3\xA9.csv\"", "st/\xC3\xA9t\xC3\xA9.csv"},
        {"a\"b.csv", "\"a\\\"b.csv\"", "a\"b.csv"},
        {"tab\t.csv", "\"tab\\t.csv\"", "tab\\x09.csv"},
        // Not UTF-8: taken byte by byte as the PC character set.
        {"\x82t\x82.csv", "\"\xC3\xA9t\xC3\xA9.csv\"", "\xC3\xA9t\xC3\xA9.csv"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        std::string json;
        appendJsonName(json, c.name);
        EXPECT_EQ(json, c.json);
        std::string shown;
        appendShownName(shown, c.name);
        EXPECT_EQ(shown, c.shown);
    }
}

TEST(ShownText, Utf8IsValidatedStrictly) {
    struct Case {
        std::string text;
        bool valid;
    };
    // Decoded without the strict rules, C0 AF and E0 80 AF would both give 2Fh, a plain slash, ED
    // A0 80 would give U+D800, and F4 90 80 80 would give U+110000.
    const Case cases[] = {
        {"", true},
        {"ascii", true},
        {"\xC3\xA9", true},
        {"\xE2\x82\xAC", true},
        {"\xF0\x9F\x98\x80", true},
        {"\xC3", false},              // cut short
        {"\xC0\xAF", false},          // overlong
        {"\xE0\x80\xAF", false},      // overlong
        {"\xED\xA0\x80", false},      // a surrogate
        {"\xF4\x90\x80\x80", false},  // beyond U+10FFFF
        {"\x80", false},
        {"\xFF", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(isValidUtf8(c.text), c.valid);
    }
}

}  // namespace
}  // namespace kova
