/*
 * Finds a shared object by trying places in a fixed order and opens the first regular file met.
 * The search starts from where this code itself lies, so a moved installation can still find its
 * modules, and ends at the installed directory.
 */
#include "common/ModuleFile.h"

#include <dlfcn.h>
#include <link.h>

#include <filesystem>
#include <system_error>
#include <vector>

namespace kova {
namespace {

namespace fs = std::filesystem;

// The directory of the file that holds this code: a shared object's by the
// name it was loaded under, else the program's own, from /proc/self/exe.
fs::path directoryOfThisCode() {
    std::error_code failed;
    Dl_info info{};
    link_map* map = nullptr;
    // For the main program the link map's name is empty, so that case falls through to
    // /proc/self/exe.
    if (::dladdr1(reinterpret_cast<void*>(&directoryOfThisCode), &info, reinterpret_cast<void**>(&map),
                  RTLD_DL_LINKMAP) != 0 &&
        map != nullptr && map->l_name != nullptr && map->l_name[0] != '\0') {
        const fs::path object = fs::canonical(map->l_name, failed);
        if (!failed) return object.parent_path();
    }
    const fs::path program = fs::read_symlink("/proc/self/exe", failed);
    return failed ? fs::path() : program.parent_path();
}

std::vector<fs::path> modulePlaces(const std::string& name, const std::string& libraryDir,
                                   const std::string& installedDir) {
    std::vector<fs::path> places;
    const fs::path here = directoryOfThisCode();
    if (!here.empty()) {
        places.push_back(here / name);
        for (fs::path above = here;; above = above.parent_path()) {
            places.push_back(above / libraryDir / name);
            // The root is its own parent, so the loop ends after trying it: from /opt/bin it looks
            // under /opt/bin, /opt and /.
            if (above == above.parent_path()) break;
        }
    }
    places.push_back(fs::path(installedDir) / name);
    return places;
}

}  // namespace

OpenedModule openModule(const std::string& name, const std::string& libraryDir, const std::string& installedDir) {
    OpenedModule module;
    for (const fs::path& place : modulePlaces(name, libraryDir, installedDir)) {
        std::error_code failed;
        if (!fs::is_regular_file(place, failed)) continue;
        module.found = true;
        // A file that fails to load still ends the search. RTLD_NOW makes unresolved functions
        // fail here rather than at a later call.
        module.handle = ::dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
        // Read at once, since a later dl call can replace the message.
        if (module.handle == nullptr) module.loadError = ::dlerror();
        return module;
    }
    return module;
}

}  // namespace kova
