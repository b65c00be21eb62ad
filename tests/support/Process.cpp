/*
 * Starts a child with pipes on its three standard streams, then serves them from one poll loop, so
 * that feeding input and draining output never wait for each other. The loop ends when both output
 * pipes are closed, the time runs out or poll fails; the child is then reaped and its end
 * recorded. A descriptor of -1 marks a pipe the parent has closed.
 */
#include "support/Process.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace kova::test {
namespace {

void closeQuietly(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

// Runs in the forked child. _exit skips the exit handlers and stdio buffers inherited from the
// test program, which would otherwise run or be flushed a second time.
[[noreturn]] void failChild(const char* what) {
    const char* reason = std::strerror(errno);
    (void)!::write(2, what, std::strlen(what));
    (void)!::write(2, ": ", 2);
    (void)!::write(2, reason, std::strlen(reason));
    (void)!::write(2, "\n", 1);
    ::_exit(127);
}

}  // namespace

ProcessResult runProcess(const ProcessOptions& options) {
    // A child that ends before it has read all its input makes the next
    // write fail with EPIPE, which ends the feeding; the signal would end the
    // test program instead.
    ::signal(SIGPIPE, SIG_IGN);
    // Close-on-exec keeps these descriptors out of the started program; the dup2 copies on 0, 1
    // and 2 do not inherit the flag.
    int in[2], out[2], err[2];
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0 ||
        ::pipe2(err, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe failed");
    }
    std::vector<char*> argv;
    for (const auto& arg : options.argv) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);

    const pid_t child = ::fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) {
        // A relative argv[0] is looked up from the new directory, since execv comes after this.
        if (!options.workingDirectory.empty() &&
            ::chdir(options.workingDirectory.c_str()) != 0) {
            failChild("chdir");
        }
        ::dup2(in[0], 0);
        ::dup2(out[1], 1);
        ::dup2(err[1], 2);
        ::signal(SIGPIPE, SIG_DFL);
        // The user id goes last: once root is given up, the groups can no longer be changed.
        if (options.user && (::setgroups(0, nullptr) != 0 || ::setgid(*options.user) != 0 ||
                             ::setuid(*options.user) != 0)) {
            failChild("setuid");
        }
        ::execv(argv[0], argv.data());
        failChild("execv");
    }
    ::close(in[0]);
    ::close(out[1]);
    ::close(err[1]);
    // With the parent's copies of the child's ends closed, reads see end of file once the child's
    // side is gone. The input pipe is made non-blocking, so a large input goes out in parts while
    // output is still drained.
    int toChild = in[1], fromOut = out[0], fromErr = err[0];
    ::fcntl(toChild, F_SETFL, O_NONBLOCK);

    ProcessResult result;
    std::size_t fed = 0;
    if (options.standardInput.empty()) closeQuietly(toChild);
    const auto deadline = std::chrono::steady_clock::now() + options.timeLimit;
    char buffer[65536];
    while (fromOut >= 0 || fromErr >= 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            result.timedOut = true;
            ::kill(child, SIGKILL);
            break;
        }
        pollfd fds[3];
        int count = 0;
        if (fromOut >= 0) fds[count++] = {fromOut, POLLIN, 0};
        if (fromErr >= 0) fds[count++] = {fromErr, POLLIN, 0};
        if (toChild >= 0) fds[count++] = {toChild, POLLOUT, 0};
        // After EINTR each revents is still 0, so the round does nothing and the time left is
        // computed anew.
        if (::poll(fds, count, static_cast<int>(left.count())) < 0 && errno != EINTR) break;
        for (int i = 0; i < count; ++i) {
            if (fds[i].revents == 0) continue;
            if (fds[i].fd == toChild) {
                const ssize_t n = ::write(toChild, options.standardInput.data() + fed,
                                          options.standardInput.size() - fed);
                if (n > 0) fed += static_cast<std::size_t>(n);
                if (n < 0 && errno != EAGAIN && errno != EINTR) closeQuietly(toChild);
                // Closing the pipe is what tells the child that its input has ended.
                if (fed == options.standardInput.size()) closeQuietly(toChild);
                continue;
            }
            const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                (fds[i].fd == fromOut ? result.standardOutput : result.standardError)
                    .append(buffer, static_cast<std::size_t>(n));
            } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
                if (fds[i].fd == fromOut) closeQuietly(fromOut); else closeQuietly(fromErr);
            }
        }
    }
    closeQuietly(toChild);
    closeQuietly(fromOut);
    closeQuietly(fromErr);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // A program that exits with 3 gives exitStatus 3 and signal 0; one killed at the deadline
    // gives exitStatus -1 and signal 9.
    if (WIFEXITED(status)) result.exitStatus = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
    return result;
}

}  // namespace kova::test
