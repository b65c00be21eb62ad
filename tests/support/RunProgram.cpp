/*
 * Spawns a program, writes the input to it, closes that pipe, then reads the output to its end and
 * waits for the exit. These steps run strictly one after another, without a time limit, and
 * standard error stays the caller's own.
 */
#include "support/RunProgram.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <stdexcept>

extern char** environ;

namespace kova::testing {

ProgramRun runProgram(const std::vector<std::string>& argv, const std::string& input) {
    int toChild[2];
    int fromChild[2];
    if (pipe2(toChild, O_CLOEXEC) != 0 || pipe2(fromChild, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, toChild[1]);
    posix_spawn_file_actions_addclose(&actions, fromChild[0]);

    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);

    pid_t child = 0;
    // posix_spawn does not search PATH, so argv[0] is taken as a path. It returns an error number
    // instead of setting errno.
    const int spawned = posix_spawn(&child, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(toChild[0]);
    // The parent must drop its copy of the write end, or the reads below would never see end of
    // file.
    close(fromChild[1]);
    if (spawned != 0) throw std::runtime_error("cannot start " + argv[0]);

    // The input is small: it fits the pipe, so it can all go before reading.
    const auto previous = signal(SIGPIPE, SIG_IGN);
    for (std::size_t at = 0; at < input.size();) {
        const ssize_t n = write(toChild[1], input.data() + at, input.size() - at);
        // A child that has ended early gives EPIPE here, which stops the feeding without failing
        // the run.
        if (n <= 0) break;
        at += static_cast<std::size_t>(n);
    }
    close(toChild[1]);
    signal(SIGPIPE, previous);

    ProgramRun run{0, {}};
    char buffer[4096];
    for (ssize_t n; (n = read(fromChild[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        run.output.append(buffer, static_cast<std::size_t>(n));
    }
    close(fromChild[0]);

    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // Exit status 3 gives 3; death by SIGKILL, number 9, gives 137.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

}  // namespace kova::testing
