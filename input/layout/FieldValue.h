// A described file's value field read: a number, or missing, and why.
//
// A value is missing when its text, blanks on either side put aside, is one
// of the layout's missing texts; when its flag, trimmed likewise, is one of
// the bad flags; or when its text is not a number. A number is the whole
// trimmed text: a sign, digits with at most one decimal point (digits on at
// least one side of it), and an exponent E or e with its own sign and
// digits; nothing else, so 12.5mm, 1 2, n/a and 0x10 are no numbers. The
// value of a number is the one the fixed layout gives the same text.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "common/Numeric.h"

namespace kova {

enum class ValueState : std::uint8_t {
    Present,
    MissingText,  // the text is one of the missing texts
    BadFlag,      // its flag is one of the bad flags
    NotANumber,   // neither a missing text nor a number
    NoTemperature,  // a dew point from relative humidity in an hour without air temperature
    Absent,       // no row stands for the hour: a gap in the stamps
};

struct FieldValue {
    ValueState state = ValueState::NotANumber;
    Ext value = 0.0L;  // with ValueState::Present
};

// True when the whole text, trimmed, is a number as above.
bool isStrictNumber(std::string_view text) noexcept;

// `flag` is the value's flag field, empty when the value has none.
FieldValue readFieldValue(std::string_view text, std::string_view flag, std::span<const std::string> missing,
                          std::span<const std::string> badFlags);

}  // namespace kova
