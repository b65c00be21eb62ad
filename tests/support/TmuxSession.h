// A program running in a real terminal: a detached tmux session on a server
// of its own (a private socket, no user configuration), of a fixed size,
// with the status line off so that the program gets every row. Keys are sent
// as tmux sends them from a keyboard, the screen is read back as rows of
// text, and when the session object goes, whatever still runs in the
// terminal is killed with the server.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kova::testing {

class TmuxSession {
public:
    using Rows = std::vector<std::string>;

    // Starts `command`, run by /bin/sh, in a terminal of `columns` x `rows`.
    explicit TmuxSession(const std::string& command, int columns = 80, int rows = 25);
    ~TmuxSession();
    TmuxSession(const TmuxSession&) = delete;
    TmuxSession& operator=(const TmuxSession&) = delete;

    // Keys by their tmux names: "Left", "Home", "IC", "DC", "BSpace",
    // "Escape", "Enter", "C-c", "C-Left", "F1"...
    void sendKeys(const std::vector<std::string>& keys);
    // Characters typed one after another, as they are.
    void typeText(std::string_view text);
    // Bytes sent to the program exactly, such as an escape sequence.
    void sendBytes(std::string_view bytes);

    // Every row of the screen, trailing blanks removed; row 1 is rows()[0].
    Rows screen();
    std::string row(int row) { return screen().at(static_cast<std::size_t>(row - 1)); }

    // Waits until `ready` holds for the screen; false when it still does not
    // after `limit`.
    bool waitFor(const std::function<bool(const Rows&)>& ready,
                 std::chrono::milliseconds limit = std::chrono::seconds(10));
    bool waitForText(std::string_view text, std::chrono::milliseconds limit = std::chrono::seconds(10));
    // Row `row` reads `text`, trailing blanks aside.
    bool waitForRow(int row, std::string_view text,
                    std::chrono::milliseconds limit = std::chrono::seconds(10));

    // A tmux format of the session's pane, such as "#{cursor_flag}".
    std::string query(const std::string& format);
    bool cursorVisible() { return query("#{cursor_flag}") == "1"; }

    // The screen with row numbers, for failure messages.
    std::string dump();

private:
    std::string tmux(std::vector<std::string> arguments);

    std::string socket_;
    int rows_;
    int panePid_ = 0;
};

}  // namespace kova::testing
