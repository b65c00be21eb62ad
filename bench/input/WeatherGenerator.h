// A made-up but plausible station file: the site header, the column heading
// line and hourly records with CR LF line ends, the values written with the
// few decimals a logger writes. The same settings always give the same bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace kova::weathergen {

struct CalendarDate {
    int month = 7;
    int day = 14;
    int year = 2003;
};

struct WeatherSettings {
    std::size_t records = 168;  // hours; 24 make a day
    CalendarDate start;
    std::uint64_t seed = 1;
    std::string stationName = "North Farm";
    int stationNumber = 1;
    double latitude = 42.55;         // degrees north
    double longitude = 114.35;       // degrees west of Greenwich
    double elevation = 1195.0;       // metres
    double standardMeridian = 105.0; // degrees west

    // A sky as real stations see it: each hour's Rs the mean of its sunlit
    // part (the hours of sunrise and sunset only partly so), broken-cloud days
    // whose gaps lift Rs up to a fifth above the clear sky, and a sensor's zero
    // of a few W/m2 at night. Off, the file is the same as it always was.
    bool realisticSky = false;
    // A logger clock that runs `clockShiftHours` late (its hours labelled that
    // much later than the standard time they were measured in) on the
    // `shiftDays` days from day of year `shiftFromDay` on.
    double clockShiftHours = 0.0;
    int shiftFromDay = 0;
    int shiftDays = 0;
    // A logger clock that keeps daylight-saving time, one hour late, from the
    // second Sunday of March to the first Sunday of November.
    bool daylightClock = false;
};

// Hands the file's bytes to `write` in pieces of about a megabyte.
void generateWeather(const WeatherSettings& settings, const std::function<void(std::string_view)>& write);

// The whole file as one text.
std::string generateWeather(const WeatherSettings& settings);

}  // namespace kova::weathergen
