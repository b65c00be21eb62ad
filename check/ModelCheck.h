// The run's model over each record, for the errors the run would raise
// there and for the sun the physical checks compare the record with.
//
// The hour goes through the same HourModel as the run's record loop (solar
// geometry, radiation balance, hourly ETo) and through the day's account, so
// what raises here raises in the run, at the same record. The run stops at
// its first error; the checker goes on, so that one pass finds them all.
#pragma once

#include <array>
#include <optional>

#include "check/FindingSink.h"
#include "common/HourRecord.h"
#include "common/Reference.h"
#include "common/SiteParams.h"
#include "model/DailySummary.h"
#include "model/HourModel.h"
#include "model/RadiationBalance.h"
#include "model/SiteConstants.h"
#include "model/SolarGeometry.h"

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
    // Rs [MJ m-2 h-1] and the clear-sky radiation of the hour at the site
    // [MJ m-2 h-1] however low the sun, when the balance did not raise.
    std::optional<float> rsMJ;
    std::optional<float> clearSky;
};

class ModelCheck {
public:
    // The station's derived values must be set (deriveSiteValues).
    ModelCheck(const SiteParams& site, const ModelConstants& constants, float horizonAngle,
               Reference reference = Reference::Short);

    // The record through the model and the day's account; the error the run
    // would raise is a finding on the record's line. `wantClearSky` asks for
    // the clear-sky radiation also where the run takes the hour as night.
    HourSun computeHour(HourRecord& record, const RecordPlaces& places, bool wantClearSky, FindingSink& sink);

private:
    std::optional<float> clearSkyAllHour(const HourRecord& record, const SolarGeometry& sun) const;

    SiteParams site_;
    ModelConstants constants_;
    float horizonAngle_;
    HourModel model_;
    ModelCarry carry_;
    DayAccumulator day_;
};

}  // namespace kova
