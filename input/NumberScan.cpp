/*
 * Takes the leading number of a text apart into sign, digits, exponent and type mark. The entry
 * point skips leading blanks, cuts a window of limited length and sends it to one of three
 * scanners: one for prefixed integers, a quick one for plain decimals, and a state machine for
 * whatever the quick one declines. The prefixed scanner and the state machine hand over to a
 * common step that looks for the type mark. Positions are counted within the window until the
 * entry point adds the skipped blanks back.
 */
#include "input/NumberScan.h"

#include <algorithm>
#include <array>

namespace kova {
namespace {

// The characters looked at, counted from the first after the leading blanks.
constexpr std::size_t examinedLength = 255;
// Any 19-digit integer fits an unsigned 64-bit mantissa; a 20-digit one may not.
constexpr int significantDigits = 19;
constexpr int largestExponent = 32767;
constexpr std::uint64_t largest32Bits = 0xFFFFFFFFu;

// CR is absent here, unlike in isBlank, so "\r&H1F" goes to scanDecimal and not to scanPrefixed.
bool isLeadingBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool isTypeMark(char c) { return c == '!' || c == '#' || c == '%' || c == '&' || c == '@'; }
char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// After the number: blanks, then one type mark with the blanks after it.
void scanAfterNumber(std::string_view window, std::size_t at, NumberScan& scan) {
    std::size_t i = at;
    while (i < window.size() && isBlank(window[i])) ++i;
    if (i < window.size() && isTypeMark(window[i])) {
        scan.typeMark = window[i];
        ++i;
        while (i < window.size() && isBlank(window[i])) ++i;
    }
    scan.end = i;
}

int digitValue(char c, int base) {
    // 99 exceeds both bases, so a character that is no digit gives -1, as does '8' in base 8.
    int value = 99;
    if (c >= '0' && c <= '9') value = c - '0';
    else if (upper(c) >= 'A' && upper(c) <= 'F') value = upper(c) - 'A' + 10;
    return value < base ? value : -1;
}

// "&H1F", "&O17", "&17": a sign and the digits of the base, no blanks.
void scanPrefixed(std::string_view window, NumberScan& scan) {
    std::size_t i = 1;  // after the ampersand
    int base = 8;
    NumberKind kind = NumberKind::Octal;
    if (i < window.size() && upper(window[i]) == 'H') {
        base = 16;
        kind = NumberKind::Hexadecimal;
        ++i;
    } else if (i < window.size() && upper(window[i]) == 'O') {
        ++i;
    }
    if (i < window.size() && (window[i] == '+' || window[i] == '-')) {
        scan.negative = window[i] == '-';
        ++i;
    }
    const std::size_t firstDigit = i;
    for (int d; i < window.size() && (d = digitValue(window[i], base)) >= 0; ++i) {
        // Further digits are still consumed, so that the end lies after them, but the mantissa
        // stays frozen. Before each multiplication it is at most 32 bits wide, so the 64-bit
        // product cannot overflow.
        if (scan.beyond32Bits) continue;
        scan.mantissa = scan.mantissa * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(d);
        scan.beyond32Bits = scan.mantissa > largest32Bits;
    }
    // A bare "&H" or "&" keeps NoDigits.
    if (i > firstDigit) scan.kind = kind;
    scanAfterNumber(window, i, scan);
}

// The plain decimals of a logger ("842", "-2.4", "18.50"): a sign, at most 19
// digits with one decimal point among them, nothing else. False for any other
// text, which the full rules then scan.
bool scanPlainDecimal(std::string_view window, NumberScan& scan) {
    std::size_t i = 0;
    const bool negative = !window.empty() && window.front() == '-';
    if (negative || (!window.empty() && window.front() == '+')) ++i;
    const std::size_t firstDigit = i;
    std::size_t point = window.size();  // where the decimal point stands, if anywhere
    std::uint64_t mantissa = 0;
    for (; i < window.size(); ++i) {
        // A character below '0' wraps to a large unsigned value, so one comparison rejects both
        // sides of the digit range.
        const unsigned digit = static_cast<unsigned char>(window[i]) - static_cast<unsigned>('0');
        if (digit <= 9) {
            // This may wrap on a long run of digits; the digit count below then rejects the text
            // before the mantissa is stored.
            mantissa = mantissa * 10 + digit;
        } else if (window[i] == '.' && point == window.size()) {
            point = i;
        } else {
            return false;
        }
    }
    const bool decimalPoint = point < window.size();
    // For "-2.4" this is 4 - 1 - 1 = 2 digits; the decimals are 4 - 2 - 1 = 1, giving 24 × 10^-1.
    // Leading zeros count here, so a long run of them is left to scanDecimal.
    const std::size_t digits = window.size() - firstDigit - (decimalPoint ? 1 : 0);
    if (digits == 0 || digits > static_cast<std::size_t>(significantDigits)) return false;
    // The result is written only after the last way to fail, because scanDecimal relies on finding
    // its fields at their defaults.
    scan.end = window.size();
    scan.kind = NumberKind::Decimal;
    scan.negative = negative;
    scan.mantissa = mantissa;
    scan.decimalPoint = decimalPoint;
    scan.decimals = decimalPoint ? static_cast<int>(window.size() - point - 1) : 0;
    scan.exponent = -scan.decimals;
    return true;
}

enum class ByteClass : std::uint8_t { Other, Digit, Blank, Sign, Point, ExponentLetter };

// Indexed by the unsigned byte; bytes not listed stay Other, the zero value.
constexpr std::array<ByteClass, 256> byteClasses = [] {
    std::array<ByteClass, 256> classes{};
    for (char c = '0'; c <= '9'; ++c) classes[static_cast<unsigned char>(c)] = ByteClass::Digit;
    for (const char c : {' ', '\t', '\n', '\r'}) classes[static_cast<unsigned char>(c)] = ByteClass::Blank;
    for (const char c : {'+', '-'}) classes[static_cast<unsigned char>(c)] = ByteClass::Sign;
    classes[static_cast<unsigned char>('.')] = ByteClass::Point;
    for (const char c : {'E', 'e', 'D', 'd'}) classes[static_cast<unsigned char>(c)] = ByteClass::ExponentLetter;
    return classes;
}();

// The order matters: scanDecimal compares parts with <= to tell what may still follow.
enum class Part : std::uint8_t { Start, Sign, Integer, Fraction, ExponentLetter, ExponentSign, ExponentDigits };

void scanDecimal(std::string_view window, NumberScan& scan) {
    Part part = Part::Start;
    bool exponentNegative = false;
    bool anyDigit = false;
    int taken = 0;          // significant digits in the mantissa
    int digitShift = 0;     // the power of ten the mantissa's digits stand at
    int exponentValue = 0;  // as written, at most 32767
    std::size_t i = 0;
    for (; i < window.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(window[i]);
        bool fits = true;
        switch (byteClasses[c]) {
        case ByteClass::Digit: {
            const int digit = c - '0';
            if (part <= Part::Integer) {
                part = Part::Integer;
                anyDigit = true;
                // Leading zeros use up none of the 19 digits. This break leaves the switch with
                // the character accepted.
                if (taken == 0 && digit == 0) break;
                if (taken < significantDigits) {
                    scan.mantissa = scan.mantissa * 10 + static_cast<std::uint64_t>(digit);
                    ++taken;
                } else {
                    // An integer digit past the 19th is not stored, but still makes the number ten
                    // times larger.
                    ++digitShift;
                }
            } else if (part == Part::Fraction) {
                anyDigit = true;
                ++scan.decimals;
                if (taken == 0 && digit == 0) {
                    // A zero right after the point shifts the scale without being stored: "0.05"
                    // ends with mantissa 5 and shift -2.
                    --digitShift;
                } else if (taken < significantDigits) {
                    scan.mantissa = scan.mantissa * 10 + static_cast<std::uint64_t>(digit);
                    ++taken;
                    --digitShift;
                }
            } else {
                part = Part::ExponentDigits;
                exponentValue = exponentValue * 10 + digit;
                // Capping at each digit keeps the next multiplication by ten well inside an int.
                if (exponentValue > largestExponent) exponentValue = largestExponent;
            }
            break;
        }
        // A blank leaves the part unchanged, so "1 2" reads as 12.
        case ByteClass::Blank: break;
        case ByteClass::Sign:
            if (part == Part::Start) {
                scan.negative = c == '-';
                part = Part::Sign;
            } else if (part == Part::ExponentLetter) {
                exponentNegative = c == '-';
                part = Part::ExponentSign;
            } else {
                fits = false;
            }
            break;
        case ByteClass::Point:
            fits = part <= Part::Integer;
            if (fits) {
                part = Part::Fraction;
                scan.decimalPoint = true;
            }
            break;
        case ByteClass::ExponentLetter:
            // A letter is accepted even before any digit; "E5" then ends as NoDigits because
            // anyDigit stays false.
            fits = part <= Part::Fraction;
            if (fits) {
                part = Part::ExponentLetter;
                scan.exponentLetter = true;
            }
            break;
        case ByteClass::Other: fits = false; break;
        }
        // Leaves the loop with i still on the character that did not fit, which scanAfterNumber
        // may take as the type mark.
        if (!fits) break;
    }
    if (anyDigit) scan.kind = NumberKind::Decimal;
    // "1.5E3" has mantissa 15 and shift -1, so the exponent is 3 - 1 = 2.
    scan.exponent = (exponentNegative ? -exponentValue : exponentValue) + digitShift;
    scanAfterNumber(window, i, scan);
}

}  // namespace

NumberScan scanNumber(std::string_view text) noexcept {
    std::size_t first = 0;
    while (first < text.size() && isLeadingBlank(text[first])) ++first;
    // A text of blanks alone gives an empty window, which both decimal scanners handle: the result
    // is NoDigits with the end after the blanks.
    const std::string_view window(text.data() + first, std::min(text.size() - first, examinedLength));
    NumberScan scan;
    // The ampersand is tested first, since scanDecimal would stop at it and take it as a type
    // mark.
    if (!window.empty() && window.front() == '&') {
        scanPrefixed(window, scan);
    } else if (!scanPlainDecimal(window, scan)) {
        scanDecimal(window, scan);
    }
    scan.end += first;
    return scan;
}

}  // namespace kova
