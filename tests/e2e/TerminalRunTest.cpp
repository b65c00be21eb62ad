// The whole program in a real 80 x 25 terminal under tmux: the screens the
// user sees, the answers typed with real keys, and the terminal as it was
// found once the program has ended.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <thread>

#include <gtest/gtest.h>

#include "RunFixture.h"
#include "support/HeldProcess.h"
#include "support/TmuxSession.h"

namespace kova::test {
namespace {

using testing::TmuxSession;

const std::string legendRow = std::string(legend).substr(0, 80);

// kova started by a shell that notes the terminal's settings before and
// after it and its exit status, then says so and stays.
class TerminalRun : public RunInDirectory {
protected:
    void start() {
        const std::string d = dir_.path().string();
        session_ = std::make_unique<TmuxSession>(
            "cd " + d + " && stty -a > .before; " + kovaBinary + "; echo $? > .status; stty -a > .after; "
            "echo KOVA-ENDED; exec sleep 600",
            dir_.path());
    }
    TmuxSession& terminal() { return *session_; }

    // The error report empties the keyboard buffer after a short pause: a
    // key counts only when it comes later, so keys are typed until one ends
    // the run.
    void pressKeyAfterThePause() {
        ASSERT_TRUE(terminal().typeUntilText("k", "KOVA-ENDED")) << terminal().dump();
    }
    void answer(std::string_view text) {
        terminal().typeText(text);
        terminal().sendKeys({"Enter"});
    }
    void expectEndedWith(std::string_view status) {
        ASSERT_TRUE(terminal().waitForText("KOVA-ENDED")) << terminal().dump();
        EXPECT_EQ(dir_.read(".status"), std::string(status) + "\n");
        const std::string before = dir_.read(".before");
        EXPECT_NE(before.find(" icanon "), std::string::npos);
        EXPECT_EQ(dir_.read(".after"), before);
        EXPECT_TRUE(terminal().cursorVisible());
    }
    // The process the shell runs: kova, held while it is known to run.
    std::unique_ptr<testing::HeldProcess> kovaProcess() {
        const std::string shell = terminal().query("#{pane_pid}");
        std::ifstream children("/proc/" + shell + "/task/" + shell + "/children");
        pid_t pid = 0;
        children >> pid;
        return std::make_unique<testing::HeldProcess>(pid);
    }

