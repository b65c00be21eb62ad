// The one symbol the layout module shows: its entries.
#include "input/layout/LayoutModule.h"

namespace {

const kova::LayoutEntries entries{&kova::readDescribedLayout, &kova::surveyDataFile, &kova::checkDescribedFile};

}  // namespace

extern "C" __attribute__((visibility("default"))) const kova::LayoutEntries* kova_layout_entries() {
    return &entries;
}
