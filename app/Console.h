// The screen and the keyboard as the run uses them.
//
// Three ways of working, settled when the console is made:
// - standard output a terminal: the Screen (25 x 80 on a standard terminal,
//   else the terminal's size: the last row is the legend row) is drawn on it;
// - standard output not a terminal: the run's text goes out as plain lines,
//   each line end written as CR LF, with no wrapping, no cursor movement and
//   no escape sequences; clearing, cursor placement and colours do not show;
// - standard input not a terminal: answers and the awaited key are read from
//   it with the meanings they have as keys (the same decoding and line
//   editing as the keyboard's), an answer ending at CR, LF or CR LF, an
//   escape sequence decided by the bytes that are there; its end before an
//   answer's line end or the awaited key raises error 62.
#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "app/KeyboardInput.h"
#include "app/Key.h"
#include "app/KeyDecoder.h"
#include "app/OutputBuffer.h"
#include "app/Screen.h"
#include "app/Terminal.h"
#include "report/ScreenLines.h"

namespace kova {

// Ctrl+C during a question: "*Break*" stands after the typed text, and the run
// is to be finished.
class BreakRequested : public std::exception {
public:
    const char* what() const noexcept override { return "*Break*"; }
};

struct ConsoleSetup {
    int inputFd = 0;
    int outputFd = 1;
    bool keyboard = true;    // input from a keyboard, in raw mode; otherwise from a file, decoded alike
    bool drawScreen = true;  // output to a terminal: the Screen is drawn
    int rows = Screen::standardRows;
    int columns = Screen::standardColumns;

    // The standard input and output as they are.
    static ConsoleSetup standardStreams();
};

class Console final : public ScreenLines {
public:
    Console();
    explicit Console(const ConsoleSetup& setup);
    ~Console() override;
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    void setColours(int foreground, int background);
    void clearScreen();
    void placeCursor(int row, int column);
    void writeText(std::string_view text);
    void endLine();
    void writeLine(std::string_view text) override;

    // The current directory, its entries matching `pattern` and the free space.
    void listFiles(std::string_view pattern);

    // Writes the prompt, lets the user type and edit one line and returns the
    // answer taken from it; asks again after "Redo from start" when the line
    // holds more than one answer. Ctrl+C throws BreakRequested.
    std::string askLine(std::string_view prompt);

    // One key, without echo; keys typed earlier count.
    Key waitKey();

    // The error report's plain console output.
    void writeReportText(std::string_view text);
    void reportLineEnd();
    bool bothAreTerminal() const { return bothAreTerminal_; }
    void pauseBriefly();
    void flushKeyboard();

    // Everything written so far leaves for the terminal or the output.
    void flush();

    int rows() const { return screen_.rows(); }
    int columns() const { return screen_.columns(); }
    int legendRow() const { return screen_.legendRow(); }
    // The column the next character goes to; on plain output, counted from the last line end.
    int cursorColumn() const;
    const Screen& screen() const { return screen_; }

private:
    std::string editLine();
    Key readKey();
    void afterOutput();
    void present();
    void writeOut();
    void writePlain(std::string_view text);
    void writePlainReport(std::string_view text);
    void plainLineEnd();

    ConsoleSetup setup_;
    Screen screen_;
    OutputBuffer output_;
    Terminal terminal_;
    KeyboardInput input_;
    KeyDecoder decoder_;
    bool bothAreTerminal_;
    int refreshScrolls_;
    int plainColumn_ = 0;
    bool afterReturn_ = false;  // the last byte read from a file was CR
};

}  // namespace kova
