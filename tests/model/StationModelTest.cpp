/*
 * Checks how StationModel treats an hour that has no values. skipHour counts such an hour as
 * lacking and can close the day, but leaves the cloudiness carry and the results of the other
 * hours as they would be without it. The first test runs two models side by side to show this; the
 * others cover which hour numbers close a day and what happens when the number does not fit 16
 * bits.
 */
#include "model/StationModel.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "SyntheticYear.h"

namespace kova {
namespace {

using test::syntheticHour;

// Covers the ten computed values only; the counts of hours and lacking hours differ on purpose
// between the two models and are checked separately.
std::vector<std::uint32_t> bitsOf(const DaySummary& d) {
    std::vector<std::uint32_t> bits;
    for (const float v : {d.Rs, d.Tx, d.Tn, d.U2, d.Td, d.Rn, d.G, d.H, d.LE, d.ETo}) {
        bits.push_back(std::bit_cast<std::uint32_t>(v));
    }
    return bits;
}

StationModel modelAt(float latitude) {
    StationModel model;
    SiteParams site = test::station(latitude, 114.35f, 105.0f, 1195.0f);
    model.setSite(site, 15.0f);
    return model;
}

// Three days, the hours 9 to 11 of day 181 without values: the other hours
// and the days give what the same hours give with those three left out,
// the day that lacked them counting them as lacking.
TEST(StationModelSkipHour, IsAnHourLeftOutThatTheDayCountsAsLacking) {
    StationModel skipping = modelAt(42.55f);
    StationModel without = modelAt(42.55f);
    std::vector<DaySummary> skippingDays, withoutDays;
    for (int day = 180; day <= 182; ++day) {
        for (int hour = 1; hour <= 24; ++hour) {
            SCOPED_TRACE(testing::Message() << "day " << day << " hour " << hour);
            HourRecord record = test::recordOf(syntheticHour(day, hour));
            if (day == 181 && hour >= 9 && hour <= 11) {
                // Taken before the call, since a skipped hour has no sun or radiation from which
                // to form a new cloudiness.
                const float carry = skipping.carry().cloudinessCarry;
                EXPECT_FALSE(skipping.skipHour(record[HourRecord::Hr]).has_value());
                EXPECT_EQ(std::bit_cast<std::uint32_t>(skipping.carry().cloudinessCarry),
                          std::bit_cast<std::uint32_t>(carry));
                // The second model gets no call for this hour, which is what leaving it out means
                // here.
                continue;
            }
            // Each model gets its own copy because step may write to the record; the copies are
            // compared afterwards.
            HourRecord same = record;
            const HourStep got = skipping.step(record);
            const HourStep expected = without.step(same);
            EXPECT_EQ(record.values, same.values);
            // ASSERT, because both optionals are dereferenced below.
            ASSERT_EQ(got.day.has_value(), expected.day.has_value());
            if (got.day) {
                skippingDays.push_back(*got.day);
                withoutDays.push_back(*expected.day);
            }
        }
    }
    ASSERT_EQ(skippingDays.size(), 3u);
    for (std::size_t d = 0; d < 3; ++d) {
        SCOPED_TRACE(d);
        EXPECT_EQ(bitsOf(skippingDays[d]), bitsOf(withoutDays[d]));
        // Only the middle day, 181, lacks hours: 24 - 3 = 21 were stepped.
        EXPECT_EQ(skippingDays[d].lackingHours, d == 1 ? 3u : 0u);
        EXPECT_EQ(skippingDays[d].hours, d == 1 ? 21u : 24u);
        EXPECT_EQ(withoutDays[d].lackingHours, 0u);
    }
}

// An hour without values ends its day by the rule of every hour; one that is
// not a number ends none.
TEST(StationModelSkipHour, ClosesTheDayAtAnIntegerHourOf24OrMore) {
    struct Case {
        float hour;
        bool closes;
    };
    // The hour is rounded to the nearest integer, ties to even, before it is compared with 24:
    // 23.5 and 24.5 both become 24, while 23.4 becomes 23.
    const Case cases[] = {{24.0f, true},  {23.5f, true},  {24.5f, true}, {25.0f, true},
                          {23.4f, false}, {1.0f, false},  {-3.0f, false},
                          {std::numeric_limits<float>::quiet_NaN(), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hour);
        StationModel model = modelAt(42.55f);
        for (int hour = 1; hour <= 5; ++hour) {
            HourRecord record = test::recordOf(syntheticHour(200, hour));
            model.step(record);
        }
        const std::optional<DaySummary> day = model.skipHour(c.hour);
        ASSERT_EQ(day.has_value(), c.closes);
        if (day) {
            EXPECT_EQ(day->hours, 5u);
            // The skipped hour is counted before the close, so it belongs to the day it ends and
            // the new day starts with both counts at zero.
            EXPECT_EQ(day->lackingHours, 1u);
            EXPECT_EQ(model.day().hours, 0u);
            EXPECT_EQ(model.day().lackingHours, 0u);
        } else {
            EXPECT_EQ(model.day().hours, 5u);
            EXPECT_EQ(model.day().lackingHours, 1u);
        }
    }
}

TEST(StationModelSkipHour, AnHourBeyond16BitsIsAnOverflowAndCountsNothing) {
    StationModel model = modelAt(42.55f);
    try {
        (void)model.skipHour(40000.0f);
        FAIL() << "no error";
    } catch (const RunError& error) {
        EXPECT_EQ(error.number(), ErrorNumber::Overflow);
    }
    // The conversion to 16 bits, whose limit is 32767, must fail before the count is raised, so
    // the failed call leaves no trace in the day.
    EXPECT_EQ(model.day().lackingHours, 0u);
}

}  // namespace
}  // namespace kova
