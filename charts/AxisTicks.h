// Value axes: limits a little beyond the data, and ticks inside them at round
// values, a step of 1, 2 or 5 times a power of ten. Layout arithmetic only
// (double); no model quantity passes through here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace kova {

struct AxisTicks {
    double low = 0;  // the axis runs from low to high
    double high = 1;
    int mantissa = 2;  // the step is mantissa * 10^exponent, mantissa 1, 2 or 5
    int exponent = -1;
    std::int64_t firstIndex = 0;  // the ticks stand at firstIndex to lastIndex steps
    std::int64_t lastIndex = 5;

    double step() const;
    // The value of the tick `index` steps from zero.
    double value(std::int64_t index) const;
    // Its label: exact decimal digits, every label of the axis with the same
    // number of decimals; from 10^7 up and below 10^-5 as "2.5e8".
    std::string label(std::int64_t index) const;
};

// Ticks inside [low, high]: the smallest step 1, 2 or 5 times a power of ten
// that puts at most `maxTicks` ticks there. Limits that are not finite, not
// in order or equal give the axis [0, 1].
AxisTicks niceTicks(double low, double high, int maxTicks);

// The axis of data from `min` to `max` with zero always in it: 5 % of the
// span added beyond each end. With `zeroAtEdge`, nothing is added beyond a
// zero end, so bars stand on the frame. No span at all gives [0, 1] with
// zeroAtEdge, else [-1, 1], so that a line of zeros stays off the frame.
AxisTicks axisFor(double min, double max, int maxTicks, bool zeroAtEdge);

// How many slots `spacing` apart one label of `labelWidth` needs, as 1, 2 or
// 5 times a power of ten, so that labels on every stride-th slot never touch.
std::size_t labelStride(double spacing, double labelWidth);

}  // namespace kova
