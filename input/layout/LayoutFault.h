// A fault of a layout, or of a data file's header against it, at its place
// in the layout file.
#pragma once

#include <string>
#include <string_view>

#include "input/layout/Layout.h"

namespace kova {

struct LayoutFault {
    LayoutPlace place;
    std::string message;
};

// `stations.toml:12:7: error: MESSAGE`, or `stations.toml: error: MESSAGE`
// for a fault of no one place.
std::string layoutFaultLine(std::string_view path, const LayoutFault& fault);

}  // namespace kova
