// A field's text against the number the run takes from it, and the errors
// the run raises converting it.
//
// The run takes the leading number of any text and says nothing: an empty
// field or "n/a" is 0, "12.5 mm" is 12.5, and a missing-value marker such as
// -999 is computed as a measured value. These checks tell each at its field.
#pragma once

#include <cstdint>
#include <string_view>

#include "check/FindingSink.h"
#include "common/RunError.h"

namespace kova {

// How the run's reading of a text ends, from the run's own scan: whether the
// text holds a number at all, and where the number (with a type mark after
// it) ends.
struct NumberShape {
    bool hasDigits = false;
    std::size_t end = 0;  // the number, its blanks and its type mark, from the text's start
};

NumberShape shapeOfNumber(std::string_view text) noexcept;

enum class FieldState : std::uint8_t {
    Number,   // a number the run reads as written (perhaps with text after it)
    Missing,  // a missing-value marker, or empty
    NoNumber, // text without a number: the run reads 0
};

// Looks at one field or header number: a missing-value marker, text without
// a number, text after the number; each a warning at `place`. `value` is what
// the run read from `text`.
FieldState checkFieldText(std::string_view name, std::string_view text, float value, Place place,
                          FindingSink& sink);

// The finding for an error the run raises converting a field's text (6 or 13),
// at `place`; false for any other error.
bool reportConversionError(const RunError& error, std::string_view name, std::string_view text, Place place,
                           FindingSink& sink);

}  // namespace kova
