// kova-weathergen: writes a made-up hourly station file.
//
//   kova-weathergen [-n RECORDS] [--start M/D/YYYY] [--seed N] [-o FILE]
//                   [--name TEXT] [--station N] [--lat DEG] [--lon DEG]
//                   [--elev M] [--meridian DEG] [--realistic]
//                   [--clock-shift HOURS --shift-from DOY --shift-days N]
//                   [--daylight-clock]
//
// --realistic gives a sky as real stations see it (partly sunlit hours of
// sunrise and sunset, broken cloud, a sensor's zero at night); --clock-shift
// a logger clock that runs HOURS late on N days from day of year DOY on;
// --daylight-clock one that keeps daylight-saving time (US dates).
// Without -o the file goes to standard output. The bundled example station,
// examples/northfarm.csv, is `kova-weathergen --seed 6`: a week of July at a
// mid-latitude irrigated site with one cloudy day.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "bench/input/WeatherGenerator.h"

namespace {

[[noreturn]] void usage(const char* problem) {
    std::fprintf(stderr,
                 "kova-weathergen: %s\n"
                 "usage: kova-weathergen [-n RECORDS] [--start M/D/YYYY] [--seed N] [-o FILE]\n"
                 "                       [--name TEXT] [--station N] [--lat DEG] [--lon DEG]\n"
                 "                       [--elev M] [--meridian DEG] [--realistic]\n"
                 "                       [--clock-shift HOURS --shift-from DOY --shift-days N]\n"
                 "                       [--daylight-clock]\n",
                 problem);
    std::exit(2);
}

double number(const char* text) {
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    if (end == text || *end != '\0') usage("not a number");
    return value;
}

}  // namespace

int main(int argc, char** argv) {
    kova::weathergen::WeatherSettings settings;
    const char* outputName = nullptr;
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        if (option == "-h" || option == "--help") usage("writes an hourly weather station file");
        if (option == "--realistic") {
            settings.realisticSky = true;
            continue;
        }
        if (option == "--daylight-clock") {
            settings.daylightClock = true;
            continue;
        }
        if (i + 1 >= argc) usage("an option lacks its value");
        const char* value = argv[++i];
        if (option == "-n") {
            settings.records = static_cast<std::size_t>(number(value));
        } else if (option == "--start") {
            kova::weathergen::CalendarDate& date = settings.start;
            if (std::sscanf(value, "%d/%d/%d", &date.month, &date.day, &date.year) != 3 || date.month < 1 ||
                date.month > 12 || date.day < 1 || date.day > 31) {
                usage("the start date is M/D/YYYY");
            }
        } else if (option == "--seed") {
            settings.seed = std::strtoull(value, nullptr, 10);
        } else if (option == "-o") {
            outputName = value;
        } else if (option == "--name") {
            settings.stationName = value;
        } else if (option == "--station") {
            settings.stationNumber = static_cast<int>(number(value));
        } else if (option == "--lat") {
            settings.latitude = number(value);
        } else if (option == "--lon") {
            settings.longitude = number(value);
        } else if (option == "--elev") {
            settings.elevation = number(value);
        } else if (option == "--meridian") {
            settings.standardMeridian = number(value);
        } else if (option == "--clock-shift") {
            settings.clockShiftHours = number(value);
        } else if (option == "--shift-from") {
            settings.shiftFromDay = static_cast<int>(number(value));
        } else if (option == "--shift-days") {
            settings.shiftDays = static_cast<int>(number(value));
        } else {
            usage("unknown option");
        }
    }
    std::FILE* out = outputName != nullptr ? std::fopen(outputName, "wb") : stdout;
    if (out == nullptr) {
        std::perror(outputName);
        return 1;
    }
    bool failed = false;
    kova::weathergen::generateWeather(settings, [&](std::string_view piece) {
        failed = failed || std::fwrite(piece.data(), 1, piece.size(), out) != piece.size();
    });
    failed = std::fflush(out) != 0 || failed;
    if (outputName != nullptr) failed = std::fclose(out) != 0 || failed;
    if (failed) {
        std::perror(outputName != nullptr ? outputName : "standard output");
        return 1;
    }
    return 0;
}
