#include "lib/IsoTime.h"

namespace kova {

// Date fields are not yet read as calendar dates: no record has a time.
std::string isoTimeOf(std::string_view dateField, std::optional<float> hour) {
    (void)dateField, (void)hour;
    return {};
}

}  // namespace kova
