// A program running in a real terminal: a detached tmux session on a server
// of its own (its socket in a directory the test gives, no user
// configuration), of a fixed size, with the status line off so that the
// program gets every row. Keys are sent as tmux sends them from a keyboard,
// the screen is read back as rows of text, and when the session object goes,
// whatever still runs in the terminal is killed with the server and the
// socket is removed.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kova::testing {

class HeldProcess;

class TmuxSession {
public:
    using Rows = std::vector<std::string>;

    // Starts `command`, run by /bin/sh, in a terminal of `columns` x `rows`.
    // The server's socket is made in `socketDirectory` (the test's scratch
    // directory), so nothing is left in the system's tmux directory.
    TmuxSession(const std::string& command, const std::filesystem::path& socketDirectory, int columns = 80,
                int rows = 25);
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

    // From now on every byte the program sends to the terminal is appended
    // to `file` as well, as it passes.
    void copyOutputTo(const std::filesystem::path& file);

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
    // Types `keys` and waits a while for `shown`, again and again until it
    // appears; false when it still has not after `limit`. For a program that
    // empties its keyboard buffer before it waits for a key: a key typed
    // before that moment is thrown away, and the first one after it counts.
    bool typeUntilText(std::string_view keys, std::string_view shown,
                       std::chrono::milliseconds limit = std::chrono::seconds(20));

    // A tmux format of the session's pane, such as "#{cursor_flag}".
    std::string query(const std::string& format);
    bool cursorVisible() { return query("#{cursor_flag}") == "1"; }

    // The screen with row numbers, for failure messages.
    std::string dump();

private:
    std::string tmux(std::vector<std::string> arguments);

    std::string socket_;
    int rows_;
    std::unique_ptr<HeldProcess> pane_;  // the process the terminal runs
};

}  // namespace kova::testing
