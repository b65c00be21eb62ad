/*
 * Checks the reading, validating and formatting of calendar dates through tables of inputs and
 * exact expected texts. The reading tests hand their tables to one helper, which reads each text
 * and compares the ISO form of the result, so reader and formatter are tested together there. The
 * day-of-year and hour-end tests build their dates directly and so do not depend on the reader.
 * The last test joins reading, formatting, stepping to the next day and hour ends in one walk
 * through a leap year, where each step is checked against the one before.
 */
#include "common/CalendarDate.h"

#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace kova {
namespace {

// A date text and the ISO date it names; "" for no date.
struct DateCase {
    std::string_view text;
    std::string_view iso;
};

// Reads each text and compares its ISO form. The trace puts the text in quotes so that blanks at
// its ends show in a failure. A date that is read but differs lets the remaining rows run.
void expectDates(std::initializer_list<DateCase> cases) {
    for (const DateCase& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.text << '"');
        const std::optional<CalendarDate> date = readCalendarDate(c.text);
        if (c.iso.empty()) {
            EXPECT_FALSE(date.has_value()) << (date ? isoDate(*date) : "");
        } else {
            // Stops the helper before an empty optional is dereferenced. The rows after this one
            // then go unchecked, though the calling test continues.
            ASSERT_TRUE(date.has_value());
            EXPECT_EQ(isoDate(*date), c.iso);
        }
    }
}

// Month and day take one or two digits. A two-digit year falls in 1969 to 2068, so 68 gives 2068
// and 69 gives 1969, while four digits are taken as they stand and 0001 is year 1.
TEST(CalendarDate, ReadsMonthDayYear) {
    expectDates({
        {"7/14/2003", "2003-07-14"},
        {"07/04/2003", "2003-07-04"},
        {"12/31/1999", "1999-12-31"},
        {"1/1/0001", "0001-01-01"},
        {"7/14/03", "2003-07-14"},
        {"7/14/00", "2000-07-14"},
        {"7/14/68", "2068-07-14"},  // the last two-digit year of this century
        {"7/14/69", "1969-07-14"},  // the first of the last
        {"7/14/99", "1999-07-14"},
        {"  7/14/2003", "2003-07-14"},  // right-aligned as in the reports
        {"\t7/14/2003 \t ", "2003-07-14"},
    });
}

// Month and day may drop their leading zero here too, but the year needs all four digits: 03-07-14
// is among the texts refused further down.
TEST(CalendarDate, ReadsYearMonthDay) {
    expectDates({
        {"2003-07-14", "2003-07-14"},
        {"2003-7-4", "2003-07-04"},
        {"9999-12-31", "9999-12-31"},
        {" 2011-11-08 ", "2011-11-08"},
    });
}

// The name may come before or after the day. Between blanks the comma before the year is optional,
// and dashes are accepted when the day comes first. Two-digit years follow the same rule as with
// slashes, so 69 is 1969.
TEST(CalendarDate, ReadsMonthNamesInAnyCaseShortOrFull) {
    expectDates({
        {"Nov 08, 2011", "2011-11-08"},
        {"Nov 8 2011", "2011-11-08"},
        {"nov 8,2011", "2011-11-08"},
        {"NOV  8 ,  2011", "2011-11-08"},
        {"November 8, 2011", "2011-11-08"},
        {"september 30, 2011", "2011-09-30"},
        {"Sep 30, 11", "2011-09-30"},
        {"8 Nov 2011", "2011-11-08"},
        {"8 november, 2011", "2011-11-08"},
        {"08 Nov 69", "1969-11-08"},
        {"08-Nov-2011", "2011-11-08"},
        {"8-nov-11", "2011-11-08"},
        {"14-July-2003", "2003-07-14"},
        {"May 1, 2003", "2003-05-01"},
        {"Jan 1, 2003", "2003-01-01"},
        {"Feb 1, 2003", "2003-02-01"},
        {"Mar 1, 2003", "2003-03-01"},
        {"Apr 1, 2003", "2003-04-01"},
        {"Jun 1, 2003", "2003-06-01"},
        {"Aug 1, 2003", "2003-08-01"},
        {"Oct 1, 2003", "2003-10-01"},
        {"Dec 1, 2003", "2003-12-01"},
    });
}

