// An SVG drawn into PNG by librsvg and cairo, at a whole multiple of its own
// size. Only a build that found librsvg can do it; in any other, rendering
// gives pngUnavailableText as its error.
#pragma once

#include <string>
#include <string_view>

namespace kova {

inline constexpr std::string_view pngUnavailableText =
    "PNG charts are not available: kova was built without librsvg (install librsvg2-dev and "
    "build again); SVG charts are";

// Whether this build renders PNG.
bool pngRenderingAvailable() noexcept;

struct PngRendering {
    std::string png;    // the PNG file's bytes; empty when it failed
    std::string error;  // why it failed; empty on success
};

// `svg` is an SVG document (or an <svg> element) with its width and height
// given; the PNG is `scale` times as wide and as high.
PngRendering renderPng(std::string_view svg, int scale = 2);

}  // namespace kova
