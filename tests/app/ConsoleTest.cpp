/*
 * Checks Console from its input bytes to what comes out: the answers and keys it returns, the rows
 * of its screen, and the exact bytes it sends. The tests give it in-memory files, so the whole
 * input is there before the first call, and running out of it raises InputPastEndOfFile. One flag
 * says whether the input is a keyboard, the other whether the output is a drawn screen or plain
 * lines. Tests that compare exact output flush first or let the Console be destroyed, because
 * output is held back until then.
 */
#include "app/Console.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "KeyNames.h"
#include "MemoryFile.h"
#include "ScreenText.h"
#include "support/ExpectRunError.h"

namespace kova {
namespace {

using testing::legend;
using testing::MemoryFile;
using testing::rowOf;

constexpr std::string_view filePrompt = "Filename w/o ext. (.csv):    ";

// A console reading `input` and writing into memory.
struct Rig {
    Rig(std::string_view input, bool keyboard, bool drawScreen)
        : in(input), console(ConsoleSetup{in.fd(), out.fd(), keyboard, drawScreen}) {}
    // The files are declared before the console because members are built in this order and the
    // console takes their descriptors. Destruction runs the other way, so the console's last
    // output still finds them open.
    MemoryFile in;
    MemoryFile out;
    Console console;
};

// Keys typed at a keyboard onto a drawn screen, so the tests can read the result row by row.
struct Keyboard : Rig {
    explicit Keyboard(std::string_view keys) : Rig(keys, true, true) {}
};

TEST(ConsoleAskLine, ACommaGivesRedoFromStartAndTheQuestionsOwnPrompt) {
    Keyboard rig("north,2003\rnorth\r");
    EXPECT_EQ(rig.console.askLine(filePrompt), "north");
    const Screen& screen = rig.console.screen();
    EXPECT_EQ(rowOf(screen, 1), std::string(filePrompt) + "north,2003");
    // The refused answer's own line end moves to row 2, and another one comes before the message,
    // which leaves this row blank.
    EXPECT_EQ(rowOf(screen, 2), "");
    EXPECT_EQ(rowOf(screen, 3), "Redo from start");
    EXPECT_EQ(rowOf(screen, 4), std::string(filePrompt) + "north");
    EXPECT_EQ(screen.cursorRow(), 5);
    EXPECT_EQ(screen.cursorColumn(), 1);
}

TEST(ConsoleAskLine, AQuotedAnswerKeepsItsComma) {
    Keyboard rig("  \"north,2003\"  \r");
    EXPECT_EQ(rig.console.askLine(filePrompt), "north,2003");
    // The row shows the line as typed, quotes included, while the answer above has lost them along
    // with the blanks outside.
    EXPECT_EQ(rowOf(rig.console.screen(), 1), std::string(filePrompt) + "  \"north,2003\"");
    EXPECT_EQ(rowOf(rig.console.screen(), 2), "");
}

TEST(ConsoleAskLine, AnEmptyPromptIsAskedAgainOnALineOfItsOwn) {
    Keyboard rig("1,5\r\"45\" deg\r45\r");
    const std::string text = "Horizon Sun Angle (default 15 deg) for nighttime calculations: ";
    rig.console.writeText(text);
    // The text written beforehand is not part of the prompt, so it is not repeated: the first
    // answer stands behind it on row 1, the later ones alone on rows 4 and 7. The first is refused
    // for its comma, the second for the text after its closing quote.
    EXPECT_EQ(rig.console.askLine(""), "45");
    const Screen& screen = rig.console.screen();
    EXPECT_EQ(rowOf(screen, 1), text + "1,5");
    EXPECT_EQ(rowOf(screen, 3), "Redo from start");
    EXPECT_EQ(rowOf(screen, 4), "\"45\" deg");
    EXPECT_EQ(rowOf(screen, 6), "Redo from start");
    EXPECT_EQ(rowOf(screen, 7), "45");
}

TEST(ConsoleAskLine, TerminalKeySequencesEditTheLine) {
    struct Case {
        const char* what;
        std::string keys;
        std::string answer;
    };
    // In the first case two Lefts from the end of north put the cursor on t, Backspace takes the r
    // and leaves noth, Home and Ins put x in front, and End lets the ! follow the h. In the third,
    // Ctrl+Left goes to the start of farm, where X overtypes the f because Ins was not pressed.
    const Case cases[] = {
        {"arrows, Backspace, Home, Ins, End", "north\x1b[D\x1b[D\x7f\x1b[H\x1b[2~x\x1b[F!\r", "xnoth!"},
        {"SS3 arrows and Del", "abcd\x1bOD\x1bOD\x1b[3~\r", "abd"},
        {"Ctrl+Left with a modifier parameter", "north farm\x1b[1;5DX\r", "north Xarm"},
        {"an unknown sequence types nothing", "ab\x1b[99~\x1b[1;2Cc\r", "abc"},
        {"UTF-8 character", "m\xc3\xa9t\r", "m\x82t"},
        {"Up and F1 type nothing", "a\x1b[A\x1bOPb\r", "ab"},
    };
    for (const Case& c : cases) {
        Keyboard rig(c.keys);
        EXPECT_EQ(rig.console.askLine("? "), c.answer) << c.what;
    }
}

TEST(ConsoleAskLine, CtrlCWritesBreakAfterTheTypedTextAndThrows) {
    // The two Lefts leave the cursor on the t; the expected row shows that *Break* goes behind the
    // whole text and does not overwrite its end.
    Keyboard rig("north\x1b[D\x1b[D\x03");
    EXPECT_THROW(rig.console.askLine(filePrompt), BreakRequested);
    EXPECT_EQ(rowOf(rig.console.screen(), 1), std::string(filePrompt) + "north*Break*");
}

TEST(ConsoleAskLine, KeyboardInputThatEndsIsError62) {
    // There is no CR, so the three letters are not given back as an answer.
    Keyboard rig("nor");
    EXPECT_RUN_ERROR(rig.console.askLine(filePrompt), ErrorNumber::InputPastEndOfFile);
}

TEST(ConsoleWaitKey, TakesKeysTypedEarlierAndShowsNothing) {
    // In the sequence the 6 is Page Down and the 5 after the semicolon is the Ctrl modifier. The
    // last Esc has no bytes behind it, so it is the Escape key and not the start of a sequence.
    Keyboard rig("x\x1b[6;5~\x03\x1b");
    EXPECT_EQ(rig.console.waitKey(), Key::character('x'));
    EXPECT_EQ(rig.console.waitKey(), Key::of(KeyCode::CtrlPageDown));
    EXPECT_EQ(rig.console.waitKey(), Key::character(0x03));  // Ctrl+C is an ordinary key here
    EXPECT_EQ(rig.console.waitKey(), Key::of(KeyCode::Escape));
    EXPECT_EQ(rowOf(rig.console.screen(), 1), "");
    EXPECT_RUN_ERROR(rig.console.waitKey(), ErrorNumber::InputPastEndOfFile);
}

TEST(ConsoleWaitKey, KeysStillWaitingAreGoneAfterFlushKeyboard) {
    Keyboard rig("ab");
    EXPECT_EQ(rig.console.waitKey(), Key::character('a'));
    // The b is already in the input though nobody has asked for it; once it is dropped, the next
    // wait meets the end.
    rig.console.flushKeyboard();
    EXPECT_RUN_ERROR(rig.console.waitKey(), ErrorNumber::InputPastEndOfFile);
}

// Answers from a file: every line end form, one answer each.
TEST(ConsoleAnswersFromAFile, EndAtCrAtLfOrAtCrLf) {
    // A LF straight after a CR belongs to it, so the two CR LF pairs after four give one empty
    // answer, not three.
    Rig rig("one\rtwo\nthree\r\nfour\r\n\r\nsix\n\rseven\r\nx", false, false);
    EXPECT_EQ(rig.console.askLine("? "), "one");
    EXPECT_EQ(rig.console.askLine("? "), "two");
    EXPECT_EQ(rig.console.askLine("? "), "three");
    EXPECT_EQ(rig.console.askLine("? "), "four");
    EXPECT_EQ(rig.console.askLine("? "), "");
    EXPECT_EQ(rig.console.askLine("? "), "six");
    EXPECT_EQ(rig.console.askLine("? "), "");  // the CR after a LF is a line end of its own
    EXPECT_EQ(rig.console.askLine("? "), "seven");
    EXPECT_EQ(rig.console.waitKey(), Key::character('x'));  // the LF after its CR is no key
    EXPECT_RUN_ERROR(rig.console.askLine("? "), ErrorNumber::InputPastEndOfFile);
    EXPECT_RUN_ERROR(rig.console.waitKey(), ErrorNumber::InputPastEndOfFile);
}

// The bytes of a file mean what they mean as keys: the line is edited as on
// the keyboard, and an escape sequence is decided by the bytes that follow
// its Esc in the file.
TEST(ConsoleAnswersFromAFile, HaveTheMeaningsTheyHaveAsKeys) {
    struct Case {
        const char* what;
        std::string input;
        std::string answer;
        // Takes the answer's value unless a case gives its own, as the Tab case does, where the
        // blanks are shown but not returned. It must stay declared after answer, which it copies.
        std::string line = answer;  // as the plain output shows it
    };
    // Tab stops lie eight characters apart, counted from the start of the answer and not from the
    // screen's edge: st gets six blanks and a gets seven, although the prompt already takes two
    // columns. In the overtype case the cursor stands on the t of north, so x replaces it and
    // gives norxh.
    const Case cases[] = {
        {"Backspace as 08h", "sx\bt\r", "st"},
        {"Backspace as 7Fh", "sx\x7ft\r", "st"},
        {"Tab: blanks, dropped at the end", "st\t\r", "st", "st      "},
        {"Tab inside the answer", "a\tb\r", "a       b"},
        {"Left twice, then overtype", "north\x1b[D\x1b[Dx\r", "norxh"},
        {"Home and Ins as sequences", "st\x1b[H\x1b[2~x\r", "xst"},
        {"Ctrl+U deletes the line", "abc\x15st\r", "st"},
        {"Up types nothing", "s\x1b[At\r", "st"},
        {"an Esc that ends the file's bytes deletes the line", "abc\x1b", ""},
        {"UTF-8 as the PC character", "m\xc3\xa9t\r", "m\x82t"},
        {"the 255-character limit", std::string(300, 'z') + "\r", std::string(255, 'z')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rig rig(c.input, false, false);
        if (c.input.back() == '\x1b') {
            // The line is cleared; the file then ends inside the answer.
            EXPECT_RUN_ERROR(rig.console.askLine("? "), ErrorNumber::InputPastEndOfFile);
            rig.console.flush();
            EXPECT_EQ(rig.out.contents(), "? ");
            continue;
        }
        EXPECT_EQ(rig.console.askLine("? "), c.answer);
        rig.console.flush();
        EXPECT_EQ(rig.out.contents(), "? " + c.line + "\r\n");
    }
}

TEST(ConsoleAnswersFromAFile, CtrlCBreaksTheQuestionOff) {
    // An answer and a key follow the Ctrl+C, yet the question must end at that byte and not go on
    // to read 15. The output also shows no line end after *Break*.
    Rig rig("ab\x03\r15\rx", false, false);
    EXPECT_THROW(rig.console.askLine("? "), BreakRequested);
    rig.console.flush();
    EXPECT_EQ(rig.out.contents(), "? ab*Break*");
}

// An answer needs its line end: cut off by the end of the input, it is error
// 62 at the question, with what was typed shown.
TEST(ConsoleAnswersFromAFile, AnAnswerCutOffByTheEndOfTheInputIsError62) {
    Rig rig("st", false, false);
    EXPECT_RUN_ERROR(rig.console.askLine("? "), ErrorNumber::InputPastEndOfFile);
    rig.console.flush();
    EXPECT_EQ(rig.out.contents(), "? st");
}

TEST(ConsoleAnswersFromAFile, TheAwaitedKeyIsDecodedToo) {
    Rig rig("\x1b[Ax\x1b", false, false);
    EXPECT_EQ(rig.console.waitKey(), Key::of(KeyCode::Up));
    EXPECT_EQ(rig.console.waitKey(), Key::character('x'));
    EXPECT_EQ(rig.console.waitKey(), Key::of(KeyCode::Escape));
    EXPECT_RUN_ERROR(rig.console.waitKey(), ErrorNumber::InputPastEndOfFile);
}

TEST(ConsoleAnswersFromAFile, AreEchoedOnADrawnScreen) {
    // Answers from a file take the same rows as typed ones, the blank row before the message
    // included.
    Rig rig("north,2003\rnorth\r", false, true);
    EXPECT_EQ(rig.console.askLine(filePrompt), "north");
    EXPECT_EQ(rowOf(rig.console.screen(), 1), std::string(filePrompt) + "north,2003");
    EXPECT_EQ(rowOf(rig.console.screen(), 3), "Redo from start");
    EXPECT_EQ(rowOf(rig.console.screen(), 4), std::string(filePrompt) + "north");
}

TEST(ConsolePlainOutput, IsPlainLinesWithCrLfAndNoEscapeSequences) {
    Rig rig("north,2003\r\"north,2003\"\r\nx", false, false);
    Console& console = rig.console;
    console.setColours(15, 0);
    console.clearScreen();
    console.placeCursor(25, 1);
    console.writeText(legend);
    console.endLine();
    console.placeCursor(1, 1);
    console.writeLine(std::string(100, 'w'));
    // The literal is split before the c because a hex escape takes in all hex digits that follow,
    // and c is one. Plain output passes the tab and 08h through, turns the LF into CR LF and drops
    // the other control bytes here.
    console.writeText("a\tb\x07\x0b\x0c\x1c\x1d\x1e\x1f\x08" "c\nd");
    console.endLine();
    EXPECT_EQ(console.askLine(filePrompt), "north,2003");
    console.writeText("Press any key to finish");
    console.endLine();
    EXPECT_EQ(console.waitKey(), Key::character('x'));
    console.writeReportText("File not found in line 0");
    console.reportLineEnd();
    console.flush();

    // Colours, clearing and cursor moves leave no bytes, and the 100 w's are not broken at column
    // 80. The empty line before the message is the blank row of the drawn screen.
    const std::string expected = std::string(legend) + "\r\n" + std::string(100, 'w') + "\r\n" +
                                 "a\tb\x08" "c\r\nd\r\n" +
                                 std::string(filePrompt) + "north,2003\r\n" +
                                 "\r\nRedo from start\r\n" +
                                 std::string(filePrompt) + "\"north,2003\"\r\n" +
                                 "Press any key to finish\r\n" +
                                 "File not found in line 0\r\n";
    EXPECT_EQ(rig.out.contents(), expected);
}

TEST(ConsolePlainOutput, ShowsTheLineTypedOnAKeyboardOnceItIsDone) {
    // Left puts the cursor on b, which c overtypes. The plain output cannot take back what it has
    // sent, so it shows the finished ac and nothing of the editing.
    Rig rig("ab\x1b[Dc\rnor\x03", true, false);
    EXPECT_EQ(rig.console.askLine("? "), "ac");
    EXPECT_THROW(rig.console.askLine("? "), BreakRequested);
    rig.console.flush();
    EXPECT_EQ(rig.out.contents(), "? ac\r\n? nor*Break*");
}

TEST(ConsolePlainOutput, CountsTheColumnFromTheLastLineEnd) {
    Rig rig("", false, false);
    EXPECT_EQ(rig.console.cursorColumn(), 1);
    rig.console.writeText(std::string(100, 'x'));
    // Plain output has no right edge: after 100 characters the column is 101 and does not start
    // again at 80.
    EXPECT_EQ(rig.console.cursorColumn(), 101);
    rig.console.endLine();
    EXPECT_EQ(rig.console.cursorColumn(), 1);
}

// The bytes the terminal receives, frame by frame.
class ConsoleDrawing : public ::testing::Test {
protected:
    // Gives the bytes added since the last call and moves seen to the end, so each expected string
    // below covers one frame. The console must be flushed before the call, or the frame is not
    // there yet.
    std::string newOutput() {
        const std::string all = rig.out.contents();
        std::string fresh = all.substr(seen);
        seen = all.size();
        return fresh;
    }

    Rig rig{"", false, true};
    std::size_t seen = 0;
};

TEST_F(ConsoleDrawing, SendsOnlyWhatChangedAndScrollsTheTerminalsOwnRegion) {
    Console& console = rig.console;
    console.setColours(15, 0);
    console.clearScreen();
    console.flush();
    // A frame hides the cursor first and shows it last. The scroll region is rows 1 to 24, which
    // keeps row 25 still when the text above it scrolls.
    std::string cleared = "\x1b[?25l\x1b[1;24r";
    for (int row = 1; row <= 25; ++row) {
        cleared += "\x1b[" + std::to_string(row) + ";1H";
        // The colour is sent once, before the first row, because it stays in force for the others.
        if (row == 1) cleared += "\x1b[0;97;40m";
        cleared += std::string(80, ' ');
    }
    cleared += "\x1b[1;1H\x1b[?25h";
    EXPECT_EQ(newOutput(), cleared);

    // Control bytes and PC characters reach the terminal only as glyphs.
    console.writeText("\x1b[2J\xdb\xe9");
    console.flush();
    // No cursor move or colour comes before the text, since the terminal already stands at row 1,
    // column 1 with the right colour.
    EXPECT_EQ(newOutput(), "\x1b[?25l\xe2\x86\x90[2J\xe2\x96\x88\xce\x98\x1b[?25h");

    console.placeCursor(24, 1);
    console.writeText("z");
    console.endLine();
    console.flush();
    // The z and the scroll fall into one frame, so z is never drawn on row 24: the LF there
    // scrolls the region, z is drawn where it ended up, on row 23, and the new row 24 is filled
    // with blanks.
    EXPECT_EQ(newOutput(), "\x1b[?25l\x1b[24;1H\n\x1b[23;1Hz\x1b[24;1H" + std::string(80, ' ') +
                               "\x1b[24;1H\x1b[?25h");

    console.writeText("\x07");
    console.flush();
    EXPECT_EQ(newOutput(), "\x1b[?25l\x07\x1b[?25h");

    console.flush();
    // With nothing changed, not even the hiding and showing of the cursor is sent.
    EXPECT_EQ(newOutput(), "");

    console.setColours(20, 1);
    console.placeCursor(25, 1);
    console.writeReportText("r");
    console.reportLineEnd();
    console.flush();
    // Colour 20 is 16 + 4, blinking red, sent as 5;31, and background 1 is blue, 44. A line end on
    // row 25 must move the whole screen, so the region is lifted for the LF and then set back to
    // rows 1 to 24; the r ends up on row 24.
    EXPECT_EQ(newOutput(), "\x1b[?25l\x1b[r\x1b[25;1H\n\x1b[1;24r\x1b[24;1H\x1b[0;5;31;44mr\x1b[25;1H" +
                               std::string(80, ' ') + "\x1b[25;1H\x1b[?25h");
}

TEST_F(ConsoleDrawing, ALongRunOfLinesReachesTheTerminalWhileItIsWritten) {
    Console& console = rig.console;
    console.clearScreen();
    const std::string line(77, 'h');
    for (int i = 0; i < 1000; ++i) console.writeLine(line);
    // No key was awaited and nothing flushed, yet most of it has gone out,
    // each line as its scroll and its row.
    const std::size_t sent = newOutput().size();
    EXPECT_GE(sent, OutputBuffer::flushSize);
    // The text takes 77 bytes of a line, which leaves 23 on average for the scroll and cursor
    // moves. Redrawing all 25 rows of 80 for each line would go far beyond this.
    EXPECT_LE(sent, 1000u * 100u);
}

// Bell keys that arrive together are drawn in one frame, with a bell for
// each of them.
TEST(ConsoleDrawingBells, EveryBellKeySoundsItsOwnBell) {
    struct Case {
        const char* what;
        std::string keys;
        std::size_t bells;
    };
    // In the third case the 255 letters fill the line to its limit, so x, y and z are each refused
    // with a bell.
    const Case cases[] = {
        {"Up three times", "\x1b[A\x1b[A\x1b[A\r", 3},
        {"Ctrl+G, Down, Ctrl+L", "\x07\x1b[B\x0c\r", 3},
        {"xyz onto a full line", std::string(255, 'a') + "xyz\r", 3},
        {"no bell key", "abc\r", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rig rig(c.keys, true, true);
        (void)rig.console.askLine("? ");
        rig.console.flush();
        const std::string sent = rig.out.contents();
        EXPECT_EQ(static_cast<std::size_t>(std::count(sent.begin(), sent.end(), '\a')), c.bells);
    }
}

TEST(ConsoleRestore, LeavesTheCursorBelowTheLowestWrittenRow) {
    struct Case {
        int lowestRow;
        std::string tail;
    };
    // The tail lifts the scroll region, resets the colours, shows the cursor and moves it one row
    // below the lowest text: from 3 to 4. Below row 25 there is no row, so the cursor goes to 25
    // and a CR LF makes room.
    const Case cases[] = {
        {3, "\x1b[r\x1b[0m\x1b[?25h\x1b[4;1H"},
        {25, "\x1b[r\x1b[0m\x1b[?25h\x1b[25;1H\r\n"},
    };
    for (const Case& c : cases) {
        MemoryFile in;
        MemoryFile out;
        {
            // The inner block ends the console's life before the output is read, as the restoring
            // bytes come from its destructor.
            Console console(ConsoleSetup{in.fd(), out.fd(), false, true});
            console.clearScreen();
            console.placeCursor(c.lowestRow, 1);
            console.writeText("last");
            // Back at the top, so the tail can only come from the lowest written row and not from
            // where the cursor stands. The row 3 case also shows that clearing the screen does not
            // count as writing.
            console.placeCursor(1, 1);
        }
        const std::string all = out.contents();
        ASSERT_GE(all.size(), c.tail.size());
        EXPECT_EQ(all.substr(all.size() - c.tail.size()), c.tail) << c.lowestRow;
        // The last frame went out before the terminal was put back.
        EXPECT_NE(all.find("last"), std::string::npos);
    }
}

TEST(ConsoleRestore, SendsNothingWhenNothingWasDrawn) {
    MemoryFile in;
    MemoryFile out;
    { Console console(ConsoleSetup{in.fd(), out.fd(), false, true}); }
    // A console that drew nothing has changed nothing on the terminal, so its destructor must not
    // send the restoring bytes either.
    EXPECT_EQ(out.contents(), "");
}

}  // namespace
}  // namespace kova
