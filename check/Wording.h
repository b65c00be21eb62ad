// The pieces the findings' messages are made of, so that every check says a
// number, a field's text and the run's error the same way.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/RunError.h"

namespace kova {

// The shortest decimal text that reads back as the same single: 41.7, -999, 1e+39.
std::string shownNumber(float value);

// A computed quantity for a message, with `decimals` decimals: 79.8, 2.
std::string shownRounded(long double value, int decimals);

// A field's text in single quotes, cut after 40 bytes with "..." when longer;
// its bytes as they are (the report's writer makes them fit to be shown).
std::string quoted(std::string_view text);

// "error 6 (Overflow)"
std::string errorText(const RunError& error);
std::string errorText(ErrorNumber number);

// "1 item", "3 items"
std::string counted(std::uint64_t count, std::string_view one, std::string_view many);

}  // namespace kova
