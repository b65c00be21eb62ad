// kova run and kova check met as a hostile or unlucky user meets them: weather
// files that never end, signals in the middle of a long read, standard output
// and error closed or full, and more workers asked for than can be had.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include "BatchSupport.h"
#include "support/ForEveryUser.h"

namespace kova::test {
namespace {

using namespace std::chrono_literals;

// Long enough for any run of these tests, short enough to tell a run that
// never ends.
constexpr auto noHang = 10s;

ProcessResult runCommand(const std::filesystem::path& directory, const std::string& command,
                         const std::vector<std::string>& arguments) {
    ProcessOptions options;
    options.argv = {kovaBinary, command};
    options.argv.insert(options.argv.end(), arguments.begin(), arguments.end());
    options.workingDirectory = directory;
    options.timeLimit = noHang;
    return runProcess(options);
}

// A FIFO or a device never ends, or blocks the opening itself: each command
// refuses it at start-up, by what it is, before it touches any file.
TEST(CommandLimits, WeatherFilesAreRegularFiles) {
    struct Case {
        std::vector<std::string> arguments;
        std::string problem;
    };
    const Case cases[] = {
        {{"good.csv", "fifo.csv"}, "not a regular file (a FIFO): fifo.csv"},
        {{"zero.csv"}, "not a regular file (a symbolic link to a character device): zero.csv"},
        {{"linked.csv"}, "not a regular file (a symbolic link to a FIFO): linked.csv"},
        {{"net"}, "not a regular file (a FIFO): net/pipe.csv"},
    };
    for (const std::string command : {"run", "check"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(command + " " + c.problem);
            TempDir dir;
            dir.write("good.csv", generatedStation(24, 1));
            ASSERT_EQ(::mkfifo(dir.file("fifo.csv").c_str(), 0644), 0);
            std::filesystem::create_symlink("/dev/zero", dir / "zero.csv");
            std::filesystem::create_symlink("fifo.csv", dir / "linked.csv");
            std::filesystem::create_directory(dir / "net");
            dir.write("net/good.csv", generatedStation(24, 2));
            ASSERT_EQ(::mkfifo(dir.file("net/pipe.csv").c_str(), 0644), 0);
            const auto before = treeOf(dir.path());
            const ProcessResult result = runCommand(dir.path(), command, c.arguments);
            EXPECT_FALSE(result.timedOut);
            EXPECT_EQ(result.exitStatus, 2);
            EXPECT_EQ(result.standardOutput, "");
            EXPECT_EQ(result.standardError,
                      "kova " + command + ": " + c.problem + "\nTry 'kova " + command + " --help'.\n");
            EXPECT_EQ(treeOf(dir.path()), before);
        }
    }
}

// What a run is started under, beyond its arguments.
struct Limits {
    std::string program = kovaBinary;
    std::optional<uid_t> user;                  // run as this user and its group id alike
    std::vector<std::pair<int, rlim_t>> rlimits;  // set after the user is taken
};

// `kova ARGS...` started in `directory`, its standard output and error on
// the descriptors given, every signal as it is by default.
pid_t startKova(const std::filesystem::path& directory, const std::vector<std::string>& arguments, int out,
                int err, const Limits& limits = {}) {
    std::vector<std::string> argv = {limits.program};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<char*> pointers;
    for (std::string& argument : argv) pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        if (::dup2(out, 1) < 0 || ::dup2(err, 2) < 0 || ::chdir(directory.c_str()) != 0) ::_exit(127);
        if (limits.user && (::setgroups(0, nullptr) != 0 || ::setgid(*limits.user) != 0 ||
                            ::setuid(*limits.user) != 0)) {
            ::_exit(127);
        }
        for (const auto& [resource, value] : limits.rlimits) {
            const struct rlimit limit = {value, value};
            if (::setrlimit(resource, &limit) != 0) ::_exit(127);
        }
        for (const int signal : {SIGPIPE, SIGHUP, SIGINT, SIGTERM}) ::signal(signal, SIG_DFL);
        ::execv(pointers[0], pointers.data());
        ::_exit(127);
    }
    return child;
}

// A file of `directory` opened for the standard output or error of a run.
int openedFor(const TempDir& directory, const char* name) {
    return ::open(directory.file(name).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
}

// The exit status of `child` (128 plus the signal that ended it), or nothing
// when it has not ended within `noHang`; it is then killed.
std::optional<int> waitForEnd(pid_t child) {
    const auto limit = std::chrono::steady_clock::now() + noHang;
    int status = 0;
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > limit) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return std::nullopt;
        }
        std::this_thread::sleep_for(5ms);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// How far process `pid` has read the file `path`, once it has it open.
std::optional<std::uint64_t> readOffset(pid_t pid, const std::filesystem::path& path) {
    const std::filesystem::path fds = "/proc/" + std::to_string(pid) + "/fd";
    std::error_code error;
    for (std::filesystem::directory_iterator it(fds, error), end; !error && it != end; it.increment(error)) {
        std::error_code linkError;
        if (std::filesystem::read_symlink(it->path(), linkError) != path) continue;
        std::ifstream info("/proc/" + std::to_string(pid) + "/fdinfo/" + it->path().filename().string());
        std::string key;
        std::uint64_t offset = 0;
        if (info >> key >> offset && key == "pos:") return offset;
    }
    return std::nullopt;
}

// A run in the middle of one long read still hears SIGTERM, and SIGHUP as
// SIGTERM: a weather file whose records are followed by 32 GiB of NUL bytes
// (a sparse file, no disk taken), which the reader passes over while it looks
// for the next record, is stopped there; the reports of the run before are
// left as they were, and no file of the stopped run remains.
TEST(CommandLimits, ASignalStopsARunInsideALongRead) {
    const std::string records = generatedStation(48, 3);
    struct Case {
        int signal;
        int status;
    };
    for (const Case c : {Case{SIGTERM, 143}, Case{SIGHUP, 129}}) {
        SCOPED_TRACE(strsignal(c.signal));
        TempDir dir;
        dir.write("n.csv", generatedStation(24, 5));
        ASSERT_EQ(runBatch(dir.path(), {"--quiet", "n.csv"}).exitStatus, 0);
        const Reports earlier = reportsIn(dir.path(), "n");
        dir.write("n.csv", records);
        constexpr std::uint64_t nulBytes = std::uint64_t{32} << 30;
        ASSERT_EQ(::truncate(dir.file("n.csv").c_str(), static_cast<off_t>(records.size() + nulBytes)), 0);
        const int out = openedFor(dir, "out.txt");
        const int err = openedFor(dir, "err.txt");
        const pid_t child = startKova(dir.path(), {"run", "n.csv"}, out, err);
        ::close(out);
        ::close(err);
        ASSERT_GT(child, 0);
        // Well past the records: three buffers of NUL bytes read.
        const std::uint64_t insideTheNuls = records.size() + 3 * 65536;
        const auto limit = std::chrono::steady_clock::now() + noHang;
        while (readOffset(child, dir / "n.csv").value_or(0) < insideTheNuls &&
               std::chrono::steady_clock::now() < limit) {
            std::this_thread::sleep_for(1ms);
        }
        ::kill(child, c.signal);
        EXPECT_EQ(waitForEnd(child), c.status);
        EXPECT_EQ(reportsIn(dir.path(), "n"), earlier);
        const std::vector<std::string> left = {"err.txt", "n.csv", "n.dly", "n.hly", "out.txt"};
        std::vector<std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
            files.push_back(entry.path().filename().string());
        }
        std::sort(files.begin(), files.end());
        EXPECT_EQ(files, left);
        EXPECT_NE(dir.read("out.txt").find("n.csv  interrupted (earlier outputs kept)        0     0"),
                  std::string::npos)
            << dir.read("out.txt");
        EXPECT_EQ(dir.read("err.txt"), "kova run: interrupted: 1 of 1 station not finished, their earlier outputs kept\n");
    }
}

