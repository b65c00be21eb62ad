#include "app/RunRules.h"

#include "common/Numeric.h"
#include "input/NumberParse.h"

namespace kova {

void formFileNames(RunSettings& settings) {
    settings.inputFileName = settings.baseName + ".csv";
    settings.hourlyFileName = settings.baseName + ".hly";
    settings.dailyFileName = settings.baseName + ".dly";
}

float horizonRule(std::string_view answer) {
    constexpr float lowest = 1.0f;
    constexpr float highest = 89.0f;
    constexpr float byDefault = 15.0f;
    const float angle = parseSingle(answer);
    if (angle < lowest || angle > highest) return byDefault;
    return angle;
}

}  // namespace kova
