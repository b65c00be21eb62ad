// The run's model over each record, for the errors the run would raise
// there and for the sun the physical checks compare the record with.
//
// The hour goes through the run's own station model (solar geometry,
// radiation balance, hourly ETo, the day's account), so what raises here
// raises in the run, at the same record. The run stops at its first error;
// the checker goes on, so that one pass finds them all.
#pragma once

#include <array>
#include <optional>

#include "check/ClearSky.h"
#include "check/FindingSink.h"
#include "common/HourRecord.h"
#include "common/Reference.h"
#include "common/SiteParams.h"
#include "model/SiteConstants.h"
#include "model/SolarGeometry.h"
#include "model/StationModel.h"

namespace kova {

// A record as the checker read it: where it and each of its fields begin.
struct RecordPlaces {
    std::uint64_t line = 0;  // the record's first line, where the run places its errors
    std::array<Place, 8> fields{};

    // The place of an error the run raises in `field`: on the record's line, at
    // the field when it stands there.
    Place ofError(std::size_t field) const noexcept {
        const Place& at = fields[field];
        return at.line == line ? at : Place{line, fields[0].column};
    }
};

// What the checks learn of the hour from the model.
struct HourSun {
    std::optional<SolarGeometry> sun;  // when the geometry did not raise
    // The clear-sky radiation of the hour at the site [W m-2], the sunlit
    // part of the hour only (check/ClearSky.h), with the sun, where the hour
    // has Rs and the sun is not below the horizon all hour.
    std::optional<long double> clearSky;
};

class ModelCheck {
public:
    // The model's constants, which the station's derived values are made with.
    const ModelConstants& constants() const noexcept { return model_.constants(); }

    // The station once its header is read and its values derive; the model
    // derives them again, to the same singles.
    void setSite(SiteParams site, float horizonAngle, Reference reference) {
        model_.setSite(site, horizonAngle, reference);
    }
    bool hasSite() const noexcept { return model_.hasSite(); }

    // The record through the model and the day's account; the error the run
    // would raise is a finding on the record's line. The station must be set.
    HourSun computeHour(HourRecord& record, const RecordPlaces& places, FindingSink& sink);

    const SiteParams& site() const noexcept { return model_.site(); }

    // An hour that lacks a value, passed as the run passes it: nothing is
    // computed, the day counts it as lacking. Its hour is 1 to 24.
    void skipHour(float hour) { (void)model_.skipHour(hour); }

    // The sun and clear sky of a record that the run does not step as it
    // stands (a line read out of step); nothing where the geometry raises.
    HourSun sunOf(const HourRecord& record);

private:
    // The clear sky of the hour where the checks hold Rs against it: Rs above
    // 0 with the sun not far below the horizon.
    void addClearSky(HourSun& hour, float rs);

    StationModel model_;
    SunOfDay day_;
};

}  // namespace kova
