/*
 * Opens the layout module on first use and runs surveys of data files through its table of
 * functions. layoutEntries keeps the outcome of the one load, and surveyLayout reads the layout,
 * then each file, gathering faults from both.
 */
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
    // The symbol is looked up by its plain name, so layoutEntriesName must match the module's
    // extern "C" function.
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
    // Initialised once, even with several threads. A failed load is kept too, and is not tried
    // again.
    static const LoadedModule module = loadModule();
    why = module.why;
    return module.entries;
}

LayoutSurvey surveyLayout(const std::string& layoutPath, const std::vector<std::string>& files) {
    LayoutSurvey survey;
    const LayoutEntries* module = layoutEntries(survey.unavailable);
    if (module == nullptr) return survey;
    LoadedLayout reading = module->readLayout(layoutPath);
    survey.faults = std::move(reading.faults);
    survey.stationTable = reading.stationTable;
    if (!reading.layout) return survey;
    for (const std::string& file : files) {
        DataFileSurvey found = module->surveyFile(*reading.layout, file);
        survey.faults.insert(survey.faults.end(), found.faults.begin(), found.faults.end());
        // Added even for a file with faults, so that stationIds stays in step with `files`.
        survey.stationIds.push_back(std::move(found.stationIds));
    }
    if (survey.faults.empty()) survey.layout = std::move(reading.layout);
    return survey;
}

}  // namespace kova
