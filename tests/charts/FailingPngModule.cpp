// A PNG module that draws nothing and says why, as kova-png.so does when
// librsvg or cairo fails: the run must report that text.
#include <cstdlib>
#include <cstring>

#include "charts/PngModule.h"

extern "C" {

__attribute__((visibility("default"))) int kova_png_render(const char*, size_t, int, unsigned char** png,
                                                           size_t* pngSize, char** error) {
    static const char why[] = "the SVG could not be drawn: cairo: out of memory";
    *png = nullptr;
    *pngSize = 0;
    *error = static_cast<char*>(std::malloc(sizeof why));
    if (*error != nullptr) std::memcpy(*error, why, sizeof why);
    return 0;
}

__attribute__((visibility("default"))) void kova_png_free(void* memory) { std::free(memory); }

}  // extern "C"
