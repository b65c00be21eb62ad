/*
 * Checks the charts' text helpers against exact strings: bytes become PC glyphs in UTF-8, markup
 * characters become entities, labels are trimmed and cut, and numbers are written briefly. The
 * helpers are called directly and share no state, so the order of the tests does not matter.
 */
#include "charts/SvgText.h"

#include <string>

#include <gtest/gtest.h>

namespace kova {
namespace {

TEST(GlyphsOf, EveryByteIsItsPcGlyphInUtf8) {
    struct Case {
        std::string raw;
        const char* utf8;
    };
    // The explicit lengths keep the zero byte: built from the pointer alone, the last text would
    // be empty.
    const Case cases[] = {
        {"North Farm", "North Farm"},
        {"a<b&c", "a<b&c"},
        {std::string("\x80\x82\xE1\xFE\xFF", 5), "\u00C7\u00E9\u00DF\u25A0\u00A0"},
        {std::string("\x00\x01\x1F\x7F", 4), " \u263A\u25BC\u2302"},
    };
    for (const Case& c : cases) EXPECT_EQ(pcTextAsUtf8(c.raw), c.utf8);
}

TEST(XmlEscaped, EscapesTheFiveMarkupCharactersAndNothingElse) {
    EXPECT_EQ(xmlEscaped("a<b&c>\"d\"'e'"), "a&lt;b&amp;c&gt;&quot;d&quot;&#39;e&#39;");
    // An ampersand is escaped even where it begins an entity, so escaping a text twice changes it.
    EXPECT_EQ(xmlEscaped("&amp;"), "&amp;amp;");
    EXPECT_EQ(xmlEscaped("\u00C7 \u2592 ]]>"), "\u00C7 \u2592 ]]&gt;");
}

TEST(LabelOf, TrimsSpacesAndShortensLongTextsWithAnEllipsis) {
    struct Case {
        std::string raw;
        std::size_t maxGlyphs;
        const char* label;
    };
    // A text of exactly maxGlyphs stays whole; the eleven glyphs of 2003-07-14T become nine and
    // the ellipsis, ten in all.
    const Case cases[] = {
        {"  7/14/2003", 16, "7/14/2003"},
        {"   ", 16, ""},
        {"2003-07-14", 10, "2003-07-14"},
        {"2003-07-14T", 10, "2003-07-1\u2026"},
        {std::string("\x80\x81\x82\x83 ", 5), 3, "\u00C7\u00FC\u2026"},  // glyphs, not bytes, are counted
    };
    for (const Case& c : cases) EXPECT_EQ(labelOf(c.raw, c.maxGlyphs), c.label) << c.raw;
}

TEST(GlyphCount, CountsCodePoints) {
    EXPECT_EQ(glyphCount(""), 0u);
    EXPECT_EQ(glyphCount("MJ/m\u00B2"), 5u);
    EXPECT_EQ(glyphCount(pcTextAsUtf8(std::string("\xB0\xB1\xB2", 3))), 3u);
}

TEST(AppendNumber, RoundsToTheDecimalsAndDropsTrailingZeros) {
    struct Case {
        double value;
        int decimals;
        const char* text;
    };
    // A value that rounds to zero loses its sign, and a NaN, here 0.0 / 0.0, is written as 0.
    const Case cases[] = {
        {180, 2, "180"},        {72.5, 2, "72.5"},     {-0.001, 2, "0"}, {-0.25, 2, "-0.25"},
        {123.456, 2, "123.46"}, {123.456, 1, "123.5"}, {1e-9, 2, "0"},   {0.0 / 0.0, 2, "0"},
    };
    for (const Case& c : cases) {
        std::string text;
        appendNumber(text, c.value, c.decimals);
        EXPECT_EQ(text, c.text) << c.value;
    }
}

TEST(NumberTexts, ShortestSingleAndTheMinusSign) {
    EXPECT_EQ(shortestText(42.55f), "42.55");
    EXPECT_EQ(shortestText(1195.0f), "1195");
    EXPECT_EQ(shortestText(-0.000522f), "-0.000522");
    std::string text = "-12";
    useMinusSign(text);
    // The escape takes four digits, so this is U+2212 followed by 12.
    EXPECT_EQ(text, "\u221212");
    text = "12-";
    useMinusSign(text);
    EXPECT_EQ(text, "12-");
}

}  // namespace
}  // namespace kova
