#include "app/Console.h"

#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <ctime>

#include "app/Answer.h"
#include "app/FileListing.h"
#include "app/LineEditor.h"
#include "app/Signals.h"
#include "common/RunError.h"

namespace kova {
namespace {

// How long the rest of an escape sequence may take to follow its Esc.
constexpr int escapeWaitMs = 80;
// The pause before the error report's key wait.
constexpr long pauseMs = 500;

constexpr std::uint8_t returnByte = 0x0D;
constexpr std::uint8_t lineFeedByte = 0x0A;

constexpr std::string_view breakText = "*Break*";
constexpr std::string_view redoText = "Redo from start";

// The codes that on a screen move the cursor, clear or ring: plain output leaves them out.
constexpr bool actsOnScreenOnly(std::uint8_t c) {
    return c == 0x07 || c == 0x0B || c == 0x0C || (c >= 0x1C && c <= 0x1F);
}

// What plain output does not copy as it stands: a line end, or a code that
// only acts on a screen.
constexpr std::array<bool, 256> plainInterruptions = [] {
    std::array<bool, 256> table{};
    for (int c = 0; c < 256; ++c) {
        const auto byte = static_cast<std::uint8_t>(c);
        table[byte] = byte == returnByte || byte == lineFeedByte || actsOnScreenOnly(byte);
    }
    return table;
}();

bool interruptsPlainText(std::uint8_t byte) { return plainInterruptions[byte]; }

// The position of the first byte below 20h from `from` on, or the text's
// size: every byte that interrupts plain text is one. Eight bytes are looked
// at together while none of them is.
std::size_t nextControlByte(std::string_view text, std::size_t from) {
    constexpr std::uint64_t ones = 0x0101010101010101u;
    constexpr std::uint64_t highBits = 0x8080808080808080u;
    std::size_t i = from;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + i, 8);
        // A byte below 20h leaves its high bit set here, and only such a byte.
        if (((word - ones * 0x20) & ~word & highBits) != 0) break;
    }
    while (i < text.size() && static_cast<std::uint8_t>(text[i]) >= 0x20) ++i;
    return i;
}

}  // namespace

ConsoleSetup ConsoleSetup::standardStreams() {
    ConsoleSetup setup;
    setup.inputFd = STDIN_FILENO;
    setup.outputFd = STDOUT_FILENO;
    setup.keyboard = isatty(STDIN_FILENO) == 1;
    setup.drawScreen = isatty(STDOUT_FILENO) == 1;
    if (setup.drawScreen) {
        if (const auto size = Terminal::sizeOf(STDOUT_FILENO)) {
            setup.rows = size->rows;
            setup.columns = size->columns;
        }
    }
    return setup;
}

Console::Console() : Console(ConsoleSetup::standardStreams()) {}

Console::Console(const ConsoleSetup& setup)
    : setup_(setup),
      screen_(setup.rows, setup.columns),
      output_(setup.outputFd),
      terminal_(output_, setup.inputFd, setup.keyboard, setup.drawScreen),
      input_(setup.inputFd),
      bothAreTerminal_(isatty(setup.inputFd) == 1 && isatty(setup.outputFd) == 1),
      refreshScrolls_(std::max(1, screen_.rows() - 2)) {
    installStopSignals();
}

Console::~Console() {
    try {
        present();
    } catch (...) {
    }
    output_.flushQuietly();
}

void Console::setColours(int foreground, int background) { screen_.setColours(foreground, background); }

void Console::clearScreen() { screen_.clearScreen(); }

void Console::placeCursor(int row, int column) { screen_.placeCursor(row, column); }

void Console::writeText(std::string_view text) {
    if (!setup_.drawScreen) {
        writePlain(text);
        return;
    }
    screen_.writeText(text);
    afterOutput();
}

void Console::endLine() {
    if (!setup_.drawScreen) {
        plainLineEnd();
        return;
    }
    screen_.endLine();
    afterOutput();
}

void Console::writeLine(std::string_view text) {
    writeText(text);
    endLine();
}

void Console::listFiles(std::string_view pattern) { writeFileListing(*this, pattern); }

std::string Console::askLine(std::string_view prompt) {
    for (;;) {
        writeText(prompt);
        const std::string line = editLine();
        if (auto answer = takeAnswer(line)) return std::move(*answer);
        endLine();
        writeText(redoText);
        endLine();
    }
}

