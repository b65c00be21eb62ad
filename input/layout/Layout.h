// A described layout: how one network's hourly CSV files hold the four
// quantities of the model, where their hours and the station's place come
// from, and which texts mean "no value". Read once from the network's layout
// file (LayoutFile.h); a plain value, checked when it was read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "input/layout/StampFormat.h"

namespace date {
class time_zone;
}

namespace kova {

// A place in the layout file, line and column counted from 1; 0 for a value
// that the file does not hold (a default).
struct LayoutPlace {
    std::uint32_t line = 0;
    std::uint32_t column = 0;
    friend bool operator==(const LayoutPlace&, const LayoutPlace&) = default;
};

enum class RadiationUnit : std::uint8_t { WattsPerSquareMetre, MegajoulesPerSquareMetreHour,
                                          KilojoulesPerSquareMetreHour, LangleysPerHour };
enum class TemperatureUnit : std::uint8_t { Celsius, Fahrenheit, Kelvin };
enum class WindUnit : std::uint8_t { MetresPerSecond, KilometresPerHour, MilesPerHour, Knots };

// What the humidity column holds: the dew point itself (`td`), relative
// humidity in percent (`rh`, turned into a dew point with the hour's air
// temperature) or vapour pressure in kPa (`ea`).
enum class HumidityKind : std::uint8_t { DewPoint, RelativeHumidity, VapourPressure };

// Where a value's quality flag stands: nowhere, in the column right after
// the value's, or in a column of its own name.
enum class FlagPlace : std::uint8_t { None, Next, Named };

// One column of the data file as the layout names it.
struct ColumnName {
    std::string name;  // as the header row spells it
    LayoutPlace place;  // of the name in the layout file
};

// A quantity's column, its flag and, for the wind, its height.
struct QuantityColumn {
    ColumnName column;
    FlagPlace flag = FlagPlace::None;
    ColumnName flagColumn;  // with FlagPlace::Named
    LayoutPlace unitPlace;
};

struct FileRules {
    int headerRows = 1;  // rows before the data; the last of them names the columns
    char delimiter = ',';
    std::vector<std::string> missing = {""};  // texts meaning "no value", compared trimmed
    int fillHours = 0;  // longest gap in one quantity that is filled; 0 fills none
};

// The station's place as the layout gives it: longitude east positive, the
// standard time as hours from UTC.
struct SiteValues {
    std::string name;
    double latitude = 0.0;   // degrees, north positive
    double longitude = 0.0;  // degrees, east positive
    double elevation = 0.0;  // m
    double utcOffset = 0.0;  // hours; the standard meridian is 15 x this, east positive
    LayoutPlace place;       // of the [site] table
};

// Where a row's time comes from: one stamp; a date and an hour; or four
// integer columns. An hour is either a column with a format (`0100`,
// `13:00`) or an integer column (0 to 24).
enum class TimeForm : std::uint8_t { Stamp, DateAndHour, Parts };
enum class StampLabel : std::uint8_t { End, Start };  // the stamp marks the end or the start of its hour
enum class StampClock : std::uint8_t { Standard, Local };

struct TimeColumn {
    ColumnName column;
    std::optional<StampFormat> format;  // none: an integer column
};

struct TimeRules {
    TimeForm form = TimeForm::Stamp;
    TimeColumn stamp;                // TimeForm::Stamp
    TimeColumn date;                 // TimeForm::DateAndHour
    TimeColumn hour;                 // TimeForm::DateAndHour and Parts
    TimeColumn year, month, day;     // TimeForm::Parts
    StampLabel label = StampLabel::End;
    StampClock clock = StampClock::Standard;
    std::string zoneName;                   // with StampClock::Local
    const date::time_zone* zone = nullptr;  // the tz database's rules of zoneName
};

struct QuantityColumns {
    QuantityColumn rs;
    RadiationUnit rsUnit = RadiationUnit::WattsPerSquareMetre;
    QuantityColumn t;
    TemperatureUnit tUnit = TemperatureUnit::Celsius;
    QuantityColumn humidity;
    HumidityKind humidityKind = HumidityKind::DewPoint;
    TemperatureUnit tdUnit = TemperatureUnit::Celsius;  // with HumidityKind::DewPoint
    QuantityColumn u;
    WindUnit uUnit = WindUnit::MetresPerSecond;
    std::optional<double> windHeight;  // m; none: 2 m, or the station table's
    std::vector<std::string> badFlags;  // a value whose flag is one of these is missing
};

// The four quantities a row gives the model, in the order of the fixed
// layout's fields.
enum class Quantity : std::uint8_t { Rs, T, U, Td };
inline constexpr std::size_t quantityCount = 4;

const QuantityColumn& columnOf(const QuantityColumns& columns, Quantity quantity) noexcept;

struct Layout {
    FileRules file;
    // The one station's place, or the table of several stations' places and
    // the data file's column that names a row's station.
    std::optional<SiteValues> site;
    std::string stationsFile;
    LayoutPlace stationsPlace;
    ColumnName stationColumn;
    TimeRules time;
    QuantityColumns columns;
};

}  // namespace kova
