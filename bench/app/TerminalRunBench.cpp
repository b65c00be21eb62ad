// A station-year through a real terminal: kova in a tmux session of 80 x 25,
// the file name and the horizon answered, timed from the last answer (the
// Enter of the horizon question) to "Press any key to finish" on the screen.
// The screen is read every 20 ms or so, which bounds the resolution.
//
// Run: build/release/bench/app/kova_bench_terminal_run (needs tmux). The
// environment variable KOVA_PROGRAM names another kova binary to time.
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/input/WeatherGenerator.h"
#include "support/TmuxSession.h"

namespace {

constexpr std::size_t stationYear = 8760;

// A directory of its own holding station.csv, a year of hours.
class StationDirectory {
public:
    StationDirectory() {
        char pattern[] = "/tmp/kova-terminal-run-XXXXXX";
        if (mkdtemp(pattern) == nullptr) {
            std::perror("kova_bench_terminal_run: the directory");
            std::exit(1);
        }
        path = pattern;
        kova::weathergen::WeatherSettings settings;
        settings.records = stationYear;
        std::ofstream(path + "/station.csv", std::ios::binary) << kova::weathergen::generateWeather(settings);
    }
    ~StationDirectory() {
        for (const char* name : {"/station.csv", "/station.hly", "/station.dly"}) unlink((path + name).c_str());
        rmdir(path.c_str());
    }
    std::string path;
};

void BM_StationYearInATerminal(benchmark::State& state) {
    const StationDirectory directory;
    const char* const chosen = std::getenv("KOVA_PROGRAM");
    const std::string program = chosen != nullptr ? chosen : KOVA_PROGRAM;
    for (auto _ : state) {
        kova::testing::TmuxSession terminal("cd " + directory.path + " && exec " + program, directory.path, 80, 25);
        if (!terminal.waitForText("Filename w/o ext.")) {
            state.SkipWithError("no file-name question");
            return;
        }
        terminal.typeText("station");
        terminal.sendKeys({"Enter"});
        if (!terminal.waitForText("Horizon Sun Angle")) {
            state.SkipWithError("no horizon question");
            return;
        }
        const auto start = std::chrono::steady_clock::now();
        terminal.sendKeys({"Enter"});
        if (!terminal.waitForText("Press any key to finish", std::chrono::seconds(120))) {
            state.SkipWithError("the run did not finish");
            return;
        }
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        terminal.sendKeys({"x"});
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(stationYear));
}
BENCHMARK(BM_StationYearInATerminal)->UseManualTime()->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
