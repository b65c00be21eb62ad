/*
 * Brings a real terminal up to date with the Screen's change record, and puts it back as found
 * when the program ends. The constructor saves the keyboard mode in one static state, arms it and
 * switches to raw mode; draw() then turns redraws, scrolls, dirty spans and bells into escape
 * sequences in the OutputBuffer. The cursor and attribute the terminal is left with are
 * remembered, so that needless sequences are skipped. There are two ways back: restore(), through
 * the buffer, and emergencyRestore(), from exit() or a signal handler, straight to the descriptor.
 * Whichever clears the armed flag first does the work.
 */
#include "app/Terminal.h"

#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdlib>
#include <string>

#include "common/Cp437.h"
#include "app/Signals.h"

namespace kova {
namespace {

// What the emergency restore needs, kept where a signal handler can reach it.
struct EmergencyState {
    // Nonzero while a Terminal holds the terminal; the fields below count only then.
    volatile std::sig_atomic_t armed = 0;
    bool haveTermios = false;
    int inputFd = -1;
    termios saved{};
    // Set by the first frame; until then there is no region, colour or cursor to undo.
    volatile std::sig_atomic_t drew = 0;
    int outputFd = -1;
    volatile std::sig_atomic_t lowestRow = 0;
    volatile std::sig_atomic_t rows = 0;
};

EmergencyState emergency;
// A registration with atexit cannot be taken back, so it is made once for all Terminal objects.
bool atExitRegistered = false;

// The PC palette's colour order (black, blue, green, cyan, red, magenta,
// brown, grey) in the terminal's (black, red, green, yellow, blue, magenta,
// cyan, white).
constexpr int terminalColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// Not zero-terminated: `size` is the length. The longest form, ESC[0;5;97;47m, takes 12 of the 16
// bytes.
struct Sequence {
    char bytes[16];
    std::uint8_t size;
};

// Builds the sequence of every attribute at compile time, so drawing only copies bytes. Attribute
// 1Eh has foreground 14 and background 1: 90 + terminalColour[6] is 93 and 40 + terminalColour[1]
// is 44, which gives ESC[0;93;44m. 9Eh gives the same with ;5 after the 0.
constexpr std::array<Sequence, 256> makeAttributeSequences() {
    std::array<Sequence, 256> table{};
    for (int attribute = 0; attribute < 256; ++attribute) {
        Sequence& s = table[attribute];
        auto put = [&s](char c) { s.bytes[s.size++] = c; };
        auto putNumber = [&put](int n) {
            if (n >= 10) put(static_cast<char>('0' + n / 10));
            put(static_cast<char>('0' + n % 10));
        };
        const int foreground = attribute & 0x0F;
        const int background = (attribute >> 4) & 0x07;
        put('\x1b');
        put('[');
        // The leading 0 resets first, so a blink set by the attribute before does not stay on.
        put('0');
        if (attribute & 0x80) {
            put(';');
            put('5');
        }
        put(';');
        putNumber((foreground < 8 ? 30 : 90) + terminalColour[foreground & 0x07]);
        put(';');
        putNumber(40 + terminalColour[background]);
        put('m');
    }
    return table;
}

constexpr std::array<Sequence, 256> attributeSequences = makeAttributeSequences();

// Async-signal-safe pieces of the restore sequence.
std::size_t appendText(char* to, std::size_t at, const char* text) {
    while (*text != '\0') to[at++] = *text++;
    return at;
}

// Takes n from 0 up: the digits come out last first and are copied back in reverse. The do loop
// makes 0 come out as one digit.
std::size_t appendNumber(char* to, std::size_t at, int n) {
    char digits[12];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n > 0);
    while (count > 0) to[at++] = digits[--count];
    return at;
}

// Scroll region and attributes reset, cursor shown and left below the lowest
// row written (the whole screen scrolls when that is the bottom row).
std::size_t restoreSequence(char* to, int lowestRow, int rows) {
    // The region is reset before the cursor is placed, because resetting it homes the cursor. The
    // text ends in an open ESC[ that the row number completes: of 25 rows, lowest row 10 gives
    // ESC[11;1H, and 25 gives ESC[25;1H with CR LF. Even a ten-digit row stays within the callers'
    // 64 bytes.
    std::size_t at = appendText(to, 0, "\x1b[r\x1b[0m\x1b[?25h\x1b[");
    if (lowestRow >= rows) {
        at = appendNumber(to, at, rows);
        at = appendText(to, at, ";1H\r\n");
    } else {
        at = appendNumber(to, at, lowestRow + 1);
        at = appendText(to, at, ";1H");
    }
    return at;
}

// A short write goes on with the rest and an interrupted one is repeated; any other result gives
// up, as there is nobody left to report it to.
void writeQuietly(int fd, const char* bytes, std::size_t size) noexcept {
    while (size > 0) {
        const ssize_t written = ::write(fd, bytes, size);
        if (written > 0) {
            bytes += written;
            size -= static_cast<std::size_t>(written);
        } else if (written < 0 && errno == EINTR) {
            continue;
        } else {
            return;
        }
    }
}

// Runs inside a signal handler, so it keeps to write and tcsetattr and leaves the OutputBuffer
// alone, which the signal may have caught half changed.
void emergencyRestore() noexcept {
    if (emergency.armed == 0) return;
    // Cleared before the work, so that a second signal or the exit handler does not start it
    // again.
    emergency.armed = 0;
    if (emergency.drew != 0) {
        char sequence[64];
        sequence[0] = '\x18';
        const std::size_t size = 1 + restoreSequence(sequence + 1, emergency.lowestRow, emergency.rows);
        writeQuietly(emergency.outputFd, sequence, size);
    }
    if (emergency.haveTermios) tcsetattr(emergency.inputFd, TCSANOW, &emergency.saved);
}

// Matters when exit() is called while a Terminal still lives; after restore() the flag is down and
// nothing happens.
void restoreAtExit() { emergencyRestore(); }

// Twelve characters hold any 32-bit int with its sign, so the result of to_chars needs no error
// check.
void appendDecimal(std::string& out, int n) {
    char digits[12];
    const auto result = std::to_chars(digits, digits + sizeof digits, n);
    out.append(digits, result.ptr);
}

}  // namespace

