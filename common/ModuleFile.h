// A module of kova's (a shared object loaded only when a run asks for what
// it does) found and opened, the same way for every module.
#pragma once

#include <string>

namespace kova {

struct OpenedModule {
    void* handle = nullptr;  // when it loaded; it stays loaded for the program's life
    bool found = false;      // whether any place held a file of its name
    std::string loadError;   // dlerror's words when a file was found and did not load
};

// The first of these places that holds the file `name`, opened: beside the
// file that holds this code (the program, or a shared object such as the
// Python module); then `libraryDir` (LIBDIR/kova) under the nearest directory
// above it that has one, the installed layout, which the build tree keeps as
// well, so that PREFIX/bin/kova, the Python package under PREFIX/lib and
// every program of the build tree find theirs; last `installedDir`, the place
// the build installs it to.
OpenedModule openModule(const std::string& name, const std::string& libraryDir, const std::string& installedDir);

}  // namespace kova
