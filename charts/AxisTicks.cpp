#include "charts/AxisTicks.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace kova {
namespace {

constexpr int mantissas[] = {1, 2, 5};

// Digits of |n| in decimal.
std::string digitsOf(std::int64_t n) {
    char buffer[24];
    std::size_t size = 0;
    std::uint64_t magnitude = n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
    do {
        buffer[size++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    std::string digits;
    while (size > 0) digits += buffer[--size];
    return digits;
}

// The ticks of one step inside [low, high], with a little slack so that a
// limit a rounding error short of a tick keeps it.
AxisTicks ticksForStep(double low, double high, int mantissa, int exponent) {
    AxisTicks ticks;
    ticks.low = low;
    ticks.high = high;
    ticks.mantissa = mantissa;
    ticks.exponent = exponent;
    const double step = ticks.step();
    constexpr double slack = 1e-9;
    ticks.firstIndex = static_cast<std::int64_t>(std::ceil(low / step - slack));
    ticks.lastIndex = static_cast<std::int64_t>(std::floor(high / step + slack));
    return ticks;
}

}  // namespace

double AxisTicks::step() const { return mantissa * std::pow(10.0, exponent); }

double AxisTicks::value(std::int64_t index) const {
    return static_cast<double>(index * mantissa) * std::pow(10.0, exponent);
}

std::string AxisTicks::label(std::int64_t index) const {
    const std::int64_t units = index * mantissa;  // the value is units * 10^exponent
    const std::string digits = digitsOf(units);
    std::string text;
    if (units < 0) text += '-';
    if (exponent >= 0 && exponent + static_cast<int>(digits.size()) <= 7) {
        text += digits;
        if (units != 0) text.append(static_cast<std::size_t>(exponent), '0');
        return text;
    }
    if (exponent < 0 && exponent >= -5) {
        // Every label of the axis with as many decimals as the step has.
        const std::size_t decimals = static_cast<std::size_t>(-exponent);
        const std::size_t whole = digits.size() > decimals ? digits.size() - decimals : 0;
        if (whole == 0) text += '0';
        text.append(digits, 0, whole);
        text += '.';
        if (digits.size() < decimals) text.append(decimals - digits.size(), '0');
        text.append(digits, whole, std::string::npos);
        return text;
    }
    if (units == 0) return "0";
    // d.ddd e power: the power of the leading digit, trailing zeros dropped.
    const int power = exponent + static_cast<int>(digits.size()) - 1;
    std::size_t significant = digits.size();
    while (significant > 1 && digits[significant - 1] == '0') --significant;
    text += digits[0];
    if (significant > 1) {
        text += '.';
        text.append(digits, 1, significant - 1);
    }
    text += 'e';
    text += std::to_string(power);
    return text;
}

AxisTicks niceTicks(double low, double high, int maxTicks) {
    maxTicks = std::max(maxTicks, 2);
    if (!std::isfinite(low) || !std::isfinite(high) || !(low < high)) return ticksForStep(0, 1, 2, -1);
    // Far from zero, a tiny span counts as a millionth of the values' size, so
    // that the tick indices stay small.
    const double span = std::max(high - low, std::max(std::fabs(low), std::fabs(high)) * 1e-6);
    int exponent = static_cast<int>(std::floor(std::log10(span / maxTicks)));
    for (;; ++exponent) {
        for (const int mantissa : mantissas) {
            const AxisTicks ticks = ticksForStep(low, high, mantissa, exponent);
            if (ticks.lastIndex - ticks.firstIndex + 1 <= maxTicks) return ticks;
        }
    }
}

AxisTicks axisFor(double min, double max, int maxTicks, bool zeroAtEdge) {
    min = std::min(min, 0.0);
    max = std::max(max, 0.0);
    const double span = max - min;
    if (!(span > 0) || !std::isfinite(span)) return niceTicks(zeroAtEdge ? 0 : -1, 1, maxTicks);
    constexpr double room = 0.05;
    const double low = zeroAtEdge && min == 0 ? 0 : min - room * span;
    const double high = zeroAtEdge && max == 0 ? 0 : max + room * span;
    return niceTicks(low, high, maxTicks);
}

}  // namespace kova

namespace kova {

std::size_t labelStride(double spacing, double labelWidth) {
    if (!(spacing > 0) || !std::isfinite(labelWidth)) return 1;
    for (std::size_t power = 1;; power *= 10) {
        for (const int mantissa : mantissas) {
            const std::size_t stride = power * static_cast<std::size_t>(mantissa);
            if (static_cast<double>(stride) * spacing >= labelWidth) return stride;
            if (stride > (std::size_t{1} << 40)) return stride;
        }
    }
}

}  // namespace kova
