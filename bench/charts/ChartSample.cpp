// kova-chart-sample: runs the model over a made-up station (or a weather file)
// and writes its charts, to look at them.
//
//   kova-chart-sample [-n HOURS] [--seed N] [--start M/D/YYYY] [--name TEXT]
//                     [--input FILE.csv] [-o DIR]
//   kova-chart-sample --edges [-o DIR]
//
// Writes DIR/NAME-daily.svg, NAME-hourly.svg and NAME-thumbnail.svg and, in a
// build with PNG charts, the same three as .png at twice their size. With
// --edges, the charts of made-up edge cases instead: no day, all zero,
// negative values, huge values, names and date texts full of markup and
// bytes from 80h up.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "bench/input/WeatherGenerator.h"
#include "charts/DailyChart.h"
#include "charts/EtoThumbnail.h"
#include "charts/HourlyChart.h"
#include "charts/PngRender.h"
#include "common/DefaultHorizon.h"
#include "input/FieldScanner.h"
#include "input/StringSource.h"
#include "input/WeatherReader.h"
#include "model/StationModel.h"

namespace {

// Every failure in this program ends here, whether a bad option, a file that cannot be written or
// a chart that cannot be rendered. The call never returns, so callers carry on without a return of
// their own; the exit status is 2.
[[noreturn]] void usage(const char* problem) {
    std::fprintf(stderr,
                 "kova-chart-sample: %s\n"
                 "usage: kova-chart-sample [-n HOURS] [--seed N] [--start M/D/YYYY] [--name TEXT]\n"
                 "                         [--input FILE.csv] [-o DIR]\n",
                 problem);
    std::exit(2);
}

// "2003-07-14" from a date text "7/14/2003" with spaces around it, else empty.
std::string isoOf(std::string_view text) {
    int month = 0;
    int day = 0;
    int year = 0;
    char rest = 0;
    // sscanf needs terminated text, which a string_view does not promise, hence the copy into a
    // string. The blank at the head of the format skips leading spaces, so " 7/14/2003" gives 7,
    // 14 and 2003, padded below to "2003-07-14".
    if (std::sscanf(std::string(text).c_str(), " %d/%d/%d%c", &month, &day, &year, &rest) != 3) return {};
    char iso[32];
    std::snprintf(iso, sizeof iso, "%04d-%02d-%02d", year, month, day);
    return iso;
}

// Binary mode keeps PNG bytes from being altered on platforms that translate line ends. An
// existing file is replaced.
void writeFile(const std::string& path, std::string_view bytes) {
    std::ofstream file(path, std::ios::binary);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open leaves the stream failed and makes the write do nothing, so this one test
    // covers the open too.
    if (!file) usage(("cannot write " + path).c_str());
}

// The SVG is written before the PNG is tried, so it is still there to look at when rendering fails
// and ends the program. A build without PNG charts stops after the SVG.
void writeChart(const std::string& stem, const std::string& svg) {
    writeFile(stem + ".svg", svg);
    if (!kova::pngRenderingAvailable()) return;
    const kova::PngRendering png = kova::renderPng(svg, 2);
    if (!png.error.empty()) usage(png.error.c_str());
    writeFile(stem + ".png", png.png);
}

// `dayEnds` holds, for each closed day, the index in `hours` one past its last hour. The daily
// chart and the thumbnail are drawn from the same `days`.
void writeCharts(const std::string& stem, const kova::ChartStation& station,
                 std::span<const kova::ChartDay> days, std::span<const kova::ChartHour> hours,
                 std::span<const std::size_t> dayEnds) {
    writeChart(stem + "-daily", kova::drawDailyChart(station, days));
    writeChart(stem + "-hourly", kova::drawHourlyChart(station, hours, dayEnds));
    writeChart(stem + "-thumbnail", kova::drawDailyEtoThumbnail(station, days, "sample-"));
}

// Days and hours of one shape: every value `scale` times a fixed pattern.
void writeEdgeCase(const std::string& directory, const std::string& name, const kova::ChartStation& station,
                   std::size_t dayCount, float scale, float shift, const std::string& dateText, bool iso) {
    std::vector<kova::ChartDay> days;
    std::vector<kova::ChartHour> hours;
    std::vector<std::size_t> dayEnds;
    for (std::size_t day = 0; day < dayCount; ++day) {
        // Runs through -2, -1, 0, 1, 2 and starts over every five days, so neighbouring days
        // differ. With scale 1 and shift 0 the first value of day 0 is 5 - 2 = 3.
        const float wave = static_cast<float>(day % 5) - 2.0f;
        // The ISO dates run from 2003-07-10 to 2003-07-19 and then repeat, so a case of more than
        // ten days has duplicate dates.
        days.push_back({dateText, iso ? "2003-07-1" + std::to_string(day % 10) : "",
                        scale * (5 + wave) + shift, scale * (25 + wave) + shift, scale * (14 + wave) + shift,
                        scale * wave / 4 + shift, scale * (2 + wave) + shift, scale * (12 - wave) + shift});
        for (int hour = 1; hour <= 24; ++hour) {
            // A triangle of daylight: 0 up to hour 6, 1/7 at hour 7, 1 at hour 13, 1/7 again at
            // hour 19 and 0 from hour 20.
            const float sun = hour > 6 && hour < 20 ? static_cast<float>(7 - std::abs(hour - 13)) / 7 : 0.0f;
            // Every hour carries the same date and time text; only the hour number moves on. 195
            // is the day of the year of July 14 in a common year. The value order must match the
            // one used for real records in main.
            hours.push_back({dateText, iso ? "2003-07-14T13:00" : "", static_cast<float>(hour), 195.0f,
                             scale * (0.8f * sun - 0.02f) + shift, scale * (600 * sun - 70) + shift,
                             scale * (60 * sun - 20) + shift, scale * (100 * sun - 40) + shift,
                             scale * (440 * sun - 10) + shift});
        }
        // Taken after the day's 24 hours are in, so the ends are 24, 48, 72 and so on.
        dayEnds.push_back(hours.size());
    }
    writeCharts(directory + "/edge-" + name, station, days, hours, dayEnds);
}

void writeEdgeCases(const std::string& directory) {
    const kova::ChartStation plain{"plain", 42.55f, 114.35f, 1195.0f, {}};
    // With no days the loop does not run, and the charts are drawn from three empty lists.
    writeEdgeCase(directory, "empty", plain, 0, 1, 0, "", true);
    writeEdgeCase(directory, "zero", plain, 5, 0, 0, " 7/14/2003", true);
    writeEdgeCase(directory, "negative", kova::ChartStation{"south", -33.9f, -18.4f, -12.0f, {}}, 9, -1, 0,
                  " 7/14/2003", true);
    // The daily values still fit a float: the largest is 27 times 3.0e36, or 8.1e37. The hourly
    // ones do not all fit: 530 times 3.0e36 at hour 13 passes the float limit of about 3.4e38 and
    // becomes infinity with IEEE arithmetic.
    writeEdgeCase(directory, "huge", plain, 20, 3.0e36f, 0, " 7/14/2003", true);
    std::string hostileName = "a<b&c \"q\" 'x' </svg>";
    // Adds 15 bytes, 80h, 89h and so on up to FEh, which do not form valid UTF-8.
    for (int code = 0x80; code < 0x100; code += 9) hostileName += static_cast<char>(code);
    std::string hostileDate = "<7/14>&\"'";
    hostileDate += static_cast<char>(0xE1);
    hostileDate += static_cast<char>(0xFE);
    // With `iso` false the ISO texts stay empty, so the charts have only the date text full of
    // markup to go by.
    writeEdgeCase(directory, "names", kova::ChartStation{hostileName, 0.0f, 0.0f, 0.0f, {}}, 12, 1, 0,
                  hostileDate, false);
}

}  // namespace

