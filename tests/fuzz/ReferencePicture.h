// The picture rules done the slow way, on digit characters, straight from
// their description: the twin the fast formatter is held to. It starts from
// the exact decimal conversion and shares nothing else with the formatter.
#pragma once

#include <string>
#include <string_view>

#include "report/DecimalDigits.h"

namespace kova::fuzz {

struct DigitText {
    bool negative = false;
    std::string digits = "0";  // no leading or trailing zeros; "0" for zero
    int exponent = 0;

    bool isZero() const { return digits == "0"; }
    int integerDigits() const { return static_cast<int>(digits.size()) + exponent; }
    // The digit at `index` counted from the first; '0' beyond either end.
    char at(int index) const {
        return index >= 0 && index < static_cast<int>(digits.size()) ? digits[static_cast<std::size_t>(index)] : '0';
    }
};

inline DigitText digitTextOf(float value) {
    const DecimalDigits d = toDecimalDigitsExact(value);
    return {d.negative, d.text(), d.exponent};
}

inline DigitText withoutTrailingZeros(DigitText d) {
    while (d.digits.size() > 1 && d.digits.back() == '0') {
        d.digits.pop_back();
        ++d.exponent;
    }
    if (d.digits == "0") d.exponent = 0;
    return d;
}

// Keep `keep` digits; the first dropped one decides, half away from zero.
inline DigitText roundText(DigitText d, int keep) {
    if (keep < 0) keep = 0;
    const int length = static_cast<int>(d.digits.size());
    if (keep >= length) return withoutTrailingZeros(d);
    const bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
    std::string kept = d.digits.substr(0, static_cast<std::size_t>(keep));
    d.exponent += length - keep;
    if (up) {
        int i = keep - 1;
        while (i >= 0 && kept[static_cast<std::size_t>(i)] == '9') kept[static_cast<std::size_t>(i--)] = '0';
        if (i >= 0) {
            ++kept[static_cast<std::size_t>(i)];
        } else {
            kept.insert(kept.begin(), '1');
        }
    }
    if (kept.empty() || kept.find_first_not_of('0') == std::string::npos) {
        d.digits = "0";
        d.exponent = 0;
        return d;
    }
    d.digits = kept;
    return withoutTrailingZeros(d);
}

struct NumericPicture {
    int intPositions = 0;
    bool hasPoint = false;
    int decimals = 0;
    int width() const { return intPositions + (hasPoint ? 1 + decimals : 0); }
};

inline std::string renderReference(const NumericPicture& field, float value) {
    const int L = field.intPositions;
    const int D = field.decimals;
    DigitText d = digitTextOf(value);
    const bool negative = d.negative;
    const int keep = d.integerDigits() + D;
    if (keep < 0) {
        d.digits = "0";
        d.exponent = 0;
    } else {
        d = roundText(d, keep);
    }
    const int I = d.isZero() ? 0 : d.integerDigits();
    const int n = (I > 0 ? I : 0) + (negative ? 1 : 0);
    std::string text;
    auto fixed = [&](bool blanks) {
        int free = blanks ? L - n : 0;
        const bool zero = I <= 0 && free >= 1;
        if (zero) --free;
        text.append(static_cast<std::size_t>(free > 0 ? free : 0), ' ');
        if (negative) text += '-';
        if (zero) text += '0';
        for (int i = 0; i < I; ++i) text += d.at(i);
        if (field.hasPoint) {
            text += '.';
            for (int j = 0; j < D; ++j) text += d.at(I + j);
        }
    };
    if (n <= L) {
        fixed(true);
    } else if (n - L <= 4) {
        text = "%";
        fixed(false);
    } else {
        const int m = L - 1;
        const DigitText e = roundText(d, m + D);
        const int power = e.integerDigits() - m;
        text = "%";
        text += negative ? '-' : ' ';
        for (int i = 0; i < m; ++i) text += e.at(i);
        if (field.hasPoint) {
            text += '.';
            for (int j = 0; j < D; ++j) text += e.at(m + j);
        }
        text += 'E';
        text += power < 0 ? '-' : '+';
        const int magnitude = power < 0 ? -power : power;
        if (magnitude >= 100) text += static_cast<char>('0' + magnitude / 100);
        text += static_cast<char>('0' + magnitude / 10 % 10);
        text += static_cast<char>('0' + magnitude % 10);
    }
    return text;
}

// A text in a text field of `width`: cut, or padded on the right.
inline std::string renderTextReference(int width, std::string_view text) {
    std::string shown(text.substr(0, static_cast<std::size_t>(width)));
    shown.append(static_cast<std::size_t>(width) - shown.size(), ' ');
    return shown;
}

}  // namespace kova::fuzz
