/*
 * Turns the hour or day rows of a computation into one packed numpy structured array. Column
 * tables built at compile time pair each output column's name with either a number member or a
 * text source, and the reference name decides which pair of tables applies. One template then
 * serves both kinds of row: it measures the texts, lays out the record type from those widths, and
 * copies row by row at the computed offsets. The measuring has to come first, because a numpy str
 * field has a fixed width that is part of the type.
 */
#include "python/Records.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kova/PcText.h"
#include "lib/StationColumns.h"

namespace py = pybind11;

namespace kova::python {
namespace {

// A field of a record type: a number of the row, one of its two texts, or
// the file's name, the same in every record.
template <class Row>
struct Column {
    enum class Text : std::uint8_t { None, Date, Time, Name };
    std::string_view name;
    // Read only when text is None, so a number column must have a member here.
    float Row::*number = nullptr;
    Text text = Text::None;
};

// The record fields: the output columns of a table, each with the member
// that holds it.
constexpr std::array<Column<StationHour>, hourColumns.size()> hourRecordColumnsOf(
    const decltype(hourColumns)& table) {
    using Text = Column<StationHour>::Text;
    std::array<Column<StationHour>, hourColumns.size()> made{};
    for (std::size_t i = 0; i < made.size(); ++i) {
        const HourValue holds = table[i].holds;
        // Names and members are paired by index alone: the column table and stationHourFields must
        // keep the same order, or numbers land under the wrong names.
        made[i] = {table[i].name, stationHourFields[i].number,
                   holds == HourValue::DateText  ? Text::Date
                   : holds == HourValue::EndTime ? Text::Time
                   : holds == HourValue::FileName ? Text::Name
                                                  : Text::None};
    }
    return made;
}

constexpr std::array<Column<StationDay>, dayColumns.size()> dayRecordColumnsOf(const decltype(dayColumns)& table) {
    using Text = Column<StationDay>::Text;
    std::array<Column<StationDay>, dayColumns.size()> made{};
    for (std::size_t i = 0; i < made.size(); ++i) {
        const DayValue holds = table[i].holds;
        made[i] = {table[i].name, stationDayFields[i].number,
                   holds == DayValue::DateText   ? Text::Date
                   : holds == DayValue::Date     ? Text::Time
                   : holds == DayValue::FileName ? Text::Name
                                                 : Text::None};
    }
    return made;
}

constexpr auto hourRecordColumns = hourRecordColumnsOf(hourColumns);
constexpr auto dayRecordColumns = dayRecordColumnsOf(dayColumns);
// The tall tables must have the same array type, and so the same length, as the ordinary ones.
constexpr auto tallHourRecordColumns = hourRecordColumnsOf(tallHourColumns);
constexpr auto tallDayRecordColumns = dayRecordColumnsOf(tallDayColumns);

bool isTall(const StationValues& values) { return values.reference == referenceName(Reference::Tall); }

// A numpy str field holds UCS-4 code points; it needs at least one.
constexpr std::size_t codePointSize = 4;

// Each row.date must be a valid index into dates. With no rows the result is an empty array that
// still has all its fields.
template <class Row>
py::array recordsOf(const std::vector<Row>& rows, const std::vector<std::string>& dates,
                    const std::string& fileName, std::span<const Column<Row>> columns) {
    const std::u32string name = pcTextToUnicode(fileName);
    const std::size_t nameWidth = std::max<std::size_t>(name.size(), 1);
    std::vector<std::u32string> dateTexts;
    std::size_t dateWidth = 1;
    std::size_t timeWidth = 1;
    {
        py::gil_scoped_release release;
        // Rows refer to dates by index, so each date is converted once however many rows share it.
        dateTexts.reserve(dates.size());
        for (const std::string& date : dates) {
            dateTexts.push_back(pcTextToUnicode(date));
            dateWidth = std::max(dateWidth, dateTexts.back().size());
        }
        for (const Row& row : rows) timeWidth = std::max<std::size_t>(timeWidth, row.time.length);
    }

    py::list names, formats, offsets;
    // A plain copy of the offsets, since the Python list must not be touched once the GIL is
    // released below.
    std::vector<std::size_t> at;
    std::size_t size = 0;
    for (const Column<Row>& column : columns) {
        names.append(py::str(column.name.data(), column.name.size()));
        offsets.append(size);
        at.push_back(size);
        switch (column.text) {
        case Column<Row>::Text::None:
            formats.append("f4");
            size += sizeof(float);
            break;
        case Column<Row>::Text::Date:
            formats.append("U" + std::to_string(dateWidth));
            // With a longest date of 10 code points the field is "U10" and takes 40 bytes; a
            // number after it starts 40 bytes further on.
            size += dateWidth * codePointSize;
            break;
        case Column<Row>::Text::Time:
            formats.append("U" + std::to_string(timeWidth));
            size += timeWidth * codePointSize;
            break;
        case Column<Row>::Text::Name:
            formats.append("U" + std::to_string(nameWidth));
            size += nameWidth * codePointSize;
            break;
        }
    }
    const py::dtype type(names, formats, offsets, static_cast<py::ssize_t>(size));
    py::array records(type, std::vector<py::ssize_t>{static_cast<py::ssize_t>(rows.size())});
    auto* bytes = static_cast<unsigned char*>(records.mutable_data());

    // Declared after the Python objects, so it is destroyed before them and the GIL is held again
    // when their references are dropped.
    py::gil_scoped_release release;
    for (const Row& row : rows) {
        // The new array's memory is not cleared, and numpy takes trailing zeros as the end of a
        // shorter text.
        std::memset(bytes, 0, size);
        for (std::size_t c = 0; c < columns.size(); ++c) {
            unsigned char* field = bytes + at[c];
            switch (columns[c].text) {
            case Column<Row>::Text::None: std::memcpy(field, &(row.*columns[c].number), sizeof(float)); break;
            case Column<Row>::Text::Date: {
                const std::u32string& date = dateTexts[row.date];
                std::memcpy(field, date.data(), date.size() * codePointSize);
                break;
            }
            case Column<Row>::Text::Time:
                for (std::size_t i = 0; i < row.time.length; ++i) {
                    // Through unsigned char first: where char is signed, a byte of 0x80 or more
                    // would otherwise widen to a huge code point.
                    const auto code = static_cast<char32_t>(static_cast<unsigned char>(row.time.chars[i]));
                    std::memcpy(field + i * codePointSize, &code, codePointSize);
                }
                break;
            case Column<Row>::Text::Name: std::memcpy(field, name.data(), name.size() * codePointSize); break;
            }
        }
        bytes += size;
    }
    return records;
}

}  // namespace

py::array hourlyRecords(const StationValues& values) {
    return recordsOf<StationHour>(values.hours, values.dates, values.name,
                                  isTall(values) ? tallHourRecordColumns : hourRecordColumns);
}

py::array dailyRecords(const StationValues& values) {
    return recordsOf<StationDay>(values.days, values.dates, values.name,
                                 isTall(values) ? tallDayRecordColumns : dayRecordColumns);
}

}  // namespace kova::python
