// The terminal driver: the keyboard in raw mode, and the Screen drawn on a
// VT/xterm-compatible terminal in UTF-8.
//
// Raw mode (termios, on the keyboard's descriptor): no echo, no line
// buffering (ICANON), no signals from the keyboard (ISIG: Ctrl+C arrives as
// 03h, Ctrl+\ as 1Ch), no flow control (IXON: Ctrl+S and Ctrl+Q arrive), no
// CR-to-LF translation (ICRNL: Enter arrives as CR), no extended input
// processing (IEXTEN: Ctrl+V and Ctrl+O arrive), 8-bit characters. The mode
// found at start is put back on every way the program ends: by the destructor,
// at exit(), and on a signal (through the emergency restore of Signals.h).
//
// Every escape sequence the driver sends:
//   CSI ? 25 l            hide the cursor while a frame is drawn
//   CSI ? 25 h            show it again at the end of the frame
//   CSI top ; bottom r    scroll region: the text window, rows 1 to rows - 1
//   CSI r                 scroll region back to the whole screen
//   CSI row ; column H    cursor to a cell
//   LF                    at the bottom row of the scroll region: scrolls it up one row
//   CSI 0 [;5] ; fg ; bg m  attribute of the cells that follow: foreground 30-37
//                         or 90-97, background 40-47, 5 for blink
//   CSI 0 m               attributes reset, at the end
//   BEL                   the bell, once for every bell the frame holds
//   CR LF                 at the end, from the bottom row: scrolls the whole
//                         screen so that the shell's prompt starts below it
//   CAN                   at a signal, first: cancels a sequence cut short
// Characters are sent as the UTF-8 form of their glyph in the PC character
// set (Cp437.h), never as themselves, so no byte of any text can act on the
// terminal. No alternate screen: the last screen stays after the program.
#pragma once

#include <optional>

#include "app/OutputBuffer.h"
#include "app/Screen.h"

namespace kova {

struct TerminalSize {
    int rows;
    int columns;
};

class Terminal {
public:
    // `rawKeyboard`: put `inputFd` into raw mode, when it is a terminal.
    // `draws`: the Screen is drawn into `output`.
    Terminal(OutputBuffer& output, int inputFd, bool rawKeyboard, bool draws);
    ~Terminal();
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    // The size of the terminal behind `fd`; nothing when it is not known.
    static std::optional<TerminalSize> sizeOf(int fd);

    bool draws() const { return draws_; }

    // Appends to the output what brings the terminal up to date with the
    // screen (nothing when nothing changed), and clears the screen's record.
    void draw(Screen& screen);

    // Puts the terminal back as it was found; the output is written first.
    // Does nothing the second time.
    void restore() noexcept;

private:
    void drawCells(const Screen& screen, int row, int first, int last);
    void moveTo(int row, int column);
    void setAttribute(std::uint8_t attribute);
    void replayScroll(const Screen& screen, const ScreenScroll& scroll);
    void setScrollRegion(int rows);

    OutputBuffer& output_;
    bool draws_;
    bool started_ = false;       // the scroll region has been set
    bool restored_ = false;
    bool ownsTerminal_ = false;  // holds the terminal's mode and its restore
    int attribute_ = -1;         // the terminal's current attribute; -1 unknown
    int knownRow_ = 0;           // where the terminal's cursor stands; 0 unknown
    int knownColumn_ = 0;
    int shownRow_ = 0;           // the visible cursor at the end of the last frame
    int shownColumn_ = 0;
};

}  // namespace kova
