/*
 * Packs a text of at most 15 bytes into a two-word key, hashes that to a slot and asks the field's
 * own table for it, with parseSingle handed over as the conversion.
 */
#include "input/ParsedTexts.h"

#include <cstring>

#include "input/NumberParse.h"

namespace kova {

namespace {

std::uint64_t load8(const char* p) {
    std::uint64_t word;
    std::memcpy(&word, p, 8);
    return word;
}

std::uint64_t load4(const char* p) {
    std::uint32_t word;
    std::memcpy(&word, p, 4);
    return word;
}

}  // namespace

ParsedTexts::Key ParsedTexts::keyOf(std::string_view text) {
    Key key;
    const char* const p = text.data();
    const std::size_t n = text.size();
    if (n > 8) {
        // Bytes 8 to n - 1 are the last n - 8 of the eight ending the text.
        key.head = load8(p);
        // On a little-endian machine, for n = 11 the load covers bytes 3 to 10, and the shift by
        // 40 bits drops bytes 3 to 7, which head already holds.
        key.tail = load8(p + n - 8) >> (8 * (16 - n));
    } else if (n == 8) {
        key.head = load8(p);
    } else if (n >= 4) {
        key.head = load4(p) | load4(p + n - 4) << 32;
    } else if (n > 0) {
        key.head = std::uint64_t{static_cast<unsigned char>(p[0])} |
                   std::uint64_t{static_cast<unsigned char>(p[n / 2])} << 8 |
                   std::uint64_t{static_cast<unsigned char>(p[n - 1])} << 16;
    }
    // This byte is still zero here, as n is at most 15. The length tells "1" from "11", whose
    // covering bytes are equal.
    key.tail |= std::uint64_t{n} << 56;
    return key;
}

std::size_t ParsedTexts::slotOf(const Key& key) {
    const std::uint64_t mixed = (key.head * 0x9E3779B97F4A7C15u) ^ (key.tail * 0xC2B2AE3D27D4EB4Fu);
    // The top 12 bits of the product, so 0 to 4095.
    return static_cast<std::size_t>((mixed ^ (mixed >> 29)) * 0x9E3779B97F4A7C15u >> (64 - slotBits));
}

float ParsedTexts::parse(std::size_t field, std::string_view text) {
    if (text.size() > maxKeptLength) return parseSingle(text);
    const Key key = keyOf(text);
    return singles_[field].find(key, slotOf(key), [&] { return parseSingle(text); });
}

}  // namespace kova
