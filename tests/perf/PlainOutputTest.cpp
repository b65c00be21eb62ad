// Plain output copies runs of ordinary bytes whole and looks at eight bytes at
// a time; it is held here to the rule byte by byte: a CR or LF is a line end
// (CR LF), a code that acts only on a screen is left out, any other byte is
// written as it stands. Every byte value is tried at every place of a text
// long enough for the eight-byte steps.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "app/Console.h"
#include "app/MemoryFile.h"

namespace kova {
namespace {

std::string byTheRule(const std::string& text) {
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<std::uint8_t>(c);
        if (byte == 0x0D || byte == 0x0A) {
            out += "\r\n";
        } else if (!(byte == 0x07 || byte == 0x0B || byte == 0x0C || (byte >= 0x1C && byte <= 0x1F))) {
            out += c;
        }
    }
    return out;
}

TEST(PlainOutput, EveryByteAtEveryPlaceFollowsTheRule) {
    testing::MemoryFile in;
    testing::MemoryFile out;
    std::string expected;
    {
        Console console(ConsoleSetup{in.fd(), out.fd(), false, false});
        for (int value = 0; value < 256; ++value) {
            for (std::size_t at = 0; at < 20; ++at) {
                std::string text(20, static_cast<char>('a' + at));
                text[at] = static_cast<char>(value);
                // A second byte of the same value further on, past an eight-byte step.
                text += "0123456789";
                text += static_cast<char>(value);
                console.writeText(text);
                console.endLine();
                expected += byTheRule(text) + "\r\n";
            }
        }
        console.flush();
    }
    EXPECT_EQ(out.contents(), expected);
}

// The column counted after a text is the one the next character goes to.
TEST(PlainOutput, CountsTheColumnFromTheLastLineEnd) {
    testing::MemoryFile in;
    testing::MemoryFile out;
    Console console(ConsoleSetup{in.fd(), out.fd(), false, false});
    console.writeText("0123456789abcdef\x07gh");
    EXPECT_EQ(console.cursorColumn(), 19);
    console.writeText("xy\rz\x1c" "0123456789");
    EXPECT_EQ(console.cursorColumn(), 12);
}

}  // namespace
}  // namespace kova
