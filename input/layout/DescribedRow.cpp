/*
 * Turns one split row into a standard hour and four stored singles, or into the first fault met.
 * The time is read first, in whichever of three forms the layout uses, then moved to the station's
 * standard time and held against the hour before; the quantities are read only when that succeeds.
 * The caller keeps the previous hour and passes it in for each row. The one thing an object
 * remembers between rows is the last date it read, so it can serve several stations in turn.
 */
#include "input/layout/DescribedRow.h"

#include "common/CalendarDate.h"
#include "input/layout/Conversions.h"

namespace kova {

namespace {

FieldPlace placeOf(const CsvRow& row, std::size_t index) noexcept { return {row.line(), row.column(index)}; }

// Builds messages such as: the hour "25" does not read: not a whole number from 0 to 24. The field
// is shown trimmed, as the place already gives its column.
RowFault stampFault(const CsvRow& row, std::size_t index, std::string_view what, const std::string& why) {
    return {RowFaultKind::Stamp, placeOf(row, index),
            std::string(what) + " \"" + std::string(trimBlanks(row.field(index))) + "\" does not read: " + why,
            std::nullopt};
}

// A whole number of digits only, from `least` to `most`.
std::optional<int> readInteger(std::string_view text, int least, int most) noexcept {
    text = trimBlanks(text);
    // Four digits are enough for a year and keep the sum far from overflow. A sign or a decimal
    // point fails the digit test below, while leading zeros pass: "07" is 7.
    if (text.empty() || text.size() > 4) return std::nullopt;
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value < least || value > most) return std::nullopt;
    return value;
}

}  // namespace

std::string_view DescribedRows::stationId(const CsvRow& row) const {
    // This is called before read has compared the row's length with the header's, so it makes its
    // own test. A short row gives an empty id.
    if (columns_.station == noColumn || columns_.station >= row.size()) return {};
    return trimBlanks(row.field(columns_.station));
}

RowReading DescribedRows::read(const CsvRow& row, const StationClock& station,
                               std::optional<std::int64_t> previous) {
    RowReading reading;
    // The columns were found in the header, so a row at least as long as the header holds each of
    // them, and the field calls further on need no test of their own. Extra columns are let
    // through.
    if (row.size() < columns_.count) {
        reading.fault = RowFault{RowFaultKind::TooFewColumns, {row.line(), 0},
                                 "the row holds " + std::to_string(row.size()) + " columns, the header " +
                                     std::to_string(columns_.count),
                                 std::nullopt};
        return reading;
    }
    reading.fault = readTime(row, station, previous, reading.hour);
    if (!reading.fault) reading.fault = readQuantities(row, station, reading.quantities);
    return reading;
}

