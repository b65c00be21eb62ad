#include "kova/Run.h"

#include <charconv>
#include <optional>
#include <string>

#include "common/DefaultHorizon.h"
#include "input/HorizonAngle.h"
#include "kova/Errors.h"

namespace kova {

const double defaultHorizon = static_cast<double>(defaultHorizonAngle);

// The shortest decimal text of `degrees`, read as `kova run --horizon` reads its text.
float horizonAngle(double degrees) {
    char text[32];
    const std::to_chars_result written = std::to_chars(text, text + sizeof text, degrees);
    const std::string shortest(text, written.ptr);
    const std::optional<float> angle = readHorizonAngle(shortest);
    if (!angle) throw BadArgument("the horizon must be a number from 1 to 89 degrees: " + shortest);
    return *angle;
}

}  // namespace kova
