// Text to number by the leading number of the text: the scan of NumberScan.h,
// then the conversion of what it found. No number at all gives 0. A type mark
// after the number is checked and may raise 13; it never changes the value.
#pragma once

#include <string_view>

#include "input/NumberScan.h"

namespace kova {

// The double a scanned number stands for. May raise 6 (beyond the largest
// double, or prefixed digits worth more than 32 bits) or 13 (a type mark whose
// condition fails).
double scannedNumber(const NumberScan& scan);

// scannedNumber stored as a single: 6 from 2^128 - 2^103 on.
float scannedSingle(const NumberScan& scan);

// scannedNumber(scanNumber(text)).
double NumberParse(std::string_view text);

// scannedSingle(scanNumber(text)).
float parseSingle(std::string_view text);

}  // namespace kova
