// kova run stopped by a signal, and its progress line at a terminal.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "BatchSupport.h"
#include "support/TmuxSession.h"

extern char** environ;

namespace kova::test {
namespace {

using namespace std::chrono_literals;

// The content up to the end of its last complete CR LF line.
bool endsWithWholeLine(const std::string& text) { return text.empty() || text.ends_with("\r\n"); }

// kova run started in `directory` with its standard output into `out`.
pid_t startBatch(const std::filesystem::path& directory, const std::vector<std::string>& arguments,
                 const std::filesystem::path& out) {
    std::vector<std::string> argv = {kovaBinary, "run"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<char*> pointers;
    for (std::string& argument : argv) pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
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

// SIGTERM once the first report holds a seeded number of bytes: the file in
// progress keeps only whole lines, a prefix of its full reports; the file not
// yet begun is not touched; the summary tells each; the status is 143.
TEST(BatchStop, SigtermKeepsOnlyWholeLinesAndLeavesFilesNotBegunUntouched) {
    const std::string big = generatedStation(600000, 7);
    TempDir reference;
    reference.write("a-big.csv", big);
    ASSERT_EQ(runBatch(reference.path(), {"--quiet", "a-big.csv"}).exitStatus, 0);
    const Reports full = reportsIn(reference.path(), "a-big");

    for (const std::uintmax_t seededPoint : {std::uintmax_t{65536 * 3 + 17}, std::uintmax_t{65536 * 40 + 5}}) {
        SCOPED_TRACE("stopped after " + std::to_string(seededPoint) + " bytes");
        TempDir dir;
        dir.write("a-big.csv", big);
        dir.write("b-later.csv", generatedStation(48, 1));
        const pid_t child = startBatch(dir.path(), {"-j", "1", "--quiet", "a-big.csv", "b-later.csv"}, dir / "summary.txt");
        ASSERT_GT(child, 0);
        const auto limit = std::chrono::steady_clock::now() + 60s;
        while (sizeOf(dir / "a-big.hly") < seededPoint && std::chrono::steady_clock::now() < limit) {
            std::this_thread::sleep_for(1ms);
        }
        ::kill(child, SIGTERM);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        const Reports kept = reportsIn(dir.path(), "a-big");
        if (WEXITSTATUS(status) == 0) GTEST_SKIP() << "the run ended before the signal came";
        EXPECT_EQ(WEXITSTATUS(status), 143);
        EXPECT_TRUE(endsWithWholeLine(kept.hourly));
        EXPECT_TRUE(endsWithWholeLine(kept.daily));
        EXPECT_EQ(full.hourly.compare(0, kept.hourly.size(), kept.hourly), 0);
        EXPECT_EQ(full.daily.compare(0, kept.daily.size(), kept.daily), 0);
        EXPECT_LT(kept.hourly.size(), full.hourly.size());
        EXPECT_FALSE(dir.exists("b-later.hly"));
        EXPECT_FALSE(dir.exists("b-later.dly"));
        const std::string summary = dir.read("summary.txt");
        EXPECT_NE(summary.find("a-big.csv    interrupted"), std::string::npos) << summary;
        EXPECT_NE(summary.find("b-later.csv  not started"), std::string::npos) << summary;
    }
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