    std::unique_ptr<TmuxSession> session_;
};

TEST_F(TerminalRun, AWholeRunFromTheFirstScreenToTheEnd) {
    dir_.write("northfarm.csv", exampleStation());
    start();
    ASSERT_TRUE(terminal().waitForText("Filename w/o ext. (.csv):")) << terminal().dump();
    auto first = terminal().screen();
    EXPECT_EQ(first[0], dir_.path().string());
    EXPECT_EQ(first[1], "northfarm.csv");
    EXPECT_TRUE(isFreeSpaceLine(first[2])) << first[2];
    EXPECT_EQ(first[3], "");
    EXPECT_EQ(first[4], "Filename w/o ext. (.csv):");
    for (int row = 6; row <= 22; ++row) EXPECT_EQ(first[row - 1], "") << "row " << row;
    EXPECT_EQ(first[22], ",   ETo");
    EXPECT_EQ(first[23], "");
    EXPECT_EQ(first[24], legendRow);

    answer("northfarm");
    ASSERT_TRUE(terminal().waitForText("Horizon Sun Angle (default 15 deg) for nighttime calculations:"))
        << terminal().dump();
    answer("");
    ASSERT_TRUE(terminal().waitForText("Press any key to finish")) << terminal().dump();

    // The last 23 lines of the run's text above an empty row and the legend.
    const auto text = crlfLines(expectedFile("northfarm.screen"));
    ASSERT_GE(text.size(), 23u);
    const auto last = terminal().screen();
    for (std::size_t row = 0; row < 23; ++row) {
        std::string expected = text[text.size() - 23 + row];
        expected.erase(expected.find_last_not_of(' ') + 1);
        EXPECT_EQ(last[row], expected) << "row " << row + 1;
    }
    EXPECT_EQ(last[23], "");
    EXPECT_EQ(last[24], legendRow);

    terminal().typeText("q");
    expectEndedWith("0");
    EXPECT_EQ(dir_.read("northfarm.hly"), expectedFile("northfarm.hly"));
    EXPECT_EQ(dir_.read("northfarm.dly"), expectedFile("northfarm.dly"));
}

TEST_F(TerminalRun, TheAnswerIsEditedWithRealKeys) {
    dir_.write("northfarm.csv", exampleStation());
    start();
    ASSERT_TRUE(terminal().waitForText("Filename w/o ext. (.csv):")) << terminal().dump();
    // "farm", to the start, insert mode on, "north" before it; then a typing
    // slip put right in overtype and one taken back with Backspace.
    terminal().typeText("farm");
    terminal().sendKeys({"Home", "IC"});
    terminal().typeText("nxrth");
    terminal().sendKeys({"Left", "Left", "Left", "BSpace"});
    terminal().typeText("o");
    terminal().sendKeys({"IC", "End", "Right", "BSpace"});
    ASSERT_TRUE(terminal().waitForRow(5, "Filename w/o ext. (.csv):    northfarm")) << terminal().dump();
    terminal().sendKeys({"Enter"});
    ASSERT_TRUE(terminal().waitForText("nighttime calculations:")) << terminal().dump();
    answer("");
    ASSERT_TRUE(terminal().waitForText("Press any key to finish")) << terminal().dump();
    terminal().sendKeys({"F5"});
    expectEndedWith("0");
    EXPECT_EQ(dir_.read("northfarm.hly"), expectedFile("northfarm.hly"));
}

TEST_F(TerminalRun, CtrlCAtAQuestionBreaksTheRunOff) {
    dir_.write("northfarm.csv", exampleStation());
    start();
    ASSERT_TRUE(terminal().waitForText("Filename w/o ext. (.csv):")) << terminal().dump();
    terminal().typeText("nor");
    terminal().sendKeys({"C-c"});
    ASSERT_TRUE(terminal().waitForText("Hit any key to return to system")) << terminal().dump();
    const auto rows = terminal().screen();
    EXPECT_EQ(rows[4], "Filename w/o ext. (.csv):    nor*Break*");
    EXPECT_EQ(rows[5], "Hit any key to return to system");
    pressKeyAfterThePause();
    expectEndedWith("0");
    EXPECT_FALSE(dir_.exists("nor.hly"));
}

TEST_F(TerminalRun, AnErrorReportWaitsForAKeyAtTheTerminal) {
    dir_.write("northfarm.csv", exampleStation());
    start();
    ASSERT_TRUE(terminal().waitForText("Filename w/o ext. (.csv):")) << terminal().dump();
    answer("south");
    ASSERT_TRUE(terminal().waitForText("Hit any key to return to system")) << terminal().dump();
    const auto rows = terminal().screen();
    EXPECT_EQ(rows[5], "");
    EXPECT_EQ(steadyAddresses(rows[6]), "File not found in line 0 of module KOVA     at address XXXX:XXXX");
    EXPECT_EQ(rows[7], "");
    EXPECT_EQ(rows[8], "Hit any key to return to system");
    pressKeyAfterThePause();
    expectEndedWith("255");
}

// The report's line end on the window's bottom row goes on to the legend's
// row, and the next one scrolls the whole screen, legend and all.
TEST_F(TerminalRun, AnErrorInsideTheRecordHandlerIsReportedOverTheLegendRow) {
    dir_.write("northfarm.csv", exampleStation() + "\r\n");
    std::filesystem::create_symlink("/dev/full", dir_ / "northfarm.dly");
    start();
    ASSERT_TRUE(terminal().waitForText("Filename w/o ext. (.csv):")) << terminal().dump();
    answer("northfarm");
    ASSERT_TRUE(terminal().waitForText("nighttime calculations:")) << terminal().dump();
    answer("");
    ASSERT_TRUE(terminal().waitForText("Error in the last line. Fix and start over!")) << terminal().dump();
    terminal().typeText("q");
    ASSERT_TRUE(terminal().waitForText("Hit any key to return to system")) << terminal().dump();
    const auto rows = terminal().screen();
    EXPECT_EQ(rows[19], "");
    EXPECT_EQ(rows[20], "Error in the last line. Fix and start over!");
    EXPECT_EQ(rows[21], "");
    // The report's line stands where the legend was; what it did not cover stays.
    EXPECT_EQ(steadyAddresses(rows[22]),
              "Disk full in line 5000 of module KOVA     at address XXXX:XXXX   G,     H,    LE");
    EXPECT_EQ(rows[23], "");
    EXPECT_EQ(rows[24], "Hit any key to return to system");
    pressKeyAfterThePause();
    expectEndedWith("255");
    EXPECT_EQ(dir_.read("northfarm.hly"), expectedFile("northfarm.hly"));
}

// Enough hours to be stopped in the middle of them.
std::string longStation(int days) {
    const std::string example = exampleStation();
    const std::size_t firstRecord = example.find("\r\n", example.find("\r\n") + 2) + 2;
    std::string text = example.substr(0, firstRecord);
    const std::string week = example.substr(firstRecord);
    for (int i = 0; i < days / 7; ++i) text += week;
    return text;
}

// A weather file that is a FIFO, fed by a thread of the test with `data` as
// fast as the run reads it and held open until the test lets it go: the run
// cannot come to the end of its data before then.
class FedFifo {
public:
    FedFifo(const std::filesystem::path& path, std::string data) : data_(std::move(data)) {
        if (::mkfifo(path.c_str(), 0644) != 0) throw std::runtime_error("mkfifo failed");
        // Open for reading too, so that the opening waits for no reader and
        // no write finds the FIFO without one.
        fd_ = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        if (fd_ < 0) throw std::runtime_error("cannot open the FIFO");
        feeder_ = std::thread([this] { feed(); });
    }
    ~FedFifo() { letGo(); }
    FedFifo(const FedFifo&) = delete;
    FedFifo& operator=(const FedFifo&) = delete;

