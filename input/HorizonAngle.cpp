#include "input/HorizonAngle.h"

#include "common/RunError.h"
#include "input/NumberParse.h"

namespace kova {
namespace {

// Digits with at most one decimal point among them, and at least one digit.
bool isPlainDecimal(std::string_view text) {
    bool digit = false;
    bool point = false;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            digit = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return digit;
}

}  // namespace

std::optional<float> readHorizonAngle(std::string_view text) {
    if (!isPlainDecimal(text)) return std::nullopt;
    float angle = 0.0f;
    try {
        angle = parseSingle(text);
    } catch (const RunError&) {
        return std::nullopt;
    }
    if (angle < 1.0f || angle > 89.0f) return std::nullopt;
    return angle;
}

}  // namespace kova