// The day is checked against the length of its month in the full year. 1900 divides by 4 and by
// 100 but not by 400, so it has no February 29; the year 00 is first widened to 2000, which has
// one.
TEST(CalendarDate, ValidatesDaysOfTheMonthAndLeapYears) {
    expectDates({
        {"2/29/2004", "2004-02-29"},  // divisible by 4
        {"2/29/2003", ""},
        {"2/29/1900", ""},            // a century
        {"2/29/2000", "2000-02-29"},  // a century divisible by 400
        {"2/29/00", "2000-02-29"},
        {"2/30/2004", ""},
        {"2/28/2003", "2003-02-28"},
        {"4/31/2003", ""},
        {"4/30/2003", "2003-04-30"},
        {"1/31/2003", "2003-01-31"},
        {"1/32/2003", ""},
        {"6/31/2003", ""},
        {"9/31/2003", ""},
        {"11/31/2003", ""},
        {"12/31/2003", "2003-12-31"},
        {"Feb 29, 2100", ""},
        {"29-Feb-2096", "2096-02-29"},
        {"2003-02-29", ""},
        {"0/14/2003", ""},
        {"13/14/2003", ""},
        {"7/0/2003", ""},
        {"2003-00-14", ""},
        {"2003-13-14", ""},
        {"7/14/0000", ""},  // there is no year 0
    });
}

// Near misses of the accepted forms: the whole text must match, so a time, a comma or a further
// field after a good date spoils it, and so do mixed separators as in 8-Nov 2011. In the last row
// the literal is split because a hex escape takes in all the hex digits after it and would swallow
// the 7.
TEST(CalendarDate, OtherTextsAreNoDate) {
    expectDates({
        {"", ""},
        {"   ", ""},
        {"7/14", ""},
        {"7/14/", ""},
        {"7/14/2003/1", ""},
        {"7/14/203", ""},       // three-digit year
        {"7/14/20031", ""},     // five-digit year
        {"007/14/2003", ""},    // three-digit month
        {"7/014/2003", ""},
        {"7-14-2003", ""},      // dashes only for year first
        {"03-07-14", ""},
        {"2003/07/14", ""},
        {"2003-07-14T13:00", ""},
        {"7/14/2003 13:00", ""},
        {"7 /14/2003", ""},
        {"7/14/2003,", ""},
        {"+7/14/2003", ""},
        {"150703", ""},
        {"195", ""},
        {"n/a", ""},
        {"Novem 8, 2011", ""},  // neither three letters nor the full name
        {"No 8, 2011", ""},
        {"Nov8, 2011", ""},
        {"Nov 8", ""},
        {"Nov 8, ", ""},
        {"Nov 2011", ""},
        {"Nov 8, 2011 x", ""},
        {"Nov 123, 2011", ""},
        {"8 Nov", ""},
        {"8Nov2011", ""},
        {"8-Nov 2011", ""},
        {"2011-Nov-08", ""},
        {"Nov 8,, 2011", ""},
        {"7/14/2003\r", ""},    // only spaces and tabs are blanks
        {"\x80" "7/14/2003", ""},
    });
}

// March 1 shows the leap day: 31 + 28 + 1 = 60 in 2003 and 31 + 29 + 1 = 61 in 2004. July 14, 2003
// is 181 days of full months plus 14, which makes 195.
TEST(CalendarDate, DayOfYearCountsLeapDays) {
    const struct {
        CalendarDate date;
        int expected;
    } cases[] = {
        {{2003, 1, 1}, 1},     {{2003, 2, 28}, 59},   {{2003, 3, 1}, 60},
        {{2004, 3, 1}, 61},    {{2003, 7, 14}, 195},  {{2003, 12, 31}, 365},
        {{2004, 12, 31}, 366}, {{1900, 12, 31}, 365}, {{2000, 12, 31}, 366},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(isoDate(c.date));
        EXPECT_EQ(dayOfYear(c.date), c.expected);
    }
}

