/*
 * Checks how the columns a layout names are found in a header row. matchHeader takes the layout
 * and the split header and returns column indexes, or faults whose message names the column in
 * question. Names are compared exactly once the blanks around them are dropped, while flag =
 * "next" goes by position, so that a heading such as qc may repeat.
 */
#include "input/layout/HeaderColumns.h"

#include <gtest/gtest.h>

#include "LayoutFixtures.h"

namespace kova {
namespace {

using testing::cimisHeader;

TEST(HeaderColumns, FindsEveryNamedColumnAndItsFlag) {
    const Layout layout = testing::readTestLayout(testing::cimisLayoutText());
    const HeaderMatch match = matchHeader(layout, testing::splitRow(cimisHeader));
    ASSERT_TRUE(match.ok()) << match.faults[0].message;
    const HeaderColumns& columns = match.columns;
    // The count is of columns, while indexes start at 0: Date, the fourth heading, is 3. A flag
    // given as next is one past its value, as 11 after 10 for Rs.
    EXPECT_EQ(columns.count, 22u);
    EXPECT_EQ(columns.date, 3u);
    EXPECT_EQ(columns.hour, 4u);
    const auto index = [&](Quantity q) { return columns.quantities[static_cast<std::size_t>(q)]; };
    EXPECT_EQ(index(Quantity::Rs).value, 10u);
    EXPECT_EQ(index(Quantity::Rs).flag, 11u);
    EXPECT_EQ(index(Quantity::T).value, 12u);
    EXPECT_EQ(index(Quantity::Td).value, 16u);
    EXPECT_EQ(index(Quantity::Td).flag, 17u);
    EXPECT_EQ(index(Quantity::U).value, 18u);
    EXPECT_EQ(index(Quantity::U).flag, 19u);
    EXPECT_EQ(columns.station, noColumn);
}

TEST(HeaderColumns, NamesAreTrimmedButExact) {
    const Layout layout = testing::readTestLayout(testing::cimisLayoutText());
    std::string header(cimisHeader);
    header.replace(header.find("Date"), 4, "  Date ");
    EXPECT_TRUE(matchHeader(layout, testing::splitRow(header)).ok());
    // Date still stands between the blanks put in above, so the fault shows that case counts, and
    // its message quotes the name without the blanks.
    header.replace(header.find("Date"), 4, "date");
    const HeaderMatch match = matchHeader(layout, testing::splitRow(header));
    ASSERT_EQ(match.faults.size(), 1u);
    // The place is in the layout, where the name is written, not in the header.
    EXPECT_EQ(match.faults[0].place, (LayoutPlace{11, 19}));
    EXPECT_EQ(match.faults[0].message,
              "column \"Date\" is not in the header; its columns are \"Stn Id\", \"Stn Name\", \"CIMIS Region\", "
              "\"date\", \"Hour (PST)\", \"Jul\", \"ETo (mm)\", \"qc\", \"Precip (mm)\", \"qc\", \"Sol Rad (W/sq.m)\", "
              "\"qc\", \"Air Temp (C)\", \"qc\", \"Rel Hum (%)\", \"qc\", \"Dew Point (C)\", \"qc\", \"Wind Speed "
              "(m/s)\", \"qc\", \"PM ETo (mm)\", \"qc\"");
}

TEST(HeaderColumns, FlagFaults) {
    // A flag given by name needs a heading that stands once; with eight columns called qc the name
    // does not settle which one is meant.
    const Layout layout = testing::readTestLayout(
        testing::cimisLayoutText(R"~(td = { column = "Dew Point (C)", unit = "C", flag = "qc" })~"));
    const HeaderMatch twice = matchHeader(layout, testing::splitRow(cimisHeader));
    ASSERT_EQ(twice.faults.size(), 1u);
    EXPECT_EQ(twice.faults[0].message, "column \"qc\" stands 8 times in the header; name a column that stands once");

    const Layout next = testing::readTestLayout(testing::cimisLayoutText());
    // The heading x repeats without a fault, as the layout does not name it; the wind's flag fails
    // because its column is the last.
    const HeaderMatch last = matchHeader(next, testing::splitRow("Date,Hour (PST),Sol Rad (W/sq.m),x,Air Temp (C),x,"
                                                                 "Dew Point (C),x,Wind Speed (m/s)"));
    ASSERT_EQ(last.faults.size(), 1u);
    EXPECT_EQ(last.faults[0].message, "flag = \"next\": no column follows \"Wind Speed (m/s)\" in the header");
}

}  // namespace
}  // namespace kova
