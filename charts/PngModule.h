// The entry points of kova's PNG module (kova-png.so), the one part of kova
// that links librsvg and cairo. The program loads it with dlopen only when a
// PNG is asked for, so that every other run needs only the C and C++
// runtimes. Plain C types cross the boundary; what the module hands out, its
// own kova_png_free releases.
#pragma once

#include <stddef.h>

extern "C" {

// Draws the SVG document `svg` (`svgSize` bytes, its width and height given)
// at `scale` times its size. Gives 1 and the PNG file's bytes in *png
// (*pngSize of them), or 0 and why, a NUL-terminated text, in *error.
typedef int KovaPngRender(const char* svg, size_t svgSize, int scale, unsigned char** png, size_t* pngSize,
                          char** error);
// Releases what kova_png_render handed out; null is no memory.
typedef void KovaPngFree(void* memory);

}  // extern "C"

namespace kova {

inline constexpr const char* pngRenderEntry = "kova_png_render";
inline constexpr const char* pngFreeEntry = "kova_png_free";

}  // namespace kova
