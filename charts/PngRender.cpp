#include "charts/PngRender.h"

#if KOVA_CHARTS_PNG

#include <dlfcn.h>
#include <link.h>

#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#include "charts/PngModule.h"

namespace kova {
namespace {

namespace fs = std::filesystem;

// The PNG module's entries once it is loaded, or why it is not.
struct PngModule {
    KovaPngRender* render = nullptr;
    KovaPngFree* release = nullptr;
    std::string unavailable;  // empty when loaded
};

// The directory of the file that holds this code: the program's own, from
// /proc/self/exe, or a shared object's (the Python module's) by the name it
// was loaded under.
fs::path directoryOfThisCode() {
    std::error_code failed;
    Dl_info info{};
    link_map* map = nullptr;
    if (::dladdr1(reinterpret_cast<void*>(&directoryOfThisCode), &info, reinterpret_cast<void**>(&map),
                  RTLD_DL_LINKMAP) != 0 &&
        map != nullptr && map->l_name != nullptr && map->l_name[0] != '\0') {
        const fs::path object = fs::canonical(map->l_name, failed);
        if (!failed) return object.parent_path();
    }
    const fs::path program = fs::read_symlink("/proc/self/exe", failed);
    return failed ? fs::path() : program.parent_path();
}

// Where the module may be, first found first: beside the file that holds
// this code; then LIBDIR/kova under the nearest directory above it that has
// one, the installed layout, which the build tree keeps as well, so that
// PREFIX/bin/kova, the Python package under PREFIX/lib and every program of
// the build tree find theirs; last the place the build installs it to.
std::vector<fs::path> modulePlaces() {
    std::vector<fs::path> places;
    const fs::path here = directoryOfThisCode();
    if (!here.empty()) {
        places.push_back(here / KOVA_PNG_MODULE_NAME);
        for (fs::path above = here;; above = above.parent_path()) {
            places.push_back(above / KOVA_PNG_MODULE_DIR / KOVA_PNG_MODULE_NAME);
            if (above == above.parent_path()) break;
        }
    }
    places.push_back(fs::path(KOVA_PNG_MODULE_INSTALLED_DIR) / KOVA_PNG_MODULE_NAME);
    return places;
}

std::string cannotLoad(const char* why) {
    return std::string("PNG charts are not available: kova's PNG module does not load (") + why +
           "; it needs librsvg2-2); SVG charts are";
}

// Loads the first module found; it stays loaded for the program's life.
PngModule loadPngModule() {
    PngModule module;
    for (const fs::path& place : modulePlaces()) {
        std::error_code failed;
        if (!fs::is_regular_file(place, failed)) continue;
        void* handle = ::dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) {
            module.unavailable = cannotLoad(::dlerror());
            return module;
        }
        module.render = reinterpret_cast<KovaPngRender*>(::dlsym(handle, pngRenderEntry));
        module.release = reinterpret_cast<KovaPngFree*>(::dlsym(handle, pngFreeEntry));
        if (module.render == nullptr || module.release == nullptr) {
            module.render = nullptr;
            module.release = nullptr;
            module.unavailable = cannotLoad(::dlerror());
        }
        return module;
    }
    module.unavailable = "PNG charts are not available: kova's PNG module (" KOVA_PNG_MODULE_NAME
                         ") is not installed; SVG charts are";
    return module;
}

const PngModule& pngModule() {
    static const PngModule module = loadPngModule();
    return module;
}

}  // namespace

bool pngRenderingAvailable() noexcept { return pngModule().render != nullptr; }

std::string pngUnavailableReason() { return pngModule().unavailable; }

PngRendering renderPng(std::string_view svg, int scale) {
    const PngModule& module = pngModule();
    if (module.render == nullptr) return {{}, module.unavailable};
    const auto release = [&module](void* memory) { module.release(memory); };
    unsigned char* png = nullptr;
    std::size_t pngSize = 0;
    char* error = nullptr;
    const bool drawn = module.render(svg.data(), svg.size(), scale, &png, &pngSize, &error) != 0;
    const std::unique_ptr<unsigned char, decltype(release)> pngHeld(png, release);
    const std::unique_ptr<char, decltype(release)> errorHeld(error, release);
    if (!drawn) return {{}, error != nullptr ? error : "the PNG could not be drawn"};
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