    // No more is fed; the reader meets the end once it has read what was.
    void letGo() {
        if (!feeder_.joinable()) return;
        stop_ = true;
        feeder_.join();
        ::close(fd_);
    }

private:
    void feed() {
        std::size_t fed = 0;
        while (!stop_ && fed < data_.size()) {
            pollfd ready{fd_, POLLOUT, 0};
            if (::poll(&ready, 1, 50) <= 0) continue;
            const ssize_t n = ::write(fd_, data_.data() + fed, data_.size() - fed);
            if (n > 0) fed += static_cast<std::size_t>(n);
        }
    }

    std::string data_;
    int fd_ = -1;
    std::atomic<bool> stop_{false};
    std::thread feeder_;
};

// The run reads its weather file from a FIFO that never ends while the signal
// comes: the signal is sure to find it in the middle of its records.
TEST_F(TerminalRun, SigtermInTheMiddleOfARunKeepsOnlyCompleteLines) {
    dir_.write("long.csv", longStation(7 * 1000));
    ASSERT_EQ(run("long\r\n\r\nx").exitStatus, 0);
    const auto complete = crlfLines(dir_.read("long.hly"));
    // The listing shows the regular file; the run reads the FIFO, fed with
    // all but the last week.
    std::filesystem::rename(dir_ / "long.csv", dir_ / "listed.csv");
    FedFifo weather(dir_ / "long.csv", longStation(7 * 999));
    start();
    ASSERT_TRUE(terminal().waitForText("Filename w/o ext. (.csv):")) << terminal().dump();
    answer("long");
    ASSERT_TRUE(terminal().waitForText("nighttime calculations:")) << terminal().dump();
    answer("");
    ASSERT_TRUE(terminal().waitFor([](const TmuxSession::Rows& rows) {
        return std::any_of(rows.begin(), rows.end(),
                           [](const std::string& row) { return row.find("/2003,") != std::string::npos; });
    })) << terminal().dump();
    const auto kova = kovaProcess();
    ASSERT_TRUE(kova->held());
    ASSERT_TRUE(kova->signal(SIGTERM));
    weather.letGo();
    expectEndedWith("143");

    // Every line written is whole, and they are the first lines of the full report.
    const std::string hourly = dir_.read("long.hly");
    ASSERT_GE(hourly.size(), 2u);
    EXPECT_EQ(hourly.substr(hourly.size() - 2), "\r\n");
    const auto lines = crlfLines(hourly);
    EXPECT_GT(lines.size(), 2u);
    EXPECT_LT(lines.size(), complete.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        ASSERT_EQ(lines[i], complete[i]) << "line " << i + 1;
    }
    const std::string daily = dir_.read("long.dly");
    EXPECT_EQ(daily.substr(daily.size() - 2), "\r\n");
}

}  // namespace
}  // namespace kova::test
