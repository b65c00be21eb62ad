/*
 * Runs the report writer against a screen that records its lines and two real report files, then
 * compares text and bytes. Hour lines go to the screen and the hourly file, day lines to the
 * screen under a heading and to the daily file. Fixed cases and a stored whole run pin exact
 * columns, and a long random run is compared with lines assembled column by column from exact
 * decimal digits. Reading a file's bytes closes it, so that comes after the last write.
 */
#include "report/ReportWriter.h"

#include <optional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/TempDir.h"
#include "report/Headings.h"
#include "report/NumberText.h"
#include "report/PictureFormatter.h"

namespace kova {
namespace {

using test::TempDir;

class RecordedScreen : public ScreenLines {
public:
    void writeLine(std::string_view text) override { lines.emplace_back(text); }
    std::vector<std::string> lines;
};

// Filled by position in the order of the report columns, with the date left out.
struct Hour {
    float sta, hr, doy, rs, t, u, td, rn, g, h, le, eto;
};

HourRecord recordOf(const Hour& hour) {
    HourRecord r;
    using S = HourRecord::Slot;
    r[S::Sta] = hour.sta;
    // The date column is printed from the text handed to writeHourLines, so this value does not
    // show up in the expected lines.
    r[S::CalDate] = 7.0f;
    r[S::Hr] = hour.hr;
    r[S::Doy] = hour.doy;
    r[S::Rs] = hour.rs;
    r[S::T] = hour.t;
    r[S::U] = hour.u;
    r[S::Td] = hour.td;
    r[S::Rn] = hour.rn;
    r[S::G] = hour.g;
    r[S::H] = hour.h;
    r[S::Le] = hour.le;
    r[S::Eto] = hour.eto;
    return r;
}

// The writer over a screen that records its lines and two real report files.
class ReportWriterTest : public ::testing::Test {
protected:
    // Closes both files and gives their bytes.
    std::string hourlyBytes() {
        // Lines may sit in the buffer until the close. Writing another hour after this call would
        // raise an error.
        hourly.close();
        return test::readFile(dir.file("site1.hly"));
    }
    std::string dailyBytes() {
        daily.close();
        return test::readFile(dir.file("site1.dly"));
    }

