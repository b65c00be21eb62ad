// The checker at full speed: a clean generated station file of 200,000
// records checked from the file and from memory, beside the run's own
// reading and model over the same bytes (what the checker cannot do with
// less).
//
// Items are records, bytes are the file's bytes.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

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