// A standard output on a full device, or standard output and error into a
// pipe that nobody reads (as in `kova run ... 2>&1 | head -1`): each command
// ends with status 1, said on standard error where that can be written, and
// never by SIGPIPE; the run writes every report and the summary file whole.
TEST(CommandLimits, AFailingStandardOutputIsAnErrorAndTheReportsAreWhole) {
    const std::vector<std::string> runArguments = {"run", "-j", "2", "--summary", "s.csv", "bad.csv", "big.csv"};
    const auto place = [](const TempDir& dir) {
        // A start error first: its line on standard error comes while the
        // other worker is in the middle of big.csv.
        dir.write("bad.csv", "Station,41.7\r\n");
        dir.write("big.csv", generatedStation(200000, 4));
    };
    TempDir reference;
    place(reference);
    ASSERT_EQ(runCommand(reference.path(), "run", {runArguments.begin() + 1, runArguments.end()}).exitStatus, 1);
    const Reports full = reportsIn(reference.path(), "big");

    struct Case {
        std::vector<std::string> arguments;
        bool closedPipe;             // else standard output is /dev/full
        std::string standardError;  // when it goes to a file
    };
    const Case cases[] = {
        {{"run", "--quiet", "big.csv"}, false, "kova run: cannot write to standard output\n"},
        {{"check", "big.csv"}, false, "kova check: cannot write to standard output\n"},
        {runArguments, true, ""},
        {{"check", "bad.csv", "big.csv"}, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments[0] + (c.closedPipe ? " into a closed pipe" : " onto a full device"));
        TempDir dir;
        place(dir);
        int out = -1;
        int err = -1;
        if (c.closedPipe) {
            int ends[2];
            ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
            ::close(ends[0]);
            out = err = ends[1];
        } else {
            out = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
            err = openedFor(dir, "err.txt");
        }
        const pid_t child = startKova(dir.path(), c.arguments, out, err);
        ::close(out);
        if (err != out) ::close(err);
        ASSERT_GT(child, 0);
        EXPECT_EQ(waitForEnd(child), 1);
        if (!c.closedPipe) {
            EXPECT_EQ(dir.read("err.txt"), c.standardError);
        }
        if (c.arguments[0] == "run") {
            EXPECT_EQ(reportsIn(dir.path(), "big"), full);
        }
        if (c.arguments == runArguments) {
            EXPECT_EQ(dir.read("s.csv"), reference.read("s.csv"));
        }
    }
}

