// The standard PC text character set: every 8-bit character code has a glyph,
// the control codes 01h to 1Fh and 7Fh included, so any byte can be shown.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kova {

// The glyph of a character code in UTF-8 (one to three bytes). Code 00h is
// shown as a blank.
std::string_view cp437Glyph(std::uint8_t code) noexcept;

// The same glyph as one Unicode code point.
char32_t cp437CodePoint(std::uint8_t code) noexcept;

// 8-bit PC text in UTF-8, each byte by its glyph as the screen draws it: 20h
// to 7Eh as themselves, the control codes 01h to 1Fh and 7Fh as their
// symbols (a tab as ○, CR as ♪), so that no control character passes, and
// 00h as a blank.
void appendPcTextAsUtf8(std::string& out, std::string_view pcText);
std::string pcTextAsUtf8(std::string_view pcText);

// The character code from 80h up whose glyph is `codePoint`, if there is one.
std::optional<std::uint8_t> cp437FromUnicode(char32_t codePoint) noexcept;

}  // namespace kova
