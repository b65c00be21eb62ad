/*
 * Turns a single into free-format text by reducing it once to at most seven digits and a power of
 * ten, then choosing a layout from those two alone. The title line appends its four site values
 * through the same routine, so they follow the same rules.
 */
#include "report/NumberText.h"

#include <string_view>

#include "report/DecimalDigits.h"

namespace kova {

namespace {

constexpr int significantDigits = 7;

}  // namespace

void appendNumberText(std::string& line, float value) {
    const DecimalDigits d = roundDigits(toDecimalDigits(value), significantDigits);
    char digitText[DecimalDigits::maxDigits];
    const std::string_view digits(digitText,
                                  static_cast<std::size_t>(d.writeDigits(digitText) - digitText));
    const int count = d.count;
    const int integerDigits = d.integerDigits();

    // A zero of either sign is not negative, so -0 gives " 0".
    line.push_back(d.negative ? '-' : ' ');
    if (d.isZero()) {
        // The exponent test catches long fractions, not just small ones: 0.01 stays ".01", but
        // 0.012345678 rounds to 1234568 with exponent -8 and becomes "1.234568E-02".
        line.push_back('0');
    } else if (integerDigits > significantDigits || d.exponent < -significantDigits) {
        line.push_back(digits[0]);
        if (count > 1) {
            line.push_back('.');
            line.append(digits.substr(1));
        }
        const int power = integerDigits - 1;
        const int magnitude = power < 0 ? -power : power;
        line.push_back('E');
        line.push_back(power < 0 ? '-' : '+');
        // Two digits are enough, since a finite single's power lies between -45 and 38.
        line.push_back(static_cast<char>('0' + magnitude / 10));
        line.push_back(static_cast<char>('0' + magnitude % 10));
    } else if (integerDigits <= 0) {
        line.push_back('.');
        // For 0.05 the digit is 5 and integerDigits is -1, so one zero gives ".05".
        line.append(static_cast<std::size_t>(-integerDigits), '0');
        line.append(digits);
    } else if (integerDigits >= count) {
        line.append(digits);
        // Restores zeros held in the exponent: 1200 is stored as 12 with exponent 2.
        line.append(static_cast<std::size_t>(integerDigits - count), '0');
    } else {
        line.append(digits.substr(0, static_cast<std::size_t>(integerDigits)));
        line.push_back('.');
        line.append(digits.substr(static_cast<std::size_t>(integerDigits)));
    }
}

std::string NumberText(float value) {
    std::string text;
    appendNumberText(text, value);
    return text;
}

std::string buildTitleLine(std::string_view baseName, const SiteParams& site) {
    std::string line;
    line.push_back(' ');
    line.append(baseName);
    for (const float value : {site.latitude, site.longitude, site.elevation, site.standardMeridian}) {
        // The number brings its own sign position, so a positive value stands two blanks after the
        // comma.
        line.append(", ");
        appendNumberText(line, value);
    }
    return line;
}

}  // namespace kova