// Hour 13 ends at 13:00, and hour 24 ends at 00:00 of the following day. An empty text means that
// there is no end time. The hour must be exactly whole: 24.000002f and 0.99999994f are the singles
// right next to 24 and 1, so a tolerance or a rounding would let them through. NaN fails every
// ordered comparison, so a test only for too small or too large would miss it.
TEST(CalendarDate, IsoHourEndIsTheEndOfTheHour) {
    const struct {
        CalendarDate date;
        float hour;
        std::string_view expected;
    } cases[] = {
        {{2003, 7, 14}, 1.0f, "2003-07-14T01:00"},
        {{2003, 7, 14}, 13.0f, "2003-07-14T13:00"},
        {{2003, 7, 14}, 23.0f, "2003-07-14T23:00"},
        {{2003, 7, 14}, 24.0f, "2003-07-15T00:00"},
        // Hour 24 rolls over into the next month and year.
        {{2003, 7, 31}, 24.0f, "2003-08-01T00:00"},
        {{2003, 4, 30}, 24.0f, "2003-05-01T00:00"},
        {{2003, 2, 28}, 24.0f, "2003-03-01T00:00"},
        {{2004, 2, 28}, 24.0f, "2004-02-29T00:00"},
        {{2004, 2, 29}, 24.0f, "2004-03-01T00:00"},
        {{1900, 2, 28}, 24.0f, "1900-03-01T00:00"},
        {{2000, 2, 28}, 24.0f, "2000-02-29T00:00"},
        {{2003, 12, 31}, 24.0f, "2004-01-01T00:00"},
        {{1999, 12, 31}, 24.0f, "2000-01-01T00:00"},
        {{9999, 12, 30}, 24.0f, "9999-12-31T00:00"},
        // No end time: the next day has no four-digit year, or the hour is
        // not a whole number from 1 to 24.
        {{9999, 12, 31}, 24.0f, ""},
        {{9999, 12, 31}, 23.0f, "9999-12-31T23:00"},
        {{2003, 7, 14}, 0.0f, ""},
        {{2003, 7, 14}, -0.0f, ""},
        {{2003, 7, 14}, -1.0f, ""},
        {{2003, 7, 14}, 25.0f, ""},
        {{2003, 7, 14}, 12.5f, ""},
        {{2003, 7, 14}, 23.5f, ""},
        {{2003, 7, 14}, 24.000002f, ""},
        {{2003, 7, 14}, 0.99999994f, ""},
        {{2003, 7, 14}, 1300.0f, ""},
        {{2003, 7, 14}, std::numeric_limits<float>::quiet_NaN(), ""},
        {{2003, 7, 14}, std::numeric_limits<float>::infinity(), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << isoDate(c.date) << " hour " << c.hour);
        EXPECT_EQ(isoHourEnd(c.date, c.hour), c.expected);
    }
}

TEST(CalendarDate, EveryHourOfALeapYearEndsOnce) {
    // Walking a year hour by hour, each end time is the one after the last,
    // and hour 24 of each day is hour 0 of the next.
    CalendarDate date{2004, 1, 1};
    // Hour 0 of the first day, so that the end of hour 1 already has a predecessor to be compared
    // with.
    std::string previous = "2004-01-01T00:00";
    int days = 0;
    while (date.year == 2004) {
        for (int hour = 1; hour <= 24; ++hour) {
            const std::string end = isoHourEnd(date, static_cast<float>(hour));
            // Equal lengths with the year first make text order the same as time order, which the
            // next comparison relies on. An empty result also stops the test here.
            ASSERT_EQ(end.size(), isoHourEndLength);
            // Besides checking the order, this ends the walk if the date ever fails to advance:
            // hour 1 of a repeated day would not come after its midnight.
            ASSERT_LT(previous, end);
            previous = end;
        }
        // After hour 24 of January 1 both sides are 2004-01-02T00:00, which ties the rollover
        // inside the hour end to the separate step to the next day.
        EXPECT_EQ(previous, isoDate(nextDay(date)) + "T00:00");
        ASSERT_EQ(readCalendarDate(isoDate(date)), date);
        date = nextDay(date);
        ++days;
    }
    // A skipped day would still keep the times rising, so the count is what shows that the walk
    // met all 366 days.
    EXPECT_EQ(days, 366);
    EXPECT_EQ(previous, "2005-01-01T00:00");
}

}  // namespace
}  // namespace kova
