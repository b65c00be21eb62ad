#include "check/FieldNumbers.h"

#include <array>

#include "check/Wording.h"

namespace kova {
namespace {

// The characters NumberParse looks at, from the first after the leading blanks.
constexpr std::size_t examinedLength = 255;

bool isLeadingBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
bool isTypeMark(char c) { return c == '!' || c == '#' || c == '%' || c == '&' || c == '@'; }

bool isDigitOfBase(char c, int base) {
    if (isDigit(c)) return c - '0' < base;
    return base == 16 && upper(c) >= 'A' && upper(c) <= 'F';
}

// The plain decimals of a logger ("842", "-2.4"): all of the text is the number.
bool isPlainDecimal(std::string_view text) noexcept {
    std::size_t i = (!text.empty() && (text[0] == '-' || text[0] == '+')) ? 1 : 0;
    bool digits = false;
    bool point = false;
    for (; i < text.size(); ++i) {
        if (isDigit(text[i])) {
            digits = true;
        } else if (text[i] == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return digits;
}

// After the number: blanks, and one type mark with blanks after it, which
// the run passes over without a word; where the text the run ignores begins.
std::size_t endAfterNumber(std::string_view window, std::size_t at) {
    std::size_t i = at;
    while (i < window.size() && isBlank(window[i])) ++i;
    if (i < window.size() && isTypeMark(window[i])) {
        ++i;
        while (i < window.size() && isBlank(window[i])) ++i;
    }
    return i;
}

enum class Part : std::uint8_t { Start, Sign, Integer, Fraction, ExponentLetter, ExponentSign, ExponentDigits };

// "&H1F", "&O17", "&17": a sign and the digits of the base, no blanks.
NumberShape prefixedShape(std::string_view window) {
    std::size_t i = 1;
    int base = 8;
    if (i < window.size() && upper(window[i]) == 'H') {
        base = 16;
        ++i;
    } else if (i < window.size() && upper(window[i]) == 'O') {
        ++i;
    }
    if (i < window.size() && (window[i] == '+' || window[i] == '-')) ++i;
    NumberShape shape;
    for (; i < window.size() && isDigitOfBase(window[i], base); ++i) shape.hasDigits = true;
    shape.end = endAfterNumber(window, i);
    return shape;
}

NumberShape decimalShape(std::string_view window) {
    Part part = Part::Start;
    NumberShape shape;
    std::size_t i = 0;
    for (; i < window.size(); ++i) {
        const char c = window[i];
        if (isDigit(c)) {
            if (part <= Part::Integer) {
                part = Part::Integer;
                shape.hasDigits = true;
            } else if (part == Part::Fraction) {
                shape.hasDigits = true;
            } else {
                part = Part::ExponentDigits;
            }
            continue;
        }
        if (isBlank(c)) continue;
        if (c == '+' || c == '-') {
            if (part == Part::Start) {
                part = Part::Sign;
                continue;
            }
            if (part == Part::ExponentLetter) {
                part = Part::ExponentSign;
                continue;
            }
            break;
        }
        if (c == '.') {
            if (part > Part::Integer) break;
            part = Part::Fraction;
            continue;
        }
        if (upper(c) == 'E' || upper(c) == 'D') {
            if (part > Part::Fraction) break;
            part = Part::ExponentLetter;
            continue;
        }
        break;
    }
    shape.end = endAfterNumber(window, i);
    return shape;
}

bool equalsIgnoringCase(std::string_view text, std::string_view word) {
    if (text.size() != word.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (upper(text[i]) != word[i]) return false;
    }
    return true;
}

bool isMissingMarker(float value) {
    constexpr std::array<float, 5> markers = {-999.0f, -9999.0f, -6999.0f, -99.9f, 9999.0f};
    for (const float marker : markers) {
        if (value == marker) return true;
    }
    return false;
}

}  // namespace

NumberShape shapeOfNumber(std::string_view text) noexcept {
    std::size_t first = 0;
    while (first < text.size() && isLeadingBlank(text[first])) ++first;
    const std::string_view window = text.substr(first, examinedLength);
    const bool wholeText = first + window.size() == text.size();
    if (wholeText && isPlainDecimal(window)) return NumberShape{true, text.size()};
    NumberShape shape = !window.empty() && window.front() == '&' ? prefixedShape(window) : decimalShape(window);
    shape.end += first;
    return shape;
}

FieldState checkFieldText(std::string_view name, std::string_view text, float value, Place place,
                          FindingSink& sink) {
    if (isPlainDecimal(text)) {
        if (!isMissingMarker(value)) return FieldState::Number;
        sink.add(FindingCode::MissingValue, place, [&] {
            return std::string(name) + ' ' + quoted(text) +
                   " is a missing-value marker: the run computes it as the value " + shownNumber(value);
        });
        return FieldState::Missing;
    }
    if (text.empty()) {
        sink.add(FindingCode::MissingValue, place, [&] {
            return std::string(name) + " is empty, as a missing value often is: the run reads 0";
        });
        return FieldState::Missing;
    }
    if (equalsIgnoringCase(text, "NAN") || equalsIgnoringCase(text, "NA")) {
        sink.add(FindingCode::MissingValue, place, [&] {
            return std::string(name) + ' ' + quoted(text) + " is a missing-value marker: the run reads 0";
        });
        return FieldState::Missing;
    }
    const NumberShape shape = shapeOfNumber(text);
    if (!shape.hasDigits) {
        sink.add(FindingCode::NotANumber, place, [&] {
            std::string message = std::string(name) + ' ' + quoted(text) + " holds no number: the run reads 0";
            if (text.front() == '"') message += " (a number item is read with its quotes)";
            return message;
        });
        return FieldState::NoNumber;
    }
    if (isMissingMarker(value)) {
        sink.add(FindingCode::MissingValue, place, [&] {
            return std::string(name) + ' ' + quoted(text) +
                   " is a missing-value marker: the run computes it as the value " + shownNumber(value);
        });
        return FieldState::Missing;
    }
    if (shape.end < text.size()) {
        sink.add(FindingCode::TrailingText, place, [&] {
            return std::string(name) + ' ' + quoted(text) + " has text after its number: the run reads " +
                   shownNumber(value) + " and passes over " + quoted(text.substr(shape.end));
        });
    }
    return FieldState::Number;
}

bool reportConversionError(const RunError& error, std::string_view name, std::string_view text, Place place,
                           FindingSink& sink) {
    switch (error.number()) {
    case ErrorNumber::Overflow:
        sink.add(FindingCode::NumberOverflow, place, [&] {
            return std::string(name) + ' ' + quoted(text) +
                   " is beyond the range of a single (about 3.4E+38): the run stops here with " + errorText(error);
        });
        return true;
    case ErrorNumber::TypeMismatch:
        sink.add(FindingCode::TypeMark, place, [&] {
            return std::string(name) + ' ' + quoted(text) +
                   " has a type mark its number does not fit: the run stops here with " + errorText(error);
        });
        return true;
    default: return false;
    }
}

}  // namespace kova
