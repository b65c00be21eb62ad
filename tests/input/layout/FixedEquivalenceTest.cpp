// A file in the fixed layout's own numbers (degC, W/m2, m/s at 2 m, dew
// point, hour-ending standard time), read once by the fixed layout's reader
// and once as a described file, gives the same hours and the same singles.
#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <random>
#include <string>

#include "bench/input/FixedLayoutDescribed.h"
#include "common/CalendarDate.h"
#include "input/FieldScanner.h"
#include "input/StringSource.h"
#include "input/WeatherReader.h"
#include "input/layout/CsvRows.h"
#include "input/layout/DescribedRow.h"
#include "input/layout/HeaderColumns.h"
#include "input/layout/LayoutFile.h"

namespace kova {
namespace {

// Holds the site section alone; fixedLayoutDescribed adds the rest that a layout needs. West is
// negative here, while the fixed site header gives the same longitude as 111.8.
constexpr std::string_view equivalentLayoutHead = R"~([site]
latitude = 41.7
longitude = -111.8
elevation = 850
utc_offset = -7
)~";

// A station of `days` days from `start`, its values written with 0 to 3
// decimals, as loggers write them.
std::string generatedStation(unsigned seed, CalendarDate start, int days) {
    std::mt19937 random(seed);
    // Draws a value, then the number of decimals to print it with. A small negative value printed
    // with none becomes "-0", so negative zeros can occur in the text.
    const auto number = [&](double least, double most) {
        const double value = std::uniform_real_distribution<double>(least, most)(random);
        char text[32];
        std::snprintf(text, sizeof text, "%.*f", static_cast<int>(random() % 4), value);
        return std::string(text);
    };
    std::string text = "Station,41.7,111.8,850,105,0,0,0\r\nSta,CalDate,Hr,DOY,Rs,T,U,Td\r\n";
    CalendarDate date = start;
    for (int day = 0; day < days; ++day, date = nextDay(date)) {
        const std::string dateText =
            std::to_string(date.month) + "/" + std::to_string(date.day) + "/" + std::to_string(date.year);
        for (int hour = 1; hour <= 24; ++hour) {
            // The operands may be evaluated in any order, so one seed can give other text under
            // another compiler; both readers get the same string, so the test does not depend on
            // it.
            text += "7," + dateText + "," + std::to_string(hour) + "," + std::to_string(dayOfYear(date)) + "," +
                    number(0, 1100) + "," + number(-25, 45) + "," + number(0, 12) + "," + number(-30, 25) + "\r\n";
        }
    }
    return text;
}

TEST(FixedEquivalence, GeneratedStationsGiveTheSameSingles) {
    const LayoutReading layout = readLayoutText(fixedLayoutDescribed(equivalentLayoutHead), "equivalent.toml");
    ASSERT_TRUE(layout.ok());
    // The second station runs over the new year, from 20 December to 8 January, and the third over
    // 29 February 2024, which shifts the day of the year from March on.
    const struct {
        unsigned seed;
        CalendarDate start;
        int days;
    } stations[] = {{1, {2003, 7, 14}, 30}, {2, {2023, 12, 20}, 20}, {3, {2024, 2, 20}, 15}};
    for (const auto& station : stations) {
        SCOPED_TRACE(station.seed);
        const std::string text = generatedStation(station.seed, station.start, station.days);

        // Reading uses a source up, so each reader gets its own over the same text, and the loop
        // below moves both one row at a time.
        StringSource fixedSource(text);
        FieldScanner scanner(fixedSource);
        WeatherReader fixed(scanner);
        SiteParams site;
        fixed.readSiteHeader(site);
        fixed.skipHeadingLine();

        StringSource describedSource(text);
        CsvLines lines(describedSource);
        std::string_view line;
        ASSERT_TRUE(lines.next(line));  // the site header, not part of a described file
        ASSERT_TRUE(lines.next(line));
        CsvRow header;
        ASSERT_FALSE(splitCsvRow(line, lines.lineNumber(), ',', header));
        const HeaderMatch match = matchHeader(layout.layout, header);
        ASSERT_TRUE(match.ok());
        DescribedRows rows(layout.layout, match.columns);

        // Empty for the first row, as no hour comes before it; then set from each reading, so that
        // the order check runs on the later rows.
        std::optional<std::int64_t> previous;
        CsvRow row;
        int records = 0;
        while (lines.next(line)) {
            ASSERT_FALSE(fixed.atEndOfData());
            HourRecord record;
            std::string dateText;
            fixed.readHourRecord(record, dateText);
            ASSERT_FALSE(splitCsvRow(line, lines.lineNumber(), ',', row));
            const RowReading reading = rows.read(row, StationClock{-7.0, 2.0}, previous);
            ASSERT_FALSE(reading.fault) << reading.fault->message;
            previous = reading.hour.index;
            // Record slots are singles, hence the casts; whole numbers this small convert exactly.
            ASSERT_EQ(static_cast<float>(reading.hour.hour), record[HourRecord::Hr]) << line;
            ASSERT_EQ(static_cast<float>(reading.hour.dayOfYear), record[HourRecord::Doy]) << line;
            const std::pair<Quantity, HourRecord::Slot> slots[] = {
                {Quantity::Rs, HourRecord::Rs}, {Quantity::T, HourRecord::T},
                {Quantity::U, HourRecord::U},   {Quantity::Td, HourRecord::Td}};
            for (const auto& [quantity, slot] : slots) {
                const QuantityReading& q = reading.quantities[static_cast<std::size_t>(quantity)];
                ASSERT_EQ(q.state, ValueState::Present) << line;
                // Compares the bits because == would take 0 and -0 for equal.
                ASSERT_EQ(std::bit_cast<std::uint32_t>(q.value), std::bit_cast<std::uint32_t>(record[slot])) << line;
            }
            ++records;
        }
        EXPECT_TRUE(fixed.atEndOfData());
        // A station of 30 days must give 720 rows. Together with the end check above, this shows
        // that neither reader stopped early.
        EXPECT_EQ(records, station.days * 24);
    }
}

}  // namespace
}  // namespace kova
