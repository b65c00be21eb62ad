// Runs a program as a child process for end-to-end tests: its own working
// directory, bytes fed to its standard input, its standard output and error
// captured, a time limit after which it is killed.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kova::test {

struct ProcessOptions {
    std::vector<std::string> argv;           // argv[0] is the program's path
    std::filesystem::path workingDirectory;  // empty: the test's own
    std::string standardInput;               // fed, then closed
    std::chrono::milliseconds timeLimit{std::chrono::seconds(60)};
    std::optional<uid_t> user;               // run as this user (and its group id alike)
};

// A user without rights to spare, for runs that must not be root.
constexpr uid_t nobodyUser = 65534;

struct ProcessResult {
    int exitStatus = -1;  // when it exited
    int signal = 0;       // when a signal ended it
    bool timedOut = false;
    std::string standardOutput;
    std::string standardError;
};

// Ignores SIGPIPE in the calling program from then on: a child that ends
// before it has read its input ends the feeding, not the test.
ProcessResult runProcess(const ProcessOptions& options);

}  // namespace kova::test
