#include "check/ShownText.h"

#include <cstdint>

#include "common/Cp437.h"
#include "common/PrintableText.h"

namespace kova {
namespace {

constexpr char hexDigits[] = "0123456789ABCDEF";

bool isControl(unsigned char byte) { return byte < 0x20 || byte == 0x7F; }

void appendJsonControl(std::string& out, unsigned char byte) {
    switch (byte) {
    case '\b': out += "\\b"; return;
    case '\f': out += "\\f"; return;
    case '\n': out += "\\n"; return;
    case '\r': out += "\\r"; return;
    case '\t': out += "\\t"; return;
    default: break;
    }
    out += "\\u00";
    out += hexDigits[byte >> 4];
    out += hexDigits[byte & 0x0F];
}

void appendHexEscape(std::string& out, unsigned char byte) {
    out += "\\x";
    out += hexDigits[byte >> 4];
    out += hexDigits[byte & 0x0F];
}

// The length of the UTF-8 sequence that starts at `at`, or 0 when none valid does.
std::size_t utf8SequenceLength(std::string_view text, std::size_t at) noexcept {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char first = byte(at);
    if (first < 0x80) return 1;
    std::size_t length = 0;
    char32_t lowest = 0;
    char32_t value = 0;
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
    if (at + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char next = byte(at + i);
        if ((next & 0xC0) != 0x80) return 0;
        value = value << 6 | (next & 0x3F);
    }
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

namespace {

// The JSON string of the bytes; bytes from 80h up as their PC glyphs, or,
// with `keepUtf8`, as they are (the text is valid UTF-8).
void appendJson(std::string& out, std::string_view bytes, bool keepUtf8) {
    out += '"';
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80 && !keepUtf8) {
            out += cp437Glyph(byte);
        } else if (isControl(byte)) {
            appendJsonControl(out, byte);
        } else if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else {
            out += c;
        }
    }
    out += '"';
}

// A name that is valid UTF-8 for a terminal: its control bytes as \xNN, the
// rest as it is.
void appendShownUtf8(std::string& out, std::string_view name) {
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (isControl(byte)) {
            appendHexEscape(out, byte);
        } else {
            out += c;
        }
    }
}

}  // namespace

void appendJsonString(std::string& out, std::string_view bytes) { appendJson(out, bytes, false); }

void appendJsonName(std::string& out, std::string_view name) { appendJson(out, name, isValidUtf8(name)); }

void appendShownName(std::string& out, std::string_view name) {
    if (isValidUtf8(name)) {
        appendShownUtf8(out, name);
    } else {
        appendPrintableText(out, name);
    }
}

}  // namespace kova
