// kova run writes no output over a weather file or over another output,
// whatever names them, and passes over its own products in a directory.
#include <gtest/gtest.h>

#include <filesystem>

#include "BatchSupport.h"

namespace kova::test {
namespace {

// Every collision is a usage error naming both files, with nothing touched.
TEST(OutputCollision, AnOutputThatIsAnInputOrAnotherOutputIsRefusedBeforeAnythingIsWritten) {
    struct Case {
        std::string name;
        std::vector<std::string> files;  // weather files made in the directory
        std::vector<std::string> arguments;
        std::string problem;             // the first line of standard error
    };
    const Case cases[] = {
        {"names apart only in the case of .csv", {"d/s.csv", "d/s.CSV"}, {"-j2", "d"},
         "kova run: d/s.hly (the hourly report of d/s.csv) is also d/s.hly (the hourly report of d/s.CSV)"},
        {"one base name twice into --out", {"a.csv", "sub/a.csv"}, {"--out", "o", "a.csv", "sub/a.csv"},
         "kova run: o/a.hly (the hourly report of sub/a.csv) is also o/a.hly (the hourly report of a.csv)"},
        {"a tidy file over a weather file of the run", {"a.csv", "a-hourly.csv"}, {"--tidy", "."},
         "kova run: ./a-hourly.csv (the hourly tidy file of ./a.csv) is also ./a-hourly.csv (a weather file)"},
        {"a tidy file over a weather file not run", {"a.csv", "a-daily.csv"}, {"--tidy", "a.csv"},
         "kova run: a-daily.csv (the daily tidy file of a.csv) is a weather file"},
        {"the summary over a weather file of the run", {"a.csv", "b.csv"}, {"--summary", "b.csv", "a.csv", "b.csv"},
         "kova run: b.csv (the summary) is also b.csv (a weather file)"},
        {"the summary over a weather file not run", {"a.csv", "b.csv"}, {"--summary", "b.csv", "a.csv"},
         "kova run: b.csv (the summary) is a weather file"},
        {"the summary through a linked directory", {"a.csv"}, {"--summary", "link/a.csv", "a.csv"},
         "kova run: link/a.csv (the summary) is also a.csv (a weather file)"},
        {"the page over a report", {"b.csv"}, {"--report", "b.hly", "b.csv"},
         "kova run: b.hly (the page) is also b.hly (the hourly report of b.csv)"},
        {"the page over the summary", {"a.csv"}, {"--summary", "s.csv", "--report", "./s.csv", "a.csv"},
         "kova run: ./s.csv (the page) is also s.csv (the summary)"},
        {"a chart over the page", {"a.csv"}, {"--plot", "--report", "o/a-daily.svg", "--out", "o", "a.csv"},
         "kova run: o/a-daily.svg (the page) is also o/a-daily.svg (the daily chart of a.csv)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        std::uint64_t seed = 1;
        for (const std::string& file : c.files) {
            std::filesystem::create_directories((dir / file).parent_path());
            dir.write(file, generatedStation(48, seed++));
        }
        std::filesystem::create_directory_symlink(".", dir / "link");
        expectUsageErrorTouchingNothing(dir.path(), c.arguments, c.problem);
    }
}

// The tidy files and a summary kept in the directory are kova's own: a second
// run over the directory runs the same stations, and gives the same files.
TEST(OutputCollision, ASecondRunOverADirectoryRunsTheSameStations) {
    TempDir dir;
    std::filesystem::create_directory(dir / "d");
    dir.write("d/a.csv", generatedStation(60, 1));
    dir.write("d/b.csv", generatedStation(30, 2));
    const std::vector<std::string> arguments = {"--quiet", "--tidy", "--check", "--summary", "d/summary.csv", "d"};
    const ProcessResult first = runBatch(dir.path(), arguments);
    ASSERT_EQ(first.exitStatus, 0) << first.standardError;
    const auto afterFirst = treeOf(dir.path());
    const ProcessResult second = runBatch(dir.path(), arguments);
    EXPECT_EQ(second.exitStatus, 0) << second.standardError;
    EXPECT_EQ(second.standardOutput, first.standardOutput);
    EXPECT_EQ(treeOf(dir.path()), afterFirst);
    EXPECT_FALSE(dir.exists("d/a-daily.hly"));
}

// A report's name under --out that is a symbolic link is replaced by the
// report: the file it led to is not touched.
TEST(OutputCollision, AReportNameThatIsASymbolicLinkIsReplacedNotFollowed) {
    TempDir dir;
    std::filesystem::create_directory(dir / "o");
    dir.write("secret", "kept");
    dir.write("a.csv", generatedStation(48, 1));
    std::filesystem::create_symlink("../secret", dir / "o/a.hly");
    const ProcessResult result = runBatch(dir.path(), {"--quiet", "--out", "o", "a.csv"});
    EXPECT_EQ(result.exitStatus, 0) << result.standardError;
    EXPECT_EQ(dir.read("secret"), "kept");
    EXPECT_FALSE(std::filesystem::is_symlink(dir / "o/a.hly"));
    Reports expected = interactiveReports("a", generatedStation(48, 1));
    expected.exitStatus = -1;
    EXPECT_EQ(reportsIn(dir / "o", "a"), expected);
}

}  // namespace
}  // namespace kova::test
