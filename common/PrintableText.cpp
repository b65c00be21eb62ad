/*
 * Converts byte by byte with no state carried between bytes, so text may be appended in pieces;
 * the form that returns a string only wraps the appending one.
 */
#include "common/PrintableText.h"

#include <cstdint>

#include "common/Cp437.h"

namespace kova {

void appendPrintableText(std::string& out, std::string_view bytes) {
    constexpr char hexDigits[] = "0123456789ABCDEF";
    for (const char c : bytes) {
        const auto byte = static_cast<std::uint8_t>(c);
        if (byte >= 0x80) {
            out += cp437Glyph(byte);
        } else if (byte < 0x20 || byte == 0x7F) {
            out += "\\x";
            // High digit first: byte 1Bh comes out as \x1B.
            out += hexDigits[byte >> 4];
            out += hexDigits[byte & 0x0F];
        } else {
            out += c;
        }
    }
}

std::string printableText(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    appendPrintableText(out, bytes);
    return out;
}

}  // namespace kova
