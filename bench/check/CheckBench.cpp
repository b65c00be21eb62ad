// The checker at full speed: a clean generated station file of 200,000
// records checked from the file and from memory, beside the run's own
// reading and model over the same bytes (what the checker cannot do with
// less); and the checker's finding rate on stations under a real sky, clean
// by construction, and on one with a clock planted an hour late.
//
// Items are records, bytes are the file's bytes.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/input/WeatherGenerator.h"
#include "check/StationCheck.h"
#include "common/DefaultHorizon.h"
#include "input/FieldScanner.h"
#include "input/StringSource.h"
#include "input/WeatherReader.h"
#include "model/StationModel.h"

namespace {

constexpr std::size_t benchRecords = 200000;

// The generated file, written once into the temporary directory. Its last
// day is open (200,000 is no multiple of 24): one finding, a true one.
struct StationFile {
    StationFile() {
        kova::weathergen::WeatherSettings settings;
        settings.records = benchRecords;
        text = kova::weathergen::generateWeather(settings);
        const char* directory = std::getenv("TMPDIR");
        path = std::string(directory != nullptr ? directory : "/tmp") + "/kova-bench-check-XXXXXX";
        const int descriptor = ::mkstemp(path.data());
        if (descriptor < 0 || ::write(descriptor, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
            std::perror("kova_bench_check: the station file");
            std::exit(1);
        }
        ::close(descriptor);
    }
    ~StationFile() { ::unlink(path.c_str()); }

    std::string text;
    std::string path;
};

const StationFile& stationFile() {
    static const StationFile file;
    return file;
}

void countRecords(benchmark::State& state) {
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * benchRecords));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * stationFile().text.size()));
}

void CheckStationFile(benchmark::State& state) {
    const StationFile& file = stationFile();
    for (auto _ : state) {
        const kova::FileFindings findings = kova::checkStationFile(file.path);
        benchmark::DoNotOptimize(findings.warnings);
    }
    countRecords(state);
}
BENCHMARK(CheckStationFile)->Unit(benchmark::kMillisecond);

void CheckStationText(benchmark::State& state) {
    const StationFile& file = stationFile();
    for (auto _ : state) {
        kova::StringSource source(file.text);
        const kova::FileFindings findings = kova::checkStation(source);
        benchmark::DoNotOptimize(findings.warnings);
    }
    countRecords(state);
}
BENCHMARK(CheckStationText)->Unit(benchmark::kMillisecond);

// Stations under a real sky (the hours of sunrise and sunset partly sunlit,
// broken cloud, a sensor's zero at night), clean by construction: four years
// at a coastal valley site, a year at a site 12 degrees west of its
// meridian, ten months inland. The counter findings_per_1000 is the
// checker's false alarms: the goal is 0.
struct RealSkyStation {
    std::string text;
    std::size_t records = 0;
};

RealSkyStation realSkyStation(double latitude, double longitude, double meridian, double elevation,
                              kova::weathergen::CalendarDate start, std::size_t days, std::uint64_t seed,
                              double clockShift = 0.0, int shiftFrom = 0, int shiftDays = 0) {
    kova::weathergen::WeatherSettings settings;
    settings.records = days * 24;
    settings.start = start;
    settings.seed = seed;
    settings.latitude = latitude;
    settings.longitude = longitude;
    settings.standardMeridian = meridian;
    settings.elevation = elevation;
    settings.realisticSky = true;
    settings.clockShiftHours = clockShift;
    settings.shiftFromDay = shiftFrom;
    settings.shiftDays = shiftDays;
    return RealSkyStation{kova::weathergen::generateWeather(settings), settings.records};
}

const std::vector<RealSkyStation>& realSkyStations() {
    static const std::vector<RealSkyStation> stations = {
        realSkyStation(36.6, 121.5, 120, 20, {1, 1, 2011}, 4 * 365 + 1, 11),
        realSkyStation(44.0, 117.0, 105, 800, {1, 1, 2014}, 365, 12),
        realSkyStation(40.1, 88.2, 90, 220, {3, 1, 2015}, 306, 13),
    };
    return stations;
}

void setRate(benchmark::State& state, std::uint64_t findings, std::size_t records) {
    state.counters["findings_per_1000"] = static_cast<double>(findings) * 1000.0 / static_cast<double>(records);
}

void CheckRealSkyStations(benchmark::State& state) {
    const std::vector<RealSkyStation>& stations = realSkyStations();  // made before the timing
    std::uint64_t findings = 0;
    std::size_t records = 0;
    for (auto _ : state) {
        findings = 0;
        records = 0;
        for (const RealSkyStation& station : stations) {
            kova::StringSource source(station.text);
            const kova::FileFindings found = kova::checkStation(source);
            findings += found.errors + found.warnings + found.notes;
            records += station.records;
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * records));
    setRate(state, findings, records);
}
BENCHMARK(CheckRealSkyStations)->Unit(benchmark::kMillisecond);

// The coastal station's second year with its clock an hour late for 30 days
// from day 150: clock_offsets counts the periods found (the goal: 1).
void CheckPlantedClockShift(benchmark::State& state) {
    static const RealSkyStation station = realSkyStation(36.6, 121.5, 120, 20, {1, 1, 2012}, 366, 14, 1.0, 150, 30);
    std::uint64_t findings = 0;
    std::uint64_t offsets = 0;
    for (auto _ : state) {
        kova::StringSource source(station.text);
        const kova::FileFindings found = kova::checkStation(source);
        findings = found.errors + found.warnings + found.notes;
        offsets = found.counts[static_cast<std::size_t>(kova::FindingCode::ClockOffset)];
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * station.records));
    setRate(state, findings, station.records);
    state.counters["clock_offsets"] = static_cast<double>(offsets);
}
BENCHMARK(CheckPlantedClockShift)->Unit(benchmark::kMillisecond);

// The run's reader and station model, from memory.
void ReadAndModelText(benchmark::State& state) {
    const StationFile& file = stationFile();
    for (auto _ : state) {
        kova::StringSource source(file.text);
        kova::FieldScanner scanner(source);
        kova::WeatherReader reader(scanner);
        kova::StationModel model;
        kova::SiteParams site;
        reader.readSiteHeader(site);
        model.setSite(site, kova::defaultHorizonAngle);
        reader.skipHeadingLine();
        kova::HourRecord record;
        std::string dateText;
        while (!reader.atEndOfData()) {
            reader.readHourRecord(record, dateText);
            const kova::HourStep hour = model.step(record);
            if (hour.day) benchmark::DoNotOptimize(*hour.day);
        }
    }
    countRecords(state);
}
BENCHMARK(ReadAndModelText)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
