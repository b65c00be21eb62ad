#include "kova/Run.h"

#include <charconv>
#include <string>

#include "batch/BatchOptions.h"
#include "batch/BatchSettings.h"
#include "common/DefaultHorizon.h"
#include "kova/Errors.h"

namespace kova {

const double defaultHorizon = static_cast<double>(defaultHorizonAngle);

float horizonAngle(double degrees) {
    char text[32];
    const std::to_chars_result written = std::to_chars(text, text + sizeof text, degrees);
    BatchSettings settings;
    settings.horizonText.assign(text, written.ptr);
    if (!settleHorizon(settings).empty()) {
        throw BadArgument("the horizon must be a number from 1 to 89 degrees: " + settings.horizonText);
    }
    return settings.horizonAngle;
}

}  // namespace kova
