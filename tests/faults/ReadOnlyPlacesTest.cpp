// Report files that cannot be made: a directory that takes no new file, a
// name that belongs to a directory, an existing report that is read-only.
// Each stops the run at start-up with the error report and its number, and
// touches nothing that was there.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "FaultRun.h"
#include "support/ForEveryUser.h"
#include "support/TempDir.h"

namespace kova::faults {
namespace {

const std::string csv =
    "North Farm,42.55,114.35,1195,105,0,0,0\r\n"
    "Sta,CalDate,Hr,DOY,Rs,T,U,Td\r\n"
    "1,7/14/2003,12,195,883,27.7,2.4,7.6\r\n";

void expectStartUpError(const KovaRun& run, const char* message) {
    EXPECT_EQ(run.status, 255);
    EXPECT_TRUE(isErrorReportLine(lastScreenLine(run.screen), message, 0)) << lastScreenLine(run.screen);
}

std::vector<std::string> sandbox(const test::TempDir& dir, std::vector<std::string> options) {
    options.insert(options.begin(), sandboxPath());
    options.push_back(dir.path().string());
    return options;
}

// Why nobody, whom root's runs below become, cannot reach the directory;
// empty when it can, or when the tests do not run as root.
std::string whyNobodyCannotReach(const test::TempDir& dir) {
    return ::geteuid() == 0 ? test::closedToOtherUsers(dir.path()) : "";
}

// The program run as nobody by the sandbox: a copy that nobody can reach.
KovaRun runAsNobody(const test::TempDir& dir) {
    return runKova(dir.path(), "T", {}, sandbox(dir, {"--as-nobody"}), test::copyForEveryUser(programPath()));
}

// The medium is write-protected: a read-only mount of the directory.
TEST(ReadOnlyPlaces, AReadOnlyMountIsPermissionDenied) {
    test::TempDir dir;
    dir.write("T.csv", csv);
    dir.write("T.hly", "an earlier run's report\r\n");
    const KovaRun run = runKova(dir.path(), "T", {}, sandbox(dir, {"--readonly"}));
    if (run.status == 77) GTEST_SKIP() << "no read-only mount can be made here";
    expectStartUpError(run, "Permission denied");
    EXPECT_EQ(dir.read("T.hly"), "an earlier run's report\r\n");
    EXPECT_FALSE(dir.exists("T.dly"));
}

// A directory whose permissions take no new file, for a user that is not
// root (root, whom permissions do not stop, runs the program as nobody).
TEST(ReadOnlyPlaces, ADirectoryWithoutWritePermissionIsAPathFileAccessError) {
    test::TempDir dir;
    if (const std::string why = whyNobodyCannotReach(dir); !why.empty()) GTEST_SKIP() << why;
    dir.write("T.csv", csv);
    ASSERT_EQ(::chmod(dir.path().c_str(), 0555), 0);
    const KovaRun run = runAsNobody(dir);
    if (run.status == 77) GTEST_SKIP() << "root cannot run the program as another user here";
    expectStartUpError(run, "Path/File access error");
    EXPECT_FALSE(dir.exists("T.hly"));
    EXPECT_FALSE(dir.exists("T.dly"));
}

TEST(ReadOnlyPlaces, AnExistingReadOnlyReportIsAPathFileAccessErrorAndKeepsItsContent) {
    test::TempDir dir;
    if (const std::string why = whyNobodyCannotReach(dir); !why.empty()) GTEST_SKIP() << why;
    dir.write("T.csv", csv);
    dir.write("T.hly", "kept\r\n");
    ASSERT_EQ(::chmod((dir / "T.hly").c_str(), 0444), 0);
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    const KovaRun run = runAsNobody(dir);
    if (run.status == 77) GTEST_SKIP() << "root cannot run the program as another user here";
    expectStartUpError(run, "Path/File access error");
    EXPECT_EQ(dir.read("T.hly"), "kept\r\n");
    EXPECT_FALSE(dir.exists("T.dly"));
}

// The hourly report is opened before the daily one: a directory in the
// hourly report's place stops the run before the daily report is made, one in
// the daily report's place leaves the hourly report made and empty.
TEST(ReadOnlyPlaces, AReportNameThatIsADirectoryIsAPathFileAccessError) {
    {
        test::TempDir dir;
        dir.write("T.csv", csv);
        std::filesystem::create_directory(dir / "T.hly");
        expectStartUpError(runKova(dir.path(), "T"), "Path/File access error");
        EXPECT_TRUE(std::filesystem::is_directory(dir / "T.hly"));
        EXPECT_FALSE(dir.exists("T.dly"));
    }
    {
        test::TempDir dir;
        dir.write("T.csv", csv);
        dir.write("T.hly", "an earlier run's report\r\n");
        std::filesystem::create_directory(dir / "T.dly");
        expectStartUpError(runKova(dir.path(), "T"), "Path/File access error");
        EXPECT_EQ(dir.read("T.hly"), "");
        EXPECT_TRUE(std::filesystem::is_directory(dir / "T.dly"));
    }
}

}  // namespace
}  // namespace kova::faults
