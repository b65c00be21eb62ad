// kova run stopped by a signal, and its progress line at a terminal.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "BatchSupport.h"
#include "support/TmuxSession.h"

extern char** environ;

namespace kova::test {
namespace {

using namespace std::chrono_literals;

// kova run started in `directory` with its standard output into `out` and its
// standard error into `err`.
pid_t startBatch(const std::filesystem::path& directory, const std::vector<std::string>& arguments,
                 const std::filesystem::path& out, const std::filesystem::path& err) {
    std::vector<std::string> argv = {kovaBinary, "run"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<char*> pointers;
    for (std::string& argument : argv) pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
    pid_t child = -1;
    const int failed = posix_spawn(&child, kovaBinary.c_str(), &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return failed == 0 ? child : -1;
}

std::uintmax_t sizeOf(const std::filesystem::path& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    return error ? 0 : size;
}

// Whether process `pid` holds the file `path` open.
bool holdsOpen(pid_t pid, const std::filesystem::path& path) {
    std::error_code error;
    const std::filesystem::path fds = "/proc/" + std::to_string(pid) + "/fd";
    for (std::filesystem::directory_iterator it(fds, error), end; !error && it != end; it.increment(error)) {
        std::error_code linkError;
        if (std::filesystem::read_symlink(it->path(), linkError) == path) return true;
    }
    return false;
}

// The temporary name under which run `pid` writes `name` in `directory`.
std::filesystem::path stagedIn(const std::filesystem::path& directory, const std::string& name, pid_t pid) {
    return directory / ("." + name + ".kova-tmp-" + std::to_string(pid));
}

// The directory's files but the run's standard output and error.
std::vector<std::pair<std::string, std::string>> outputsIn(const TempDir& dir) {
    std::vector<std::pair<std::string, std::string>> files = treeOf(dir.path());
    std::erase_if(files, [](const auto& file) { return file.first == "out.txt" || file.first == "err.txt"; });
    return files;
}

// SIGTERM at seeded points of a re-run over complete earlier outputs (the
// reports, tidy files, summary and page of shorter stations): during the
// check of the first file, before its run has begun, and once its hourly
// report, under its temporary name, holds a seeded number of bytes. Every
// earlier output is left byte for byte, no temporary file remains, the file
// not yet begun is not touched; the summary and one line on standard error
// tell it; the status is 143.
TEST(BatchStop, ASigtermLeavesEveryEarlierOutputAsItWas) {
    const std::string big = generatedStation(600000, 7);
    struct Case {
        std::string name;
        bool duringCheck;
        std::uintmax_t bytes;  // of the hourly report, when not during the check
    };
    const Case cases[] = {
        {"during the check", true, 0},
        {"after 196625 bytes", false, 65536 * 3 + 17},
        {"after 2621445 bytes", false, 65536 * 40 + 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        std::vector<std::string> arguments = {"-j", "1", "--quiet", "--tidy", "--summary", "s.csv",
                                              "--report", "page.html", "a-big.csv", "b-later.csv"};
        if (c.duringCheck) arguments.insert(arguments.begin(), "--check");
        dir.write("a-big.csv", generatedStation(100, 1));
        dir.write("b-later.csv", generatedStation(48, 1));
        ASSERT_EQ(runBatch(dir.path(), arguments).exitStatus, 0);
        dir.write("a-big.csv", big);
        const auto earlier = outputsIn(dir);

        const pid_t child = startBatch(dir.path(), arguments, dir / "out.txt", dir / "err.txt");
        ASSERT_GT(child, 0);
        const std::filesystem::path staged = stagedIn(dir.path(), "a-big.hly", child);
        const auto limit = std::chrono::steady_clock::now() + 60s;
        const auto reached = [&] {
            if (c.duringCheck) return holdsOpen(child, dir / "a-big.csv") && !std::filesystem::exists(staged);
            return sizeOf(staged) >= c.bytes;
        };
        while (!reached() && std::chrono::steady_clock::now() < limit) std::this_thread::sleep_for(1ms);
        ::kill(child, SIGTERM);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        if (WEXITSTATUS(status) == 0) GTEST_SKIP() << "the run ended before the signal came";
        EXPECT_EQ(WEXITSTATUS(status), 143);
        EXPECT_EQ(outputsIn(dir), earlier);
        const std::string summary = dir.read("out.txt");
        EXPECT_NE(summary.find("a-big.csv    interrupted (earlier outputs kept)"), std::string::npos) << summary;
        EXPECT_NE(summary.find("b-later.csv  not started"), std::string::npos) << summary;
        EXPECT_EQ(dir.read("err.txt"), "kova run: interrupted: 2 of 2 stations not finished, their earlier outputs kept\n");
    }
}

// SIGTERM once every station's files are placed, while the summary and the
// page are made: the earlier summary file and page are left byte for byte,
// no temporary file remains, and the stations' new files stay.
TEST(BatchStop, ASigtermWhileThePageIsMadeLeavesTheEarlierPage) {
    TempDir dir;
    constexpr int stations = 400;
    const auto name = [](int i) { return "s" + std::to_string(1000 + i); };
    for (int i = 0; i < stations; ++i) dir.write(name(i) + ".csv", generatedStation(24, 1));
    const std::vector<std::string> arguments = {"--quiet", "--summary", "s.csv", "--report", "page.html", "--", "."};
    ASSERT_EQ(runBatch(dir.path(), arguments).exitStatus, 0);
    const std::string summary = dir.read("s.csv");
    const std::string page = dir.read("page.html");
    for (int i = 0; i < stations; ++i) dir.write(name(i) + ".csv", generatedStation(48, 2));
    const std::filesystem::path last = dir / (name(stations - 1) + ".dly");
    const auto inode = [](const std::filesystem::path& path) {
        struct stat status {};
        return ::stat(path.c_str(), &status) == 0 ? status.st_ino : 0;
    };
    const ino_t earlier = inode(last);

    const pid_t child = startBatch(dir.path(), arguments, dir / "out.txt", dir / "err.txt");
    ASSERT_GT(child, 0);
    const auto limit = std::chrono::steady_clock::now() + 60s;
    while (inode(last) == earlier && std::chrono::steady_clock::now() < limit) std::this_thread::yield();
    ::kill(child, SIGTERM);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 0) GTEST_SKIP() << "the run ended before the signal came";
    EXPECT_EQ(WEXITSTATUS(status), 143);
    EXPECT_EQ(dir.read("s.csv"), summary);
    EXPECT_EQ(dir.read("page.html"), page);
    Reports expected = interactiveReports(name(stations - 1), generatedStation(48, 2));
    expected.exitStatus = -1;
    EXPECT_EQ(reportsIn(dir.path(), name(stations - 1)), expected);
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        EXPECT_FALSE(entry.path().filename().string().starts_with('.')) << entry.path();
    }
}

// A run killed outright leaves its temporary files beside the earlier
// reports, which are whole; the next run into the directory removes them,
// and only those of processes that have ended.
TEST(BatchStop, TheTemporaryFilesOfAKilledRunAreRemovedByTheNext) {
    TempDir dir;
    dir.write("a.csv", generatedStation(50, 1));
    ASSERT_EQ(runBatch(dir.path(), {"--quiet", "a.csv"}).exitStatus, 0);
    const Reports earlier = reportsIn(dir.path(), "a");
    dir.write("a.csv", generatedStation(600000, 7));
    const pid_t child = startBatch(dir.path(), {"--quiet", "a.csv"}, dir / "out.txt", dir / "err.txt");
    ASSERT_GT(child, 0);
    const std::filesystem::path staged = stagedIn(dir.path(), "a.hly", child);
    const auto limit = std::chrono::steady_clock::now() + 60s;
    while (sizeOf(staged) < 65536 * 2 && std::chrono::steady_clock::now() < limit) std::this_thread::sleep_for(1ms);
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    if (WIFEXITED(status)) GTEST_SKIP() << "the run ended before the signal came";
    ASSERT_TRUE(std::filesystem::exists(staged));
    EXPECT_EQ(reportsIn(dir.path(), "a"), earlier);

    dir.write("a.csv", generatedStation(30, 2));
    // That of a process still alive (the library's run of another file) is kept.
    const std::filesystem::path alive = stagedIn(dir.path(), "b.hly", ::getpid());
    dir.write(alive.filename().string(), "in progress");
    ASSERT_EQ(runBatch(dir.path(), {"--quiet", "a.csv"}).exitStatus, 0);
    EXPECT_FALSE(std::filesystem::exists(staged));
    EXPECT_EQ(readFile(alive), "in progress");
    EXPECT_FALSE(std::filesystem::exists(stagedIn(dir.path(), "a.dly", child)));
    Reports expected = interactiveReports("a", generatedStation(30, 2));
    expected.exitStatus = -1;
    EXPECT_EQ(reportsIn(dir.path(), "a"), expected);
}

// Two runs into one directory at once: the second is refused while the first
// writes there, and the first's reports are its own, whole.
TEST(BatchStop, ASecondRunIntoADirectoryInUseIsRefused) {
    const std::string big = generatedStation(400000, 3);
    TempDir reference;
    reference.write("s.csv", big);
    ASSERT_EQ(runBatch(reference.path(), {"--quiet", "s.csv"}).exitStatus, 0);
    TempDir dir;
    std::filesystem::create_directories(dir / "one");
    std::filesystem::create_directories(dir / "two");
    dir.write("one/s.csv", big);
    dir.write("two/s.csv", generatedStation(48, 4));
    const pid_t first = startBatch(dir.path(), {"--quiet", "--out", "O", "one/s.csv"}, dir / "out.txt", dir / "err.txt");
    ASSERT_GT(first, 0);
    const auto limit = std::chrono::steady_clock::now() + 60s;
    while (sizeOf(stagedIn(dir / "O", "s.hly", first)) == 0 && std::chrono::steady_clock::now() < limit) {
        std::this_thread::sleep_for(1ms);
    }
    const ProcessResult second = runBatch(dir.path(), {"--quiet", "--out", "O", "two/s.csv"});
    int status = 0;
    ASSERT_EQ(::waitpid(first, &status, 0), first);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(second.exitStatus, 1);
    EXPECT_EQ(second.standardOutput, "");
    EXPECT_EQ(second.standardError, "kova run: another kova run is writing into O\n");
    EXPECT_EQ(reportsIn(dir / "O", "s"), reportsIn(reference.path(), "s"));
}

// At a terminal the progress line is drawn while the files run and erased at
// the end; with standard error in a file there is none.
TEST(BatchStop, TheProgressLineIsDrawnAtATerminalOnly) {
    TempDir dir;
    dir.write("big.csv", generatedStation(1500000, 9));
    testing::TmuxSession terminal("cd '" + dir.path().string() + "' && '" + kovaBinary +
                                  "' run -j 1 big.csv; echo \"ended $?\"; sleep 60",
                                  dir.path());
    EXPECT_TRUE(terminal.waitForText("records/s", 60s)) << terminal.dump();
    EXPECT_TRUE(terminal.waitForText("0/1 files")) << terminal.dump();
    ASSERT_TRUE(terminal.waitForText("ended 0", 120s)) << terminal.dump();
    const testing::TmuxSession::Rows rows = terminal.screen();
    for (const std::string& row : rows) EXPECT_EQ(row.find("records/s"), std::string::npos) << terminal.dump();

    TempDir plain;
    plain.write("big.csv", generatedStation(300000, 9));
    const ProcessResult result = runBatch(plain.path(), {"-j", "1", "big.csv"});
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.standardError, "");
}

}  // namespace
}  // namespace kova::test
