/*
 * Checks how CSV fields are quoted and how PC text, bytes of code page 437, becomes UTF-8. Two
 * tables compare single fields and glyphs with expected bytes. The last test sends all 256 byte
 * values through the conversion, takes the result apart with a decoder of its own, and maps the
 * upper half back with cp437FromUnicode.
 */
#include "tidy/CsvField.h"

#include <cstdint>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "common/Cp437.h"

namespace kova {
namespace {

TEST(CsvField, QuotesOnlyWhatRfc4180AndBlankEdgesNeed) {
    const struct {
        std::string_view field;
        std::string_view expected;
    } cases[] = {
        {"", ""},
        {"7/14/2003", "7/14/2003"},
        {"Nov 08, 2011", "\"Nov 08, 2011\""},
        {",", "\",\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"\"", "\"\"\"\""},
        {"\"\"", "\"\"\"\"\"\""},
        {"a\"b\"c", "\"a\"\"b\"\"c\""},
        {"two\nlines", "\"two\nlines\""},
        {"cr\r", "\"cr\r\""},
        {"  7/14/2003", "\"  7/14/2003\""},
        {"7/14/2003 ", "\"7/14/2003 \""},
        {" ", "\" \""},
        {"\tx", "\"\tx\""},
        {"x\t", "\"x\t\""},
        {"in side", "in side"},
        {"a\tb", "a\tb"},
        {"'single'", "'single'"},
        {"caf\xC3\xA9", "caf\xC3\xA9"},
    };
    for (const auto& c : cases) {
        // The brackets make blanks at the edges of a field visible in a failure message.
        SCOPED_TRACE(testing::Message() << '[' << c.field << ']');
        // The row starts with text already in it, so a function that replaced the row instead of
        // appending to it would fail.
        std::string row = "1.0,";
        appendCsvField(row, c.field);
        EXPECT_EQ(row, "1.0," + std::string(c.expected));
        // Quoting adds at least the two outer quotes, so the expected text differs from the field
        // exactly when quotes are needed.
        EXPECT_EQ(csvNeedsQuotes(c.field), c.expected != c.field);
    }
}

std::string utf8Of(std::string_view pcText) {
    std::string out;
    appendPcTextAsUtf8(out, pcText);
    return out;
}

TEST(CsvField, PcTextBecomesTheScreensGlyphsInUtf8) {
    const struct {
        std::string_view pc;
        std::string_view utf8;
    } cases[] = {
        {"7/14/2003", "7/14/2003"},
        {"\x80", "\xC3\x87"},            // Ç
        {"\x81", "\xC3\xBC"},            // ü
        {"\x9B", "\xC2\xA2"},            // ¢
        {"\xB0", "\xE2\x96\x91"},        // ░
        {"\xC9", "\xE2\x95\x94"},        // ╔
        {"\xE1", "\xC3\x9F"},            // ß
        {"\xE3", "\xCF\x80"},            // π
        {"\xF8", "\xC2\xB0"},            // °
        {"\xFD", "\xC2\xB2"},            // ²
        {"\xFF", "\xC2\xA0"},            // no-break space
        {"\x01", "\xE2\x98\xBA"},        // ☺
        {"\t", "\xE2\x97\x8B"},          // ○: a tab is no blank here
        {"\n", "\xE2\x97\x99"},          // ◙
        {"\r", "\xE2\x99\xAA"},          // ♪
        {"\x1A", "\xE2\x86\x92"},        // →
        {"\x7F", "\xE2\x8C\x82"},        // ⌂
        {std::string_view("\0", 1), " "},
        {"25\xF8" "C, \x9Cl", "25\xC2\xB0" "C, \xC2\xA3l"},
    };
    for (const auto& c : cases) {
        // The first byte is read here, so no case may have an empty `pc`. The cast through
        // unsigned char keeps 80h from printing as a negative number where char is signed, and the
        // one to int prints a number, not a character.
        SCOPED_TRACE(testing::Message() << "byte 0x" << std::hex
                                        << static_cast<int>(static_cast<unsigned char>(c.pc[0])));
        EXPECT_EQ(utf8Of(c.pc), c.utf8);
    }
}

// The code points of well-formed UTF-8 of one to three bytes; an ill-formed
// sequence fails the test.
std::u32string decodeUtf8(std::string_view text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The top bits of the lead byte give the length: C3h >> 5 is 6, so two bytes; E2h >> 4 is
        // Eh, so three. A stray continuation byte such as 80h gives 0.
        const std::size_t size = lead < 0x80            ? 1
                                 : (lead >> 5) == 0x6 ? 2
                                 : (lead >> 4) == 0xE ? 3
                                                      : 0;
        EXPECT_NE(size, 0u) << "lead byte at " << i;
        // A size of 0 would never move `i` on, and a sequence cut off at the end would be read
        // past the text.
        if (size == 0 || i + size > text.size()) return out;
        // Keeps the payload bits of the lead byte; each continuation byte adds six more. E2 96 91
        // goes from 2h to 96h to 2591h.
        char32_t c = size == 1 ? lead : size == 2 ? (lead & 0x1F) : (lead & 0x0F);
        for (std::size_t k = 1; k < size; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            EXPECT_EQ(next >> 6, 0x2) << "continuation at " << i + k;
            c = (c << 6) | (next & 0x3F);
        }
        // A longer form than needed is ill-formed: C0 80 would decode to 0, below the 80h where
        // two bytes begin.
        EXPECT_GE(c, size == 1 ? 0u : size == 2 ? 0x80u : 0x800u) << "overlong at " << i;
        out.push_back(c);
        i += size;
    }
    return out;
}

TEST(CsvField, EveryByteIsOneCharacterAndNoControlCharacterIsLeft) {
    std::string all;
    // The counter is an int because an 8-bit one would wrap before it reached 256.
    for (int code = 0; code < 256; ++code) all.push_back(static_cast<char>(code));
    const std::u32string decoded = decodeUtf8(utf8Of(all));
    // Must stop the test on failure, since the loop below indexes `decoded` up to 255.
    ASSERT_EQ(decoded.size(), 256u);
    for (std::size_t code = 0; code < 256; ++code) {
        SCOPED_TRACE(testing::Message() << "byte 0x" << std::hex << code);
        const char32_t c = decoded[code];
        EXPECT_FALSE(c < 0x20 || (c >= 0x7F && c < 0xA0)) << "control U+" << std::hex
                                                           << static_cast<std::uint32_t>(c);
        // The lower half cannot be mapped back one to one: bytes 00h and 20h both become a space.
        if (code >= 0x80) {
            // The keyboard takes the same glyph back to the same byte.
            EXPECT_EQ(cp437FromUnicode(c), static_cast<std::uint8_t>(code));
        }
    }
    // No text of 8-bit bytes ever needs quotes for a line end.
    EXPECT_EQ(utf8Of(all).find_first_of("\r\n"), std::string::npos);
}

}  // namespace
}  // namespace kova
