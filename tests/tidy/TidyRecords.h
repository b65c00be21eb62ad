// Hours and days for the tidy tests, written as the values they hold.
#pragma once

#include "common/HourRecord.h"
#include "model/DailySummary.h"

namespace kova::test {

struct Hour {
    float sta, hr, doy, rs, t, u, td, rn, g, h, le, eto;
};

inline HourRecord recordOf(const Hour& hour) {
    HourRecord r;
    using S = HourRecord::Slot;
    r[S::Sta] = hour.sta;
    r[S::CalDate] = 7.0f;  // takes part in nothing, and is not written
    r[S::Hr] = hour.hr;
    r[S::Doy] = hour.doy;
    r[S::Rs] = hour.rs;
    r[S::T] = hour.t;
    r[S::U] = hour.u;
    r[S::Td] = hour.td;
    r[S::Rn] = hour.rn;
    r[S::G] = hour.g;
    r[S::H] = hour.h;
    r[S::Le] = hour.le;
    r[S::Eto] = hour.eto;
    return r;
}

// A clear summer noon, and its row after the date and time.
inline constexpr Hour noon = {1.0f,     13.0f,    195.0f,     897.0f,   29.6f,    2.9f,
                              8.0f,     445.723f, 44.5723f,   -86.4484f, 487.599f, 0.727976f};
inline constexpr const char* noonValues =
    "13,195,897.0,29.6,2.9,8.0,445.723,44.5723,-86.4484,487.599,0.727976";

inline constexpr DaySummary clearDay = {31.0456f, 30.1f, 12.4f,    2.35f,   7.8125f,
                                        17.5f,    -0.0f, 2.83333f, 14.667f, 7.51569f};
inline constexpr const char* clearDayValues =
    "31.0456,30.1,12.4,2.35,7.8125,17.5,-0.0,2.83333,14.667,7.51569";

}  // namespace kova::test
