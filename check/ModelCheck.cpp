#include "check/ModelCheck.h"

#include <string>

#include "check/Wording.h"
#include "model/BlamedField.h"
#include "common/Numeric.h"
#include "input/WeatherReader.h"
#include "model/RadiationBalance.h"

namespace kova {
namespace {

// No sun stands lower: with this as the horizon angle no hour counts as night.
constexpr float noNight = -90.0f;

std::string_view stageName(ModelStage stage) {
    switch (stage) {
    case ModelStage::SolarGeometry: return "the sun's position";
    case ModelStage::RadiationBalance: return "the radiation balance";
    case ModelStage::HourlyEto: return "the hourly ETo";
    case ModelStage::AddHourToDay: return "the day's account";
    case ModelStage::CloseDay: return "the day's summary";
    }
    return "the hour";
}

void reportModelError(const RunError& error, ModelStage stage, const HourRecord& record, const RecordPlaces& places,
                      FindingSink& sink) {
    if (const std::optional<HourRecord::Slot> field = blamedField(record, error.number(), stage)) {
        if (*field == HourRecord::Doy || *field == HourRecord::Hr) {
            const bool day = *field == HourRecord::Doy;
            sink.add(day ? FindingCode::DayOverflow : FindingCode::HourOverflow, places.ofError(*field), [&] {
                return std::string(recordFieldNames[*field]) + ' ' + shownNumber(record.values[*field]) +
                       " does not round to a 16-bit whole number (-32768 to 32767): the run stops here with " +
                       errorText(error);
            });
        } else {
            sink.add(FindingCode::TemperaturePole, places.ofError(*field), [&] {
                return std::string(recordFieldNames[*field]) +
                       " -237.3 makes the vapour pressure divide by zero: the run stops here with " +
                       errorText(error);
            });
        }
        return;
    }
    sink.add(FindingCode::ModelError, Place{places.line, places.fields[0].column}, [&] {
        return "the record's values make " + std::string(stageName(stage)) + " fail: the run stops here with " +
               errorText(error);
    });
}

}  // namespace

std::optional<float> ModelCheck::clearSkyAllHour(const HourRecord& record, const SolarGeometry& sun) const {
    // The balance of a dark hour, so that no ratio to the measured Rs can fail.
    HourRecord dark = record;
    dark[HourRecord::Rs] = 0.0f;
    ModelCarry carry;
    try {
        return computeRadiationBalance(dark, sun, model_.site(), model_.constants(), noNight, carry).clearSky;
    } catch (const RunError&) {
        return std::nullopt;
    }
}

HourSun ModelCheck::computeHour(HourRecord& record, const RecordPlaces& places, bool wantClearSky,
                                FindingSink& sink) {
    HourStep step;
    ModelStage stage = ModelStage::SolarGeometry;
    bool raised = false;
    try {
        model_.step(record, step, [&stage](ModelStage next) noexcept { stage = next; });
    } catch (const RunError& error) {
        reportModelError(error, stage, record, places, sink);
        raised = true;
    }
    // What the stages before the one that raised found.
    HourSun hour;
    if (raised && stage == ModelStage::SolarGeometry) return hour;
    hour.sun = step.sun;
    if (raised && stage == ModelStage::RadiationBalance) return hour;
    hour.rsMJ = step.radiation.rsMJ;
    if (step.sun.altitudeDeg >= model_.horizonAngle()) {
        hour.clearSky = step.radiation.clearSky;
    } else if (wantClearSky) {
        hour.clearSky = clearSkyAllHour(record, step.sun);
    }
    return hour;
}

}  // namespace kova
