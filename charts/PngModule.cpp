// kova's PNG module: an SVG drawn into PNG by librsvg and cairo, behind the
// two C entries of PngModule.h. Nothing else of it is exported, and no
// exception leaves it.
#include "charts/PngModule.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>

namespace {

// These three let unique_ptr give back the C libraries' objects on every way out of drawPng, early
// returns included. unique_ptr does not call them for a null pointer.
struct HandleRelease {
    void operator()(RsvgHandle* handle) const { g_object_unref(handle); }
};
struct SurfaceRelease {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextRelease {
    void operator()(cairo_t* context) const { cairo_destroy(context); }
};

// Takes over `error` and frees it, so the caller must not use it afterwards. A null error gives
// `what` alone.
std::string takeMessage(GError* error, std::string_view what) {
    std::string text(what);
    if (error != nullptr) {
        text += ": ";
        text += error->message;
        g_error_free(error);
    }
    return text;
}

// cairo calls this from C code, which an exception must not pass through, so running out of memory
// is told as a status. It may be called many times for one image, each call adding to the string.
cairo_status_t appendPngBytes(void* closure, const unsigned char* data, unsigned int length) {
    try {
        static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    } catch (const std::bad_alloc&) {
        return CAIRO_STATUS_NO_MEMORY;
    }
    return CAIRO_STATUS_SUCCESS;
}

// The PNG's bytes in `png`, or why there are none.
std::string drawPng(std::string_view svg, int scale, std::string& png) {
    GError* error = nullptr;
    const std::unique_ptr<RsvgHandle, HandleRelease> handle(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error));
    if (!handle) return takeMessage(error, "the SVG could not be read");

    gdouble width = 0;
    gdouble height = 0;
    // Written as !(width >= 1) so that NaN is turned down too. A scale below 1 ends here with the
    // same message.
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle.get(), &width, &height) || !(width >= 1) ||
        !(height >= 1) || scale < 1) {
        return "the SVG has no size in pixels";
    }
    // An SVG of 240 x 60 px at scale 2 gives an image of 480 x 120.
    const int pixelWidth = static_cast<int>(std::lround(width * scale));
    const int pixelHeight = static_cast<int>(std::lround(height * scale));
    const std::unique_ptr<cairo_surface_t, SurfaceRelease> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixelWidth, pixelHeight));
    // cairo hands back a surface even on failure, never null, so its status is what tells.
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return "no room for an image of that size";
    {
        // The block ends the context's life before the surface is written out.
        const std::unique_ptr<cairo_t, ContextRelease> context(cairo_create(surface.get()));
        const RsvgRectangle viewport{0, 0, static_cast<double>(pixelWidth), static_cast<double>(pixelHeight)};
        if (!rsvg_handle_render_document(handle.get(), context.get(), &viewport, &error)) {
            return takeMessage(error, "the SVG could not be drawn");
        }
    }
    if (cairo_surface_write_to_png_stream(surface.get(), appendPngBytes, &png) != CAIRO_STATUS_SUCCESS) {
        // Some bytes may already have been appended before the failure; a partial PNG must not
        // stay in `png`.
        png.clear();
        return "the PNG could not be written";
    }
    return {};
}

// A copy of `bytes` in memory of malloc, with a NUL after them; null when
// there is no room.
char* copyOut(std::string_view bytes) {
    // malloc and not new, because kova_png_free releases the copy with free. The extra byte is for
    // the NUL, which lets an error be read as C text.
    char* copy = static_cast<char*>(std::malloc(bytes.size() + 1));
    if (copy == nullptr) return nullptr;
    std::memcpy(copy, bytes.data(), bytes.size());
    copy[bytes.size()] = '\0';
    return copy;
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) int kova_png_render(const char* svg, size_t svgSize, int scale,
                                                           unsigned char** png, size_t* pngSize, char** error) {
    *png = nullptr;
    *pngSize = 0;
    *error = nullptr;
    std::string bytes;
    std::string problem;
    // The caller sits across a C boundary, so lack of memory becomes an error text here.
    try {
        problem = drawPng(std::string_view(svg, svgSize), scale, bytes);
    } catch (const std::bad_alloc&) {
        problem = "no room for the PNG";
    }
    // An empty problem means success. If the copy then finds no room, control falls through to the
    // error path with *png still null and *pngSize still 0.
    if (problem.empty()) {
        *png = reinterpret_cast<unsigned char*>(copyOut(bytes));
        if (*png != nullptr) {
            *pngSize = bytes.size();
            return 1;
        }
        problem = "no room for the PNG";
    }
    *error = copyOut(problem);
    // *error can itself be null here when there is no room even for its text, so a caller has to
    // check it.
    return 0;
}

// Serves both the PNG and the error text, as both come from copyOut.
__attribute__((visibility("default"))) void kova_png_free(void* memory) { std::free(memory); }

}  // extern "C"

// The entries have the types the loader takes them for.
static_assert(std::is_same_v<decltype(&kova_png_render), KovaPngRender*>);
static_assert(std::is_same_v<decltype(&kova_png_free), KovaPngFree*>);
