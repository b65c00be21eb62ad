/*
 * Checks a listing at three levels: the padded field for one name, the wildcard match that selects
 * names, and the complete listing a Console writes to a memory file or to its screen. The tests of
 * complete listings run inside a fresh temporary directory, which they fill and then list from
 * within. A directory yields its entries in no fixed order, so expected text is built by reading
 * the same directory again and joining listingField results. That makes listingField the reference
 * for the later tests, and its own table pins down its exact text.
 */
#include "app/FileListing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "MemoryFile.h"
#include "ScreenText.h"
#include "app/Console.h"
#include "support/ExpectRunError.h"

namespace kova {
namespace {

using testing::MemoryFile;
using testing::rowOf;

// A name that splits into at most 8 characters, a dot and at most 3 more is padded in both parts,
// so "A.CSV" becomes 8 + 4 = 12 columns. Six more hold "<DIR> " or blanks, which gives 18. Other
// names stay in one piece: "data.json" has a four-letter ending and is only padded at its end. A
// name longer than 12 takes whole further columns of 18, leaving room for 12, 30 or 48 characters,
// so 30 characters still fit in 36 columns and 31 need 54.
TEST(ListingField, ShortNamesLongNamesAndDirectories) {
    struct Case {
        const char* name;
        bool directory;
        std::string field;
    };
    const Case cases[] = {
        {"NORTHFRM.CSV", false, "NORTHFRM.CSV      "},
        {"A.CSV", false, "A       .CSV      "},
        {"YEARS.CSV", true, "YEARS   .CSV<DIR> "},
        {"README", false, "README            "},
        {"a.", false, "a       .         "},
        {"abcdefghijkl", false, "abcdefghijkl      "},
        {"data.json", false, "data.json         "},
        {"northfarm.csv", false, "northfarm.csv" + std::string(17, ' ') + "      "},
        {"north-farm-2003.csv", true, "north-farm-2003.csv" + std::string(11, ' ') + "<DIR> "},
        {"a-name-of-exactly-thirty-chars", false, "a-name-of-exactly-thirty-chars      "},
        {"a-name-of-exactly-thirty-one-ch", false, "a-name-of-exactly-thirty-one-ch" + std::string(17, ' ') + "      "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(listingField(c.name, c.directory), c.field) << c.name;
        // Widths in multiples of 18 keep the columns aligned whatever mix of names a row holds.
        EXPECT_EQ(listingField(c.name, c.directory).size() % 18, 0u) << c.name;
    }
}

// The pattern has to cover the whole name, so "north.csv.bak" fails although it contains ".csv",
// and "csv" fails because the dot must be there. A question mark stands for exactly one character.
TEST(MatchesPattern, WildcardsWithoutRegardToLetterCase) {
    struct Case {
        const char* name;
        const char* pattern;
        bool matches;
    };
    // "abcabd" against "*abd" needs a second try: the star first stops before "ab", meets c where
    // d is wanted, and must then take in "abc" as well.
    const Case cases[] = {
        {"north.csv", "*.csv", true},      {"NORTH.CSV", "*.csv", true},   {"North.Csv", "*.CSV", true},
        {"a.b.csv", "*.csv", true},        {"north.csv.bak", "*.csv", false}, {"north.csvx", "*.csv", false},
        {"csv", "*.csv", false},           {"n1.csv", "n?.csv", true},     {"n12.csv", "n?.csv", false},
        {"anything", "*", true},           {"abcabd", "*abd", true},       {"north.csv", "north.csv", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(matchesPattern(c.name, c.pattern), c.matches) << c.name << " " << c.pattern;
    }
}

// " <digits> Bytes free", the free-space line.
bool isFreeSpaceLine(std::string_view line) {
    constexpr std::string_view tail = " Bytes free";
    // The tail has 11 characters, so a valid line has at least 13: the blank, one digit and the
    // tail. Without the length test a line with no digits would pass, since a search through an
    // empty view also finds nothing wrong.
    if (line.size() <= tail.size() + 1 || line.front() != ' ' || !line.ends_with(tail)) return false;
    // For " 512 Bytes free", 15 characters long, this takes 15 - 1 - 11 = 3 characters from index
    // 1.
    const std::string_view digits = line.substr(1, line.size() - 1 - tail.size());
    return digits.find_first_not_of("0123456789") == std::string_view::npos;
}

// A fresh current directory for one test.
class FileListingTest : public ::testing::Test {
protected:
    // The current directory belongs to the whole process, so the old one is saved before anything
    // changes.
    void SetUp() override {
        previous_ = std::filesystem::current_path();
        std::string pattern = (std::filesystem::temp_directory_path() / "kova-listing-XXXXXX").string();
        // mkdtemp replaces the six X's in place, so `pattern` holds the real path only after this
        // call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        directory_ = pattern;
        std::filesystem::current_path(directory_);
    }
    // Leaves the directory before deleting it, so that the process never stands in a directory
    // that is gone.
    void TearDown() override {
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(directory_);
    }

    // Creates an empty file by relative name, so it depends on SetUp having changed directory. A
    // failed ASSERT leaves this helper only; the calling test goes on.
    void makeFile(const std::string& name) {
        const int fd = open(name.c_str(), O_CREAT | O_WRONLY, 0644);
        ASSERT_GE(fd, 0) << name;
        close(fd);
    }
    void makeDirectory(const std::string& name) { ASSERT_EQ(mkdir(name.c_str(), 0755), 0) << name; }

    // The names the directory yields, in its own order, of those `wanted`.
    std::vector<std::string> directoryOrder(const std::set<std::string>& wanted) {
        std::vector<std::string> names;
        DIR* dir = opendir(".");
        while (const dirent* entry = readdir(dir)) {
            // The set also filters out "." and "..". A wanted name that the directory lacks is
            // simply absent from the result. The order matches the listing's only while the
            // directory stays unchanged between the two readings.
            if (wanted.count(entry->d_name) != 0) names.push_back(entry->d_name);
        }
        closedir(dir);
        return names;
    }

    // The listing as plain output, and its free-space line checked apart.
    std::string plainListing(const std::string& pattern = "*.csv") {
        MemoryFile in;
        MemoryFile out;
        {
            // The inner scope ends the console before the output is read, so anything it writes
            // while closing is included.
            Console console(ConsoleSetup{in.fd(), out.fd(), false, false});
            console.listFiles(pattern);
        }
        std::string all = out.contents();
        EXPECT_TRUE(all.ends_with("\r\n")) << all;
        // The closing CR LF starts at size - 2, so searching back from size - 3 finds the line end
        // before it. With "P\r\n 5 Bytes free\r\n", 18 characters, the search starts at 15 and
        // finds 1; the last line then starts at 3 and is 18 - 2 - 3 = 13 long.
        const std::size_t start = all.rfind("\r\n", all.size() - 3);
        const std::size_t at = start == std::string::npos ? 0 : start + 2;
        // The amount of free space differs between machines and moments, so only the form of the
        // line is tested. It is then cut off, and callers can compare the rest exactly.
        EXPECT_TRUE(isFreeSpaceLine(std::string_view(all).substr(at, all.size() - 2 - at))) << all;
        all.erase(at);
        return all;
    }

    std::string pathLine() const { return directory_.string() + "\r\n"; }

    std::filesystem::path previous_;
    std::filesystem::path directory_;
};

TEST_F(FileListingTest, OneFile) {
    makeFile("NORTHFRM.CSV");
    EXPECT_EQ(plainListing(), pathLine() + "NORTHFRM.CSV      \r\n");
}

// Four fields of 18 fill the 72 columns and end their line at once. The line end that closes the
// list then has nothing before it, hence the empty line.
TEST_F(FileListingTest, ExactlyFourFilesEndWithAnEmptyLine) {
    const std::set<std::string> names = {"A.CSV", "B.CSV", "C.CSV", "D.CSV"};
    for (const auto& name : names) makeFile(name);
    std::string line;
    for (const auto& name : directoryOrder(names)) line += listingField(name, false);
    EXPECT_EQ(line.size(), 72u);
    EXPECT_EQ(plainListing(), pathLine() + line + "\r\n\r\n");
}

TEST_F(FileListingTest, AFifthFileGoesOnASecondLine) {
    const std::set<std::string> names = {"a1.csv", "a2.csv", "a3.csv", "a4.csv", "a5.csv"};
    for (const auto& name : names) makeFile(name);
    const auto order = directoryOrder(names);
    std::string lines;
    for (std::size_t i = 0; i < order.size(); ++i) {
        lines += listingField(order[i], false);
        // The break comes after the fourth field, index 3. The fifth leaves its line part full, so
        // one line end closes the list.
        if (i == 3) lines += "\r\n";
    }
    EXPECT_EQ(plainListing(), pathLine() + lines + "\r\n");
}

// A leading dot hides an entry even when the pattern matches. The pipe matches too, but is neither
// a file nor a directory. A link counts as what it points to, so link.csv is listed as a file and
// the dangling one is left out.
TEST_F(FileListingTest, ShowsMatchingDirectoriesAndUpperCaseNamesButNoHiddenOrOtherEntries) {
    makeDirectory("YEARS.CSV");
    makeFile("NORTH.CSV");
    makeFile(".hidden.csv");
    makeDirectory(".cache.csv");
    makeFile("notes.txt");
    makeFile("north.csv.bak");
    ASSERT_EQ(mkfifo("pipe.csv", 0644), 0);
    ASSERT_EQ(symlink("NORTH.CSV", "link.csv"), 0);
    ASSERT_EQ(symlink("missing", "dangling.csv"), 0);
    std::string line;
    for (const auto& name : directoryOrder({"YEARS.CSV", "NORTH.CSV", "link.csv"})) {
        line += listingField(name, name == "YEARS.CSV");
    }
    // Makes sure the expected text itself holds the directory, so the comparison below really
    // covers the marker.
    EXPECT_NE(line.find("YEARS   .CSV<DIR> "), std::string::npos);
    EXPECT_EQ(plainListing(), pathLine() + line + "\r\n");
}

TEST_F(FileListingTest, ALongNameThatDoesNotFitStartsTheNextLine) {
    const std::set<std::string> shortNames = {"a.csv", "b.csv", "c.csv"};
    for (const auto& name : shortNames) makeFile(name);
    makeFile("north-farm-2003-hourly.csv");
    const std::string longField = listingField("north-farm-2003-hourly.csv", false);
    // The 26-character name needs two columns, 36 wide. With three short fields of 18 that makes
    // 90, more than one row of 72 in any order.
    ASSERT_EQ(longField.size(), 36u);

    // Whatever the order, no line is longer than 72 characters and every
    // field stays whole on its line.
    const std::string listing = plainListing();
    std::vector<std::string> lines;
    for (std::size_t at = 0, end; (end = listing.find("\r\n", at)) != std::string::npos; at = end + 2) {
        lines.push_back(listing.substr(at, end - at));
    }
    // The path line and at least two lines of fields.
    ASSERT_GE(lines.size(), 3u);
    std::string fields;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        EXPECT_LE(lines[i].size(), 72u) << lines[i];
        EXPECT_EQ(lines[i].size() % 18, 0u) << lines[i];
        // Joining the lines without their breaks allows a comparison that holds wherever the
        // breaks fell, and still shows a lost, repeated or reordered field.
        fields += lines[i];
    }
    std::string expected;
    for (const auto& name : directoryOrder({"a.csv", "b.csv", "c.csv", "north-farm-2003-hourly.csv"})) {
        expected += listingField(name, false);
    }
    EXPECT_EQ(fields, expected);
}

// The path line is written before the search comes up empty, so it stays in the output although
// listFiles fails. No free-space line follows.
TEST_F(FileListingTest, NothingMatchingIsError53AfterThePathLine) {
    makeFile("notes.txt");
    MemoryFile in;
    MemoryFile out;
    {
        Console console(ConsoleSetup{in.fd(), out.fd(), false, false});
        EXPECT_RUN_ERROR(console.listFiles("*.csv"), ErrorNumber::FileNotFound);
    }
    EXPECT_EQ(out.contents(), pathLine());
}

TEST_F(FileListingTest, OnTheScreenFourFieldsShareARow) {
    const std::set<std::string> names = {"s1.csv", "s2.csv", "s3.csv", "s4.csv", "s5.csv"};
    for (const auto& name : names) makeFile(name);
    const auto order = directoryOrder(names);
    MemoryFile in;
    MemoryFile out;
    // This console stays alive to the end of the test, because `screen` refers into it.
    Console console(ConsoleSetup{in.fd(), out.fd(), false, true});
    console.clearScreen();
    console.listFiles("*.CSV");
    const Screen& screen = console.screen();
    EXPECT_EQ(rowOf(screen, 1), directory_.string());
    std::string first;
    for (std::size_t i = 0; i < 4; ++i) first += listingField(order[i], false);
    // Screen rows are compared without trailing blanks, so the padding of the last field has to
    // go.
    first.erase(first.find_last_not_of(' ') + 1);
    EXPECT_EQ(rowOf(screen, 2), first);
    std::string second = listingField(order[4], false);
    second.erase(second.find_last_not_of(' ') + 1);
    EXPECT_EQ(rowOf(screen, 3), second);
    EXPECT_TRUE(isFreeSpaceLine(rowOf(screen, 4))) << rowOf(screen, 4);
    // The path takes row 1, the fields rows 2 and 3 and the free space row 4, which leaves the
    // cursor on row 5.
    EXPECT_EQ(screen.cursorRow(), 5);
}

}  // namespace
}  // namespace kova
