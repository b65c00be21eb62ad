// kova::computeArrays through its public header: threads, hours without
// values and the first failing station, so that the sanitizer build runs
// every path of it.
#include "kova/Arrays.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

namespace kova {
namespace {

// The hours must stay whole days: 72 of them make the three days per station that the tests
// expect.
constexpr std::size_t stations = 6;
constexpr std::size_t hours = 72;

// Stations x hours of plain weather, the day and hour one row for all.
struct Weather {
    // Station after station, 72 hours each, so hour h of station s is at s * hours + h. The tests
    // use this to place their faulty values.
    std::vector<double> rs, t, u, td;
    std::vector<std::int32_t> doy, hour;
    std::vector<double> latitude, longitude;
    double elevation = 800, utcOffset = -7;

    Weather() {
        for (std::size_t s = 0; s < stations; ++s) {
            latitude.push_back(30.0 + 5.0 * static_cast<double>(s));
            longitude.push_back(-100.0 - static_cast<double>(s));
            for (std::size_t h = 0; h < hours; ++h) {
                // Half a sine wave from hour index 5 to 17, held at 0 for the night. At index 11
                // it is sin(6 / 12 * pi) = 1, the peak.
                const double light = std::max(0.0, std::sin((static_cast<double>(h % 24) - 5) / 12 * M_PI));
                // The last factor runs from 0.5 to 0.9 with (h + s) % 5, so that stations differ
                // and results stored under the wrong station would show. Station 0 at index 11
                // gets 800 * 1 * 0.6 = 480.
                rs.push_back(std::round(800 * light * (0.5 + 0.1 * static_cast<double>((h + s) % 5))));
                t.push_back(15 + std::round(100 * light) / 10);
                u.push_back(2.5);
                // At most 6.5, well below the lowest air temperature of 15.
                td.push_back(6.5 - 0.1 * static_cast<double>(s));
            }
        }
        for (std::size_t h = 0; h < hours; ++h) {
            // The integer division gives the days 180, 181 and 182; the hours run from 1 to 24,
            // not from 0.
            doy.push_back(static_cast<std::int32_t>(180 + h / 24));
            hour.push_back(static_cast<std::int32_t>(h % 24 + 1));
        }
    }

    // The input holds pointers into this object's vectors and members, not copies. The Weather
    // must outlive the call and must not grow in the meantime.
    ArrayInput input(unsigned threads) const {
        // One step along the stations skips a whole row of hours, one step along the hours a
        // single value.
        const auto grid = [](const std::vector<double>& v, std::ptrdiff_t row) {
            NumberGrid g;
            g.doubles = v.data();
            g.stationStride = row;
            g.hourStride = 1;
            return g;
        };
        const auto row = static_cast<std::ptrdiff_t>(hours);
        ArrayInput in;
        in.stations = stations;
        in.hours = hours;
        in.rs = grid(rs, row);
        in.t = grid(t, row);
        in.u = grid(u, row);
        in.td = grid(td, row);
        // No station stride is set here, as the one row serves all stations.
        in.doy.integers32 = doy.data();
        in.doy.hourStride = 1;
        in.hour.integers32 = hour.data();
        in.hour.hourStride = 1;
        in.latitude.doubles = latitude.data();
        in.latitude.stationStride = 1;
        in.longitude.doubles = longitude.data();
        in.longitude.stationStride = 1;
        // A single number for all stations and hours, so neither stride is set.
        in.elevation.doubles = &elevation;
        in.utcOffset.doubles = &utcOffset;
        in.daily = true;
        in.threads = threads;
        return in;
    }
};

struct Outputs {
    std::vector<float> rn, g, h, le, eto;
    // The other vectors are copies of rn for their size. This works because members are
    // initialized in the order of their declaration, and rn is declared first.
    Outputs() : rn(stations * hours), g(rn), h(rn), le(rn), eto(rn) {}
    ArrayOutput output() { return {rn.data(), g.data(), h.data(), le.data(), eto.data()}; }
    // Bit patterns instead of floats, because NaN compares unequal to itself and the missing hour
    // puts NaN into the results.
    std::vector<std::uint32_t> bits() const {
        std::vector<std::uint32_t> all;
        for (const std::vector<float>* v : {&rn, &g, &h, &le, &eto}) {
            for (const float x : *v) all.push_back(std::bit_cast<std::uint32_t>(x));
        }
        return all;
    }
};

TEST(ComputeArrays, ThreadsGiveTheBitsOfOneThreadAndAMissingHourIsNan) {
    Weather weather;
    // Hour 30 of station 2 lies in its second day, hours 24 to 47, which is the day d == 1 below.
    weather.t[2 * hours + 30] = std::numeric_limits<double>::quiet_NaN();
    Outputs one, many;
    const auto daysOne = computeArrays(weather.input(1), one.output());
    const auto daysMany = computeArrays(weather.input(4), many.output());
    EXPECT_EQ(one.bits(), many.bits());
    ASSERT_EQ(daysOne.size(), stations);
    for (std::size_t s = 0; s < stations; ++s) {
        SCOPED_TRACE(s);
        ASSERT_EQ(daysOne[s].size(), 3u);
        ASSERT_EQ(daysMany[s].size(), 3u);
        for (std::size_t d = 0; d < 3; ++d) {
            EXPECT_EQ(std::bit_cast<std::uint32_t>(daysOne[s][d].eto), std::bit_cast<std::uint32_t>(daysMany[s][d].eto));
            // The day counts the 23 hours left, but its ETo becomes NaN instead of a sum over
            // fewer hours.
            EXPECT_EQ(daysOne[s][d].hours, s == 2 && d == 1 ? 23u : 24u);
            EXPECT_EQ(std::isnan(daysOne[s][d].eto), s == 2 && d == 1);
        }
    }
    // Just the one hour is lost; the hours after it have their values again.
    for (std::size_t h = 0; h < hours; ++h) EXPECT_EQ(std::isnan(one.eto[2 * hours + h]), h == 30) << h;
}

TEST(ComputeArrays, TheFirstFailingStationIsRaisedWithItsHourAndField) {
    Weather weather;
    // Station 4 fails at an earlier hour than station 1, yet station 1 must be reported: the
    // lowest station decides, not the lowest hour and not the thread that fails first.
    weather.td[4 * hours + 50] = -237.3;
    weather.t[1 * hours + 60] = -237.3;
    // Eight threads are more than the six stations, so that case also covers threads with no
    // station to work on.
    for (const unsigned threads : {1u, 3u, 8u}) {
        SCOPED_TRACE(threads);
        Outputs out;
        try {
            (void)computeArrays(weather.input(threads), out.output());
            FAIL() << "no error";
        } catch (const ArrayFailure& failure) {
            EXPECT_EQ(failure.error().number, 11);
            EXPECT_EQ(failure.error().message, "Division by zero");
            // Station and hour count from 0, like the array positions set above.
            EXPECT_EQ(failure.error().station, 1u);
            EXPECT_EQ(failure.error().hour, 60u);
            EXPECT_EQ(failure.error().field, "t");
        }
    }
}

}  // namespace
}  // namespace kova
