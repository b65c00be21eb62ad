/*
 * Puts small files on disk and reads them back through InputFile, FieldScanner and WeatherReader,
 * which are stacked so that the reader pulls fields from the scanner and the scanner pulls bytes
 * from the file. The fixture gives a test a fresh temporary directory and removes it afterwards,
 * so tests share no files. Error cases expect a specific ErrorNumber, either from the constructor
 * or from a later read. The final test needs no fixture and follows a bundled station file in its
 * fixed order: site header, heading line, then hour records.
 */
#include "input/InputFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "input/FieldScanner.h"
#include "input/WeatherReader.h"
#include "support/ExpectRunError.h"

namespace kova {
namespace {

class InputFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X characters in place, so the template has to be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/kova-input-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        directory_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(directory_); }

    std::string write(const std::string& name, const std::string& content) {
        const std::string path = directory_ + "/" + name;
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before its path is handed out. Binary mode keeps CR LF pairs byte for byte.
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }

    std::string directory_;
};

TEST_F(InputFileTest, HandsTheFileToTheScannerAndReportsItsEnd) {
    // More than one refill of the scanner's buffer.
    std::string content;
    while (content.size() < 3 * FieldScanner::bufferSize) content += "1,7/15/2003,13,196,842,29.6,3.1,9.4\r\n";
    // The last line has no line end, yet must still be delivered. The loop below adds CR LF after
    // it too, hence the extra pair in the expected text.
    content += "end";
    InputFile file(write("north.csv", content));
    FieldScanner scanner(file);
    std::string read;
    while (!scanner.atEnd()) {
        read += scanner.readLine();
        read += "\r\n";
    }
    EXPECT_EQ(read, content + "\r\n");
    EXPECT_TRUE(file.isOpen());
    char byte = 0;
    EXPECT_EQ(file.read(&byte, 1), 0u);
}

// A missing file and a missing directory both make open fail with ENOENT, yet they must raise
// different errors here. A directory can be opened read-only on Linux, but its construction must
// still fail.
TEST_F(InputFileTest, OpeningFailuresRaiseTheFileErrors) {
    write("plain.csv", "x");
    std::filesystem::create_directory(directory_ + "/folder.csv");
    EXPECT_RUN_ERROR(InputFile(directory_ + "/missing.csv"), ErrorNumber::FileNotFound);
    EXPECT_RUN_ERROR(InputFile(directory_ + "/no*rth.csv"), ErrorNumber::BadFileName);
    EXPECT_RUN_ERROR(InputFile(directory_ + "/north?.csv"), ErrorNumber::BadFileName);
    EXPECT_RUN_ERROR(InputFile(directory_ + "/folder.csv"), ErrorNumber::PathFileAccessError);
    EXPECT_RUN_ERROR(InputFile(directory_ + "/plain.csv/north.csv"), ErrorNumber::PathNotFound);
    EXPECT_RUN_ERROR(InputFile(directory_ + "/nowhere/north.csv"), ErrorNumber::PathNotFound);
    EXPECT_RUN_ERROR(InputFile(""), ErrorNumber::FileNotFound);
}

TEST_F(InputFileTest, AFailingReadRaisesTheReadError) {
    // Offset 0 of a process's own memory is never mapped: the read fails with EIO.
    InputFile memory("/proc/self/mem");
    char buffer[16];
    EXPECT_RUN_ERROR((void)memory.read(buffer, sizeof buffer), ErrorNumber::DiskMediaError);
}

TEST_F(InputFileTest, ClosingAndMovingLeaveOneOwnerOfTheFile) {
    InputFile first(write("north.csv", "abc"));
    InputFile second(std::move(first));
    EXPECT_FALSE(first.isOpen());
    EXPECT_TRUE(second.isOpen());
    char buffer[8];
    // A moved-from or closed file reads as empty instead of raising an error, and closing twice is
    // allowed.
    EXPECT_EQ(first.read(buffer, sizeof buffer), 0u);
    EXPECT_EQ(second.read(buffer, sizeof buffer), 3u);
    second.close();
    EXPECT_FALSE(second.isOpen());
    EXPECT_EQ(second.read(buffer, sizeof buffer), 0u);
    second.close();
}

// The bundled example station: a week of hours, every one read in step.
TEST(ExampleStation, ReadsAWeekOfHoursToTheDataEnd) {
    InputFile file(KOVA_EXAMPLES_DIR "/northfarm.csv");
    FieldScanner scanner(file);
    WeatherReader reader(scanner);
    SiteParams site;
    reader.readSiteHeader(site);
    EXPECT_EQ(site.latitude, 42.55f);
    EXPECT_EQ(site.longitude, 114.35f);
    EXPECT_EQ(site.elevation, 1195.0f);
    EXPECT_EQ(site.standardMeridian, 105.0f);
    reader.skipHeadingLine();
    HourRecord record;
    std::string dateText;
    int records = 0;
    int closedDays = 0;
    while (!reader.atEndOfData()) {
        reader.readHourRecord(record, dateText);
        ++records;
        // Hours run from 1 to 24, not from 0: record 24 gives 23 % 24 + 1 = 24, and record 25
        // starts again at 1.
        EXPECT_EQ(record[HourRecord::Hr], static_cast<float>((records - 1) % 24 + 1)) << "record " << records;
        if (record[HourRecord::Hr] == 24.0f) ++closedDays;
        if (records == 1) {
            EXPECT_EQ(dateText, "  7/14/2003");
            // 14 July is day 181 + 14 = 195 in a year without a leap day. The date text keeps its
            // leading blanks.
            EXPECT_EQ(record[HourRecord::Doy], 195.0f);
        }
    }
    EXPECT_EQ(records, 168);
    EXPECT_EQ(closedDays, 7);
    EXPECT_EQ(dateText, "  7/20/2003");
    EXPECT_EQ(scanner.lineEnds(), FieldScanner::LineEnds::CarriageReturn);
}

}  // namespace
}  // namespace kova