    // Members are built in this order: the file names come from dir, and the writer takes the
    // screen and both files. Moving one above what it uses would hand it an object not yet built.
    TempDir dir;
    RecordedScreen screen;
    ReportFile hourly{dir.file("site1.hly")};
    ReportFile daily{dir.file("site1.dly")};
    ReportWriter writer{screen, hourly, daily};
};

TEST_F(ReportWriterTest, FileHeadingsAloneAreTheWholeReportOfAnEmptyRun) {
    writer.writeFileHeadings(" site1,  40.25,  105.5,  1500,  105");
    EXPECT_EQ(hourlyBytes(),
              " site1,  40.25,  105.5,  1500,  105\r\n"
              " Sta,   CalDate,  Hr, DOY,   Rs,     T,     U,    Td,    Rn,     G,     H,    LE,   ETo\r\n");
    EXPECT_EQ(dailyBytes(),
              " site1,  40.25,  105.5,  1500,  105\r\n"
              "    CalDate, DOY,    Rs,    Tx,    Tn,    U2,    Td,    Rn,     G,     H,    LE,   ETo\r\n");
    EXPECT_TRUE(screen.lines.empty());
}

struct HourCase {
    const char* note;
    Hour hour;
    const char* dateText;
    const char* screenLine;
    const char* fileLine;
};

// A value can overflow on the screen and still fit in the file, whose column is one position
// wider. For H = -150.3, ###.# gives the 7 characters %-150.3 and stretches the line from 77 to
// 79, while ####.# holds the number exactly.
TEST_F(ReportWriterTest, EachHourGivesItsScreenLineThenItsFileLine) {
    const HourCase cases[] = {
        {"afternoon",
         {2, 13, 182, 680, 38, 3.3f, 13.8f, 445.723f, 44.5723f, -86.4484f, 487.599f, 0.727976f},
         "   7/1/2003",
         "   2,   7/1/2003, 13,182, 680, 38.0,  3.3, 13.8,445.7, 44.6,-86.4,487.6, 0.73",
         "   2,   7/1/2003,  13, 182,  680,  38.0,   3.3,  13.8, 445.7,  44.6, -86.4, 487.6,  0.73"},
        {"night",
         {2, 1, 182, 0, 15, 2, 8, -76.1776f, -38.0888f, -45.6045f, 7.51569f, 0.0109737f},
         "   7/1/2003",
         "   2,   7/1/2003,  1,182,   0, 15.0,  2.0,  8.0,-76.2,-38.1,-45.6,  7.5, 0.01",
         "   2,   7/1/2003,   1, 182,    0,  15.0,   2.0,   8.0, -76.2, -38.1, -45.6,   7.5,  0.01"},
        {"H overflows its screen column: a 79-character screen line",
         {2, 14, 182, 1050, 41.2f, 6.5f, -2.4f, 640.2f, 64, -150.3f, 726.1f, 1.07f},
         "   7/1/2003",
         "   2,   7/1/2003, 14,182,1050, 41.2,  6.5, -2.4,640.2, 64.0,%-150.3,726.1, 1.07",
         "   2,   7/1/2003,  14, 182, 1050,  41.2,   6.5,  -2.4, 640.2,  64.0,-150.3, 726.1,  1.07"},
        {"a small negative ETo keeps its sign",
         {2, 3, 182, 0, 15, 2, 8, -76.1776f, -38.0888f, -45.6045f, 7.51569f, -0.003f},
         "   7/1/2003",
         "   2,   7/1/2003,  3,182,   0, 15.0,  2.0,  8.0,-76.2,-38.1,-45.6,  7.5,-0.00",
         "   2,   7/1/2003,   3, 182,    0,  15.0,   2.0,   8.0, -76.2, -38.1, -45.6,   7.5, -0.00"},
        {"a short date text is padded on the right",
         {2, 3, 182, 0, 15, 2, 8, -76.1776f, -38.0888f, -45.6045f, 7.51569f, 0.0109737f},
         "     1/5",
         "   2,     1/5   ,  3,182,   0, 15.0,  2.0,  8.0,-76.2,-38.1,-45.6,  7.5, 0.01",
         "   2,     1/5   ,   3, 182,    0,  15.0,   2.0,   8.0, -76.2, -38.1, -45.6,   7.5,  0.01"},
    };
    std::string expectedFile;
    std::vector<std::string> expectedScreen;
    for (const HourCase& c : cases) {
        SCOPED_TRACE(c.note);
        // The screen is compared hour by hour, while the file lines add up for one comparison
        // after closing.
        screen.lines.clear();
        writer.writeHourLines(recordOf(c.hour), c.dateText);
        ASSERT_EQ(screen.lines.size(), 1u);
        EXPECT_EQ(screen.lines[0], c.screenLine);
        expectedFile += std::string(c.fileLine) + "\r\n";
    }
    EXPECT_EQ(hourlyBytes(), expectedFile);
    EXPECT_EQ(dailyBytes(), "");
}

TEST_F(ReportWriterTest, AClosedDayGivesTheScreenHeadingItsScreenLineAndItsFileLine) {
    // Given by position: Rs, Tx, Tn, U2, Td, Rn, G, H, LE and ETo, as in the headings.
    const DaySummary day{25.3f, 38.2f, 18.5f, 2.1f, 12.3f, 15.6f, -0.4f, 3.1f, 12.4f, 6.8f};
    writer.writeDayLines(day, "   7/1/2003", 182.0f);
    // The day's date column is 10 wide on the screen, which cuts the 11-character date to 7/1/200,
    // and 12 wide in the file, which adds a blank. Hour lines use 11 in both places.
    const std::vector<std::string> expectedScreen = {
        "  CalDate,DOY,   Rs,   Tx,   Tn,   U2,   Td,   Rn,    G,    H,   LE,  ETo",
        "   7/1/200,182, 25.3, 38.2, 18.5,  2.1, 12.3, 15.6, -0.4,  3.1, 12.4,  6.8",
    };
    EXPECT_EQ(screen.lines, expectedScreen);
    EXPECT_EQ(dailyBytes(),
              "   7/1/2003 , 182,  25.3,  38.2,  18.5,   2.1,  12.3,  15.6,  -0.4,   3.1,  12.4,   6.8\r\n");
    EXPECT_EQ(hourlyBytes(), "");
}

TEST_F(ReportWriterTest, AWholeRunMatchesTheStoredReports) {
    SiteParams site;
    site.latitude = 40.25f;
    site.longitude = 105.5f;
    site.elevation = 1500.0f;
    site.standardMeridian = 105.0f;
    writer.writeFileHeadings(buildTitleLine("site1", site));

    writer.writeHourLines(recordOf({2, 23, 182, 0, 18.46f, 1.25f, 9.05f, -70.04f, -35.02f, -39.99f,
                                    4.96f, 0.00729f}),
                          "   7/1/2003");
    writer.writeHourLines(recordOf({2, 24, 182, 0, 17, 0, 8, -60, -30, -35, 5, -0.003f}), "   7/1/2003");
    writer.writeDayLines({25.3f, 38.2f, 18.5f, 2.1f, 12.3f, 15.6f, -0.4f, 3.1f, 12.4f, 6.8f},
                         "   7/1/2003", 182.0f);
    // Three screen columns overflow: 10000 needs 5 of 4 positions, -1000.5 needs 5 of 3 with its
    // sign, and 100000 needs 6 of 3. Each lacks four positions or fewer, so the full number
    // follows the percent sign.
    writer.writeHourLines(recordOf({2, 24, 183, 10000, 41.2f, 6.5f, -2.4f, 640.2f, 64, -1000.5f,
                                    100000, 1.07f}),
                          "   7/2/2003");
    writer.writeDayLines({2.304f, 41.2f, 41.2f, 0.2708333f, -0.1f, 2.30472f, 0.2304f, -3.6018f,
                          1000.0f, 1.07f},
                         "   7/2/2003", 183.0f);
    // No day lines follow, so the run ends with a day still open. -0.0 prints without a sign,
    // whereas -0.04 rounds to zero and keeps its sign as -0.0.
    writer.writeHourLines(recordOf({12345, 1, 184, 123456, -0.0f, 0.04f, -0.04f, 0, 0, 0, 0, 0}),
                          "        7/3");

    const std::vector<std::string> expectedScreen = {
        "   2,   7/1/2003, 23,182,   0, 18.5,  1.3,  9.1,-70.0,-35.0,-40.0,  5.0, 0.01",
        "   2,   7/1/2003, 24,182,   0, 17.0,  0.0,  8.0,-60.0,-30.0,-35.0,  5.0,-0.00",
        std::string(dailyScreenHeading),
        "   7/1/200,182, 25.3, 38.2, 18.5,  2.1, 12.3, 15.6, -0.4,  3.1, 12.4,  6.8",
        "   2,   7/2/2003, 24,183,%10000, 41.2,  6.5, -2.4,640.2, 64.0,%-1000.5,%100000.0, 1.07",
        std::string(dailyScreenHeading),
        "   7/2/200,183,  2.3, 41.2, 41.2,  0.3, -0.1,  2.3,  0.2, -3.6,%1000.0,  1.1",
        "%12345,        7/3,  1,184,%123456,  0.0,  0.0, -0.0,  0.0,  0.0,  0.0,  0.0, 0.00",
    };
    EXPECT_EQ(screen.lines, expectedScreen);
    // The macro must expand to a string literal, as it is joined to the name at compile time. The
    // comparison is byte for byte, so the stored files need their CR LF line ends.
    EXPECT_EQ(hourlyBytes(), test::readFile(KOVA_REPORT_TEST_DATA "/site1.hly"));
    EXPECT_EQ(dailyBytes(), test::readFile(KOVA_REPORT_TEST_DATA "/site1.dly"));
}

// A number in a column by the digit route alone, from the exact decimal
// expansion: the reference for the lines the writer builds with its rounding
// straight from the single and its texts of measured values kept for reuse.
std::string byDigits(const char* picture, float value) {
    // Ample for the pictures used here: their longest texts have 11 characters, such as %
    // 340.3E+36 from ####.#.
    char text[64];
    return std::string(text, writeNumber(text, pictureField(picture), toDecimalDigitsExact(value)));
}

std::string screenLineOf(const HourRecord& r, const std::string& date) {
    using S = HourRecord::Slot;
    // Commas are joined on here instead of coming from a template, and the last column goes
    // without one.
    std::string line = byDigits("####", r[S::Sta]) + "," + renderText(pictureField("\\         \\"), date) +
                       "," + byDigits("###", r[S::Hr]) + "," + byDigits("###", r[S::Doy]) + "," +
                       byDigits("####", r[S::Rs]) + ",";
    for (const S slot : {S::T, S::U, S::Td, S::Rn, S::G, S::H, S::Le}) line += byDigits("###.#", r[slot]) + ",";
    return line + byDigits("##.##", r[S::Eto]);
}

std::string fileLineOf(const HourRecord& r, const std::string& date) {
    using S = HourRecord::Slot;
    // Hour, day of year, Rs, the seven columns from T to LE and ETo are each one position wider
    // than on the screen; station and date are the same.
    std::string line = byDigits("####", r[S::Sta]) + "," + renderText(pictureField("\\         \\"), date) +
                       "," + byDigits("####", r[S::Hr]) + "," + byDigits("####", r[S::Doy]) + "," +
                       byDigits("#####", r[S::Rs]) + ",";
    for (const S slot : {S::T, S::U, S::Td, S::Rn, S::G, S::H, S::Le}) line += byDigits("####.#", r[slot]) + ",";
    return line + byDigits("###.##", r[S::Eto]);
}

// Measured values from small pools, so that they repeat as a logger's do
// (with a few that overflow their columns, and zeros of both signs), and
// computed values that rarely repeat, overflow now and then included.
TEST_F(ReportWriterTest, HourLinesEqualTheirColumnsLaidOutByTheDigitsAlone) {
    std::mt19937 random(1182u);
    const auto pick = [&](std::initializer_list<float> pool) {
        return pool.begin()[random() % pool.size()];
    };
    const auto tenths = [&](int low, int high) {
        // The draw becomes an int before low is added, since a negative low would wrap round in
        // unsigned arithmetic. tenths(-300, 450) gives -30.0 to 44.9, as high itself is left out.
        return static_cast<float>(low + static_cast<int>(random() % static_cast<unsigned>(high - low))) / 10;
    };
    const auto any = [&](float scale) {
        return static_cast<float>(std::uniform_real_distribution<double>(-1.0, 1.0)(random)) * scale;
    };
    const std::string dates[] = {"  7/14/2003", "   7/1/2003", "     1/5", "", "07-15 13:00"};
    std::string expectedFile;
    constexpr int hours = 20000;
    for (int i = 0; i < hours; ++i) {
        // Braces evaluate their values from left to right, so the draws come in a fixed order; as
        // function arguments their order would be open. Hours run from 1 to 24 and days from 1 to
        // 366.
        HourRecord r = recordOf({pick({1, 2, 12345, -3, 0.5f}), static_cast<float>(i % 24 + 1),
                                 static_cast<float>(i / 24 % 366 + 1),
                                 random() % 8 == 0 ? pick({-0.0f, 99999.5f, -1e30f, 3e38f, 1e-40f})
                                                   : static_cast<float>(random() % 1100),
                                 tenths(-300, 450), tenths(0, 90), tenths(-350, 300), any(700), any(100),
                                 any(random() % 16 == 0 ? 1e9f : 400), any(800), any(1.2f)});
        // Edge values for T: 1234.5 fits the file column but not the screen's, -999.95 rounds to
        // -1000.0 and overflows both, and 1e10 takes the exponential form.
        if (i % 97 == 0) r[HourRecord::T] = pick({-0.0f, 0.04f, -0.04f, 1234.5f, -999.95f, 1e10f});
        const std::string& date = dates[static_cast<std::size_t>(i) % std::size(dates)];
        screen.lines.clear();
        // One writer serves the whole run, so a text it keeps from an earlier hour must still be
        // right when the value comes back.
        writer.writeHourLines(r, date);
        ASSERT_EQ(screen.lines.size(), 1u);
        ASSERT_EQ(screen.lines[0], screenLineOf(r, date)) << "hour " << i;
        expectedFile += fileLineOf(r, date) + "\r\n";
    }
    EXPECT_EQ(hourlyBytes(), expectedFile);
}

}  // namespace
}  // namespace kova
