/*
 * Reads single data rows into an hour and its quantities and checks values and faults. A layout
 * text becomes a Layout, matchHeader finds its columns in a header row, and DescribedRows, built
 * from both, reads rows given the station's clock and the index of the hour before. A missing or
 * unusable text sets that quantity's state, while a bad stamp, a wrong order or too few columns
 * fills reading.fault.
 */
#include "input/layout/DescribedRow.h"

#include <gtest/gtest.h>

#include <string>

#include "LayoutFixtures.h"

namespace kova {
namespace {

// Stn Id .. Jul, ETo, qc, Precip, qc, then the four quantities with their flags.
std::string cimisRow(std::string_view date, std::string_view hour, std::string_view rs, std::string_view t,
                     std::string_view rh, std::string_view td, std::string_view u, std::string_view tFlag = "") {
    // Gives 22 fields, as many as the header has, the last one empty after the closing comma. The
    // text before the date is 33 characters long, so the date starts at column 34, and a
    // nine-character date puts the hour at 44.
    return "2,Five Points,San Joaquin Valley," + std::string(date) + "," + std::string(hour) + ",195,0.62,,0.00,," +
           std::string(rs) + ",," + std::string(t) + "," + std::string(tFlag) + "," + std::string(rh) + ",," +
           std::string(td) + ",," + std::string(u) + ",,0.60,";
}

class DescribedRowTest : public ::testing::Test {
protected:
    explicit DescribedRowTest(std::string humidity = R"~(td = { column = "Dew Point (C)", unit = "C", flag = "next" })~")
        : layout_(testing::readTestLayout(testing::cimisLayoutText(humidity))),
          header_(matchHeader(layout_, testing::splitRow(testing::cimisHeader)).columns),
          rows_(layout_, header_) {}

    RowReading read(const std::string& line, std::optional<std::int64_t> previous = std::nullopt) {
        return rows_.read(testing::splitRow(line, 9), StationClock{-8.0, 2.0}, previous);
    }

