// Text to number by the leading number of the text.
//
// Leading spaces, tabs and LFs are skipped. "&H" (hexadecimal), "&O" or a lone
// "&" (octal) begin a 16- or 32-bit integer written without blanks. Anything
// else is read as a decimal number: sign, digits, a decimal point and digits,
// an exponent letter E or D with its own sign and digits, each part optional;
// blanks (space, tab, LF, CR) are ignored anywhere inside it, lower case counts
// as upper case, and at most 255 characters are looked at. The first character
// that does not fit ends the number; no number at all gives 0. One of the type
// marks ! # % & @ after the number is checked and may raise 13; it never
// changes the value.
#pragma once

#include <string_view>

namespace kova {

// May raise 6 (beyond the largest double) or 13 (a type mark whose condition fails).
double NumberParse(std::string_view text);

// NumberParse of the text, stored as a single: 6 from 2^128 - 2^103 on.
float parseSingle(std::string_view text);

}  // namespace kova
