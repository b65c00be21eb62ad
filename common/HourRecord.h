// One hour of a weather file: the eight values read from the record and the
// five the model computes for it, all singles, in report order.
#pragma once

#include <array>
#include <cstddef>

namespace kova {

struct HourRecord {
    // Slots 1 to 13 of the hour, here counted from 0.
    enum Slot : std::size_t {
        Sta,      // station number
        CalDate,  // the leading number of the date field; takes part in nothing
        Hr,       // clock hour at which the hourly period ends
        Doy,      // day of the year
        Rs,       // measured solar radiation [W m-2]
        T,        // air temperature [degC]
        U,        // wind speed at 2 m [m s-1]
        Td,       // dew-point temperature [degC]
        Rn,       // net radiation [W m-2]
        G,        // soil heat flux [W m-2]
        H,        // sensible heat flux [W m-2]
        Le,       // latent heat flux [W m-2]
        Eto,      // reference evapotranspiration [mm h-1]
    };
    static constexpr std::size_t slotCount = 13;

    std::array<float, slotCount> values{};

    float& operator[](Slot slot) { return values[slot]; }
    float operator[](Slot slot) const { return values[slot]; }
};

}  // namespace kova
