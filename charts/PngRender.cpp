/*
 * Draws PNGs through a module that is loaded with dlopen at the first question or drawing, and
 * keeps the outcome for later calls. The three public functions go through pngModule(), which
 * holds either both entries or the reason why there are none. Built without KOVA_CHARTS_PNG, the
 * same functions exist but answer that PNG is unavailable.
 */
#include "charts/PngRender.h"

#if KOVA_CHARTS_PNG

#include <dlfcn.h>

#include <memory>

#include "charts/PngModule.h"
#include "common/ModuleFile.h"

namespace kova {
namespace {

// The PNG module's entries once it is loaded, or why it is not.
struct PngModule {
    KovaPngRender* render = nullptr;
    KovaPngFree* release = nullptr;
    std::string unavailable;  // empty when loaded
};

std::string cannotLoad(const char* why) {
    return std::string("PNG charts are not available: kova's PNG module does not load (") + why +
           "; it needs librsvg2-2); SVG charts are";
}

// Loads the first module found; it stays loaded for the program's life.
PngModule loadPngModule() {
    PngModule module;
    const OpenedModule opened =
        openModule(KOVA_PNG_MODULE_NAME, KOVA_PNG_MODULE_DIR, KOVA_PNG_MODULE_INSTALLED_DIR);
    if (!opened.found) {
        module.unavailable = "PNG charts are not available: kova's PNG module (" KOVA_PNG_MODULE_NAME
                             ") is not installed; SVG charts are";
        return module;
    }
    if (opened.handle == nullptr) {
        module.unavailable = cannotLoad(opened.loadError.c_str());
        return module;
    }
    module.render = reinterpret_cast<KovaPngRender*>(::dlsym(opened.handle, pngRenderEntry));
    module.release = reinterpret_cast<KovaPngFree*>(::dlsym(opened.handle, pngFreeEntry));
    if (module.render == nullptr || module.release == nullptr) {
        // Both or neither: the functions below test render alone, so a module with one entry must
        // not look loaded.
        module.render = nullptr;
        module.release = nullptr;
        module.unavailable = cannotLoad(::dlerror());
    }
    return module;
}

const PngModule& pngModule() {
    // Loaded once, at the first call, even with several threads calling. A failure is kept as well
    // and not tried again.
    static const PngModule module = loadPngModule();
    return module;
}

}  // namespace

bool pngRenderingAvailable() noexcept { return pngModule().render != nullptr; }

std::string pngUnavailableReason() { return pngModule().unavailable; }

PngRendering renderPng(std::string_view svg, int scale) {
    const PngModule& module = pngModule();
    if (module.render == nullptr) return {{}, module.unavailable};
    // The memory comes from the module's own allocation, so it goes back through the module's
    // release entry.
    const auto release = [&module](void* memory) { module.release(memory); };
    unsigned char* png = nullptr;
    std::size_t pngSize = 0;
    char* error = nullptr;
    const bool drawn = module.render(svg.data(), svg.size(), scale, &png, &pngSize, &error) != 0;
    // Both are held before anything else can throw, so the copies into strings below cannot leak
    // them.
    const std::unique_ptr<unsigned char, decltype(release)> pngHeld(png, release);
    const std::unique_ptr<char, decltype(release)> errorHeld(error, release);
    // The module leaves error null when it had no room for the text, hence the fallback.
    if (!drawn) return {{}, error != nullptr ? error : "the PNG could not be drawn"};
    // Copied by size, as PNG data contains zero bytes.
    return {std::string(reinterpret_cast<const char*>(png), pngSize), {}};
}

}  // namespace kova

#else

namespace kova {

bool pngRenderingAvailable() noexcept { return false; }

std::string pngUnavailableReason() { return std::string(pngUnavailableText); }

PngRendering renderPng(std::string_view, int) { return {{}, std::string(pngUnavailableText)}; }

}  // namespace kova

#endif
