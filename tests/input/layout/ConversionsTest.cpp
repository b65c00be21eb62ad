/*
 * Checks the functions that turn a data file's temperature, wind, radiation and humidity values
 * into the single-precision values the program stores. Each table gives a value with its unit and
 * the expected single, and the comparison is exact, so a result merely close to it fails. Two
 * rounded checks tie the formulas to published examples, and the last test covers air without
 * vapour.
 */
#include "input/layout/Conversions.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kova {
namespace {

// The value a data file's text of the number reads as.
Ext read(double value) { return Ext(value); }

// The expected singles are the exact results (worked out to 60 digits)
// rounded to the nearest single.
TEST(Conversions, Temperatures) {
    // Celsius passes through unchanged, Fahrenheit is (value - 32) * 5 / 9, so 98.6 gives 37, and
    // Kelvin subtracts 273.15, so 300 gives 26.85.
    const struct {
        double value;
        TemperatureUnit unit;
        float expected;
    } cases[] = {
        {21.4, TemperatureUnit::Celsius, 21.4f},  {212.0, TemperatureUnit::Fahrenheit, 100.0f},
        {32.0, TemperatureUnit::Fahrenheit, 0.0f}, {-40.0, TemperatureUnit::Fahrenheit, -40.0f},
        {98.6, TemperatureUnit::Fahrenheit, 37.0f}, {0.0, TemperatureUnit::Fahrenheit, -17.7777786f},
        {273.15, TemperatureUnit::Kelvin, 0.0f},   {300.0, TemperatureUnit::Kelvin, 26.8500004f},
        {250.5, TemperatureUnit::Kelvin, -22.6499996f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(storeTemperature(read(c.value), c.unit), c.expected);
    }
}

TEST(Conversions, WindSpeedsAndHeights) {
    const struct {
        double value;
        WindUnit unit;
        double height;
        float expected;
    } cases[] = {
        {3.1, WindUnit::MetresPerSecond, 2.0, 3.1f},  // at 2 m as it stands, as the fixed layout reads it
        {36.0, WindUnit::KilometresPerHour, 2.0, 10.0f},
        {7.0, WindUnit::KilometresPerHour, 2.0, 1.94444442f},
        {10.0, WindUnit::MilesPerHour, 2.0, 4.47039986f},
        {10.0, WindUnit::Knots, 2.0, 5.14444447f},
        {3.2, WindUnit::MetresPerSecond, 10.0, 2.39344335f},
        {5.0, WindUnit::MilesPerHour, 3.0, 2.05844975f},
    };
    // The unit is converted as well as the height: 5 mph is 2.2352 m/s, and the factor from 3 m
    // down to 2 m, about 0.921, makes it 2.058. At 2 m the value must stay untouched, because the
    // FAO-56 factor is about 1.0002 there and would turn 3.1 into 3.1007.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(storeWind(read(c.value), c.unit, Ext(c.height)), c.expected);
    }
}

// FAO-56 Example 14: 3.2 m/s measured at 10 m is 2.4 m/s at 2 m.
TEST(Conversions, WindAtTwoMetresMatchesThePublishedExample) {
    // The unrounded result is about 2.393, so both sides are brought to one decimal: 23.93 rounds
    // to 24, and 24 / 10 equals the literal 2.4L.
    EXPECT_EQ(std::round(windAtTwoMetres(3.2L, 10.0L) * 10.0L) / 10.0L, 2.4L);
}

TEST(Conversions, Radiation) {
    const struct {
        double value;
        RadiationUnit unit;
        float expected;
    } cases[] = {
        {842.0, RadiationUnit::WattsPerSquareMetre, 842.0f},
        {3.6, RadiationUnit::MegajoulesPerSquareMetreHour, 1000.0f},
        {2.5, RadiationUnit::MegajoulesPerSquareMetreHour, 694.444458f},
        {3600.0, RadiationUnit::KilojoulesPerSquareMetreHour, 1000.0f},
        {1234.0, RadiationUnit::KilojoulesPerSquareMetreHour, 342.777771f},
        {1.0, RadiationUnit::LangleysPerHour, 11.6222219f},
        {1.5, RadiationUnit::LangleysPerHour, 17.4333324f},
    };
    // Hourly energy becomes mean power by dividing by 3600 s: 3.6 MJ is 3,600,000 J and gives 1000
    // W. One langley is 41,840 J per square metre, which gives 11.622.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(storeRadiation(read(c.value), c.unit), c.expected);
    }
}

TEST(Conversions, DewPoints) {
    const struct {
        double value;
        HumidityKind kind;
        TemperatureUnit unit;
        float t;
        float expected;
    } cases[] = {
        {9.4, HumidityKind::DewPoint, TemperatureUnit::Celsius, 29.6f, 9.4f},
        {50.0, HumidityKind::DewPoint, TemperatureUnit::Fahrenheit, 29.6f, 10.0f},
        {1.938, HumidityKind::VapourPressure, TemperatureUnit::Celsius, 0.0f, 17.002203f},
        {50.0, HumidityKind::RelativeHumidity, TemperatureUnit::Celsius, 25.0f, 13.8575697f},
        {73.4, HumidityKind::RelativeHumidity, TemperatureUnit::Celsius, 18.3f, 13.4634085f},
        // Saturated air: the dew point is the air temperature.
        {100.0, HumidityKind::RelativeHumidity, TemperatureUnit::Celsius, -10.0f, -10.0f},
        {100.0, HumidityKind::RelativeHumidity, TemperatureUnit::Celsius, 0.0f, 0.0f},
        {100.0, HumidityKind::RelativeHumidity, TemperatureUnit::Celsius, 24.5f, 24.5f},
        {100.0, HumidityKind::RelativeHumidity, TemperatureUnit::Celsius, 35.0f, 35.0f},
    };
    // The air temperature `t` matters only for relative humidity: 50 % at 25 degrees halves a
    // saturation pressure of about 3.168 kPa, and 1.584 kPa has its dew point at 13.86. A dew
    // point given directly needs only its unit converted, so 50 Fahrenheit is 10 whatever `t` is.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(storeDewPoint(read(c.value), c.kind, c.unit, c.t), c.expected);
    }
}

// FAO-56 Example 5: a dew point of 17.0 degC gives ea = 1.938 kPa.
TEST(Conversions, DewPointMatchesThePublishedExample) {
    EXPECT_EQ(std::round(dewPointOfVapourPressure(1.938L) * 10.0L) / 10.0L, 17.0L);
}

TEST(Conversions, DryAirHasNoDewPoint) {
    // The dew point comes from a logarithm of the vapour pressure, which has no value at zero or
    // below, so both inputs must raise an error.
    for (const Ext ea : {0.0L, -0.5L}) {
        try {
            (void)dewPointOfVapourPressure(ea);
            ADD_FAILURE() << "no error for ea " << static_cast<double>(ea);
        } catch (const RunError& error) {
            EXPECT_EQ(error.number(), ErrorNumber::IllegalFunctionCall);
        }
    }
    // A relative humidity of 0 gives a vapour pressure of 0 at any temperature and so ends in an
    // error too.
    EXPECT_THROW((void)storeDewPoint(0.0L, HumidityKind::RelativeHumidity, TemperatureUnit::Celsius, 20.0f),
                 RunError);
}

}  // namespace
}  // namespace kova
