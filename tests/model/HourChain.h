// Runs one hourly record through the three stages of the model, in the order
// of the record loop.
#pragma once

#include "common/HourRecord.h"
#include "common/SiteParams.h"
#include "model/HourlyEto.h"
#include "model/RadiationBalance.h"
#include "model/SiteConstants.h"
#include "model/SolarGeometry.h"

namespace kova::test {

struct Weather {
    float doy;
    float hr;
    float rs;  // [W m-2]
    float t;   // [degC]
    float u;   // [m s-1]
    float td;  // [degC]
};

inline HourRecord recordOf(const Weather& w) {
    HourRecord record;
    record[HourRecord::Doy] = w.doy;
    record[HourRecord::Hr] = w.hr;
    record[HourRecord::Rs] = w.rs;
    record[HourRecord::T] = w.t;
    record[HourRecord::U] = w.u;
    record[HourRecord::Td] = w.td;
    return record;
}

struct Hour {
    HourRecord record;
    SolarGeometry sun;
    RadiationBalance radiation;
    HourlyEto eto;
};

// A run's constants and state, with a station whose derived values are set.
class ModelRun {
public:
    explicit ModelRun(SiteParams station, float horizonAngle = 15.0f)
        : horizonAngle_(horizonAngle) {
        initModel(constants, carry, day);
        site = station;
        deriveSiteValues(site, constants);
    }

    Hour hour(const Weather& w) {
        Hour h;
        h.record = recordOf(w);
        h.sun = computeSolarGeometry(h.record, site, constants);
        h.radiation =
            computeRadiationBalance(h.record, h.sun, site, constants, horizonAngle_, carry);
        h.eto = computeHourlyEto(h.record, h.radiation, site);
        return h;
    }

    ModelConstants constants;
    ModelCarry carry;
    DayAccumulator day;
    SiteParams site;

private:
    float horizonAngle_;
};

inline SiteParams station(float latitude, float longitude, float standardMeridian,
                          float elevation) {
    SiteParams site;
    site.latitude = latitude;
    site.longitude = longitude;
    site.standardMeridian = standardMeridian;
    site.elevation = elevation;
    return site;
}

}  // namespace kova::test