// The line typed, echoed while it is edited. From a file, a LF ends the line
// as Enter does; the input ending before the line does is error 62, with what
// was typed shown on plain output.
std::string Console::editLine() {
    LineEditor editor(screen_);
    for (;;) {
        Key key;
        try {
            key = readKey();
        } catch (const RunError&) {
            if (!setup_.drawScreen) writePlain(editor.text());
            throw;
        }
        if (!setup_.keyboard && key == Key::character(lineFeedByte)) key = Key::of(KeyCode::Enter);
        switch (editor.feed(key)) {
        case LineEditor::Outcome::More: break;
        case LineEditor::Outcome::Done:
            if (!setup_.drawScreen) {
                writePlain(editor.text());
                plainLineEnd();
            }
            afterOutput();
            return editor.text();
        case LineEditor::Outcome::Break:
            if (setup_.drawScreen) {
                screen_.writeText(breakText);
            } else {
                writePlain(editor.text());
                writePlain(breakText);
            }
            flush();
            throw BreakRequested();
        }
        if (setup_.drawScreen) afterOutput();
        else screen_.clearChanges();
    }
}

Key Console::waitKey() { return readKey(); }

// The next key, from the keyboard or from a file that stands in for it, by
// the same decoding. A sequence begun by Esc may go on: from the keyboard its
// next byte may take a short while, from a file only the bytes already there
// count. From a file, a LF right after a CR belongs to the same line end.
Key Console::readKey() {
    for (;;) {
        if (const auto key = decoder_.takeKey()) return *key;
        const bool midSequence = decoder_.awaitingMore();
        if (!midSequence && !input_.hasBuffered()) flush();
        const int waitMs = !midSequence ? -1 : setup_.keyboard ? escapeWaitMs : 0;
        const KeyboardInput::Result read = input_.next(waitMs);
        switch (read.status) {
        case KeyboardInput::Status::Byte:
            if (!setup_.keyboard) {
                const bool secondHalf = afterReturn_ && read.byte == lineFeedByte;
                afterReturn_ = read.byte == returnByte;
                if (secondHalf) break;
            }
            decoder_.feed(read.byte);
            break;
        case KeyboardInput::Status::TimedOut: decoder_.noMoreBytes(); break;
        case KeyboardInput::Status::EndOfInput:
            if (!midSequence) raiseError(ErrorNumber::InputPastEndOfFile);
            decoder_.noMoreBytes();
            break;
        case KeyboardInput::Status::Stopped: throw StopRequested(stopSignal());
        }
    }
}

void Console::writeReportText(std::string_view text) {
    if (!setup_.drawScreen) {
        writePlainReport(text);
        return;
    }
    screen_.writeReportText(text);
    afterOutput();
}

void Console::reportLineEnd() {
    if (!setup_.drawScreen) {
        plainLineEnd();
        return;
    }
    screen_.reportLineEnd();
    afterOutput();
}

void Console::pauseBriefly() {
    flush();
    timespec rest{pauseMs / 1000, (pauseMs % 1000) * 1000000L};
    while (nanosleep(&rest, &rest) != 0 && errno == EINTR && !stopRequested()) {
    }
}

void Console::flushKeyboard() {
    if (!setup_.keyboard) return;
    tcflush(setup_.inputFd, TCIFLUSH);
    input_.discard();
    decoder_.reset();
}

void Console::flush() {
    present();
    writeOut();
}

// A terminal that went away while the run is being stopped (a hangup) is
// part of the stop, not an error of its own.
void Console::writeOut() {
    try {
        output_.flush();
    } catch (const RunError&) {
        if (stopRequested()) throw StopRequested(stopSignal());
        throw;
    }
}

int Console::cursorColumn() const {
    return setup_.drawScreen ? screen_.cursorColumn() : plainColumn_ + 1;
}

// The screen is drawn once it is to be drawn anew, and before it has scrolled
// so far that it would have to be; the output leaves when it is large.
void Console::afterOutput() {
    if (screen_.redrawPending() || screen_.pendingScrollRows() >= refreshScrolls_) present();
}

void Console::present() {
    terminal_.draw(screen_);
    if (output_.large()) writeOut();
}

// Runs of ordinary bytes go out whole; a line end, or a code that only acts on
// a screen, interrupts them.
void Console::writePlain(std::string_view text) {
    std::size_t runStart = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        i = nextControlByte(text, i);
        if (i == text.size()) break;
        const auto byte = static_cast<std::uint8_t>(text[i]);
        if (!interruptsPlainText(byte)) continue;
        output_.append(text.substr(runStart, i - runStart));
        plainColumn_ += static_cast<int>(i - runStart);
        runStart = i + 1;
        if (byte == returnByte || byte == lineFeedByte) plainLineEnd();
    }
    output_.append(text.substr(runStart));
    plainColumn_ += static_cast<int>(text.size() - runStart);
    if (output_.large()) writeOut();
}

void Console::writePlainReport(std::string_view text) {
    for (const char c : text) {
        output_.append(c);
        plainColumn_ = (c == '\r' || c == '\n') ? 0 : plainColumn_ + 1;
    }
    if (output_.large()) writeOut();
}

void Console::plainLineEnd() {
    output_.append("\r\n");
    plainColumn_ = 0;
    if (output_.large()) writeOut();
}

}  // namespace kova
