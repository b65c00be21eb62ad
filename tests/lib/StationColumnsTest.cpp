// The library's hours and days against the output columns: each member that
// stationHourFields and stationDayFields name, written as the tidy files
// write a column, gives the tidy files of the same run, byte for byte. The
// header also checks, as it is compiled, that the structs and the table have
// the same columns in the same order.
#include "lib/StationColumns.h"

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "kova/kova.h"
#include "support/TempDir.h"
#include "tidy/CsvField.h"
#include "tidy/FloatText.h"

namespace kova {
namespace {

using test::TempDir;

std::string textField(const std::string& pcText) {
    std::string field;
    appendCsvField(field, pcTextToUtf8(pcText));
    return field;
}

std::string dateField(const StationValues& values, std::uint32_t date) { return textField(values.dates[date]); }

std::string hourRow(const StationValues& values, const StationHour& hour) {
    std::string row;
    for (std::size_t i = 0; i < stationHourFields.size(); ++i) {
        if (i != 0) row += ',';
        switch (stationHourFields[i].holds) {
        case HourValue::FileName: row += textField(values.name); break;
        case HourValue::DateText: row += dateField(values, hour.date); break;
        case HourValue::EndTime: row += hour.time.view(); break;
        case HourValue::Slot:
            row += hourColumns[i].counting ? countText(hour.*stationHourFields[i].number)
                                           : floatText(hour.*stationHourFields[i].number);
            break;
        }
    }
    return row + '\n';
}

std::string dayRow(const StationValues& values, const StationDay& day) {
    std::string row;
    for (std::size_t i = 0; i < stationDayFields.size(); ++i) {
        if (i != 0) row += ',';
        switch (stationDayFields[i].holds) {
        case DayValue::FileName: row += textField(values.name); break;
        case DayValue::DateText: row += dateField(values, day.date); break;
        case DayValue::Date: row += day.time.view(); break;
        case DayValue::Doy:
        case DayValue::Summary:
            row += dayColumns[i].counting ? countText(day.*stationDayFields[i].number)
                                          : floatText(day.*stationDayFields[i].number);
            break;
        }
    }
    return row + '\n';
}

TEST(StationColumns, HoldTheTidyFilesColumns) {
    const TempDir dir;
    dir.write("northfarm.csv", test::readFile(std::string(KOVA_EXAMPLES) + "/northfarm.csv"));
    RunOptions options;
    options.tidy = true;
    ASSERT_FALSE(runFile(dir.file("northfarm.csv"), options).failed());
    const StationValues values = computeFile(dir.file("northfarm.csv"));
    ASSERT_FALSE(values.error.has_value());
    ASSERT_FALSE(values.days.empty());

    std::string hourly = std::string(columnNames<hourColumns>) + '\n';
    for (const StationHour& hour : values.hours) hourly += hourRow(values, hour);
    std::string daily = std::string(columnNames<dayColumns>) + '\n';
    for (const StationDay& day : values.days) daily += dayRow(values, day);
    EXPECT_EQ(dir.read("northfarm-hourly.csv"), hourly);
    EXPECT_EQ(dir.read("northfarm-daily.csv"), daily);
}

}  // namespace
}  // namespace kova
