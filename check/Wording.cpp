/*
 * Small formatters that turn numbers, texts and errors into the words of a message; they hold no
 * state and can be called in any order.
 */
#include "check/Wording.h"

#include <charconv>

namespace kova {

std::string shownNumber(float value) {
    char digits[32];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    return std::string(digits, result.ptr);
}

std::string shownRounded(long double value, int decimals) {
    char digits[64];
    const auto result = std::to_chars(digits, digits + sizeof digits, static_cast<double>(value),
                                      std::chars_format::fixed, decimals);
    std::string text(digits, result.ptr);
    // A small negative value can round to nothing but zeros: -0.04 with one decimal gives "-0.0",
    // which is shown as "0.0". A text with any other digit keeps its sign.
    if (text.find_first_not_of("-0.") == std::string::npos && text.front() == '-') text.erase(0, 1);
    return text;
}

std::string quoted(std::string_view text) {
    constexpr std::size_t longest = 40;
    std::string out = "'";
    out += text.substr(0, longest);
    if (text.size() > longest) out += "...";
    out += '\'';
    return out;
}

std::string errorText(ErrorNumber number) {
    return "error " + std::to_string(static_cast<int>(number)) + " (" + std::string(errorMessage(number)) + ')';
}

std::string errorText(const RunError& error) { return errorText(error.number()); }

// Only exactly 1 takes the singular, so 0 gives "0 bytes".
std::string counted(std::uint64_t count, std::string_view one, std::string_view many) {
    return std::to_string(count) + ' ' + std::string(count == 1 ? one : many);
}

}  // namespace kova
