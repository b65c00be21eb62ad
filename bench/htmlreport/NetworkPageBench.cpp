// The network page for large made-up networks: the time to write it and its
// size (the counters page_MB and per_station_B). Arguments: stations, chart
// (0: none, 1: a year's daily ETo as a 365-point line, the size of a small
// inline chart), findings shown per station (0 or 20).
// Run: build/release/bench/htmlreport/kova_bench_htmlreport
#include <cstdio>
#include <string>

#include <benchmark/benchmark.h>

#include "htmlreport/NetworkReport.h"

namespace kova {
namespace {

// A chart of the size the page is meant to carry: 240 x 72, titled and
// described, its line through 365 whole-pixel points.
std::string yearLine(std::size_t station) {
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 240 72\" width=\"240\" height=\"72\" role=\"img\">"
                      "<title>Daily ETo, station " + std::to_string(station) + "</title><desc>365 days, 0.4 to 7.9 mm</desc>"
                      "<path d=\"M30 62H236M30 62V4\" stroke=\"#555\" fill=\"none\"/>"
                      "<text x=\"2\" y=\"10\" font-size=\"9\">8 mm</text><text x=\"2\" y=\"64\" font-size=\"9\">0</text>"
                      "<polyline fill=\"none\" stroke=\"#0072B2\" points=\"";
    // Seeded from the station number, so stations get different lines but each run makes the same
    // ones. Unsigned arithmetic wraps, which the generator relies on.
    unsigned state = static_cast<unsigned>(station) * 2654435761u + 7;
    for (int day = 0; day < 365; ++day) {
        state = state * 1103515245u + 12345u;
        char point[16];
        // x goes from 30 on day 0 to 236 on day 364, the ends of the axis drawn above. y stays
        // within 8 to 61, just clear of the base line at 62. The upper bits are used because the
        // low bits of such a generator repeat after a short cycle.
        std::snprintf(point, sizeof point, "%d,%u ", 30 + day * 206 / 364, 8 + (state >> 16) % 54);
        svg += point;
    }
    // Each point ends in a space; the last one is turned into the quote that closes the points
    // attribute. This needs at least one point to have been written.
    svg.back() = '"';
    return svg + "/></svg>";
}

NetworkReport network(std::size_t stations, bool charts, std::size_t findings) {
    NetworkReport report;
    report.runDate = "2024-05-17 06:30";
    // Counts from 1, so the first error falls on station 97: two errors among 200 stations, 20
    // among 2000.
    for (std::size_t i = 1; i <= stations; ++i) {
        ReportStation s;
        char stem[32];
        // Padding to five digits keeps the names, and the links made from them, equally long, so
        // the page size does not drift with the station number.
        std::snprintf(stem, sizeof stem, "st-%05zu", i);
        s.outcome.file = std::string("weather/") + stem + ".csv";
        s.outcome.end = i % 97 == 0 ? StationEnd::RecordError : StationEnd::Ok;
        if (s.outcome.end == StationEnd::RecordError) {
            s.outcome.error = RunError(ErrorNumber::TypeMismatch, 0);
            s.outcome.place = {"reading record", s.outcome.file, 4000, 3999, "T", "4x.2"};
        }
        s.outcome.days = 365;
        s.outcome.records = 8760;
        // Varies from 1234.5 to 1533.5, so there are always four digits before the point.
        s.outcome.etoSum = 1234.5L + static_cast<long double>(i % 300);
        s.outcome.firstDate = "1/1/2023";
        s.outcome.lastDate = "12/31/2023";
        s.hourlyLink = std::string("out/") + stem + ".hly";
        s.dailyLink = std::string("out/") + stem + ".dly";
        s.tidyHourlyLink = std::string("out/") + stem + "-hourly.csv";
        s.tidyDailyLink = std::string("out/") + stem + "-daily.csv";
        if (charts) s.chartSvg = yearLine(i);
        CheckCounts check;
        // Equals the number of findings added below, so the count and the list agree.
        check.warnings = findings;
        check.topCodes = {"W201", "W202", "N301"};
        for (std::size_t f = 0; f < findings; ++f) {
            check.findings.push_back({100 + f, 14, "warning", "W201", "field T: text \"45.5\" is above 45 degrees C"});
        }
        s.outcome.check = check;
        // Moved, not copied, since a station may carry a long chart text and its findings.
        report.stations.push_back(std::move(s));
    }
    return report;
}

// The network is built once before the loop, so the time is that of writing the page alone. Chart
// and findings come from the second and third arguments.
void BM_WriteNetworkPage(benchmark::State& state) {
    const auto stations = static_cast<std::size_t>(state.range(0));
    const NetworkReport report = network(stations, state.range(1) != 0, static_cast<std::size_t>(state.range(2)));
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string page = writeNetworkPage(report);
        bytes = page.size();
        benchmark::DoNotOptimize(page.data());
    }
    state.counters["page_MB"] = static_cast<double>(bytes) / 1e6;
    // The parts of the page that do not belong to a station are shared out too, so they weigh more
    // at 200 stations than at 2000.
    state.counters["per_station_B"] = static_cast<double>(bytes) / static_cast<double>(stations);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
// Every combination is run: two sizes, with and without charts, with and without findings, eight
// in all.
BENCHMARK(BM_WriteNetworkPage)
    ->ArgNames({"stations", "chart", "findings"})
    ->ArgsProduct({{200, 2000}, {0, 1}, {0, 20}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kova

BENCHMARK_MAIN();
