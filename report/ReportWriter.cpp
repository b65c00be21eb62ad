#include "report/ReportWriter.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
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

// A number rounded once for the decimal places of its column in the file; the
// screen's column of the same number has as many places.
PictureItem roundedFor(const PictureTemplate& column, float number) {
    return PictureItem(number, column.field(0).decimals);
}

// A column of the hourly lines: the first field of its screen template and of
// its file template, and what follows the field in both lines: the
// templates' own literal, or the plain ',' that the layout writes after a
// whole-number column.
struct HourColumn {
    HourColumn(const PictureTemplate& screenTemplate, const PictureTemplate& fileTemplate,
               std::string_view plainAfter = {})
        : screen(screenTemplate.field(0)),
          file(fileTemplate.field(0)),
          screenAfter(std::string(screenTemplate.literalAfter(0)) + std::string(plainAfter)),
          fileAfter(std::string(fileTemplate.literalAfter(0)) + std::string(plainAfter)) {}

    PictureField screen;
    PictureField file;
    std::string screenAfter;
    std::string fileAfter;
};

char* writeAfter(char* out, const std::string& literal) {
    for (const char c : literal) *out++ = c;
    return out;
}

// A value that is not there (NaN: a described file's missing hour): the
// field's width in blanks, so that the columns after it stay in place.
char* writeBlank(char* out, const PictureField& field) {
    for (int i = 0; i < field.width; ++i) *out++ = ' ';
    return out;
}

// Columns under one template's first field, each with the literal after it.
char* writeBlankItems(char* out, const PictureTemplate& picture, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        out = writeBlank(out, picture.field(0));
        for (const char c : picture.literalAfter(0)) *out++ = c;
    }
    return out;
}

// The hourly layout, column by column, in line order.
struct HourColumns {
    const Columns& c = columns();
    HourColumn sta{c.count4, c.count4, ","};
    HourColumn date{c.date11, c.date11};
    HourColumn hr{c.count3, c.count4, ","};
    HourColumn doy{c.count3, c.count4, ","};
    HourColumn rs{c.count4, c.count5, ","};
    HourColumn value{c.screenValue, c.fileValue};
    HourColumn eto{c.screenEto, c.fileEto};
};

const HourColumns& hourColumns() {
    static const HourColumns layout;
    return layout;
}

// Room after a line's end for the fixed-size copy of a column's text.
constexpr std::size_t copySlack = RenderedColumn::capacity;

// The column's texts, the literal after each included, for a number that
// fits its fields or not.
RenderedColumn renderedColumn(float value, const HourColumn& column) {
    RenderedColumn rendered;
    if (std::isnan(value)) {
        char* end = writeAfter(writeBlank(rendered.screen.data(), column.screen), column.screenAfter);
        rendered.screenLength = static_cast<std::uint8_t>(end - rendered.screen.data());
        end = writeAfter(writeBlank(rendered.file.data(), column.file), column.fileAfter);
        rendered.fileLength = static_cast<std::uint8_t>(end - rendered.file.data());
        return rendered;
    }
    const PictureItem item(value, column.file.decimals);
    char* end = writeAfter(writeItem(rendered.screen.data(), column.screen, item), column.screenAfter);
    rendered.screenLength = static_cast<std::uint8_t>(end - rendered.screen.data());
    end = writeAfter(writeItem(rendered.file.data(), column.file, item), column.fileAfter);
    rendered.fileLength = static_cast<std::uint8_t>(end - rendered.file.data());
    return rendered;
}

}  // namespace

ReportWriter::ReportWriter(ScreenLines& screen, ReportFile& hourly, ReportFile& daily)
    : screen_(screen),
      hourly_(hourly),
      daily_(daily),
      line_(columns().lineRoom + copySlack, ' '),
      fileLine_(columns().lineRoom + copySlack, ' ') {}

void ReportWriter::writeFileHeadings(std::string_view titleLine, Reference reference) {
    headings_ = &reportHeadings(reference);
    hourly_.writeLine(titleLine);
    hourly_.writeLine(headings_->hourly);
    daily_.writeLine(titleLine);
    daily_.writeLine(headings_->dailyFile);
}

std::string_view ReportWriter::lineUpTo(const char* end) const {
    return {line_.data(), static_cast<std::size_t>(end - line_.data())};
}

