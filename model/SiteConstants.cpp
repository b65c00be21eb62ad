#include "model/SiteConstants.h"

#include "common/Numeric.h"
#include "model/Coefficients.h"

namespace kova {

void initModel(ModelConstants& constants, ModelCarry& carry, DayAccumulator& day) {
    constants.pi = toSingle(arcTangent(1) * 4);
    constants.solarConstant = toSingle(coefficient::solarConstant);
    // 10^-10 by the general power, then x 2.04 [MJ m-2 h-1 K-4]
    constants.stefanBoltzmann = toSingle(power(10, -10) * coefficient::stefanBoltzmannScale);
    carry = ModelCarry{};
    day = DayAccumulator{};
}

void deriveSiteValues(SiteParams& site, const ModelConstants& constants) {
    // P = 101.3 ((293 - 0.0065 z) / 293)^5.26 [kPa]; a to d stay extended.
    const Ext a = Ext(site.elevation) * coefficient::temperatureLapse;
    const Ext b = 293 - a;
    const Ext c = divide(b, 293);
    const Ext d = power(c, coefficient::pressureExponent);
    site.pressure = toSingle(d * coefficient::seaLevelPressure);
    // phi = latitude pi / 180 [rad]
    site.latitudeRad = toSingle(divide(Ext(site.latitude) * Ext(constants.pi), 180));
}

}  // namespace kova
