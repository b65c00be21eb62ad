// The narrow way by which screen lines leave the reports: the console behind
// it knows where the cursor stands and how the window scrolls.
#pragma once

#include <string_view>

namespace kova {

class ScreenLines {
public:
    virtual ~ScreenLines() = default;
    // Writes the line's text at the cursor, then a line end.
    virtual void writeLine(std::string_view text) = 0;
};

// Where screen lines go when no screen is shown: a batch run, the library.
class NoScreen final : public ScreenLines {
public:
    void writeLine(std::string_view) override {}
};

}  // namespace kova