Terminal::Terminal(OutputBuffer& output, int inputFd, bool rawKeyboard, bool draws)
    : output_(output), draws_(draws) {
    if (emergency.armed != 0) {
        // Another terminal object holds the terminal already; this one only draws.
        return;
    }
    // Stays zeroed when the keyboard is not a terminal; haveTermios is false then, so it is not
    // put back.
    termios found{};
    const bool keyboardIsTerminal = rawKeyboard && tcgetattr(inputFd, &found) == 0;
    if (!keyboardIsTerminal && !draws) return;

    // The handlers come first, so that no moment passes in raw mode without them.
    installStopSignals();
    setEmergencyRestore(&emergencyRestore);
    if (!atExitRegistered) atExitRegistered = std::atexit(restoreAtExit) == 0;

    emergency.haveTermios = false;
    emergency.inputFd = inputFd;
    emergency.saved = found;
    emergency.outputFd = output.fd();
    emergency.drew = 0;
    emergency.lowestRow = 0;
    emergency.rows = 0;
    // Armed last: a signal before this line finds the flag down and does not use half-filled
    // fields.
    emergency.armed = 1;
    ownsTerminal_ = true;
    if (keyboardIsTerminal) {
        termios raw = found;
        raw.c_iflag &= ~static_cast<tcflag_t>(BRKINT | ICRNL | INLCR | IGNCR | ISTRIP | IXON);
        raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON | ISIG | IEXTEN);
        raw.c_cflag = (raw.c_cflag & ~static_cast<tcflag_t>(CSIZE)) | CS8;
        // A read waits for at least one byte and has no time limit, so a lone key press is
        // delivered at once.
        raw.c_cc[VMIN] = 1;
        raw.c_cc[VTIME] = 0;
        emergency.haveTermios = true;  // before the change: a signal during it restores too
        if (tcsetattr(inputFd, TCSANOW, &raw) != 0) emergency.haveTermios = false;
    }
}

Terminal::~Terminal() { restore(); }

std::optional<TerminalSize> Terminal::sizeOf(int fd) {
    winsize size{};
    // A terminal may report 0 by 0 when its size was not set; fewer than two rows cannot hold the
    // Screen's window and legend row.
    if (ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_row < 2 || size.ws_col < 1) return std::nullopt;
    return TerminalSize{size.ws_row, size.ws_col};
}

void Terminal::restore() noexcept {
    if (restored_) return;
    restored_ = true;
    if (!ownsTerminal_) {
        output_.flushQuietly();
        return;
    }
    // Disarmed first, so that the exit handler does not send the restore sequence a second time.
    emergency.armed = 0;
    if (draws_ && started_) {
        char sequence[64];
        const std::size_t size = restoreSequence(sequence, emergency.lowestRow, emergency.rows);
        // Appending may run out of memory. The exception must not leave a noexcept function, and
        // the keyboard mode still has to be put back below.
        try {
            output_.append(std::string_view(sequence, size));
        } catch (...) {
        }
    }
    output_.flushQuietly();
    if (emergency.haveTermios) tcsetattr(emergency.inputFd, TCSANOW, &emergency.saved);
}

