// The model of one station from its first hour to its last: the constants,
// the station's derived values, the cloudiness carried from hour to hour and
// the account of the current day, behind one step that takes a record.
//
// A step computes the hour's sun, its radiation balance and its ETo (slots Rn
// to ETo of the record), adds the hour to the day and, when the hour's integer
// hour is 24 or more, closes the day. Whoever drives it (the station's run,
// the checker, the library, a test or a benchmark) gives the records in file
// order and gets the same singles the reports hold.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

#include "common/HourRecord.h"
#include "common/Numeric.h"
#include "common/Reference.h"
#include "common/SiteParams.h"
#include "model/Coefficients.h"
#include "model/DailySummary.h"
#include "model/HourModel.h"
#include "model/HourlyEto.h"
#include "model/RadiationBalance.h"
#include "model/SiteConstants.h"
#include "model/SolarGeometry.h"

namespace kova {

// The stages of an hour, in the order a step takes them. A step tells its
// watcher each stage before it begins, so an error is known by the stage
// that raised it.
enum class ModelStage : std::uint8_t { SolarGeometry, RadiationBalance, HourlyEto, AddHourToDay, CloseDay };

// Every named quantity of one hour, and the day it closes.
struct HourStep {
    SolarGeometry sun;
    RadiationBalance radiation;
    HourlyEto eto;
    std::optional<DaySummary> day;  // when the hour ends its day
};

class StationModel {
public:
    // The constants set, the carry and the day's account at their start values.
    StationModel() { initModel(constants_, carry_, day_); }

    // The station's pressure and latitude in radians derived into `site`, and
    // the hours' model made for it, the horizon angle [deg] and the reference
    // surface (the short grass unless told). Raises 5 or 6 for an impossible
    // elevation, with nothing changed.
    void setSite(SiteParams& site, float horizonAngle, Reference reference = Reference::Short) {
        deriveSiteValues(site, constants_);
        hours_.emplace(site, constants_, horizonAngle, coefficient::referenceCoefficients(reference));
        site_ = site;
        horizonAngle_ = horizonAngle;
        reference_ = reference;
    }
    bool hasSite() const noexcept { return hours_.has_value(); }

    // One record through the hour's stages; `watch(stage)` is called before
    // each. An error leaves the stages before it done: the carry may have
    // moved, the day holds the hour only once its stage has passed.
    template <class Watch>
    HourStep step(HourRecord& record, Watch&& watch) {
        HourStep hour;
        step(record, hour, watch);
        return hour;
    }
    HourStep step(HourRecord& record) {
        return step(record, [](ModelStage) noexcept {});
    }

    // The same step into `hour`, which also keeps, when a stage raises, the
    // results of the stages before it (`hour` comes in as a fresh HourStep).
    template <class Watch>
    void step(HourRecord& record, HourStep& hour, Watch&& watch) {
        watch(ModelStage::SolarGeometry);
        hour.sun = hours_->solarGeometry(record);
        watch(ModelStage::RadiationBalance);
        hour.radiation = hours_->radiationBalance(record, hour.sun, carry_);
        watch(ModelStage::HourlyEto);
        hour.eto = hours_->hourlyEto(record, hour.radiation);
        watch(ModelStage::AddHourToDay);
        addHourToDay(record, hour.radiation, hour.eto, day_);
        if (hour.sun.hourNumber >= 24) {
            watch(ModelStage::CloseDay);
            hour.day = closeDay(day_);
        }
    }

    // An hour that came without values (a measurement missing): nothing is
    // computed, the carry keeps the value of the last hour that had them,
    // and the day counts the hour as lacking. The hour still closes the day
    // when its integer hour (`hour` rounded, ties to even) is 24 or more;
    // an hour that is not a number cannot be rounded and so closes no day.
    // Raises 6 for an hour beyond 16 bits, as a step does.
    std::optional<DaySummary> skipHour(float hour) {
        const bool closes = !std::isnan(hour) && roundToInt16(hour) >= 24;
        addLackingHour(day_);
        if (!closes) return std::nullopt;
        return closeDay(day_);
    }

    const ModelConstants& constants() const noexcept { return constants_; }
    const SiteParams& site() const noexcept { return site_; }
    float horizonAngle() const noexcept { return horizonAngle_; }
    Reference reference() const noexcept { return reference_; }
    const ModelCarry& carry() const noexcept { return carry_; }
    const DayAccumulator& day() const noexcept { return day_; }

private:
    ModelConstants constants_;
    ModelCarry carry_;
    DayAccumulator day_;
    SiteParams site_;
    float horizonAngle_ = 0.0f;
    Reference reference_ = Reference::Short;
    std::optional<HourModel> hours_;  // once the station is known
};

}  // namespace kova
