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

}  // namespace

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
