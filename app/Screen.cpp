/*
 * Keeps the picture of the screen in memory and notes what has changed since the last
 * clearChanges(): a dirty column span per row, scrolls in order, bells, or a full redraw. Text
 * arrives by two paths: writeText() obeys the acting codes and scrolls the window, while
 * writeReportText() obeys only bell, return and line feed and scrolls the whole screen. Both leave
 * the cursor at columns_ + 1 after a full row, and the wrap happens only when another character
 * comes. Rows are reached through rowSlots_, so scrolling moves no cells.
 */
#include "app/Screen.h"

#include <algorithm>

#include "common/RunError.h"

namespace kova {
namespace {

constexpr std::uint8_t bellCode = 0x07;
constexpr std::uint8_t tabCode = 0x09;
constexpr std::uint8_t lineFeedCode = 0x0A;
constexpr std::uint8_t homeCode = 0x0B;
constexpr std::uint8_t clearCode = 0x0C;
constexpr std::uint8_t returnCode = 0x0D;
constexpr std::uint8_t rightCode = 0x1C;
constexpr std::uint8_t leftCode = 0x1D;
constexpr std::uint8_t upCode = 0x1E;
constexpr std::uint8_t downCode = 0x1F;

// First lies past last, so the span covers no column.
constexpr DirtySpan cleanSpan{1, 0};

// The codes below 20h that act rather than show.
constexpr std::uint32_t actingCodes = (1u << bellCode) | (1u << tabCode) | (1u << lineFeedCode) |
                                      (1u << homeCode) | (1u << clearCode) | (1u << returnCode) |
                                      (1u << rightCode) | (1u << leftCode) | (1u << upCode) | (1u << downCode);

// The range test comes first because shifting a 32-bit value by 32 or more is undefined.
bool acts(std::uint8_t c) { return c < 0x20 && (actingCodes >> c & 1u) != 0; }

}  // namespace

Screen::Screen(int rows, int columns)
    : rows_(std::max(rows, 2)),
      columns_(std::max(columns, 1)),
      cells_(static_cast<std::size_t>(rows_) * columns_),
      rowSlots_(rows_),
      dirty_(rows_, cleanSpan) {
    for (int row = 0; row < rows_; ++row) rowSlots_[row] = row;
}

std::string Screen::rowText(int row) const {
    std::string text(columns_, ' ');
    const Cell* cells = rowCells(row);
    for (int column = 0; column < columns_; ++column) {
        text[column] = static_cast<char>(cells[column].character);
    }
    return text;
}

// Foregrounds 16 to 31 are 0 to 15 with the blink bit; backgrounds 8 to 15 lose their high bit.
// Foreground 31 on background 9 gives 80h + 10h + 0Fh = 9Fh.
void Screen::setColours(int foreground, int background) {
    if (foreground < 0 || foreground > 31 || background < 0 || background > 15) {
        raiseError(ErrorNumber::IllegalFunctionCall);
    }
    const int blink = foreground >= 16 ? 0x80 : 0;
    const int colour = foreground & 0x0F;
    const int paper = background & 0x07;
    attribute_ = static_cast<std::uint8_t>(blink | (paper << 4) | colour);
}

// The full redraw covers every earlier change, so spans and scrolls are dropped; bells still
// pending are kept.
void Screen::clearScreen() {
    std::fill(cells_.begin(), cells_.end(), Cell{' ', attribute_});
    std::fill(dirty_.begin(), dirty_.end(), cleanSpan);
    scrolls_.clear();
    pendingScrollRows_ = 0;
    redrawAll_ = true;
    lowestWrittenRow_ = 0;
    cursorRow_ = 1;
    cursorColumn_ = 1;
}

// Refuses the wrap-pending column columns_ + 1, which moveCursor() accepts.
void Screen::placeCursor(int row, int column) {
    if (row < 1 || row > rows_ || column < 1 || column > columns_) {
        raiseError(ErrorNumber::IllegalFunctionCall);
    }
    cursorRow_ = row;
    cursorColumn_ = column;
}

// Runs of shown characters that fit the row go in at once; the rest one by one.
void Screen::writeText(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size()) {
        const auto first = static_cast<std::uint8_t>(text[at]);
        // With a wrap pending there is no room in the row, so writeCharacter() ends the line
        // first.
        if (acts(first) || cursorColumn_ > columns_) {
            writeCharacter(first);
            ++at;
            continue;
        }
        // At least 1 here, so each pass moves on. With 80 columns and the cursor at 78, room is 3;
        // a run of 3 ends at 80 and leaves the cursor at 81.
        const std::size_t room = static_cast<std::size_t>(columns_ - cursorColumn_ + 1);
        std::size_t count = 0;
        while (count < room && at + count < text.size() &&
               !acts(static_cast<std::uint8_t>(text[at + count]))) {
            ++count;
        }
        Cell* cells = rowCells(cursorRow_) + (cursorColumn_ - 1);
        for (std::size_t i = 0; i < count; ++i) {
            cells[i] = Cell{static_cast<std::uint8_t>(text[at + i]), attribute_};
        }
        const int last = cursorColumn_ + static_cast<int>(count) - 1;
        markDirty(cursorRow_, cursorColumn_, last);
        lowestWrittenRow_ = std::max(lowestWrittenRow_, cursorRow_);
        cursorColumn_ = last + 1;
        at += count;
    }
}