void Terminal::draw(Screen& screen) {
    if (!draws_) {
        screen.clearChanges();
        return;
    }
    const int rows = screen.rows();
    const int cursorRow = screen.cursorRow();
    // With a wrap pending the column is one past the edge: 81 of 80 is shown at 80.
    const int cursorColumn = std::min(screen.cursorColumn(), screen.columns());
    // The cursor alone is not worth a frame before anything was drawn.
    const bool cursorMoved = started_ && (cursorRow != shownRow_ || cursorColumn != shownColumn_);
    bool changed = screen.redrawPending() || !screen.pendingScrolls().empty() ||
                   screen.pendingBells() > 0 || cursorMoved;
    for (int row = 1; row <= rows && !changed; ++row) changed = !screen.dirtySpan(row).empty();
    if (!changed) return;

    output_.append("\x1b[?25l");
    if (!started_) {
        setScrollRegion(rows);
        started_ = true;
    }
    if (screen.redrawPending()) {
        for (int row = 1; row <= rows; ++row) drawCells(screen, row, 1, screen.columns());
    } else {
        // Scrolls come before cells. Dirty spans belong to storage rows and so are looked up at
        // the place a row has after scrolling; cells drawn earlier would be moved away by the
        // scroll.
        for (const ScreenScroll& scroll : screen.pendingScrolls()) replayScroll(screen, scroll);
        for (int row = 1; row <= rows; ++row) {
            const DirtySpan span = screen.dirtySpan(row);
            if (!span.empty()) drawCells(screen, row, span.first, span.last);
        }
    }
    output_.bytes().append(static_cast<std::size_t>(screen.pendingBells()), '\a');  // one for each
    moveTo(cursorRow, cursorColumn);
    output_.append("\x1b[?25h");
    shownRow_ = cursorRow;
    shownColumn_ = cursorColumn;

    if (ownsTerminal_) {
        emergency.lowestRow = screen.lowestWrittenRow();
        emergency.rows = rows;
        // Set after the two row numbers, so that a signal in between does not use them before both
        // are filled in.
        emergency.drew = 1;
    }
    screen.clearChanges();
}

void Terminal::drawCells(const Screen& screen, int row, int first, int last) {
    moveTo(row, first);
    std::string& out = output_.bytes();
    for (int column = first; column <= last; ++column) {
        const Cell& cell = screen.cell(row, column);
        // attribute_ starts at -1, which no cell has, so the first cell drawn sends its colours.
        if (cell.attribute != attribute_) setAttribute(cell.attribute);
        const std::uint8_t c = cell.character;
        if (c >= 0x20 && c < 0x7F) {
            out.push_back(static_cast<char>(c));
        } else {
            out.append(cp437Glyph(c));
        }
    }
    knownColumn_ = last + 1;
    // Writing column 80 of 80 gives 81, where terminals differ on the cursor's place; row 0
    // matches no real row, so the next moveTo() sends a full position.
    if (knownColumn_ > screen.columns()) knownRow_ = 0;  // the wrap is pending: not known
}

void Terminal::moveTo(int row, int column) {
    if (row == knownRow_ && column == knownColumn_) return;
    std::string& out = output_.bytes();
    out.append("\x1b[");
    appendDecimal(out, row);
    out.push_back(';');
    appendDecimal(out, column);
    out.push_back('H');
    knownRow_ = row;
    knownColumn_ = column;
}

// All colour changes during drawing must pass here, or attribute_ no longer matches the terminal
// and drawCells() skips a change it needs.
void Terminal::setAttribute(std::uint8_t attribute) {
    const Sequence& s = attributeSequences[attribute];
    output_.append(std::string_view(s.bytes, s.size));
    attribute_ = attribute;
}

// The terminal moves its own rows as the screen did: a line feed at the
// bottom of the scroll region for the window, the same with the region
// lifted for the whole screen.
void Terminal::replayScroll(const Screen& screen, const ScreenScroll& scroll) {
    const int rows = screen.rows();
    if (scroll.region == ScreenScroll::Region::WholeScreen) {
        // A line feed scrolls only inside the region, so it is lifted to take the legend row
        // along, then set again for later window scrolls.
        output_.append("\x1b[r");
        knownRow_ = 0;
        moveTo(rows, 1);
        output_.bytes().append(static_cast<std::size_t>(scroll.count), '\n');
        setScrollRegion(rows);
    } else {
        // Of 25 rows the region is 1 to 24: a line feed on row 24 moves those up and leaves row 25
        // in place.
        moveTo(rows - 1, 1);
        output_.bytes().append(static_cast<std::size_t>(scroll.count), '\n');
    }
    knownRow_ = 0;
}

void Terminal::setScrollRegion(int rows) {
    std::string& out = output_.bytes();
    out.append("\x1b[1;");
    appendDecimal(out, rows - 1);
    out.push_back('r');
    knownRow_ = 0;  // setting the region homes the cursor
}

}  // namespace kova
