/*
 * Checks the text of the hourly and daily rows that TidyRows builds, each compared whole with a
 * literal. The sample hour and day come from kova::test together with the text of their values, so
 * a case spells out only the fields it changes. Most tests send many rows through one TidyRows, so
 * that anything it keeps from one row to the next is put to the test as well.
 */
#include "tidy/TidyRows.h"

#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "TidyRecords.h"

namespace kova {
namespace {

using test::Hour;
using test::noon;
using test::recordOf;

// Copies the row into a string of its own, so the result does not depend on what `rows` builds
// next.
std::string hourRowOf(TidyRows& rows, const Hour& hour, std::string_view dateText) {
    return std::string(rows.hourRow(recordOf(hour), dateText));
}

TEST(TidyRows, AnHourRowHoldsTheDateTextItsEndTimeAndTheStoredValues) {
    const std::string values = test::noonValues;
    // Hour 24 is the end of its day, so its time is 00:00 of the next date, across a year's end
    // too: 12/31/2003 gives 2004-01-01T00:00.
    Hour midnight = noon;
    midnight.hr = 24.0f;
    Hour halfHour = noon;
    halfHour.hr = 12.5f;
    Hour zeroHour = noon;
    zeroHour.hr = 0.0f;
    // `values` begins with "13,195", so substr(6) starts at the comma after the day number, and a
    // case with another hour writes its own hour and 195 before it. An hour that gives no time is
    // still written in its column, as 12.5 or 0. The literals are split after \x81 because the b
    // and e that follow are hex digits and would join the escape.
    const struct {
        Hour hour;
        std::string_view dateText;
        std::string expected;
    } cases[] = {
        {noon, "7/14/2003", "st,1,7/14/2003,2003-07-14T13:00," + values},
        {midnight, "7/14/2003", "st,1,7/14/2003,2003-07-15T00:00,24,195" + values.substr(6)},
        {midnight, "12/31/2003", "st,1,12/31/2003,2004-01-01T00:00,24,195" + values.substr(6)},
        {noon, "  7/14/2003", "st,1,\"  7/14/2003\",2003-07-14T13:00," + values},
        {noon, "Nov 08, 2011", "st,1,\"Nov 08, 2011\",2011-11-08T13:00," + values},
        {noon, "2011-11-08", "st,1,2011-11-08,2011-11-08T13:00," + values},
        // No date, or no whole hour from 1 to 24: no time.
        {noon, "n/a", "st,1,n/a,," + values},
        {noon, "", "st,1,,," + values},
        {noon, "2/29/2003", "st,1,2/29/2003,," + values},
        {halfHour, "7/14/2003", "st,1,7/14/2003,,12.5,195" + values.substr(6)},
        {zeroHour, "7/14/2003", "st,1,7/14/2003,,0,195" + values.substr(6)},
        // PC text in UTF-8, and quotes doubled.
        {noon, "14.7.03 \x81" "ber", "st,1,14.7.03 \xC3\xBC" "ber,," + values},
        {noon, "say \"x\"", "st,1,\"say \"\"x\"\"\",," + values},
        // A tab is a blank around a date, and shows as its glyph.
        {noon, "\t7/14/2003", "st,1,\xE2\x97\x8B" "7/14/2003,2003-07-14T13:00," + values},
    };
    // The first two cases share a date text but not an hour, so the time must follow the hour even
    // when the date is unchanged.
    TidyRows rows("st");
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << '[' << c.dateText << "] hour " << c.hour.hr);
        EXPECT_EQ(hourRowOf(rows, c.hour, c.dateText), c.expected);
    }
}

