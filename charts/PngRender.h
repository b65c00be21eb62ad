// An SVG drawn into PNG at a whole multiple of its own size, by kova's PNG
// module (kova-png.so, librsvg and cairo), loaded the first time a PNG is
// asked for. Without the module, rendering gives pngUnavailableReason() as
// its error.
#pragma once

#include <string>
#include <string_view>

namespace kova {

// Why a build that did not find librsvg draws no PNG.
inline constexpr std::string_view pngUnavailableText =
    "PNG charts are not available: kova was built without librsvg (install librsvg2-dev and "
    "build again); SVG charts are";

// Whether PNG can be drawn: the PNG module loads. It is looked for once.
bool pngRenderingAvailable() noexcept;

// Why no PNG can be drawn; empty when it can.
std::string pngUnavailableReason();

struct PngRendering {
    std::string png;    // the PNG file's bytes; empty when it failed
    std::string error;  // why it failed; empty on success
};

// `svg` is an SVG document (or an <svg> element) with its width and height
// given; the PNG is `scale` times as wide and as high.
PngRendering renderPng(std::string_view svg, int scale = 2);

}  // namespace kova
