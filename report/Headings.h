// The heading lines of the reports, exactly as they stand, blanks included.
// Each heading's date column is one character narrower than the date column
// of the lines below it, so from there on every comma of a data line stands
// one position to the right of the heading's comma.
#pragma once

#include <string_view>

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

static_assert(hourlyHeading.size() == 87);
static_assert(dailyFileHeading.size() == 86);
static_assert(dailyScreenHeading.size() == 73);

}  // namespace kova
