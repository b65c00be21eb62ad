// The cost of the tidy CSV rows: one number's text, one date text read as a
// date, and the hourly row per record over a year of modelled hours, built
// alone and written through the file's buffer to /dev/null.
// Run: build/release/bench/tidy/kova_bench_tidy
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <benchmark/benchmark.h>

#include "common/CalendarDate.h"
#include "tests/model/SyntheticYear.h"
#include "tidy/FloatText.h"
#include "tidy/TidyRows.h"
#include "tidy/TidyWriter.h"

namespace kova {
namespace {

// A station-year of hours through the model, each with the date text of its
// day as a logger writes it (7/14/2003).
struct ModelledYear {
    std::vector<HourRecord> records;
    std::vector<std::string> dateTexts;  // one per record
};

ModelledYear modelledYear() {
    ModelledYear year;
    test::ModelRun run(test::station(40, 105, 105, 1500));
    CalendarDate date{2003, 1, 1};
    for (int day = 1; day <= 365; ++day) {
        const std::string dateText = std::to_string(date.month) + "/" + std::to_string(date.day) +
                                     "/" + std::to_string(date.year);
        for (int hour = 1; hour <= 24; ++hour) {
            HourRecord record = run.hour(test::syntheticHour(day, hour)).record;
            record[HourRecord::Sta] = 1.0f;
            year.records.push_back(record);
            year.dateTexts.push_back(dateText);
        }
        date = nextDay(date);
    }
    return year;
}

const ModelledYear& year() {
    static const ModelledYear modelled = modelledYear();
    return modelled;
}

void perRow(benchmark::State& state, std::size_t rows) {
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(rows));
}

void BM_FloatText(benchmark::State& state) {
    const std::vector<HourRecord>& records = year().records;
    char text[floatTextCapacity];
    std::size_t i = 0;
    for (auto _ : state) {
        const float value = records[i / 5].values[HourRecord::Rn + i % 5];
        benchmark::DoNotOptimize(writeFloatText(text, value));
        benchmark::ClobberMemory();
        i = (i + 1) % (records.size() * 5);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FloatText);

void BM_ReadCalendarDate(benchmark::State& state, std::string_view text) {
    for (auto _ : state) benchmark::DoNotOptimize(readCalendarDate(text));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(BM_ReadCalendarDate, monthDayYear, "7/14/2003");
BENCHMARK_CAPTURE(BM_ReadCalendarDate, isoDate, "2003-07-14");
BENCHMARK_CAPTURE(BM_ReadCalendarDate, monthName, "November 8, 2011");
BENCHMARK_CAPTURE(BM_ReadCalendarDate, noDate, "n/a");

// The hourly row alone, record after record.
void BM_TidyHourRow(benchmark::State& state) {
    const ModelledYear& y = year();
    TidyRows rows("station");
    for (auto _ : state) {
        for (std::size_t i = 0; i < y.records.size(); ++i) {
            benchmark::DoNotOptimize(rows.hourRow(y.records[i], y.dateTexts[i]).data());
        }
    }
    perRow(state, y.records.size());
}
BENCHMARK(BM_TidyHourRow)->Unit(benchmark::kMillisecond);

// The same rows written through the file's buffer; /dev/null takes them.
void BM_TidyWriteHour(benchmark::State& state) {
    const ModelledYear& y = year();
    TidyWriter writer("station", "/dev/null", "/dev/null");
    for (auto _ : state) {
        for (std::size_t i = 0; i < y.records.size(); ++i) {
            writer.writeHour(y.records[i], y.dateTexts[i]);
        }
    }
    writer.close();
    perRow(state, y.records.size());
}
BENCHMARK(BM_TidyWriteHour)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kova
