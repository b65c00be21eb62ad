#include "charts/PngRender.h"

#if KOVA_CHARTS_PNG

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cmath>
#include <memory>

namespace kova {
namespace {

struct HandleRelease {
    void operator()(RsvgHandle* handle) const { g_object_unref(handle); }
};
struct SurfaceRelease {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextRelease {
    void operator()(cairo_t* context) const { cairo_destroy(context); }
};

std::string takeMessage(GError* error, std::string_view what) {
    std::string text(what);
    if (error != nullptr) {
        text += ": ";
        text += error->message;
        g_error_free(error);
    }
    return text;
}

cairo_status_t appendPngBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

bool pngRenderingAvailable() noexcept { return true; }

PngRendering renderPng(std::string_view svg, int scale) {
    GError* error = nullptr;
    const std::unique_ptr<RsvgHandle, HandleRelease> handle(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error));
    if (!handle) return {{}, takeMessage(error, "the SVG could not be read")};

    gdouble width = 0;
    gdouble height = 0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle.get(), &width, &height) || !(width >= 1) ||
        !(height >= 1) || scale < 1) {
        return {{}, "the SVG has no size in pixels"};
    }
    const int pixelWidth = static_cast<int>(std::lround(width * scale));
    const int pixelHeight = static_cast<int>(std::lround(height * scale));
    const std::unique_ptr<cairo_surface_t, SurfaceRelease> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixelWidth, pixelHeight));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
        return {{}, "no room for an image of that size"};
    }
    {
        const std::unique_ptr<cairo_t, ContextRelease> context(cairo_create(surface.get()));
        const RsvgRectangle viewport{0, 0, static_cast<double>(pixelWidth), static_cast<double>(pixelHeight)};
        if (!rsvg_handle_render_document(handle.get(), context.get(), &viewport, &error)) {
            return {{}, takeMessage(error, "the SVG could not be drawn")};
        }
    }
    PngRendering result;
    if (cairo_surface_write_to_png_stream(surface.get(), appendPngBytes, &result.png) !=
        CAIRO_STATUS_SUCCESS) {
        return {{}, "the PNG could not be written"};
    }
    return result;
}

}  // namespace kova

#else

namespace kova {

bool pngRenderingAvailable() noexcept { return false; }

PngRendering renderPng(std::string_view, int) { return {{}, std::string(pngUnavailableText)}; }

}  // namespace kova

#endif
