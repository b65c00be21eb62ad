// Every error the run raises on a file, the checker reports at the same
// line: over every weather file in the tree, and over the bundled example and
// the fixtures with bytes deleted, doubled or changed at seeded places.
#include <filesystem>
#include <random>

#include <gtest/gtest.h>

#include "CheckFiles.h"
#include "input/ScannedRecords.h"
#include "station/QuietRun.h"

namespace kova {
namespace {

using test::checkBytes;
using test::readWhole;

// The station's own run over the bytes in memory, with no output: the error
// that ends it, if one does, and its place.
std::optional<RunFailure> runToFirstError(const std::string& bytes) {
    RunPosition position;
    StationRun run(position);
    return runQuietly(run, position, RunSettings{}, {}, weatherBytes(bytes));
}

// True when the run ends normally on the bytes, or the checker has an error
// at the line of the run's error. Both are compared as the run counts lines
// (the finding's runLine); the report shows the editor's line.
::testing::AssertionResult checkFindsTheRunsError(const std::string& bytes) {
    const std::optional<RunFailure> end = runToFirstError(bytes);
    if (!end) return ::testing::AssertionSuccess();
    const FileFindings findings = checkBytes(bytes);
    for (const Finding& finding : findings.findings) {
        if (codeInfo(finding.code).severity == Severity::Error && finding.runLine == end->place.line) {
            return ::testing::AssertionSuccess();
        }
    }
    auto failure = ::testing::AssertionFailure();
    failure << "the run ends with error " << end->error.code() << " at line " << end->place.line
            << "; the checker's errors are at";
    for (const Finding& finding : findings.findings) {
        if (codeInfo(finding.code).severity == Severity::Error) failure << ' ' << finding.runLine;
    }
    return failure;
}

std::vector<std::filesystem::path> weatherFilesInTree() {
    const std::filesystem::path source = KOVA_SOURCE_DIR;
    std::vector<std::filesystem::path> files;
    for (const char* root : {"examples", "tests"}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(source / root)) {
            if (entry.is_regular_file() && entry.path().extension() == ".csv") files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

TEST(RunErrorsFound, InEveryWeatherFileOfTheTree) {
    const std::vector<std::filesystem::path> files = weatherFilesInTree();
    ASSERT_GE(files.size(), 40u);
    std::size_t failing = 0;
    for (const auto& path : files) {
        SCOPED_TRACE(path.string());
        const std::string bytes = readWhole(path);
        if (runToFirstError(bytes)) ++failing;
        EXPECT_TRUE(checkFindsTheRunsError(bytes));
    }
    // The fixtures of the run's own errors are among them.
    EXPECT_GE(failing, 13u);
}

// One seeded change: a byte deleted, doubled, or replaced by one of the bytes
// the reading turns on.
std::string mutated(const std::string& bytes, std::mt19937_64& random) {
    static constexpr char telling[] = {',', '\r', '\n', '"', ' ', '\x1A', '\0', '-', '.', '9', 'e', '%', '&', 'x'};
    std::string out = bytes;
    const int changes = 1 + static_cast<int>(random() % 3);
    for (int change = 0; change < changes && !out.empty(); ++change) {
        const std::size_t at = random() % out.size();
        switch (random() % 3) {
        case 0: out.erase(at, 1); break;
        case 1: out.insert(at, 1, out[at]); break;
        default: out[at] = telling[random() % sizeof telling]; break;
        }
    }
    return out;
}

TEST(RunErrorsFound, InSeededChangesOfTheExampleAndTheFixtures) {
    std::vector<std::string> originals;
    originals.push_back(readWhole(std::filesystem::path(KOVA_SOURCE_DIR) / "examples/northfarm.csv"));
    for (const char* name : {"hour-overflow", "temperature-pole", "ends-early", "unclosed-quote", "type-mark"}) {
        originals.push_back(readWhole(test::checkData / (std::string(name) + ".csv")));
    }
    std::mt19937_64 random(13);
    for (int trial = 0; trial < 600; ++trial) {
        const std::string bytes = mutated(originals[static_cast<std::size_t>(trial) % originals.size()], random);
        SCOPED_TRACE("trial " + std::to_string(trial));
        EXPECT_TRUE(checkFindsTheRunsError(bytes));
    }
}

}  // namespace
}  // namespace kova

namespace kova {
namespace {

// A record read out of step begins on one line and holds a field too long
// for the string storage on the next: the run's error is on the record's
// first line, and so is the checker's (found by the fuzz target).
TEST(RunErrorsFound, AFieldTooLongInARecordOutOfStep) {
    const std::string head = "S,42,114,1195,105,0,0,0\r\nSta,CalDate,Hr,DOY,Rs,T,U,Td\r\n";
    const std::string shifted = "1,7/14/2003,1,195,0,21,1,6,9\r\n";
    const std::string good = "1,7/14/2003,2,195,0,21,1,6\r\n";
    // Record 3 begins with the last item of line 4; its U is line 5's sixth.
    const std::string bytes = head + shifted + good + "1,7/14/2003,3,195,0," + std::string(40000, '7') + "\r\n";
    const std::optional<RunFailure> end = runToFirstError(bytes);
    ASSERT_TRUE(end);
    EXPECT_EQ(end->error.number(), ErrorNumber::IllegalFunctionCall);
    EXPECT_EQ(end->place.line, 4u);
    EXPECT_TRUE(checkFindsTheRunsError(bytes));
}

}  // namespace
}  // namespace kova
