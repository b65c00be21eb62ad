/*
 * Checks how hours add up to a day and what closing that day yields. One route hands chosen fluxes
 * to addHourToDay through add and then calls closeDay; the other steps a StationModel through
 * weather in Days and collects the summaries it closes. In both, closing divides the wind and dew
 * point sums by a fixed 24 and returns the account to its start state. Most inputs are exact in
 * binary, so results can be compared for equality.
 */
#include "model/DailySummary.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "HourChain.h"
#include "model/HourlyEto.h"
#include "model/RadiationBalance.h"
#include "model/StationModel.h"

namespace kova {
namespace {

using test::station;

// One hour's contribution to the day, given directly.
struct HourValues {
    // Designated initialisers must follow declaration order, so moving a field here breaks calls
    // to add; a field left out takes its default.
    float t = 20, u = 2, td = 10;
    float rs = 0, rn = 0, g = 0, h = 0, le = 0, eto = 0;  // [MJ m-2 h-1], [mm h-1]
};

// Only temperature, wind and dew point travel in the record. Its own Rs stays 0, so a radiation
// sum can come only from rsMJ.
void add(const HourValues& v, DayAccumulator& day) {
    const HourRecord record = test::recordOf({180, 12, 0, v.t, v.u, v.td});
    RadiationBalance radiation;
    radiation.rsMJ = v.rs;
    radiation.netRadiation = v.rn;
    HourlyEto eto;
    eto.soilHeatFlux = v.g;
    eto.sensibleHeatFlux = v.h;
    eto.latentHeatFlux = v.le;
    eto.eto = v.eto;
    addHourToDay(record, radiation, eto, day);
}

// The ten sums and extremes bit for bit, and the hour counts.
bool isStartState(const DayAccumulator& day) {
    // Comparing bits tells -0.0 from 0.0, which == would take as equal.
    const auto values = [](const DayAccumulator& d) {
        return std::bit_cast<std::array<std::uint32_t, 10>>(std::array<float, 10>{
            d.sumEto, d.sumRs, d.maxT, d.minT, d.sumU, d.sumTd, d.sumRn, d.sumG, d.sumH, d.sumLe});
    };
    const DayAccumulator start;
    return values(day) == values(start) && day.hours == 0 && day.lackingHours == 0;
}

// The station model stepping through hours, which closes the day at every
// hour that rounds to 24 or more.
struct Days {
    explicit Days(SiteParams where) { model.setSite(where, 15.0f); }

    // hours gets an entry for each record, closed only for those that end a day, so the two
    // indices differ.
    void feed(const test::Weather& w) {
        HourRecord record = test::recordOf(w);
        hours.push_back(model.step(record));
        if (hours.back().day) closed.push_back(*hours.back().day);
    }

