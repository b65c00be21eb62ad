// What the two start-up questions settle for the whole run.
#pragma once

#include <memory>
#include <string>

#include "common/DefaultHorizon.h"
#include "common/Reference.h"

namespace kova {

class SourceOpener;  // input/RecordSource.h

struct RunSettings {
    std::string baseName;
    std::string inputFileName;   // baseName + ".csv", or the one other case of ".csv" there is
    std::string hourlyFileName;  // baseName + ".hly"
    std::string dailyFileName;   // baseName + ".dly"
    float horizonAngle = defaultHorizonAngle;  // degrees; the sun below it counts as night
    Reference reference = Reference::Short;    // the surface the run's evapotranspiration is for
    // The layout of the weather file when it is not the fixed one, and of a
    // file of several stations the id of the run's one.
    std::shared_ptr<const SourceOpener> layout{};
    std::string stationId{};
};

}  // namespace kova
