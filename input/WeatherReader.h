// The station's data out of the weather file: the site header, the column
// heading line, then one hourly record of eight fields after another.
//
// The reader goes by item count, not by line: the header is a text item and
// seven number items, a record eight text items, and a line with too few or
// too many items shifts everything after it.
#pragma once

#include <string>

#include "common/HourRecord.h"
#include "common/SiteParams.h"
#include "input/FieldScanner.h"
#include "input/ParsedTexts.h"

namespace kova {

class WeatherReader {
public:
    explicit WeatherReader(FieldScanner& scanner) : scanner_(scanner) {}

    // The station's name (unused), latitude, longitude, elevation and standard
    // meridian, then three values that play no part.
    void readSiteHeader(SiteParams& site);

    // The rest of the current line, its line end included.
    void skipHeadingLine();

    // True when no byte remains before the data end; consumes nothing.
    bool atEndOfData();

    // Slots Sta to Td, each field's leading number stored as a single, and the
    // date field's text for the reports. A failing field leaves the slots after
    // it as they were.
    void readHourRecord(HourRecord& record, std::string& dateText);

private:
    FieldScanner& scanner_;
    std::string rawDate_;
    // The record fields' texts converted so far.
    ParsedTexts parsed_;
};

}  // namespace kova
