// The reference surface that the library's `reference` text names.
#pragma once

#include <string>

#include "common/Reference.h"

namespace kova {

// "short" or "tall"; any other text raises BadArgument.
Reference referenceNamedBy(const std::string& name);

}  // namespace kova
