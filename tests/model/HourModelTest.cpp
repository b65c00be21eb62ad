// The hourly model with its reused values held to the three stage functions
// computed afresh: on many generated hours, at plain and at absurd stations,
// every stored single to the bit, the carry after every hour, and the same
// error from the same hour. The hours go on after an error, so that a value
// kept from a failed computation would show in the hours after it.
#include "model/HourModel.h"

#include <bit>
#include <cstdint>
#include <optional>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "HourChain.h"
#include "StoredBits.h"
#include "support/ExpectRunError.h"

namespace kova {
namespace {

std::uint32_t bitsOf(float value) { return std::bit_cast<std::uint32_t>(value); }

// splitmix64: the same hours on every machine.
class Generator {
public:
    explicit Generator(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15u);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        return z ^ (z >> 31);
    }
    // 0 to n - 1.
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
    template <typename T, std::size_t n>
    T pick(const T (&values)[n]) {
        return values[static_cast<std::size_t>(below(static_cast<int>(n)))];
    }

private:
    std::uint64_t state_;
};

// Values that divide by zero, overflow, wrap or sit on a limit somewhere in
// the model.
constexpr float absurdDays[] = {-32768.5f, -32768.6f, 32767.4f, 32767.5f, -40000, 0, 366, 400, 274.5f, -32700};
constexpr float absurdHours[] = {23.5f, 24.5f, 0.5f, -3, 40, 32767.5f, -32769, 100.5f, 0};
constexpr float absurdTemperatures[] = {-237.3f, -237.29f, -237.31f, -294.3f, -294.5f, -295, -300, -1e38f,
                                        3e38f, 1059.3f, -273.15f, -273, 1e-40f, -0.0f, 1e30f};
constexpr float absurdWinds[] = {0, 0.5f, 0.52f, -3, 1e38f, -1e38f, 1e4f, 1e-30f};
constexpr float absurdRadiation[] = {-500, 0, 1e38f, -1e38f, 1e-45f, 5e37f};

// Hours in file order: most of them plain, with temperatures of one decimal
// that repeat as a logger's do, the day advancing every 24 hours and wrapping
// after 365; one in five has an absurd value in one field.
class HourStream {
public:
    explicit HourStream(std::uint64_t seed) : random_(seed) {}

    HourRecord next() {
        hour_ = hour_ % 24 + 1;
        if (hour_ == 1) day_ = day_ % 365 + 1;
        const float t = static_cast<float>(random_.below(800) - 300) / 10;
        test::Weather w{static_cast<float>(day_),
                        static_cast<float>(hour_),
                        static_cast<float>(random_.below(1100)),
                        t,
                        static_cast<float>(random_.below(90)) / 10,
                        t - static_cast<float>(random_.below(200)) / 10};
        if (random_.below(5) == 0) {
            switch (random_.below(6)) {
            case 0: w.doy = random_.pick(absurdDays); break;
            case 1: w.hr = random_.pick(absurdHours); break;
            case 2: w.t = random_.pick(absurdTemperatures); break;
            case 3: w.td = random_.pick(absurdTemperatures); break;
            case 4: w.u = random_.pick(absurdWinds); break;
            default: w.rs = random_.pick(absurdRadiation); break;
            }
        }
        return test::recordOf(w);
    }

private:
    Generator random_;
    int day_ = 0;
    int hour_ = 0;
};

// One hour through one path: its stored values, or the error it raised.
struct Outcome {
    std::optional<std::int16_t> error;
    test::Hour hour;
};

class FreshPath {
public:
    FreshPath(const SiteParams& site, const ModelConstants& constants, float horizonAngle)
        : site_(site), constants_(constants), horizonAngle_(horizonAngle) {}

    Outcome run(const HourRecord& record) {
        Outcome o;
        o.hour.record = record;
        try {
            o.hour.sun = computeSolarGeometry(o.hour.record, site_, constants_);
            o.hour.radiation = computeRadiationBalance(o.hour.record, o.hour.sun, site_, constants_,
                                                       horizonAngle_, carry);
            o.hour.eto = computeHourlyEto(o.hour.record, o.hour.radiation, site_);
        } catch (const RunError& error) {
            o.error = error.code();
        }
        return o;
    }

    ModelCarry carry;

private:
    SiteParams site_;
    ModelConstants constants_;
    float horizonAngle_;
};

class ReusingPath {
public:
    ReusingPath(const SiteParams& site, const ModelConstants& constants, float horizonAngle)
        : model_(site, constants, horizonAngle) {}

    Outcome run(const HourRecord& record) {
        Outcome o;
        o.hour.record = record;
        try {
            o.hour.sun = model_.solarGeometry(o.hour.record);
            o.hour.radiation = model_.radiationBalance(o.hour.record, o.hour.sun, carry);
            o.hour.eto = model_.hourlyEto(o.hour.record, o.hour.radiation);
        } catch (const RunError& error) {
            o.error = error.code();
        }
        return o;
    }

