/*
 * Maps the 256 codes of the PC character set to Unicode and UTF-8 by a table worked out at compile
 * time. glyphCodePoint chooses the code point, encode turns it into bytes, and glyphTable holds
 * the results for the text functions. The reverse search covers just the upper half.
 */
#include "common/Cp437.h"

#include <array>

namespace kova {
namespace {

constexpr char32_t controlGlyphs[32] = {
    U' ', U'☺', U'☻', U'♥', U'♦', U'♣', U'♠', U'•', U'◘', U'○', U'◙', U'♂', U'♀', U'♪', U'♫', U'☼',
    U'►', U'◄', U'↕', U'‼', U'¶', U'§', U'▬', U'↨', U'↑', U'↓', U'→', U'←', U'∟', U'↔', U'▲', U'▼',
};

// Indexed by the code less 80h, so the order of the entries carries the meaning.
constexpr char32_t upperGlyphs[128] = {
    U'Ç', U'ü', U'é', U'â', U'ä', U'à', U'å', U'ç', U'ê', U'ë', U'è', U'ï', U'î', U'ì', U'Ä', U'Å',
    U'É', U'æ', U'Æ', U'ô', U'ö', U'ò', U'û', U'ù', U'ÿ', U'Ö', U'Ü', U'¢', U'£', U'¥', U'₧', U'ƒ',
    U'á', U'í', U'ó', U'ú', U'ñ', U'Ñ', U'ª', U'º', U'¿', U'⌐', U'¬', U'½', U'¼', U'¡', U'«', U'»',
    U'░', U'▒', U'▓', U'│', U'┤', U'╡', U'╢', U'╖', U'╕', U'╣', U'║', U'╗', U'╝', U'╜', U'╛', U'┐',
    U'└', U'┴', U'┬', U'├', U'─', U'┼', U'╞', U'╟', U'╚', U'╔', U'╩', U'╦', U'╠', U'═', U'╬', U'╧',
    U'╨', U'╤', U'╥', U'╙', U'╘', U'╒', U'╓', U'╫', U'╪', U'┘', U'┌', U'█', U'▄', U'▌', U'▐', U'▀',
    U'α', U'ß', U'Γ', U'π', U'Σ', U'σ', U'µ', U'τ', U'Φ', U'Θ', U'Ω', U'δ', U'∞', U'φ', U'ε', U'∩',
    U'≡', U'±', U'≥', U'≤', U'⌠', U'⌡', U'÷', U'≈', U'°', U'∙', U'·', U'√', U'ⁿ', U'²', U'■', U'\u00A0',
};

constexpr char32_t glyphCodePoint(unsigned code) {
    if (code < 0x20) return controlGlyphs[code];
    if (code < 0x7F) return static_cast<char32_t>(code);
    if (code == 0x7F) return U'⌂';
    return upperGlyphs[code - 0x80];
}

// size tells how many bytes count; a three-byte glyph leaves no room for a terminator.
struct Utf8Glyph {
    char bytes[3];
    std::uint8_t size;
};

constexpr Utf8Glyph encode(char32_t c) {
    if (c < 0x80) return {{static_cast<char>(c), 0, 0}, 1};
    if (c < 0x800) {
        return {{static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F)), 0}, 2};
    }
    // Three bytes reach code points up to FFFFh, which the tables stay within: ░, 2591h, becomes
    // E2 96 91.
    return {{static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
             static_cast<char>(0x80 | (c & 0x3F))},
            3};
}

constexpr std::array<Utf8Glyph, 256> makeGlyphTable() {
    std::array<Utf8Glyph, 256> table{};
    for (unsigned code = 0; code < 256; ++code) table[code] = encode(glyphCodePoint(code));
    return table;
}

constexpr std::array<Utf8Glyph, 256> glyphTable = makeGlyphTable();

}  // namespace

std::string_view cp437Glyph(std::uint8_t code) noexcept {
    const Utf8Glyph& glyph = glyphTable[code];
    // The view points into the static table, so it stays valid after the call.
    return {glyph.bytes, glyph.size};
}

char32_t cp437CodePoint(std::uint8_t code) noexcept { return glyphCodePoint(code); }

void appendPcTextAsUtf8(std::string& out, std::string_view pcText) {
    for (const char c : pcText) {
        // Where char is signed, bytes from 80h up are negative and could not index the table
        // without this cast.
        const auto code = static_cast<std::uint8_t>(c);
        if (code >= 0x20 && code < 0x7F) {
            out.push_back(c);
        } else {
            out.append(cp437Glyph(code));
        }
    }
}

std::string pcTextAsUtf8(std::string_view pcText) {
    std::string text;
    // A lower bound: one byte in gives one to three out.
    text.reserve(pcText.size());
    appendPcTextAsUtf8(text, pcText);
    return text;
}

std::optional<std::uint8_t> cp437FromUnicode(char32_t codePoint) noexcept {
    // A code point below 80h, such as A, finds nothing here although it has a code.
    for (unsigned code = 0x80; code < 256; ++code) {
        if (upperGlyphs[code - 0x80] == codePoint) return static_cast<std::uint8_t>(code);
    }
    return std::nullopt;
}

}  // namespace kova
