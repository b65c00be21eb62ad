/*
 * Puts a record through the station model and turns a RunError into a finding, while keeping the
 * sun and clear sky for the checks on Rs. computeHour steps the model and notes the stage reached,
 * so that reportModelError can tell which field or stage to blame. sunOf computes the geometry
 * alone, without the model's step and without a finding. Both end in addClearSky, which needs the
 * sun already set.
 */
#include "check/ModelCheck.h"

#include <string>

#include "check/ClearSky.h"
#include "check/Wording.h"
#include "model/BlamedField.h"
#include "common/Numeric.h"
#include "input/WeatherReader.h"

namespace kova {
namespace {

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
    // A field that explains the error gives a finding at that field, with its value; without one,
    // the finding below names only the stage that failed.
    if (const std::optional<HourRecord::Slot> field = blamedField(record, error.number(), stage)) {
        const std::string text = shownNumber(record.values[*field]);
        if (*field == HourRecord::Doy || *field == HourRecord::Hr) {
            const bool day = *field == HourRecord::Doy;
            sink.add(day ? FindingCode::DayOverflow : FindingCode::HourOverflow, places.ofError(*field),
                     FindingField{recordFieldNames[*field], text}, [&] {
                return std::string(recordFieldNames[*field]) + ' ' + text +
                       " does not round to a 16-bit whole number (-32768 to 32767): the run stops here with " +
                       errorText(error);
            });
        } else {
            // A blamed field other than the day or hour is taken as a temperature at the pole, so
            // the value is written out as -237.3.
            sink.add(FindingCode::TemperaturePole, places.ofError(*field), FindingField{recordFieldNames[*field], "-237.3"},
                     [&] {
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

void ModelCheck::addClearSky(HourSun& hour, float rs) {
    // Written as a negation so that a NaN also leaves without a clear sky; `rs <= 0` would let it
    // through.
    if (!(rs > 0.0f) || hour.sun->altitudeDeg < allHourNightAltitude) return;
    hour.clearSky = computeClearSkyHour(*hour.sun, model_.site(), model_.constants(), day_).clearSky;
}

HourSun ModelCheck::sunOf(const HourRecord& record) {
    HourSun hour;
    try {
        hour.sun = computeSolarGeometry(record, model_.site(), model_.constants());
    } catch (const RunError&) {
        // No finding here: the hour goes back with neither sun nor clear sky, and the checks that
        // need them pass it over.
        return hour;
    }
    addClearSky(hour, record[HourRecord::Rs]);
    return hour;
}

HourSun ModelCheck::computeHour(HourRecord& record, const RecordPlaces& places, FindingSink& sink) {
    HourStep step;
    ModelStage stage = ModelStage::SolarGeometry;
    bool raised = false;
    try {
        // The callback keeps the latest stage, so after a throw `stage` is the one that raised. It
        // starts as SolarGeometry, which covers a throw before the first call.
        model_.step(record, step, [&stage](ModelStage next) noexcept { stage = next; });
    } catch (const RunError& error) {
        reportModelError(error, stage, record, places, sink);
        raised = true;
    }
    // What the stages before the one that raised found.
    HourSun hour;
    // When the geometry itself raised, step.sun holds no result to use. A later failure, as in
    // HourlyEto, leaves the sun usable, so Rs can still be checked.
    if (raised && stage == ModelStage::SolarGeometry) return hour;
    hour.sun = step.sun;
    addClearSky(hour, record[HourRecord::Rs]);
    return hour;
}

}  // namespace kova
