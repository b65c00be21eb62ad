// The running account of the current day and the ten values of a closed day.
#pragma once

#include <cstdint>

#include "common/HourRecord.h"

namespace kova {

struct RadiationBalance;
struct HourlyEto;

struct DayAccumulator {
    float sumEto = 0.0f;   // the positive hourly ETo values [mm]
    float sumRs = 0.0f;    // [MJ m-2]
    float maxT = -100.0f;  // [degC]
    float minT = 100.0f;   // [degC]
    float sumU = 0.0f;     // [m s-1]
    float sumTd = 0.0f;    // [degC]
    float sumRn = 0.0f;    // [MJ m-2]
    float sumG = 0.0f;     // [MJ m-2]
    float sumH = 0.0f;     // [MJ m-2]
    float sumLe = 0.0f;    // [MJ m-2]
    // The hours added, and those that came without values (a missing
    // measurement) and were left out of every sum.
    std::uint32_t hours = 0;
    std::uint32_t lackingHours = 0;
};

// The day's values in report order.
struct DaySummary {
    float Rs = 0.0f;   // [MJ m-2 d-1]
    float Tx = 0.0f;   // [degC]
    float Tn = 0.0f;   // [degC]
    float U2 = 0.0f;   // mean wind speed, the sum over 24 [m s-1]
    float Td = 0.0f;   // mean dew point, the sum over 24 [degC]
    float Rn = 0.0f;   // [MJ m-2 d-1]
    float G = 0.0f;    // [MJ m-2 d-1]
    float H = 0.0f;    // [MJ m-2 d-1]
    float LE = 0.0f;   // [MJ m-2 d-1]
    float ETo = 0.0f;  // [mm d-1]
    // Not in the report: the hours behind the values, and the hours without
    // values that the day lacked.
    std::uint32_t hours = 0;
    std::uint32_t lackingHours = 0;
};

void addHourToDay(const HourRecord& record, const RadiationBalance& radiation,
                  const HourlyEto& eto, DayAccumulator& day);

// An hour without values: counted as lacking, added to nothing.
void addLackingHour(DayAccumulator& day);

// Forms the day's summary and empties the account.
DaySummary closeDay(DayAccumulator& day);

}  // namespace kova