    ModelCarry carry;

private:
    HourModel model_;
};

struct Station {
    const char* name;
    float latitude, longitude, standardMeridian, elevation;
    float horizonAngle;
};

// Runs `hours` generated hours through both paths and compares them; gives the
// error numbers met.
std::set<std::int16_t> compareOn(const Station& s, int hours, std::uint64_t seed) {
    ModelConstants constants;
    ModelCarry carry;
    DayAccumulator day;
    initModel(constants, carry, day);
    SiteParams site = test::station(s.latitude, s.longitude, s.standardMeridian, s.elevation);
    deriveSiteValues(site, constants);

    FreshPath fresh(site, constants, s.horizonAngle);
    ReusingPath reusing(site, constants, s.horizonAngle);
    HourStream stream(seed);
    std::set<std::int16_t> errors;
    int mismatches = 0;
    for (int i = 0; i < hours && mismatches < 5; ++i) {
        const HourRecord record = stream.next();
        const Outcome a = fresh.run(record);
        const Outcome b = reusing.run(record);
        SCOPED_TRACE(testing::Message() << s.name << ", hour " << i << ": DOY " << record[HourRecord::Doy]
                                        << ", Hr " << record[HourRecord::Hr] << ", Rs "
                                        << record[HourRecord::Rs] << ", T " << record[HourRecord::T]
                                        << ", U " << record[HourRecord::U] << ", Td "
                                        << record[HourRecord::Td]);
        bool same = a.error == b.error && bitsOf(fresh.carry.cloudinessCarry) == bitsOf(reusing.carry.cloudinessCarry);
        EXPECT_EQ(a.error, b.error);
        EXPECT_EQ(bitsOf(fresh.carry.cloudinessCarry), bitsOf(reusing.carry.cloudinessCarry));
        if (a.error) {
            errors.insert(*a.error);
        } else if (!b.error) {
            const auto wanted = test::storedBits(a.hour);
            const auto found = test::storedBits(b.hour);
            for (std::size_t k = 0; k < test::storedCount; ++k) {
                EXPECT_EQ(wanted[k], found[k]) << test::storedNames[k];
                same = same && wanted[k] == found[k];
            }
            EXPECT_EQ(a.hour.sun.dayNumber, b.hour.sun.dayNumber);
            EXPECT_EQ(a.hour.sun.hourNumber, b.hour.sun.hourNumber);
            EXPECT_EQ(a.hour.record.values, b.hour.record.values);
            same = same && a.hour.sun.dayNumber == b.hour.sun.dayNumber &&
                   a.hour.sun.hourNumber == b.hour.sun.hourNumber &&
                   a.hour.record.values == b.hour.record.values;
        }
        if (!same) ++mismatches;
    }
    return errors;
}

TEST(HourModel, EqualsTheStageFunctionsAtPlainStations) {
    const Station stations[] = {
        {"mid-latitude, west of its meridian", 42.55f, 114.35f, 105, 1195, 15},
        {"southern, east of Greenwich", -33.9f, -151.2f, -150, 0, 15},
        {"arctic, low horizon", 69.7f, -19, -15, 30, 1},
        {"tropical, high horizon", 16.22f, 16.25f, 15, 8, 89},
        {"pole", 90, 0, 0, 2800, 10},
    };
    std::uint64_t seed = 1;
    for (const Station& s : stations) {
        const std::set<std::int16_t> errors = compareOn(s, 20000, seed++);
        // The absurd hours reach every error the model raises.
        EXPECT_EQ(errors.count(6), 1u) << s.name;
        EXPECT_EQ(errors.count(11), 1u) << s.name;
    }
}

// Stations whose values make whole stages fail: a latitude whose sine is
// illegal, a longitude that throws the hour angle beyond the sine's range, a
// pressure so high that the psychrometric terms overflow with a strong wind.
TEST(HourModel, EqualsTheStageFunctionsAtAbsurdStations) {
    const Station stations[] = {
        {"latitude beyond the sine's range", 2e11f, 105, 105, 100, 15},
        {"longitude beyond the sine's range", 40, 3e11f, 0, 100, 15},
        {"pressure near the single range", 40, 105, 105, -3.5e11f, 15},
    };
    const std::set<std::int16_t> expected[] = {{5, 6}, {5, 6}, {6, 11}};
    std::uint64_t seed = 100;
    for (std::size_t i = 0; i < std::size(stations); ++i) {
        const std::set<std::int16_t> errors = compareOn(stations[i], 5000, seed++);
        for (const std::int16_t number : expected[i]) {
            EXPECT_EQ(errors.count(number), 1u) << stations[i].name << ": error " << number;
        }
    }
}

// A temperature whose vapour pressure failed is not kept: the same temperature
// fails again, and the hours around it are unharmed.
TEST(HourModel, AValueWhoseComputationFailedIsComputedAgain) {
    ModelConstants constants;
    ModelCarry carry;
    DayAccumulator day;
    initModel(constants, carry, day);
    SiteParams site = test::station(40, 105, 105, 1500);
    deriveSiteValues(site, constants);
    HourModel model(site, constants, 15);

    const auto hourOf = [&](float t, float td) {
        HourRecord record = test::recordOf({180, 13, 800, t, 2, td});
        const SolarGeometry sun = model.solarGeometry(record);
        const RadiationBalance radiation = model.radiationBalance(record, sun, carry);
        return model.hourlyEto(record, radiation);
    };
    const float plain = hourOf(25, 10).eto;
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_RUN_ERROR(hourOf(-237.3f, 10), ErrorNumber::DivisionByZero);
        EXPECT_RUN_ERROR(hourOf(25, -237.3f), ErrorNumber::DivisionByZero);
        EXPECT_RUN_ERROR(hourOf(-294.3f, 10), ErrorNumber::Overflow);
        EXPECT_EQ(bitsOf(hourOf(25, 10).eto), bitsOf(plain));
    }
    HourRecord beyond = test::recordOf({32767.5f, 13, 800, 25, 2, 10});
    EXPECT_RUN_ERROR(model.solarGeometry(beyond), ErrorNumber::Overflow);
    EXPECT_RUN_ERROR(model.solarGeometry(beyond), ErrorNumber::Overflow);
}

}  // namespace
}  // namespace kova