void Screen::writeCharacter(std::uint8_t character) {
    switch (character) {
    case bellCode: bell(); return;
    case tabCode:
        // Prints at least one blank: from column 1 the cursor goes to 9, from 8 also to 9, from 9
        // to 17.
        do {
            printCharacter(' ');
        } while ((cursorColumn_ - 1) % 8 != 0);
        return;
    case lineFeedCode:
    case returnCode: endLine(); return;
    case homeCode:
        cursorRow_ = 1;
        cursorColumn_ = 1;
        return;
    case clearCode: clearScreen(); return;
    case rightCode:
        if (cursorColumn_ < columns_) ++cursorColumn_;
        return;
    case leftCode:
        // A pending wrap counts as the last column: with 80 columns, 81 becomes 80 and then 79.
        cursorColumn_ = std::min(cursorColumn_, columns_);
        if (cursorColumn_ > 1) --cursorColumn_;
        return;
    case upCode:
        if (cursorRow_ > 1) --cursorRow_;
        return;
    case downCode:
        if (cursorRow_ < windowBottom()) ++cursorRow_;
        return;
    default: printCharacter(character); return;
    }
}

void Screen::printCharacter(std::uint8_t character) {
    if (cursorColumn_ > columns_) endLine();
    putCharacter(cursorRow_, cursorColumn_, character);
    ++cursorColumn_;
}

void Screen::endLine() {
    cursorColumn_ = 1;
    // A cursor below the window is brought back to its bottom row, and the window scrolls to free
    // that row.
    if (cursorRow_ >= windowBottom()) {
        cursorRow_ = windowBottom();
        scrollWindow();
    } else {
        ++cursorRow_;
    }
}

void Screen::writeReportText(std::string_view text) {
    for (const char c : text) reportCharacter(static_cast<std::uint8_t>(c));
}

void Screen::reportLineEnd() {
    reportCharacter(returnCode);
    reportCharacter(lineFeedCode);
}

// Tab, cursor and clear codes have no effect of their own here; they are stored as characters.
void Screen::reportCharacter(std::uint8_t character) {
    switch (character) {
    case bellCode: bell(); return;
    case returnCode: cursorColumn_ = 1; return;
    case lineFeedCode: reportLineFeed(); return;
    default:
        if (cursorColumn_ > columns_) {
            cursorColumn_ = 1;
            reportLineFeed();
        }
        putCharacter(cursorRow_, cursorColumn_, character);
        ++cursorColumn_;
        return;
    }
}

// Runs down to the last screen row, past the window's bottom where endLine() would already scroll.
void Screen::reportLineFeed() {
    if (cursorRow_ < rows_) {
        ++cursorRow_;
    } else {
        scrollRows(rows_, ScreenScroll::Region::WholeScreen);
    }
}

void Screen::putCharacter(int row, int column, std::uint8_t character) {
    rowCells(row)[column - 1] = Cell{character, attribute_};
    markDirty(row, column, column);
    lowestWrittenRow_ = std::max(lowestWrittenRow_, row);
}

// Clamps instead of raising an error, and allows columns_ + 1 so that a caller can leave a wrap
// pending.
void Screen::moveCursor(int row, int column) {
    cursorRow_ = std::clamp(row, 1, rows_);
    cursorColumn_ = std::clamp(column, 1, columns_ + 1);
}

void Screen::scrollWindow() { scrollRows(windowBottom(), ScreenScroll::Region::Window); }

// Rows 1 to `lastRow` move up by one; the row that comes free at the bottom is
// blanked in the current attribute. The storage rows only change places.
void Screen::scrollRows(int lastRow, ScreenScroll::Region region) {
    // With lastRow 24, the slot of row 1 becomes row 24 and rows 2 to 24 each move up one. Dirty
    // spans are kept by slot, so they travel with their rows.
    std::rotate(rowSlots_.begin(), rowSlots_.begin() + 1, rowSlots_.begin() + lastRow);
    blankRow(lastRow);

    // A full redraw shows the final picture, so scrolls need no record.
    if (redrawAll_) return;
    // Only neighbouring scrolls of the same region merge; the order between regions is kept.
    if (!scrolls_.empty() && scrolls_.back().region == region) {
        ++scrolls_.back().count;
    } else {
        scrolls_.push_back({region, 1});
    }
    // Past a screenful the terminal may as well be drawn anew.
    if (++pendingScrollRows_ >= rows_ - 1) {
        scrolls_.clear();
        pendingScrollRows_ = 0;
        redrawAll_ = true;
    }
}

void Screen::blankRow(int row) {
    Cell* cells = rowCells(row);
    std::fill(cells, cells + columns_, Cell{' ', attribute_});
    // The slot still carried the span of the row that scrolled off; the whole new row must be
    // drawn.
    dirty_[slotOf(row)] = DirtySpan{1, columns_};
}

void Screen::markDirty(int row, int first, int last) {
    DirtySpan& span = dirty_[slotOf(row)];
    if (span.empty()) {
        span = DirtySpan{first, last};
    } else {
        // One span covers both changes and the gap between: columns 5 and 70 give 5 to 70.
        span.first = std::min(span.first, first);
        span.last = std::max(span.last, last);
    }
}

// Belongs after the changes have been drawn, since whatever is still pending is forgotten. Scrolls
// are recorded again from here on.
void Screen::clearChanges() {
    std::fill(dirty_.begin(), dirty_.end(), cleanSpan);
    scrolls_.clear();
    pendingScrollRows_ = 0;
    pendingBells_ = 0;
    redrawAll_ = false;
}

}  // namespace kova
