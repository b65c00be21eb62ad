/*
 * Prepares text for a page along three paths: UTF-8 is only escaped, PC bytes are turned into
 * glyphs and escaped in the same pass, and file names become UTF-8 first and are then escaped.
 * Link targets take a path of their own, working on the raw bytes of the name and not on its
 * displayed form.
 */
#include "htmlreport/HtmlText.h"

#include "common/Cp437.h"
#include "common/Utf8Text.h"

namespace kova {
namespace {

// The reference for a character that HTML gives a meaning; null for others.
const char* referenceOf(char c) noexcept {
    switch (c) {
    case '&': return "&amp;";
    case '<': return "&lt;";
    case '>': return "&gt;";
    case '"': return "&quot;";
    case '\'': return "&#39;";
    default: return nullptr;
    }
}

}  // namespace

void appendHtmlEscaped(std::string& out, std::string_view text) {
    for (const char c : text) {
        if (const char* reference = referenceOf(c)) {
            out += reference;
        } else {
            out += c;
        }
    }
}

void appendPcText(std::string& out, std::string_view bytes) {
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        // Glyphs need no escaping, since the characters HTML gives a meaning all lie in the
        // printable range handled below.
        if (byte < 0x20 || byte >= 0x7F) {
            out += cp437Glyph(byte);
        } else if (const char* reference = referenceOf(c)) {
            out += reference;
        } else {
            out += c;
        }
    }
}

std::string pcText(std::string_view bytes) {
    std::string out;
    appendPcText(out, bytes);
    return out;
}

void appendFileName(std::string& out, std::string_view name) { appendHtmlEscaped(out, fileNameAsUtf8(name)); }

std::string fileNameText(std::string_view name) {
    std::string out;
    appendFileName(out, name);
    return out;
}

std::string linkHref(std::string_view path) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(path.size());
    std::size_t start = 0;
    // Leading slashes shrink to one: "//a/b" gives "/a/b". A path of slashes alone finds no other
    // character, so start moves to the end and the result is "/".
    if (path.starts_with("/")) {
        out += '/';
        start = path.find_first_not_of('/');
        if (start == std::string_view::npos) start = path.size();
    }
    for (const char c : path.substr(start)) {
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                                (byte >= '0' && byte <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved || c == '/') {
            out += c;
        } else {
            // A percent sign in a name is encoded too, so "1%" becomes "1%25" and decodes back to
            // the same bytes.
            out += '%';
            out += hex[byte >> 4];
            out += hex[byte & 0x0F];
        }
    }
    return out;
}

}  // namespace kova
