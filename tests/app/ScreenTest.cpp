/*
 * Checks the text screen by writing to a fresh Screen in each test and reading back its rows,
 * cells, cursor, attribute and recorded changes. Ordinary output through writeText and endLine
 * scrolls only the window, rows 1 to 24 at the default size, while the last row holds the legend.
 * Report output through writeReportText and reportLineEnd can enter the last row and then scrolls
 * everything. Rows and columns count from 1, and column 81 stands for a wrap that has not happened
 * yet. Scrolls and dirty spans add up until clearChanges, so a test that counts them has to call
 * it after its set-up.
 */
#include "app/Screen.h"

#include <gtest/gtest.h>

#include <string>

#include "ScreenText.h"
#include "support/ExpectRunError.h"

namespace kova {
namespace {

using testing::legend;
using testing::rowOf;

// The run's screen set-up: colours, clearing, the legend on the last row.
Screen setUpWithLegend() {
    Screen screen;
    screen.setColours(15, 0);
    screen.clearScreen();
    // The placing has to come after the clearing, because a clear can send the cursor home, and
    // row 25 is reached only by an explicit placing: line ends in the window stop at row 24.
    screen.placeCursor(25, 1);
    screen.writeText(legend);
    screen.endLine();
    return screen;
}

// The legend has 87 characters, so 7 are left when row 25 is full. The wrap scrolls the window and
// puts them on row 24; the line end then scrolls once more, which lifts them to row 23 and leaves
// row 24 blank with the cursor at its start.
TEST(Screen, LegendKeepsItsFirst80CharactersOnRow25AndTheRestOnRow23) {
    const Screen screen = setUpWithLegend();
    EXPECT_EQ(std::string(legend).size(), 87u);
    EXPECT_EQ(rowOf(screen, 25), std::string(legend).substr(0, 80));
    EXPECT_EQ(rowOf(screen, 25).substr(74), "    LE");
    EXPECT_EQ(rowOf(screen, 24), "");
    EXPECT_EQ(rowOf(screen, 23), ",   ETo");
    EXPECT_EQ(screen.cursorRow(), 24);
    EXPECT_EQ(screen.cursorColumn(), 1);
    for (int row = 1; row <= 22; ++row) EXPECT_EQ(rowOf(screen, row), "") << row;
}

TEST(Screen, WindowScrollingNeverMovesTheLegendRow) {
    Screen screen = setUpWithLegend();
    screen.placeCursor(1, 1);
    for (int line = 1; line <= 30; ++line) {
        screen.writeText("line " + std::to_string(line));
        screen.endLine();
    }
    EXPECT_EQ(rowOf(screen, 1), "line 8");
    EXPECT_EQ(rowOf(screen, 23), "line 30");
    EXPECT_EQ(rowOf(screen, 24), "");
    EXPECT_EQ(rowOf(screen, 25), std::string(legend).substr(0, 80));
    EXPECT_EQ(screen.cursorRow(), 24);
}

// Filling column 80 only moves the cursor to 81. The new line is made when the next character
// arrives, so a full row by itself neither opens row 2 nor, at the bottom, scrolls.
TEST(Screen, ACharacterInColumn80LeavesTheWrapPending) {
    Screen screen;
    screen.writeText(std::string(80, 'x'));
    EXPECT_EQ(screen.cursorRow(), 1);
    EXPECT_EQ(screen.cursorColumn(), 81);
    EXPECT_EQ(rowOf(screen, 2), "");
    screen.writeText("y");
    EXPECT_EQ(rowOf(screen, 1), std::string(80, 'x'));
    EXPECT_EQ(rowOf(screen, 2), "y");
    EXPECT_EQ(screen.cursorColumn(), 2);
}

// The line end uses up the pending wrap instead of adding to it. If both counted, the y would land
// on row 3 and leave an empty row behind every line of exactly 80 characters.
TEST(Screen, ALineEndWithTheWrapPendingMakesOnlyOneNewLine) {
    Screen screen;
    screen.writeText(std::string(80, 'x'));
    screen.endLine();
    screen.writeText("y");
    EXPECT_EQ(rowOf(screen, 2), "y");
}

// Stops lie at columns 1, 9, 17 and so on up to 73. A tab on a stop goes on to the next one, as 9
// to 17, and from column 80 a single blank leaves the wrap pending at 81.
TEST(Screen, TabWritesBlanksUpToTheNextStop) {
    struct Case {
        int startColumn;
        int row;
        int column;
    };
    const Case cases[] = {{1, 1, 9}, {2, 1, 9}, {8, 1, 9}, {9, 1, 17}, {72, 1, 73}, {80, 1, 81}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.startColumn);
        Screen screen;
        // The row is filled with x first, so that cells the tab blanks can be told from cells it
        // merely passes over.
        screen.writeText(std::string(80, 'x'));
        screen.placeCursor(1, c.startColumn);
        screen.writeText("\t");
        EXPECT_EQ(screen.cursorRow(), c.row);
        EXPECT_EQ(screen.cursorColumn(), c.column);
        EXPECT_EQ(screen.cell(1, c.startColumn).character, ' ');
        EXPECT_EQ(screen.cell(1, c.column - 1).character, ' ');
        // The cell at the stop itself must keep its x. For a start at column 80 the cursor is at
        // 81, where there is no cell to look at.
        if (c.column <= 80) {
            EXPECT_EQ(screen.cell(1, c.column).character, 'x');
        }
    }
    // With the wrap pending the first blank goes to the next line.
    Screen screen;
    screen.writeText(std::string(80, 'x') + "\ty");
    EXPECT_EQ(rowOf(screen, 2), "        y");
}

TEST(Screen, ControlCodesThatAct) {
    Screen screen;
    screen.writeText("ab\x07");
    EXPECT_EQ(screen.pendingBells(), 1);
    EXPECT_EQ(screen.cursorColumn(), 3);

    // A carriage return acts as a full line end here, just as the line feed does: e starts row 3
    // and does not overwrite the c of row 2.
    screen.writeText("\ncd\re");
    EXPECT_EQ(rowOf(screen, 2), "cd");
    EXPECT_EQ(rowOf(screen, 3), "e");

    // Code 0B takes the cursor home without clearing, so only the a is replaced and the b stays.
    screen.writeText("\x0bZ");
    EXPECT_EQ(rowOf(screen, 1), "Zb");

    screen.placeCursor(5, 5);
    // From (5,5) the moves lead to (4,7); writing the @ steps on to column 8, and the next moves
    // count from there: two left and one down give (5,6).
    screen.writeText("\x1c\x1c\x1e@");  // right, right, up
    EXPECT_EQ(screen.cell(4, 7).character, '@');
    screen.writeText("\x1d\x1d\x1f#");  // left, left, down
    EXPECT_EQ(screen.cell(5, 6).character, '#');

    screen.writeText("\x0c");
    for (int row = 1; row <= 25; ++row) EXPECT_EQ(rowOf(screen, row), "") << row;
    EXPECT_EQ(screen.cursorRow(), 1);
    EXPECT_EQ(screen.cursorColumn(), 1);
}

// A move that would leave the window has no effect: it neither wraps to another row nor scrolls,
// unlike a character or a line end at the same place.
TEST(Screen, CursorMovesStayInsideTheTextWindow) {
    Screen screen;
    screen.writeText("\x1d\x1e");  // left and up from row 1, column 1
    EXPECT_EQ(screen.cursorRow(), 1);
    EXPECT_EQ(screen.cursorColumn(), 1);
    screen.placeCursor(24, 80);
    screen.writeText("\x1c\x1f");  // right and down from the window's last cell
    EXPECT_EQ(screen.cursorRow(), 24);
    EXPECT_EQ(screen.cursorColumn(), 80);
    EXPECT_TRUE(screen.pendingScrolls().empty());
}

TEST(Screen, OtherControlCodesAreShownAsTheirSymbols) {
    Screen screen;
    // The length 6 is given because the text begins with a zero byte, which would otherwise end
    // the string at once.
    screen.writeText(std::string("\x00\x01\x08\x1b\x7f\xff", 6));
    EXPECT_EQ(screen.rowText(1).substr(0, 6), std::string("\x00\x01\x08\x1b\x7f\xff", 6));
    EXPECT_EQ(screen.cursorColumn(), 7);
}

// A line end on row 25 acts as if it came from the window's bottom: the window moves up by one,
// which loses "top", and the legend row is left as it was.
TEST(Screen, ALineEndFromTheLegendRowScrollsTheWindowAndGoesToRow24) {
    Screen screen;
    screen.writeText("top");
    screen.placeCursor(25, 1);
    screen.writeText("legend");
    screen.endLine();
    EXPECT_EQ(screen.cursorRow(), 24);
    EXPECT_EQ(screen.cursorColumn(), 1);
    EXPECT_EQ(rowOf(screen, 1), "");
    EXPECT_EQ(rowOf(screen, 25), "legend");
}

// From row 24 a report line end steps down to row 25 without scrolling. From row 25 it scrolls all
// 25 rows, so the legend row moves up as well and is no longer protected.
TEST(Screen, ReportOutputReachesTheLegendRowAndThenScrollsTheWholeScreen) {
    Screen screen = setUpWithLegend();
    screen.placeCursor(1, 1);
    screen.writeText("first");
    screen.placeCursor(24, 1);
    screen.writeReportText("File not found");
    screen.reportLineEnd();
    EXPECT_EQ(screen.cursorRow(), 25);
    EXPECT_EQ(rowOf(screen, 25), std::string(legend).substr(0, 80));

    screen.writeReportText("Hit any key");
    // The 11 characters written replace only the start of the legend; the other 69 of its 80 stay,
    // as writing does not blank the rest of the row.
    EXPECT_EQ(rowOf(screen, 25), "Hit any key" + std::string(legend).substr(11, 69));
    screen.reportLineEnd();
    EXPECT_EQ(rowOf(screen, 1), "");  // "first" is gone
    EXPECT_EQ(rowOf(screen, 23), "File not found");
    EXPECT_EQ(rowOf(screen, 24), "Hit any key" + std::string(legend).substr(11, 69));
    EXPECT_EQ(rowOf(screen, 25), "");
    EXPECT_EQ(screen.cursorRow(), 25);
    EXPECT_EQ(screen.cursorColumn(), 1);
}

// The wrap on row 25 is the whole-screen kind: the s pushes the 80 characters up to row 24, where
// writeText would have kept them on row 25.
TEST(Screen, ReportOutputWrapsAtTheLastColumnLikeALineEnd) {
    Screen screen;
    screen.placeCursor(25, 1);
    screen.writeReportText(std::string(80, 'r') + "s");
    EXPECT_EQ(rowOf(screen, 24), std::string(80, 'r'));
    EXPECT_EQ(rowOf(screen, 25), "s");
}

// The low four bits of the foreground stay in place, its bit of value 16 becomes bit 7, and the
// background gives three bits from bit 4 up. So 20 on 1 is 80h + 10h + 4 = 94h, and background 9
// loses its top bit and counts as 1.
TEST(Screen, SetColoursBuildsTheAttribute) {
    struct Case {
        int foreground;
        int background;
        std::uint8_t attribute;
    };
    const Case cases[] = {
        {15, 0, 0x0F}, {7, 1, 0x17}, {0, 7, 0x70}, {16, 0, 0x80},
        {20, 1, 0x94}, {31, 7, 0xFF}, {4, 9, 0x14}, {15, 15, 0x7F},
    };
    for (const Case& c : cases) {
        Screen screen;
        screen.setColours(c.foreground, c.background);
        EXPECT_EQ(screen.attribute(), c.attribute) << c.foreground << "," << c.background;
    }
}

TEST(Screen, TheAttributeGoesWithEveryCharacterAndEveryBlankedCell) {
    Screen screen;
    screen.setColours(14, 1);
    screen.writeText("a");
    EXPECT_EQ(screen.cell(1, 1).attribute, 0x1E);
    screen.setColours(2, 4);
    screen.clearScreen();
    EXPECT_EQ(screen.cell(1, 1).attribute, 0x42);
    EXPECT_EQ(screen.cell(25, 80).attribute, 0x42);
    screen.setColours(3, 0);
    screen.placeCursor(24, 1);
    // The scroll blanks only the new row 24 in the current colours; the old row 24 moves to 23 and
    // keeps its 42h.
    screen.endLine();
    EXPECT_EQ(screen.cell(24, 80).attribute, 0x03);
    EXPECT_EQ(screen.cell(23, 80).attribute, 0x42);
}

TEST(Screen, ColoursOutsideTheirRangesAreError5) {
    Screen screen;
    EXPECT_RUN_ERROR(screen.setColours(32, 0), ErrorNumber::IllegalFunctionCall);
    EXPECT_RUN_ERROR(screen.setColours(-1, 0), ErrorNumber::IllegalFunctionCall);
    EXPECT_RUN_ERROR(screen.setColours(0, 16), ErrorNumber::IllegalFunctionCall);
    // A refused call changes nothing: 07h, 7 on 0, is what a new screen starts with.
    EXPECT_EQ(screen.attribute(), 0x07);
}

// Row 25 is a valid place although it lies outside the window. Each refused call leaves the cursor
// at the last accepted position, (24,1).
TEST(Screen, PlaceCursorOutsideTheScreenIsError5) {
    Screen screen;
    screen.placeCursor(25, 80);
    screen.placeCursor(24, 1);
    EXPECT_RUN_ERROR(screen.placeCursor(0, 1), ErrorNumber::IllegalFunctionCall);
    EXPECT_RUN_ERROR(screen.placeCursor(26, 1), ErrorNumber::IllegalFunctionCall);
    EXPECT_RUN_ERROR(screen.placeCursor(1, 0), ErrorNumber::IllegalFunctionCall);
    EXPECT_RUN_ERROR(screen.placeCursor(1, 81), ErrorNumber::IllegalFunctionCall);
    EXPECT_EQ(screen.cursorRow(), 24);
    EXPECT_EQ(screen.cursorColumn(), 1);
}

// With 100 columns the 87 characters fit, so only the line end scrolls and nothing spills into the
// window. The 101 characters then fill row 23, and the last one wraps, which scrolls the full row
// up to 22.
TEST(Screen, AnotherSizeKeepsTheLastRowAsLegendRowAndWrapsAtItsWidth) {
    Screen screen(24, 100);
    EXPECT_EQ(screen.legendRow(), 24);
    EXPECT_EQ(screen.windowBottom(), 23);
    screen.placeCursor(24, 1);
    screen.writeText(legend);
    screen.endLine();
    EXPECT_EQ(rowOf(screen, 24), legend);
    EXPECT_EQ(rowOf(screen, 22), "");
    EXPECT_EQ(screen.cursorRow(), 23);
    screen.writeText(std::string(101, 'w'));
    EXPECT_EQ(rowOf(screen, 22), std::string(100, 'w'));
    EXPECT_EQ(rowOf(screen, 23), "w");
}

TEST(Screen, RecordsScrollsInOrderAndDirtyCellsAtTheirNewRows) {
    Screen screen = setUpWithLegend();
    // The set-up has already recorded scrolls and dirty cells, which would otherwise be counted
    // below.
    screen.clearChanges();
    screen.placeCursor(10, 5);
    screen.writeText("ab");
    screen.placeCursor(24, 1);
    screen.endLine();
    screen.endLine();
    screen.placeCursor(25, 1);
    screen.reportLineEnd();
    // The two window scrolls next to each other are joined into one entry with count 2; the
    // whole-screen scroll differs in region and so gets its own. Their order matters to whoever
    // replays them.
    ASSERT_EQ(screen.pendingScrolls().size(), 2u);
    EXPECT_EQ(screen.pendingScrolls()[0].region, ScreenScroll::Region::Window);
    EXPECT_EQ(screen.pendingScrolls()[0].count, 2);
    EXPECT_EQ(screen.pendingScrolls()[1].region, ScreenScroll::Region::WholeScreen);
    EXPECT_EQ(screen.pendingScrolls()[1].count, 1);
    const DirtySpan moved = screen.dirtySpan(7);  // row 10, up two and up one
    EXPECT_EQ(moved.first, 5);
    EXPECT_EQ(moved.last, 6);
    EXPECT_TRUE(screen.dirtySpan(10).empty());
    // The whole-screen scroll blanked row 25, so all of its 80 columns are dirty.
    EXPECT_EQ(screen.dirtySpan(25).first, 1);
    EXPECT_EQ(screen.dirtySpan(25).last, 80);
    EXPECT_FALSE(screen.redrawPending());
}

// The window has 24 rows, so 23 scrolls still leave one old row worth moving. The 24th leaves
// none, and the list of scrolls gives way to a single redraw.
TEST(Screen, AScreenfulOfScrollsIsRecordedAsOneRedraw) {
    Screen screen;
    screen.placeCursor(24, 1);
    for (int i = 0; i < 23; ++i) screen.endLine();
    EXPECT_FALSE(screen.redrawPending());
    screen.endLine();
    EXPECT_TRUE(screen.redrawPending());
    EXPECT_TRUE(screen.pendingScrolls().empty());
}

}  // namespace
}  // namespace kova
