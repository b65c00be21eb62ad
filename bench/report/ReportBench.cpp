// The cost of the report's numbers: one conversion, one field, one hour's
// two lines, one day's lines. Run: build/release/bench/report/kova_bench_report
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include <benchmark/benchmark.h>

#include "report/DecimalDigits.h"
#include "report/FixedPoint.h"
#include "report/NumberText.h"
#include "report/PictureFormatter.h"
#include "report/ReportFile.h"
#include "report/ReportWriter.h"

namespace kova {
namespace {

// Values of the kind an hourly line holds: counts, temperatures, winds and
// fluxes in W m-2, ETo in mm h-1, day and night.
constexpr std::array<float, 16> typicalValues = {
    2.0f,     13.0f,     182.0f,    680.0f,   38.0f,     3.3f,     13.8f,     445.723f,
    44.5723f, -86.4484f, 487.599f,  0.727976f, -76.1776f, 7.51569f, 0.0109737f, -0.000522f,
};

template <typename Convert>
void convertEach(benchmark::State& state, Convert convert) {
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(convert(typicalValues[i]));
        i = (i + 1) % typicalValues.size();
    }
}

void BM_ToDecimalDigits(benchmark::State& state) { convertEach(state, toDecimalDigits); }
BENCHMARK(BM_ToDecimalDigits);

void BM_ToDecimalDigitsExact(benchmark::State& state) { convertEach(state, toDecimalDigitsExact); }
BENCHMARK(BM_ToDecimalDigitsExact);

// The rounding for a field of one decimal place, straight from the single.
void BM_ToFixedPoint(benchmark::State& state) {
    convertEach(state, [](float value) {
        FixedPoint fixed;
        benchmark::DoNotOptimize(toFixedPoint(value, 1, fixed));
        return fixed;
    });
}
BENCHMARK(BM_ToFixedPoint);

// The same by the digit route.
void BM_FixedPointOfDigits(benchmark::State& state) {
    convertEach(state, [](float value) { return fixedPointOfDigits(toDecimalDigits(value), 1); });
}
BENCHMARK(BM_FixedPointOfDigits);

// One number in its field, written into a line buffer: the conversion to
// digits, the rounding and the layout.
void BM_WriteNumber(benchmark::State& state, const char* picture) {
    const PictureField field = pictureField(picture);
    char line[64];
    std::size_t i = 0;
    for (auto _ : state) {
        char* end = writeNumber(line, field, typicalValues[i]);
        benchmark::DoNotOptimize(end);
        benchmark::ClobberMemory();
        i = (i + 1) % typicalValues.size();
    }
}
BENCHMARK_CAPTURE(BM_WriteNumber, count4, "####");
BENCHMARK_CAPTURE(BM_WriteNumber, value5, "###.#");
BENCHMARK_CAPTURE(BM_WriteNumber, value6, "####.#");
BENCHMARK_CAPTURE(BM_WriteNumber, eto6, "###.##");

// The same as a std::string of its own (short enough to need no allocation).
void BM_RenderNumber(benchmark::State& state, const char* picture) {
    const PictureField field = pictureField(picture);
    std::size_t i = 0;
    for (auto _ : state) {
        std::string text = renderNumber(field, typicalValues[i]);
        benchmark::DoNotOptimize(text.data());
        i = (i + 1) % typicalValues.size();
    }
}
BENCHMARK_CAPTURE(BM_RenderNumber, value5, "###.#");

void BM_NumberText(benchmark::State& state) {
    std::string text;
    text.reserve(32);
    std::size_t i = 0;
    for (auto _ : state) {
        text.clear();
        appendNumberText(text, typicalValues[i]);
        benchmark::DoNotOptimize(text.data());
        i = (i + 1) % typicalValues.size();
    }
}
BENCHMARK(BM_NumberText);

// A screen that keeps the last line in a buffer, as a console would copy it.
class BufferScreen : public ScreenLines {
public:
    BufferScreen() { buffer.reserve(256); }
    void writeLine(std::string_view text) override {
        buffer.assign(text);
        buffer.push_back('\n');
        benchmark::DoNotOptimize(buffer.data());
    }
    std::string buffer;
};

// The hour's screen line and hourly file line through the writer, the file
// being /dev/null behind the report's own buffer.
void BM_WriteHourLines(benchmark::State& state) {
    BufferScreen screen;
    ReportFile hourly("/dev/null");
    ReportFile daily("/dev/null");
    ReportWriter writer(screen, hourly, daily);

    std::array<HourRecord, 2> hours{};
    const std::array<std::array<float, 13>, 2> values = {{
        {2, 7, 13, 182, 680, 38, 3.3f, 13.8f, 445.723f, 44.5723f, -86.4484f, 487.599f, 0.727976f},
        {2, 7, 1, 182, 0, 15, 2, 8, -76.1776f, -38.0888f, -45.6045f, 7.51569f, 0.0109737f},
    }};
    for (std::size_t h = 0; h < hours.size(); ++h) hours[h].values = values[h];

    std::size_t i = 0;
    for (auto _ : state) {
        writer.writeHourLines(hours[i], "   7/1/2003");
        i ^= 1;
    }
}
BENCHMARK(BM_WriteHourLines);

// A closed day's screen heading, screen line and daily file line.
void BM_WriteDayLines(benchmark::State& state) {
    BufferScreen screen;
    ReportFile hourly("/dev/null");
    ReportFile daily("/dev/null");
    ReportWriter writer(screen, hourly, daily);
    const DaySummary day{25.3f, 38.2f, 18.5f, 2.1f, 12.3f, 15.6f, -0.4f, 3.1f, 12.4f, 6.8f};
    for (auto _ : state) writer.writeDayLines(day, "   7/1/2003", 182.0f);
}
BENCHMARK(BM_WriteDayLines);

}  // namespace
}  // namespace kova
