// Files written under temporary names beside their places and renamed into
// them once complete, so that a stop at any instant leaves each place either
// as it was or holding the whole new file, never a cut one. The temporary
// name of DIR/NAME is DIR/.NAME.kova-tmp-PID (for a name too long for that,
// its beginning and .kova-tmp-PID-N); the files are not synced to the
// disk before the rename (a stop or a kill of the run is what they guard
// against, not a machine's crash).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "station/StationOutput.h"

namespace kova {

// The temporary name of `path` in this process.
std::string stagedName(const std::string& path);

// Whether a directory entry's name is a temporary name of a `kova run` whose
// process has ended: no process of its id is alive. (The library writes
// under the same names without holding the directory.)
bool isStaleStagedName(std::string_view name);

// The files of one station, or the summary and the page, each staged until
// placed; whatever was neither placed nor removed is removed at the end.
class StagedFiles {
public:
    StagedFiles() = default;
    ~StagedFiles();
    StagedFiles(const StagedFiles&) = delete;
    StagedFiles& operator=(const StagedFiles&) = delete;

    // The temporary name under which `path` is to be written, kept to be
    // placed or removed.
    std::string stage(const std::string& path);

    // Each staged file that was made renamed onto its place, in the order
    // staged; the first that cannot be is told, and the rest are removed.
    std::optional<OutputFailure> place();

    // Every staged file removed, none placed.
    void discard() noexcept;

private:
    std::vector<std::pair<std::string, std::string>> files_;  // (place, temporary name)
};

}  // namespace kova
