// The text screen as the program sees it: rows x columns cells of an 8-bit
// character and a colour attribute, the cursor, the current attribute and the
// text window (every row but the last; the last row is the legend row, which
// window output never scrolls). No input or output happens here: the screen
// only keeps its cells and records what changed, so that the terminal driver
// can bring a real terminal up to date cheaply.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kova {

struct Cell {
    std::uint8_t character = ' ';
    std::uint8_t attribute = 0x07;
};

// The columns of a row changed since the screen was last drawn; empty when
// `first` is above `last`.
struct DirtySpan {
    int first;
    int last;
    bool empty() const { return first > last; }
};

// A scroll that the terminal can repeat on its own content: the text window
// or the whole screen moving up by `count` rows.
struct ScreenScroll {
    enum class Region : std::uint8_t { Window, WholeScreen };
    Region region;
    int count;
};

class Screen {
public:
    static constexpr int standardRows = 25;
    static constexpr int standardColumns = 80;

    // At least two rows (a window and the legend row) and one column.
    explicit Screen(int rows = standardRows, int columns = standardColumns);

    int rows() const { return rows_; }
    int columns() const { return columns_; }
    int windowBottom() const { return rows_ - 1; }
    int legendRow() const { return rows_; }

    int cursorRow() const { return cursorRow_; }
    // May be columns() + 1 after a character went into the last column: the
    // wrap is pending until the next printable character.
    int cursorColumn() const { return cursorColumn_; }
    std::uint8_t attribute() const { return attribute_; }

    const Cell& cell(int row, int column) const { return rowCells(row)[column - 1]; }
    // The characters of a row, all columns.
    std::string rowText(int row) const;

    // Foreground 0 to 31 (16 to 31 set the blink bit), background 0 to 15
    // (above 7 counts as its value minus 8); anything else is error 5.
    void setColours(int foreground, int background);
    // Blanks every row in the current attribute; cursor to row 1, column 1.
    void clearScreen();
    // Row 1 to rows(), column 1 to columns(); anything else is error 5.
    void placeCursor(int row, int column);

    // The output rules: printable characters at the cursor with the pending
    // wrap, and the control codes that act (07h bell, 09h tab, 0Ah and 0Dh line
    // end, 0Bh home, 0Ch clear, 1Ch to 1Fh cursor right, left, up, down).
    void writeText(std::string_view text);
    void writeCharacter(std::uint8_t character);
    // The line-end rule: the next row, or the window scrolls when the cursor
    // is on the window's bottom row or on the legend row.
    void endLine();

    // The plain console output of the error report, which does not keep to
    // the window: CR to column 1, LF down a row; LF from the window's bottom
    // row reaches the legend row, LF from the legend row scrolls the whole
    // screen, legend included.
    void writeReportText(std::string_view text);
    void reportLineEnd();

    // What the line editor needs besides the rules above.
    void putCharacter(int row, int column, std::uint8_t character);
    void moveCursor(int row, int column);  // unchecked; the column may be columns() + 1
    void scrollWindow();
    void bell() { ++pendingBells_; }

    // The change record, read and cleared by the terminal driver.
    bool redrawPending() const { return redrawAll_; }
    const std::vector<ScreenScroll>& pendingScrolls() const { return scrolls_; }
    int pendingScrollRows() const { return pendingScrollRows_; }
    int pendingBells() const { return pendingBells_; }
    DirtySpan dirtySpan(int row) const { return dirty_[slotOf(row)]; }
    void clearChanges();

    // The lowest row that received a character since the last clearing.
    int lowestWrittenRow() const { return lowestWrittenRow_; }

private:
    int slotOf(int row) const { return rowSlots_[row - 1]; }
    Cell* rowCells(int row) { return &cells_[static_cast<std::size_t>(slotOf(row)) * columns_]; }
    const Cell* rowCells(int row) const {
        return &cells_[static_cast<std::size_t>(slotOf(row)) * columns_];
    }
    void printCharacter(std::uint8_t character);
    void reportCharacter(std::uint8_t character);
    void reportLineFeed();
    void scrollRows(int lastRow, ScreenScroll::Region region);
    void blankRow(int row);
    void markDirty(int row, int first, int last);

    int rows_;
    int columns_;
    std::vector<Cell> cells_;     // storage rows, columns_ cells each
    std::vector<int> rowSlots_;   // screen row - 1 -> storage row; scrolling turns it
    std::vector<DirtySpan> dirty_;  // per storage row
    int cursorRow_ = 1;
    int cursorColumn_ = 1;
    std::uint8_t attribute_ = 0x07;
    int lowestWrittenRow_ = 0;

    bool redrawAll_ = false;
    std::vector<ScreenScroll> scrolls_;
    int pendingScrollRows_ = 0;
    int pendingBells_ = 0;
};

}  // namespace kova
