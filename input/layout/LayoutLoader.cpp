#include "input/layout/LayoutLoader.h"

#include <dlfcn.h>
#include <link.h>

#include <filesystem>
#include <system_error>
#include <vector>

namespace kova {
namespace {

namespace fs = std::filesystem;

// The directory of the file that holds this code: the program's own, or a
// shared object's (the Python module's) by the name it was loaded under.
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

// Beside this code; then LIBDIR/kova under the nearest directory above it
// that has one (the installed layout, which the build tree keeps too); last
// the place the build installs it to.
std::vector<fs::path> modulePlaces() {
    std::vector<fs::path> places;
    const fs::path here = directoryOfThisCode();
    if (!here.empty()) {
        places.push_back(here / KOVA_LAYOUT_MODULE_NAME);
        for (fs::path above = here;; above = above.parent_path()) {
            places.push_back(above / KOVA_LAYOUT_MODULE_DIR / KOVA_LAYOUT_MODULE_NAME);
            if (above == above.parent_path()) break;
        }
    }
    places.push_back(fs::path(KOVA_LAYOUT_MODULE_INSTALLED_DIR) / KOVA_LAYOUT_MODULE_NAME);
    return places;
}

struct LoadedModule {
    const LayoutEntries* entries = nullptr;
    std::string why;
};

LoadedModule loadModule() {
    LoadedModule module;
    for (const fs::path& place : modulePlaces()) {
        std::error_code failed;
        if (!fs::is_regular_file(place, failed)) continue;
        void* handle = ::dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) {
            module.why = std::string("layouts are not available: kova's layout module does not load (") +
                         ::dlerror() + ")";
            return module;
        }
        const auto entry = reinterpret_cast<LayoutEntriesFunction*>(::dlsym(handle, layoutEntriesName));
        if (entry == nullptr) {
            module.why = "layouts are not available: kova's layout module has no entries";
            return module;
        }
        module.entries = entry();
        return module;
    }
    module.why = "layouts are not available: kova's layout module (" KOVA_LAYOUT_MODULE_NAME ") is not installed";
    return module;
}

}  // namespace

const LayoutEntries* layoutEntries(std::string& why) {
    static const LoadedModule module = loadModule();
    why = module.why;
    return module.entries;
}

}  // namespace kova