    StationModel model;
    std::vector<HourStep> hours;
    std::vector<DaySummary> closed;
};

// hr % 7 gives 16 degrees at hours 13 and 20 and 10 degrees at hours 14 and 21. The twelve absent
// hours still count in the divisor, which halves the means.
TEST(DailySummary, DayThatStartsAtHour13DividesItsMeansBy24) {
    Days days(station(40, 105, 105, 1500));
    for (int hr = 13; hr <= 24; ++hr) {
        const float t = 10.0f + static_cast<float>(hr % 7);
        days.feed({180, static_cast<float>(hr), 300, t, 2, 6});
    }
    ASSERT_EQ(days.closed.size(), 1u);
    const DaySummary& day = days.closed[0];
    EXPECT_EQ(day.U2, 1.0f);  // 12 x 2 / 24
    EXPECT_EQ(day.Td, 3.0f);  // 12 x 6 / 24
    EXPECT_EQ(day.Tx, 16.0f);
    EXPECT_EQ(day.Tn, 10.0f);
    EXPECT_GT(day.ETo, 0.0f);
    EXPECT_TRUE(isStartState(days.model.day()));
}

TEST(DailySummary, SecondRecordAtHour24IsADayOfItsOwn) {
    Days days(station(40, 105, 105, 1500));
    for (int hr = 1; hr <= 24; ++hr) days.feed({180, static_cast<float>(hr), 100, 15, 2, 8});
    days.feed({181, 24.5f, 0, 12, 3, 6});  // 24.5 also rounds to 24
    days.feed({181, 25, 0, 11, 1.5f, 4});
    ASSERT_EQ(days.closed.size(), 3u);
    const DaySummary& single = days.closed[1];
    // Index 24 is the 25th record, the one at 24.5, whose values alone make up closed[1].
    const HourStep& again = days.hours[24];
    EXPECT_EQ(single.Tx, 12.0f);
    EXPECT_EQ(single.Tn, 12.0f);
    EXPECT_EQ(single.U2, 0.125f);  // 3 / 24
    EXPECT_EQ(single.Td, 0.25f);   // 6 / 24
    EXPECT_EQ(single.Rs, 0.0f);
    EXPECT_EQ(single.Rn, again.radiation.netRadiation);
    EXPECT_EQ(single.G, again.eto.soilHeatFlux);
    EXPECT_EQ(single.H, again.eto.sensibleHeatFlux);
    EXPECT_EQ(single.LE, again.eto.latentHeatFlux);
    EXPECT_EQ(single.ETo, again.eto.eto > 0 ? again.eto.eto : 0.0f);
    EXPECT_EQ(days.closed[2].Tx, 11.0f);
    EXPECT_EQ(days.closed[2].U2, 0.0625f);  // 1.5 / 24
}

TEST(DailySummary, HourWithNegativeEtoCountsForTheFluxesButNotForEto) {
    // Values exact in single, so each sum is exact whatever the order.
    DayAccumulator day;
    for (int hour = 1; hour <= 24; ++hour) {
        HourValues v{.rs = 0.5f, .rn = 1.0f, .g = 0.125f, .h = 0.25f, .le = 0.5f, .eto = 0.25f};
        if (hour == 3) {
            // Summing this small negative ETo would show in the result, as singles near 5.75 lie
            // about 4.8e-7 apart.
            v = {.rs = 0, .rn = -0.5f, .g = -0.25f, .h = -0.125f, .le = -0.5f, .eto = -0.000522f};
        }
        add(v, day);
    }
    const DaySummary summary = closeDay(day);
    EXPECT_EQ(summary.ETo, 5.75f);  // 23 x 0.25
    EXPECT_EQ(summary.Rs, 11.5f);
    EXPECT_EQ(summary.Rn, 22.5f);   // 23 x 1 - 0.5
    EXPECT_EQ(summary.G, 2.625f);   // 23 x 0.125 - 0.25
    EXPECT_EQ(summary.H, 5.625f);   // 23 x 0.25 - 0.125
    EXPECT_EQ(summary.LE, 11.0f);   // 23 x 0.5 - 0.5
}

// Unlike ETo, a negative hour lowers this sum: 1.5 - 0.25 = 1.25.
TEST(DailySummary, NegativeSolarRadiationIsAddedWithItsSign) {
    DayAccumulator day;
    add({.rs = 1.5f}, day);
    add({.rs = -0.25f}, day);
    EXPECT_EQ(closeDay(day).Rs, 1.25f);
}

// The maximum starts at -100 and the minimum at 100. With -100, -120 and -150 no hour exceeds the
// starting maximum, so Tx stays -100 while Tn falls to -150; 100, 120 and 150 mirror this. The
// last case lies inside both limits.
TEST(DailySummary, TemperatureSentinelsStandWhenNoHourPassesThem) {
    struct Case {
        std::vector<float> temperatures;
        float tx, tn;
    };
    const Case cases[] = {
        {{-100, -120, -150}, -100, -150},
        {{100, 120, 150}, 150, 100},
        {{-99.5f, 99.5f}, 99.5f, -99.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.temperatures.front());
        DayAccumulator day;
        for (const float t : c.temperatures) add({.t = t}, day);
        const DaySummary summary = closeDay(day);
        EXPECT_EQ(summary.Tx, c.tx);
        EXPECT_EQ(summary.Tn, c.tn);
    }
}

TEST(DailySummary, RunningSumsAreRoundedToSingleAfterEveryHour) {
    // 1 + 2^-24 rounds back to 1 (ties to even) each time; an extended sum
    // kept over the two hours would reach 1 + 2^-23.
    const float halfUlp = std::ldexp(1.0f, -24);
    DayAccumulator day;
    add({.u = 1, .rs = 1, .h = 1, .eto = 1}, day);
    add({.u = halfUlp, .rs = halfUlp, .h = halfUlp, .eto = halfUlp}, day);
    add({.u = halfUlp, .rs = halfUlp, .h = halfUlp, .eto = halfUlp}, day);
    // Read before closeDay, since closing resets the account.
    EXPECT_EQ(day.sumU, 1.0f);
    EXPECT_EQ(day.sumRs, 1.0f);
    EXPECT_EQ(day.sumH, 1.0f);
    EXPECT_EQ(day.sumEto, 1.0f);
}

TEST(DailySummary, MeansAreRoundedToSingle) {
    DayAccumulator day;
    add({.u = 1, .td = 1}, day);
    const DaySummary summary = closeDay(day);
    // 1/24 has no exact binary form, so this pins the rounding, which a quotient such as 3/24 =
    // 0.125 cannot show.
    EXPECT_EQ(summary.U2, 1.0f / 24.0f);
    EXPECT_EQ(summary.Td, 1.0f / 24.0f);
}

TEST(DailySummary, ClosingEmptiesTheAccountAndTheNextDayStartsFromZero) {
    DayAccumulator day;
    add({.t = 30, .u = 4, .td = 12, .rs = 2, .rn = 1, .g = 0.5f, .h = 0.75f, .le = 2, .eto = 1},
        day);
    (void)closeDay(day);
    EXPECT_TRUE(isStartState(day));
    add({.t = 5, .u = 1, .td = 2, .rs = 0.5f, .rn = -1, .g = -0.5f, .h = -0.25f, .le = -0.25f,
         .eto = -0.1f},
        day);
    // An account that was not emptied would show here as Tx 30, Rs 2.5, Rn 0 and ETo 1.
    const DaySummary next = closeDay(day);
    EXPECT_EQ(next.Tx, 5.0f);
    EXPECT_EQ(next.Tn, 5.0f);
    EXPECT_EQ(next.Rs, 0.5f);
    EXPECT_EQ(next.Rn, -1.0f);
    EXPECT_EQ(next.G, -0.5f);
    EXPECT_EQ(next.H, -0.25f);
    EXPECT_EQ(next.LE, -0.25f);
    EXPECT_EQ(next.ETo, 0.0f);
}

}  // namespace
}  // namespace kova
