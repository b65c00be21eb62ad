/*
 * Builds each CSV row in one reused buffer, row_, by walking the column tables hourColumns and
 * dayColumns at compile time, so the tables alone set which fields appear and in what order. A row
 * call first brings the cached date up to date, then empties the buffer, then appends field after
 * field. Hour and day rows share the buffer and the date cache, so a row of either kind overwrites
 * the one before.
 */
#include "tidy/TidyRows.h"

#include <bit>
#include <cmath>
#include <utility>

#include "common/Cp437.h"
#include "tidy/CsvField.h"
#include "tidy/FloatText.h"

namespace kova {

TidyRows::TidyRows(std::string_view fileName) {
    std::string utf8;
    appendPcTextAsUtf8(utf8, fileName);
    appendCsvField(nameField_, utf8);
}

void TidyRows::useDate(std::string_view dateText) {
    // Without haveDate_, an empty first date text would match the initially empty dateText_ and
    // skip the conversion.
    if (haveDate_ && dateText == dateText_) return;
    dateText_.assign(dateText);
    std::string utf8;
    appendPcTextAsUtf8(utf8, dateText);
    dateField_.clear();
    appendCsvField(dateField_, utf8);
    date_ = readCalendarDate(dateText);
    haveDate_ = true;
}

// A value that is not there (NaN: a described file's missing hour, or a day
// without totals) leaves its field empty.
void TidyRows::appendNumber(float value) {
    if (std::isnan(value)) return;
    char text[floatTextCapacity];
    row_.append(text, writeFloatText(text, value));
}

void TidyRows::appendCount(float value) {
    char text[floatTextCapacity];
    row_.append(text, writeCountText(text, value));
}

void TidyRows::appendMeasured(float value) {
    if (std::isnan(value)) return;
    // Keyed by bits rather than by value: 0.0 and -0.0 compare equal but have different bits, so
    // each keeps its own text.
    const auto bits = std::bit_cast<std::uint32_t>(value);
    const NumberText& number = measured_.find(bits, spreadSlot<measuredSlotBits>(bits), [&] {
        NumberText made;
        const char* end = writeFloatText(made.text.data(), value);
        made.length = static_cast<std::uint8_t>(end - made.text.data());
        return made;
    });
    row_.append(number.text.data(), number.length);
}

namespace {

// Slots read from the record repeat from hour to hour; the computed ones
// seldom do.
constexpr bool isReadSlot(HourRecord::Slot slot) { return slot < HourRecord::Rn; }

}  // namespace

template <std::size_t index>
void TidyRows::appendHourField(const HourRecord& r) {
    constexpr HourColumn column = hourColumns[index];
    // The comma goes in before the value is looked at, so an empty field still holds its place: x,
    // nothing, y gives "x,,y".
    if constexpr (index != 0) row_.push_back(',');
    if constexpr (column.holds == HourValue::FileName) {
        row_.append(nameField_);
    } else if constexpr (column.holds == HourValue::DateText) {
        row_.append(dateField_);
    } else if constexpr (column.holds == HourValue::EndTime) {
        if (date_) {
            char time[isoHourEndLength];
            row_.append(time, writeIsoHourEnd(time, *date_, r[HourRecord::Hr]));
        }
    } else if constexpr (column.counting) {
        // Tested before isReadSlot, so a counting column is written by writeCountText even when
        // its slot is one read from the record.
        appendCount(r[column.slot]);
    } else if constexpr (isReadSlot(column.slot)) {
        appendMeasured(r[column.slot]);
    } else {
        appendNumber(r[column.slot]);
    }
}

template <std::size_t index>
void TidyRows::appendDayField(const DaySummary& s, float doy) {
    constexpr DayColumn column = dayColumns[index];
    if constexpr (index != 0) row_.push_back(',');
    if constexpr (column.holds == DayValue::FileName) {
        row_.append(nameField_);
    } else if constexpr (column.holds == DayValue::DateText) {
        row_.append(dateField_);
    } else if constexpr (column.holds == DayValue::Date) {
        if (date_) {
            char day[isoDateLength];
            row_.append(day, writeIsoDate(day, *date_));
        }
    } else if constexpr (column.holds == DayValue::Doy) {
        // Stops the build if the table no longer marks this column as counting, since appendCount
        // is used here regardless.
        static_assert(column.counting);
        appendCount(doy);
    } else {
        appendNumber(s.*column.value);
    }
}

std::string_view TidyRows::hourRow(const HourRecord& r, std::string_view dateText) {
    useDate(dateText);
    row_.clear();
    // The fold uses the comma operator, which runs left to right, so fields are appended in table
    // order.
    [&]<std::size_t... index>(std::index_sequence<index...>) {
        (appendHourField<index>(r), ...);
    }(std::make_index_sequence<hourColumns.size()>{});
    return row_;
}

std::string_view TidyRows::dayRow(const DaySummary& s, std::string_view dateText, float doy) {
    // A day row given the same text as the row before it reuses the date already converted.
    useDate(dateText);
    row_.clear();
    [&]<std::size_t... index>(std::index_sequence<index...>) {
        (appendDayField<index>(s, doy), ...);
    }(std::make_index_sequence<dayColumns.size()>{});
    return row_;
}

}  // namespace kova
