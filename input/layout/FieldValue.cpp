/*
 * Decides whether one field of a data row holds a usable number and, if not, why. readFieldValue
 * tests the missing texts, then the flag, then the number's form, and the first test that settles
 * it gives the state. isStrictNumber checks the form only; NumberParse converts a text that has
 * passed.
 */
#include "input/layout/FieldValue.h"

#include <algorithm>

#include "input/NumberParse.h"
#include "input/layout/CsvRows.h"

namespace kova {

namespace {

constexpr bool isDigit(char c) noexcept { return c >= '0' && c <= '9'; }

bool isOneOf(std::string_view text, std::span<const std::string> texts) noexcept {
    return std::any_of(texts.begin(), texts.end(), [text](const std::string& t) { return t == text; });
}

}  // namespace

bool isStrictNumber(std::string_view text) noexcept {
    text = trimBlanks(text);
    std::size_t at = 0;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    // Digits on both sides of the point share this count, so 5. and .5 pass while a lone sign or
    // point fails.
    std::size_t digits = 0;
    while (at < text.size() && isDigit(text[at])) ++at, ++digits;
    if (at < text.size() && text[at] == '.') {
        ++at;
        while (at < text.size() && isDigit(text[at])) ++at, ++digits;
    }
    if (digits == 0) return false;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
        std::size_t exponentDigits = 0;
        while (at < text.size() && isDigit(text[at])) ++at, ++exponentDigits;
        if (exponentDigits == 0) return false;
    }
    return at == text.size();
}

FieldValue readFieldValue(std::string_view text, std::string_view flag, std::span<const std::string> missing,
                          std::span<const std::string> badFlags) {
    const std::string_view trimmed = trimBlanks(text);
    // Comes before the number test, so a numeric text such as -999 can be listed as missing.
    if (isOneOf(trimmed, missing)) return {ValueState::MissingText, 0.0L};
    if (!badFlags.empty() && isOneOf(trimBlanks(flag), badFlags)) return {ValueState::BadFlag, 0.0L};
    if (!isStrictNumber(trimmed)) return {ValueState::NotANumber, 0.0L};
    return {ValueState::Present, static_cast<Ext>(NumberParse(trimmed))};
}

}  // namespace kova
