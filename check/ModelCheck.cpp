#include "check/ModelCheck.h"

#include <string>

#include "check/Wording.h"
#include "common/Numeric.h"
#include "input/WeatherReader.h"
#include "model/Coefficients.h"
#include "model/HourlyEto.h"

namespace kova {
namespace {

// No sun stands lower: with this as the horizon angle no hour counts as night.
constexpr float noNight = -90.0f;

// The steps of the hour, in the run's order.
enum class Stage : std::uint8_t { SolarGeometry, RadiationBalance, HourlyEto, AddHourToDay, CloseDay };

std::string_view stageName(Stage stage) {
    switch (stage) {
    case Stage::SolarGeometry: return "the sun's position";
    case Stage::RadiationBalance: return "the radiation balance";
    case Stage::HourlyEto: return "the hourly ETo";
    case Stage::AddHourToDay: return "the day's account";
    case Stage::CloseDay: return "the day's summary";
    }
    return "the hour";
}

void reportModelError(const RunError& error, Stage stage, const HourRecord& record, const RecordPlaces& places,
                      FindingSink& sink) {
    constexpr float zeroDivisor = -237.3f;
    if (stage == Stage::SolarGeometry && error.number() == ErrorNumber::Overflow) {
        const bool day = !roundsToInt16(record[HourRecord::Doy]);
        if (day || !roundsToInt16(record[HourRecord::Hr])) {
            const std::size_t field = day ? HourRecord::Doy : HourRecord::Hr;
            sink.add(day ? FindingCode::DayOverflow : FindingCode::HourOverflow, places.ofError(field), [&] {
                return std::string(recordFieldNames[field]) + ' ' + shownNumber(record.values[field]) +
                       " does not round to a 16-bit whole number (-32768 to 32767): the run stops here with " +
                       errorText(error);
            });
            return;
        }
    }
    if (stage == Stage::RadiationBalance && error.number() == ErrorNumber::DivisionByZero) {
        for (const std::size_t field : {std::size_t{HourRecord::T}, std::size_t{HourRecord::Td}}) {
            if (record.values[field] != zeroDivisor) continue;
            sink.add(FindingCode::TemperaturePole, places.ofError(field), [&] {
                return std::string(recordFieldNames[field]) +
                       " -237.3 makes the vapour pressure divide by zero: the run stops here with " +
                       errorText(error);
            });
            return;
        }
    }
    sink.add(FindingCode::ModelError, Place{places.line, places.fields[0].column}, [&] {
        return "the record's values make " + std::string(stageName(stage)) + " fail: the run stops here with " +
               errorText(error);
    });
}

}  // namespace

ModelCheck::ModelCheck(const SiteParams& site, const ModelConstants& constants, float horizonAngle,
                       Reference reference)
    : site_(site),
      constants_(constants),
      horizonAngle_(horizonAngle),
      model_(site, constants, horizonAngle, coefficient::referenceCoefficients(reference)) {}

std::optional<float> ModelCheck::clearSkyAllHour(const HourRecord& record, const SolarGeometry& sun) const {
    // The balance of a dark hour, so that no ratio to the measured Rs can fail.
    HourRecord dark = record;
    dark[HourRecord::Rs] = 0.0f;
    ModelCarry carry;
    try {
        return computeRadiationBalance(dark, sun, site_, constants_, noNight, carry).clearSky;
    } catch (const RunError&) {
        return std::nullopt;
    }
}

HourSun ModelCheck::computeHour(HourRecord& record, const RecordPlaces& places, bool wantClearSky,
                                FindingSink& sink) {
    HourSun hour;
    Stage stage = Stage::SolarGeometry;
    try {
        const SolarGeometry sun = model_.solarGeometry(record);
        hour.sun = sun;
        stage = Stage::RadiationBalance;
        const RadiationBalance radiation = model_.radiationBalance(record, sun, carry_);
        hour.rsMJ = radiation.rsMJ;
        if (sun.altitudeDeg >= horizonAngle_) {
            hour.clearSky = radiation.clearSky;
        } else if (wantClearSky) {
            hour.clearSky = clearSkyAllHour(record, sun);
        }
        stage = Stage::HourlyEto;
        const HourlyEto eto = model_.hourlyEto(record, radiation);
        stage = Stage::AddHourToDay;
        addHourToDay(record, radiation, eto, day_);
        if (sun.hourNumber >= 24) {
            stage = Stage::CloseDay;
            (void)closeDay(day_);
        }
    } catch (const RunError& error) {
        reportModelError(error, stage, record, places, sink);
    }
    return hour;
}

}  // namespace kova