std::optional<RowFault> DescribedRows::readTime(const CsvRow& row, const StationClock& station,
                                                std::optional<std::int64_t> previous, StandardHour& hour) {
    const TimeRules& time = layout_.time;
    StampParts parts;
    std::size_t last = 0;  // the field whose reading completed the time
    switch (time.form) {
        case TimeForm::Stamp: {
            last = columns_.stamp;
            const std::string why = readStamp(*time.stamp.format, row.field(last), parts);
            if (!why.empty()) return stampFault(row, last, "the stamp", why);
            break;
        }
        case TimeForm::DateAndHour: {
            const std::string_view dateField = row.field(columns_.date);
            // The field is compared as it stands, blanks included. An empty field is not taken
            // from the store, because lastDate_ is also empty before the first date is read.
            if (dateField == lastDate_ && !lastDate_.empty()) {
                parts = lastDateParts_;
            } else {
                const std::string why = readStamp(*time.date.format, dateField, parts);
                if (!why.empty()) return stampFault(row, columns_.date, "the date", why);
                // Stored only after the date has read, and before the hour goes into parts, so
                // that neither a faulty date nor one row's hour is carried to later rows.
                lastDate_.assign(dateField);
                lastDateParts_ = parts;
            }
            last = columns_.hour;
            if (time.hour.format) {
                // Reads into the same parts as the date, adding the time of day to it.
                const std::string hourWhy = readStamp(*time.hour.format, row.field(last), parts);
                if (!hourWhy.empty()) return stampFault(row, last, "the hour", hourWhy);
            } else if (const auto h = readInteger(row.field(last), 0, 24)) {
                parts.hour = *h;
            } else {
                return stampFault(row, last, "the hour", "not a whole number from 0 to 24");
            }
            break;
        }
        case TimeForm::Parts: {
            const auto year = readInteger(row.field(columns_.year), 1, 9999);
            if (!year) return stampFault(row, columns_.year, "the year", "not a whole number from 1 to 9999");
            const auto month = readInteger(row.field(columns_.month), 1, 12);
            if (!month) return stampFault(row, columns_.month, "the month", "not a whole number from 1 to 12");
            // The day's upper limit depends on the year and month, so those are read first: 29
            // February is refused in 2023, with "from 1 to 28" in the message, and accepted in
            // 2024.
            const int days = daysInMonth(*year, *month);
            const auto day = readInteger(row.field(columns_.day), 1, days);
            if (!day) {
                return stampFault(row, columns_.day, "the day",
                                  "not a whole number from 1 to " + std::to_string(days));
            }
            last = columns_.hour;
            const auto h = readInteger(row.field(last), 0, 24);
            if (!h) return stampFault(row, last, "the hour", "not a whole number from 0 to 24");
            parts.year = *year;
            parts.month = *month;
            parts.day = *day;
            parts.hour = *h;
            break;
        }
    }
    // Only seconds are refused here. Minutes go on to standardHourOf as part of the minutes since
    // midnight, so 13:30 is passed as 13 * 60 + 30 = 810.
    if (parts.second != 0) return stampFault(row, last, "the time", "not on the full hour");
    const CalendarDate date{parts.year, parts.month, parts.day};
    const std::string why =
        standardHourOf(date, parts.hour * 60 + parts.minute, time, station.utcOffsetHours, previous, hour);
    if (!why.empty()) return stampFault(row, last, "the time", why);
    // The order is tested on the index in standard time, not on the time as written in the file,
    // so it comes after the conversion.
    std::string order = hourOrderFault(hour.index, previous);
    if (!order.empty()) return RowFault{RowFaultKind::Order, placeOf(row, last), std::move(order), std::nullopt};
    return std::nullopt;
}

std::optional<RowFault> DescribedRows::readQuantities(const CsvRow& row, const StationClock& station,
                                                      std::array<QuantityReading, quantityCount>& quantities) const {
    const QuantityColumns& units = layout_.columns;
    // T first: a dew point from relative humidity needs the hour's air temperature.
    constexpr std::array<Quantity, quantityCount> order = {Quantity::T, Quantity::Rs, Quantity::U, Quantity::Td};
    for (const Quantity quantity : order) {
        const QuantityIndex& index = columns_.quantities[static_cast<std::size_t>(quantity)];
        QuantityReading& out = quantities[static_cast<std::size_t>(quantity)];
        // Set before the value is read, so that a missing or faulty value has its place too.
        // DescribedSource finds the quantity at fault by comparing this place with the fault's.
        out.place = placeOf(row, index.value);
        const std::string_view flag = index.flag == noColumn ? std::string_view{} : row.field(index.flag);
        try {
            const FieldValue field = readFieldValue(row.field(index.value), flag, layout_.file.missing, units.badFlags);
            out.state = field.state;
            if (field.state != ValueState::Present) continue;
            switch (quantity) {
                case Quantity::Rs: out.value = storeRadiation(field.value, units.rsUnit); break;
                case Quantity::T: out.value = storeTemperature(field.value, units.tUnit); break;
                case Quantity::U: out.value = storeWind(field.value, units.uUnit, Ext(station.windHeight)); break;
                case Quantity::Td: {
                    const QuantityReading& t = quantities[static_cast<std::size_t>(Quantity::T)];
                    // Relative humidity gives a dew point only together with the air temperature.
                    // Without it the humidity, though present, is marked NoTemperature and is not
                    // converted; a humidity given in another kind does not depend on T here.
                    if (units.humidityKind == HumidityKind::RelativeHumidity && t.state != ValueState::Present) {
                        out.state = ValueState::NoTemperature;
                        break;
                    }
                    out.value = storeDewPoint(field.value, units.humidityKind, units.tdUnit, t.value);
                    break;
                }
            }
        } catch (const RunError& error) {
            // The state may already be Present when a store function raises the error, so it is
            // set back. The first bad value ends the row, and as T is read first, a fault in T is
            // the one reported when others are bad too.
            out.state = ValueState::NotANumber;
            return RowFault{RowFaultKind::Value, out.place,
                            std::string(error.message()) + " in \"" + std::string(trimBlanks(row.field(index.value))) +
                                "\"",
                            error.number()};
        }
    }
    return std::nullopt;
}

}  // namespace kova