// The run of `arguments` started under `limits` in `directory`, with its
// standard output and error into out.txt and err.txt there: the status.
std::optional<int> runUnder(const TempDir& directory, const std::vector<std::string>& arguments,
                            const Limits& limits) {
    const int out = openedFor(directory, "out.txt");
    const int err = openedFor(directory, "err.txt");
    const pid_t child = startKova(directory.path(), arguments, out, err, limits);
    ::close(out);
    ::close(err);
    return child > 0 ? waitForEnd(child) : std::nullopt;
}

// Stations a.csv, b.csv ... in `directory`, `count` of them, each of its own seed.
std::vector<std::string> placeStations(const TempDir& directory, std::size_t count) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < count; ++i) {
        names.push_back("s" + std::to_string(i));
        directory.write(names.back() + ".csv", generatedStation(30, i + 1));
    }
    return names;
}

// A worker count far beyond what the process may hold open: the run takes
// the workers its open-file limit has room for, and every file ends well.
TEST(CommandLimits, MoreWorkersThanTheOpenFileLimitHoldsAreNotStarted) {
    TempDir reference;
    const std::vector<std::string> names = placeStations(reference, 40);
    ASSERT_EQ(runCommand(reference.path(), "run", {"--quiet", "--tidy", "."}).exitStatus, 0);

    TempDir dir;
    placeStations(dir, 40);
    Limits limits;
    limits.rlimits = {{RLIMIT_NOFILE, 128}};
    EXPECT_EQ(runUnder(dir, {"run", "--quiet", "--tidy", "-j", "15000", "."}, limits), 0);
    EXPECT_EQ(dir.read("err.txt"), "");
    EXPECT_EQ(treeOf(dir.path()).size(), treeOf(reference.path()).size() + 2);
    for (const std::string& name : names) {
        EXPECT_EQ(reportsIn(dir.path(), name), reportsIn(reference.path(), name)) << name;
        for (const char* tidy : {"-hourly.csv", "-daily.csv"}) {
            EXPECT_EQ(dir.read(name + tidy), reference.read(name + tidy)) << name << tidy;
        }
    }
}

// A process limit that leaves room for fewer threads than -j asks: the run
// goes on with the threads it could start and every file ends well. The limit
// holds only for a user other than root: root's run is made as nobody.
TEST(CommandLimits, WorkersThatCannotBeStartedLeaveTheirFilesToTheOthers) {
    if (::geteuid() != 0) GTEST_SKIP() << "the process limit binds only a run as another user, made by root";
    TempDir reference;
    const std::vector<std::string> names = placeStations(reference, 16);
    ASSERT_EQ(runCommand(reference.path(), "run", {"--quiet", "."}).exitStatus, 0);

    TempDir dir;
    if (const std::string why = closedToOtherUsers(dir.path()); !why.empty()) GTEST_SKIP() << why;
    placeStations(dir, 16);
    ::chmod(dir.path().c_str(), 0777);
    // The run itself and two threads more, fewer when nobody runs others.
    Limits limits;
    limits.program = copyForEveryUser(kovaBinary);
    limits.user = nobodyUser;
    limits.rlimits = {{RLIMIT_NPROC, 3}};
    EXPECT_EQ(runUnder(dir, {"run", "--quiet", "-j", "16", "."}, limits), 0);
    EXPECT_EQ(dir.read("err.txt"), "");
    for (const std::string& name : names) {
        EXPECT_EQ(reportsIn(dir.path(), name), reportsIn(reference.path(), name)) << name;
    }
}

}  // namespace
}  // namespace kova::test
