/*
 * Checks the hourly and daily files that a TidyWriter leaves on disk, read back from a temporary
 * directory, and the error numbers it raises. Failures are real ones of the file system: a missing
 * directory, a directory where a file should be, a link to /dev/full and a limit on file size.
 * Rows are held in memory for a while, so the tests read the files after close, closeQuietly or
 * the destructor, except where they show what has not yet been written.
 */
#include "tidy/TidyWriter.h"

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "TidyRecords.h"
#include "support/ExpectRunError.h"
#include "support/FileSizeLimit.h"
#include "support/TempDir.h"

namespace kova {
namespace {

using test::TempDir;

const std::string hourlyHeader =
    "name,station,date,time,hour,doy,rs_wm2,t_c,u_ms,td_c,rn_wm2,g_wm2,h_wm2,le_wm2,eto_mm\n";
// The time column of a day holds a date alone, while that of an hour holds date and time.
const std::string dailyHeader =
    "name,date,time,doy,rs_mjm2,tx_c,tn_c,u2_ms,td_c,rn_mjm2,g_mjm2,h_mjm2,le_mjm2,eto_mm\n";

TEST(TidyWriter, WritesTheHeaderRowsThenOneRowPerLineEndedByLf) {
    TempDir dir;
    test::Hour midnight = test::noon;
    midnight.hr = 24.0f;
    {
        TidyWriter writer("site1", dir.file("site1-hourly.csv"), dir.file("site1-daily.csv"));
        writer.writeHour(test::recordOf(test::noon), "Nov 08, 2011");
        writer.writeHour(test::recordOf(midnight), "Nov 08, 2011");
        writer.writeDay(test::clearDay, "Nov 08, 2011", 312.0f);
        // The bytes 80h and E9h become Ç and Θ, and as the text is no date the time field stays
        // empty.
        writer.writeHour(test::recordOf(test::noon), "\x80t\xE9");
        writer.close();
    }
    const std::string noon = test::noonValues;
    // substr(2) drops the "13" of the sample, so 24 takes its place. The day number stays 195
    // because it comes from the record, not from the date text.
    EXPECT_EQ(dir.read("site1-hourly.csv"),
              hourlyHeader +
              "site1,1,\"Nov 08, 2011\",2011-11-08T13:00," + noon + "\n" +
              "site1,1,\"Nov 08, 2011\",2011-11-09T00:00,24" + noon.substr(2) + "\n" +
              "site1,1,\xC3\x87t\xCE\x98,," + noon + "\n");
    EXPECT_EQ(dir.read("site1-daily.csv"),
              dailyHeader + "site1,\"Nov 08, 2011\",2011-11-08,312," + test::clearDayValues + "\n");
}

TEST(TidyWriter, EmptiesExistingFilesAndAnEmptyRunHasItsHeadersOnly) {
    TempDir dir;
    // The temporary stream is closed at the end of its statement, so the old content is on disk
    // before the writer opens the file.
    std::ofstream(dir.file("a-hourly.csv")) << "a much longer content that was there before\n";
    std::ofstream(dir.file("a-daily.csv")) << "a much longer content that was there before\n";
    TidyWriter("a", dir.file("a-hourly.csv"), dir.file("a-daily.csv")).close();
    EXPECT_EQ(dir.read("a-hourly.csv"), hourlyHeader);
    EXPECT_EQ(dir.read("a-daily.csv"), dailyHeader);
}

TEST(TidyWriter, TheDestructorWritesOutWhatIsHeld) {
    TempDir dir;
    {
        // There is no call of close here: leaving the block is what writes the row out.
        TidyWriter writer("a", dir.file("a-hourly.csv"), dir.file("a-daily.csv"));
        writer.writeDay(test::clearDay, "7/14/2003", 195.0f);
    }
    EXPECT_EQ(dir.read("a-daily.csv"),
              dailyHeader + "a,7/14/2003,2003-07-14,195," + test::clearDayValues + "\n");
}

TEST(TidyWriter, OpenFailuresRaiseTheirNumbersTheHourlyFileFirst) {
    TempDir dir;
    // A directory under this name makes opening the daily file fail in the last of the three
    // cases.
    std::filesystem::create_directory(dir.file("a-daily.csv"));
    EXPECT_RUN_ERROR(TidyWriter("a", dir.file("missing/a-hourly.csv"), dir.file("b-daily.csv")),
                     ErrorNumber::PathNotFound);
    EXPECT_FALSE(dir.exists("b-daily.csv"));
    // The system itself would accept a star in a file name on Linux, so this error comes from a
    // check of the name.
    EXPECT_RUN_ERROR(TidyWriter("a", dir.file("a*-hourly.csv"), dir.file("b-daily.csv")),
                     ErrorNumber::BadFileName);
    EXPECT_RUN_ERROR(TidyWriter("a", dir.file("a-hourly.csv"), dir.file("a-daily.csv")),
                     ErrorNumber::PathFileAccessError);
    EXPECT_EQ(dir.read("a-hourly.csv"), "");  // created before the daily file failed
}

TEST(TidyWriter, AFullDiskIsError61AndCloseCanBeCalledAgainForTheRest) {
    TempDir dir;
    // /dev/full can be opened, but every write to it fails for lack of space, so the error shows
    // only when held text is written out.
    std::filesystem::create_symlink("/dev/full", dir.file("a-hourly.csv"));
    TidyWriter writer("a", dir.file("a-hourly.csv"), dir.file("a-daily.csv"));
    writer.writeDay(test::clearDay, "7/14/2003", 195.0f);
    EXPECT_RUN_ERROR(writer.close(), ErrorNumber::DiskFull);
    EXPECT_EQ(dir.read("a-daily.csv"), "");  // not yet closed
    // The hourly file is not tried again, so this call gets on to the daily file and writes its
    // held rows.
    writer.close();
    EXPECT_EQ(dir.read("a-daily.csv"),
              dailyHeader + "a,7/14/2003,2003-07-14,195," + test::clearDayValues + "\n");
    EXPECT_RUN_ERROR(writer.writeHour(test::recordOf(test::noon), "7/14/2003"),
                     ErrorNumber::DeviceIoError);
}

TEST(TidyWriter, CloseQuietlyClosesBothFilesWhateverFails) {
    TempDir dir;
    std::filesystem::create_symlink("/dev/full", dir.file("a-hourly.csv"));
    TidyWriter writer("a", dir.file("a-hourly.csv"), dir.file("a-daily.csv"));
    writer.closeQuietly();
    EXPECT_EQ(dir.read("a-daily.csv"), dailyHeader);
    writer.close();  // nothing left open
}

TEST(TidyWriter, RowsWrittenBeforeTheDiskFilledStayWhole) {
    TempDir dir;
    // The limit lies 1000 bytes past the size of one buffer, so the file takes more than a
    // bufferful before it is full.
    constexpr std::size_t room = ReportFile::bufferSize + 1000;
    std::string expected = hourlyHeader;
    {
        // Declared before the writer and so destroyed after it: the limit holds until the writer
        // is gone, and is lifted before the file is read back.
        const test::FileSizeLimit limit(room);
        TidyWriter writer("a", dir.file("a-hourly.csv"), dir.file("a-daily.csv"));
        // A second TidyRows with the same name builds the rows the file should hold.
        TidyRows rows("a");
        bool raised = false;
        for (int i = 0; i < 2000 && !raised; ++i) {
            test::Hour hour = test::noon;
            hour.hr = static_cast<float>(i % 24 + 1);
            hour.rs = static_cast<float>(i) * 0.37f;
            const HourRecord record = test::recordOf(hour);
            try {
                writer.writeHour(record, "Nov 08, 2011");
                // Reached only when writeHour did not raise, so the row that met the full disk is
                // not expected.
                expected += std::string(rows.hourRow(record, "Nov 08, 2011")) + "\n";
            } catch (const RunError& error) {
                raised = true;
                EXPECT_EQ(error.number(), ErrorNumber::DiskFull);
            }
        }
        EXPECT_TRUE(raised);
        writer.closeQuietly();
    }
    // The accepted rows must reach the limit, or the file would not have been cut at all and the
    // check below would prove nothing.
    ASSERT_GE(expected.size(), room);
    // The length of the whole rows that fit: with room for 10 bytes and the last newline at index
    // 7, it is 8; with a newline at index 9, all 10.
    const std::size_t whole = expected.rfind('\n', room - 1) + 1;
    EXPECT_EQ(dir.read("a-hourly.csv"), expected.substr(0, whole));
}

}  // namespace
}  // namespace kova
