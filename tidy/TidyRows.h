// The rows of the tidy CSV files: one for each hour and one for each closed
// day, the same records as the reports, every number the stored single in
// its shortest text, with the date text as read and its ISO time.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/CalendarDate.h"
#include "common/HourRecord.h"
#include "common/ReuseTable.h"
#include "model/DailySummary.h"
#include "report/OutputColumns.h"
#include "tidy/FloatText.h"

namespace kova {

// The header rows: the names of the columns (report/OutputColumns.h).
inline constexpr std::string_view hourlyCsvHeader = columnNames<hourColumns>;
inline constexpr std::string_view dailyCsvHeader = columnNames<dayColumns>;
inline constexpr std::string_view tallHourlyCsvHeader = columnNames<tallHourColumns>;
inline constexpr std::string_view tallDailyCsvHeader = columnNames<tallDayColumns>;

// The header rows of a run of `reference`; the rows are the same for both.
constexpr std::string_view hourlyCsvHeaderFor(Reference reference) noexcept {
    return reference == Reference::Tall ? tallHourlyCsvHeader : hourlyCsvHeader;
}
constexpr std::string_view dailyCsvHeaderFor(Reference reference) noexcept {
    return reference == Reference::Tall ? tallDailyCsvHeader : dailyCsvHeader;
}

class TidyRows {
public:
    // `fileName`: the weather file's base name (8-bit PC text), the first
    // field of every row, so that rows of many files put together still say
    // which file each came from.
    explicit TidyRows(std::string_view fileName);

    // The hour's row, without a line end, its fields those of hourColumns:
    // the file's name, the date text (8-bit PC text) written in UTF-8, the end of the hour
    // when the date text reads as a date and the hour is a whole number from
    // 1 to 24 (empty otherwise), the slots' numbers. Valid until the next row
    // is asked for.
    std::string_view hourRow(const HourRecord& record, std::string_view dateText);

    // The day's row, its fields those of dayColumns: the file's name, the date text of the
    // record that closed the day, that date in ISO form when it reads as one
    // (empty otherwise), the day number as read, the day's values.
    std::string_view dayRow(const DaySummary& summary, std::string_view dateText, float doy);

private:
    // The field of column `index`, after its comma.
    template <std::size_t index>
    void appendHourField(const HourRecord& record);
    template <std::size_t index>
    void appendDayField(const DaySummary& summary, float doy);

    // The date text's field and date, kept while the text stays the same.
    void useDate(std::string_view dateText);
    void appendNumber(float value);
    // A counting column's number (writeCountText).
    void appendCount(float value);
    // The same for a measured value, which repeats from hour to hour.
    void appendMeasured(float value);

    struct NumberText {
        std::array<char, floatTextCapacity> text{};
        std::uint8_t length = 0;
    };
    static constexpr std::size_t measuredSlotBits = 12;

    std::string nameField_;  // the file's name as a CSV field, in UTF-8
    std::string row_;
    // The texts of the measured values by their bit patterns.
    ReuseTable<std::uint32_t, NumberText, measuredSlotBits> measured_;
    bool haveDate_ = false;
    std::string dateText_;
    std::string dateField_;
    std::optional<CalendarDate> date_;
};

}  // namespace kova
