// The whole hour over arbitrary record values: the station model's site
// values and its step (the sun, the radiation balance, the hour's ETo, the
// day's account), and the report lines of the hour and of each closed day,
// for a few hours in turn, written after each step as the run writes them.
//
// Properties:
//   - a stage raises only the numbers it may: the site values 5 or 6, an
//     hour's model 5, 6 or 11, closing a day 6 or 11; writing the lines never
//     raises;
//   - the slots the model fills are those of its results;
//   - each hourly and daily line, on the screen and in its file, is exactly
//     the text the slow twin of the picture rules gives for its columns, and
//     both files hold exactly their title, heading and these lines, each
//     ended by CR LF.
#include <sys/mman.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "ReferencePicture.h"
#include "common/HourRecord.h"
#include "common/SiteParams.h"
#include "input/DateText.h"
#include "model/StationModel.h"
#include "report/Headings.h"
#include "report/NumberText.h"
#include "report/PictureFormatter.h"
#include "report/ReportFile.h"
#include "report/ReportWriter.h"
#include "report/ScreenLines.h"

namespace kova::fuzz {
namespace {

// A report file in memory, opened by name through /proc like any file.
class MemoryFile {
public:
    explicit MemoryFile(const char* name) : fd_(::memfd_create(name, 0)) {
        if (fd_ < 0) std::abort();
        path_ = "/proc/self/fd/" + std::to_string(fd_);
    }
    const std::string& path() const { return path_; }
    std::string content() const {
        std::string text;
        char buffer[65536];
        for (off_t at = 0;;) {
            const ssize_t n = ::pread(fd_, buffer, sizeof buffer, at);
            if (n <= 0) break;
            text.append(buffer, static_cast<std::size_t>(n));
            at += n;
        }
        return text;
    }

private:
    int fd_;
    std::string path_;
};

class CapturedScreen final : public ScreenLines {
public:
    void writeLine(std::string_view text) override { lines.emplace_back(text); }
    std::vector<std::string> lines;
};

// The values come from the bytes: a byte below 0xC0 and the one after it
// give a value of a plausible size (tenths, their 16 bits less 6000h: -2457.6
// to 2457.5), anything else four bytes of a single's bits (its largest
// exponent taken one lower).
class ValueSource {
public:
    ValueSource(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool empty() const { return at_ >= size_; }
    std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    float value() {
        const std::uint8_t kind = byte();
        if (kind < 0xC0) {
            const int tenths = (kind << 8 | byte()) - 0x6000;
            return static_cast<float>(tenths) / 10.0f;
        }
        std::uint32_t bits = 0;
        for (int i = 0; i < 4; ++i) bits = bits << 8 | byte();
        if ((bits & 0x7F800000u) == 0x7F800000u) bits &= ~0x00800000u;
        return std::bit_cast<float>(bits);
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

std::string column(const char* picture, float value) {
    const PictureField field = pictureField(picture);
    return renderReference({field.intPositions, field.hasPoint, field.decimals}, value);
}

std::string hourLine(const HourRecord& r, const std::string& date, bool screen) {
    using S = HourRecord::Slot;
    std::string line = column("####", r[S::Sta]) + ",";
    line += renderTextReference(11, date) + ",";
    line += column(screen ? "###" : "####", r[S::Hr]) + ",";
    line += column(screen ? "###" : "####", r[S::Doy]) + ",";
    line += column(screen ? "####" : "#####", r[S::Rs]) + ",";
    for (const S slot : {S::T, S::U, S::Td, S::Rn, S::G, S::H, S::Le}) {
        line += column(screen ? "###.#" : "####.#", r[slot]) + ",";
    }
    return line + column(screen ? "##.##" : "###.##", r[S::Eto]);
}

std::string dayLine(const DaySummary& s, const std::string& date, float doy, bool screen) {
    std::string line = renderTextReference(screen ? 10 : 12, date) + ",";
    line += column(screen ? "###" : "####", doy) + ",";
    for (const float value : {s.Rs, s.Tx, s.Tn, s.U2, s.Td, s.Rn, s.G, s.H, s.LE}) {
        line += column(screen ? "###.#" : "####.#", value) + ",";
    }
    return line + column(screen ? "###.#" : "####.#", s.ETo);
}

}  // namespace
}  // namespace kova::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kova;
    using namespace kova::fuzz;
    static const MemoryFile hourlyFile("hourly");
    static const MemoryFile dailyFile("daily");

