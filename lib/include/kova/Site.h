// A station's site header: the first line of its weather file.
#pragma once

#include <string>

namespace kova {

struct StationSite {
    std::string name;        // as the header gives it (8-bit PC text); the model does not use it
    float latitude = 0.0f;   // degrees, north positive
    float longitude = 0.0f;  // degrees, positive west of Greenwich
    float elevation = 0.0f;  // metres above sea level
    float meridian = 0.0f;   // the standard meridian of the station's time, degrees, positive west
};

// Reads the site header of the weather file at `path` as a run reads it.
// Raises FileMissing when there is no file, StationFailure when the file
// cannot be opened or its header not read (the error's line 1 and item).
StationSite readSite(const std::string& path);

}  // namespace kova
