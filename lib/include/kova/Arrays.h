// The station model over arrays: stations by hours of measured values in
// memory, computed hour by hour as the run of a weather file computes its
// records, each station's cloudiness carry and day running along its hours.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace kova {

// Numbers by station and hour, as singles, doubles, or 64- or 32-bit
// integers (the one pointer that is set), at `stationStride` and
// `hourStride` elements apart; a stride of 0 repeats one row or one column.
// A station's site value is its hour 0.
struct NumberGrid {
    const float* singles = nullptr;
    const double* doubles = nullptr;
    const std::int64_t* integers = nullptr;
    const std::int32_t* integers32 = nullptr;
    std::ptrdiff_t stationStride = 0;
    std::ptrdiff_t hourStride = 0;
};

struct ArrayInput {
    std::size_t stations = 0;
    std::size_t hours = 0;
    // The hours of the fixed layout's fields: Rs [W m-2], T and Td [degC],
    // U at 2 m [m s-1], DOY and Hr (the clock hour at which the hour ends).
    // Each number becomes the single that the weather reader stores for it:
    // a double is rounded once, an integer taken as the double it reads as
    // and rounded once. Not a number (NaN) in any of them: the hour has no
    // values.
    NumberGrid rs, t, u, td, doy, hour;
    // By station: latitude [deg, north positive], longitude [deg, EAST
    // positive], elevation [m], and the UTC offset of the station's
    // standard time [h].
    NumberGrid latitude, longitude, elevation, utcOffset;
    double horizon = 15.0;  // as RunOptions::horizon
    std::string reference = "short";  // as RunOptions::reference: "short" or "tall"
    bool daily = false;     // keep the closed days
    unsigned threads = 1;   // the stations are shared among them
};

// The outputs, stations by hours, row after row; each of `stations` x
// `hours` singles, given by the caller.
struct ArrayOutput {
    float* rn = nullptr;   // net radiation [W m-2]
    float* g = nullptr;    // soil heat flux [W m-2]
    float* h = nullptr;    // sensible heat flux [W m-2]
    float* le = nullptr;   // latent heat flux [W m-2]
    float* eto = nullptr;  // reference evapotranspiration [mm h-1]
};

// A closed day: the values of the daily report, or NaN for each of them
// when the day lacked an hour (an hour without values).
struct ArrayDay {
    float doy = 0.0f;  // the day of the year of the hour that closed the day, as given
    float rs = 0.0f, tx = 0.0f, tn = 0.0f, u2 = 0.0f, td = 0.0f, rn = 0.0f, g = 0.0f, h = 0.0f, le = 0.0f,
          eto = 0.0f;
    std::uint32_t hours = 0;  // hours with values
};

// The error that a weather file's run would stop at, and where: the first
// in station order.
struct ArrayError {
    int number = 0;                   // kova's error number: 11
    std::string message;              // its fixed message: "Division by zero"
    std::size_t station = 0;          // from 0
    std::optional<std::size_t> hour;  // from 0; none for a site value
    std::string field;                // rs, t, u, td, doy, hour, latitude, longitude, elevation,
                                      // utc_offset; empty when several fields make the error
};

class ArrayFailure : public std::runtime_error {
public:
    explicit ArrayFailure(ArrayError error);
    const ArrayError& error() const noexcept { return error_; }

private:
    ArrayError error_;
};

// Fills `output` hour by hour and gives the closed days of each station
// (none unless input.daily). The site of a station is the weather file's
// header with the longitude negated and a standard meridian of -15 x the
// UTC offset, each formed in extended precision and stored once as a
// single (a longitude given as a single negates exactly). An hour without
// values gives NaN in every output and leaves the carry as it was. Raises
// BadArgument for a horizon outside the rule of RunOptions::horizon and
// ArrayFailure for the first error a run would stop at.
std::vector<std::vector<ArrayDay>> computeArrays(const ArrayInput& input, const ArrayOutput& output);

}  // namespace kova
