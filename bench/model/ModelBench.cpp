// The hourly model per record, over a year of hours with a plain diurnal
// cycle: the three stage functions themselves, with nothing reused, and the
// station model's step (the stages through the run's HourModel and the day's
// account); and the extended-precision functions the stages call, one call at
// a time.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "common/DefaultHorizon.h"
#include "common/HourRecord.h"
#include "model/HourlyEto.h"
#include "model/RadiationBalance.h"
#include "model/SiteConstants.h"
#include "model/SolarGeometry.h"
#include "model/StationModel.h"
#include "tests/model/SyntheticYear.h"

namespace kova {
namespace {

std::vector<HourRecord> yearOfRecords() {
    std::vector<HourRecord> records;
    records.reserve(365 * 24);
    for (int day = 1; day <= 365; ++day) {
        for (int hour = 1; hour <= 24; ++hour) {
            records.push_back(test::recordOf(test::syntheticHour(day, hour)));
        }
    }
    return records;
}

// The three stage functions one after the other, as the stage tests call
// them: the cost of an hour's model with nothing found again.
void BM_HourlyModelPerRecord(benchmark::State& state) {
    const std::vector<HourRecord> year = yearOfRecords();
    ModelConstants constants;
    ModelCarry carry;
    DayAccumulator day;
    initModel(constants, carry, day);
    SiteParams site = test::station(40, 105, 105, 1500);
    deriveSiteValues(site, constants);
    const float horizonAngle = defaultHorizonAngle;

    for (auto _ : state) {
        for (HourRecord record : year) {
            const SolarGeometry sun = computeSolarGeometry(record, site, constants);
            const RadiationBalance radiation =
                computeRadiationBalance(record, sun, site, constants, horizonAngle, carry);
            benchmark::DoNotOptimize(computeHourlyEto(record, radiation, site));
            benchmark::DoNotOptimize(record);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(year.size()));
    state.counters["per_record"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * static_cast<double>(year.size()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_HourlyModelPerRecord)->Unit(benchmark::kMillisecond);

void perRecord(benchmark::State& state, std::size_t records) {
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(records));
    state.counters["per_record"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * static_cast<double>(records),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The same year through the station model's step, with the day's account.
// `fresh`: a new model for every pass, so that every day-and-hour and
// temperature is met for the first time in the pass (a station-year);
// otherwise one model for all passes, as in a file of many years.
void hourModelYear(benchmark::State& state, bool fresh) {
    const std::vector<HourRecord> year = yearOfRecords();
    const SiteParams station = test::station(40, 105, 105, 1500);
    const float horizonAngle = defaultHorizonAngle;
    const auto newModel = [&] {
        auto model = std::make_unique<StationModel>();
        SiteParams site = station;
        model->setSite(site, horizonAngle);
        return model;
    };
    auto model = newModel();

    for (auto _ : state) {
        if (fresh) model = newModel();
        for (HourRecord record : year) {
            const HourStep hour = model->step(record);
            if (hour.day) benchmark::DoNotOptimize(*hour.day);
            benchmark::DoNotOptimize(record);
        }
    }
    perRecord(state, year.size());
}

void BM_HourModelPerRecord(benchmark::State& state) { hourModelYear(state, false); }
BENCHMARK(BM_HourModelPerRecord)->Unit(benchmark::kMillisecond);

void BM_HourModelFirstYearPerRecord(benchmark::State& state) { hourModelYear(state, true); }
BENCHMARK(BM_HourModelFirstYearPerRecord)->Unit(benchmark::kMillisecond);

// One extended-precision call on arguments of the model's kind: angles up to
// a few radians, exponents of a few tens, logarithms of temperatures.
template <typename Function>
void extendedCall(benchmark::State& state, Function function, long double first, long double step) {
    long double x = first;
    for (auto _ : state) {
        benchmark::DoNotOptimize(function(x));
        x += step;
        if (x > first + 1024 * step) x = first;
    }
}
void BM_ExtendedSine(benchmark::State& state) {
    extendedCall(state, [](long double x) { return std::sin(x); }, -3.0L, 0.0059L);
}
BENCHMARK(BM_ExtendedSine);
void BM_ExtendedCosine(benchmark::State& state) {
    extendedCall(state, [](long double x) { return std::cos(x); }, -3.0L, 0.0059L);
}
BENCHMARK(BM_ExtendedCosine);
void BM_ExtendedExponential(benchmark::State& state) {
    extendedCall(state, [](long double x) { return std::exp(x); }, -20.0L, 0.039L);
}
BENCHMARK(BM_ExtendedExponential);
void BM_ExtendedLogarithm(benchmark::State& state) {
    extendedCall(state, [](long double x) { return std::log(x); }, 230.0L, 0.11L);
}
BENCHMARK(BM_ExtendedLogarithm);
void BM_ExtendedArcTangent(benchmark::State& state) {
    extendedCall(state, [](long double x) { return std::atan(x); }, -3.0L, 0.0059L);
}
BENCHMARK(BM_ExtendedArcTangent);

}  // namespace
}  // namespace kova

BENCHMARK_MAIN();
