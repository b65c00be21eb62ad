/*
 * Drives a terminal by running a short-lived tmux client for each request and reading what it
 * prints. Public methods build the argument list, tmux() adds the session's socket, and runTmux
 * starts the client and throws when it fails. The waiting methods poll screen() until a condition
 * holds or the time is over. The destructor kills the pane's process group, then the server, and
 * removes the socket file last.
 */
#include "support/TmuxSession.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <signal.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <thread>

#include "support/HeldProcess.h"

extern char** environ;

namespace kova::testing {
namespace {

// The environment for tmux: ours without a surrounding tmux, with a plain
// shell and a UTF-8 locale.
std::vector<std::string> tmuxEnvironment() {
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string_view text = *entry;
        // The equals sign is part of the match, so TMUX_TMPDIR, for one, is kept. SHELL and LC_ALL
        // are dropped here because they are added below, and a name should not appear twice.
        if (text.starts_with("TMUX=") || text.starts_with("TMUX_PANE=") || text.starts_with("SHELL=") ||
            text.starts_with("LC_ALL=")) {
            continue;
        }
        environment.emplace_back(text);
    }
    environment.emplace_back("SHELL=/bin/sh");
    environment.emplace_back("LC_ALL=C.UTF-8");
    return environment;
}

// Runs tmux with `arguments`; its standard output, or an exception when it
// fails. `quiet`: what it says on standard error goes nowhere.
std::string runTmux(const std::vector<std::string>& arguments, bool quiet = false) {
    int output[2];
    if (pipe2(output, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", 0, 0);
    if (quiet) posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    std::vector<char*> argv;
    static const std::string program = "tmux";
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    // argv and envp only point into program, arguments and environment, so those must outlive the
    // spawn call.
    const std::vector<std::string> environment = tmuxEnvironment();
    std::vector<char*> envp;
    for (const std::string& entry : environment) envp.push_back(const_cast<char*>(entry.c_str()));
    envp.push_back(nullptr);

    pid_t child = 0;
    const int spawned = posix_spawnp(&child, "tmux", &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(output[1]);
    if (spawned != 0) {
        close(output[0]);
        throw std::runtime_error("tmux cannot be started: " + std::string(std::strerror(spawned)));
    }
    std::string text;
    char buffer[4096];
    // Output is read to its end before waitpid; waiting first could hang with the client blocked
    // on a full pipe.
    for (ssize_t n; (n = read(output[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    close(output[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        // In calls made through tmux() the first two arguments are -S and the socket, so
        // arguments[2] is the subcommand, as in "tmux send-keys failed".
        throw std::runtime_error("tmux " + (arguments.size() > 2 ? arguments[2] : std::string()) + " failed");
    }
    return text;
}

// A socket name of its own for each session of the test program.
std::filesystem::path uniqueSocket(const std::filesystem::path& directory) {
    // The process id separates test programs that share a directory, the counter separates
    // sessions of one program: process 4321 gets .tmux-4321-1, then .tmux-4321-2.
    static std::atomic<int> counter{0};
    return directory / (".tmux-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
}

}  // namespace

TmuxSession::TmuxSession(const std::string& command, const std::filesystem::path& socketDirectory, int columns,
                         int rows)
    : socket_(uniqueSocket(socketDirectory).string()), rows_(rows) {
    // The options are set before the session exists, so that the program
    // finds the terminal at its final size from its first moment.
    runTmux({"-S", socket_, "-f", "/dev/null", "-u", "start-server", ";",
             "set-option", "-g", "status", "off", ";",
             "set-option", "-g", "history-limit", "0", ";",
             "new-session", "-d", "-s", "kova", "-x", std::to_string(columns), "-y", std::to_string(rows),
             command});
    // atoi gives 0 for text that is no number, and HeldProcess then holds nothing, so the
    // destructor signals no group.
    pane_ = std::make_unique<HeldProcess>(std::atoi(query("#{pane_pid}").c_str()));
}

// The pane's process leads its own process group: everything started in the
// terminal goes with it, even a process that ignores the hangup. The group is
// killed only while its leader is known to run, so that no other group that
// was given its number since is hit.
TmuxSession::~TmuxSession() {
    if (pane_ && pane_->running()) kill(-pane_->pid(), SIGKILL);
    try {
        runTmux({"-S", socket_, "kill-server"}, /*quiet=*/true);  // the server may have ended with its pane
    } catch (...) {
    }
    std::error_code ignored;
    std::filesystem::remove(socket_, ignored);
}

std::string TmuxSession::tmux(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), {"-S", socket_});
    return runTmux(arguments);
}

void TmuxSession::sendKeys(const std::vector<std::string>& keys) {
    std::vector<std::string> arguments{"send-keys", "-t", "kova"};
    arguments.insert(arguments.end(), keys.begin(), keys.end());
    tmux(arguments);
}

// The -l option makes tmux take the text literally: "Enter" is typed as five letters, not as the
// key.
void TmuxSession::typeText(std::string_view text) { tmux({"send-keys", "-t", "kova", "-l", std::string(text)}); }

void TmuxSession::sendBytes(std::string_view bytes) {
    static const char digits[] = "0123456789abcdef";
    std::vector<std::string> arguments{"send-keys", "-t", "kova", "-H"};
    for (const char c : bytes) {
        // Without the cast a byte above 0x7F could be negative and index outside digits. 0x1B
        // becomes digits[1] and digits[11], the argument "1b".
        const auto byte = static_cast<unsigned char>(c);
        arguments.push_back({digits[byte >> 4], digits[byte & 0x0F]});
    }
    tmux(arguments);
}

void TmuxSession::copyOutputTo(const std::filesystem::path& file) {
    tmux({"pipe-pane", "-O", "-t", "kova", "cat >> '" + file.string() + "'"});
}

TmuxSession::Rows TmuxSession::screen() {
    const std::string text = tmux({"capture-pane", "-p", "-t", "kova"});
    Rows rows;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find('\n', at);
        std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        // For "ab  " the last non-blank is at 1, so erasing starts at 2. A blank row gives npos,
        // and npos + 1 wraps to 0, which clears it.
        line.erase(line.find_last_not_of(' ') + 1);
        rows.push_back(line);
        if (end == std::string::npos) break;
        at = end + 1;
    }
    // Callers index by row number, so the result has rows_ entries even if tmux printed fewer
    // lines.
    rows.resize(static_cast<std::size_t>(rows_));
    return rows;
}

bool TmuxSession::waitFor(const std::function<bool(const Rows&)>& ready, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        // The screen is tested before the clock, so even a limit of zero gets one look.
        if (ready(screen())) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// A match must lie within one row. Since screen() strips trailing blanks, text that ends in a
// blank is not found at the end of a row.
bool TmuxSession::waitForText(std::string_view text, std::chrono::milliseconds limit) {
    return waitFor(
        [text](const Rows& rows) {
            for (const std::string& row : rows) {
                if (row.find(text) != std::string::npos) return true;
            }
            return false;
        },
        limit);
}

// Rows count from 1; a number off the screen makes at() throw std::out_of_range. "OK  " is cut to
// "OK", and text of blanks alone to an empty string, which matches an empty row.
bool TmuxSession::waitForRow(int row, std::string_view text, std::chrono::milliseconds limit) {
    const std::size_t shown = text.find_last_not_of(' ');
    const std::string_view wanted = text.substr(0, shown == std::string_view::npos ? 0 : shown + 1);
    return waitFor([row, wanted](const Rows& rows) { return rows.at(static_cast<std::size_t>(row - 1)) == wanted; },
                   limit);
}

// Keys are typed at least once and again after each 500 ms without the text, so the program may
// receive them several times. The last wait can run past the limit.
bool TmuxSession::typeUntilText(std::string_view keys, std::string_view shown, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    do {
        typeText(keys);
        if (waitForText(shown, std::chrono::milliseconds(500))) return true;
    } while (std::chrono::steady_clock::now() < deadline);
    return false;
}

std::string TmuxSession::query(const std::string& format) {
    std::string text = tmux({"display-message", "-p", "-t", "kova", format});
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

std::string TmuxSession::dump() {
    std::string text;
    const Rows rows = screen();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Row 7 starts with " 7|" and row 12 with "12|", so the text lines up.
        text += (i + 1 < 10 ? " " : "") + std::to_string(i + 1) + "|" + rows[i] + "\n";
    }
    return text;
}

}  // namespace kova::testing
