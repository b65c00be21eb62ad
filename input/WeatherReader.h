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
#include "input/ItemRead.h"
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

    // The site header and the records one item at a time, for a reader that
    // goes on past an item that does not convert (the checker): each read
    // takes the next item in the order, and with the grammar, of
    // readSiteHeader and readHourRecord, and raises where they would; after a
    // read, whether it raised or not, lastItem() tells its item. The places
    // are known with a scanner that notes every item's place. Not to be mixed
    // with readSiteHeader or readHourRecord.
    ItemRead readSiteHeaderItem();
    // The heading line's text, read as skipHeadingLine reads it.
    std::string_view readHeadingLine();
    // The next field of the record, read but not converted; then its number
    // through the record's own conversion, which may raise 6 or 13.
    ItemRead readRecordField();
    float convertField(const ItemRead& field);
    ItemRead lastItem() const noexcept;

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
    // Item by item: the next header item and record field, and the last item.
    std::uint8_t nextHeaderItem_ = 0;
    std::uint8_t nextField_ = 0;
    std::uint8_t lastItem_ = 0;
};

// Item by item, in line: the checker's reading goes through these for every
// field of the file.
inline ItemRead WeatherReader::readRecordField() {
    lastItem_ = nextField_;
    if (lastItem_ == HourRecord::Sta) {
        ++recordNumber_;
        recordLine_ = scanner_.lineEndsMet() + 1;
        recordOffset_ = scanner_.offset();
    }
    reading_ = lastItem_;
    const std::string_view field = scanner_.readTextItemView();
    if (lastItem_ == HourRecord::CalDate) rawDate_.assign(field);
    if (++nextField_ == recordFieldNames.size()) nextField_ = 0;
    return lastItem();
}

inline float WeatherReader::convertField(const ItemRead& field) {
    const float value = parsed_.parse(field.index, field.text);
    if (field.index == HourRecord::Td) reading_ = notReading;
    return value;
}

inline ItemRead WeatherReader::lastItem() const noexcept {
    ItemRead item;
    item.index = lastItem_;
    item.text = scanner_.lastText();
    item.line = scanner_.itemLine();
    item.column = scanner_.itemColumn();
    item.offset = scanner_.itemOffset();
    return item;
}

}  // namespace kova
