#include "model/SolarGeometry.h"

#include <bit>
#include <cstdint>

#include <gtest/gtest.h>

#include "HourChain.h"
#include "PrintedDigits.h"
#include "support/ExpectRunError.h"

namespace kova {
namespace {

using test::ModelRun;
using test::station;

std::uint32_t bitsOf(float value) { return std::bit_cast<std::uint32_t>(value); }

SolarGeometry sunAt(const SiteParams& where, float doy, float hr) {
    const ModelRun run(where);
    HourRecord record;
    record[HourRecord::Doy] = doy;
    record[HourRecord::Hr] = hr;
    return computeSolarGeometry(record, run.site, run.constants);
}

TEST(SolarGeometry, AfternoonHourAtLatitude16) {
    const SolarGeometry sun = sunAt(station(16.22f, 16.25f, 15, 8), 274, 15);
    EXPECT_EQ(sun.dayNumber, 274);
    EXPECT_EQ(sun.hourNumber, 15);
    EXPECT_PRINTED(sun.inverseDistance, "1.000142");
    EXPECT_PRINTED(sun.declination, "-0.0752743");
    EXPECT_PRINTED(sun.seasonalCorrection, "0.188942");
    EXPECT_PRINTED(sun.hourAngle, "0.682146");
    EXPECT_PRINTED(sun.hourAngleStart, "0.551246");
    EXPECT_PRINTED(sun.hourAngleEnd, "0.813045");
    EXPECT_PRINTED(sun.extraterrestrial, "3.54334");
    EXPECT_PRINTED(sun.sinAltitude, "0.722208");
    EXPECT_PRINTED(sun.altitude, "0.806990");
    EXPECT_PRINTED(sun.altitudeDeg, "46.2371");
}

// Every stored single of the hour, to the bit, as the written evaluation order
// gives them; a reordered or "simplified" formula moves some of them.
TEST(SolarGeometry, AfternoonHourToTheBit) {
    const SolarGeometry sun = sunAt(station(16.22f, 16.25f, 15, 8), 274, 15);
    EXPECT_EQ(bitsOf(sun.inverseDistance), 0x3F8004A7u);
    EXPECT_EQ(bitsOf(sun.declination), 0xBD9A2970u);
    EXPECT_EQ(bitsOf(sun.seasonalCorrection), 0x3E4179EAu);
    EXPECT_EQ(bitsOf(sun.hourAngle), 0x3F2EA118u);
    EXPECT_EQ(bitsOf(sun.hourAngleStart), 0x3F0D1E73u);
    EXPECT_EQ(bitsOf(sun.hourAngleEnd), 0x3F5023BDu);
    EXPECT_EQ(bitsOf(sun.raBracket), 0x3E410B04u);
    EXPECT_EQ(bitsOf(sun.extraterrestrial), 0x4062C603u);
    EXPECT_EQ(bitsOf(sun.sinAltitude), 0x3F38E2A6u);
    EXPECT_EQ(bitsOf(sun.altitude), 0x3F4E96E2u);
    EXPECT_EQ(bitsOf(sun.altitudeDeg), 0x4238F2CCu);
}

TEST(SolarGeometry, NightHoursKeepTheirNegativeRadiation) {
    struct Case {
        float hr;
        const char* ra;        // [MJ m-2 h-1]
        const char* altitude;  // [deg]
    };
    const Case cases[] = {{1, "-2.11182", "-26.4785"},
                          {20, "-0.03044", "-0.4091"},
                          {13, "4.52254", "72.2791"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hr);
        const SolarGeometry sun = sunAt(station(40, 105, 105, 1500), 180, c.hr);
        EXPECT_PRINTED(sun.extraterrestrial, c.ra);
        EXPECT_PRINTED(sun.altitudeDeg, c.altitude);
    }
}

TEST(SolarGeometry, DayAndHourRoundToNearestTiesToEven) {
    struct Case {
        float doy, hr;
        std::int16_t dayNumber, hourNumber;
    };
    const Case cases[] = {
        {274.5f, 23.5f, 274, 24},
        {275.5f, 24.5f, 276, 24},
        {1.0f, 0.5f, 1, 0},
        {-32768.5f, 32767.4f, -32768, 32767},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.doy << " " << c.hr);
        const SolarGeometry sun = sunAt(station(40, 105, 105, 0), c.doy, c.hr);
        EXPECT_EQ(sun.dayNumber, c.dayNumber);
        EXPECT_EQ(sun.hourNumber, c.hourNumber);
    }
}

TEST(SolarGeometry, DayMinus81WrapsWithinSixteenBits) {
    // J = -32700 gives J - 81 = 32755 after the wrap; without it Sc would be
    // -0.217569.
    const SolarGeometry sun = sunAt(station(0, 0, 0, 0), -32700, 12);
    EXPECT_EQ(bitsOf(sun.seasonalCorrection), 0xBE1AC001u);  // -0.151123062
}

TEST(SolarGeometry, SunAtZenithOrNadirGivesAltitudeZero) {
    // Latitude at the June declination and the midpoint at solar noon (or
    // midnight): the stored sine of the altitude is exactly +1 (or -1).
    struct Case {
        float latitude, hr, sinAltitude;
    };
    const Case cases[] = {{23.43f, 12, 1.0f}, {-23.43f, 24, -1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.latitude);
        const SolarGeometry sun = sunAt(station(c.latitude, 0, 7.875f, 0), 172, c.hr);
        EXPECT_EQ(sun.sinAltitude, c.sinAltitude);
        EXPECT_EQ(bitsOf(sun.altitude), 0u);
        EXPECT_EQ(bitsOf(sun.altitudeDeg), 0u);
    }
}

TEST(SolarGeometry, ValuesBeyondSixteenBitsOverflow) {
    const SiteParams where = station(40, 105, 105, 0);
    EXPECT_RUN_ERROR(sunAt(where, 32767.5f, 12), ErrorNumber::Overflow);
    EXPECT_RUN_ERROR(sunAt(where, -32769.0f, 12), ErrorNumber::Overflow);
    EXPECT_RUN_ERROR(sunAt(where, 180, 32768.0f), ErrorNumber::Overflow);
    EXPECT_RUN_ERROR(sunAt(where, 180, -40000.0f), ErrorNumber::Overflow);
}

TEST(SolarGeometry, TrigonometryOfAbsurdAnglesIsIllegal) {
    // Each degree of longitude moves the hour angle by about 0.01745 rad, so
    // 1.2 x 10^11 degrees stays below 2^31 rad and 1.25 x 10^11 passes it.
    EXPECT_NO_THROW(sunAt(station(40, 1.2e11f, 0, 0), 180, 12));
    EXPECT_RUN_ERROR(sunAt(station(40, 1.25e11f, 0, 0), 180, 12),
                     ErrorNumber::IllegalFunctionCall);
    // A latitude of 10^12 degrees puts phi near 1.7 x 10^10 rad.
    EXPECT_RUN_ERROR(sunAt(station(1.0e12f, 105, 105, 0), 180, 12),
                     ErrorNumber::IllegalFunctionCall);
}

}  // namespace
}  // namespace kova
