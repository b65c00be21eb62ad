#include "python/Records.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "kova/PcText.h"

namespace py = pybind11;

namespace kova::python {
namespace {

// A field of a record type: a number of the row, or one of its two texts.
template <class Row>
struct Column {
    const char* name;
    float Row::*number = nullptr;
    enum class Text : std::uint8_t { None, Date, Time } text = Text::None;
};

template <class Row>
Column<Row> number(const char* name, float Row::*member) {
    return {name, member, Column<Row>::Text::None};
}
template <class Row>
Column<Row> text(const char* name, typename Column<Row>::Text which) {
    return {name, nullptr, which};
}

using HourColumn = Column<StationHour>;
using DayColumn = Column<StationDay>;

const std::vector<HourColumn> hourColumns = {
    number("station", &StationHour::station), text<StationHour>("date", HourColumn::Text::Date),
    text<StationHour>("time", HourColumn::Text::Time), number("hour", &StationHour::hour),
    number("doy", &StationHour::doy),         number("rs_wm2", &StationHour::rs),
    number("t_c", &StationHour::t),           number("u_ms", &StationHour::u),
    number("td_c", &StationHour::td),         number("rn_wm2", &StationHour::rn),
    number("g_wm2", &StationHour::g),         number("h_wm2", &StationHour::h),
    number("le_wm2", &StationHour::le),       number("eto_mm", &StationHour::eto),
};

const std::vector<DayColumn> dayColumns = {
    text<StationDay>("date", DayColumn::Text::Date), text<StationDay>("time", DayColumn::Text::Time),
    number("doy", &StationDay::doy),                 number("rs_mjm2", &StationDay::rs),
    number("tx_c", &StationDay::tx),                 number("tn_c", &StationDay::tn),
    number("u2_ms", &StationDay::u2),                number("td_c", &StationDay::td),
    number("rn_mjm2", &StationDay::rn),              number("g_mjm2", &StationDay::g),
    number("h_mjm2", &StationDay::h),                number("le_mjm2", &StationDay::le),
    number("eto_mm", &StationDay::eto),
};

// A numpy str field holds UCS-4 code points; it needs at least one.
constexpr std::size_t codePointSize = 4;

template <class Row>
py::array recordsOf(const std::vector<Row>& rows, const std::vector<std::string>& dates,
                    const std::vector<Column<Row>>& columns) {
    std::vector<std::u32string> dateTexts;
    std::size_t dateWidth = 1;
    std::size_t timeWidth = 1;
    {
        py::gil_scoped_release release;
        dateTexts.reserve(dates.size());
        for (const std::string& date : dates) {
            dateTexts.push_back(pcTextToUnicode(date));
            dateWidth = std::max(dateWidth, dateTexts.back().size());
        }
        for (const Row& row : rows) timeWidth = std::max<std::size_t>(timeWidth, row.time.length);
    }

    py::list names, formats, offsets;
    std::vector<std::size_t> at;
    std::size_t size = 0;
    for (const Column<Row>& column : columns) {
        names.append(column.name);
        offsets.append(size);
        at.push_back(size);
        switch (column.text) {
        case Column<Row>::Text::None:
            formats.append("f4");
            size += sizeof(float);
            break;
        case Column<Row>::Text::Date:
            formats.append("U" + std::to_string(dateWidth));
            size += dateWidth * codePointSize;
            break;
        case Column<Row>::Text::Time:
            formats.append("U" + std::to_string(timeWidth));
            size += timeWidth * codePointSize;
            break;
        }
    }
    const py::dtype type(names, formats, offsets, static_cast<py::ssize_t>(size));
    py::array records(type, std::vector<py::ssize_t>{static_cast<py::ssize_t>(rows.size())});
    auto* bytes = static_cast<unsigned char*>(records.mutable_data());

    py::gil_scoped_release release;
    for (const Row& row : rows) {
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
                    const auto code = static_cast<char32_t>(static_cast<unsigned char>(row.time.chars[i]));
                    std::memcpy(field + i * codePointSize, &code, codePointSize);
                }
                break;
            }
        }
        bytes += size;
    }
    return records;
}

}  // namespace

py::array hourlyRecords(const StationValues& values) { return recordsOf(values.hours, values.dates, hourColumns); }

py::array dailyRecords(const StationValues& values) { return recordsOf(values.days, values.dates, dayColumns); }

}  // namespace kova::python
