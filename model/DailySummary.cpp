#include "model/DailySummary.h"

#include "common/Numeric.h"
#include "model/HourlyEto.h"
#include "model/RadiationBalance.h"

namespace kova {

namespace {

// A running sum is rounded to single after every addition.
void addTo(float& sum, float value) { sum = toSingle(Ext(sum) + Ext(value)); }

}  // namespace

void addHourToDay(const HourRecord& record, const RadiationBalance& radiation,
                  const HourlyEto& eto, DayAccumulator& day) {
    // Only evaporating hours count towards the day's ETo; the fluxes take every hour.
    if (eto.eto > 0.0f) {
        addTo(day.sumEto, eto.eto);
    }
    addTo(day.sumRs, radiation.rsMJ);
    const float T = record[HourRecord::T];
    if (T > day.maxT) {
        day.maxT = T;
    }
    if (T < day.minT) {
        day.minT = T;
    }
    addTo(day.sumU, record[HourRecord::U]);
    addTo(day.sumTd, record[HourRecord::Td]);
    addTo(day.sumRn, radiation.netRadiation);
    addTo(day.sumG, eto.soilHeatFlux);
    addTo(day.sumH, eto.sensibleHeatFlux);
    addTo(day.sumLe, eto.latentHeatFlux);
    ++day.hours;
}

void addLackingHour(DayAccumulator& day) { ++day.lackingHours; }

DaySummary closeDay(DayAccumulator& day) {
    DaySummary summary;
    summary.Rs = day.sumRs;
    summary.Tx = day.maxT;
    summary.Tn = day.minT;
    // The means divide by 24 whatever the number of hours the day received.
    summary.U2 = toSingle(divide(Ext(day.sumU), 24));
    summary.Td = toSingle(divide(Ext(day.sumTd), 24));
    summary.Rn = day.sumRn;
    summary.G = day.sumG;
    summary.H = day.sumH;
    summary.LE = day.sumLe;
    summary.ETo = day.sumEto;
    summary.hours = day.hours;
    summary.lackingHours = day.lackingHours;
    day = DayAccumulator{};
    return summary;
}

}  // namespace kova
