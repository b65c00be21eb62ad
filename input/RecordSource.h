// What a station's run reads, wherever its bytes come from: the site header,
// the heading line, then record after record until the data end; and, for an
// error's address, the place of the read that raised and the text of a field
// of the current record.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "common/HourRecord.h"
#include "common/SiteParams.h"

namespace kova {

// The names of a record's eight fields, in reading order.
inline constexpr std::array<std::string_view, 8> recordFieldNames = {"Sta", "CalDate", "Hr", "DOY",
                                                                     "Rs",  "T",       "U",  "Td"};
// The names of the site header's eight items.
inline constexpr std::array<std::string_view, 8> headerItemNames = {
    "name", "latitude", "longitude", "elevation", "meridian", "item 6", "item 7", "item 8"};

// Where the reading stands: the record being read (counted from 1; 0 while
// the header and heading line are read), the line on which it began, and the
// field or header item being read with its text, when one is.
struct ReadPlace {
    std::uint64_t record = 0;
    std::uint64_t line = 0;
    std::optional<std::size_t> field;  // into recordFieldNames, or headerItemNames for record 0
    std::string text;
    std::uint32_t column = 0;  // of the field in its line, from 1; 0 when the source does not tell
    std::string why{};         // what is wrong there, when the source can say more than the error
};

// What a record lacks: bit 1 << (slot - HourRecord::Rs) for each of Rs, T, U
// and Td that has no value (its slot then holds NaN), and the same bits for
// the values that were filled in from the hours around them.
struct RecordMarks {
    std::uint8_t missing = 0;
    std::uint8_t filled = 0;
};
inline constexpr std::uint8_t markOf(HourRecord::Slot slot) noexcept {
    return static_cast<std::uint8_t>(1U << (slot - HourRecord::Rs));
}

class RecordSource {
public:
    virtual ~RecordSource() = default;

    // The station's name (kept as read), latitude, longitude, elevation and
    // standard meridian, then three values that play no part.
    virtual void readSiteHeader(SiteParams& site) = 0;
    // The station's name as the site header gave it; empty before.
    virtual std::string_view siteName() const noexcept = 0;

    // The rest of the current line, its line end included.
    virtual void skipHeadingLine() = 0;

    // True when no byte remains before the data end; consumes nothing.
    virtual bool atEndOfData() = 0;

    // Slots Sta to Td, each field's leading number stored as a single, and the
    // date field's text for the reports. A failing field leaves the slots after
    // it as they were.
    virtual void readHourRecord(HourRecord& record, std::string& dateText) = 0;
    // The date field of the last record as read.
    virtual std::string_view dateField() const noexcept = 0;
    // What the last record lacks and what was filled in; a record of the
    // fixed layout always holds its four values.
    virtual RecordMarks recordMarks() const noexcept { return {}; }
    // Whether the source's hours may lack values or be missing altogether:
    // its days of fewer than 24 hours of values then have no totals.
    virtual bool marksHours() const noexcept { return false; }

    // The place of the read that raised an error, or of the last record read.
    virtual ReadPlace place() const = 0;
    // The text of field `field` (into recordFieldNames) of the last record
    // read, as it was read; empty when the source cannot give it again.
    virtual std::string recordFieldText(std::size_t field) const = 0;

    // The bytes taken from the data so far.
    virtual std::uint64_t bytesRead() const noexcept = 0;

    // The data closed; nothing more is read.
    virtual void close() noexcept = 0;

protected:
    RecordSource() = default;
    RecordSource(const RecordSource&) = default;
    RecordSource& operator=(const RecordSource&) = default;
};

// Opens the weather files of a layout other than the fixed one, each as a
// record source; the settings of a run carry it (RunSettings::layout).
class SourceOpener {
public:
    virtual ~SourceOpener() = default;
    // The file `path`, or of a file of several stations the rows of
    // `stationId` alone. Raises as opening a weather file does.
    virtual std::unique_ptr<RecordSource> open(const std::string& path, const std::string& stationId) const = 0;
};

}  // namespace kova
