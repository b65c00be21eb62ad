// Where a batch run writes, checked against what it reads before anything is
// written: no output may be a weather file of the run or another output,
// whatever path names it. Two paths are one file when the file system would
// take them to one: through symbolic links in their directories, hard links,
// and letter case in a directory that ignores it. An output's own name that is
// a symbolic link is the link itself, which the output replaces.
#pragma once

#include <string>
#include <vector>

namespace kova {

// A file a run will write, and what it is ("the hourly report of a.csv").
struct PlannedFile {
    std::string path;
    std::string what;
};

// The first output that is a weather file of the run or an earlier output,
// told in one line naming both ("x.hly (the page) is also x.hly (the hourly
// report of x.csv)"), or that would replace a weather file the run does not
// read (a file named NAME.csv that is no tidy file or summary of kova's), or
// whose name is longer than its directory takes; empty when there is none.
std::string findCollision(const std::vector<std::string>& weatherFiles, const std::vector<PlannedFile>& outputs);

}  // namespace kova
