// The cost of drawing the charts: a year's daily chart, fourteen days of the
// hourly chart, a year's thumbnail, and the PNG of a daily chart where the
// build renders PNG. Run: build/release/bench/charts/kova_bench_charts
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "charts/DailyChart.h"
#include "charts/EtoThumbnail.h"
#include "charts/HourlyChart.h"
#include "charts/PngRender.h"

namespace kova {
namespace {

const ChartStation station{"northfarm", 42.55f, 114.35f, 1195.0f, {}};

// Plausible days of a year: a seasonal cycle with a weekly ripple.
std::vector<ChartDay> yearOfDays() {
    std::vector<ChartDay> days;
    for (int index = 0; index < 365; ++index) {
        // Zero at index 80, highest near index 171 and lowest near index 354.
        const double season = std::sin((index - 80) * 2 * M_PI / 365);
        // A step of 0.9 radians a day makes one ripple about 7 days long.
        const double ripple = std::sin(index * 0.9);
        const float rs = static_cast<float>(17 + 11 * season + 3 * ripple);
        const float rn = static_cast<float>(8 + 8 * season + 1.5 * ripple);
        char iso[16];
        // The day stops at 28, so it is valid in every month. The dates are neither in order nor
        // unique: index 28 gives 2003-01-01 again, and index 31 gives 2003-02-04.
        std::snprintf(iso, sizeof iso, "2003-%02d-%02d", index / 31 % 12 + 1, index % 28 + 1);
        days.push_back({" 7/14/2003", iso, static_cast<float>(3.5 + 3 * season + 0.8 * ripple), rs, rn,
                        static_cast<float>(0.2 * ripple), static_cast<float>(2 + 2 * season - ripple),
                        static_cast<float>(6 + 6 * season + 0.5 * ripple)});
    }
    return days;
}

// Appends to the caller's `dayEnds` without clearing it, so it must come in empty for the ends to
// match the hours returned. Fourteen days give 336 hours and the ends 24, 48, up to 336.
std::vector<ChartHour> hoursOf(std::size_t dayCount, std::vector<std::size_t>& dayEnds) {
    std::vector<ChartHour> hours;
    for (std::size_t day = 0; day < dayCount; ++day) {
        for (int hour = 1; hour <= 24; ++hour) {
            // Half a sine wave from hour 6 to hour 20 with its peak of 1 at hour 13; the negative
            // part, at night, is cut to 0.
            const double sun = std::max(0.0, std::sin((hour - 6) * M_PI / 14));
            // Goes from -60 at night to 590 at hour 13. The last three values below are 0.1, 0.2
            // and 0.7 of it, so together they add up to it.
            const float rn = static_cast<float>(650 * sun - 60);
            hours.push_back({" 7/14/2003", "2003-07-14T13:00", static_cast<float>(hour), 195.0f,
                             static_cast<float>(0.7 * sun - 0.01), rn, static_cast<float>(0.1 * rn),
                             static_cast<float>(0.2 * rn), static_cast<float>(0.7 * rn)});
        }
        dayEnds.push_back(hours.size());
    }
    return hours;
}

// The days are made before the loop, so only the drawing is timed, along with freeing each
// finished text.
void DailyChartOfAYear(benchmark::State& state) {
    const std::vector<ChartDay> days = yearOfDays();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string svg = drawDailyChart(station, days);
        bytes = svg.size();
        // Keeps the compiler from dropping a drawing whose result is otherwise unused.
        benchmark::DoNotOptimize(svg.data());
    }
    state.counters["svg_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(DailyChartOfAYear);

void HourlyChartOfFourteenDays(benchmark::State& state) {
    std::vector<std::size_t> dayEnds;
    // This call also fills `dayEnds`, so it has to come before the drawing.
    const std::vector<ChartHour> hours = hoursOf(14, dayEnds);
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string svg = drawHourlyChart(station, hours, dayEnds);
        bytes = svg.size();
        benchmark::DoNotOptimize(svg.data());
    }
    state.counters["svg_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(HourlyChartOfFourteenDays);

void ThumbnailOfAYear(benchmark::State& state) {
    const std::vector<ChartDay> days = yearOfDays();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string svg = drawDailyEtoThumbnail(station, days, "s1-");
        bytes = svg.size();
        benchmark::DoNotOptimize(svg.data());
    }
    state.counters["svg_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(ThumbnailOfAYear);

void PngOfADailyChart(benchmark::State& state) {
    // Leaves before the timing loop, so a build without PNG reports a skipped benchmark and not
    // the time of a call that renders nothing.
    if (!pngRenderingAvailable()) {
        state.SkipWithError("this build renders no PNG");
        return;
    }
    // Drawn once outside the loop, which leaves only the rendering from SVG to PNG in the time.
    const std::string svg = drawDailyChart(station, yearOfDays());
    for (auto _ : state) {
        const PngRendering png = renderPng(svg, 2);
        benchmark::DoNotOptimize(png.png.data());
    }
}
BENCHMARK(PngOfADailyChart)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kova
