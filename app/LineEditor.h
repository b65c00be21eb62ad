// The one edited line of a question. A machine fed one key at a time: it
// changes the line, echoes it through the Screen (wrapping onto the rows
// below and scrolling the window like any output) and says when the line is
// done or broken off. It reads no keyboard and draws no terminal.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/Key.h"
#include "app/Screen.h"

namespace kova {

// Everything one question's line holds; it lives for that question only.
struct LineEdit {
    static constexpr std::size_t longestLine = 255;

    std::string text;
    std::size_t position = 0;  // the edit position, 0 to text.size()
    bool insert = false;       // overtype at the start of every question
    int startColumn = 1;       // the column of the first character; may be columns + 1
    std::vector<int> rows;     // the screen rows the line occupies, first row first
    std::size_t shown = 0;     // characters of the line standing on the screen
};

class LineEditor {
public:
    enum class Outcome { More, Done, Break };

    // The line starts at the screen's cursor.
    explicit LineEditor(Screen& screen);

    Outcome feed(Key key);

    const LineEdit& state() const { return edit_; }
    const std::string& text() const { return edit_.text; }

private:
    Outcome feedCharacter(std::uint8_t character);
    bool type(std::uint8_t character);
    void tab();
    void backspace();
    void erase(std::size_t from, std::size_t count);
    void wordLeft();
    void wordRight();
    void moveTo(std::size_t position);
    void moveToEnd() { moveTo(edit_.text.size()); }

    // Screen side.
    void ensureRow(std::size_t lineRow);
    void show(std::size_t from);
    void placeCursor();

    Screen& screen_;
    LineEdit edit_;
};

}  // namespace kova
