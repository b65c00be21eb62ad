/*
 * Takes an hour through solar geometry, radiation balance and evapotranspiration, each stage's
 * result passed by the caller to the next. Terms set by the day, hour or one temperature come from
 * tables, filled through the lambdas; the rest is worked out anew. Site and constants stay fixed
 * for the object's life, so the keys can leave them out.
 */
#include "model/HourModel.h"

#include <bit>

namespace kova {

namespace {

std::uint32_t bitsOf(float value) { return std::bit_cast<std::uint32_t>(value); }

}  // namespace

HourModel::HourModel(const SiteParams& site, const ModelConstants& constants, float horizonAngle)
    : HourModel(site, constants, horizonAngle, coefficient::shortReference) {}

HourModel::HourModel(const SiteParams& site, const ModelConstants& constants, float horizonAngle,
                     const ReferenceCoefficients& reference)
    : site_(site),
      constants_(constants),
      horizonAngle_(horizonAngle),
      clearSkyFactor_(clearSkyFactor(site)),
      reference_(reference) {}

SolarGeometry HourModel::solarGeometry(const HourRecord& record) {
    // The same roundings, and their errors, as the stage's first step.
    const std::int16_t dayNumber = roundToInt16(record[HourRecord::Doy]);
    const std::int16_t hourNumber = roundToInt16(record[HourRecord::Hr]);
    // Day 200, hour 13 gives key 200 * 65536 + 13 = 13107213 and slot 200 * 32 + 13 = 6413.
    // Without the 16-bit unsigned casts, a negative hour's sign bits would overwrite the day.
    const std::uint32_t key = static_cast<std::uint32_t>(static_cast<std::uint16_t>(dayNumber)) << 16 |
                              static_cast<std::uint16_t>(hourNumber);
    // The day numbers and hours of a year each have a place: days d and
    // d + 256 share a set of two.
    const std::size_t slot = static_cast<std::size_t>(static_cast<std::uint16_t>(dayNumber)) << 5 |
                             (static_cast<std::uint16_t>(hourNumber) & 31u);
    return solarGeometry_.find(key, slot, [&] {
        const auto day = static_cast<std::uint16_t>(dayNumber);
        const SolarDayTerms& terms = solarDays_.find(day, day, [&] { return solarDayTerms(dayNumber, constants_); });
        // Stays empty if the computation raises, so the next hour tries again.
        if (!solarSite_) solarSite_ = solarSiteTerms(site_);
        return solarGeometryFromTerms(dayNumber, hourNumber, terms, *solarSite_, constants_);
    });
}

RadiationBalance HourModel::radiationBalance(const HourRecord& record, const SolarGeometry& sun,
                                             ModelCarry& carry) {
    // Comparing bits keeps 0 and -0 apart and lets a NaN match itself.
    const std::uint32_t t = bitsOf(record[HourRecord::T]);
    const std::uint32_t td = bitsOf(record[HourRecord::Td]);
    // The air's terms before the dew point's, as the stage finds them.
    const AirTemperatureTerms air = airTerms_.find(
        t, spreadSlot<temperatureSlotBits>(t), [&] { return airTemperatureTerms(record[HourRecord::T]); });
    const DewPointTerms dew = dewPointTerms_.find(
        td, spreadSlot<temperatureSlotBits>(td), [&] { return dewPointTerms(record[HourRecord::Td]); });
    // Not kept in a table, since it reads and updates the cloudiness carry: skipping or repeating
    // an hour would alter the night hours after it.
    return radiationBalanceFromTerms(record, sun, air, dew, clearSkyFactor_, constants_,
                                     horizonAngle_, carry);
}

HourlyEto HourModel::hourlyEto(HourRecord& record, const RadiationBalance& radiation) {
    const std::uint32_t t = bitsOf(record[HourRecord::T]);
    const EtoTemperatureTerms terms = etoTerms_.find(
        t, spreadSlot<temperatureSlotBits>(t), [&] { return etoTemperatureTerms(record[HourRecord::T], site_); });
    // Runs every hour even when the terms are reused, because it also writes the fluxes and ETo
    // into the record.
    return hourlyEtoFromTerms(record, radiation, terms, reference_);
}

}  // namespace kova
