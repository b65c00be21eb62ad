#include "report/ReportWriter.h"

#include <algorithm>
#include <span>

#include "report/Headings.h"
#include "report/PictureFormatter.h"

namespace kova {

namespace {

// The column templates of the four line layouts, parsed once.
struct Columns {
    Columns();

    // Whole numbers; the ',' after them is written as plain text.
    PictureTemplate count3{"###"};
    PictureTemplate count4{"####"};
    PictureTemplate count5{"#####"};
    // Dates: the text cut or padded to 10, 11 or 12, then ','.
    PictureTemplate date10{"\\        \\,"};
    PictureTemplate date11{"\\         \\,"};
    PictureTemplate date12{"\\          \\,"};
    // Values with their own ','.
    PictureTemplate screenValue{"###.#,"};
    PictureTemplate fileValue{"####.#,"};
    // The last column of a line.
    PictureTemplate screenEto{"##.##"};
    PictureTemplate fileEto{"###.##"};
    PictureTemplate screenDayEto{"###.#"};
    PictureTemplate fileDayEto{"####.#"};

    // The room the longest of the four lines may take, every column overflowing.
    std::size_t lineRoom = 0;
};

Columns::Columns() {
    const std::size_t comma = 1;
    const std::size_t hourScreen = count4.maxLength(1) + comma + date11.maxLength(1) +
                                   2 * (count3.maxLength(1) + comma) + count4.maxLength(1) + comma +
                                   screenValue.maxLength(7) + screenEto.maxLength(1);
    const std::size_t hourFile = count4.maxLength(1) + comma + date11.maxLength(1) +
                                 2 * (count4.maxLength(1) + comma) + count5.maxLength(1) + comma +
                                 fileValue.maxLength(7) + fileEto.maxLength(1);
    const std::size_t dayScreen = date10.maxLength(1) + count3.maxLength(1) + comma +
                                  screenValue.maxLength(9) + screenDayEto.maxLength(1);
    const std::size_t dayFile = date12.maxLength(1) + count4.maxLength(1) + comma +
                                fileValue.maxLength(9) + fileDayEto.maxLength(1);
    lineRoom = std::max({hourScreen, hourFile, dayScreen, dayFile});
}

const Columns& columns() {
    static const Columns parsed;
    return parsed;
}

// One item in its column.
char* writeOne(char* out, const PictureTemplate& column, const PictureItem& item) {
    return column.writeItems(out, std::span<const PictureItem>(&item, 1));
}

}  // namespace

ReportWriter::ReportWriter(ScreenLines& screen, ReportFile& hourly, ReportFile& daily)
    : screen_(screen), hourly_(hourly), daily_(daily), line_(columns().lineRoom, ' ') {}

void ReportWriter::writeFileHeadings(std::string_view titleLine) {
    hourly_.writeLine(titleLine);
    hourly_.writeLine(hourlyHeading);
    daily_.writeLine(titleLine);
    daily_.writeLine(dailyFileHeading);
}

std::string_view ReportWriter::lineUpTo(const char* end) const {
    return {line_.data(), static_cast<std::size_t>(end - line_.data())};
}

void ReportWriter::writeHourLines(const HourRecord& r, std::string_view dateText) {
    const Columns& c = columns();
    using S = HourRecord::Slot;

    // Every value is turned into its digits once, for both lines.
    const PictureItem date = dateText;
    const PictureItem sta = r[S::Sta];
    const PictureItem hr = r[S::Hr];
    const PictureItem doy = r[S::Doy];
    const PictureItem rs = r[S::Rs];
    const PictureItem values[] = {r[S::T], r[S::U], r[S::Td], r[S::Rn], r[S::G], r[S::H], r[S::Le]};
    const PictureItem eto = r[S::Eto];

    char* out = line_.data();
    out = writeOne(out, c.count4, sta);
    *out++ = ',';
    out = writeOne(out, c.date11, date);
    out = writeOne(out, c.count3, hr);
    *out++ = ',';
    out = writeOne(out, c.count3, doy);
    *out++ = ',';
    out = writeOne(out, c.count4, rs);
    *out++ = ',';
    out = c.screenValue.writeItems(out, values);
    out = writeOne(out, c.screenEto, eto);
    screen_.writeLine(lineUpTo(out));

    out = line_.data();
    out = writeOne(out, c.count4, sta);
    *out++ = ',';
    out = writeOne(out, c.date11, date);
    out = writeOne(out, c.count4, hr);
    *out++ = ',';
    out = writeOne(out, c.count4, doy);
    *out++ = ',';
    out = writeOne(out, c.count5, rs);
    *out++ = ',';
    out = c.fileValue.writeItems(out, values);
    out = writeOne(out, c.fileEto, eto);
    hourly_.writeLine(lineUpTo(out));
}

void ReportWriter::writeDayLines(const DaySummary& s, std::string_view dateText, float doy) {
    const Columns& c = columns();

    // The nine values go through one template each line, one item after another.
    const PictureItem date = dateText;
    const PictureItem day = doy;
    const PictureItem values[] = {s.Rs, s.Tx, s.Tn, s.U2, s.Td, s.Rn, s.G, s.H, s.LE};
    const PictureItem eto = s.ETo;

    screen_.writeLine(dailyScreenHeading);

    char* out = line_.data();
    out = writeOne(out, c.date10, date);
    out = writeOne(out, c.count3, day);
    *out++ = ',';
    out = c.screenValue.writeItems(out, values);
    out = writeOne(out, c.screenDayEto, eto);
    screen_.writeLine(lineUpTo(out));

    out = line_.data();
    out = writeOne(out, c.date12, date);
    out = writeOne(out, c.count4, day);
    *out++ = ',';
    out = c.fileValue.writeItems(out, values);
    out = writeOne(out, c.fileDayEto, eto);
    daily_.writeLine(lineUpTo(out));
}

}  // namespace kova
