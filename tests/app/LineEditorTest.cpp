/*
 * Types scripts of keys into a LineEditor and checks the text it holds, the bells it rings and
 * what its Screen shows. Most tests go through run(), which writes a prompt, starts an editor at
 * the cursor behind it and feeds keys until the line ends. expectLines() runs a table of such
 * scripts and compares text, bells and the first row, so text and display have to agree. Tests
 * that need a prepared screen, or two editors on one screen, build these themselves.
 */
#include "app/LineEditor.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "KeyNames.h"
#include "ScreenText.h"

namespace kova {
namespace {

using testing::rowOf;

// One step of a key script: a run of typed characters or one key.
struct Stroke {
    // The constructors are not explicit, so a script can mix strings, key codes and keys in one
    // braced list. The loop stops at the terminating zero, so code 0 cannot be typed this way and
    // is given as Key::character(0).
    Stroke(const char* typed) : keys() {
        for (const char* c = typed; *c != '\0'; ++c) keys.push_back(Key::character(static_cast<std::uint8_t>(*c)));
    }
    Stroke(std::string typed) : Stroke(typed.c_str()) {}
    Stroke(KeyCode code) : keys{Key::of(code)} {}
    Stroke(Key key) : keys{key} {}
    std::vector<Key> keys;
};

// Control codes lie 64 below their letters: 'C' is 67 and '@' is 64, so ctrl('C') is 3. The rule
// holds from '@' to '_', which covers ']' (29) and '\\' (28) too.
constexpr Key ctrl(char letter) { return Key::character(static_cast<std::uint8_t>(letter - '@')); }

struct Result {
    std::string text;
    LineEditor::Outcome outcome;
    int bells;
    // A copy, so a test can look at the screen after run() and its editor are gone.
    Screen screen;
};

// Writes `prompt` at `row`, column 1, then feeds the script to a fresh line.
Result run(const std::vector<Stroke>& script, std::string_view prompt = "? ", int row = 1) {
    Screen screen;
    screen.placeCursor(row, 1);
    screen.writeText(prompt);
    // Keeps the prompt's own output out of the changes pending when the editor starts.
    screen.clearChanges();
    // Has to come after the prompt, because the line begins where the cursor stands now.
    LineEditor editor(screen);
    LineEditor::Outcome outcome = LineEditor::Outcome::More;
    for (const Stroke& stroke : script) {
        for (const Key& key : stroke.keys) {
            // Once the line has ended, the remaining keys of the script are skipped, so a finished
            // editor gets no more input.
            if (outcome == LineEditor::Outcome::More) outcome = editor.feed(key);
        }
    }
    return {editor.text(), outcome, screen.pendingBells(), screen};
}

struct Case {
    const char* what;
    std::vector<Stroke> script;
    std::string text;
    int bells = 0;
};

void expectLines(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Result result = run(c.script);
        EXPECT_EQ(result.text, c.text);
        EXPECT_EQ(result.bells, c.bells);
        std::string shown = "? " + c.text;
        // Rows are compared without trailing blanks, so an empty line after "? " shows as "?".
        // Only row 1 is checked, which limits the cases to the 78 characters that fit behind the
        // prompt.
        shown.erase(shown.find_last_not_of(' ') + 1);
        EXPECT_EQ(rowOf(result.screen, 1), shown);
    }
}

// Ins and Ctrl+R switch the same setting, and a second press switches it back. The control
// characters in the last case have no editing function, so they enter the text as they are.
TEST(LineEditor, TypingOvertypesUnlessInsertIsOn) {
    expectLines({
        {"typed", {"north"}, "north"},
        {"overtype from the start", {"abc", KeyCode::Home, "X"}, "Xbc"},
        {"insert before the edit position", {"abc", KeyCode::Home, KeyCode::Insert, "XY"}, "XYabc"},
        {"Ctrl+R switches too", {"abc", KeyCode::Left, ctrl('R'), "X"}, "abXc"},
        {"Ins again is overtype", {"abc", KeyCode::Home, KeyCode::Insert, KeyCode::Insert, "X"}, "Xbc"},
        {"control characters that type themselves",
         {ctrl('A'), ctrl('D'), ctrl('O'), ctrl('P'), ctrl('Q'), ctrl('S'), ctrl('V'), ctrl('W'), ctrl('X'),
          ctrl('Y'), ctrl('Z')},
         "\x01\x04\x0f\x10\x11\x13\x16\x17\x18\x19\x1a"},
    });
}

// Both editors share one screen, so this shows that insert mode belongs to the editor and ends
// with it.
TEST(LineEditor, InsertIsOffAtTheStartOfEveryQuestion) {
    Screen screen;
    {
        LineEditor first(screen);
        first.feed(Key::of(KeyCode::Insert));
    }
    LineEditor second(screen);
    for (const char c : std::string("abc")) second.feed(Key::character(static_cast<std::uint8_t>(c)));
    second.feed(Key::of(KeyCode::Home));
    second.feed(Key::character('X'));
    EXPECT_FALSE(second.state().insert);
    EXPECT_EQ(second.text(), "Xbc");
}

// Backspace takes the character to the left, but at the start of the line it acts like Del. Where
// there is nothing to delete, neither key rings the bell.
TEST(LineEditor, DeletingKeys) {
    expectLines({
        {"Backspace deletes left of the position", {"abc", KeyCode::Left, KeyCode::Backspace}, "ac"},
        {"Backspace at the start deletes at the position", {"abc", KeyCode::Home, KeyCode::Backspace}, "bc"},
        {"Backspace on an empty line", {KeyCode::Backspace}, ""},
        {"Ctrl+H is Backspace", {"abc", ctrl('H')}, "ab"},
        {"Del deletes at the position", {"abc", KeyCode::Home, KeyCode::Delete}, "bc"},
        {"Del at the end does nothing", {"abc", KeyCode::Delete}, "abc"},
        {"Ctrl+End deletes to the end", {"abcdef", KeyCode::Left, KeyCode::Left, KeyCode::Left, KeyCode::CtrlEnd},
         "abc"},
        {"Ctrl+E too", {"abcdef", KeyCode::Home, KeyCode::Right, ctrl('E')}, "a"},
        {"Esc deletes the line", {"abc", KeyCode::Escape, "d"}, "d"},
        {"Ctrl+U too", {"abc", KeyCode::Left, ctrl('U'), "d"}, "d"},
    });
}

// The X typed at the end of most cases marks where the cursor ended up, as it overtypes the
// character there. From the end of "north farm, 2003", two steps left pass the 2 and stop at the
// f, giving "north Xarm, 2003". Punctuation separates words just as blanks do, so in "a-b" the
// next word is b. With no word in that direction the cursor stays where it is.
TEST(LineEditor, MovingKeys) {
    expectLines({
        {"Left and Right", {"abc", KeyCode::Left, KeyCode::Left, KeyCode::Right, "X"}, "abX"},
        {"Left stops at the start", {"ab", KeyCode::Left, KeyCode::Left, KeyCode::Left, "X"}, "Xb"},
        {"Right at the end types a blank", {"ab", KeyCode::Right, "c"}, "ab c"},
        {"Ctrl+] and Ctrl+backslash", {"abc", ctrl(']'), ctrl(']'), ctrl('\\'), "X"}, "abX"},
        {"Home and End", {"abc", KeyCode::Home, KeyCode::End, "d"}, "abcd"},
        {"Ctrl+K and Ctrl+N", {"abc", ctrl('K'), "X", ctrl('N'), "d"}, "Xbcd"},
        {"Ctrl+Left to the previous word", {"north farm, 2003", KeyCode::CtrlLeft, KeyCode::CtrlLeft, "X"},
         "north Xarm, 2003"},
        {"Ctrl+B too, from inside a word", {"north farm", KeyCode::Left, ctrl('B'), "X"}, "north Xarm"},
        {"no previous word", {"  ab", KeyCode::Home, KeyCode::Right, KeyCode::CtrlLeft, "X"}, " Xab"},
        {"Ctrl+Right to the next word", {"north farm, 2003", KeyCode::Home, KeyCode::CtrlRight, KeyCode::CtrlRight, "X"},
         "north farm, X003"},
        {"Ctrl+F too", {"a-b", KeyCode::Home, ctrl('F'), "X"}, "a-X"},
        {"no next word", {"ab  ", KeyCode::Home, KeyCode::CtrlRight, "X"}, "Xb  "},
    });
}

// At position 2 a tab gives 6 blanks, at 7 just one, and at 8 a full 8, since it always moves on.
// The blanks are typed like other characters: from position 1 of "abcdefghij", seven of them
// overwrite b to h and leave "ij".
TEST(LineEditor, TabTypesBlanksToTheNextMultipleOfEight) {
    expectLines({
        {"from 2", {"ab", KeyCode::Tab, "c"}, "ab      c"},
        {"from 0", {KeyCode::Tab, "c"}, "        c"},
        {"from 8", {"12345678", KeyCode::Tab, "c"}, "12345678        c"},
        {"Ctrl+I too", {"abcdefg", ctrl('I'), "h"}, "abcdefg h"},
        {"overtyping", {"abcdefghij", KeyCode::Home, KeyCode::Right, KeyCode::Tab}, "a       ij"},
    });
}

// Some keys are ignored in silence and others ring the bell, once for each press. Neither kind
// changes the text or moves the cursor, so the c typed afterwards still lands behind "ab".
TEST(LineEditor, IgnoredKeysAndBellKeys) {
    expectLines({
        {"function keys", {"ab", Key::function(1), Key::function(12), "c"}, "abc"},
        {"Ctrl+J", {"ab", ctrl('J'), "c"}, "abc"},
        {"Ctrl+T offers nothing", {"ab", ctrl('T'), "c"}, "abc"},
        {"Up", {"ab", KeyCode::Up, "c"}, "abc", 1},
        {"Down", {"ab", KeyCode::Down}, "ab", 1},
        {"Ctrl+Home", {"ab", KeyCode::CtrlHome}, "ab", 1},
        {"Ctrl+PgDn", {"ab", KeyCode::CtrlPageDown}, "ab", 1},
        {"Ctrl+G and Ctrl+L", {"ab", ctrl('G'), ctrl('L')}, "ab", 2},
        {"code 0", {"ab", Key::character(0)}, "ab", 1},
        {"PgUp and every other key", {KeyCode::PageUp, KeyCode::Other, ctrl('^'), ctrl('_')}, "", 4},
    });
}

// The limit applies to the length of the line and not to typing as such. Overtyping a full line is
// allowed because it stays at 255, while an inserted character or a blank from Right would make
// 256 and is refused with a bell.
TEST(LineEditor, TheLineHoldsAt255Characters) {
    const std::string full(255, 'a');
    const Result refused = run({full, "b"});
    EXPECT_EQ(refused.text, full);
    EXPECT_EQ(refused.bells, 1);

    const Result overtyped = run({full, KeyCode::Home, "b"});
    EXPECT_EQ(overtyped.text, "b" + full.substr(1));
    EXPECT_EQ(overtyped.bells, 0);

    const Result inserted = run({full, KeyCode::Home, KeyCode::Insert, "b"});
    EXPECT_EQ(inserted.text, full);
    EXPECT_EQ(inserted.bells, 1);

    const Result blank = run({full, KeyCode::Right});
    EXPECT_EQ(blank.text, full);
    EXPECT_EQ(blank.bells, 1);

    // A tab that does not fit is not refused as a whole: the blanks that fit stay, and the bell
    // rings once.
    const Result tab = run({std::string(250, 'a'), KeyCode::Tab});  // 6 blanks wanted, 5 fit
    EXPECT_EQ(tab.text, std::string(250, 'a') + "     ");
    EXPECT_EQ(tab.bells, 1);
}

TEST(LineEditor, AnAnswerAfterA63CharacterPromptWrapsAfter17Characters) {
    const std::string prompt = "Horizon Sun Angle (default 15 deg) for nighttime calculations: ";
    ASSERT_EQ(prompt.size(), 63u);
    const Result seventeen = run({"12345678901234567"}, prompt);
    EXPECT_EQ(rowOf(seventeen.screen, 1), prompt + "12345678901234567");
    EXPECT_EQ(seventeen.screen.cursorRow(), 1);
    // Column 81 means that the row is full and the wrap is still pending: 63 + 17 = 80. The cursor
    // moves down only when another character comes.
    EXPECT_EQ(seventeen.screen.cursorColumn(), 81);

    const Result eighteen = run({"123456789012345678"}, prompt);
    EXPECT_EQ(rowOf(eighteen.screen, 1), prompt + "12345678901234567");
    EXPECT_EQ(rowOf(eighteen.screen, 2), "8");
    EXPECT_EQ(eighteen.screen.cursorRow(), 2);
    EXPECT_EQ(eighteen.screen.cursorColumn(), 2);

    // Enter with the wrap pending makes one line end, to the row below.
    const Result entered = run({"12345678901234567", KeyCode::Enter}, prompt);
    EXPECT_EQ(entered.outcome, LineEditor::Outcome::Done);
    EXPECT_EQ(entered.screen.cursorRow(), 2);
    EXPECT_EQ(entered.screen.cursorColumn(), 1);
}

// The prompt leaves the wrap pending at column 81, so the line has its first character on row 2.
// Home must return there and not to the prompt's row.
TEST(LineEditor, APromptThatFillsItsRowLeavesTheLineToStartBelow) {
    const std::string prompt(80, 'p');
    const Result empty = run({KeyCode::Enter}, prompt);
    EXPECT_EQ(empty.screen.cursorRow(), 2);  // one line end, no empty row
    EXPECT_EQ(empty.screen.cursorColumn(), 1);

    const Result typed = run({"ab", KeyCode::Home, "X"}, prompt);
    EXPECT_EQ(rowOf(typed.screen, 1), prompt);
    EXPECT_EQ(rowOf(typed.screen, 2), "Xb");
    EXPECT_EQ(typed.screen.cursorRow(), 2);
    EXPECT_EQ(typed.screen.cursorColumn(), 2);
}

// From column 75 six characters fit on row 25. That row does not scroll, so the line goes on in
// row 24, and the window first moves up by one to make room, which takes "above" from row 24 to
// 23.
TEST(LineEditor, ALineOnTheLegendRowContinuesOnTheWindowsBottomRow) {
    Screen screen;
    screen.placeCursor(24, 1);
    screen.writeText("above");
    screen.placeCursor(25, 75);
    LineEditor editor(screen);
    for (const char c : std::string("1234567890")) editor.feed(Key::character(static_cast<std::uint8_t>(c)));
    // Index 74 is column 75, where the line starts.
    EXPECT_EQ(rowOf(screen, 25).substr(74), "123456");
    EXPECT_EQ(rowOf(screen, 24), "7890");
    EXPECT_EQ(rowOf(screen, 23), "above");
}

// Behind the two characters of the prompt, 78 of the 100 fit on the first row and 22 go to the
// next. The scroll that makes room moves the prompt from row 24 to 23 and "above" from 23 to 22,
// but must leave row 25 alone.
TEST(LineEditor, ALongLineOnTheBottomRowScrollsTheWindowAndKeepsTheLegend) {
    Screen screen;
    screen.placeCursor(25, 1);
    screen.writeText("legend");
    screen.placeCursor(23, 1);
    screen.writeText("above");
    screen.placeCursor(24, 1);
    screen.writeText("? ");
    LineEditor editor(screen);
    for (int i = 0; i < 100; ++i) editor.feed(Key::character(static_cast<std::uint8_t>('0' + i % 10)));
    std::string typed;
    for (int i = 0; i < 100; ++i) typed.push_back(static_cast<char>('0' + i % 10));
    EXPECT_EQ(rowOf(screen, 22), "above");
    EXPECT_EQ(rowOf(screen, 23), "? " + typed.substr(0, 78));
    EXPECT_EQ(rowOf(screen, 24), typed.substr(78));
    EXPECT_EQ(rowOf(screen, 25), "legend");

    // Editing the start of the line redraws it where it now stands.
    editor.feed(Key::of(KeyCode::Home));
    // The line started on row 24, so the editor has to move its remembered start along with the
    // scroll.
    EXPECT_EQ(screen.cursorRow(), 23);
    EXPECT_EQ(screen.cursorColumn(), 3);
    editor.feed(Key::of(KeyCode::Delete));
    // With the first character gone, characters 1 to 78 fill the first row and the 21 from 79 on
    // are left for the second, so one has moved up across the row end.
    EXPECT_EQ(rowOf(screen, 23), "? " + typed.substr(1, 78));
    EXPECT_EQ(rowOf(screen, 24), typed.substr(79));
}

// The 100 characters reach into row 2, which the new text no longer touches, so the editor has to
// blank it itself. The cursor ends at 2 + 2 + 1 = 5.
TEST(LineEditor, AShorterLineLeavesNoCharactersBehind) {
    const Result result = run({std::string(100, 'x'), KeyCode::Escape, "ab"});
    EXPECT_EQ(rowOf(result.screen, 1), "? ab");
    EXPECT_EQ(rowOf(result.screen, 2), "");
    EXPECT_EQ(result.screen.cursorColumn(), 5);
}

// Home first puts the cursor at the start, so the end positions show that both keys move it to the
// end of the text. Enter then adds a line end. Ctrl+C does not, and leaves the cursor at column 2
// + 3 + 1 = 6.
TEST(LineEditor, EnterAndCtrlCEndTheLineWithTheCursorAtItsEnd) {
    const Result done = run({"abc", KeyCode::Home, KeyCode::Enter});
    EXPECT_EQ(done.outcome, LineEditor::Outcome::Done);
    EXPECT_EQ(done.text, "abc");
    EXPECT_EQ(done.screen.cursorRow(), 2);
    EXPECT_EQ(done.screen.cursorColumn(), 1);

    const Result broken = run({"abc", KeyCode::Home, ctrl('C'), "never"});
    EXPECT_EQ(broken.outcome, LineEditor::Outcome::Break);
    EXPECT_EQ(broken.text, "abc");
    EXPECT_EQ(broken.screen.cursorRow(), 1);
    EXPECT_EQ(broken.screen.cursorColumn(), 6);
}

}  // namespace
}  // namespace kova
