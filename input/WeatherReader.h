// The station's data out of the weather file: the site header, the column
// heading line, then one hourly record of eight fields after another.
//
// The reader goes by item count, not by line: the header is a text item and
// seven number items, a record eight text items, and a line with too few or
// too many items shifts everything after it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/HourRecord.h"
#include "common/SiteParams.h"
#include "input/FieldScanner.h"
#include "input/ParsedTexts.h"
#include "input/RecordSource.h"

namespace kova {

class WeatherReader final : public RecordSource {
public:
    explicit WeatherReader(FieldScanner& scanner) : scanner_(scanner) {}

    // The station's name (kept as read, for whoever shows it; the model does
    // not use it), latitude, longitude, elevation and standard meridian, then
    // three values that play no part.
    void readSiteHeader(SiteParams& site) override;
    // The station's name as the site header gave it; empty before.
    std::string_view siteName() const noexcept override { return siteName_; }

    // The rest of the current line, its line end included.
    void skipHeadingLine() override;

    // True when no byte remains before the data end; consumes nothing.
    bool atEndOfData() override;

    // Slots Sta to Td, each field's leading number stored as a single, and the
    // date field's text for the reports. A failing field leaves the slots after
    // it as they were.
    void readHourRecord(HourRecord& record, std::string& dateText) override;

    // The place of the read that raised an error, or of the last record read.
    ReadPlace place() const override;
    // Read again from the scanner's source, from the record's offset on.
    std::string recordFieldText(std::size_t field) const override;
    std::uint64_t bytesRead() const noexcept override { return scanner_.offset(); }
    // Closes the scanner's source.
    void close() noexcept override { scanner_.source().close(); }
    // The byte offset in the file at which the reading of the last record
    // began (its first field, or blanks before it): where its texts can be
    // read again, when an error must show one.
    std::uint64_t recordOffset() const noexcept { return recordOffset_; }
    // The record being read or last read, counted from 1, and its first line.
    std::uint64_t recordNumber() const noexcept { return recordNumber_; }
    std::uint64_t recordLine() const noexcept { return recordLine_; }
    // The date field of the last record as read.
    std::string_view dateField() const noexcept override { return rawDate_; }

    FieldScanner& scanner() noexcept { return scanner_; }
    const FieldScanner& scanner() const noexcept { return scanner_; }

private:
    FieldScanner& scanner_;
    std::uint64_t recordNumber_ = 0;
    std::uint64_t recordLine_ = 0;
    // The field or header item being read; none between reads.
    static constexpr std::uint8_t notReading = 0xFF;
    std::uint8_t reading_ = notReading;
    std::uint64_t recordOffset_ = 0;
    std::string rawDate_;
    std::string siteName_;
    // The record fields' texts converted so far.
    ParsedTexts parsed_;
};

}  // namespace kova
