/*
 * Computes the hours of many stations from grids of numbers, spreading the stations over threads.
 * A shared counter hands each station to one worker, which runs its hours in order through a model
 * of its own and writes to that station's stretch of the output arrays, so the results need no
 * lock. While it works, a Place records which input or model step is in hand, and from it
 * arrayError names the field behind a RunError. Failures gather in FirstFailure, under a lock, and
 * are raised in the calling thread once every worker has ended.
 */
#include "kova/Arrays.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <limits>
#include <mutex>
#include <thread>
#include <utility>

#include "common/Numeric.h"
#include "common/RunError.h"
#include "kova/Run.h"
#include "lib/ReferenceName.h"
#include "model/BlamedField.h"
#include "model/StationModel.h"

namespace kova {

// The base class is built before the members, so the message is copied before the error is moved
// from.
ArrayFailure::ArrayFailure(ArrayError error) : std::runtime_error(error.message), error_(std::move(error)) {}

namespace {

constexpr float noValue = std::numeric_limits<float>::quiet_NaN();

// The inputs of an hour, in the order they are read.
enum class Field : std::uint8_t { Rs, T, U, Td, Doy, Hour, Latitude, Longitude, Elevation, UtcOffset, None };

// These names reach the caller in ArrayError::field; an empty one means that no input is blamed.
const char* fieldName(Field field) {
    switch (field) {
    case Field::Rs: return "rs";
    case Field::T: return "t";
    case Field::U: return "u";
    case Field::Td: return "td";
    case Field::Doy: return "doy";
    case Field::Hour: return "hour";
    case Field::Latitude: return "latitude";
    case Field::Longitude: return "longitude";
    case Field::Elevation: return "elevation";
    case Field::UtcOffset: return "utc_offset";
    case Field::None: break;
    }
    return "";
}

// Slots that are not inputs, such as the computed Rn or Eto, have no field to blame.
Field fieldOfSlot(HourRecord::Slot slot) {
    switch (slot) {
    case HourRecord::Rs: return Field::Rs;
    case HourRecord::T: return Field::T;
    case HourRecord::U: return Field::U;
    case HourRecord::Td: return Field::Td;
    case HourRecord::Doy: return Field::Doy;
    case HourRecord::Hr: return Field::Hour;
    default: return Field::None;
    }
}

// Strides count elements, not bytes, and a stride of 0 repeats one value along that direction. One
// of the four pointers must be set: integers32 is read without a test when the others are null.
Ext valueAt(const NumberGrid& grid, std::size_t station, std::size_t hour) {
    const std::ptrdiff_t at = static_cast<std::ptrdiff_t>(station) * grid.stationStride +
                              static_cast<std::ptrdiff_t>(hour) * grid.hourStride;
    if (grid.doubles != nullptr) return static_cast<Ext>(grid.doubles[at]);
    if (grid.singles != nullptr) return static_cast<Ext>(grid.singles[at]);
    // An integer reads as the nearest double, as its text would.
    if (grid.integers != nullptr) return static_cast<Ext>(static_cast<double>(grid.integers[at]));
    return static_cast<Ext>(static_cast<double>(grid.integers32[at]));
}

// The single that the weather reader stores for the number: its double
// rounded once, 6 beyond the single range. Not a number stays so: no value.
float storedAt(const NumberGrid& grid, std::size_t station, std::size_t hour) {
    const Ext value = valueAt(grid, station, hour);
    return std::isnan(value) ? noValue : toSingle(value);
}

// Where a station's computation stands, so that an error can be placed.
struct Place {
    // Empty while the site is read, as no hour is at fault then.
    std::optional<std::size_t> hour;
    Field field = Field::None;
    // Set while the model computes an hour; the field is then worked out from the stage and the
    // error number.
    bool modelStep = false;
    ModelStage stage = ModelStage::SolarGeometry;
};

// A day that lacks hours keeps its day number and its count of hours, but gives no values, as they
// would cover only part of the day.
ArrayDay arrayDay(const DaySummary& s, float doy) {
    if (s.lackingHours > 0) {
        return {doy, noValue, noValue, noValue, noValue, noValue, noValue, noValue, noValue, noValue, noValue, s.hours};
    }
    return {doy, s.Rs, s.Tx, s.Tn, s.U2, s.Td, s.Rn, s.G, s.H, s.LE, s.ETo, s.hours};
}

// One station from its site to its last hour, as a run of its weather file.
void computeStation(const ArrayInput& in, const ArrayOutput& out, float horizon, Reference reference, std::size_t s,
                    std::vector<ArrayDay>* days, Place& place) {
    // The field is set before each conversion, since toSingle can throw and the error must name
    // the input being read.
    SiteParams site;
    place.field = Field::Latitude;
    site.latitude = toSingle(valueAt(in.latitude, s, 0));
    // The weather file counts longitudes and meridians west of Greenwich.
    place.field = Field::Longitude;
    site.longitude = toSingle(-valueAt(in.longitude, s, 0));
    place.field = Field::Elevation;
    site.elevation = toSingle(valueAt(in.elevation, s, 0));
    place.field = Field::UtcOffset;
    // An offset of -8 hours gives the meridian 120, counted west.
    site.standardMeridian = toSingle(Ext(-15) * valueAt(in.utcOffset, s, 0));
    place.field = Field::Elevation;  // the pressure's power of the elevation
    StationModel model;
    model.setSite(site, horizon, reference);

    using S = HourRecord::Slot;
    // The model reports each stage here, so that after a throw the place still holds the stage
    // that failed.
    const auto watch = [&place](ModelStage stage) noexcept { place.stage = stage; };
    HourRecord record;
    // Outputs are packed station by station: with 24 hours, station 2 fills 48 to 71.
    const std::size_t row = s * in.hours;
    for (std::size_t h = 0; h < in.hours; ++h) {
        place.hour = h;
        place.field = Field::Rs;
        record[S::Rs] = storedAt(in.rs, s, h);
        place.field = Field::T;
        record[S::T] = storedAt(in.t, s, h);
        place.field = Field::U;
        record[S::U] = storedAt(in.u, s, h);
        place.field = Field::Td;
        record[S::Td] = storedAt(in.td, s, h);
        place.field = Field::Doy;
        record[S::Doy] = storedAt(in.doy, s, h);
        place.field = Field::Hour;
        record[S::Hr] = storedAt(in.hour, s, h);

        std::optional<DaySummary> day;
        const bool lacking = std::isnan(record[S::Rs]) || std::isnan(record[S::T]) || std::isnan(record[S::U]) ||
                             std::isnan(record[S::Td]) || std::isnan(record[S::Doy]) || std::isnan(record[S::Hr]);
        if (lacking) {
            // The model is told of the skipped hour too, as this hour can still complete a day.
            // The hour passed may itself be not a number.
            day = model.skipHour(record[S::Hr]);
            // The record is used again for each hour, so without this the results of the hour
            // before would be written.
            record[S::Rn] = record[S::G] = record[S::H] = record[S::Le] = record[S::Eto] = noValue;
        } else {
            place.field = Field::None;
            // Cleared only when the step returns; a throw leaves it set, which sends arrayError to
            // the model's stage.
            place.modelStep = true;
            day = model.step(record, watch).day;
            place.modelStep = false;
        }
        out.rn[row + h] = record[S::Rn];
        out.g[row + h] = record[S::G];
        out.h[row + h] = record[S::H];
        out.le[row + h] = record[S::Le];
        out.eto[row + h] = record[S::Eto];
        if (day && days != nullptr) days->push_back(arrayDay(*day, record[S::Doy]));
    }
}

// Turns a RunError into one placed by station, hour and field. Outside a model step the field is
// the input that was being read.
ArrayError arrayError(const RunError& error, std::size_t station, const Place& place, const ArrayInput& in) {
    ArrayError failure;
    failure.number = error.code();
    failure.message = std::string(error.message());
    failure.station = station;
    failure.hour = place.hour;
    Field field = place.field;
    if (place.modelStep) {
        // The record as the failing step had it, for the field to blame.
        HourRecord record;
        using S = HourRecord::Slot;
        // The hour is present, as modelStep is set only inside the loop over hours. The inputs are
        // read again because the failing record was lost when the exception left computeStation.
        const std::size_t h = *place.hour;
        record[S::Rs] = storedAt(in.rs, station, h);
        record[S::T] = storedAt(in.t, station, h);
        record[S::U] = storedAt(in.u, station, h);
        record[S::Td] = storedAt(in.td, station, h);
        record[S::Doy] = storedAt(in.doy, station, h);
        record[S::Hr] = storedAt(in.hour, station, h);
        const std::optional<HourRecord::Slot> slot = blamedField(record, error.number(), place.stage);
        field = slot ? fieldOfSlot(*slot) : Field::None;
    }
    failure.field = fieldName(field);
    return failure;
}

// The first failure in station order, from whichever thread meets it.
class FirstFailure {
public:
    // Stations after a failed one need not be computed.
    bool stopsBefore(std::size_t station) const noexcept { return station > first_.load(); }

