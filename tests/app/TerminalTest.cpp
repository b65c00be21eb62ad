// The console in a real terminal: the probe run by tmux.
#include <signal.h>
#include <sys/types.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "ScreenText.h"
#include "support/HeldProcess.h"
#include "support/TmuxSession.h"

namespace kova {
namespace {

using testing::TmuxSession;

const std::string probe = KOVA_CONSOLE_PROBE;
const std::string prompt = "Filename w/o ext. (.csv):    ";
const std::string legendRow = std::string(testing::legend).substr(0, 80);

std::string hourLine(int hour) {
    std::string h = std::to_string(hour);
    return "   2,   7/1/2003," + std::string(3 - h.size(), ' ') + h +
           ",182, 680, 38.0,  3.3, 13.8,445.7, 44.6,-86.4,487.6, 0.73";
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The probe run from a shell that records the terminal's settings before and
// after it and its exit status, then says so and stays.
class ProbeInTerminal : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "kova-tmux-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        session_.reset();
        std::filesystem::remove_all(dir_);
    }

    void start(const std::string& arguments, int columns = 80, int rows = 25, const std::string& shellFirst = "") {
        const std::string d = dir_.string();
        session_ = std::make_unique<TmuxSession>(
            shellFirst + "stty -a > " + d + "/before; " + probe + " --pid-file " + d + "/pid --stopped-file " + d +
                "/stopped " + arguments +
                "; echo $? > " + d +
                "/status; stty -a > " + d + "/after; echo PROBE-ENDED; exec sleep 600",
            dir_, columns, rows);
    }
    TmuxSession& terminal() { return *session_; }

    bool waitForEnd() { return terminal().waitForText("PROBE-ENDED"); }
    // Answers the question and presses a key.
    void finishProbe() {
        terminal().sendKeys({"Enter"});
        ASSERT_TRUE(terminal().waitForText("Press any key to finish")) << terminal().dump();
        terminal().typeText("k");
        ASSERT_TRUE(waitForEnd()) << terminal().dump();
    }
    std::string status() { return readFile(dir_ / "status"); }
    // The probe, held while it is known to run: its pid file is written
    // before it shows anything.
    std::unique_ptr<testing::HeldProcess> heldProbe() {
        return std::make_unique<testing::HeldProcess>(static_cast<pid_t>(std::atoi(readFile(dir_ / "pid").c_str())));
    }

    // The settings found are back, and the cursor shows.
    void expectRestored() {
        const std::string before = readFile(dir_ / "before");
        EXPECT_NE(before.find(" icanon "), std::string::npos) << before;
        EXPECT_EQ(readFile(dir_ / "after"), before);
        EXPECT_TRUE(terminal().cursorVisible());
    }

