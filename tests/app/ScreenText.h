// The screen as rows of text, for comparing with what a user would read.
#pragma once

#include <string>

#include "app/Screen.h"

namespace kova::testing {

// Row `row` without its trailing blanks.
inline std::string rowOf(const Screen& screen, int row) {
    std::string text = screen.rowText(row);
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

inline constexpr const char* legend =
    " Sta,   CalDate,  Hr, DOY,   Rs,     T,     U,    Td,    Rn,     G,     H,    LE,   ETo";

}  // namespace kova::testing
