/*
 * Drives a report file through real files in a temporary directory and compares the bytes on disk.
 * Lines collect in a buffer and reach the file when it fills, at close or in the destructor, so a
 * test closes the report, or ends its scope, before reading its lines back. Failures surface as
 * numbered run errors, raised on opening, on writing a line or on close, and a full disk also
 * leaves the report closed.
 */
#include "report/ReportFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "support/ExpectRunError.h"
#include "support/FileSizeLimit.h"
#include "support/TempDir.h"

namespace kova {
namespace {

using test::FileSizeLimit;
using test::TempDir;

TEST(ReportFile, WritesEachLineAsGivenWithCrLfAndNothingAfter) {
    TempDir dir;
    const std::string name = dir.file("site1.hly");
    ReportFile file(name);
    file.writeLine(" site1,  40.25");
    file.writeLine("");
    // The literal is split after \xB0 because a hex escape takes in the hex digits that follow it,
    // and C is one.
    file.writeLine("8-bit \xB0" "C\tand trailing blanks   ");
    file.close();
    EXPECT_EQ(test::readFile(name), " site1,  40.25\r\n\r\n8-bit \xB0" "C\tand trailing blanks   \r\n");
    EXPECT_FALSE(file.isOpen());
}

TEST(ReportFile, LinesEndInLfAloneWhenAsked) {
    TempDir dir;
    const std::string name = dir.file("site1-hourly.csv");
    ReportFile file(name, LineEnd::Lf);
    file.writeLine("a,b");
    // Line breaks inside the text pass through unchanged. The CR LF at the end of the file is the
    // text's own \r followed by the added LF.
    file.writeLine("\"two\nlines\",c\r");
    file.close();
    EXPECT_EQ(test::readFile(name), "a,b\n\"two\nlines\",c\r\n");
}

TEST(ReportFile, ALineLongerThanTheBufferIsNeverCut) {
    TempDir dir;
    const std::string name = dir.file("long.hly");
    std::string line;
    for (std::size_t i = 0; line.size() < 3 * ReportFile::bufferSize + 17; ++i) {
        line.push_back(static_cast<char>('a' + i % 26));
    }
    {
        ReportFile file(name);
        file.writeLine("first");
        file.writeLine(line);
        file.writeLine("last");
        file.close();
    }
    EXPECT_EQ(test::readFile(name), "first\r\n" + line + "\r\nlast\r\n");
}

TEST(ReportFile, EmptiesAnExistingFileAndCreatesWithMode0666BeforeTheUmask) {
    TempDir dir;
    const std::string name = dir.file("existing.dly");
    std::ofstream(name) << "a much longer content that was there before\n";
    ReportFile(name).close();
    EXPECT_EQ(test::readFile(name), "");

    // The umask belongs to the whole process, so it is set for one open and put back at once. Mode
    // 0666 without the bits of 022 is 0644.
    const mode_t previous = ::umask(022);
    ReportFile(dir.file("new.dly")).close();
    ::umask(previous);
    struct stat info {};
    ASSERT_EQ(::stat(dir.file("new.dly").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644u);
}

TEST(ReportFile, TheDestructorWritesOutWhatIsHeld) {
    TempDir dir;
    const std::string name = dir.file("held.hly");
    {
        ReportFile file(name);
        file.writeLine("held");
        EXPECT_EQ(test::readFile(name), "");  // still in the buffer
    }
    EXPECT_EQ(test::readFile(name), "held\r\n");
}

TEST(ReportFile, ClosingTwiceDoesNothingAndWritingAfterCloseIsAnError) {
    TempDir dir;
    ReportFile file(dir.file("twice.hly"));
    file.close();
    file.close();
    EXPECT_RUN_ERROR(file.writeLine("late"), ErrorNumber::DeviceIoError);
}

TEST(ReportFile, OpenFailuresRaiseTheirNumbers) {
    TempDir dir;
    std::filesystem::create_directory(dir.file("site1.hly"));
    EXPECT_RUN_ERROR(ReportFile(dir.file("site1.hly")), ErrorNumber::PathFileAccessError);
    EXPECT_RUN_ERROR(ReportFile(dir.file("missing/site1.hly")), ErrorNumber::PathNotFound);
    // Linux itself allows these characters in a file name. The report refuses them, and the check
    // below shows that no file was created on the way.
    EXPECT_RUN_ERROR(ReportFile(dir.file("si*e1.hly")), ErrorNumber::BadFileName);
    EXPECT_RUN_ERROR(ReportFile(dir.file("si?e1.hly")), ErrorNumber::BadFileName);
    EXPECT_RUN_ERROR(ReportFile(dir.file("si\x01te1.hly")), ErrorNumber::BadFileName);
    EXPECT_FALSE(std::filesystem::exists(dir.file("si*e1.hly")));
}

TEST(ReportFile, AReadOnlyExistingFileCannotBeOpened) {
    if (::geteuid() == 0) GTEST_SKIP() << "root may write a read-only file";
    TempDir dir;
    const std::string name = dir.file("site1.dly");
    std::ofstream(name) << "kept\r\n";
    ASSERT_EQ(::chmod(name.c_str(), 0444), 0);
    // Braces, because ReportFile(name) as a statement of its own would declare a variable called
    // name.
    EXPECT_RUN_ERROR(ReportFile{name}, ErrorNumber::PathFileAccessError);
    EXPECT_EQ(test::readFile(name), "kept\r\n");
}

TEST(ReportFile, AFullDiskIsError61AtCloseAndClosesTheReport) {
    TempDir dir;
    const std::string name = dir.file("full.hly");
    // /dev/full can be opened but fails a write with no space left, so the error appears when held
    // bytes are written out and not at writeLine.
    std::filesystem::create_symlink("/dev/full", name);
    ReportFile file(name);
    file.writeLine("held in the buffer");
    EXPECT_RUN_ERROR(file.close(), ErrorNumber::DiskFull);
    EXPECT_FALSE(file.isOpen());
    file.close();  // nothing left to write out
}

TEST(ReportFile, AFullDiskIsError61WhenTheBufferFills) {
    TempDir dir;
    const std::string name = dir.file("full.hly");
    std::filesystem::create_symlink("/dev/full", name);
    ReportFile file(name);
    const std::string line(86, 'x');
    bool raised = false;
    // A line takes 86 + 2 = 88 bytes with its CR LF. Inside the loop body written counts the
    // earlier lines alone, so written + 88 in the handler includes the line that failed.
    for (std::size_t written = 0; written <= ReportFile::bufferSize && !raised; written += 88) {
        try {
            file.writeLine(line);
        } catch (const RunError& error) {
            raised = true;
            EXPECT_EQ(error.number(), ErrorNumber::DiskFull);
            // The buffer filled at its last byte: within the last line.
            EXPECT_GT(written + 88, ReportFile::bufferSize);
        }
    }
    EXPECT_TRUE(raised);
    EXPECT_FALSE(file.isOpen());
}

TEST(ReportFile, LinesWrittenBeforeTheDiskFilledStay) {
    TempDir dir;
    const std::string name = dir.file("limited.hly");
    // Room for one full buffer and 1000 bytes more, so that output is cut off after a good part
    // has already been stored.
    constexpr std::size_t room = ReportFile::bufferSize + 1000;
    std::string expected;
    {
        const FileSizeLimit limit(room);
        ReportFile file(name);
        bool raised = false;
        for (int i = 0; i < 2000 && !raised; ++i) {
            const std::string line = "line " + std::to_string(i) + std::string(80, '.');
            try {
                file.writeLine(line);
                expected += line + "\r\n";
            } catch (const RunError& error) {
                raised = true;
                EXPECT_EQ(error.number(), ErrorNumber::DiskFull);
            }
        }
        EXPECT_TRUE(raised);
        EXPECT_FALSE(file.isOpen());
    }
    ASSERT_GE(expected.size(), room);
    // The line cut by the limit is taken back out: the file ends with the
    // last line that was stored whole.
    const std::size_t whole = expected.rfind("\r\n", room - 2) + 2;
    EXPECT_EQ(test::readFile(name), expected.substr(0, whole));
}

}  // namespace
}  // namespace kova
