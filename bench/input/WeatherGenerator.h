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
};

// Hands the file's bytes to `write` in pieces of about a megabyte.
void generateWeather(const WeatherSettings& settings, const std::function<void(std::string_view)>& write);

// The whole file as one text.
std::string generateWeather(const WeatherSettings& settings);

}  // namespace kova::weathergen
