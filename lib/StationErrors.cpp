/*
 * Copies an engine error and its place into the library's error type, and tests whether a path
 * exists.
 */
#include "lib/StationErrors.h"

#include <cerrno>

#include <sys/stat.h>

namespace kova {

StationError stationErrorOf(const RunError& error, const ErrorPlace& place) {
    StationError station;
    station.number = error.code();
    station.message = error.message();
    station.doing = place.doing;
    station.file = place.file;
    station.line = place.line;
    station.record = place.record;
    // Without a field, its name and text stay empty and textKnown stays false.
    if (place.field) {
        station.field = *place.field;
        station.text = place.text;
        station.textKnown = place.textKnown;
    }
    return station;
}

void requireFile(const std::string& path) {
    struct stat status {};
    // Other failures of stat, such as denied permission, do not count as missing and pass.
    if (::stat(path.c_str(), &status) != 0 && (errno == ENOENT || errno == ENOTDIR)) throw FileMissing(path);
}

}  // namespace kova
