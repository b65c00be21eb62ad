// The weather files that a command line names: files whose names end in
// ".csv" (in any case) and directories, each standing for every such file
// directly inside it.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace kova {

struct StationPaths {
    // In the order named; a directory's files in byte order of their names.
    // The same file named twice (by any path) is kept once, where first named.
    std::vector<std::string> files;
    // Empty when every path was good; else what is wrong, one line naming
    // the path ("no such file or directory: x", "not a weather file (.csv): x",
    // "not a regular file (a FIFO): x", "not a regular file (a symbolic link
    // to a character device): x", "no weather file (.csv) in directory: d",
    // "no weather file given"). A weather file is a regular file, reached
    // through symbolic links or not; in a directory, a directory named like
    // one is passed over.
    std::string problem;
};

// Tells a file that a directory holds but that is another program's product,
// not a weather file (the file's path as formed from the directory's).
using PassedOver = std::function<bool(const std::string& path)>;

// A directory's files for which `passOver` is true are left out; a file named
// on its own is always kept.
StationPaths expandStationPaths(const std::vector<std::string>& paths, const PassedOver& passOver = {});

// True when the name ends in ".csv", in any case, and is more than that.
bool hasWeatherFileName(const std::string& name);

// The file's name without its directory and without its ".csv".
std::string stationBaseName(const std::string& path);

}  // namespace kova
