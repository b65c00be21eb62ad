// The standard PC text character set: every 8-bit character code has a glyph,
// the control codes 01h to 1Fh and 7Fh included, so any byte can be shown.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace kova {

// The glyph of a character code in UTF-8 (one to three bytes). Code 00h is
// shown as a blank.
std::string_view cp437Glyph(std::uint8_t code) noexcept;

// The same glyph as one Unicode code point.
char32_t cp437CodePoint(std::uint8_t code) noexcept;

// The character code from 80h up whose glyph is `codePoint`, if there is one.
std::optional<std::uint8_t> cp437FromUnicode(char32_t codePoint) noexcept;

}  // namespace kova
