#include "input/NumberParse.h"

#include <cstdint>

#include "common/Numeric.h"
#include "common/RunError.h"
#include "input/DecimalValue.h"

namespace kova {
namespace {

// The characters looked at, counted from the first after the leading blanks.
constexpr std::size_t examinedLength = 255;
constexpr int significantDigits = 19;
constexpr int largestExponent = 32767;

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// How the number was written, as far as the type marks care.
struct Written {
    double value = 0.0;
    bool decimalPoint = false;
    bool exponent = false;
    int decimals = 0;  // digits after the decimal point
};

// The type mark, if one follows the number: accepted, or error 13.
void checkTypeMark(std::string_view rest, const Written& number) {
    std::size_t i = 0;
    while (i < rest.size() && isBlank(rest[i])) ++i;
    if (i == rest.size()) return;
    const bool whole = !number.decimalPoint && !number.exponent;
    const Ext value = number.value;
    bool accepted = true;
    switch (rest[i]) {
    case '%': accepted = whole && value >= -32768.0L && value <= 32767.0L; break;
    case '&': accepted = whole && value >= -2147483648.0L && value <= 2147483647.0L; break;
    case '@': {
        const Ext scaled = value * 10000.0L;
        accepted = number.decimals <= 4 && !number.exponent &&
                   scaled >= -9223372036854775808.0L && scaled <= 9223372036854775807.0L;
        break;
    }
    default: break;  // '!', '#' and anything else
    }
    if (!accepted) raiseError(ErrorNumber::TypeMismatch);
}

int digitValue(char c, int base) {
    int value = 99;
    if (c >= '0' && c <= '9') value = c - '0';
    else if (upper(c) >= 'A' && upper(c) <= 'F') value = upper(c) - 'A' + 10;
    return value < base ? value : -1;
}

// "&H1F", "&O17", "&17": a sign and the digits of the base, no blanks; a value
// whose upper 16 bits are zero counts as a 16-bit two's-complement value.
// Digits worth more than 32 bits are an overflow.
double parsePrefixed(std::string_view text) {
    std::size_t i = 1;  // after the ampersand
    int base = 8;
    if (i < text.size() && upper(text[i]) == 'H') {
        base = 16;
        ++i;
    } else if (i < text.size() && upper(text[i]) == 'O') {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    std::uint64_t digits = 0;
    for (int d; i < text.size() && (d = digitValue(text[i], base)) >= 0; ++i) {
        digits = digits * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(d);
        if (digits > 0xFFFFFFFFu) raiseError(ErrorNumber::Overflow);
    }
    std::uint32_t bits = static_cast<std::uint32_t>(digits);
    if (negative) bits = 0u - bits;
    Written number;
    number.value = (bits >> 16) == 0 ? static_cast<double>(static_cast<std::int16_t>(bits))
                                     : static_cast<double>(static_cast<std::int32_t>(bits));
    checkTypeMark(text.substr(i), number);
    return number.value;
}

enum class Part : std::uint8_t { Start, Sign, Integer, Fraction, ExponentLetter, ExponentSign, ExponentDigits };

// The plain decimals of a logger ("842", "-2.4", "18.50"): a sign, at most 19
// digits with one decimal point among them, nothing else. False for any other
// text, which the full rules then read.
bool parsePlainDecimal(std::string_view text, double& value) {
    std::size_t i = 0;
    const bool negative = !text.empty() && text.front() == '-';
    if (negative || (!text.empty() && text.front() == '+')) ++i;
    std::uint64_t mantissa = 0;
    int digits = 0;
    int decimals = -1;  // -1 before the decimal point
    for (; i < text.size(); ++i) {
        const unsigned digit = static_cast<unsigned char>(text[i]) - static_cast<unsigned>('0');
        if (digit <= 9) {
            mantissa = mantissa * 10 + digit;
            ++digits;
            if (decimals >= 0) ++decimals;
        } else if (text[i] == '.' && decimals < 0) {
            decimals = 0;
        } else {
            return false;
        }
    }
    if (digits == 0 || digits > significantDigits) return false;
    if (mantissa == 0) {
        value = 0.0;
        return true;
    }
    const double magnitude = decimalValue(mantissa, decimals > 0 ? -decimals : 0);
    value = negative ? -magnitude : magnitude;
    return true;
}

double parseDecimal(std::string_view text) {
    if (double value; parsePlainDecimal(text, value)) return value;
    Part part = Part::Start;
    bool negative = false;
    bool exponentNegative = false;
    std::uint64_t mantissa = 0;
    int taken = 0;          // significant digits in the mantissa
    int digitShift = 0;     // the power of ten the mantissa's digits stand at
    int exponentValue = 0;  // as written, at most 32767
    Written number;
    std::size_t i = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            const int digit = c - '0';
            if (part <= Part::Integer) {
                part = Part::Integer;
                if (taken == 0 && digit == 0) continue;
                if (taken < significantDigits) {
                    mantissa = mantissa * 10 + static_cast<std::uint64_t>(digit);
                    ++taken;
                } else {
                    ++digitShift;
                }
            } else if (part == Part::Fraction) {
                ++number.decimals;
                if (taken == 0 && digit == 0) {
                    --digitShift;
                } else if (taken < significantDigits) {
                    mantissa = mantissa * 10 + static_cast<std::uint64_t>(digit);
                    ++taken;
                    --digitShift;
                }
            } else {
                part = Part::ExponentDigits;
                exponentValue = exponentValue * 10 + digit;
                if (exponentValue > largestExponent) exponentValue = largestExponent;
            }
            continue;
        }
        if (isBlank(c)) continue;
        if (c == '+' || c == '-') {
            if (part == Part::Start) {
                negative = c == '-';
                part = Part::Sign;
                continue;
            }
            if (part == Part::ExponentLetter) {
                exponentNegative = c == '-';
                part = Part::ExponentSign;
                continue;
            }
            break;
        }
        if (c == '.') {
            if (part > Part::Integer) break;
            part = Part::Fraction;
            number.decimalPoint = true;
            continue;
        }
        if (upper(c) == 'E' || upper(c) == 'D') {
            if (part > Part::Fraction) break;
            part = Part::ExponentLetter;
            number.exponent = true;
            continue;
        }
        break;
    }
    if (mantissa != 0) {
        const int exponent = (exponentNegative ? -exponentValue : exponentValue) + digitShift;
        const double magnitude = decimalValue(mantissa, exponent);
        // A value too small for a double is 0, and 0 is never negative.
        number.value = magnitude == 0.0 ? 0.0 : (negative ? -magnitude : magnitude);
    }
    checkTypeMark(text.substr(i), number);
    return number.value;
}

}  // namespace

double NumberParse(std::string_view text) {
    std::size_t first = 0;
    while (first < text.size() && (text[first] == ' ' || text[first] == '\t' || text[first] == '\n')) {
        ++first;
    }
    text = text.substr(first, examinedLength);
    if (!text.empty() && text.front() == '&') return parsePrefixed(text);
    return parseDecimal(text);
}

float parseSingle(std::string_view text) { return toSingle(static_cast<Ext>(NumberParse(text))); }

}  // namespace kova
