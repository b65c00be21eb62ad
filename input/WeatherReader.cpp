#include "input/WeatherReader.h"

#include "input/DateText.h"
#include "input/NumberParse.h"

namespace kova {

void WeatherReader::readSiteHeader(SiteParams& site) {
    (void)scanner_.readTextItemView();  // the station's name
    site.latitude = scanner_.readNumberItem();
    site.longitude = scanner_.readNumberItem();
    site.elevation = scanner_.readNumberItem();
    site.standardMeridian = scanner_.readNumberItem();
    float unused = 0.0f;
    for (int item = 0; item < 3; ++item) unused = scanner_.readNumberItem();
    (void)unused;
}

void WeatherReader::skipHeadingLine() { (void)scanner_.readLineView(); }

bool WeatherReader::atEndOfData() { return scanner_.atEnd(); }

void WeatherReader::readHourRecord(HourRecord& record, std::string& dateText) {
    for (std::size_t slot = HourRecord::Sta; slot <= HourRecord::Td; ++slot) {
        const std::string_view field = scanner_.readTextItemView();
        if (slot == HourRecord::CalDate) rawDate_.assign(field);
        record.values[slot] = parsed_.parse(slot, field);
    }
    formDateText(rawDate_, dateText);
}

}  // namespace kova
