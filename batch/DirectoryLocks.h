// The directories a batch run writes into, held for it alone: each is locked
// (flock(2) on the directory itself, released when the run ends or dies), so
// that a second run into one of them is refused instead of mixing its files
// with this run's. Once all are held, the temporary files that a killed run
// left in them are removed: those whose process is no longer alive.
#pragma once

#include <string>
#include <vector>

namespace kova {

class DirectoryLocks {
public:
    DirectoryLocks() = default;
    ~DirectoryLocks();
    DirectoryLocks(const DirectoryLocks&) = delete;
    DirectoryLocks& operator=(const DirectoryLocks&) = delete;

    // Locks every directory ("" is the current one), then clears them of
    // stale temporary files. Gives the problem in one line ("another kova run
    // is writing into o"), or an empty text.
    std::string hold(const std::vector<std::string>& directories);

private:
    std::vector<int> held_;
};

}  // namespace kova
