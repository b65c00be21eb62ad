// The heading lines of the reports, exactly as they stand, blanks included.
// Each heading's date column is one character narrower than the date column
// of the lines below it, so from there on every comma of a data line stands
// one position to the right of the heading's comma.
#pragma once

#include <string_view>

#include "common/Reference.h"

namespace kova {

// Second line of the hourly file; also the legend on the bottom screen row.
inline constexpr std::string_view hourlyHeading =
    " Sta,   CalDate,  Hr, DOY,   Rs,     T,     U,    Td,    Rn,     G,     H,    LE,   ETo";

// Second line of the daily file.
inline constexpr std::string_view dailyFileHeading =
    "    CalDate, DOY,    Rs,    Tx,    Tn,    U2,    Td,    Rn,     G,     H,    LE,   ETo";

// On the screen before every daily screen line.
inline constexpr std::string_view dailyScreenHeading =
    "  CalDate,DOY,   Rs,   Tx,   Tn,   U2,   Td,   Rn,    G,    H,   LE,  ETo";

// The same headings for a run of the tall reference, whose last column
// holds ETr.
inline constexpr std::string_view tallHourlyHeading =
    " Sta,   CalDate,  Hr, DOY,   Rs,     T,     U,    Td,    Rn,     G,     H,    LE,   ETr";
inline constexpr std::string_view tallDailyFileHeading =
    "    CalDate, DOY,    Rs,    Tx,    Tn,    U2,    Td,    Rn,     G,     H,    LE,   ETr";
inline constexpr std::string_view tallDailyScreenHeading =
    "  CalDate,DOY,   Rs,   Tx,   Tn,   U2,   Td,   Rn,    G,    H,   LE,  ETr";

// The three headings of a reference's run.
struct ReportHeadings {
    std::string_view hourly;
    std::string_view dailyFile;
    std::string_view dailyScreen;
};

inline constexpr ReportHeadings shortHeadings{hourlyHeading, dailyFileHeading, dailyScreenHeading};
inline constexpr ReportHeadings tallHeadings{tallHourlyHeading, tallDailyFileHeading, tallDailyScreenHeading};

constexpr const ReportHeadings& reportHeadings(Reference reference) noexcept {
    return reference == Reference::Tall ? tallHeadings : shortHeadings;
}

namespace headings {
// Whether `tall` is `grass` with its last column's ETo named ETr.
consteval bool namesEtr(std::string_view grass, std::string_view tall) {
    return grass.size() == tall.size() && grass.ends_with("ETo") && tall.ends_with("ETr") &&
           grass.substr(0, grass.size() - 3) == tall.substr(0, tall.size() - 3);
}
}  // namespace headings

static_assert(headings::namesEtr(hourlyHeading, tallHourlyHeading));
static_assert(headings::namesEtr(dailyFileHeading, tallDailyFileHeading));
static_assert(headings::namesEtr(dailyScreenHeading, tallDailyScreenHeading));
static_assert(hourlyHeading.size() == 87);
static_assert(dailyFileHeading.size() == 86);
static_assert(dailyScreenHeading.size() == 73);

}  // namespace kova
