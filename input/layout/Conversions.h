// The conversions of a described file's values into the units of the
// model's inputs: solar radiation in W m-2, temperatures in degC, wind in
// m s-1 at 2 m. Each step works in extended precision; the quantity a row
// gives the model is stored once, as a single, by the four store functions
// at the end (the value the fixed layout's field would hold).
//
// Definitions: 1 degF = 5/9 degC from 32 degF; 0 degC = 273.15 K; 1 mph =
// 1609.344 m per 3600 s; 1 knot = 1852 m per 3600 s; 1 km/h = 1000 m per
// 3600 s; 1 MJ m-2 h-1 = 10^6 J per 3600 s; 1 ly = 41840 J m-2.
#pragma once

#include "common/Numeric.h"
#include "input/layout/Layout.h"

namespace kova {

// Air or dew-point temperature in degC.
Ext celsiusOf(Ext value, TemperatureUnit unit);

// Wind speed in m s-1.
Ext metresPerSecondOf(Ext value, WindUnit unit);

// FAO-56 Eq. 47: u2 = uz 4.87 / ln(67.8 z - 5.42) for the wind uz [m s-1]
// measured z metres above the ground. At 2 m the wind is taken as it is
// (the equation gives 1.0002 uz there), so a file measured at 2 m reads as
// the fixed layout reads it.
Ext windAtTwoMetres(Ext uz, Ext heightMetres);

// Solar radiation in W m-2.
Ext wattsPerSquareMetreOf(Ext value, RadiationUnit unit);

// The dew point [degC] at which the saturation vapour pressure is ea [kPa]:
// the inverse of FAO-56 Eq. 11, e(T) = 0.6108 exp(17.27 T / (T + 237.3)),
// with L = ln(ea / 0.6108): Td = 237.3 L / (17.27 - L). An ea of 0 or less
// has no dew point (5, Illegal function call).
Ext dewPointOfVapourPressure(Ext ea);

// The dew point [degC] of air at t [degC] with relative humidity rh [%]:
// ea = rh / 100 e(t) (FAO-56 Eq. 11 at t), then the dew point of ea.
Ext dewPointOfRelativeHumidity(Ext rh, Ext t);

// The singles a row gives the model.
float storeRadiation(Ext value, RadiationUnit unit);
float storeTemperature(Ext value, TemperatureUnit unit);
float storeWind(Ext value, WindUnit unit, Ext heightMetres);
// `t` is the hour's air temperature as stored [degC].
float storeDewPoint(Ext value, HumidityKind kind, TemperatureUnit unit, float t);

}  // namespace kova
