// parseSingle with its results kept for reuse. A weather file repeats the same
// few thousand field texts (station numbers, dates, hours, days of the year,
// temperatures of one decimal), so each text is converted once and then found
// again. NumberParse keeps no state: the same text always gives the same
// single, or raises the same error; a text whose conversion raised is not
// kept, so it raises again.
//
// Each field of the record keeps its own table: the texts of one field are
// few and alike (one station number, 24 hours), so most finds stay in the
// few memory lines of their field.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "common/ReuseTable.h"

namespace kova {

class ParsedTexts {
public:
    // The longest text that is kept; a longer one is converted every time.
    static constexpr std::size_t maxKeptLength = 15;

    static constexpr std::size_t fieldCount = 8;

    // parseSingle(text), for field 0 to 7 of a record.
    float parse(std::size_t field, std::string_view text);

private:
    static constexpr std::size_t slotBits = 12;

    // A text of up to 15 bytes, whole, in two words: the first eight bytes
    // and the rest, or for a shorter text bytes that cover it (overlapping
    // where it is shorter than eight), with the length in the top byte of
    // the second word. Sixteen bytes, so that a key travels in two registers.
    struct Key {
        std::uint64_t head = 0;
        std::uint64_t tail = 0;
        friend bool operator==(const Key&, const Key&) = default;
    };
    static Key keyOf(std::string_view text);
    static std::size_t slotOf(const Key& key);

    std::array<ReuseTable<Key, float, slotBits>, fieldCount> singles_;
};

}  // namespace kova
