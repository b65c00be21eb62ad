/*
 * Checks how daily values are gathered into a bounded number of periods for long files, and how a
 * run that ended early is described on a chart. Days are added one at a time in file order; a
 * day's ISO date decides whether it joins the current period or begins another, and each period
 * keeps sums, its first and last dates and its highest day. When the months become too many,
 * periods cover more than one, but no day may be lost. The stop label is built separately from a
 * station's outcome and shares nothing with the periods.
 */
#include "charts/DayPeriods.h"

#include <gtest/gtest.h>

#include "SampleCharts.h"
#include "charts/ChartStop.h"

namespace kova {
namespace {

// rs is twice eto and g is negative, so sums that mixed up these fields would show. An empty iso
// leaves the date text empty too.
ChartDay dayOn(const std::string& iso, float eto) {
    ChartDay day;
    day.isoDate = iso;
    day.dateText = iso;
    day.eto = eto;
    day.rs = 2 * eto;
    day.rn = 3;
    day.g = -1;
    day.h = 0.5f;
    day.le = eto;
    return day;
}

TEST(DayPeriods, MonthsOfIsoDates) {
    // Months are counted from year 0: 2003-07 is 2003 * 12 + 6 = 24042. January of year 0 is a
    // valid 0, which is why a malformed date gives -1.
    const struct {
        std::string_view iso;
        std::int32_t month;
    } cases[] = {
        {"2003-07-14", 2003 * 12 + 6}, {"0000-01-01", 0}, {"2003-12-31", 2003 * 12 + 11},
        {"2003-13-01", -1},            {"2003-00-01", -1}, {"2003-7-14", -1},
        {"", -1},                      {"20a3-07-14", -1}, {"2003/07/14", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.iso);
        EXPECT_EQ(monthOfIsoDate(c.iso), c.month);
    }
}

TEST(DayPeriods, DaysGatherIntoTheirMonthsWithTheirSumsAndHighestDay) {
    DayPeriods periods;
    // Ten years from 2003-07-01, a day's ETo its index in the month.
    const std::size_t dayCount = 3653;
    for (std::size_t i = 0; i < dayCount; ++i) {
        const std::string iso = test::isoDay(i);
        periods.add(dayOn(iso, static_cast<float>(std::stoi(iso.substr(8)))));
    }
    EXPECT_EQ(periods.days(), dayCount);
    EXPECT_EQ(periods.monthsPerPeriod(), 1u);
    ASSERT_EQ(periods.periods().size(), 120u);  // 2003-07 to 2013-06
    // Index 7 counted from July 2003 is February 2004, a leap month, so its 29 days also test the
    // month's end. ETo rises through the month, which makes the last day the highest.
    const ChartPeriod& february = periods.periods()[7];
    EXPECT_EQ(february.firstIsoDate, "2004-02-01");
    EXPECT_EQ(february.lastIsoDate, "2004-02-29");
    EXPECT_EQ(february.month, 2004 * 12 + 1);
    EXPECT_EQ(february.days, 29u);
    EXPECT_EQ(february.eto, 29 * 30 / 2);  // 1 + 2 + ... + 29, exact
    EXPECT_EQ(february.rs, 29 * 30);
    EXPECT_EQ(february.g, -29);
    EXPECT_EQ(february.highest.isoDate, "2004-02-29");
}

TEST(DayPeriods, DaysWithoutADateJoinThePeriodBefore) {
    DayPeriods periods;
    periods.add(dayOn("", 1));  // no date yet: a period of its own
    periods.add(dayOn("2003-07-31", 2));
    // Joins July because July is the period being filled: 2 + 3 gives the ETo of 5 expected below.
    periods.add(dayOn("", 3));
    periods.add(dayOn("2003-08-01", 4));
    ASSERT_EQ(periods.periods().size(), 3u);
    EXPECT_EQ(periods.periods()[0].days, 1u);
    EXPECT_EQ(periods.periods()[1].days, 2u);
    EXPECT_EQ(periods.periods()[1].eto, 5);
    EXPECT_EQ(periods.periods()[2].firstIsoDate, "2003-08-01");
}

// However many days, and however their dates jump, the periods stay few and
// hold every day.
TEST(DayPeriods, ThePeriodsStayFewWhateverTheDays) {
    struct Case {
        const char* name;
        std::size_t days;
        std::string (*date)(std::size_t);
    };
    // A million days are nearly 33,000 months, so periods must be merged. In the second case the
    // days run 0, 99999, 2, 99997 and so on, changing month at almost every step.
    const Case cases[] = {
        {"a million days in order", 1000000, [](std::size_t i) { return test::isoDay(i); }},
        {"dates that jump back and forth", 200000,
         [](std::size_t i) { return test::isoDay(i % 2 == 0 ? i : 100000 - i % 100000); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DayPeriods periods;
        for (std::size_t i = 0; i < c.days; ++i) periods.add(dayOn(c.date(i), 1));
        EXPECT_LE(periods.periods().size(), maxChartPeriods);
        EXPECT_EQ(periods.days(), c.days);
        // Days are counted again from the periods themselves, since days() alone would not show
        // one lost in merging. Each ETo is 1, so the sums are exact and must equal the count.
        std::uint64_t held = 0;
        long double eto = 0;
        for (const ChartPeriod& period : periods.periods()) {
            held += period.days;
            eto += period.eto;
        }
        EXPECT_EQ(held, c.days);
        EXPECT_EQ(eto, static_cast<long double>(c.days));
    }
}

TEST(ChartStop, TheLabelSaysWhereAndWhyTheRunStopped) {
    // Builds an outcome with only the given parts varied. The record count is 5000 in each, yet
    // only the interrupted run's label is expected to mention it.
    const auto outcome = [](StationEnd end, std::optional<ErrorNumber> error, std::uint64_t line,
                            std::string placeFile) {
        StationOutcome o;
        o.file = "net/st.csv";
        o.end = end;
        if (error) o.error = RunError(*error, 0);
        o.place.line = line;
        o.place.file = std::move(placeFile);
        o.records = 5000;
        return o;
    };
    // A line of 0 means that no line is to blame, so the disk error's label leaves it out. Runs
    // that ended well or never started have an empty label, and stopped() must agree with that.
    const struct {
        const char* name;
        StationOutcome outcome;
        std::string label;
    } cases[] = {
        {"ok", outcome(StationEnd::Ok, std::nullopt, 0, ""), ""},
        {"not started", outcome(StationEnd::NotStarted, std::nullopt, 0, ""), ""},
        {"record error", outcome(StationEnd::RecordError, ErrorNumber::TypeMismatch, 103, "net/st.csv"),
         "stopped at line 103: error 13, Type mismatch"},
        {"start-up error", outcome(StationEnd::StartError, ErrorNumber::InputPastEndOfFile, 2, "net/st.csv"),
         "stopped at line 2: error 62, Input past end of file"},
        {"file error", outcome(StationEnd::FileError, ErrorNumber::DiskFull, 0, "net/st.hly"),
         "stopped: error 61, Disk full"},
        {"interrupted", outcome(StationEnd::Interrupted, std::nullopt, 0, ""), "interrupted after record 5000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ChartStop stop = chartStopOf(c.outcome);
        EXPECT_EQ(stop.labelUtf8, c.label);
        EXPECT_EQ(stop.stopped(), !c.label.empty());
    }
}

}  // namespace
}  // namespace kova
