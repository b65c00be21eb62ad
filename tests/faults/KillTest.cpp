// A run killed outright (SIGKILL: nothing can be written out any more) at
// points spread over a long run. Whatever the reports hold then is exactly
// the beginning of what a complete run writes: every line present is the
// line a complete run has there, only the last may be cut, and nothing the
// program had handed to the file system is lost.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <random>
#include <string>
#include <vector>

#include "FaultRun.h"
#include "bench/input/WeatherGenerator.h"
#include "support/TempDir.h"

namespace kova::faults {
namespace {

// Starts the program in `directory` with the two answers on standard input,
// which stays open, reads its screen until `lineEnds` line ends have come,
// then kills it. Gives the number of line ends seen.
std::size_t killAfterScreenLines(const std::filesystem::path& directory, std::size_t lineEnds) {
    int in[2], out[2];
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) return 0;
    ::signal(SIGPIPE, SIG_IGN);  // a child that ended at once fails the write, not the test
    const pid_t child = ::fork();
    if (child == 0) {
        ::signal(SIGPIPE, SIG_DFL);
        if (::chdir(directory.c_str()) != 0) ::_exit(127);
        ::dup2(in[0], 0);
        ::dup2(out[1], 1);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 2);
        ::execl(programPath(), programPath(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    const std::string answers = "T\r\n\r\n";
    (void)!::write(in[1], answers.data(), answers.size());
    std::size_t seen = 0;
    char buffer[4096];
    while (seen < lineEnds) {
        const ssize_t n = ::read(out[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        for (ssize_t i = 0; i < n; ++i) seen += buffer[i] == '\n' ? 1 : 0;
    }
    ::kill(child, SIGKILL);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    ::close(in[1]);
    ::close(out[0]);
    return seen;
}

bool isPrefixOf(const std::string& part, const std::string& whole) {
    return part.size() <= whole.size() && whole.compare(0, part.size(), part) == 0;
}

TEST(Kill, AKilledRunLeavesTheBeginningOfTheCompleteReports) {
    weathergen::WeatherSettings settings;
    settings.records = 24 * 1000;
    settings.seed = 11;
    const std::string csv = weathergen::generateWeather(settings);

    test::TempDir wholeDir;
    wholeDir.write("T.csv", csv);
    const KovaRun whole = runKova(wholeDir.path(), "T");
    ASSERT_EQ(whole.status, 0);
    const std::string hourly = wholeDir.read("T.hly");
    const std::string daily = wholeDir.read("T.dly");
    std::size_t screenLineEnds = 0;
    for (const char c : whole.screen) screenLineEnds += c == '\n' ? 1 : 0;

    // The kill points, as screen line ends; the same ones on every run.
    std::mt19937 random(20030714);
    std::uniform_int_distribution<std::size_t> point(1, screenLineEnds - 2);
    std::vector<std::size_t> points = {1, 20};
    for (int i = 0; i < 6; ++i) points.push_back(point(random));

    for (const std::size_t lineEnds : points) {
        SCOPED_TRACE("killed after " + std::to_string(lineEnds) + " screen lines");
        test::TempDir dir;
        dir.write("T.csv", csv);
        EXPECT_GE(killAfterScreenLines(dir.path(), lineEnds), lineEnds);
        const std::string keptHourly = dir.exists("T.hly") ? dir.read("T.hly") : "";
        const std::string keptDaily = dir.exists("T.dly") ? dir.read("T.dly") : "";
        EXPECT_TRUE(isPrefixOf(keptHourly, hourly)) << keptHourly.size() << " bytes kept";
        EXPECT_TRUE(isPrefixOf(keptDaily, daily)) << keptDaily.size() << " bytes kept";
    }
}

}  // namespace
}  // namespace kova::faults
