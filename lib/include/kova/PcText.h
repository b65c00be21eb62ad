// Texts from weather files are 8-bit PC text, shown, as on kova's screen,
// with the glyphs of the standard PC character set: 20h to 7Eh as
// themselves, every other byte as its glyph (a tab as ○, 8Eh as Ä, 00h as a
// blank), so that no byte of a file reaches a terminal as a control code.
#pragma once

#include <string>
#include <string_view>

namespace kova {

std::string pcTextToUtf8(std::string_view pcText);

// One code point per byte.
std::u32string pcTextToUnicode(std::string_view pcText);

}  // namespace kova
