// The hourly model of one run, with the values that repeat from hour to hour
// found once and reused.
//
// The model is a pure function of few inputs, so the same inputs give the same
// stored values bit for bit:
//   - the whole solar geometry of an hour depends on the record only through
//     its integer day number and hour, once the station is known, and its
//     day's terms on the day number alone;
//   - the vapour pressure and the fourth power of the kelvin temperature depend
//     on the air temperature alone, and so do the latent heat, the
//     psychrometric constant and the square in the slope, once the station's
//     pressure is known;
//   - the actual vapour pressure and the net emissivity depend on the dew point
//     alone;
//   - the clear-sky factor depends on the station's elevation alone.
// A weather file repeats the same few hundred temperatures and the same
// day-and-hour pairs year after year, so each is computed once and then found
// again by its key (a temperature by its single's bit pattern). Everything
// else is computed for every hour by the stage functions' own steps.
//
// Each call gives exactly what the stage function of the same name gives
// (computeSolarGeometry, computeRadiationBalance, computeHourlyEto) for the
// same record, station, constants and horizon angle, errors included: a value
// whose computation raised is never kept, so it is computed, and raises,
// again. The calls come in the order of the record loop, one record at a time.
#pragma once

#include <cstdint>
#include <optional>

#include "common/HourRecord.h"
#include "common/Numeric.h"
#include "common/ReuseTable.h"
#include "common/SiteParams.h"
#include "model/Coefficients.h"
#include "model/HourlyEto.h"
#include "model/RadiationBalance.h"
#include "model/SiteConstants.h"
#include "model/SolarGeometry.h"

namespace kova {

class HourModel {
public:
    // The station's derived values must be set (deriveSiteValues). Computes
    // nothing that may fail. The reference surface is the short grass unless
    // another is given.
    HourModel(const SiteParams& site, const ModelConstants& constants, float horizonAngle);
    HourModel(const SiteParams& site, const ModelConstants& constants, float horizonAngle,
              const ReferenceCoefficients& reference);

    // computeSolarGeometry(record, site, constants).
    SolarGeometry solarGeometry(const HourRecord& record);

    // computeRadiationBalance(record, sun, site, constants, horizonAngle, carry).
    RadiationBalance radiationBalance(const HourRecord& record, const SolarGeometry& sun,
                                      ModelCarry& carry);

    // computeHourlyEto(record, radiation, site, reference).
    HourlyEto hourlyEto(HourRecord& record, const RadiationBalance& radiation);

private:
    // Room for every day and hour of a year, and for the temperatures of a
    // logger that writes two decimals.
    static constexpr std::size_t hourSlotBits = 14;
    static constexpr std::size_t daySlotBits = 10;
    static constexpr std::size_t temperatureSlotBits = 14;

    const SiteParams site_;
    const ModelConstants constants_;
    const float horizonAngle_;
    const Ext clearSkyFactor_;
    // Fixed for the model's life. Nothing kept below depends on it: the ETo
    // terms of a temperature are the same for every reference surface.
    const ReferenceCoefficients reference_;

    // By day number and hour; the day's terms by day number.
    ReuseTable<std::uint32_t, SolarGeometry, hourSlotBits> solarGeometry_;
    ReuseTable<std::uint16_t, SolarDayTerms, daySlotBits> solarDays_;
    // Found with the first hour, where the stage finds them.
    std::optional<SolarSiteTerms> solarSite_;
    // By a temperature's bit pattern.
    ReuseTable<std::uint32_t, AirTemperatureTerms, temperatureSlotBits> airTerms_;
    ReuseTable<std::uint32_t, DewPointTerms, temperatureSlotBits> dewPointTerms_;
    ReuseTable<std::uint32_t, EtoTemperatureTerms, temperatureSlotBits> etoTerms_;
};

}  // namespace kova
