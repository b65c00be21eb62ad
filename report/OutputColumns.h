// The columns of an hour and of a day wherever kova writes them as columns:
// the tidy CSV files, the Python records, the charts' series. Each column
// has its name as the tidy files' header row writes it, its name in the
// reports' headings, its unit as a chart labels it, and the stored value it
// holds, in output order. The tables are constant: a writer walks them at
// compile time and pays nothing for them when it runs.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "common/HourRecord.h"
#include "common/Reference.h"
#include "model/DailySummary.h"
#include "report/ConstantText.h"
#include "report/Headings.h"

namespace kova {

// What a column of an hour holds.
enum class HourValue : std::uint8_t {
    FileName,  // the weather file's base name, the same in every row
    Slot,      // a slot of the HourRecord
    DateText,  // the date field as read
    EndTime,   // the end of the hour as an ISO time, from the date field and Hr
};

struct HourColumn {
    std::string_view name;     // in the tidy header row: "rs_wm2"
    std::string_view heading;  // in the reports' heading: "Rs"; empty where they have none
    std::string_view unit;     // UTF-8, as a chart labels it: "W/m²"; empty for none
    HourValue holds = HourValue::Slot;
    HourRecord::Slot slot = HourRecord::Sta;  // when it holds a slot
    // A number that counts (a station, an hour, a day): written as an
    // integer where it is a whole one, so that readers type it so.
    bool counting = false;
};

// What a column of a closed day holds.
enum class DayValue : std::uint8_t {
    FileName,  // the weather file's base name, the same in every row
    Summary,   // a value of the DaySummary
    DateText,  // the date field of the record that closed the day, as read
    Date,      // that date as an ISO date
    Doy,       // that record's day of the year, as read
};

struct DayColumn {
    std::string_view name;
    std::string_view heading;
    std::string_view unit;
    DayValue holds = DayValue::Summary;
    float DaySummary::*value = nullptr;  // when it holds a summary value
    bool counting = false;               // as HourColumn::counting
};

namespace columns {
using S = HourRecord::Slot;
inline constexpr std::string_view wm2 = "W/m\u00B2";
inline constexpr std::string_view mjm2 = "MJ/m\u00B2";
inline constexpr std::string_view degC = "\u00B0C";
inline constexpr std::string_view ms = "m/s";

constexpr HourColumn slot(std::string_view name, std::string_view heading, std::string_view unit, S which) {
    return {name, heading, unit, HourValue::Slot, which};
}
constexpr HourColumn counter(std::string_view name, std::string_view heading, S which) {
    return {name, heading, {}, HourValue::Slot, which, true};
}
constexpr DayColumn summary(std::string_view name, std::string_view heading, std::string_view unit,
                            float DaySummary::*value) {
    return {name, heading, unit, DayValue::Summary, value};
}
}  // namespace columns

// An hour's columns: the file's name, the station, the date field and the
// hour's end, then slots Hr to ETo; slot CalDate, which takes part in
// nothing, is left out.
inline constexpr std::array hourColumns = {
    HourColumn{"name", {}, {}, HourValue::FileName},
    columns::counter("station", "Sta", columns::S::Sta),
    HourColumn{"date", "CalDate", {}, HourValue::DateText},
    HourColumn{"time", {}, {}, HourValue::EndTime},
    columns::counter("hour", "Hr", columns::S::Hr),
    columns::counter("doy", "DOY", columns::S::Doy),
    columns::slot("rs_wm2", "Rs", columns::wm2, columns::S::Rs),
    columns::slot("t_c", "T", columns::degC, columns::S::T),
    columns::slot("u_ms", "U", columns::ms, columns::S::U),
    columns::slot("td_c", "Td", columns::degC, columns::S::Td),
    columns::slot("rn_wm2", "Rn", columns::wm2, columns::S::Rn),
    columns::slot("g_wm2", "G", columns::wm2, columns::S::G),
    columns::slot("h_wm2", "H", columns::wm2, columns::S::H),
    columns::slot("le_wm2", "LE", columns::wm2, columns::S::Le),
    columns::slot("eto_mm", "ETo", "mm/h", columns::S::Eto),
};

// A closed day's columns: the file's name, the closing record's date field,
// its ISO date and its day of the year, then the day's ten values.
inline constexpr std::array dayColumns = {
    DayColumn{"name", {}, {}, DayValue::FileName},
    DayColumn{"date", "CalDate", {}, DayValue::DateText},
    DayColumn{"time", {}, {}, DayValue::Date},
    DayColumn{"doy", "DOY", {}, DayValue::Doy, nullptr, true},
    columns::summary("rs_mjm2", "Rs", columns::mjm2, &DaySummary::Rs),
    columns::summary("tx_c", "Tx", columns::degC, &DaySummary::Tx),
    columns::summary("tn_c", "Tn", columns::degC, &DaySummary::Tn),
    columns::summary("u2_ms", "U2", columns::ms, &DaySummary::U2),
    columns::summary("td_c", "Td", columns::degC, &DaySummary::Td),
    columns::summary("rn_mjm2", "Rn", columns::mjm2, &DaySummary::Rn),
    columns::summary("g_mjm2", "G", columns::mjm2, &DaySummary::G),
    columns::summary("h_mjm2", "H", columns::mjm2, &DaySummary::H),
    columns::summary("le_mjm2", "LE", columns::mjm2, &DaySummary::LE),
    columns::summary("eto_mm", "ETo", "mm/day", &DaySummary::ETo),
};

// The tall reference's tables: the same columns, the last one named for the
// ETr it holds.
namespace columns {
inline constexpr std::string_view etoName = "eto_mm";
inline constexpr std::string_view etrName = "etr_mm";
inline constexpr std::string_view etrHeading = "ETr";

template <class Column, std::size_t N>
constexpr std::array<Column, N> namedForTallReference(std::array<Column, N> table) {
    for (Column& column : table) {
        if (column.name == etoName) {
            column.name = etrName;
            column.heading = etrHeading;
        }
    }
    return table;
}
}  // namespace columns

inline constexpr std::array tallHourColumns = columns::namedForTallReference(hourColumns);
inline constexpr std::array tallDayColumns = columns::namedForTallReference(dayColumns);

// The tables of a run of `reference`.
constexpr const decltype(hourColumns)& hourColumnsFor(Reference reference) noexcept {
    return reference == Reference::Tall ? tallHourColumns : hourColumns;
}
constexpr const decltype(dayColumns)& dayColumnsFor(Reference reference) noexcept {
    return reference == Reference::Tall ? tallDayColumns : dayColumns;
}

// The index of the column named `name`; a name that is not there does not
// compile where a constant is asked for.
template <class Column, std::size_t N>
consteval std::size_t columnIndex(const std::array<Column, N>& table, std::string_view name) {
    for (std::size_t i = 0; i < N; ++i) {
        if (table[i].name == name) return i;
    }
    throw "no such column";
}

consteval const HourColumn& hourColumn(std::string_view name) { return hourColumns[columnIndex(hourColumns, name)]; }
consteval const DayColumn& dayColumn(std::string_view name) { return dayColumns[columnIndex(dayColumns, name)]; }

// The names of a table's columns, separated by commas: the tidy header rows.
template <const auto& table>
inline constexpr std::string_view columnNames = joinedText<[] {
    std::array<std::string_view, 2 * std::size(table) - 1> parts{};
    for (std::size_t i = 0; i < std::size(table); ++i) {
        if (i != 0) parts[2 * i - 1] = ",";
        parts[2 * i] = table[i].name;
    }
    return parts;
}>;

namespace columns {
// Whether the columns' headings that are not empty stand in the report
// heading `line`, in the same order, as its comma-separated names.
template <class Column, std::size_t N>
consteval bool headingsFollow(const std::array<Column, N>& table, std::string_view line) {
    std::size_t at = 0;
    for (const Column& column : table) {
        if (column.heading.empty()) continue;
        const std::size_t comma = line.find(',', at);
        const std::size_t end = comma == std::string_view::npos ? line.size() : comma;
        const std::string_view field = line.substr(at, end - at);
        const std::size_t first = field.find_first_not_of(' ');
        if (first == std::string_view::npos || field.substr(first) != column.heading) return false;
        at = end + 1;
    }
    return at > line.size();
}
}  // namespace columns

// The headings are those of the report files, in their order.
static_assert(columns::headingsFollow(hourColumns, hourlyHeading));
static_assert(columns::headingsFollow(dayColumns, dailyFileHeading));
static_assert(columns::headingsFollow(tallHourColumns, tallHourlyHeading));
static_assert(columns::headingsFollow(tallDayColumns, tallDailyFileHeading));

}  // namespace kova
