#include "input/layout/Conversions.h"

namespace kova {

namespace {

// The offset as a data file's "273.15" reads (the double nearest it), so
// that 273.15 K is exactly 0 degC.
constexpr Ext kelvinAtZeroCelsius = Ext(273.15);
constexpr Ext secondsPerHour = 3600.0L;
constexpr Ext metresPerMile = 1609.344L;
constexpr Ext metresPerNauticalMile = 1852.0L;
constexpr Ext joulesPerLangley = 41840.0L;  // J m-2

// The coefficients of e(T) as the model holds them (the singles nearest
// the decimals), so that the model's e(Td) of a dew point found here is the
// vapour pressure it was found from.
constexpr Ext magnusBase = Ext(0.6108f);    // kPa
constexpr Ext magnusFactor = Ext(17.27f);
constexpr Ext magnusOffset = Ext(237.3f);   // degC

// ln x for x > 0; 5 otherwise.
Ext logarithm(Ext x) {
    if (!(x > 0.0L)) [[unlikely]] {
        raiseError(ErrorNumber::IllegalFunctionCall);
    }
    return std::log(x);
}

}  // namespace

Ext celsiusOf(Ext value, TemperatureUnit unit) {
    switch (unit) {
        case TemperatureUnit::Celsius: return value;
        case TemperatureUnit::Fahrenheit: return (value - 32.0L) * 5.0L / 9.0L;
        case TemperatureUnit::Kelvin: return value - kelvinAtZeroCelsius;
    }
    return value;
}

Ext metresPerSecondOf(Ext value, WindUnit unit) {
    switch (unit) {
        case WindUnit::MetresPerSecond: return value;
        case WindUnit::KilometresPerHour: return value * 1000.0L / secondsPerHour;
        case WindUnit::MilesPerHour: return value * metresPerMile / secondsPerHour;
        case WindUnit::Knots: return value * metresPerNauticalMile / secondsPerHour;
    }
    return value;
}

Ext windAtTwoMetres(Ext uz, Ext heightMetres) {
    if (heightMetres == 2.0L) return uz;
    // u2 = uz 4.87 / ln(67.8 z - 5.42)
    const Ext logHeight = logarithm(67.8L * heightMetres - 5.42L);
    return divide(uz * 4.87L, logHeight);
}

Ext wattsPerSquareMetreOf(Ext value, RadiationUnit unit) {
    switch (unit) {
        case RadiationUnit::WattsPerSquareMetre: return value;
        case RadiationUnit::MegajoulesPerSquareMetreHour: return value * 1000000.0L / secondsPerHour;
        case RadiationUnit::KilojoulesPerSquareMetreHour: return value * 1000.0L / secondsPerHour;
        case RadiationUnit::LangleysPerHour: return value * joulesPerLangley / secondsPerHour;
    }
    return value;
}

Ext dewPointOfVapourPressure(Ext ea) {
    // L = ln(ea / 0.6108); Td = 237.3 L / (17.27 - L)
    const Ext logRatio = logarithm(divide(ea, magnusBase));
    return divide(magnusOffset * logRatio, magnusFactor - logRatio);
}

Ext dewPointOfRelativeHumidity(Ext rh, Ext t) {
    // e(t) = 0.6108 exp(17.27 t / (t + 237.3)); ea = rh / 100 e(t)
    const Ext saturation = magnusBase * exponential(magnusFactor * divide(t, t + magnusOffset));
    const Ext ea = rh / 100.0L * saturation;
    return dewPointOfVapourPressure(ea);
}

float storeRadiation(Ext value, RadiationUnit unit) { return toSingle(wattsPerSquareMetreOf(value, unit)); }

float storeTemperature(Ext value, TemperatureUnit unit) { return toSingle(celsiusOf(value, unit)); }

float storeWind(Ext value, WindUnit unit, Ext heightMetres) {
    return toSingle(windAtTwoMetres(metresPerSecondOf(value, unit), heightMetres));
}

float storeDewPoint(Ext value, HumidityKind kind, TemperatureUnit unit, float t) {
    switch (kind) {
        case HumidityKind::DewPoint: return toSingle(celsiusOf(value, unit));
        case HumidityKind::RelativeHumidity: return toSingle(dewPointOfRelativeHumidity(value, Ext(t)));
        case HumidityKind::VapourPressure: return toSingle(dewPointOfVapourPressure(value));
    }
    return toSingle(value);
}

}  // namespace kova
