#include "input/layout/LayoutLoader.h"

#include <dlfcn.h>

#include <string>

#include "common/ModuleFile.h"

namespace kova {
namespace {

struct LoadedModule {
    const LayoutEntries* entries = nullptr;
    std::string why;
};

LoadedModule loadModule() {
    LoadedModule module;
    const OpenedModule opened =
        openModule(KOVA_LAYOUT_MODULE_NAME, KOVA_LAYOUT_MODULE_DIR, KOVA_LAYOUT_MODULE_INSTALLED_DIR);
    if (!opened.found) {
        module.why = "layouts are not available: kova's layout module (" KOVA_LAYOUT_MODULE_NAME ") is not installed";
        return module;
    }
    if (opened.handle == nullptr) {
        module.why = "layouts are not available: kova's layout module does not load (" + opened.loadError + ")";
        return module;
    }
    const auto entry = reinterpret_cast<LayoutEntriesFunction*>(::dlsym(opened.handle, layoutEntriesName));
    if (entry == nullptr) {
        module.why = "layouts are not available: kova's layout module has no entries";
        return module;
    }
    module.entries = entry();
    return module;
}

}  // namespace

const LayoutEntries* layoutEntries(std::string& why) {
    static const LoadedModule module = loadModule();
    why = module.why;
    return module.entries;
}

}  // namespace kova