    void record(std::size_t station, ArrayError error) {
        const std::lock_guard lock(mutex_);
        if (station < first_.load()) {
            first_ = station;
            error_ = std::move(error);
        }
    }
    // Takes exceptions other than RunError, such as a failed allocation, and keeps their type
    // across the threads.
    void record(std::size_t station, std::exception_ptr thrown) {
        const std::lock_guard lock(mutex_);
        if (station < first_.load()) {
            first_ = station;
            thrown_ = std::move(thrown);
            error_.reset();
        }
    }

    void raise() const {
        if (thrown_) std::rethrow_exception(thrown_);
        if (error_) throw ArrayFailure(*error_);
    }

private:
    // Changed under the mutex, but atomic because stopsBefore reads it without the lock. The
    // largest size means no failure so far.
    std::atomic<std::size_t> first_{std::numeric_limits<std::size_t>::max()};
    std::mutex mutex_;
    std::optional<ArrayError> error_;
    std::exception_ptr thrown_;
};

}  // namespace

std::vector<std::vector<ArrayDay>> computeArrays(const ArrayInput& input, const ArrayOutput& output) {
    // Both are settled before a thread starts, so an error in them goes straight to the caller.
    const float horizon = horizonAngle(input.horizon);
    const Reference reference = referenceNamedBy(input.reference);
    // Sized before the threads start and not resized later, so each worker can fill its own
    // element without a lock.
    std::vector<std::vector<ArrayDay>> days(input.daily ? input.stations : 0);
    std::atomic<std::size_t> next{0};
    FirstFailure failure;
    const auto work = [&] {
        // The counter only rises, so a worker that draws a station past the end or past a failure
        // can stop: later draws would be higher still.
        for (std::size_t s = next++; s < input.stations && !failure.stopsBefore(s); s = next++) {
            Place place;
            try {
                computeStation(input, output, horizon, reference, s, input.daily ? &days[s] : nullptr, place);
            } catch (const RunError& error) {
                failure.record(s, arrayError(error, s, place, input));
            } catch (...) {
                failure.record(s, std::current_exception());
            }
        }
    };
    // At least one thread and no more than there are stations: 8 threads for 3 stations become 3,
    // and 0 become 1. The inner max keeps the upper bound from falling below the lower one when
    // there are no stations.
    const std::size_t threads = std::clamp<std::size_t>(input.threads, 1, std::max<std::size_t>(input.stations, 1));
    std::vector<std::thread> helpers;
    // Counts from 1 because the calling thread is a worker too.
    for (std::size_t i = 1; i < threads; ++i) helpers.emplace_back(work);
    work();
    // The helpers use this function's locals by reference, so they must end before anything is
    // raised. Outputs written before a failure stay in the caller's arrays.
    for (std::thread& helper : helpers) helper.join();
    failure.raise();
    return days;
}

}  // namespace kova
