/*
 * Checks one record at a time against fixed bounds, the sun and its own recent values. Faults of a
 * single hour go to periods_, which may join them into one finding per period; a value that stays
 * the same is followed in flats_ and goes straight to the sink when its run ends. Records must
 * come in file order, since both keep state from one to the next. The last runs and periods are
 * told only at finish.
 */
#include "check/PhysicalRanges.h"

#include <bit>
#include <string>

#include "check/Wording.h"
#include "input/WeatherReader.h"

namespace kova {
namespace {

constexpr std::array<std::size_t, 4> measuredFields = {HourRecord::Rs, HourRecord::T, HourRecord::U,
                                                       HourRecord::Td};

}  // namespace

void PhysicalRanges::record(const RecordMeasures& m) {
    const HourRecord& v = *m.values;
    // A field that is not a number takes no part in any check, and its place in the values is not
    // read.
    const auto usable = [&](std::size_t field) { return m.states[field] == FieldState::Number; };
    const auto at = [&](std::size_t field) { return m.places->fields[field]; };
    // The texts live outside the lambda, so that a FindingField that refers to one stays valid
    // until the finding is added.
    std::array<std::string, 8> texts;
    const auto shown = [&](std::size_t field) {
        texts[field] = shownNumber(v.values[field]);
        return FindingField{recordFieldNames[field], texts[field]};
    };

    if (usable(HourRecord::Rs)) checkRs(m);
    if (usable(HourRecord::T) && (v[HourRecord::T] < lowestT || v[HourRecord::T] > highestT)) {
        periods_.add(FindingCode::TRange, at(HourRecord::T), shown(HourRecord::T), m.day, "T outside -50 to 60 degC", [&] {
            return "T " + shownNumber(v[HourRecord::T]) + " degC is outside -50 to 60 degC";
        });
    }
    // Equal values pass: Td reaches T in saturated air.
    if (usable(HourRecord::T) && usable(HourRecord::Td) && v[HourRecord::Td] > v[HourRecord::T]) {
        periods_.add(FindingCode::TdAboveT, at(HourRecord::Td), shown(HourRecord::Td), m.day, "Td above T", [&] {
            return "Td " + shownNumber(v[HourRecord::Td]) + " degC is above T " + shownNumber(v[HourRecord::T]) +
                   " degC: the dew point cannot exceed the air temperature";
        });
    }
    if (usable(HourRecord::U) && (v[HourRecord::U] < 0.0f || v[HourRecord::U] > highestU)) {
        periods_.add(FindingCode::URange, at(HourRecord::U), shown(HourRecord::U), m.day, "U outside 0 to 30 m/s", [&] {
            return "U " + shownNumber(v[HourRecord::U]) + " m/s is outside 0 to 30 m/s";
        });
    }
    for (const std::size_t field : measuredFields) {
        if (usable(field)) {
            follow(field, m);
        } else {
            // A missing value breaks the run: 20 equal values, a gap and 20 more are two runs of
            // 20, and neither is told.
            endRun(field);
        }
    }
}

void PhysicalRanges::checkRs(const RecordMeasures& m) {
    const float rs = (*m.values)[HourRecord::Rs];
    const Place place = m.places->fields[HourRecord::Rs];
    const std::string text = shownNumber(rs);
    const FindingField field{recordFieldNames[HourRecord::Rs], text};
    if (rs < 0.0f) {
        periods_.add(FindingCode::RsNegative, place, field, m.day, "Rs below 0",
                     [&] { return "Rs " + shownNumber(rs) + " W/m2 is below 0"; });
        return;
    }
    // Rs of 0 cannot be above any limit, and without a sun there is nothing to hold it against.
    if (rs == 0.0f || m.hour == nullptr || !m.hour->sun) return;
    const SolarGeometry& sun = *m.hour->sun;
    // Night is settled first, with its own fixed margin, so the clear-sky limit below applies only
    // to hours that may have some sun.
    if (sun.altitudeDeg < nightAltitude) {
        if (rs <= nightMargin) return;
        periods_.add(FindingCode::RsAtNight, place, field, m.day, "Rs above 10 W/m2 at night", [&] {
            return "Rs " + shownNumber(rs) + " W/m2 while the sun is below the horizon all hour (" +
                   shownRounded(sun.altitudeDeg, 1) +
                   " deg at its middle): the hours or the longitude are wrong, or the sensor's zero";
        });
        return;
    }
    if (!m.hour->clearSky) return;
    const long double clearSky = *m.hour->clearSky;
    // With a clear sky of 500 W/m2 the limit is 1.2 x 500 + 20 = 620: Rs 620 passes and 621 is
    // told. With a clear sky of 0 only the 20 remains, which is why the message has a second
    // wording.
    if (static_cast<long double>(rs) <= clearSkyFactor * clearSky + clearSkyMargin) return;
    periods_.add(FindingCode::RsAboveClearSky, place, field, m.day, "Rs above the clear sky", [&] {
        std::string message = "Rs " + shownNumber(rs) + " W/m2 ";
        message += clearSky > 0.0L ? "is above 1.2 x the clear-sky radiation of the hour at the site, " +
                                         shownRounded(clearSky, 0) + " W/m2, and 20 W/m2 more"
                                   : "is above 20 W/m2 while the sun does not rise in the hour at the site";
        return message + ": the hours, the longitude or the sensor are wrong";
    });
}

void PhysicalRanges::follow(std::size_t field, const RecordMeasures& m) {
    Flat& flat = flats_[field];
    const float value = (*m.values)[static_cast<HourRecord::Slot>(field)];
    // Runs compare bits, not values: 0 and -0 are equal as floats but end each other's run.
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
    // endRun sets the count to 0, so the changed value opens a new run just below, with this
    // record as its first.
    if (flat.count > 0 && flat.bits != bits) endRun(field);
    if (flat.count++ == 0) {
        flat.bits = bits;
        flat.value = value;
        flat.firstLine = m.line;
        flat.place = m.places->fields[field];
        flat.sunUp = false;
        flat.sunKnown = true;
    }
    flat.lastLine = m.line;
    // One record without a sun clears sunKnown for the rest of the run, and a run of Rs 0 is then
    // not told, even if other hours had the sun up.
    if (m.hour == nullptr || !m.hour->sun) {
        flat.sunKnown = false;
    } else if (m.hour->sun->altitudeDeg >= lowSunAltitude) {
        flat.sunUp = true;
    }
}

void PhysicalRanges::endRun(std::size_t field) {
    Flat& flat = flats_[field];
    const std::uint64_t count = flat.count;
    // Reset before the returns below, so the run ends whether or not it is told. The values of the
    // run stay in `flat` for the message.
    flat.count = 0;
    // 23 equal records say nothing; 24 or more give one finding, placed at the first of them. A
    // field with no run open has a count of 0 and leaves here too.
    if (count < flatRecords) return;
    // Rs of 0 through hours that all had the sun low is a polar night.
    if (field == HourRecord::Rs && flat.value == 0.0f && (!flat.sunKnown || !flat.sunUp)) return;
    const std::string text = shownNumber(flat.value);
    sink_.add(FindingCode::FlatValue, flat.place, FindingField{recordFieldNames[field], text}, [&] {
        return std::string(recordFieldNames[field]) + " keeps the value " + shownNumber(flat.value) + " for " +
               counted(count, "record", "records") + " in a row, to line " + std::to_string(editorLines_.shownLine(flat.lastLine)) +
               ": a sensor that stopped?";
    });
}

// Ends the runs only; the periods stay open, so a fault can go on across the interruption.
void PhysicalRanges::interrupt() {
    for (const std::size_t field : measuredFields) endRun(field);
}

}  // namespace kova
