// The hourly model per record: the three stages and the day's account, over a
// year of hours with a plain diurnal cycle.
#include <benchmark/benchmark.h>

#include <vector>

#include "common/HourRecord.h"
#include "model/DailySummary.h"
#include "model/HourlyEto.h"
#include "model/RadiationBalance.h"
#include "model/SiteConstants.h"
#include "model/SolarGeometry.h"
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

void BM_HourlyModelPerRecord(benchmark::State& state) {
    const std::vector<HourRecord> year = yearOfRecords();
    ModelConstants constants;
    ModelCarry carry;
    DayAccumulator day;
    initModel(constants, carry, day);
    SiteParams site = test::station(40, 105, 105, 1500);
    deriveSiteValues(site, constants);
    const float horizonAngle = 15.0f;

    for (auto _ : state) {
        for (HourRecord record : year) {
            const SolarGeometry sun = computeSolarGeometry(record, site, constants);
            const RadiationBalance radiation =
                computeRadiationBalance(record, sun, site, constants, horizonAngle, carry);
            const HourlyEto eto = computeHourlyEto(record, radiation, site);
            addHourToDay(record, radiation, eto, day);
            if (sun.hourNumber >= 24) {
                benchmark::DoNotOptimize(closeDay(day));
            }
            benchmark::DoNotOptimize(record);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(year.size()));
    state.counters["per_record"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * static_cast<double>(year.size()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_HourlyModelPerRecord)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kova

BENCHMARK_MAIN();
