// How the file system's failures become the run's numbered errors.
#pragma once

#include <string_view>

#include "common/RunError.h"

namespace kova {

enum class FileUse { Reading, Writing };

// A name that no file may carry here: one holding a control character, '*'
// or '?', or one with nothing before the dot of its extension (".csv",
// "weather/.csv": an empty base name).
bool isBadFileName(std::string_view name);

// The error for a failed open(2) (errno `err`) of the file at `path`: a
// missing file is 53 when its directory exists and 76 when it does not.
ErrorNumber openError(int err, FileUse use, std::string_view path = {});

// The error for a failed read(2) or write(2).
ErrorNumber readError(int err);
ErrorNumber writeError(int err);

}  // namespace kova
