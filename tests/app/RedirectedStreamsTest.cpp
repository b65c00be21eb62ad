// The probe with its standard input and output redirected to pipes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreenText.h"
#include "support/Process.h"

namespace kova {
namespace {

using testing::legend;

struct ProgramRun {
    int status;  // the exit status, or 128 plus the signal that ended it
    std::string output;
};

// The program with `input` piped to it and its standard output caught.
ProgramRun runProgram(const std::vector<std::string>& argv, const std::string& input) {
    test::ProcessOptions options;
    options.argv = argv;
    options.standardInput = input;
    const test::ProcessResult result = test::runProcess(options);
    // A program ended by signal 11 gives 139, so a crash cannot pass for an exit status of 0.
    return {result.signal != 0 ? 128 + result.signal : result.exitStatus, result.standardOutput};
}

// The path of the program under test, set from outside as a macro.
const std::string probe = KOVA_CONSOLE_PROBE;
const std::string prompt = "Filename w/o ext. (.csv):    ";

std::string hourLine(int hour) {
    return std::string("   2,   7/1/2003,  ") + std::to_string(hour) +
           ",182, 680, 38.0,  3.3, 13.8,445.7, 44.6,-86.4,487.6, 0.73";
}

std::string startOfRun() {
    return std::string(legend) + "\r\n" + hourLine(1) + "\r\n" + hourLine(2) + "\r\n" + hourLine(3) + "\r\n";
}

// The "north" behind the prompt is written by the program, since piped input has no terminal to
// echo it. Its line end comes out as CR LF, and the x left in the input serves as the key.
TEST(RedirectedStreams, PlainOutputIsExactlyTheRunsLinesWithCrLf) {
    const auto run = runProgram({probe, "--lines", "3"}, "north\r\nx");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, startOfRun() + prompt + "north\r\n" +
                              "Answer: [north]\r\nPress any key to finish\r\nKey: 'x'\r\n");
}

TEST(RedirectedStreams, AnswersEndAtCrAtLfOrAtCrLf) {
    struct Case {
        const char* what;
        std::string input;
        std::string answer;
        std::string key;
    };
    // CR LF has to count as one line end, or its LF would be taken for the key. Just one such pair
    // is taken: the CR after it is Enter. An LF read as a key stays the character 0Ah.
    const Case cases[] = {
        {"CR", "north\rx", "north", "'x'"},
        {"LF", "north\nx", "north", "'x'"},
        {"CR LF", "north\r\nx", "north", "'x'"},
        {"CR LF then a CR as the key", "north\r\n\r", "north", "Enter"},
        {"LF then a LF as the key", "north\n\n", "north", "0Ah"},
    };
    for (const Case& c : cases) {
        const auto run = runProgram({probe}, c.input);
        EXPECT_EQ(run.status, 0) << c.what;
        EXPECT_EQ(run.output, std::string(legend) + "\r\n" + prompt + c.answer + "\r\nAnswer: [" + c.answer +
                                  "]\r\nPress any key to finish\r\nKey: " + c.key + "\r\n")
            << c.what;
    }
}

// A comma outside quotes splits the answer in two, so the question is refused and asked again.
// Inside quotes it belongs to the answer, and the quotes are dropped.
TEST(RedirectedStreams, RedoFromStartAndAQuotedAnswerFromAFile) {
    const auto run = runProgram({probe}, "north,2003\n\"north,2003\"\nk");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, std::string(legend) + "\r\n" + prompt + "north,2003\r\n\r\nRedo from start\r\n" +
                              prompt + "\"north,2003\"\r\nAnswer: [north,2003]\r\n" +
                              "Press any key to finish\r\nKey: 'k'\r\n");
}

// The input can run out at the question or at the key. Either way the message is printed and the
// program ends with status 255. At the question it follows directly on the prompt's line, as no
// answer has ended that line.
TEST(RedirectedStreams, TheEndOfTheInputIsError62) {
    const auto atQuestion = runProgram({probe}, "");
    EXPECT_EQ(atQuestion.status, 255);
    EXPECT_EQ(atQuestion.output, std::string(legend) + "\r\n" + prompt + "Input past end of file\r\n");

    const auto atKey = runProgram({probe}, "north\r\n");
    EXPECT_EQ(atKey.status, 255);
    EXPECT_EQ(atKey.output, std::string(legend) + "\r\n" + prompt +
                                "north\r\nAnswer: [north]\r\nPress any key to finish\r\nInput past end of file\r\n");
}

}  // namespace
}  // namespace kova
