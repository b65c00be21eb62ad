// The leading number of a text, found and taken apart but not converted.
//
// Leading spaces, tabs and LFs are skipped. "&H" (hexadecimal), "&O" or a lone
// "&" (octal) begin an integer written without blanks: a sign and the digits
// of the base. Anything else is read as a decimal number: sign, digits, a
// decimal point and digits, an exponent letter E or D with its own sign and
// digits, each part optional; blanks (space, tab, LF, CR) are ignored anywhere
// inside it, lower case counts as upper case, and at most 255 characters are
// looked at. The first character that does not fit ends the number. The first
// non-blank character after it is taken as a type mark when it is one of
// ! # % & @.
//
// The scan raises nothing: whether the number is too large, or breaks its
// type mark, is for the conversion (NumberParse) to say.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kova {

enum class NumberKind : std::uint8_t {
    NoDigits,     // not one digit of a mantissa or of a prefixed integer
    Decimal,
    Hexadecimal,  // "&H"
    Octal,        // "&O" or a lone "&"
};

struct NumberScan {
    // From the text's start: the leading blanks, the number with the blanks
    // in and after it, and a type mark with the blanks after it.
    std::size_t end = 0;
    NumberKind kind = NumberKind::NoDigits;
    bool negative = false;
    // Decimal: the first 19 significant digits as an integer, the value being
    // mantissa × 10^exponent. Prefixed: the value of the digits, meaningful
    // while it fits 32 bits.
    std::uint64_t mantissa = 0;
    int exponent = 0;
    int decimals = 0;  // digits written after the decimal point
    bool decimalPoint = false;
    bool exponentLetter = false;
    bool beyond32Bits = false;  // prefixed digits worth more than 32 bits
    char typeMark = '\0';       // one of ! # % & @, or '\0' for none
};

NumberScan scanNumber(std::string_view text) noexcept;

}  // namespace kova
