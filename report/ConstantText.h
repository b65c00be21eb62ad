// Texts made at compile time from other constant texts, kept in static
// storage: labels and header rows put together from the output columns at no
// cost when the program runs.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

namespace kova {
namespace constant_text {

template <auto parts>
consteval std::size_t joinedLength() {
    std::size_t length = 0;
    for (const std::string_view part : parts()) length += part.size();
    return length;
}

template <auto parts>
struct Joined {
    static constexpr std::array<char, joinedLength<parts>()> chars = [] {
        std::array<char, joinedLength<parts>()> joined{};
        auto at = joined.begin();
        for (const std::string_view part : parts()) at = std::copy(part.begin(), part.end(), at);
        return joined;
    }();
};

template <auto text>
struct LowerCase {
    static constexpr std::array<char, text().size()> chars = [] {
        std::array<char, text().size()> lower{};
        std::transform(text().begin(), text().end(), lower.begin(),
                       [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
        return lower;
    }();
};

}  // namespace constant_text

// The parts one after another: `joinedText<[] { return std::array{a, b, c}; }>`
// for std::string_view constants a, b and c.
template <auto parts>
inline constexpr std::string_view joinedText{constant_text::Joined<parts>::chars.data(),
                                             constant_text::Joined<parts>::chars.size()};

// The text with its ASCII capitals made small: `lowerCaseText<[] { return a; }>`.
template <auto text>
inline constexpr std::string_view lowerCaseText{constant_text::LowerCase<text>::chars.data(),
                                                constant_text::LowerCase<text>::chars.size()};

}  // namespace kova
