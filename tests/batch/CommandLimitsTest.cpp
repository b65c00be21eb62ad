// kova run and kova check met as a hostile or unlucky user meets them: weather
// files that never end, signals in the middle of a long read, standard output
// and error closed or full, and more workers asked for than can be had.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "BatchSupport.h"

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

}  // namespace
}  // namespace kova::test
