/*
 * Checks UTF-8 by stepping from sequence to sequence, and uses that check to decide how a file
 * name is shown. A name is judged as a whole: one invalid sequence sends all of it through the PC
 * character set.
 */
#include "common/Utf8Text.h"

#include "common/Cp437.h"

namespace kova {
namespace {

// The length of the UTF-8 sequence that starts at `at`, or 0 when none valid does.
std::size_t utf8SequenceLength(std::string_view text, std::size_t at) noexcept {
    // The caller must pass a position inside the text, since the first byte is read unchecked.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char first = byte(at);
    if (first < 0x80) return 1;
    std::size_t length = 0;
    char32_t lowest = 0;
    char32_t value = 0;
    // C0h and C1h are left out because they could only start overlong forms of ASCII.
    if (first >= 0xC2 && first <= 0xDF) {
        length = 2;
        lowest = 0x80;
        value = first & 0x1F;
    } else if (first >= 0xE0 && first <= 0xEF) {
        length = 3;
        lowest = 0x800;
        value = first & 0x0F;
    } else if (first >= 0xF0 && first <= 0xF4) {
        length = 4;
        lowest = 0x10000;
        value = first & 0x07;
    } else {
        return 0;
    }
    // Tested before the loop, so a sequence cut off by the end of the text is never read past it.
    if (at + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char next = byte(at + i);
        if ((next & 0xC0) != 0x80) return 0;
        value = value << 6 | (next & 0x3F);
    }
    // Rejects overlong forms, values past the Unicode range and surrogates: E0 80 80 gives 0,
    // below 800h, and ED A0 80 gives D800h.
    if (value < lowest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
    return length;
}

}  // namespace

bool isValidUtf8(std::string_view text) noexcept {
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = utf8SequenceLength(text, at);
        if (length == 0) return false;
        at += length;
    }
    return true;
}

void appendFileNameAsUtf8(std::string& out, std::string_view name) {
    if (!isValidUtf8(name)) return appendPcTextAsUtf8(out, name);
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            out += cp437Glyph(byte);
        } else {
            out += c;
        }
    }
}

std::string fileNameAsUtf8(std::string_view name) {
    std::string out;
    appendFileNameAsUtf8(out, name);
    return out;
}

std::size_t utf8Length(std::string_view text) noexcept {
    std::size_t length = 0;
    for (const char c : text) {
        // Continuation bytes (10xxxxxx) are skipped, so C3 A9 counts once.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++length;
    }
    return length;
}

}  // namespace kova
