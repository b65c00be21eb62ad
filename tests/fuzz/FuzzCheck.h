// What the fuzz targets share: a property that fails stops the fuzzer with
// its message (libFuzzer then saves the input that broke it), and the error
// numbers a stage may raise.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <initializer_list>

#include "common/RunError.h"

namespace kova::fuzz {

[[noreturn]] inline void propertyFailed(const char* property, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: property failed: %s\n", file, line, property);
    std::abort();
}

#define KOVA_FUZZ_CHECK(condition) \
    ((condition) ? (void)0 : ::kova::fuzz::propertyFailed(#condition, __FILE__, __LINE__))

// True when `error` is one of `allowed`.
inline bool isOneOf(const RunError& error, std::initializer_list<ErrorNumber> allowed) {
    for (const ErrorNumber number : allowed) {
        if (error.number() == number) return true;
    }
    std::fprintf(stderr, "unexpected error %d (%s)\n", error.code(), error.what());
    return false;
}

}  // namespace kova::fuzz
