/*
 * Turns raw text and numbers into the pieces an SVG document is built from. The label functions
 * trim and shorten but leave XML characters as they are, so their result still has to go through
 * the escaping before it is put into markup. Numbers are written with std::to_chars, which ignores
 * the locale, so no decimal comma can get into a coordinate.
 */
#include "charts/SvgText.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "common/Cp437.h"
#include "common/Utf8Text.h"

namespace kova {

void appendXmlEscaped(std::string& out, std::string_view utf8) {
    for (const char c : utf8) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
}

std::string xmlEscaped(std::string_view utf8) {
    std::string out;
    appendXmlEscaped(out, utf8);
    return out;
}

std::string labelOf(std::string_view raw, std::size_t maxGlyphs) {
    const std::size_t first = raw.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    raw = raw.substr(first, raw.find_last_not_of(' ') + 1 - first);
    if (raw.size() > maxGlyphs && maxGlyphs > 0) {
        // The cut is made on the raw bytes, one to a glyph, because after the conversion it could
        // split a UTF-8 character. With maxGlyphs 5, ABCDEFG becomes ABCD and the ellipsis; 0
        // means no limit.
        return pcTextAsUtf8(raw.substr(0, maxGlyphs - 1)) + "\u2026";
    }
    return pcTextAsUtf8(raw);
}

std::string nameLabelOf(std::string_view name, std::size_t maxGlyphs) {
    const std::size_t first = name.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const std::string text = fileNameAsUtf8(name.substr(first, name.find_last_not_of(' ') + 1 - first));
    if (glyphCount(text) <= maxGlyphs || maxGlyphs == 0) return text;
    std::size_t glyphs = 0;
    std::size_t at = 0;
    for (; at < text.size(); ++at) {
        // Stops on the lead byte of glyph number maxGlyphs, so `at` is the byte length of the
        // glyphs kept and no character is cut in two.
        if ((static_cast<unsigned char>(text[at]) & 0xC0) != 0x80 && glyphs++ == maxGlyphs - 1) break;
    }
    return text.substr(0, at) + "\u2026";
}

std::size_t glyphCount(std::string_view utf8) {
    std::size_t count = 0;
    for (const char c : utf8) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    }
    return count;
}

void appendNumber(std::string& out, double value, int decimals) {
    if (!std::isfinite(value)) value = 0;
    char buffer[64];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    std::string_view text(buffer, error == std::errc() ? static_cast<std::size_t>(end - buffer) : 0);
    // Only zeros after a point may go: 12.50 becomes 12.5 and 3.00 becomes 3, but 100 written
    // without decimals stays 100.
    if (text.find('.') != std::string_view::npos) {
        while (text.back() == '0') text.remove_suffix(1);
        if (text.back() == '.') text.remove_suffix(1);
    }
    // At two places -0.001 is written as -0.00, which the trimming has turned into -0.
    if (text == "-0") text = "0";
    out += text;
}

void useMinusSign(std::string& numberText) {
    if (!numberText.empty() && numberText.front() == '-') numberText.replace(0, 1, "\u2212");
}

std::string shortestText(float value) {
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string();
}

}  // namespace kova
