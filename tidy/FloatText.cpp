#include "tidy/FloatText.h"

#include <charconv>

namespace kova {

char* writeFloatText(char* out, float value) noexcept {
    char* end = std::to_chars(out, out + floatTextCapacity, value).ptr;
    for (const char* c = out; c != end; ++c) {
        if (*c != '-' && (*c < '0' || *c > '9')) return end;
    }
    *end++ = '.';
    *end++ = '0';
    return end;
}

std::string floatText(float value) {
    char text[floatTextCapacity];
    return {text, writeFloatText(text, value)};
}

}  // namespace kova
