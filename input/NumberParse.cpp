#include "input/NumberParse.h"

#include <cstdint>

#include "common/Numeric.h"
#include "common/RunError.h"
#include "input/DecimalValue.h"

namespace kova {
namespace {

// The type mark after the number, if any: accepted, or error 13.
void checkTypeMark(const NumberScan& scan, double value) {
    const bool whole = !scan.decimalPoint && !scan.exponentLetter;
    const Ext number = value;
    bool accepted = true;
    switch (scan.typeMark) {
    case '%': accepted = whole && number >= -32768.0L && number <= 32767.0L; break;
    case '&': accepted = whole && number >= -2147483648.0L && number <= 2147483647.0L; break;
    case '@': {
        const Ext scaled = number * 10000.0L;
        accepted = scan.decimals <= 4 && !scan.exponentLetter && scaled >= -9223372036854775808.0L &&
                   scaled <= 9223372036854775807.0L;
        break;
    }
    default: break;  // '!', '#'
    }
    if (!accepted) raiseError(ErrorNumber::TypeMismatch);
}

double decimalNumber(const NumberScan& scan) {
    if (scan.mantissa == 0) return 0.0;
    const double magnitude = decimalValue(scan.mantissa, scan.exponent);
    // A value too small for a double is 0, and 0 is never negative.
    return magnitude == 0.0 ? 0.0 : (scan.negative ? -magnitude : magnitude);
}

// The digits with the sign applied as a 32-bit two's-complement value; one
// whose upper 16 bits are zero counts as a 16-bit two's-complement value.
double prefixedNumber(const NumberScan& scan) {
    if (scan.beyond32Bits) raiseError(ErrorNumber::Overflow);
    std::uint32_t bits = static_cast<std::uint32_t>(scan.mantissa);
    if (scan.negative) bits = 0u - bits;
    return (bits >> 16) == 0 ? static_cast<double>(static_cast<std::int16_t>(bits))
                             : static_cast<double>(static_cast<std::int32_t>(bits));
}

}  // namespace

double scannedNumber(const NumberScan& scan) {
    double value = 0.0;
    switch (scan.kind) {
    case NumberKind::NoDigits: break;
    case NumberKind::Decimal: value = decimalNumber(scan); break;
    case NumberKind::Hexadecimal:
    case NumberKind::Octal: value = prefixedNumber(scan); break;
    }
    if (scan.typeMark != '\0') checkTypeMark(scan, value);
    return value;
}

float scannedSingle(const NumberScan& scan) { return toSingle(static_cast<Ext>(scannedNumber(scan))); }

double NumberParse(std::string_view text) { return scannedNumber(scanNumber(text)); }

float parseSingle(std::string_view text) { return scannedSingle(scanNumber(text)); }

}  // namespace kova