    ValueSource source(data, size);
    StationModel model;
    SiteParams site;
    site.latitude = source.value();
    site.longitude = source.value();
    site.elevation = source.value();
    site.standardMeridian = source.value();
    const float horizonAngle = 1.0f + static_cast<float>(source.byte() % 89);
    const std::string title = buildTitleLine("FUZZ", site);
    try {
        model.setSite(site, horizonAngle);
    } catch (const RunError& error) {
        KOVA_FUZZ_CHECK(isOneOf(error, {ErrorNumber::IllegalFunctionCall, ErrorNumber::Overflow}));
        return 0;
    }

    CapturedScreen screen;
    std::string expectedScreen;
    std::string expectedHourly = title + "\r\n" + std::string(hourlyHeading) + "\r\n";
    std::string expectedDaily = title + "\r\n" + std::string(dailyFileHeading) + "\r\n";
    std::vector<std::string> expectedScreenLines;
    {
        ReportFile hourly(hourlyFile.path());
        ReportFile daily(dailyFile.path());
        ReportWriter writer(screen, hourly, daily);
        writer.writeFileHeadings(title);

        for (int hour = 0; hour < 30 && !source.empty(); ++hour) {
            HourRecord record;
            for (std::size_t slot = HourRecord::Sta; slot <= HourRecord::Td; ++slot) {
                record.values[slot] = source.value();
            }
            // The date: up to 15 bytes, as the reader's date text makes it.
            std::string raw;
            for (int length = source.byte() % 16; length > 0; --length) raw += static_cast<char>(source.byte());
            std::string dateText;
            formDateText(raw, dateText);

            HourStep step;
            ModelStage stage = ModelStage::SolarGeometry;
            try {
                model.step(record, step, [&stage](ModelStage next) noexcept { stage = next; });
            } catch (const RunError& error) {
                if (stage == ModelStage::CloseDay) {
                    KOVA_FUZZ_CHECK(isOneOf(error, {ErrorNumber::Overflow, ErrorNumber::DivisionByZero}));
                } else {
                    KOVA_FUZZ_CHECK(isOneOf(error, {ErrorNumber::IllegalFunctionCall, ErrorNumber::Overflow,
                                                    ErrorNumber::DivisionByZero}));
                }
                break;
            }
            KOVA_FUZZ_CHECK(std::bit_cast<std::uint32_t>(record[HourRecord::Eto]) ==
                            std::bit_cast<std::uint32_t>(step.eto.eto));
            KOVA_FUZZ_CHECK(std::bit_cast<std::uint32_t>(record[HourRecord::Rn]) ==
                            std::bit_cast<std::uint32_t>(step.eto.netRadiationW));
            KOVA_FUZZ_CHECK(step.day.has_value() == (step.sun.hourNumber >= 24));
            writer.writeHourLines(record, dateText);
            expectedScreenLines.push_back(hourLine(record, dateText, true));
            expectedHourly += hourLine(record, dateText, false) + "\r\n";
            if (step.day) {
                const DaySummary& summary = *step.day;
                writer.writeDayLines(summary, dateText, record[HourRecord::Doy]);
                expectedScreenLines.emplace_back(dailyScreenHeading);
                expectedScreenLines.push_back(dayLine(summary, dateText, record[HourRecord::Doy], true));
                expectedDaily += dayLine(summary, dateText, record[HourRecord::Doy], false) + "\r\n";
            }
        }
        hourly.close();
        daily.close();
    }
    KOVA_FUZZ_CHECK(screen.lines == expectedScreenLines);
    KOVA_FUZZ_CHECK(hourlyFile.content() == expectedHourly);
    KOVA_FUZZ_CHECK(dailyFile.content() == expectedDaily);
    return 0;
}
