/*
 * Sorts a field's text into number, missing or no number, and adds a finding for what the run
 * would read differently from what is written. Plain numbers leave early; the rest pass through
 * tests whose order decides which single finding they get. Conversion errors that stop the run are
 * told separately.
 */
#include "check/FieldNumbers.h"

#include <array>

#include "check/Wording.h"
#include "input/NumberScan.h"

namespace kova {
namespace {

char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool equalsIgnoringCase(std::string_view text, std::string_view word) {
    if (text.size() != word.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only the text is raised to capitals, so the word must be given in capitals.
        if (upper(text[i]) != word[i]) return false;
    }
    return true;
}

bool isMissingMarker(float value) {
    constexpr std::array<float, 5> markers = {-999.0f, -9999.0f, -6999.0f, -99.9f, 9999.0f};
    for (const float marker : markers) {
        // Markers are compared by value, not by spelling, so -999 and -999.0 both match.
        if (value == marker) return true;
    }
    return false;
}

// The findings for a field that is not a number alone, as written.
FieldState checkUnusualText(std::string_view name, std::string_view text, float value, const NumberShape& shape,
                            Place place, FindingSink& sink) {
    // This test comes first because text.front() below needs at least one character.
    if (text.empty()) {
        sink.add(FindingCode::MissingValue, place, FindingField{name, text}, [&] {
            return std::string(name) + " is empty, as a missing value often is: the run reads 0";
        });
        return FieldState::Missing;
    }
    // These words hold no digits, so they must be caught before the next test, which would call
    // them NotANumber.
    if (equalsIgnoringCase(text, "NAN") || equalsIgnoringCase(text, "NA")) {
        sink.add(FindingCode::MissingValue, place, FindingField{name, text}, [&] {
            return std::string(name) + ' ' + quoted(text) + " is a missing-value marker: the run reads 0";
        });
        return FieldState::Missing;
    }
    if (!shape.hasDigits) {
        sink.add(FindingCode::NotANumber, place, FindingField{name, text}, [&] {
            std::string message = std::string(name) + ' ' + quoted(text) + " holds no number: the run reads 0";
            if (text.front() == '"') message += " (a number item is read with its quotes)";
            return message;
        });
        return FieldState::NoNumber;
    }
    // A marker with text after it, such as -999x, is told as missing here and never reaches the
    // trailing-text test.
    if (isMissingMarker(value)) {
        sink.add(FindingCode::MissingValue, place, FindingField{name, text}, [&] {
            return std::string(name) + ' ' + quoted(text) +
                   " is a missing-value marker: the run computes it as the value " + shownNumber(value);
        });
        return FieldState::Missing;
    }
    // For 12.5abc the scan ends at 4, so the message shows abc as passed over. The field still
    // counts as a Number, because the run computes with the 12.5.
    if (shape.end < text.size()) {
        sink.add(FindingCode::TrailingText, place, FindingField{name, text}, [&] {
            return std::string(name) + ' ' + quoted(text) + " has text after its number: the run reads " +
                   shownNumber(value) + " and passes over " + quoted(text.substr(shape.end));
        });
    }
    return FieldState::Number;
}

}  // namespace

NumberShape shapeOfNumber(std::string_view text) noexcept {
    const NumberScan scan = scanNumber(text);
    return NumberShape{scan.kind != NumberKind::NoDigits, scan.end};
}

FieldState checkFieldText(std::string_view name, std::string_view text, float value, Place place,
                          FindingSink& sink) {
    // The shape comes from the text and the value from the caller, so the two must belong to the
    // same field.
    const NumberShape shape = shapeOfNumber(text);
    // Most fields are a number alone, and say nothing.
    if (shape.hasDigits && shape.end == text.size() && !isMissingMarker(value)) return FieldState::Number;
    return checkUnusualText(name, text, value, shape, place, sink);
}

bool reportConversionError(const RunError& error, std::string_view name, std::string_view text, Place place,
                           FindingSink& sink) {
    // True means the error has been told as a finding; for any other error number nothing is
    // added, and the caller has to deal with it.
    switch (error.number()) {
    case ErrorNumber::Overflow:
        sink.add(FindingCode::NumberOverflow, place, FindingField{name, text}, [&] {
            return std::string(name) + ' ' + quoted(text) +
                   " is beyond the range of a single (about 3.4E+38): the run stops here with " + errorText(error);
        });
        return true;
    case ErrorNumber::TypeMismatch:
        sink.add(FindingCode::TypeMark, place, FindingField{name, text}, [&] {
            return std::string(name) + ' ' + quoted(text) +
                   " has a type mark its number does not fit: the run stops here with " + errorText(error);
        });
        return true;
    default: return false;
    }
}

}  // namespace kova
