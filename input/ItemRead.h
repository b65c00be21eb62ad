// One site header item or record field as the weather reader read it on its
// own: its text as collected and where it began (the first byte after its
// leading spaces, or the data end for a read that met it).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kova {

struct ItemRead {
    std::size_t index = 0;     // into headerItemNames, or recordFieldNames
    std::string_view text;     // valid until the next read
    float value = 0.0f;        // a header item's number (0 for the name)
    std::uint64_t line = 0;    // counted from 1
    std::uint64_t column = 0;  // counted from 1
    std::uint64_t offset = 0;  // the file offset, counted from 0
};

}  // namespace kova
