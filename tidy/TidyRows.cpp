#include "tidy/TidyRows.h"

#include <bit>

#include "common/Cp437.h"
#include "tidy/CsvField.h"
#include "tidy/FloatText.h"

namespace kova {

void TidyRows::useDate(std::string_view dateText) {
    if (haveDate_ && dateText == dateText_) return;
    dateText_.assign(dateText);
    std::string utf8;
    appendPcTextAsUtf8(utf8, dateText);
    dateField_.clear();
    appendCsvField(dateField_, utf8);
    date_ = readCalendarDate(dateText);
    haveDate_ = true;
}

void TidyRows::appendNumber(float value) {
    char text[floatTextCapacity];
    row_.append(text, writeFloatText(text, value));
}

void TidyRows::appendMeasured(float value) {
    const auto bits = std::bit_cast<std::uint32_t>(value);
    const NumberText& number = measured_.find(bits, spreadSlot<measuredSlotBits>(bits), [&] {
        NumberText made;
        const char* end = writeFloatText(made.text.data(), value);
        made.length = static_cast<std::uint8_t>(end - made.text.data());
        return made;
    });
    row_.append(number.text.data(), number.length);
}

std::string_view TidyRows::hourRow(const HourRecord& r, std::string_view dateText) {
    using S = HourRecord::Slot;
    useDate(dateText);
    row_.clear();
    appendMeasured(r[S::Sta]);
    row_.push_back(',');
    row_.append(dateField_);
    row_.push_back(',');
    if (date_) {
        char time[isoHourEndLength];
        row_.append(time, writeIsoHourEnd(time, *date_, r[S::Hr]));
    }
    for (const S slot : {S::Hr, S::Doy, S::Rs, S::T, S::U, S::Td}) {
        row_.push_back(',');
        appendMeasured(r[slot]);
    }
    for (const S slot : {S::Rn, S::G, S::H, S::Le, S::Eto}) {
        row_.push_back(',');
        appendNumber(r[slot]);
    }
    return row_;
}

std::string_view TidyRows::dayRow(const DaySummary& s, std::string_view dateText, float doy) {
    useDate(dateText);
    row_.clear();
    row_.append(dateField_);
    row_.push_back(',');
    if (date_) {
        char day[isoDateLength];
        row_.append(day, writeIsoDate(day, *date_));
    }
    for (const float value : {doy, s.Rs, s.Tx, s.Tn, s.U2, s.Td, s.Rn, s.G, s.H, s.LE, s.ETo}) {
        row_.push_back(',');
        appendNumber(value);
    }
    return row_;
}

}  // namespace kova
