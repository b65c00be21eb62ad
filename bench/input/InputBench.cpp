// The weather file input at full speed: a generated station file read through
// the file, the field scanner and the weather reader, as the run reads it.
//
// Items are records, bytes are the file's bytes.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include <benchmark/benchmark.h>

#include "bench/input/FixedLayoutDescribed.h"
#include "bench/input/WeatherGenerator.h"
#include "input/FieldScanner.h"
#include "input/InputFile.h"
#include "input/NumberParse.h"
#include "input/NumberScan.h"
#include "input/ParsedTexts.h"
#include "input/StringSource.h"
#include "input/WeatherReader.h"
#include "input/layout/CsvRows.h"
#include "input/layout/DescribedRow.h"
#include "input/layout/GapFiller.h"
#include "input/layout/HeaderColumns.h"
#include "input/layout/LayoutFile.h"

namespace {

constexpr std::size_t benchRecords = 200000;

// The generated file, written once into the temporary directory.
struct StationFile {
    StationFile() {
        kova::weathergen::WeatherSettings settings;
        settings.records = benchRecords;
        text = kova::weathergen::generateWeather(settings);
        const char* directory = std::getenv("TMPDIR");
        path = std::string(directory != nullptr ? directory : "/tmp") + "/kova-bench-XXXXXX";
        const int descriptor = ::mkstemp(path.data());
        if (descriptor < 0 || ::write(descriptor, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
            std::perror("kova_bench_input: the station file");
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

std::size_t readAll(kova::ByteSource& source) {
    kova::FieldScanner scanner(source);
    kova::WeatherReader reader(scanner);
    kova::SiteParams site;
    reader.readSiteHeader(site);
    reader.skipHeadingLine();
    kova::HourRecord record;
    std::string dateText;
    std::size_t records = 0;
    while (!reader.atEndOfData()) {
        reader.readHourRecord(record, dateText);
        benchmark::DoNotOptimize(record);
        ++records;
    }
    return records;
}

void finish(benchmark::State& state, std::size_t records) {
    if (records != benchRecords) state.SkipWithError("the records read are not the records written");
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * benchRecords));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * stationFile().text.size()));
}

// The whole input as the run reads it: open, scan, convert, close.
void ReadStationFile(benchmark::State& state) {
    const StationFile& file = stationFile();
    std::size_t records = 0;
    for (auto _ : state) {
        kova::InputFile input(file.path);
        records = readAll(input);
    }
    finish(state, records);
}
BENCHMARK(ReadStationFile)->Unit(benchmark::kMillisecond);

// The same from memory: scanning and converting alone.
void ReadStationText(benchmark::State& state) {
    const StationFile& file = stationFile();
    std::size_t records = 0;
    for (auto _ : state) {
        kova::StringSource source(file.text);
        records = readAll(source);
    }
    finish(state, records);
}
BENCHMARK(ReadStationText)->Unit(benchmark::kMillisecond);

// The same text as a described file (its site header line passed over):
// lines split into fields, each row's hour and four values read and
// converted, the hours handed through the gap filler.
constexpr std::string_view describedLayoutHead = R"~([site]
latitude = 42.55
longitude = -114.35
elevation = 1195
utc_offset = -7
)~";

void ReadDescribedText(benchmark::State& state) {
    const StationFile& file = stationFile();
    const kova::LayoutReading layout = kova::readLayoutText(kova::fixedLayoutDescribed(describedLayoutHead), "bench.toml");
    if (!layout.ok()) state.SkipWithError("the layout does not read");
    std::size_t records = 0;
    for (auto _ : state) {
        kova::StringSource source(file.text);
        kova::CsvLines lines(source);
        std::string_view line;
        lines.next(line);
        lines.next(line);
        kova::CsvRow row;
        (void)kova::splitCsvRow(line, lines.lineNumber(), ',', row);
        const kova::HeaderMatch match = kova::matchHeader(layout.layout, row);
        kova::DescribedRows rows(layout.layout, match.columns);
        records = 0;
        kova::GapFiller filler(static_cast<int>(state.range(0)), [&](const kova::FilledHour& hour) {
            benchmark::DoNotOptimize(hour);
            ++records;
        });
        std::optional<std::int64_t> previous;
        while (lines.next(line)) {
            (void)kova::splitCsvRow(line, lines.lineNumber(), ',', row);
            const kova::RowReading reading = rows.read(row, kova::StationClock{-7.0, 2.0}, previous);
            if (reading.fault) {
                state.SkipWithError(reading.fault->message.c_str());
                break;
            }
            previous = reading.hour.index;
            filler.add(reading.hour, reading.quantities, row.line());
        }
        filler.finish();
    }
    finish(state, records);
}
BENCHMARK(ReadDescribedText)->Arg(0)->Arg(3)->Unit(benchmark::kMillisecond);

// Scanning alone: every field as a text item, none converted.
void ScanStationText(benchmark::State& state) {
    const StationFile& file = stationFile();
    std::size_t records = 0;
    for (auto _ : state) {
        kova::StringSource source(file.text);
        kova::FieldScanner scanner(source);
        (void)scanner.readLine();
        (void)scanner.readLine();
        records = 0;
        while (!scanner.atEnd()) {
            for (int field = 0; field < 8; ++field) benchmark::DoNotOptimize(scanner.readTextItemView());
            ++records;
        }
    }
    finish(state, records);
}
BENCHMARK(ScanStationText)->Unit(benchmark::kMillisecond);

// The field texts a logger writes, converted one after another.
void ParseLoggerFields(benchmark::State& state) {
    constexpr std::string_view fields[] = {"1", "7/15/2003", "13", "196", "842", "29.6", "3.1", "-2.4"};
    for (auto _ : state) {
        for (const std::string_view field : fields) benchmark::DoNotOptimize(kova::parseSingle(field));
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * std::size(fields)));
}
BENCHMARK(ParseLoggerFields);

// The same fields scanned and not converted, as the checker looks at them.
void ScanLoggerFields(benchmark::State& state) {
    constexpr std::string_view fields[] = {"1", "7/15/2003", "13", "196", "842", "29.6", "3.1", "-2.4"};
    for (auto _ : state) {
        for (const std::string_view field : fields) benchmark::DoNotOptimize(kova::scanNumber(field));
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * std::size(fields)));
}
BENCHMARK(ScanLoggerFields);

// The same fields as the reader converts them, each text found again in its
// field's table after the first pass.
void ParseLoggerFieldsReused(benchmark::State& state) {
    constexpr std::string_view fields[] = {"1", "7/15/2003", "13", "196", "842", "29.6", "3.1", "-2.4"};
    kova::ParsedTexts parsed;
    for (auto _ : state) {
        for (std::size_t field = 0; field < std::size(fields); ++field) {
            benchmark::DoNotOptimize(parsed.parse(field, fields[field]));
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * std::size(fields)));
}
BENCHMARK(ParseLoggerFieldsReused);

}  // namespace

BENCHMARK_MAIN();