    // Members are built in the order declared here: the header match needs layout_, and rows_
    // needs both.
    Layout layout_;
    HeaderColumns header_;
    DescribedRows rows_;
};

TEST_F(DescribedRowTest, AFullRow) {
    const RowReading reading = read(cimisRow("7/14/2023", "1300", "842", "29.6", "35", "9.4", "3.1"));
    ASSERT_FALSE(reading.fault) << reading.fault->message;
    EXPECT_EQ(hourEndText(reading.hour), "2023-07-14 13:00");
    EXPECT_EQ(reading.hour.dayOfYear, 195);
    // The hour and the fixed fields after it take columns 44 to 64, so Rs starts at 65. `842,,`
    // puts T at 70, `29.6,,35,,` puts Td at 80, and `9.4,,` puts U at 85.
    const struct {
        Quantity quantity;
        float value;
        std::uint32_t column;
    } expected[] = {
        {Quantity::Rs, 842.0f, 65}, {Quantity::T, 29.6f, 70}, {Quantity::U, 3.1f, 85}, {Quantity::Td, 9.4f, 80}};
    for (const auto& e : expected) {
        const QuantityReading& q = reading.quantities[static_cast<std::size_t>(e.quantity)];
        EXPECT_EQ(q.state, ValueState::Present);
        EXPECT_EQ(q.value, e.value);
        EXPECT_EQ(q.place, (FieldPlace{9, e.column}));
    }
}

TEST_F(DescribedRowTest, MissingValues) {
    const RowReading reading = read(cimisRow("7/14/2023", "2400", "", "29.6", "35", "--", "n/a", "M"));
    ASSERT_FALSE(reading.fault);
    EXPECT_EQ(hourEndText(reading.hour), "2023-07-14 24:00");
    const auto state = [&](Quantity q) { return reading.quantities[static_cast<std::size_t>(q)].state; };
    EXPECT_EQ(state(Quantity::Rs), ValueState::MissingText);
    // The number 29.6 reads well, but the M beside it marks it bad.
    EXPECT_EQ(state(Quantity::T), ValueState::BadFlag);
    EXPECT_EQ(state(Quantity::Td), ValueState::MissingText);
    EXPECT_EQ(state(Quantity::U), ValueState::NotANumber);
    // A value that is not present is left at 0, which can also be a true reading, so the state has
    // to be looked at first.
    for (const QuantityReading& q : reading.quantities) EXPECT_EQ(q.value, 0.0f);
}

TEST_F(DescribedRowTest, RowFaultsTellTheirPlace) {
    // 2430 fails as a clock time and 2/30 as a date, while 1330 is a true time that is not on the
    // full hour. The short row has no single field to blame, so its column is 0.
    const struct {
        std::string line;
        std::optional<std::int64_t> previous;
        RowFaultKind kind;
        FieldPlace place;
        std::string_view message;
    } cases[] = {
        {cimisRow("7/14/2023", "2430", "842", "29.6", "35", "9.4", "3.1"), std::nullopt, RowFaultKind::Stamp,
         {9, 44}, "the hour \"2430\" does not read: hour 24 past the full hour"},
        {cimisRow("2/30/2023", "1300", "842", "29.6", "35", "9.4", "3.1"), std::nullopt, RowFaultKind::Stamp,
         {9, 34}, "the date \"2/30/2023\" does not read: day 30"},
        {cimisRow("7/14/2023", "1330", "842", "29.6", "35", "9.4", "3.1"), std::nullopt, RowFaultKind::Stamp,
         {9, 44}, "the time \"1330\" does not read: 13:30 is not on the full hour"},
        {"2,Five Points,San Joaquin Valley,7/14/2023,1300", std::nullopt, RowFaultKind::TooFewColumns, {9, 0},
         "the row holds 5 columns, the header 22"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const RowReading reading = read(c.line, c.previous);
        ASSERT_TRUE(reading.fault);
        EXPECT_EQ(reading.fault->kind, c.kind);
        EXPECT_EQ(reading.fault->place, c.place);
        EXPECT_EQ(reading.fault->message, c.message);
    }
}

TEST_F(DescribedRowTest, HoursInOrder) {
    const std::string line = cimisRow("7/14/2023", "1300", "842", "29.6", "35", "9.4", "3.1");
    const std::int64_t hour = read(line).hour.index;
    EXPECT_FALSE(read(line, hour - 1).fault);
    // The index must be greater than the previous one: an equal one is a second row for the hour,
    // a smaller one a step back, and each has its own message.
    const RowReading again = read(line, hour);
    ASSERT_TRUE(again.fault);
    EXPECT_EQ(again.fault->kind, RowFaultKind::Order);
    EXPECT_EQ(again.fault->place, (FieldPlace{9, 44}));
    EXPECT_EQ(again.fault->message, "a second row for the hour ending 2023-07-14 13:00");
    const RowReading back = read(line, hour + 2);
    ASSERT_TRUE(back.fault);
    EXPECT_EQ(back.fault->message,
              "the hour ending 2023-07-14 13:00 comes after the hour ending 2023-07-14 15:00");
}

class RelativeHumidityRowTest : public DescribedRowTest {
protected:
    RelativeHumidityRowTest() : DescribedRowTest(R"~(rh = { column = "Rel Hum (%)", unit = "%", flag = "next" })~") {}
};

TEST_F(RelativeHumidityRowTest, TheDewPointComesFromTheHoursTemperature) {
    const RowReading reading = read(cimisRow("7/14/2023", "1300", "842", "25", "50", "", "3.1"));
    ASSERT_FALSE(reading.fault);
    // With the constants 17.27 and 237.3, g = ln(0.5) + 17.27 x 25 / 262.3 = 0.95287, and 237.3 x
    // g / (17.27 - g) = 13.8576.
    EXPECT_EQ(reading.quantities[static_cast<std::size_t>(Quantity::Td)].value, 13.8575697f);
    // The place is that of the humidity field the value came from, as the dew point field of this
    // row is empty.
    EXPECT_EQ(reading.quantities[static_cast<std::size_t>(Quantity::Td)].place, (FieldPlace{9, 74}));

    const RowReading noTemperature = read(cimisRow("7/14/2023", "1300", "842", "", "50", "", "3.1"));
    ASSERT_FALSE(noTemperature.fault);
    EXPECT_EQ(noTemperature.quantities[static_cast<std::size_t>(Quantity::Td)].state, ValueState::NoTemperature);

    // At 0 % the logarithm in the dew point has no value, so the row gets a fault that quotes the
    // field, where a missing temperature gave just a state.
    const RowReading dry = read(cimisRow("7/14/2023", "1300", "842", "25", "0", "", "3.1"));
    ASSERT_TRUE(dry.fault);
    EXPECT_EQ(dry.fault->kind, RowFaultKind::Value);
    EXPECT_EQ(dry.fault->error, ErrorNumber::IllegalFunctionCall);
    EXPECT_EQ(dry.fault->place, (FieldPlace{9, 74}));
    EXPECT_EQ(dry.fault->message, "Illegal function call in \"0\"");
}

// Integer date and hour columns on the local daylight clock, degF, mph at 3 m, ly/h.
TEST(DescribedRow, AgriMetLikeRowConvertsEveryQuantity) {
    const Layout layout = testing::readTestLayout(R"~([site]
latitude = 43.6
longitude = -116.2
elevation = 874
utc_offset = -7
[time]
year = "YEAR"
month = "MONTH"
day = "DAY"
hour = "HOUR"
clock = "local"
zone = "America/Boise"
[columns]
t = { column = "OB", unit = "F" }
td = { column = "TP", unit = "F" }
u = { column = "WS", unit = "mph", height = 3 }
rs = { column = "SI", unit = "ly/h" }
)~");
    const HeaderMatch match = matchHeader(layout, testing::splitRow("YEAR,MONTH,DAY,HOUR,OB,TP,WS,SI"));
    ASSERT_TRUE(match.ok());
    DescribedRows rows(layout, match.columns);
    const RowReading reading =
        rows.read(testing::splitRow("2023,7,14,00,98.6,50,5,1.5", 3), StationClock{-7.0, 3.0}, std::nullopt);
    ASSERT_FALSE(reading.fault) << reading.fault->message;
    // Midnight on the daylight clock, UTC-6, is 06:00 UTC, which is 23:00 of the day before at the
    // station's UTC-7.
    EXPECT_EQ(hourEndText(reading.hour), "2023-07-13 23:00");
    EXPECT_EQ(reading.quantities[static_cast<std::size_t>(Quantity::T)].value, 37.0f);
    EXPECT_EQ(reading.quantities[static_cast<std::size_t>(Quantity::Td)].value, 10.0f);
    // 5 mph is 2.2352 m/s at 3 m, and the factor 4.87 / ln(67.8 x 3 - 5.42) = 0.92092 brings it to
    // 2 m.
    EXPECT_EQ(reading.quantities[static_cast<std::size_t>(Quantity::U)].value, 2.05844975f);
    // 1.5 ly/h is 1.5 x 41840 J/m2 over 3600 s, or 17.4333 W/m2.
    EXPECT_EQ(reading.quantities[static_cast<std::size_t>(Quantity::Rs)].value, 17.4333324f);
    // The upper limit for the day comes from the year and month: February 2023 ends at 28.
    const RowReading badDay =
        rows.read(testing::splitRow("2023,2,29,01,98.6,50,5,1.5", 3), StationClock{-7.0, 3.0}, std::nullopt);
    ASSERT_TRUE(badDay.fault);
    EXPECT_EQ(badDay.fault->message, "the day \"29\" does not read: not a whole number from 1 to 28");
    EXPECT_EQ(badDay.fault->place, (FieldPlace{3, 8}));
}

}  // namespace
}  // namespace kova
