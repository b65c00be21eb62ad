// Text into SVG: raw bytes of the PC character set shown as their glyphs in
// UTF-8, every character that XML gives a meaning escaped, and numbers as
// short decimal text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "common/Cp437.h"

namespace kova {

// Appends UTF-8 text with &, <, >, " and ' escaped, fit for element content
// and for attribute values in either quote.
void appendXmlEscaped(std::string& out, std::string_view utf8);
std::string xmlEscaped(std::string_view utf8);

// A raw text as a label: spaces around it dropped, and when it is longer than
// `maxGlyphs`, its first maxGlyphs - 1 glyphs and an ellipsis. UTF-8, not
// escaped.
std::string labelOf(std::string_view raw, std::size_t maxGlyphs);

// The same for a file name (common/Utf8Text.h): UTF-8 where it is valid.
std::string nameLabelOf(std::string_view name, std::size_t maxGlyphs);

// Glyphs in a UTF-8 text (its code points).
std::size_t glyphCount(std::string_view utf8);

// A drawing coordinate rounded to `decimals` places, trailing zeros dropped,
// never "-0".
void appendNumber(std::string& out, double value, int decimals = 2);

// A leading hyphen of a number's text made the minus sign (U+2212).
void useMinusSign(std::string& numberText);

// The shortest decimal text that reads back as the single.
std::string shortestText(float value);

}  // namespace kova