    std::filesystem::path dir_;
    std::unique_ptr<TmuxSession> session_;
};

TEST_F(ProbeInTerminal, TheLegendStaysOnRow25WhileTheWindowScrolls) {
    start("--lines 40");
    ASSERT_TRUE(terminal().waitForRow(24, prompt)) << terminal().dump();
    auto rows = terminal().screen();
    for (int row = 1; row <= 23; ++row) EXPECT_EQ(rows[row - 1], hourLine(row + 17)) << row;
    EXPECT_EQ(rows[24], legendRow);

    terminal().typeText("north");
    ASSERT_TRUE(terminal().waitForRow(24, prompt + "north")) << terminal().dump();
    terminal().sendKeys({"Enter"});
    ASSERT_TRUE(terminal().waitForText("Press any key to finish")) << terminal().dump();
    rows = terminal().screen();
    EXPECT_EQ(rows[20], prompt + "north");
    EXPECT_EQ(rows[21], "Answer: [north]");
    EXPECT_EQ(rows[22], "Press any key to finish");
    EXPECT_EQ(rows[23], "");
    EXPECT_EQ(rows[24], legendRow);

    terminal().sendKeys({"F5"});
    ASSERT_TRUE(waitForEnd()) << terminal().dump();
    EXPECT_EQ(status(), "0\n");
    expectRestored();
    // The last screen stays; the shell goes on below it.
    rows = terminal().screen();
    EXPECT_EQ(rows[19], "Press any key to finish");
    EXPECT_EQ(rows[20], "Key: F5");
    EXPECT_EQ(rows[22], legendRow);
    EXPECT_EQ(rows[23], "PROBE-ENDED");
}

TEST_F(ProbeInTerminal, EditsWithTheTerminalsOwnKeys) {
    start("");
    ASSERT_TRUE(terminal().waitForRow(1, prompt)) << terminal().dump();
    terminal().typeText("north");
    terminal().sendKeys({"Left", "Left", "BSpace", "Home", "IC"});
    terminal().typeText("x");
    terminal().sendKeys({"End"});
    terminal().typeText("!");
    ASSERT_TRUE(terminal().waitForRow(1, prompt + "xnoth!")) << terminal().dump();
    terminal().sendKeys({"C-Left", "DC", "Right", "Right"});
    terminal().sendBytes("\x1b[1;5C");  // Ctrl+Right as xterm sends it: no next word
    terminal().typeText("N");  // insert is still on
    ASSERT_TRUE(terminal().waitForRow(1, prompt + "noNth!")) << terminal().dump();
    terminal().sendKeys({"Enter"});
    ASSERT_TRUE(terminal().waitForText("Answer: [noNth!]")) << terminal().dump();
    terminal().typeText("q");
    ASSERT_TRUE(waitForEnd()) << terminal().dump();
    expectRestored();
}

TEST_F(ProbeInTerminal, ALoneEscClearsTheLine) {
    start("");
    ASSERT_TRUE(terminal().waitForRow(1, prompt)) << terminal().dump();
    terminal().typeText("abc");
    ASSERT_TRUE(terminal().waitForRow(1, prompt + "abc")) << terminal().dump();
    terminal().sendKeys({"Escape"});
    // Only once the line is cleared has the wait for a sequence ended.
    ASSERT_TRUE(terminal().waitForRow(1, prompt)) << terminal().dump();
    terminal().typeText("def");
    terminal().sendKeys({"Enter"});
    ASSERT_TRUE(terminal().waitForText("Answer: [def]")) << terminal().dump();
    terminal().sendKeys({"Escape"});
    ASSERT_TRUE(waitForEnd()) << terminal().dump();
    // Row 4 of the probe's screen, moved up by the two line ends below the legend.
    EXPECT_EQ(terminal().row(2), "Key: Esc");
}

TEST_F(ProbeInTerminal, CtrlCAtTheQuestionWritesBreakAndEndsNormally) {
    start("");
    ASSERT_TRUE(terminal().waitForRow(1, prompt)) << terminal().dump();
    terminal().typeText("nor");
    terminal().sendKeys({"Home", "C-c"});
    ASSERT_TRUE(terminal().waitForText("Hit any key to return to system")) << terminal().dump();
    EXPECT_EQ(terminal().row(1), prompt + "nor*Break*");
    EXPECT_EQ(terminal().row(2), "Hit any key to return to system");
    // A key pressed during the pause is emptied away: keep pressing until one counts.
    ASSERT_TRUE(terminal().typeUntilText("y", "PROBE-ENDED")) << terminal().dump();
    EXPECT_EQ(status(), "0\n");
    expectRestored();
}

TEST_F(ProbeInTerminal, AStopSignalAtTheQuestionEndsWith128PlusItsNumber) {
    for (const int signal : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) {
        SCOPED_TRACE(signal);
        TearDown();
        SetUp();
        start("");
        ASSERT_TRUE(terminal().waitForRow(1, prompt)) << terminal().dump();
        terminal().typeText("nor");
        ASSERT_TRUE(terminal().waitForRow(1, prompt + "nor")) << terminal().dump();
        ASSERT_TRUE(heldProbe()->signal(signal));  // it waits at the question
        ASSERT_TRUE(waitForEnd()) << terminal().dump();
        EXPECT_EQ(status(), std::to_string(128 + signal) + "\n");
        EXPECT_EQ(readFile(dir_ / "stopped"), std::to_string(signal) + "\n");
        EXPECT_EQ(terminal().row(23), legendRow);
        EXPECT_EQ(terminal().row(24), "PROBE-ENDED");
        expectRestored();
    }
}

// The second hangup comes while the first is being handled, or finds the
// probe ended already: either way the run ends once, in order.
TEST_F(ProbeInTerminal, AHangupThatComesTwiceStillLetsTheRunEndInOrder) {
    start("");
    ASSERT_TRUE(terminal().waitForRow(1, prompt)) << terminal().dump();
    const auto held = heldProbe();
    ASSERT_TRUE(held->signal(SIGHUP));
    (void)held->signal(SIGHUP);
    ASSERT_TRUE(waitForEnd()) << terminal().dump();
    EXPECT_EQ(status(), "129\n");
    EXPECT_EQ(readFile(dir_ / "stopped"), "1\n");
    expectRestored();
}

TEST_F(ProbeInTerminal, ASignalIgnoredWhenTheRunStartedStaysIgnored) {
    start("", 80, 25, "trap '' HUP; ");
    ASSERT_TRUE(terminal().waitForRow(1, prompt)) << terminal().dump();
    ASSERT_TRUE(heldProbe()->signal(SIGHUP));
    terminal().typeText("north");
    terminal().sendKeys({"Enter"});
    ASSERT_TRUE(terminal().waitForText("Answer: [north]")) << terminal().dump();
    terminal().typeText("k");
    ASSERT_TRUE(waitForEnd()) << terminal().dump();
    EXPECT_EQ(status(), "0\n");
}

// Bell keys that come together, in one burst from tmux, each sound the
// bell: three Ups, and a paste of three characters onto a full line. The
// bytes sent to the terminal are caught as they pass.
TEST_F(ProbeInTerminal, EveryBellKeySoundsItsOwnBell) {
    start("");
    ASSERT_TRUE(terminal().waitForRow(1, prompt)) << terminal().dump();
    terminal().copyOutputTo(dir_ / "sent");
    terminal().sendKeys({"Up", "Up", "Up"});
    const std::string full(255, 'a');
    terminal().typeText(full);
    ASSERT_TRUE(terminal().waitForText(std::string(80, 'a'))) << terminal().dump();
    terminal().typeText("xyz");
    terminal().sendKeys({"Enter"});
    ASSERT_TRUE(terminal().waitForText("Press any key to finish")) << terminal().dump();
    EXPECT_EQ(terminal().row(5), "Answer: [" + std::string(71, 'a'));
    // The caught bytes reach the file a little later than the screen.
    std::string sent;
    for (int attempt = 0; attempt < 500 && sent.find("Press any key to finish") == std::string::npos; ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        sent = readFile(dir_ / "sent");
    }
    EXPECT_EQ(std::count(sent.begin(), sent.end(), '\a'), 6);
    terminal().typeText("k");
    ASSERT_TRUE(waitForEnd()) << terminal().dump();
}

TEST_F(ProbeInTerminal, ACrashStillPutsTheTerminalBack) {
    start("--abort-after-answer");
    ASSERT_TRUE(terminal().waitForRow(1, prompt)) << terminal().dump();
    terminal().typeText("x");
    terminal().sendKeys({"Enter"});
    ASSERT_TRUE(waitForEnd()) << terminal().dump();
    EXPECT_EQ(status(), std::to_string(128 + SIGABRT) + "\n");
    expectRestored();
}

TEST_F(ProbeInTerminal, ControlBytesInTheTextShowAsTheirSymbols) {
    start("--line $(printf 'a\\033[2J\\016\\177\\351b')");
    ASSERT_TRUE(terminal().waitForRow(2, prompt)) << terminal().dump();
    EXPECT_EQ(terminal().row(1), "a\u2190[2J\u266b\u2302\u0398b");
    EXPECT_EQ(terminal().row(25), legendRow);
    finishProbe();
}

TEST_F(ProbeInTerminal, A24RowTerminalHasItsLegendOnRow24) {
    start("--lines 30", 80, 24);
    ASSERT_TRUE(terminal().waitForRow(23, prompt)) << terminal().dump();
    EXPECT_EQ(terminal().row(24), legendRow);
    EXPECT_EQ(terminal().row(22), hourLine(30));
    EXPECT_EQ(terminal().row(1), hourLine(9));
    finishProbe();
}

TEST_F(ProbeInTerminal, AnAnswerWrapsAtTheTerminalsWidth) {
    start("--prompt 'Horizon Sun Angle (default 15 deg) for nighttime calculations: '");
    const std::string question = "Horizon Sun Angle (default 15 deg) for nighttime calculations: ";
    ASSERT_TRUE(terminal().waitForRow(1, question.substr(0, 62))) << terminal().dump();
    terminal().typeText("123456789012345678");
    ASSERT_TRUE(terminal().waitForRow(2, "8")) << terminal().dump();
    EXPECT_EQ(terminal().row(1), question + "12345678901234567");
    EXPECT_EQ(terminal().query("#{cursor_x},#{cursor_y}"), "1,1");
    finishProbe();
}

}  // namespace
}  // namespace kova
