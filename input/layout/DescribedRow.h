// One data row of a described file read into the hour it stands for and
// the model's four quantities, each a single in the fixed layout's units or
// missing, each with the place of its field for the errors and findings
// that concern it.
//
// A source reads the header row, matches it (HeaderColumns.h), then hands
// each data row that is not blank (isBlankRow) to `read`, with the
// station's clock and the hour of the station's row before. Gaps (an hour
// whose index is more than one after the previous) and the filling of short
// gaps (GapFiller.h) are the source's to handle.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/RunError.h"
#include "input/layout/CsvRows.h"
#include "input/layout/FieldValue.h"
#include "input/layout/HeaderColumns.h"
#include "input/layout/Layout.h"
#include "input/layout/StandardHour.h"

namespace kova {

// The place of a field in the data file, from 1; column 0 for a fault of
// the whole line.
struct FieldPlace {
    std::uint64_t line = 0;
    std::uint32_t column = 0;
    friend bool operator==(const FieldPlace&, const FieldPlace&) = default;
};

struct QuantityReading {
    float value = 0.0f;  // with ValueState::Present; never a number otherwise
    ValueState state = ValueState::NotANumber;
    FieldPlace place;  // of the value's field
};

enum class RowFaultKind : std::uint8_t {
    TooFewColumns,  // the row holds fewer columns than the header
    Stamp,          // its time does not read, or marks no hour
    Order,          // its hour is not after the row before's
    Value,          // a value the model cannot hold: `error` tells which
};

struct RowFault {
    RowFaultKind kind = RowFaultKind::Stamp;
    FieldPlace place;
    std::string message;
    std::optional<ErrorNumber> error;  // with RowFaultKind::Value
};

struct RowReading {
    StandardHour hour;
    std::array<QuantityReading, quantityCount> quantities;  // by Quantity
    std::optional<RowFault> fault;  // a row with a fault gives neither hour nor values
};

// What a row's station adds to the layout.
struct StationClock {
    double utcOffsetHours = 0.0;  // the station's standard time
    double windHeight = 2.0;      // m, from the layout or the station table
};

class DescribedRows {
public:
    // Both must outlive this object.
    DescribedRows(const Layout& layout, const HeaderColumns& columns) : layout_(layout), columns_(columns) {}

    // The row's station id, trimmed; empty when the layout names no station
    // column or the row is too short to hold it.
    std::string_view stationId(const CsvRow& row) const;

    // `previous` is the index of the same station's row before, if any.
    RowReading read(const CsvRow& row, const StationClock& station, std::optional<std::int64_t> previous);

private:
    std::optional<RowFault> readTime(const CsvRow& row, const StationClock& station,
                                     std::optional<std::int64_t> previous, StandardHour& hour);
    std::optional<RowFault> readQuantities(const CsvRow& row, const StationClock& station,
                                           std::array<QuantityReading, quantityCount>& quantities) const;

    const Layout& layout_;
    const HeaderColumns& columns_;
    // The last date field read and its parts: a date stands on 24 rows.
    std::string lastDate_;
    StampParts lastDateParts_;
};

}  // namespace kova
