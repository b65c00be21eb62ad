/*
 * Converts 8-bit PC text to UTF-8, or to one code point per byte.
 */
#include "kova/PcText.h"

#include <cstdint>

#include "common/Cp437.h"

namespace kova {

std::string pcTextToUtf8(std::string_view pcText) {
    return pcTextAsUtf8(pcText);
}

std::u32string pcTextToUnicode(std::string_view pcText) {
    std::u32string text;
    text.reserve(pcText.size());
    // Where char is signed, the cast turns -126 into 130.
    for (const char c : pcText) text += cp437CodePoint(static_cast<std::uint8_t>(c));
    return text;
}

}  // namespace kova
