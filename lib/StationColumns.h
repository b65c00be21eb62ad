// The members of StationHour and StationDay that hold the output columns
// (report/OutputColumns.h), one for each column in the columns' order. Each
// is checked against the table where this is compiled: a column added to the
// table and not to the struct, a member added to the struct and not to the
// table, or the two in different orders, do not build.
#pragma once

#include <array>
#include <cstddef>

#include "kova/Compute.h"
#include "report/OutputColumns.h"

namespace kova {

// A column of StationHour: the value it holds and, for a slot, its member.
struct StationHourField {
    HourValue holds = HourValue::Slot;
    HourRecord::Slot slot = HourRecord::Sta;
    float StationHour::*number = nullptr;
};

// A column of StationDay: the value it holds and, for a number, its member.
struct StationDayField {
    DayValue holds = DayValue::Summary;
    float DaySummary::*value = nullptr;
    float StationDay::*number = nullptr;
};

namespace station {
using S = HourRecord::Slot;
constexpr StationHourField slot(S which, float StationHour::*number) { return {HourValue::Slot, which, number}; }
constexpr StationDayField summary(float DaySummary::*value, float StationDay::*number) {
    return {DayValue::Summary, value, number};
}
}  // namespace station

inline constexpr std::array stationHourFields = {
    StationHourField{HourValue::FileName},  // StationValues::name, the same for every hour
    station::slot(station::S::Sta, &StationHour::station),
    StationHourField{HourValue::DateText},  // StationHour::date
    StationHourField{HourValue::EndTime},   // StationHour::time
    station::slot(station::S::Hr, &StationHour::hour),
    station::slot(station::S::Doy, &StationHour::doy),
    station::slot(station::S::Rs, &StationHour::rs),
    station::slot(station::S::T, &StationHour::t),
    station::slot(station::S::U, &StationHour::u),
    station::slot(station::S::Td, &StationHour::td),
    station::slot(station::S::Rn, &StationHour::rn),
    station::slot(station::S::G, &StationHour::g),
    station::slot(station::S::H, &StationHour::h),
    station::slot(station::S::Le, &StationHour::le),
    station::slot(station::S::Eto, &StationHour::eto),
};

inline constexpr std::array stationDayFields = {
    StationDayField{DayValue::FileName},  // StationValues::name
    StationDayField{DayValue::DateText},  // StationDay::date
    StationDayField{DayValue::Date},      // StationDay::time
    StationDayField{DayValue::Doy, nullptr, &StationDay::doy},
    station::summary(&DaySummary::Rs, &StationDay::rs),
    station::summary(&DaySummary::Tx, &StationDay::tx),
    station::summary(&DaySummary::Tn, &StationDay::tn),
    station::summary(&DaySummary::U2, &StationDay::u2),
    station::summary(&DaySummary::Td, &StationDay::td),
    station::summary(&DaySummary::Rn, &StationDay::rn),
    station::summary(&DaySummary::G, &StationDay::g),
    station::summary(&DaySummary::H, &StationDay::h),
    station::summary(&DaySummary::LE, &StationDay::le),
    station::summary(&DaySummary::ETo, &StationDay::eto),
};

namespace station {

// Stands for any member in a brace initializer, to count an aggregate's members.
struct AnyMember {
    template <class T>
    constexpr operator T() const noexcept {
        return T{};
    }
};

template <class T, class... Given>
consteval std::size_t memberCount() {
    if constexpr (requires { T{Given{}..., AnyMember{}}; }) {
        return memberCount<T, Given..., AnyMember>();
    } else {
        return sizeof...(Given);
    }
}

// The columns a row holds a member for: all but the file's name, which the
// station's values hold once.
template <class Column, std::size_t N>
consteval std::size_t rowMemberCount(const std::array<Column, N>& table) {
    std::size_t count = 0;
    for (const Column& column : table) {
        if (column.holds != decltype(column.holds)::FileName) ++count;
    }
    return count;
}

// Whether a field holds the value of its column.
constexpr bool sameValue(const StationHourField& field, const HourColumn& column) {
    if (field.holds != column.holds) return false;
    if (column.holds != HourValue::Slot) return field.number == nullptr;
    return field.slot == column.slot && field.number != nullptr;
}

constexpr bool sameValue(const StationDayField& field, const DayColumn& column) {
    if (field.holds != column.holds || field.value != column.value) return false;
    const bool number = column.holds == DayValue::Summary || column.holds == DayValue::Doy;
    return (field.number != nullptr) == number;
}

// Whether each field holds its column's value, and the numbers' members are
// declared in the columns' order.
template <class Row, class Field, class Column, std::size_t N>
consteval bool fieldsMatch(const std::array<Field, N>& fields, const std::array<Column, N>& table) {
    const Row row{};
    const float* last = nullptr;
    for (std::size_t i = 0; i < N; ++i) {
        if (!sameValue(fields[i], table[i])) return false;
        if (fields[i].number == nullptr) continue;
        const float* at = &(row.*fields[i].number);
        if (last != nullptr && !(last < at)) return false;
        last = at;
    }
    return true;
}

}  // namespace station

static_assert(stationHourFields.size() == hourColumns.size());
static_assert(station::memberCount<StationHour>() == station::rowMemberCount(hourColumns));
static_assert(station::fieldsMatch<StationHour>(stationHourFields, hourColumns));

static_assert(stationDayFields.size() == dayColumns.size());
static_assert(station::memberCount<StationDay>() == station::rowMemberCount(dayColumns));
static_assert(station::fieldsMatch<StationDay>(stationDayFields, dayColumns));

}  // namespace kova
