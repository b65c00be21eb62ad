/*
 * Reads the site header and the hourly records through the scanner by item count, noting in
 * reading_ the item about to be read. A read that raises leaves reading_ set, and place() turns it
 * into the error's field and text; a completed header or record resets it. A record's field texts
 * are converted through parsed_, and its start offset lets recordFieldText scan it again from the
 * source.
 */
#include "input/WeatherReader.h"

#include "common/RunError.h"
#include "input/DateText.h"
#include "input/NumberParse.h"

namespace kova {
namespace {

// A source's bytes from an offset on, read again by offset: the scanner
// that reads a field's text a second time never moves the first one.
class BytesAgain final : public ByteSource {
public:
    BytesAgain(ByteSource& source, std::uint64_t offset) : source_(source), offset_(offset) {}

    std::size_t read(char* buffer, std::size_t capacity) override {
        const std::size_t count = source_.readAt(offset_, buffer, capacity);
        offset_ += count;
        return count;
    }

private:
    ByteSource& source_;
    std::uint64_t offset_;
};

}  // namespace

void WeatherReader::readSiteHeader(SiteParams& site) {
    reading_ = 0;
    siteName_.assign(scanner_.readTextItemView());
    reading_ = 1;
    site.latitude = scanner_.readNumberItem();
    reading_ = 2;
    site.longitude = scanner_.readNumberItem();
    reading_ = 3;
    site.elevation = scanner_.readNumberItem();
    reading_ = 4;
    site.standardMeridian = scanner_.readNumberItem();
    float unused = 0.0f;
    // The three values are dropped, but their items must still be consumed, since the next read
    // goes on from where the header ends.
    for (std::size_t item = 5; item < 8; ++item) {
        reading_ = static_cast<std::uint8_t>(item);
        unused = scanner_.readNumberItem();
    }
    (void)unused;
    reading_ = notReading;
}

void WeatherReader::skipHeadingLine() { (void)scanner_.readLineView(); }

bool WeatherReader::atEndOfData() { return scanner_.atEnd(); }

void WeatherReader::readHourRecord(HourRecord& record, std::string& dateText) {
    ++recordNumber_;
    for (std::size_t slot = HourRecord::Sta; slot <= HourRecord::Td; ++slot) {
        reading_ = static_cast<std::uint8_t>(slot);
        if (slot == HourRecord::Sta) {
            // The record begins on the line after the line ends met so far.
            recordLine_ = scanner_.lineEndsMet() + 1;
            recordOffset_ = scanner_.offset();
        }
        const std::string_view field = scanner_.readTextItemView();
        if (slot == HourRecord::CalDate) rawDate_.assign(field);
        // The slot is written only after the conversion, so a raise here leaves this slot and
        // dateText unchanged too.
        record.values[slot] = parsed_.parse(slot, field);
    }
    reading_ = notReading;
    formDateText(rawDate_, dateText);
}

std::string WeatherReader::recordFieldText(std::size_t field) const {
    try {
        BytesAgain bytes(scanner_.source(), recordOffset_);
        // Given the first scanner's line ends, so that both split the text alike.
        FieldScanner scanner(bytes, scanner_.lineEnds());
        std::string text;
        // A field is reached only by scanning from the record's start: field 2 takes three reads,
        // and the last one's text is kept.
        for (std::size_t item = 0; item <= field; ++item) text = scanner.readTextItem();
        return text;
    } catch (const RunError&) {
        return {};
    }
}

ItemRead WeatherReader::readSiteHeaderItem() {
    // Stepped on before the read, so that after an item that raises the next call takes the one
    // behind it.
    lastItem_ = nextHeaderItem_++;
    reading_ = lastItem_;
    float value = 0.0f;
    if (lastItem_ == 0) {
        siteName_.assign(scanner_.readTextItemView());
    } else {
        value = scanner_.readNumberItem();
    }
    if (lastItem_ == headerItemNames.size() - 1) reading_ = notReading;
    ItemRead item = lastItem();
    item.value = value;
    return item;
}

std::string_view WeatherReader::readHeadingLine() { return scanner_.readLineView(); }

ReadPlace WeatherReader::place() const {
    ReadPlace place;
    place.record = recordNumber_;
    // For a record this is the line it began on, even when the failing field stands on a later
    // one.
    place.line = recordNumber_ == 0 ? scanner_.itemLine() : recordLine_;
    if (reading_ != notReading) place.field = reading_;
    // The text of the read that raised is still the scanner's last.
    if (reading_ != notReading) place.text = scanner_.lastText();
    return place;
}

}  // namespace kova
