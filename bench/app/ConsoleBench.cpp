// Hourly screen lines written through the console, as the record loop writes
// them, into a terminal that is no terminal: /dev/null, or a pipe that
// another thread empties as a terminal would. Time per line.
#include <fcntl.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <string>
#include <thread>

#include "app/Console.h"

namespace {

constexpr const char* legend =
    " Sta,   CalDate,  Hr, DOY,   Rs,     T,     U,    Td,    Rn,     G,     H,    LE,   ETo";

std::string hourLine(long hour) {
    char line[128];
    std::snprintf(line, sizeof line,
                  "   2,   7/1/2003,%3ld,182, 680, 38.0,  3.3, 13.8,445.7, 44.6,-86.4,487.6, 0.73", hour % 24 + 1);
    return line;
}

void setUp(kova::Console& console) {
    console.setColours(15, 0);
    console.clearScreen();
    console.placeCursor(console.legendRow(), 1);
    console.writeText(legend);
    console.endLine();
    console.placeCursor(1, 1);
}

void writeLines(benchmark::State& state, kova::Console& console) {
    // A day's lines, made before the clock starts.
    std::array<std::string, 24> day;
    for (long hour = 0; hour < 24; ++hour) day[static_cast<std::size_t>(hour)] = hourLine(hour);
    std::size_t next = 0;
    for (auto _ : state) {
        console.writeLine(day[next]);
        next = next == 23 ? 0 : next + 1;
    }
    console.flush();
    state.SetItemsProcessed(state.iterations());
}

void BM_HourLinesDrawnToDevNull(benchmark::State& state) {
    const int nothing = open("/dev/null", O_RDWR);
    {
        kova::Console console(kova::ConsoleSetup{nothing, nothing, false, true});
        setUp(console);
        writeLines(state, console);
    }
    close(nothing);
}
BENCHMARK(BM_HourLinesDrawnToDevNull);

// The same through a pipe; also counts the bytes the terminal receives.
void BM_HourLinesDrawnToAPipe(benchmark::State& state) {
    int ends[2];
    if (pipe(ends) != 0) {
        state.SkipWithError("pipe failed");
        return;
    }
    std::atomic<long> received{0};
    std::thread reader([&] {
        char buffer[65536];
        for (ssize_t n; (n = read(ends[0], buffer, sizeof buffer)) > 0;) received += n;
    });
    const int nothing = open("/dev/null", O_RDONLY);
    {
        kova::Console console(kova::ConsoleSetup{nothing, ends[1], false, true});
        setUp(console);
        writeLines(state, console);
    }
    close(ends[1]);
    reader.join();
    close(ends[0]);
    close(nothing);
    state.counters["bytes_per_line"] =
        benchmark::Counter(static_cast<double>(received.load()) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_HourLinesDrawnToAPipe);

void BM_HourLinesAsPlainOutput(benchmark::State& state) {
    const int nothing = open("/dev/null", O_RDWR);
    {
        kova::Console console(kova::ConsoleSetup{nothing, nothing, false, false});
        setUp(console);
        writeLines(state, console);
    }
    close(nothing);
}
BENCHMARK(BM_HourLinesAsPlainOutput);

}  // namespace

BENCHMARK_MAIN();