TEST(TidyRows, EachRowHasTheFieldsOfItsOwnDateText) {
    // The field and the date of a text are kept from row to row while the
    // text stays the same, and never outlive it.
    TidyRows rows("st");
    // Neighbours are chosen to be easily confused: the same text twice, another of equal length, a
    // shorter one, one that is no date, and "7/1/200", which is only the beginning of "7/1/2003".
    const std::string_view texts[] = {"7/14/2003", "7/14/2003", "7/15/2003", "7/1/2003",
                                      "x",         "7/1/2003",  "7/1/200",   "7/1/2003"};
    const std::string_view expected[] = {
        "7/14/2003,2003-07-14T13:00", "7/14/2003,2003-07-14T13:00", "7/15/2003,2003-07-15T13:00",
        "7/1/2003,2003-07-01T13:00",  "x,",                         "7/1/2003,2003-07-01T13:00",
        "7/1/200,",                   "7/1/2003,2003-07-01T13:00",
    };
    for (std::size_t i = 0; i < std::size(texts); ++i) {
        SCOPED_TRACE(texts[i]);
        const std::string row = hourRowOf(rows, noon, texts[i]);
        EXPECT_EQ(row, "st,1," + std::string(expected[i]) + "," + test::noonValues);
    }
    // A day row between hours uses the same kept date.
    EXPECT_EQ(rows.dayRow(test::clearDay, "7/1/2003", 182.0f),
              "st,7/1/2003,2003-07-01,182," + std::string(test::clearDayValues));
    // Here the date text changes at a day row, with no hour row in between to bring in the new
    // one.
    EXPECT_EQ(rows.dayRow(test::clearDay, "7/2/2003", 183.0f),
              "st,7/2/2003,2003-07-02,183," + std::string(test::clearDayValues));
}

TEST(TidyRows, ADayRowHoldsTheDateItsIsoFormTheDayNumberAndTheTenValues) {
    const std::string values = test::clearDayValues;
    // The day number is written as passed in, not worked out from the date: 312.5 stays beside
    // 2011-11-08, and "day 195" has a number but an empty time. An empty date text leaves two
    // empty fields.
    const struct {
        std::string_view dateText;
        float doy;
        std::string expected;
    } cases[] = {
        {"7/14/2003", 195.0f, "st,7/14/2003,2003-07-14,195," + values},
        {"Nov 08, 2011", 312.0f, "st,\"Nov 08, 2011\",2011-11-08,312," + values},
        {"8 Nov 2011", 312.5f, "st,8 Nov 2011,2011-11-08,312.5," + values},
        {"day 195", 195.0f, "st,day 195,,195," + values},
        {"", -0.0f, "st,,,-0.0," + values},
    };
    TidyRows rows("st");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dateText);
        EXPECT_EQ(rows.dayRow(test::clearDay, c.dateText, c.doy), c.expected);
    }
}

TEST(TidyRows, NumbersAreTheStoredSinglesNeverRounded) {
    Hour hour = noon;
    // 2^24 is the largest whole number written without a decimal point.
    hour.sta = 16777216.0f;
    hour.rs = 1e10f;
    hour.t = -0.0f;
    hour.u = 1e-45f;
    hour.td = 0.1f;
    hour.rn = 123456.79f;
    // -0.000522 and -5.22e-04 are both nine characters long, and on a tie the plain digits are
    // used.
    hour.eto = -0.000522f;
    TidyRows rows("st");
    EXPECT_EQ(hourRowOf(rows, hour, "7/14/2003"),
              "st,16777216,7/14/2003,2003-07-14T13:00,13,195,1e+10,-0.0,1e-45,0.1,123456.79,"
              "44.5723,-86.4484,487.599,-0.000522");
}

// The file's name begins every row, as a CSV field in UTF-8, so that rows of
// many files put together still tell their file.
TEST(TidyRows, EveryRowBeginsWithTheFilesNameAsAField) {
    const struct {
        std::string_view name;
        std::string_view field;
    } cases[] = {
        {"northfarm", "northfarm"},
        {"north farm", "north farm"},
        {"a,b", "\"a,b\""},
        {" lake", "\" lake\""},
        {"say \"x\"", "\"say \"\"x\"\"\""},
        {"\x81" "ber", "\xC3\xBC" "ber"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The name is fixed when TidyRows is made, so each case needs its own; the hour row and
        // the day row must then begin with the same field.
        TidyRows rows(c.name);
        EXPECT_EQ(hourRowOf(rows, noon, "7/14/2003"),
                  std::string(c.field) + ",1,7/14/2003,2003-07-14T13:00," + test::noonValues);
        EXPECT_EQ(rows.dayRow(test::clearDay, "7/14/2003", 195.0f),
                  std::string(c.field) + ",7/14/2003,2003-07-14,195," + test::clearDayValues);
    }
}

}  // namespace
}  // namespace kova