int main(int argc, char** argv) {
    kova::weathergen::WeatherSettings settings;
    settings.seed = 6;
    std::string input;
    std::string directory = ".";
    std::string name = "northfarm";
    bool edges = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        // Handled ahead of the value check because it is the one working option that takes no
        // value.
        if (option == "--edges") {
            edges = true;
            continue;
        }
        if (option == "-h" || option == "--help") usage("writes the charts of a station's run");
        // Must come before the next argument is read. It also means that an unknown option
        // standing last is reported as lacking its value.
        if (i + 1 >= argc) usage("an option lacks its value");
        // Moves `i` on to the value, so the loop does not take it for an option; a value that
        // begins with a dash is accepted as it is.
        const char* value = argv[++i];
        if (option == "-n") {
            settings.records = std::strtoull(value, nullptr, 10);
        } else if (option == "--seed") {
            settings.seed = std::strtoull(value, nullptr, 10);
        } else if (option == "--start") {
            if (std::sscanf(value, "%d/%d/%d", &settings.start.month, &settings.start.day,
                            &settings.start.year) != 3) {
                usage("--start takes M/D/YYYY");
            }
        } else if (option == "--name") {
            name = value;
        } else if (option == "--input") {
            input = value;
        } else if (option == "-o") {
            directory = value;
        } else {
            usage("unknown option");
        }
    }

    // Decided after all options are read, so -o counts whether it stands before or after --edges.
    // The options for the station's run have no effect here.
    if (edges) {
        writeEdgeCases(directory);
        std::printf("edge cases: %s/edge-*\n", directory.c_str());
        return 0;
    }

    std::string text;
    // The count, seed and start date shape only generated weather; with --input they are not used.
    if (input.empty()) {
        text = kova::weathergen::generateWeather(settings);
    } else {
        std::ifstream file(input, std::ios::binary);
        std::ostringstream bytes;
        bytes << file.rdbuf();
        // A file that could not be opened is caught here. An empty one is not: the copy reports
        // that on `bytes`, so the text is just empty.
        if (!file) usage("cannot read the weather file");
        text = bytes.str();
    }

    kova::StringSource source(text);
    kova::FieldScanner scanner(source);
    kova::WeatherReader reader(scanner);
    kova::StationModel model;
    kova::SiteParams site;
    // The calls follow the order of the text: site header, heading line, then hour records. The
    // model gets its site before its first step.
    reader.readSiteHeader(site);
    model.setSite(site, kova::defaultHorizonAngle);
    reader.skipHeadingLine();

    const kova::ChartStation station{name, site.latitude, site.longitude, site.elevation, {}};
    std::vector<kova::ChartHour> hours;
    std::vector<std::size_t> dayEnds;
    std::vector<kova::ChartDay> days;
    kova::HourRecord record;
    std::string dateText;
    while (!reader.atEndOfData()) {
        reader.readHourRecord(record, dateText);
        const kova::HourStep hour = model.step(record);
        using kova::HourRecord;
        std::string iso = isoOf(dateText);
        // An unreadable date stays an empty text; adding the time would leave a bare "T13:00".
        if (!iso.empty()) {
            char time[8];
            // The remainder keeps the hour to two digits, so "T13:00" and its terminator take 7 of
            // the 8 bytes.
            std::snprintf(time, sizeof time, "T%02d:00", static_cast<int>(record[HourRecord::Hr]) % 24);
            iso += time;
        }
        hours.push_back({dateText, iso, record[HourRecord::Hr], record[HourRecord::Doy],
                         record[HourRecord::Eto], record[HourRecord::Rn], record[HourRecord::G],
                         record[HourRecord::H], record[HourRecord::Le]});
        // Set when this hour closed a day. The hour is already in `hours`, so the end stored below
        // includes it, and the day takes the closing hour's date. Hours after the last closed day
        // stay in `hours` with no day or end of their own.
        if (hour.day) {
            const kova::DaySummary& summary = *hour.day;
            days.push_back({dateText, isoOf(dateText), summary.ETo, summary.Rs, summary.Rn, summary.G,
                            summary.H, summary.LE});
            dayEnds.push_back(hours.size());
        }
    }

    const std::string stem = directory + "/" + name;
    writeCharts(stem, station, days, hours, dayEnds);
    std::printf("%zu hours, %zu closed days: %s-daily, -hourly, -thumbnail%s\n", hours.size(), days.size(),
                stem.c_str(), kova::pngRenderingAvailable() ? " (.svg, .png)" : " (.svg)");
    return 0;
}