// Both lines are built side by side, a column at a time, each number rounded
// once for both; the screen line is written first.
void ReportWriter::writeHourLines(const HourRecord& r, std::string_view dateText) {
    const HourColumns& c = hourColumns();
    using S = HourRecord::Slot;
    char* screen = line_.data();
    char* file = fileLine_.data();

    // A measured value repeats from hour to hour: its texts are laid out once
    // and then copied.
    const auto copyMeasured = [&](std::size_t slot, const HourColumn& column, float value) {
        const auto bits = std::bit_cast<std::uint32_t>(value);
        const RenderedColumn& rendered = measured_[slot].find(
            bits, spreadSlot<measuredSlotBits>(bits), [&] { return renderedColumn(value, column); });
        std::memcpy(screen, rendered.screen.data(), RenderedColumn::capacity);
        screen += rendered.screenLength;
        std::memcpy(file, rendered.file.data(), RenderedColumn::capacity);
        file += rendered.fileLength;
    };
    const auto writeComputed = [&](const HourColumn& column, float value) {
        if (std::isnan(value)) {
            screen = writeAfter(writeBlank(screen, column.screen), column.screenAfter);
            file = writeAfter(writeBlank(file, column.file), column.fileAfter);
            return;
        }
        const PictureItem item(value, column.file.decimals);
        screen = writeAfter(writeItem(screen, column.screen, item), column.screenAfter);
        file = writeAfter(writeItem(file, column.file, item), column.fileAfter);
    };

    copyMeasured(0, c.sta, r[S::Sta]);
    const PictureItem date = dateText;
    screen = writeAfter(writeItem(screen, c.date.screen, date), c.date.screenAfter);
    file = writeAfter(writeItem(file, c.date.file, date), c.date.fileAfter);
    copyMeasured(1, c.hr, r[S::Hr]);
    copyMeasured(2, c.doy, r[S::Doy]);
    copyMeasured(3, c.rs, r[S::Rs]);
    copyMeasured(4, c.value, r[S::T]);
    copyMeasured(5, c.value, r[S::U]);
    copyMeasured(6, c.value, r[S::Td]);
    writeComputed(c.value, r[S::Rn]);
    writeComputed(c.value, r[S::G]);
    writeComputed(c.value, r[S::H]);
    writeComputed(c.value, r[S::Le]);
    writeComputed(c.eto, r[S::Eto]);

    screen_.writeLine(lineUpTo(screen));
    hourly_.writeLine({fileLine_.data(), static_cast<std::size_t>(file - fileLine_.data())});
}

void ReportWriter::writeDayLines(const DaySummary& s, std::string_view dateText, float doy) {
    const Columns& c = columns();

    // The nine values go through one template each line, one item after another.
    const PictureItem date = dateText;
    const PictureItem day = roundedFor(c.count4, doy);
    const PictureItem values[] = {
        roundedFor(c.fileValue, s.Rs), roundedFor(c.fileValue, s.Tx), roundedFor(c.fileValue, s.Tn),
        roundedFor(c.fileValue, s.U2), roundedFor(c.fileValue, s.Td), roundedFor(c.fileValue, s.Rn),
        roundedFor(c.fileValue, s.G),  roundedFor(c.fileValue, s.H),  roundedFor(c.fileValue, s.LE)};
    const PictureItem eto = roundedFor(c.fileDayEto, s.ETo);
    // A day without totals (NaN: too few hours of values) has its ten
    // columns blank.
    const bool totals = !std::isnan(s.ETo);

    screen_.writeLine(headings_->dailyScreen);

    char* out = line_.data();
    out = writeOne(out, c.date10, date);
    out = writeOne(out, c.count3, day);
    *out++ = ',';
    if (totals) {
        out = c.screenValue.writeItems(out, values);
        out = writeOne(out, c.screenDayEto, eto);
    } else {
        out = writeBlankItems(writeBlankItems(out, c.screenValue, std::size(values)), c.screenDayEto, 1);
    }
    screen_.writeLine(lineUpTo(out));

    out = line_.data();
    out = writeOne(out, c.date12, date);
    out = writeOne(out, c.count4, day);
    *out++ = ',';
    if (totals) {
        out = c.fileValue.writeItems(out, values);
        out = writeOne(out, c.fileDayEto, eto);
    } else {
        out = writeBlankItems(writeBlankItems(out, c.fileValue, std::size(values)), c.fileDayEto, 1);
    }
    daily_.writeLine(lineUpTo(out));
}

}  // namespace kova
