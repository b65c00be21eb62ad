/*
 * Turns station stamps, a date and a minute of the day, into hours of standard time and checks
 * each hour's end, day of year and running index. Most tests go through expectHours, which passes
 * the index of the last good hour on to the next conversion. That link matters when clocks go
 * back, where the same local stamp stands for two different hours. The other tests check the order
 * of hours, the numbering by index and the lookup of zones.
 */
#include "input/layout/StandardHour.h"

#include <gtest/gtest.h>

#include <string>

namespace kova {
namespace {

// Rules on standard time are built without a zone. Those on the local clock carry both the zone's
// name and what findZone gives for it.
TimeRules rulesOf(StampLabel label, StampClock clock, const char* zone = nullptr) {
    TimeRules rules;
    rules.label = label;
    rules.clock = clock;
    if (zone) {
        rules.zoneName = zone;
        rules.zone = findZone(zone);
    }
    return rules;
}

// A step that expects a fault puts its text in hourEnd. Its dayOfYear is then a mere filler and is
// not compared.
struct Step {
    CalendarDate date;
    int minuteOfDay;
    std::string_view hourEnd;  // of the standard hour; or the fault
    int dayOfYear;
};

// Runs the stamps in turn, each with the one before as its previous hour.
void expectHours(const TimeRules& rules, double utcOffset, std::initializer_list<Step> steps) {
    // Empty for the first stamp, which therefore has to be read without a neighbour.
    std::optional<std::int64_t> previous;
    for (const Step& step : steps) {
        SCOPED_TRACE(isoDate(step.date) + " minute " + std::to_string(step.minuteOfDay));
        StandardHour hour;
        const std::string fault = standardHourOf(step.date, step.minuteOfDay, rules, utcOffset, previous, hour);
        if (!fault.empty()) {
            // A fault nobody expected fails here too, since it differs from the hour's text.
            // `previous` keeps the last good hour.
            EXPECT_EQ(fault, step.hourEnd);
            continue;
        }
        EXPECT_EQ(hourEndText(hour), step.hourEnd);
        EXPECT_EQ(hour.dayOfYear, step.dayOfYear);
        // The way back: the index alone must lead to the same date as the stamp did.
        EXPECT_EQ(standardHourAt(hour.index).date, hour.date);
        previous = hour.index;
    }
}

TEST(StandardHour, HourEndingStampsOnStandardTime) {
    // The steps leap over days and even months without a fault, so the conversion does not ask for
    // consecutive hours. 2024 is a leap year, which makes its last day 366.
    expectHours(rulesOf(StampLabel::End, StampClock::Standard), -8,
                {
                    {{2023, 7, 14}, 13 * 60, "2023-07-14 13:00", 195},
                    {{2023, 7, 14}, 1440, "2023-07-14 24:00", 195},   // 24:00 ends the day
                    {{2023, 7, 16}, 0, "2023-07-15 24:00", 196},      // 00:00 is hour 24 of the day before
                    {{2024, 1, 1}, 0, "2023-12-31 24:00", 365},
                    {{2024, 12, 31}, 1440, "2024-12-31 24:00", 366},
                    {{2024, 12, 31}, 13 * 60 + 30, "13:30 is not on the full hour", 0},
                });
}

TEST(StandardHour, HourStartingStamps) {
    // A starting label names the hour's first minute, so the end is one hour later: 0 becomes
    // 01:00, and 23:00 becomes 24:00 of the same day rather than 00:00 of the next.
    expectHours(rulesOf(StampLabel::Start, StampClock::Standard), 0,
                {
                    {{2023, 7, 14}, 0, "2023-07-14 01:00", 195},
                    {{2023, 7, 14}, 23 * 60, "2023-07-14 24:00", 195},
                });
}

TEST(StandardHour, LocalClockInSummerAndWinter) {
    // In January the local clock agrees with the offset of -8. In July it runs an hour ahead, so
    // 14:00 becomes 13:00, and midnight falls back into the day before.
    expectHours(rulesOf(StampLabel::End, StampClock::Local, "America/Los_Angeles"), -8,
                {
                    {{2023, 1, 14}, 14 * 60, "2023-01-14 14:00", 14},
                    {{2023, 7, 14}, 14 * 60, "2023-07-14 13:00", 195},
                    {{2023, 7, 15}, 0, "2023-07-14 23:00", 195},  // hour 0 local is 23 standard
                });
}

TEST(StandardHour, SpringForwardSkipsALabelNotAnHour) {
    // On this date the clock goes from 02:00 PST straight to 03:00 PDT. The labels 01:00, 03:00
    // and 04:00 therefore end three consecutive hours, 1, 2 and 3 in standard time.
    expectHours(rulesOf(StampLabel::End, StampClock::Local, "America/Los_Angeles"), -8,
                {
                    {{2023, 3, 12}, 1 * 60, "2023-03-12 01:00", 71},
                    {{2023, 3, 12}, 3 * 60, "2023-03-12 02:00", 71},  // 03:00 PDT
                    {{2023, 3, 12}, 4 * 60, "2023-03-12 03:00", 71},
                });
    // A logger that writes 02:00 still on the clock before the change.
    expectHours(rulesOf(StampLabel::End, StampClock::Local, "America/Los_Angeles"), -8,
                {
                    {{2023, 3, 12}, 1 * 60, "2023-03-12 01:00", 71},
                    {{2023, 3, 12}, 2 * 60, "2023-03-12 02:00", 71},
                    {{2023, 3, 12}, 4 * 60, "2023-03-12 03:00", 71},
                });
}

TEST(StandardHour, FallBackReadsTheRepeatedHourTwice) {
    // 01:00 comes once as PDT and once as PST. The first is taken as the earlier hour, ending
    // 24:00 PST. When the second arrives that hour is already the previous one, so the later
    // reading is taken, 01:00 PST. Without the previous hour the two stamps could not be told
    // apart.
    expectHours(rulesOf(StampLabel::End, StampClock::Local, "America/Los_Angeles"), -8,
                {
                    {{2023, 11, 5}, 0, "2023-11-04 23:00", 308},
                    {{2023, 11, 5}, 60, "2023-11-04 24:00", 308},  // 01:00 PDT
                    {{2023, 11, 5}, 60, "2023-11-05 01:00", 309},  // 01:00 PST
                    {{2023, 11, 5}, 120, "2023-11-05 02:00", 309},
                });
    // Hour-starting stamps: 01:00 twice starts the hours ending 01:00 and 02:00 PST.
    expectHours(rulesOf(StampLabel::Start, StampClock::Local, "America/Los_Angeles"), -8,
                {
                    {{2023, 11, 5}, 0, "2023-11-04 24:00", 308},
                    {{2023, 11, 5}, 60, "2023-11-05 01:00", 309},
                    {{2023, 11, 5}, 60, "2023-11-05 02:00", 309},
                    {{2023, 11, 5}, 120, "2023-11-05 03:00", 309},
                });
}

// An offset with the other sign: Berlin is at +1 in winter and +2 in summer, so noon in July is
// 11:00 standard and noon in December stays 12:00.
TEST(StandardHour, AStationEastOfGreenwich) {
    expectHours(rulesOf(StampLabel::End, StampClock::Local, "Europe/Berlin"), 1,
                {
                    {{2023, 7, 14}, 12 * 60, "2023-07-14 11:00", 195},
                    {{2023, 12, 14}, 12 * 60, "2023-12-14 12:00", 348},
                });
}

TEST(StandardHour, OrderFaults) {
    // Index 1 is the hour ending 1970-01-01 01:00. Adding 25 gives index 26, which ends at 02:00
    // on the next day, as the last fault text shows.
    const std::int64_t hour13 = standardHourAt(1).index + 0;
    EXPECT_EQ(hourOrderFault(hour13, std::nullopt), "");
    EXPECT_EQ(hourOrderFault(hour13 + 1, hour13), "");
    // A gap is no order fault; an equal or earlier index is.
    EXPECT_EQ(hourOrderFault(hour13 + 5, hour13), "");
    EXPECT_EQ(hourOrderFault(hour13, hour13), "a second row for the hour ending 1970-01-01 01:00");
    EXPECT_EQ(hourOrderFault(hour13, hour13 + 25),
              "the hour ending 1970-01-01 01:00 comes after the hour ending 1970-01-02 02:00");
}

TEST(StandardHour, HoursByIndex) {
    // The index counts hours from the start of 1970, and a day runs from 01:00 to 24:00. Index 24
    // thus still belongs to January 1, and index 0 is hour 24 of the last day of 1969, day 365.
    EXPECT_EQ(hourEndText(standardHourAt(1)), "1970-01-01 01:00");
    EXPECT_EQ(hourEndText(standardHourAt(24)), "1970-01-01 24:00");
    EXPECT_EQ(hourEndText(standardHourAt(25)), "1970-01-02 01:00");
    EXPECT_EQ(hourEndText(standardHourAt(0)), "1969-12-31 24:00");
    EXPECT_EQ(standardHourAt(0).dayOfYear, 365);
}

TEST(StandardHour, ZonesComeFromTheTzDatabase) {
    // An unknown or empty name gives null and raises nothing, so a misspelt zone in rulesOf would
    // pass unnoticed until the rules are used.
    EXPECT_NE(findZone("America/Los_Angeles"), nullptr);
    EXPECT_EQ(findZone("America/Nowhere"), nullptr);
    EXPECT_EQ(findZone(""), nullptr);
}

}  // namespace
}  // namespace kova
