// The engine's errors in the library's terms.
#pragma once

#include <string>

#include "common/RunError.h"
#include "kova/Errors.h"
#include "station/ErrorPlace.h"

namespace kova {

StationError stationErrorOf(const RunError& error, const ErrorPlace& place);

// Raises FileMissing when nothing, not even a directory, is at `path`.
void requireFile(const std::string& path);

}  // namespace kova
