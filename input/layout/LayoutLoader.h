// The layout module loaded when a layout is first asked for; it stays
// loaded for the program's life.
#pragma once

#include <string>

#include "input/layout/LayoutModule.h"

namespace kova {

// The module's entries, or null with why in `why`.
const LayoutEntries* layoutEntries(std::string& why);

}  // namespace kova
