/*
 * Runs a table of hour counts and day ends through chooseHourWindow and compares the first hour,
 * the end and the whole-file flag it gives back, with wholeDays building the regular ends that
 * some cases then disturb.
 */
#include "charts/HourWindow.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace kova {
namespace {

// The ends of `days` closed days of 24 hours each.
std::vector<std::size_t> wholeDays(std::size_t days) {
    std::vector<std::size_t> ends;
    for (std::size_t day = 1; day <= days; ++day) ends.push_back(day * 24);
    return ends;
}

TEST(HourWindow, TheWholeFileUpToFourteenDaysElseTheLastSevenClosedDays) {
    struct Case {
        const char* name;
        std::size_t hours;
        std::vector<std::size_t> dayEnds;
        HourWindow expected;
    };
    std::vector<std::size_t> irregular = wholeDays(14);
    // The ends now run 24, 48, 72, 80, 96 and on to 336, fifteen in all. The last seven days start
    // at the eighth end, 168, so days must be counted by their ends and not as hours / 24.
    irregular.insert(irregular.begin() + 3, 80);  // a day of 8 hours among them
    std::vector<std::size_t> disordered = wholeDays(15);
    disordered.insert(disordered.begin() + 2, 24);  // again the end of the first day
    // With both bad ends passed over, the fifteen good ones remain, and the window is that of the
    // plain fifteen-day case: 192 to 360.
    disordered.push_back(10000);                    // beyond the hours
    // An open day counts towards the fourteen but is left out of the shorter window: 340 hours
    // with fourteen closed days give 168 to 336, without the last 4 hours.
    const Case cases[] = {
        {"no hour", 0, {}, {0, 0, true}},
        {"hours and no closed day", 1000, {}, {0, 1000, true}},
        {"a week", 168, wholeDays(7), {0, 168, true}},
        {"fourteen closed days", 336, wholeDays(14), {0, 336, true}},
        {"thirteen closed days and an open one", 330, wholeDays(13), {0, 330, true}},
        {"fourteen closed days and an open one", 340, wholeDays(14), {168, 336, false}},
        {"fifteen closed days", 360, wholeDays(15), {192, 360, false}},
        {"thirty days", 720, wholeDays(30), {552, 720, false}},
        {"days of unequal length", 344, irregular, {168, 336, false}},
        {"ends out of order or beyond the hours", 360, disordered, {192, 360, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HourWindow window = chooseHourWindow(c.hours, c.dayEnds);
        EXPECT_EQ(window.first, c.expected.first);
        EXPECT_EQ(window.end, c.expected.end);
        EXPECT_EQ(window.wholeFile, c.expected.wholeFile);
    }
}

}  // namespace
}  // namespace kova
